// Typed and read numbers held to the range of their box.
#include "core/data/number_field.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

std::optional<double> wholeNumberText(std::string_view text) {
    const std::string t = CommaToPoint(std::string(trimmed(text)));
    if (t.empty()) return std::nullopt;
    std::size_t used = 0;
    const double v = readLeadingNumber(t, &used);
    if (used == 0 || used != t.size() || !std::isfinite(v)) return std::nullopt;
    // A sign or a point alone is no number.
    if (t.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    return v;
}

FieldReading readNumberField(const DataModel& m, const NumberField& field, std::string_view text) {
    const char sep = decimalSeparator(m);
    const std::string_view t = trimmed(text);
    const std::string low = shownBound(field.min, sep, false), high = shownBound(field.max, sep, true);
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
        if (field.blankAllowed) return {field.blankValue, {}};
        return {std::nullopt, told(kTextFieldEmpty, "Nothing is typed in #1. Type a number from #2 to #3.",
                                   {field.name, low, high})};
    }
    const std::optional<double> v = wholeNumberText(t);
    if (!v)
        return {std::nullopt,
                told(kTextFieldNotNumber,
                     "In #1, #2 is not a number. Type a number from #3 to #4; the value stays as it was.",
                     {field.name, std::string(t), low, high})};
    if (*v < field.min || *v > field.max)
        return {std::nullopt, told(kTextFieldOutOfRange,
                                   "In #1, #2 is outside the range #3 to #4. The value stays as it was.",
                                   {field.name, std::string(t), low, high})};
    if (field.whole && *v != std::floor(*v))
        return {
            std::nullopt,
            told(kTextFieldNotWhole,
                 "In #1, #2 is not a whole number. Type a whole number from #3 to #4; the value stays as it "
                 "was.",
                 {field.name, std::string(t), low, high})};
    return {v, {}};
}

double fileValueIn(double value, const NumberField& field, const std::filesystem::path& file, int line) {
    if (!(value >= field.min && value <= field.max))
        throw FileError(file, line,
                        field.name + " " + shown(value, '.') + " lies outside its range " +
                            shownBound(field.min, '.', false) + " to " + shownBound(field.max, '.', true));
    return value;
}

}  // namespace avistrel
