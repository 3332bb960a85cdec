// The rule of a box or grid cell that takes a number: its name as the user sees it and the range it
// takes. A typed text is read with the program's number reader and refused, with a message naming
// the box and its range, when it is not a number or lies outside the range; the caller then keeps the
// value it had. The file readers hold their values to the same ranges.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/data_model.h"
#include "core/data/told.h"

namespace avistrel {

struct NumberField {
    std::string name;  // the box's label or the cell's column heading
    double min = 0;
    double max = 0;
    // An empty box reads as blankValue when blankAllowed (e.g. 0, "no limit"); otherwise it is refused.
    bool blankAllowed = false;
    double blankValue = 0;
    // Only a whole number (a count, a position in a list).
    bool whole = false;
    // The language text of a name from the table of ranges; 0 for a name given by a box or cell.
    int nameText = 0;
    // 0 is taken beside the range where it stands for the standard value (a week's temperature).
    bool zeroAllowed = false;
};

// The field's name in the language chosen: its text while the name is still that text's wording (in
// English or any language loaded), the name as given otherwise (a caption, a heading with a row added,
// or no language loaded).
std::string fieldName(const DataModel& m, const NumberField& field);

// How typed numbers are written: the decimal separator in force and the thousands separator that goes
// with it (a decimal point with a thousands comma, or a decimal comma with a thousands point).
struct NumberFormat {
    char decimal = '.';
    char thousands = ',';
};

// The format in force: the program's decimal-comma setting, which follows the user's locale.
NumberFormat numberFormatOf(const DataModel& m);

enum class NumberTextFault { None, Empty, NotNumber, Misgrouped, TooLong };

// The longest text read as a number: fifteen significant figures with their separators, a sign and an
// exponent fit many times over; a longer text is a paste gone wrong, refused for its length.
inline constexpr std::size_t kLongestNumberText = 64;

// A typed text read as one number in the format in force, one reading per format:
//  - Blanks around it are dropped; an optional sign, digits, separators and an exponent ("E" or "D",
//    optional sign, digits) make the number; anything else is no number.
//  - The decimal separator of the format ("." or ",") comes at most once; the other separator groups
//    thousands, only in the whole part and only in threes after a first group of one to three digits:
//    "25,000" and "1,234.5" with a decimal point, "25.000" and "1.234,5" with a decimal comma.
//  - Any other use of a separator is misgrouped, never read another way: "2,8", "19,99", "0,500" and
//    "1.500,5" with a decimal point; "2.8", "12.5" and "1,500.5" with a decimal comma.
//  - "25,000" with a decimal comma is twenty-five with a decimal part (decimalPart), which a box of
//    whole numbers refuses (readNumberField).
struct NumberTextReading {
    std::optional<double> value;
    NumberTextFault fault = NumberTextFault::None;
    bool decimalPart = false;  // the decimal separator of the format is written
};
NumberTextReading readNumberText(std::string_view text, NumberFormat format);

// A text as a message shows it: at most `limit` characters, cut short with "..." beyond them, and
// on one line.
std::string shortenedText(std::string_view text, std::size_t limit = 40);

// A number written plainly, to fifteen significant figures and no thousands separator, with the
// decimal separator `sep`: the text a box or cell keeps when what was typed would read otherwise.
std::string plainNumberText(double value, char sep);

// The reading of a typed text: the value, or nothing and the message telling why.
struct FieldReading {
    std::optional<double> value;
    std::string message;
    // The text the box or cell keeps once it takes the value: as typed, unless the program's other
    // readers would take the typed text for another number ("25,000" read as 25), when the value is
    // written plainly with the decimal separator in force ("25000").
    std::string text;
    explicit operator bool() const { return value.has_value(); }
};

// The whole text must be one number in the format in force (readNumberText); "12abc", "1,5,0", "abc"
// and a number beyond the range of a Double are not numbers. The value must lie in min..max (both
// included), and be whole for a field that takes only whole numbers, written without a decimal
// separator ("25,000" with a decimal comma is refused there, not taken as 25). The message names the
// field (fieldName) and its range in the language chosen and shows the typed text cut short; a
// misplaced separator or a decimal part in a whole number is told with an example of the format in
// force (numberExample), a text longer than kLongestNumberText by its length.
FieldReading readNumberField(const DataModel& m, const NumberField& field, std::string_view text);

// A number written as the format writes it, for a message: "1,234.5" or "1.234,5" (a whole number:
// "12,500" or "12.500").
std::string numberExample(NumberFormat format, bool whole);

// The number a whole text of a file holds, in the format with a decimal point, whatever its range:
// as files are read, a text holding a comma and no point that groups no thousands ("12,5") is read
// with a decimal comma.
std::optional<double> wholeNumberText(std::string_view text);

// The field's name as told: its text while the name is still that text's English wording, the name
// as given otherwise.
Told toldFieldName(const NumberField& field);

// A number read from a file held to the field's range: outside it (or not finite), FileError names
// the file, the line, the field (toldFieldName, or the name given), the value and the range.
double fileValueIn(double value, const NumberField& field, const std::filesystem::path& file, int line);
double fileValueIn(double value, const NumberField& field, const Told& name,
                   const std::filesystem::path& file, int line);

}  // namespace avistrel
