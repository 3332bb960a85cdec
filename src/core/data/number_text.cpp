// Numbers as text: the magnitude formatters, the pattern formatter, rounding, and the small routines
// that read numbers typed with either decimal separator and tidy texts and names.
#include "core/data/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/data/text_file.h"
#include "core/data/text_ids.h"

namespace avistrel {

namespace {

// Converts between numbers and text in both directions and keeps no state between calls. On the
// way out, roundedDigits rounds once in decimal digits; roundHalfEven turns those digits back into
// a number, while formatNumber lays them into a pattern that formatBySize may have picked by size.
// On the way in, readLeadingNumber does the parsing and reports how many characters it took.
// TextToDouble and fileNumber first pass the text through CommaToPoint, so a comma can be the
// decimal point. The file readers build on fileNumber and throw FileError where the plain readers
// would quietly return 0 or an infinity.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// |x| split into whole and fraction digits after rounding to `decimals` decimals. The value is first
// taken to 15 significant digits, the precision the program's numbers are written with, and then
// rounded in decimal, so that the written half 2.675 rounds as a half. whole has no leading zeros
// ("" for 0); fraction has exactly `decimals` digits.
struct Digits {
    std::string whole;
    std::string fraction;
    bool isZero() const { return whole.empty() && fraction.find_first_not_of('0') == std::string::npos; }
};

// Works on the written digits rather than the binary value. halfEven matters only for an exact
// half: 0.125 at two decimals gives 0.12 with it and 0.13 without. The sign is dropped here, so
// callers must put it back. decimals must not be negative, because the digit counts below are
// unsigned.
Digits roundedDigits(double x, int decimals, bool halfEven) {
    Digits out;
    std::string digits = "0";
    int exponent = 0;  // x = 0.d1d2d3... * 10^(exponent + 1)
    // An infinity or NaN is written without an exponent to split at, so it skips the parsing and,
    // like 0, keeps the single digit "0".
    if (x != 0 && std::isfinite(x)) {
        char buf[40];
        const auto res =
            std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
        const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
        const std::size_t e = sci.find('e');
        digits.clear();
        for (char c : sci.substr(0, e))
            if (c != '.') digits += c;
        std::string_view expText = sci.substr(e + 1);
        // from_chars accepts a leading minus but not a plus, and scientific output writes "e+02".
        if (expText.front() == '+') expText.remove_prefix(1);
        std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    }
    // Place the digits on a fixed grid: `lead` zeros before them so that the first kept position is
    // the units digit or further left, then pad with zeros to `decimals` decimals.
    int wholeCount = exponent + 1;  // digits before the point
    if (wholeCount < 1) {
        // 0.05 arrives as the digits 5000... with exponent -2, so wholeCount is -1. Two zeros go
        // in front, giving 0050..., and one digit then stands before the point.
        digits.insert(0, static_cast<std::size_t>(1 - wholeCount), '0');
        wholeCount = 1;
    }
    const std::size_t keep = static_cast<std::size_t>(wholeCount + decimals);
    if (digits.size() < keep) digits.append(keep - digits.size(), '0');
    bool up = false;
    if (digits.size() > keep) {
        const char next = digits[keep];
        // Tells an exact half from more than a half: any digit other than 0 after the 5 means the
        // value lies above the half and rounds up in both modes.
        const bool restZero = digits.find_first_not_of('0', keep + 1) == std::string::npos;
        if (next > '5' || (next == '5' && !restZero))
            up = true;
        else if (next == '5')
            up = !halfEven || (keep > 0 && (digits[keep - 1] - '0') % 2 == 1);
        digits.resize(keep);
    }
    if (up) {
        // Carries through trailing nines. 9.996 at two decimals keeps 999, which becomes 000. With
        // no digit left to raise, a 1 goes in front and the whole part grows by a digit, giving
        // 10.00.
        std::size_t i = keep;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++wholeCount;
        } else {
            ++digits[i - 1];
        }
    }
    out.whole = digits.substr(0, static_cast<std::size_t>(wholeCount));
    out.fraction = digits.substr(static_cast<std::size_t>(wholeCount));
    // When there are only zeros the search gives npos, which min turns into the full length, so
    // the whole part becomes empty. isZero and the "#" patterns rely on that.
    out.whole.erase(0, std::min(out.whole.find_first_not_of('0'), out.whole.size()));
    return out;
}

// The magnitude formatters: `small` below 0.1, `normal` from there, then the patterns of
// |x| > 9.999, > 99.99, > 999.9 and > 9999, each later test overriding the earlier; 0 gives "0".
std::string formatBySize(double x, const char* small, const char* normal,
                         const std::array<const char*, 4>& large, char decimalSep) {
    // The limits sit just under the powers of ten, so a value about to round up already gets the
    // shorter pattern: FormatSig4 writes 9.9995 as "10.00", not "10.000".
    static constexpr std::array<double, 4> kAbove = {9.999, 99.99, 999.9, 9999};
    if (x == 0) return "0";
    const double a = std::fabs(x);
    const char* pattern = a < 0.1 ? small : normal;
    for (std::size_t i = 0; i < kAbove.size(); ++i)
        if (a > kAbove[i]) pattern = large[i];
    return formatNumber(x, pattern, decimalSep);
}

// The point counts as a placeholder, so the scan in formatNumber takes "##.#0" as one run and does
// not stop at the separator.
bool isPlaceholder(char c) { return c == '0' || c == '#' || c == '.'; }

}  // namespace

char decimalSeparator(const DataModel& m) { return m.DecimalComma == 1 ? ',' : '.'; }

// Builds the rounded decimal as text and parses it again, so the result is the double nearest to
// that decimal, with no error from scaling by a power of ten. An infinity or NaN comes back
// unchanged.
double roundHalfEven(double x, int decimals) {
    if (!std::isfinite(x)) return x;
    const Digits d = roundedDigits(x, decimals, true);
    std::string text = d.whole.empty() ? "0" : d.whole;
    if (!d.fraction.empty()) text += "." + d.fraction;
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return x < 0 ? -value : value;
}

void RoundValue(double& x) {
    int decimals = 3;
    // The tests run from small to large and the last one that holds wins: 950.25 passes both and
    // ends at 950. Exactly 10 still keeps three decimals, and exactly 900 keeps two.
    if (x > 10) decimals = 2;
    if (x > 900) decimals = 0;
    x = roundHalfEven(x, decimals);
}

std::string formatNumber(double x, std::string_view pattern, char decimalSep) {
    const std::size_t first = pattern.find_first_of("0#.");
    // A pattern without placeholders is returned as it is, and the number does not appear.
    if (first == std::string_view::npos) return std::string(pattern);
    std::size_t last = first;
    while (last < pattern.size() && isPlaceholder(pattern[last])) ++last;
    const std::string_view body = pattern.substr(first, last - first);
    const std::size_t point = body.find('.');
    const std::string_view wholePart = body.substr(0, point);
    const std::string_view fracPart =
        point == std::string_view::npos ? std::string_view() : body.substr(point + 1);

    // Whole digits forced from the first "0" on; fraction digits forced up to the last "0".
    const std::size_t firstZero = wholePart.find('0');
    const std::size_t forcedWhole = firstZero == std::string_view::npos ? 0 : wholePart.size() - firstZero;
    std::size_t fracPlaces = 0;
    for (char c : fracPart)
        if (c != '.') ++fracPlaces;
    const std::size_t lastZero = fracPart.rfind('0');
    // Decimals forced to show, counted up to the last "0". In "0.##0###" there are six places,
    // three of them forced: 0.0123 rounds to 012300 and loses zeros only down to 0123, giving
    // "0.0123".
    const std::size_t forcedFrac = lastZero == std::string_view::npos ? 0 : lastZero + 1;

    Digits d = roundedDigits(x, static_cast<int>(fracPlaces), false);
    // Must be decided before the whole part is padded below, since isZero expects an empty whole
    // part for 0. That way -0.001 in "0.#0" prints "0.00" without a sign.
    const bool negative = x < 0 && !d.isZero();
    if (d.whole.size() < forcedWhole) d.whole.insert(0, forcedWhole - d.whole.size(), '0');
    while (d.fraction.size() > forcedFrac && d.fraction.back() == '0') d.fraction.pop_back();

    std::string out(pattern.substr(0, first));
    if (negative) out += '-';
    out += d.whole;
    if (!d.fraction.empty()) {
        out += decimalSep;
        out += d.fraction;
    }
    out += pattern.substr(last);
    return out;
}

std::string FormatSig3(double x, char decimalSep) {
    return formatBySize(x, "0.#0", "0.#0", {"##.0", "###", "####", "####"}, decimalSep);
}

std::string FormatSig4(double x, char decimalSep) {
    return formatBySize(x, "0.##0", "0.##0", {"##.#0", "###.0", "####", "####"}, decimalSep);
}

std::string FormatSig5(double x, char decimalSep) {
    return formatBySize(x, "0.#####0", "0.###0", {"##.##0", "###.#0", "####.0", "#####.0"}, decimalSep);
}

std::string FormatSig4Wide(double x, char decimalSep) {
    return formatBySize(x, "0.##0###", "0.##0#", {"##.#0#", "###.0#", "####.#", "#####.#"}, decimalSep);
}

std::string FormatSig5Trim(double x, char decimalSep) {
    return formatBySize(x, "0.######", "0.###0", {"##.##0", "###.#0", "####.0", "#####.0"}, decimalSep);
}

// Copies the number into clean in the form from_chars accepts: the sign is kept apart because a
// leading plus is refused there, and a "D" exponent becomes "e". A comma ends the number, so
// callers that accept a decimal comma convert it first.
double readLeadingNumber(std::string_view s, std::size_t* used) {
    if (used) *used = 0;
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;

    std::string clean;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) clean += s[i++], ++digits;
    if (i < s.size() && s[i] == '.') {
        clean += s[i++];
        while (i < s.size() && isDigit(s[i])) clean += s[i++], ++digits;
    }
    // A lone sign or point holds no digit and is no number. used is still 0 from the start, which
    // is how callers tell this from a written 0.
    if (digits == 0) return 0.0;
    // An exponent counts only when at least one digit follows its letter and sign.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // j looks ahead without consuming anything. In "12E" or "3dB" no digit follows the letter,
        // so i stays put and the letter remains unread for the caller.
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            clean += 'e';
            clean.append(s.substr(i + 1, j - i - 1));
            i = j;
            while (i < s.size() && isDigit(s[i])) clean += s[i++];
        }
    }
    if (used) *used = i;

    double value = 0.0;
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when out of range: tell overflow from underflow.
        const auto e = clean.find('e');
        const bool tiny = e != std::string::npos && clean.find('-', e) != std::string::npos;
        // "1e-400" is too small and reads as 0, while "1e999" becomes an infinity, which
        // fileNumber then refuses.
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

// Only the first comma changes, one character for one, so positions stay the same. fileNumber
// depends on this when it reports used against the caller's text.
std::string CommaToPoint(std::string s) {
    const std::size_t comma = s.find(',');
    if (comma != std::string::npos) s[comma] = '.';
    return TrimTrailingBlanks(std::move(s));
}

double TextToDouble(std::string_view s) { return readLeadingNumber(CommaToPoint(std::string(s))); }

std::optional<int> TextToInteger(std::string_view s) {
    const double rounded = roundHalfEven(readLeadingNumber(s));
    // The range is tested after rounding, so "32767.4" is accepted and "32767.5", which rounds to
    // 32768, is not. An infinity fails the test too, which keeps the cast below defined.
    if (!(rounded >= std::numeric_limits<short>::min() && rounded <= std::numeric_limits<short>::max()))
        return std::nullopt;
    return static_cast<int>(rounded);
}

double GetLeadingNumber(std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string_view::npos && tab > 0) return TextToDouble(line.substr(0, tab));
    if (tab == 0) {
        const std::size_t comma = line.find(',');
        // Cutting at the comma keeps it from being read as a decimal point: a Tab followed by
        // "12,5" gives 12, not 12.5. The Tab left in front is skipped as a blank.
        if (comma != std::string_view::npos && comma > 0) return TextToDouble(line.substr(0, comma));
    }
    return TextToDouble(line);
}

namespace {

// text without the blanks, tabs and line ends around it.
std::string_view trimmedField(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

// A field as a message shows it: cut short, on one line.
std::string fieldShown(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::string shown;
    for (const char c : trimmedField(text)) {
        // Tested before a character is added, so a field of exactly 40 characters is shown whole
        // and only a longer one gets the dots.
        if (shown.size() == kLongest) return shown + "...";
        // The cast keeps bytes above 127 from counting as negative, and so as control characters,
        // where char is signed.
        shown += static_cast<unsigned char>(c) < 32 ? ' ' : c;
    }
    return shown;
}

}  // namespace

// Passing used changes who reports a text without a number: with it the caller must check for 0,
// without it the fault is thrown here. An infinity is refused either way. name is called only when
// a fault is being reported.
double fileNumber(std::string_view text, const std::filesystem::path& file, int line, std::size_t* used,
                  FunctionRef<Told()> name) {
    const std::string clean = CommaToPoint(std::string(text));
    std::size_t taken = 0;
    const double value = readLeadingNumber(clean, &taken);
    if (!std::isfinite(value)) {
        std::string shown = clean.substr(0, taken);
        const std::size_t first = shown.find_first_not_of(" \t\r\n");
        shown.erase(0, first == std::string::npos ? shown.size() : first);
        throw FileError(file, line, told(kTextNumberBeyondRange, {toldValue(shown)}));
    }
    if (used) {
        *used = taken;
    } else if (taken == 0 && !trimmedField(text).empty()) {
        throw FileError(file, line, toldNotANumber(fieldShown(text), name ? name() : Told{}));
    }
    return value;
}

Told toldNotANumber(std::string_view field, const Told& name) {
    std::string quoted = "\"";
    quoted.append(field);
    quoted += "\"";
    if (name.empty()) return told(kTextNumberExpectedNot, {toldValue(std::move(quoted))});
    return told(kTextNumberExpectedFor, {name, toldValue(std::move(quoted))});
}

double fileFieldNumber(std::string_view text, const std::filesystem::path& file, int line,
                       FunctionRef<Told()> name) {
    const std::string_view field = trimmedField(text);
    if (field.empty()) return 0.0;
    std::size_t used = 0;
    const double value = fileNumber(field, file, line, &used, name);
    // One comparison catches both faults: "abc" takes 0 of 3 characters and "12abc" takes 2 of 5.
    // It needs the trimmed field, or blanks after the number would count as unread.
    if (used != field.size())
        throw FileError(file, line, toldNotANumber(fieldShown(field), name ? name() : Told{}));
    return value;
}

double fileLeadingNumber(std::string_view line, const std::filesystem::path& file, int lineNo,
                         FunctionRef<Told()> name) {
    // The text GetLeadingNumber reads, checked as every number of a file is.
    const std::size_t tab = line.find('\t');
    std::string_view text = line;
    if (tab != std::string_view::npos && tab > 0) {
        text = line.substr(0, tab);
    } else if (tab == 0) {
        const std::size_t comma = line.find(',');
        if (comma != std::string_view::npos && comma > 0) text = line.substr(0, comma);
    }
    // No used is passed, so fileNumber itself refuses a line that starts with a word; a blank text
    // still reads as 0.
    return fileNumber(text, file, lineNo, nullptr, name);
}

std::optional<long> wholeNumberIn(double value, long lo, long hi) {
    if (!std::isfinite(value)) return std::nullopt;
    const double r = std::nearbyint(value);  // the default rounding mode sends halves to even
    // The bounds apply to the rounded value: with hi 100, 100.5 rounds to 100 and passes, while
    // 100.6 becomes 101 and gives nothing.
    if (!(r >= static_cast<double>(lo) && r <= static_cast<double>(hi))) return std::nullopt;
    return static_cast<long>(r);
}

// Repeated calls take the columns off one by one, and the last column stays in text. An empty
// first can mean either no Tab or a Tab at the very start; only in the second case does text
// change.
void SplitAtTab(std::string& text, std::string& first) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) {
        first.clear();
        return;
    }
    first = text.substr(0, tab);
    text.erase(0, tab + 1);
}

int CountSplitItems(std::string_view text, std::string_view delimiter) {
    // An empty delimiter is found at every position without moving the search on, so the loop
    // below would not end.
    if (delimiter.empty()) return 0;
    if (text.empty()) return -1;
    int count = 0;
    for (std::size_t p = text.find(delimiter); p != std::string_view::npos;
         p = text.find(delimiter, p + delimiter.size()))
        ++count;
    return count;
}

std::string SwapDecimalSeparator(std::string s, bool decimalComma) {
    // The separator the locale does not use marks thousands and goes; the other becomes the locale's.
    const char foreign = decimalComma ? '.' : ',';
    const char own = decimalComma ? ',' : '.';
    if (s.find(foreign) == std::string::npos) return s;
    const std::size_t thousands = s.find(own);
    // With a decimal comma "1,234.5" first becomes "1234.5" and then "1234,5". The erase can shift
    // the other separator, which is why it is searched for again below.
    if (thousands != std::string::npos) s.erase(thousands, 1);
    s[s.find(foreign)] = own;
    return s;
}

std::string StripNulls(std::string s) {
    std::erase(s, '\0');
    return s;
}

// The cast to unsigned keeps accented and other bytes above 127 from being trimmed as if they were
// below 33.
std::string TrimTrailingBlanks(std::string s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) < 33) s.pop_back();
    return s;
}

void RemoveBlanks(std::string& s) { std::erase(s, ' '); }

void StripExtension(std::string& name) {
    const std::size_t dot = name.find('.');
    // The first dot decides: "plan.v2.txt" becomes "plan", while "ab.txt" stays whole because only
    // two characters precede the dot.
    if (dot != std::string::npos && dot > 2) name.resize(dot);
}

std::string FormatMonthYear(std::string_view date, bool decimalComma, std::string_view shortDateFormat) {
    static constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    int month = 0;
    if (decimalComma) {
        const char sep = date.find('/') != std::string_view::npos ? '/' : '-';
        const std::size_t p1 = date.find(sep);
        const std::size_t p2 = p1 == std::string_view::npos ? p1 : date.find(sep, p1 + 1);
        if (p2 == std::string_view::npos) return "";
        // In "15-03-2024" the text between the separators is "03", giving month 3 and, with the
        // last two characters, "MAR 24".
        const auto value = TextToInteger(date.substr(p1 + 1, p2 - p1 - 1));
        if (!value) return "";
        month = std::abs(*value);
    } else {
        // The two characters must be a whole number: a one-digit month followed by its separator
        // cannot be read this way.
        const std::size_t at = shortDateFormat.find('M');
        if (at == std::string_view::npos || at >= date.size()) return "";
        const std::string_view two = date.substr(at, 2);
        std::size_t used = 0;
        const double value = readLeadingNumber(two, &used);
        // With the format "M/d/yyyy" the date "3/15/2024" yields "3/"; the slash is left unread,
        // so the result is empty. A blank after the digit is accepted.
        if (used == 0 || two.find_first_not_of(' ', used) != std::string_view::npos) return "";
        month = static_cast<int>(roundHalfEven(value));
        if (month > 12) month = 1;
    }
    // Guards both the index into kMonths and the subtraction below, which would wrap around for a
    // date shorter than two characters.
    if (month < 1 || month > 12 || date.size() < 2) return "";
    return std::string(kMonths[static_cast<std::size_t>(month - 1)]) + " " +
           std::string(date.substr(date.size() - 2));
}

}  // namespace avistrel
