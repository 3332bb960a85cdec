// The language text table: loading the English texts and the nutrient names taken from it.
#pragma once

#include <exception>
#include <initializer_list>
#include <string>

#include "core/data/data_model.h"
#include "core/data/told.h"

namespace avistrel {

// Number of texts a language holds (texts 0..3199).
inline constexpr int kLanguageTexts = 3200;

// Outcome of LoadLanguage. When loaded is false, message is the text the window shows before the
// program ends.
struct LanguageLoad {
    bool loaded = false;
    std::string message;
};

// Reads "English.txt" from the program folder (ProgramFolder) into the English column of
// Lingafranca: line k is text k; lines after text 3199 are ignored. The program starts in English
// (Language 0, LocaleName "English"). The amino-acid names 207, 230, 221 and 406 and the cost label
// 77 are then set whatever the file holds, and ApplyLanguageTexts runs. The folder stays as it is.
LanguageLoad LoadLanguage(DataModel& m);

// Copies the nutrient names and diet-file labels of the language in use into NutShortName(0..14)
// and NutShortNames(1..18).
void ApplyLanguageTexts(DataModel& m);

// A nutrient name of the matrix as the windows show it in the language in use. A name that is one
// of the program's nutrients as English names it (the English texts of NutShortName(1..14), of the
// minerals (phosphorus, total or available), fibre, fat and linoleic acid, and "Crude Protein", "Crude Fiber"
// and "ME"), in any case, alone or followed by its unit ("Lysine %", "ME kcal/kg", "Protein, %"), shows that
// nutrient's text of the language in use with the unit kept. Any other name, and every name while the
// language is English, shows as it stands. Only what is shown changes: the matrix and its files keep the
// names as they are.
std::string nutrientNameShown(const DataModel& m, const std::string& name);

// A body-part name of the growth model (PartName: "Drum_Meat", "Fat_Pad", "Wings", ...) as the windows
// show it: a name that is the model's own in any language shows as its text of the language in use.
// Any other name (a customer's part) shows as it stands. Only what is shown changes: the model and the
// carcass files keep the names as they are.
std::string partNameShown(const DataModel& m, const std::string& name);

// The body part 1..kMaxPart whose name is `name`, as the model keeps it or as partNameShown shows it in
// any language; 0 when none.
int bodyPartNamed(const DataModel& m, const std::string& name);

// Text n of the language in use.
const std::string& langText(const DataModel& m, int n);

// Whether s is text n of any language: a prompt a box still shows after the language changed.
bool isLangText(const DataModel& m, int n, const std::string& s);

// Text n of the language in use with its marks #1, #2, ... replaced by the values in turn.
std::string langTextWith(const DataModel& m, int n, std::initializer_list<std::string> values);

// t worded in the language in use, its numbers with the decimal separator in force. A text the
// language leaves empty is worded as the program's English texts word it.
std::string toldText(const DataModel& m, const Told& t);
// A result's message: t worded as above, or english where nothing was told (a message given in
// English only).
std::string toldText(const DataModel& m, const Told& t, const std::string& english);

// What a message says of a failure: a FileError worded in the language in use (file, line and
// fault); any other failure's own text.
std::string failureText(const DataModel& m, const std::exception& e);

}  // namespace avistrel
