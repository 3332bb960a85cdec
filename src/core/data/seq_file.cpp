// Sequential text files as the location files use them: lines built in 14-column print zones, and the
// free-field reader that takes them back.
#include "core/data/seq_file.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"

namespace avistrel {

namespace fs = std::filesystem;

namespace {

// Shortest text of a value rounded to `precision` significant digits. to_chars renders the rounded
// mantissa and exponent; the layout is rebuilt from them.
template <typename T>
std::string shortestText(T value, int precision) {
    // Negative zero compares equal to 0 as well, so it comes out with the sign blank and not with
    // a minus.
    if (value == 0) return " 0";
    if (!std::isfinite(value)) return std::isnan(value) ? " NaN" : (value < 0 ? "-Inf" : " Inf");
    char buf[64];
    // In scientific form the precision counts the digits after the point, hence precision - 1. The
    // sign is dropped here and put back below. With 15 digits, 1234.5 gives 1.23450000000000e+03,
    // which leaves the digits 12345 and the exponent 3.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, precision - 1);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    // from_chars takes a minus but no plus, so the plus has to go first.
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    std::string out = value < 0 ? "-" : " ";
    const auto n = static_cast<int>(digits.size());
    // The exponent is the one after rounding, so a value just under a limit can pass it: as a
    // double, 999999999999999.9 rounds to 1E+15 and takes the exponent form.
    if (exponent < -4 || exponent >= precision) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) out += '0';
        out += e;
    } else if (exponent < 0) {
        // For .025 the digits are 25 and the exponent is -2, so one zero goes between the point
        // and the digits.
        out += '.';
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else if (n <= exponent + 1) {
        // For 1200 the digits are 12 and the exponent is 3, so 3 + 1 - 2 = 2 zeros restore the
        // size.
        out += digits;
        out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string numberText(double value) { return shortestText(value, 15); }

std::string singleText(float value) { return shortestText(value, 7); }

std::string integerText(long value) {
    std::string out = value < 0 ? "" : " ";
    out += std::to_string(value);
    return out;
}

// ---- SeqWriter ----

SeqWriter& SeqWriter::text(std::string_view s) {
    current_ += s;
    open_ = true;
    return *this;
}

// The text goes in unescaped, so it must hold no double quote: takeField ends the field at the
// first one it meets.
SeqWriter& SeqWriter::quoted(std::string_view s) {
    current_ += '"';
    current_ += s;
    current_ += '"';
    open_ = true;
    return *this;
}

SeqWriter& SeqWriter::tab() { return text("\t"); }

SeqWriter& SeqWriter::number(double value) { return text(numberText(value) + ' '); }

SeqWriter& SeqWriter::single(float value) { return text(singleText(value) + ' '); }

SeqWriter& SeqWriter::integer(long value) { return text(integerText(value) + ' '); }

// With 5 columns used the line is padded to 14, with 14 used nothing is added, and with 15 used it
// is padded to 28.
SeqWriter& SeqWriter::zone() {
    const int used = column() - 1;
    const int target =
        used == 0 ? kPrintZoneWidth : (used + kPrintZoneWidth - 1) / kPrintZoneWidth * kPrintZoneWidth;
    current_.append(static_cast<std::size_t>(target - used), ' ');
    open_ = true;
    return *this;
}

SeqWriter& SeqWriter::endLine() {
    // A moved-from string has no defined content, so the clear below is what makes the next line
    // start empty.
    lines_.push_back(std::move(current_));
    current_.clear();
    open_ = false;
    return *this;
}

// Counts characters and not bytes, so an accented letter, two bytes in UTF-8, fills one column.
int SeqWriter::column() const { return static_cast<int>(utf8Length(current_)) + 1; }

void SeqWriter::save(const fs::path& path) {
    // open_ and not the length of the line decides, so a line that got only an empty text is still
    // written.
    if (open_) endLine();
    writeTextLines(path, lines_);
}

// ---- SeqReader ----

SeqReader::SeqReader(fs::path path, TextFileKind kind)
    : path_(std::move(path)), lines_(readTextLines(path_, kind)) {}

SeqReader::SeqReader(fs::path path, std::vector<std::string> lines)
    : path_(std::move(path)), lines_(std::move(lines)) {}

bool SeqReader::eof() const { return line_ >= lines_.size(); }

// There must be a current line; callers run startItem first, which throws at the end of the file.
std::string_view SeqReader::rest() const { return std::string_view(lines_[line_]).substr(pos_); }

// lastLine_ is the line where the item began, so the message is right even after endField has gone
// on to the next line.
void SeqReader::fail(Told fault) const { throw FileError(path_, lastLine_, std::move(fault)); }

void SeqReader::startItem() {
    if (eof()) {
        // Named by its last line, or line 1 for an empty file.
        lastLine_ = std::max(static_cast<int>(lines_.size()), 1);
        fail(told(kTextFileEndsBeforeAllValues));
    }
    lastLine_ = static_cast<int>(line_) + 1;
}

void SeqReader::skipBlanks() {
    const std::string& l = lines_[line_];
    while (pos_ < l.size() && isBlank(l[pos_])) ++pos_;
}

// Only one comma is taken, so the numbers in "1,,2" read as 1, 0 and 2. A comma at the end of a
// line goes with the field before it and gives no extra empty field.
void SeqReader::endField() {
    skipBlanks();
    const std::string& l = lines_[line_];
    if (pos_ < l.size() && l[pos_] == ',') ++pos_;
    if (pos_ >= l.size()) {
        ++line_;
        pos_ = 0;
    }
}

std::string SeqReader::readLine() {
    startItem();
    std::string result(rest());
    ++line_;
    pos_ = 0;
    return result;
}

std::string SeqReader::takeField(bool numeric) {
    startItem();
    skipBlanks();
    const std::string& l = lines_[line_];
    std::string field;
    if (pos_ < l.size() && l[pos_] == '"') {
        // A quote that is never closed takes the rest of its line; a field does not run on into
        // the next one.
        const std::size_t close = l.find('"', pos_ + 1);
        const std::size_t end = close == std::string::npos ? l.size() : close;
        field = l.substr(pos_ + 1, end - pos_ - 1);
        pos_ = close == std::string::npos ? l.size() : close + 1;
    } else {
        const std::size_t end = l.find_first_of(numeric ? ", \t" : ",", pos_);
        field = l.substr(pos_, (end == std::string::npos ? l.size() : end) - pos_);
        pos_ = end == std::string::npos ? l.size() : end;
        while (!field.empty() && isBlank(field.back())) field.pop_back();
    }
    endField();
    return field;
}

std::string SeqReader::readField() { return takeField(false); }

double SeqReader::readNumber() {
    std::string field = takeField(true);
    // An unquoted number field ends before a comma, so one found here came from quotes: "1,5"
    // reads as 1.5.
    const std::size_t comma = field.find(',');
    if (comma != std::string::npos) field[comma] = '.';
    std::size_t first = 0;
    while (first < field.size() && isBlank(field[first])) ++first;
    if (first == field.size()) return 0.0;
    std::size_t used = 0;
    const double value = fileNumber(field, path_, lastLine_, &used);
    while (used < field.size() && isBlank(field[used])) ++used;
    // Only blanks may follow the part that was read as a number; other text left over is a fault.
    if (used != field.size()) fail(toldNotANumber(field));
    return value;
}

long SeqReader::readInteger() {
    const double value = readNumber();
    // The limits are those of int even where long is wider, so the accepted range does not depend
    // on the size of long.
    const std::optional<long> whole =
        wholeNumberIn(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!whole) fail(told(kTextNumberTooLarge, {toldNumber(numberText(value))}));
    return *whole;
}

}  // namespace avistrel
