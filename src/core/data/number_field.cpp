// Typed and read numbers held to the range of their box.
#include "core/data/number_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"

namespace avistrel {

namespace {

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string shown(double x, char sep) {
    if (std::isfinite(x) && std::fabs(x) < 1e9) return formatNumber(x, "0.######", sep);
    char text[32];
    std::snprintf(text, sizeof text, "%g", x);
    return text;
}

// A bound of a range as the user reads it: a fraction to four figures (a range converted to pounds
// is 44.09, not 44.092452), a whole number whole, rounded inwards so that the figure shown is taken.
std::string shownBound(double x, char sep, bool upper) {
    if (!std::isfinite(x) || x == 0 || std::fabs(x) >= 1e9) return shown(x, sep);
    const int decimals = std::clamp(3 - static_cast<int>(std::floor(std::log10(std::fabs(x)))), 0, 6);
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    const double rounded = upper ? std::floor(scaled + 1e-9) : std::ceil(scaled - 1e-9);
    return formatNumber(rounded / scale, "0.######", sep);
}

}  // namespace

NumberFormat numberFormatOf(const DataModel& m) {
    return m.DecimalComma == 1 ? NumberFormat{',', '.'} : NumberFormat{'.', ','};
}

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// True when the separators `sep` of whole group its digits in threes: "25,000", "1,234,567". The first
// group has one to three digits and does not start with 0 ("0,500" groups nothing).
bool groupsThousands(std::string_view whole, char sep) {
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t at = whole.find(sep, start);
        const std::string_view group =
            whole.substr(start, at == std::string_view::npos ? whole.npos : at - start);
        if (first ? (group.empty() || group.size() > 3 || group.front() == '0') : group.size() != 3)
            return false;
        first = false;
        if (at == std::string_view::npos) return true;
        start = at + 1;
    }
}

}  // namespace

NumberTextReading readNumberText(std::string_view text, NumberFormat format) {
    const std::string_view t = trimmed(text);
    if (t.empty()) return {std::nullopt, NumberTextFault::Empty};
    if (t.size() > kLongestNumberText) return {std::nullopt, NumberTextFault::TooLong};
    std::size_t k = 0;
    const bool negative = t[k] == '-';
    if (t[k] == '+' || t[k] == '-') ++k;
    const std::size_t mantissaStart = k;
    while (k < t.size() && (digit(t[k]) || t[k] == '.' || t[k] == ',')) ++k;
    const std::string_view mantissa = t.substr(mantissaStart, k - mantissaStart);
    const std::size_t exponentStart = k;
    if (k < t.size() && (t[k] == 'e' || t[k] == 'E' || t[k] == 'd' || t[k] == 'D')) {
        ++k;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
        const std::size_t digits = k;
        while (k < t.size() && digit(t[k])) ++k;
        if (k == digits) return {std::nullopt, NumberTextFault::NotNumber};
    }
    if (k != t.size() || mantissa.find_first_of("0123456789") == std::string_view::npos)
        return {std::nullopt, NumberTextFault::NotNumber};

    // The separators must be those of the format: at most one decimal separator, no thousands
    // separator after it, and thousands separators only between groups of three digits before it.
    const char dec = format.decimal, group = format.thousands;
    const std::size_t point = mantissa.find(dec);
    const bool decimalPart = point != std::string_view::npos;
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = decimalPart ? mantissa.substr(point + 1) : std::string_view{};
    if (fraction.find_first_of(".,") != std::string_view::npos ||
        (whole.find(group) != std::string_view::npos && !groupsThousands(whole, group)))
        return {std::nullopt, NumberTextFault::Misgrouped, decimalPart};

    // The number with "." as its only separator, in a buffer of the stack: a pasted grid reads
    // thousands of cells.
    char plain[kLongestNumberText + 2];
    std::size_t n = 0;
    for (char c : whole)
        if (c != group) plain[n++] = c;
    if (decimalPart) {
        plain[n++] = '.';
        for (char c : fraction) plain[n++] = c;
    }
    if (exponentStart < t.size()) {
        plain[n++] = 'e';
        for (char c : t.substr(exponentStart + 1)) plain[n++] = c;
    }
    // from_chars takes no "+" and reads "+5" in an exponent only after the letter.
    double v = 0;
    const auto [end, ec] = std::from_chars(plain, plain + n, v);
    if (end != plain + n) return {std::nullopt, NumberTextFault::NotNumber, decimalPart};
    if (ec == std::errc::result_out_of_range) {
        // Beyond the range of a Double is no number; a value too small for one is 0.
        const std::string_view e = t.substr(exponentStart);
        if (e.empty() || e.find('-') == std::string_view::npos)
            return {std::nullopt, NumberTextFault::NotNumber, decimalPart};
        v = 0;
    }
    if (!std::isfinite(v)) return {std::nullopt, NumberTextFault::NotNumber, decimalPart};
    return {negative ? -v : v, NumberTextFault::None, decimalPart};
}

std::string shortenedText(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool starts = (c & 0xC0) != 0x80;  // the first byte of a UTF-8 character
        if (starts && chars++ == limit) return out + "...";
        out += c < 32 ? ' ' : text[i];
    }
    return out;
}

std::optional<double> wholeNumberText(std::string_view text) {
    const NumberTextReading read = readNumberText(text, NumberFormat{});
    if (read.value || read.fault != NumberTextFault::Misgrouped) return read.value;
    // A file may carry a decimal comma, a comma that groups no thousands: "12,5" but not "1.500,5".
    if (text.find('.') != std::string_view::npos) return std::nullopt;
    return readNumberText(text, NumberFormat{',', '.'}).value;
}

namespace {

FieldReading refusal(std::string message) {
    FieldReading r;
    r.message = std::move(message);
    return r;
}

}  // namespace

std::string fieldName(const DataModel& m, const NumberField& field) {
    if (field.nameText > 0 && isLangText(m, field.nameText, field.name)) {
        if (const std::string& said = langText(m, field.nameText); !said.empty()) return said;
    }
    return field.name;
}

std::string numberExample(NumberFormat format, bool whole) {
    std::string example = whole ? "12,500" : "1,234.5";
    for (char& c : example)
        if (c == ',' || c == '.') c = c == ',' ? format.thousands : format.decimal;
    return example;
}

namespace {

// A text of the table with its marks #1, #2, ... given in one pass (a value holding "#2" stays as it
// is); the English wording where no language is loaded.
std::string toldWith(const DataModel& m, int n, const char* english,
                     std::initializer_list<std::string> values) {
    const std::string& said = langText(m, n);
    const std::string_view wording = said.empty() ? std::string_view(english) : std::string_view(said);
    std::string out;
    for (std::size_t i = 0; i < wording.size(); ++i) {
        const std::size_t k =
            i + 1 < wording.size() ? static_cast<std::size_t>(wording[i + 1] - '1') : values.size();
        if (wording[i] == '#' && k < values.size()) {
            out += *(values.begin() + k);
            ++i;
        } else {
            out += wording[i];
        }
    }
    return out;
}

// The number of characters of a UTF-8 text.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

FieldReading readNumberField(const DataModel& m, const NumberField& field, std::string_view text) {
    const std::string_view t = trimmed(text);
    if (t.empty() && field.blankAllowed) return {field.blankValue, {}, std::string(text)};
    const NumberFormat format = numberFormatOf(m);
    const NumberTextReading reading = readNumberText(t, format);
    const std::optional<double> v = reading.value;
    const bool notWhole = v && field.whole && (reading.decimalPart || *v != std::floor(*v));
    if (v && ((*v >= field.min && *v <= field.max) || (field.zeroAllowed && *v == 0)) && !notWhole) {
        FieldReading taken{v, {}, {}};
        taken.text = plainNumberText(*v, format.decimal);
        return taken;
    }
    // A refusal: its words are made only now, so that a text taken costs no more than its reading.
    const std::string low = shownBound(field.min, format.decimal, false);
    const std::string high = shownBound(field.max, format.decimal, true);
    const std::string name = fieldName(m, field);
    const std::string example = numberExample(format, field.whole);
    const std::string dec(1, format.decimal), group(1, format.thousands);
    switch (reading.fault) {
        case NumberTextFault::Empty:
            return refusal(toldWith(m, kTextFieldEmpty,
                                    "Nothing is typed in #1. Type a number from #2 to #3.",
                                    {name, low, high}));
        case NumberTextFault::TooLong:
            return refusal(
                toldWith(m, kTextFieldTooLong,
                         "In #1, the text typed is #2 characters long, too long for a number. Type a "
                         "number from #3 to #4; the value stays as it was.",
                         {name, std::to_string(characters(t)), low, high}));
        case NumberTextFault::Misgrouped:
            return refusal(
                toldWith(m, kTextFieldMisgrouped,
                         "In #1, #2 is not a number as written here, where '#3' separates the decimals "
                         "and '#4' groups thousands in threes, as in #5. Type a number from #6 to #7; "
                         "the value stays as it was.",
                         {name, shortenedText(t), dec, group, example, low, high}));
        case NumberTextFault::NotNumber:
            return refusal(
                toldWith(m, kTextFieldNotNumber,
                         "In #1, #2 is not a number. Type a number from #3 to #4; the value stays as it was.",
                         {name, shortenedText(t), low, high}));
        case NumberTextFault::None:
            break;
    }
    if (*v < field.min || *v > field.max)
        return refusal(toldWith(m, kTextFieldOutOfRange,
                                "In #1, #2 is outside the range #3 to #4. The value stays as it was.",
                                {name, shortenedText(t), low, high}));
    if (reading.decimalPart)
        return refusal(
            toldWith(m, kTextFieldDecimalInWhole,
                     "In #1, #2 has a decimal part ('#3' separates the decimals here), but #1 takes "
                     "only whole numbers. Type a whole number from #4 to #5, as in #6; the value stays "
                     "as it was.",
                     {name, shortenedText(t), dec, low, high, example}));
    return refusal(
        toldWith(m, kTextFieldNotWhole,
                 "In #1, #2 is not a whole number. Type a whole number from #3 to #4; the value stays "
                 "as it was.",
                 {name, shortenedText(t), low, high}));
}

std::string plainNumberText(double value, char sep) {
    char plain[40];
    std::snprintf(plain, sizeof plain, "%.15g", value);
    std::string text = plain;
    std::replace(text.begin(), text.end(), '.', sep);
    return text;
}

Told toldFieldName(const NumberField& field) {
    if (field.nameText > 0 && englishText(field.nameText) == field.name) return told(field.nameText);
    return toldValue(field.name);
}

double fileValueIn(double value, const NumberField& field, const std::filesystem::path& file, int line) {
    // The name is told only for a value the file may not hold: a load reads thousands that it may.
    if (value >= field.min && value <= field.max) return value;
    return fileValueIn(value, field, toldFieldName(field), file, line);
}

double fileValueIn(double value, const NumberField& field, const Told& name,
                   const std::filesystem::path& file, int line) {
    if (!(value >= field.min && value <= field.max))
        throw FileError(
            file, line,
            toldJoined({name, toldValue(" "), toldNumber(shown(value, '.')), toldValue(" "),
                        told(kTextOutsideItsRange, {toldNumber(shownBound(field.min, '.', false)),
                                                    toldNumber(shownBound(field.max, '.', true))})}));
    return value;
}

}  // namespace avistrel
