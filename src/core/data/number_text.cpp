// Reading and writing numbers as text: the leading-number reader shared by every file reader.
#include "core/data/number_text.h"

#include <charconv>
#include <limits>
#include <string>

namespace avistrel {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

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
    if (digits == 0) return 0.0;
    // An exponent counts only when at least one digit follows its letter and sign.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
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
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

}  // namespace avistrel
