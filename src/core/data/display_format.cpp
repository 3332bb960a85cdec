// Numbers and dates as every window shows them.
#include "core/data/display_format.h"

#include <algorithm>
#include <cstdio>

#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/today.h"
#include "core/data/units.h"

namespace avistrel {

std::string showNumber(const DataModel& m, double x, std::string_view pattern) {
    const char sep = decimalSeparator(m);
    // formatNumber may leave out the zero of a fraction, so the text is patched below: ",370"
    // becomes "0,370" and "-,5" becomes "-0,5". The zero goes in after a minus sign, and only
    // where a digit follows the separator.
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
        case Shown::Sig4Wide:
            return FormatSig4Wide(x, sep);
        case Shown::Sig5:
            return FormatSig5(x, sep);
        case Shown::Sig5Trim:
            return FormatSig5Trim(x, sep);
    }
    // Reached only by a value of how that none of the cases names; it is shown as Sig4.
    return FormatSig4(x, sep);
}

namespace {

// text where it reads back as x in the format in force, else x written plainly.
std::string keptText(const DataModel& m, std::string text, double x) {
    const NumberTextReading back = readNumberText(text, numberFormatOf(m));
    // The comparison is exact on purpose: a text that lost a digit to rounding reads back as
    // another number and gives way to the plain one. With one decimal, 21.25 cannot read back as
    // 21.25, while 21.5 can and keeps its short form. Without this, reading a shown cell again
    // would change the stored value.
    if (back.value && *back.value == x) return text;
    return plainNumberText(x, decimalSeparator(m));
}

}  // namespace

std::string liveWeightTextKept(const DataModel& m, double weight) {
    return keptText(m, showSig4(m, weight), weight);
}

std::string liveWeightTextToKeep(const DataModel& m, const std::string& boxText) {
    const bool blank = boxText.find_first_not_of(' ') == std::string::npos;
    // Text other than spaces is returned as it stands, number or not. Only a blank box takes the
    // stored target, and only when that is above 0; otherwise the box stays blank.
    if (!blank || !(m.FlockWeightTarget > 0)) return boxText;
    return liveWeightTextKept(m, m.FlockWeightTarget);
}

std::string temperatureText(const DataModel& m, double t) { return showNumber(m, t, "0.#"); }

std::string temperatureTextKept(const DataModel& m, double t) {
    return keptText(m, temperatureText(m, t), t);
}

std::string weekTemperatureText(const DataModel& m, double celsius) {
    // Degrees F are worked out, and shown as the grids show a worked-out temperature.
    return m.TempFahrenheit == 1 ? temperatureText(m, temperatureShown(m, celsius)) : temperatureTextKept(m, celsius);
}

// Text that does not read as a number in the format in force comes back unchanged, so notes and
// empty cells survive.
std::string temperatureTextOf(const DataModel& m, const std::string& text) {
    const NumberTextReading read = readNumberText(text, numberFormatOf(m));
    return read.value ? temperatureTextKept(m, *read.value) : text;
}

std::string dietCellText(const DataModel& m, int row, double x) {
    return row == kDietPriceRow ? showSig5(m, x) : showSig4Wide(m, x);
}

std::string dietCellTextKept(const DataModel& m, int row, double x) {
    return keptText(m, dietCellText(m, row, x), x);
}

std::string dietCellTextOf(const DataModel& m, int row, const std::string& text) {
    // The rows before the price hold text, not numbers. Reading them as numbers could rewrite a
    // diet named "007" as "7".
    if (row < kDietPriceRow) return text;
    const NumberTextReading read = readNumberText(text, numberFormatOf(m));
    if (!read.value) return text;
    return dietCellTextKept(m, row, *read.value);
}

namespace {

// The date in a short-date pattern; shortYear writes every run of "y" as the year's last two digits.
std::string dateIn(std::string_view pattern, int year, int month, int day, bool shortYear) {
    std::string out;
    const auto number = [&](int v, bool twoDigits) {
        // Sixteen characters hold any 32-bit int with its sign and the closing zero.
        char buf[16];
        std::snprintf(buf, sizeof buf, twoDigits ? "%02d" : "%d", v);
        out += buf;
    };
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // A quote switches literal copying on or off and is itself dropped, so letters between
        // quotes are not taken for day, month or year.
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
        // The whole run of one letter is taken at once, since its length chooses the form: with
        // day 1, "d" gives "1" and "dd" gives "01".
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        i += run;
        if (c == 'd') {
            number(day, run >= 2);  // "ddd" and longer (day names) keep the number
        } else if (c == 'M') {
            // A run of three or more gives the two-digit number too, as no month names are written
            // here.
            number(month, run >= 2);
        } else if (run <= 2 || shortYear) {
            // The second remainder keeps the result within 0 to 99 even for a negative year: 2025
            // gives 25, and -1 gives 99.
            number(((year % 100) + 100) % 100, true);
        } else {
            number(year, false);
        }
    }
    return out;
}

// The view points into the model's own string, so it must not be kept past a change of
// ShortDateFormat.
std::string_view datePattern(const DataModel& m) {
    return m.ShortDateFormat.empty() ? std::string_view("MM/dd/yy") : std::string_view(m.ShortDateFormat);
}

}  // namespace

std::string showDate(const DataModel& m, int year, int month, int day) {
    return dateIn(datePattern(m), year, month, day, false);
}

std::string showToday(const DataModel& m) {
    const CalendarDate d = today();
    return showDate(m, d.year, d.month, d.day);
}

std::string showFileDate(const DataModel& m, std::string_view text) {
    // month / day / year, each of digits only: "6/1/25", "06/01/2025"
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int k = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // Four digits at most keep each part within 9999, so the sum below cannot overflow.
            // Whatever fails a check is returned as the file has it.
            if (++digits[k] > 4) return std::string(text);
            parts[k] = parts[k] * 10 + (c - '0');
        } else if (c == '/' && k < 2 && digits[k] > 0) {
            ++k;
        } else {
            return std::string(text);
        }
    }
    const bool shortYear = digits[2] == 2, longYear = digits[2] == 4;
    // Two slashes are needed, and a year of exactly two or four digits; "6/1/" fails because its
    // year has none.
    if (k != 2 || digits[0] > 2 || digits[1] > 2 || !(shortYear || longYear)) return std::string(text);
    // A two-digit year is taken as 20xx: "6/1/25" is June 1, 2025, which the pattern "dd.MM.yyyy"
    // shows as "01.06.25".
    const int month = parts[0], day = parts[1], year = shortYear ? 2000 + parts[2] : parts[2];
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::string(text);
    // The year as precisely as the file gives it, so that the date takes no more room than it did.
    return dateIn(datePattern(m), year, month, day, shortYear);
}

// The pattern is fixed rather than the user's, so that files hold month, day and year in the order
// showFileDate reads.
std::string fileToday() {
    const CalendarDate d = today();
    return dateIn("MM/dd/yy", d.year, d.month, d.day, false);
}

// Turns a date typed in the user's order into the file's order. With the pattern "dd.MM.yyyy",
// "1.6.25" becomes "06/01/25". Typed text that does not fit is returned untouched, outer blanks
// included.
std::string fileDateOfTyped(const DataModel& m, std::string_view typed) {
    // The order of day, month and year in the pattern, by their first letters outside quotes.
    char order[3] = {};
    int found = 0;
    bool quoted = false;
    for (const char c : datePattern(m)) {
        if (c == '\'') quoted = !quoted;
        if (quoted || (c != 'd' && c != 'M' && c != 'y') || found == 3) continue;
        // Only the first sight of each letter counts, so "dd.MM.yyyy" gives d, M, y. The test for
        // three found above keeps the writes inside the array.
        if (std::find(order, order + found, c) == order + found) order[found++] = c;
    }
    // A pattern that lacks one of the three letters cannot say which typed part is which.
    if (found != 3) return std::string(typed);
    std::string_view text = typed;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int k = 0;
    char separator = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (++digits[k] > 4) return std::string(typed);
            parts[k] = parts[k] * 10 + (c - '0');
        } else if ((c == '/' || c == '-' || c == '.') && k < 2 && digits[k] > 0 &&
                   (separator == 0 || c == separator)) {
            // The first separator typed binds the second, so "1.6/25" is refused. It need not be
            // the pattern's own: "1/6/25" is read in the pattern's order as well.
            separator = c;
            ++k;
        } else {
            return std::string(typed);
        }
    }
    if (k != 2) return std::string(typed);
    int day = 0, month = 0, year = 0, yearDigits = 0;
    for (int i = 0; i < 3; ++i) {
        if (order[i] == 'y') {
            year = parts[i];
            yearDigits = digits[i];
        } else if (digits[i] > 2) {
            return std::string(typed);
        } else {
            (order[i] == 'd' ? day : month) = parts[i];
        }
    }
    if ((yearDigits != 2 && yearDigits != 4) || month < 1 || month > 12 || day < 1 || day > 31)
        return std::string(typed);
    // The year keeps the number of digits typed, and no century is added to a two-digit one.
    return dateIn(yearDigits == 2 ? "MM/dd/yy" : "MM/dd/yyyy", year, month, day, false);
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
    // The count of digits before the separator is not checked, so ".3223" passes; those after it
    // are required, so "5." does not.
    digits(i);
    if (i >= text.size() || text[i] != from) return std::string_view::npos;
    const std::size_t at = i++;
    if (digits(i) == 0) return std::string_view::npos;
    // Anything but blanks after the digits rules the text out, which keeps a date such as
    // "06.01.25" from being taken for a number.
    if (text.find_first_not_of(' ', i) != std::string_view::npos) return std::string_view::npos;
    return at;
}

}  // namespace

std::string showNumberText(const DataModel& m, std::string text) {
    const std::size_t at = lonePlainNumber(text, '.');
    if (at == std::string::npos) return text;
    // The separator is replaced before the zero goes in, because the insertion moves it one place
    // on and at would then point to the zero.
    if (m.DecimalComma == 1) text[at] = ',';
    // A fraction keeps its zero before the separator, as showNumber writes it (".3223" is "0.3223").
    if (at == 0 || text[at - 1] < '0' || text[at - 1] > '9') text.insert(at, 1, '0');
    return text;
}

// The reverse of showNumberText, whatever format is in force: "0,370" becomes "0.370". A comma
// inside a name, as in "Corn, yellow", stays.
std::string fileNumberText(std::string field) {
    if (const std::size_t at = lonePlainNumber(field, ','); at != std::string::npos) field[at] = '.';
    return field;
}

std::vector<std::string> withFilePoints(std::vector<std::string> lines) {
    for (std::string& line : lines) {
        // Without a comma no field could change, so the line is left as it is.
        if (line.find(',') == std::string::npos) continue;
        std::string out;
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = line.find('\t', start);
            // Each field between Tabs is judged alone, so a name with a comma does not stop the
            // number beside it from being converted. The Tabs are put back, and a line ending in
            // one keeps its empty last field.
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
