// Numbers and dates as every window shows them.
#include "core/data/display_format.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/data/number_text.h"

namespace avistrel {

std::string showNumber(const DataModel& m, double x, std::string_view pattern) {
    const char sep = decimalSeparator(m);
    std::string text = formatNumber(x, pattern, sep);
    // A fraction shows its zero before the separator, as every other number of the windows does:
    // "0,370", not ",370".
    const std::size_t digits = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == sep && text[digits + 1] >= '0' && text[digits + 1] <= '9')
        text.insert(digits, 1, '0');
    return text;
}

std::string showNumber(const DataModel& m, double x, Shown how) {
    const char sep = decimalSeparator(m);
    switch (how) {
        case Shown::Sig3:
            return FormatSig3(x, sep);
        case Shown::Sig4:
            return FormatSig4(x, sep);
        case Shown::Sig5:
            return FormatSig5(x, sep);
        case Shown::Sig5Trim:
            return FormatSig5Trim(x, sep);
    }
    return FormatSig4(x, sep);
}

std::string showDate(const DataModel& m, int year, int month, int day) {
    // Both branches as views: a conditional of a literal and a string would make a temporary string.
    const std::string_view pattern =
        m.ShortDateFormat.empty() ? std::string_view("MM/dd/yy") : std::string_view(m.ShortDateFormat);
    std::string out;
    const auto number = [&](int v, bool twoDigits) {
        char buf[16];
        std::snprintf(buf, sizeof buf, twoDigits ? "%02d" : "%d", v);
        out += buf;
    };
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (quoted || (c != 'd' && c != 'M' && c != 'y')) {
            out += c;
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        i += run;
        if (c == 'd') {
            number(day, run >= 2);  // "ddd" and longer (day names) keep the number
        } else if (c == 'M') {
            number(month, run >= 2);
        } else if (run <= 2) {
            number(((year % 100) + 100) % 100, true);
        } else {
            number(year, false);
        }
    }
    return out;
}

std::string showToday(const DataModel& m) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return showDate(m, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

namespace {

// Where text is one number with the separator `from` (blanks around it, an optional sign, digits on
// both sides of the separator), the position of that separator.
std::size_t lonePlainNumber(std::string_view text, char from) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return std::string_view::npos;
    if (text[i] == '-' || text[i] == '+') ++i;
    const auto digits = [&](std::size_t& k) {
        const std::size_t start = k;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
        return k - start;
    };
    digits(i);
    if (i >= text.size() || text[i] != from) return std::string_view::npos;
    const std::size_t at = i++;
    if (digits(i) == 0) return std::string_view::npos;
    if (text.find_first_not_of(' ', i) != std::string_view::npos) return std::string_view::npos;
    return at;
}

}  // namespace

std::string showNumberText(const DataModel& m, std::string text) {
    if (m.DecimalComma != 1) return text;
    if (const std::size_t at = lonePlainNumber(text, '.'); at != std::string::npos) text[at] = ',';
    return text;
}

std::string fileNumberText(std::string field) {
    if (const std::size_t at = lonePlainNumber(field, ','); at != std::string::npos) field[at] = '.';
    return field;
}

std::vector<std::string> withFilePoints(std::vector<std::string> lines) {
    for (std::string& line : lines) {
        if (line.find(',') == std::string::npos) continue;
        std::string out;
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = line.find('\t', start);
            out += fileNumberText(line.substr(start, tab == std::string::npos ? tab : tab - start));
            if (tab == std::string::npos) break;
            out += '\t';
            start = tab + 1;
        }
        line = std::move(out);
    }
    return lines;
}

}  // namespace avistrel
