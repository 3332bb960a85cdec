// Typed and read numbers held to the range of their box.
#include "core/data/number_field.h"

#include <algorithm>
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

// True when the separators `sep` of whole group its digits in threes: "25,000", "1,234,567".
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
    std::size_t k = 0;
    std::string number;
    if (t[k] == '+' || t[k] == '-') number += t[k++];
    const std::size_t mantissaStart = k;
    while (k < t.size() && (digit(t[k]) || t[k] == '.' || t[k] == ',')) ++k;
    const std::string_view mantissa = t.substr(mantissaStart, k - mantissaStart);
    std::string exponent;
    if (k < t.size() && (t[k] == 'e' || t[k] == 'E' || t[k] == 'd' || t[k] == 'D')) {
        exponent = "e";
        ++k;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) exponent += t[k++];
        const std::size_t digits = k;
        while (k < t.size() && digit(t[k])) exponent += t[k++];
        if (k == digits) return {std::nullopt, NumberTextFault::NotNumber};
    }
    if (k != t.size() || mantissa.find_first_of("0123456789") == std::string_view::npos)
        return {std::nullopt, NumberTextFault::NotNumber};

    const char dec = format.decimal, group = format.thousands;
    const std::size_t decimals = static_cast<std::size_t>(std::count(mantissa.begin(), mantissa.end(), dec));
    const std::size_t groups = static_cast<std::size_t>(std::count(mantissa.begin(), mantissa.end(), group));
    std::string plain;  // the mantissa with "." as its only separator
    if (groups == 0) {
        if (decimals > 1) return {std::nullopt, NumberTextFault::NotNumber};
        plain = std::string(mantissa);
        std::replace(plain.begin(), plain.end(), dec, '.');
    } else {
        const std::size_t point = mantissa.find(dec);
        const std::string_view whole = mantissa.substr(0, point);
        const bool groupAfterPoint =
            point != std::string_view::npos && mantissa.find(group, point) != std::string_view::npos;
        if (decimals <= 1 && !groupAfterPoint && groupsThousands(whole, group)) {
            for (char c : mantissa)
                if (c != group) plain += c == dec ? '.' : c;
        } else if (decimals == 0 && groups == 1) {
            // A decimal separator typed the other way: "12,5" with a decimal point.
            plain = std::string(mantissa);
            std::replace(plain.begin(), plain.end(), group, '.');
        } else if (decimals >= 1) {
            return {std::nullopt, NumberTextFault::Ambiguous};
        } else {
            return {std::nullopt, NumberTextFault::NotNumber};
        }
    }
    number += plain + exponent;
    std::size_t used = 0;
    const double v = readLeadingNumber(number, &used);
    if (used != number.size() || !std::isfinite(v)) return {std::nullopt, NumberTextFault::NotNumber};
    return {v, NumberTextFault::None};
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
    return readNumberText(text, NumberFormat{}).value;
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

FieldReading readNumberField(const DataModel& m, const NumberField& field, std::string_view text) {
    const char sep = decimalSeparator(m);
    const std::string_view t = trimmed(text);
    const std::string low = shownBound(field.min, sep, false), high = shownBound(field.max, sep, true);
    const std::string name = fieldName(m, field);
    // The language's wording, or the English one where no language is loaded.
    const auto told = [&](int n, const char* english, std::initializer_list<std::string> values) {
        std::string said = langText(m, n);
        if (said.empty()) said = english;
        int k = 1;
        for (const std::string& v : values) {
            std::string mark(1, '#');
            mark += std::to_string(k++);
            if (const auto at = said.find(mark); at != std::string::npos) said.replace(at, mark.size(), v);
        }
        return said;
    };
    if (t.empty()) {
        if (field.blankAllowed) return {field.blankValue, {}, std::string(text)};
        return refusal(
            told(kTextFieldEmpty, "Nothing is typed in #1. Type a number from #2 to #3.", {name, low, high}));
    }
    const NumberTextReading reading = readNumberText(t, numberFormatOf(m));
    const std::string shownText = shortenedText(t);
    if (reading.fault == NumberTextFault::Ambiguous) {
        const NumberFormat f = numberFormatOf(m);
        return refusal(
            told(kTextFieldAmbiguous,
                 "In #1, #2 can be read two ways. Type it with #3 as the decimal separator and #4 only "
                 "between thousands; the value stays as it was.",
                 {name, shownText, std::string(1, f.decimal), std::string(1, f.thousands)}));
    }
    const std::optional<double> v = reading.value;
    if (!v)
        return refusal(
            told(kTextFieldNotNumber,
                 "In #1, #2 is not a number. Type a number from #3 to #4; the value stays as it was.",
                 {name, shownText, low, high}));
    if (*v < field.min || *v > field.max)
        return refusal(told(kTextFieldOutOfRange,
                            "In #1, #2 is outside the range #3 to #4. The value stays as it was.",
                            {name, shownText, low, high}));
    if (field.whole && *v != std::floor(*v))
        return refusal(
            told(kTextFieldNotWhole,
                 "In #1, #2 is not a whole number. Type a whole number from #3 to #4; the value stays as it "
                 "was.",
                 {name, shownText, low, high}));
    FieldReading taken{v, {}, std::string(text)};
    if (TextToDouble(text) != *v) taken.text = plainNumberText(*v, sep);
    return taken;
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
