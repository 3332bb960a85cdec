// Messages built where no language is at hand (a file reader deep in a load) and worded where one is
// (the window that shows them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/data/function_ref.h"

namespace avistrel {

// A message as text n of the language table, whose marks #1, #2, ... take the values in turn, each
// itself told. With text 0: the values one after the other when there are any, else a value shown
// as it stands (a name or a number read from a file, a path).
struct Told {
    int text = 0;
    std::vector<Told> values;
    std::string plain;    // text 0 without values: the value
    bool number = false;  // text 0 without values: a number written with "."; it is shown with the
                          // separator in force

    // Nothing told (a result that holds no message, or one given in English only).
    bool empty() const { return text <= 0 && values.empty() && plain.empty(); }
};

Told told(int text, std::vector<Told> values = {});
// The parts one after the other ("; " and a text after a fault, say).
Told toldJoined(std::vector<Told> parts);
Told toldValue(std::string value);
// A number written with "." as its decimal separator ("0.5", "12", "1e999").
Told toldNumber(std::string written);
Told toldNumber(long value);

// The wording of t: textOf(n) gives text n, where an empty text is worded by englishText(n) instead;
// sep stands for "." in the numbers. Each mark is replaced once, in one pass, so that a value holding
// "#2" stays as it is.
std::string wordTold(const Told& t, FunctionRef<const std::string&(int)> textOf, char sep);
// The English wording, from the English texts built into the program.
std::string inEnglish(const Told& t);

// Text n of the English text file the program was built with ("" beyond it): the English wording of
// a message told where no language table is loaded.
const std::string& englishText(int n);

}  // namespace avistrel
