// Farm-level feed dilution: the diluting ingredient, dilution on or off, the per-diet table of initial
// dose, daily increase and maximum, and the location's ".dil" file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// What the dilution window shows: the ingredient list (item 0 "Select an Ingredient", then the
// matrix's ingredients, so that a position is an ingredient number), the number box, the options
// and the grid (rows 1..5 the diets; columns 1 initial dose, 2 daily increase, 3 maximum).
struct DilutionDialog {
    Grid GridDilution{"GridDilution", kMaxDiet + 1, 4, 1, 1};
    std::vector<std::string> Combo1;
    int listIndex = 0;
    std::string Text1;
    bool Option1 = false;  // "Dilution is On"
};

// The location's ".dil" file: the location folder, the location's name and ".dil".
std::filesystem::path dilFile(const DataModel& m);

// Opening: the list, the grid's captions and widths, the diets' values and the options from the
// model, and the diluting ingredient chosen.
void DilutionLoad(const DataModel& m, DilutionDialog& d);

// A typed ingredient number: "0" when its last character is above "9" (a letter).
std::string fnSortText(std::string s);

// The list chosen: the number box shows the position.
void DilutionCombo1Click(DilutionDialog& d, int position);

// The number box changed: its leading whole number, when it is one of the list (0..IngCount), is
// chosen in the list and becomes the diluting ingredient at once; anything else, or text ending in a
// letter, counts as 0 ("Select an Ingredient"). Empty text changes nothing.
void DilutionText1Change(DataModel& m, DilutionDialog& d, std::string text);

// An option clicked: dilution on or off at once.
void DilutionOption(DataModel& m, DilutionDialog& d, bool on);

// Writes the ".dil" file: the label line with the diluting ingredient, then per diet 1..5 the maximum,
// the initial dose and the daily increase. Throws FileError.
void writeDilutionFile(const DataModel& m);

enum class DilutionApplied {
    Saved,           // the file is written; the window closes
    NeedIngredient,  // dilution on without an ingredient: told, nothing written
    NotWritten,      // the file could not be written: told
};

// Applying: the grid's diets 1..DietCount into Dilution, the ingredient from the number box, dilution
// switched on when its option is set, then the file.
DilutionApplied DilutionApply(DataModel& m, const DilutionDialog& d, Prompter& prompter);

// The window's fixed captions.
const std::vector<FixedCaption>& dilutionCaptions();
// The help text beside the grid.
std::string dilutionHelpText();

}  // namespace avistrel::core
