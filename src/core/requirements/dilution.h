// Farm-level feed dilution: the diluting ingredient, dilution on or off, the per-diet table of initial
// dose, daily increase and maximum, and the location's ".dil" file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/number_field.h"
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

// The words of the list and the grid in the language in force: the list's first item, the diets'
// names and the column headings. Opening calls it, and the window again on a change of language.
void labelDilution(const DataModel& m, DilutionDialog& d);

// The rule of the ingredient number box: a whole number from 0 ("Select an Ingredient"; an empty box) to
// IngCount.
NumberField dilutionIngredientField(const DataModel& m);

// The rule of the grid's cells of column col (1 initial dose, 2 daily increase, 3 maximum): weight of the
// ingredient per 100 of blended feed; a daily fall below -99 would leave the blend without feed.
NumberField dilutionCellField(int col);

// The list chosen: the number box shows the position.
void DilutionCombo1Click(DilutionDialog& d, int position);

// The number box changed: a whole number of the list (0..IngCount; a single blank reads as 0) is chosen
// in the list and becomes the diluting ingredient at once. Anything else leaves the choice as it was
// (applying then says why); empty text changes nothing.
void DilutionText1Change(DataModel& m, DilutionDialog& d, std::string text);

// An option clicked: dilution on or off at once.
void DilutionOption(DataModel& m, DilutionDialog& d, bool on);

// Writes the ".dil" file: the label line with the diluting ingredient, then per diet 1..5 the maximum,
// the initial dose and the daily increase. Throws FileError.
void writeDilutionFile(const DataModel& m);

enum class DilutionApplied {
    Saved,           // the file is written; the window closes
    NeedIngredient,  // dilution on without an ingredient: told, nothing written
    NotANumber,      // the number box or a cell holds no number of its range: told, nothing changed
    NotWritten,      // the file could not be written: told
};

// Applying: the number box and the cells of diets 1..DietCount are checked first (the first that holds
// no number of its range is named to the user and nothing changes); then the grid's diets into
// Dilution, the ingredient from the number box, dilution switched on when its option is set, then the
// file.
DilutionApplied DilutionApply(DataModel& m, const DilutionDialog& d, Prompter& prompter);

// The window's captions, the help text beside the grid among them.
const std::vector<Caption>& dilutionCaptions();

}  // namespace avistrel::core
