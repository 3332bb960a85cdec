// The rule of a box or grid cell that takes a number: its name as the user sees it and the range it
// takes. A typed text is read with the program's number reader and refused, with a message naming
// the box and its range, when it is not a number or lies outside the range; the caller then keeps the
// value it had. The file readers hold their values to the same ranges.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/data_model.h"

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
};

// The reading of a typed text: the value, or nothing and the message telling why.
struct FieldReading {
    std::optional<double> value;
    std::string message;
    explicit operator bool() const { return value.has_value(); }
};

// The whole text must be one number: blanks around it, a decimal comma or point and an exponent are
// taken; "12abc", "1,5,0", "abc" and a number beyond the range of a Double are not numbers. The value
// must lie in min..max (both included), and be whole for a field that takes only whole numbers.
FieldReading readNumberField(const DataModel& m, const NumberField& field, std::string_view text);

// True when the text is one number in the sense of readNumberField, whatever its range.
std::optional<double> wholeNumberText(std::string_view text);

// A number read from a file held to the field's range: outside it (or not finite), FileError names
// the file, the line, the field, the value and the range.
double fileValueIn(double value, const NumberField& field, const std::filesystem::path& file, int line);

}  // namespace avistrel
