// The nutrient restriction editor: every diet's nutrient minimums and maximums and the nutrient
// names, edited on the editing side (NutRestrictEdit, ImpNutName) and taken into the working
// restrictions by its save commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/model_parts.h"
#include "core/grid/clipboard.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// The grid: row 0 the header, row 1 the ingredient sum (always 100), row r = 2..121 nutrient r with
// its restriction item r - 1; column 0 the number, column 1 the name, columns 2d and 2d + 1 the
// minimum and maximum of diet d, column 12 a narrow filler.
inline constexpr int kNutsRows = 123;
inline constexpr int kNutsCols = 13;
inline constexpr int kFirstNutrientRow = 2;
inline constexpr int kLastNutrientRow = 121;
inline constexpr Colour kNutrientBoundColour = rgb(160, 220, 250);
inline constexpr Colour kPastedColour = rgb(250, 130, 130);

struct NutrientEditor {
    Grid NUTS{"NUTS", kNutsRows, kNutsCols, 1, 1};
    // Edits not yet taken into the working restrictions: closing asks before throwing them away.
    int changed = 0;
    // The last nutrient row the listing filled: rows below it hold no nutrient unless the user names one.
    int listedRows = 1;
};

// Opening the editor: the diet count from the main window's box (0 or no number: 5), the editing side
// emptied and filled again from the working restrictions and names, and the grid listed.
void loadNutrientEditor(DataModel& m, NutrientEditor& e, std::string_view textCurrDiet);

// Lists the nutrients being edited with every diet's minimum and maximum; a bound above 0 is
// highlighted. The listing ends at the first nutrient with neither a name nor a short name.
void DIETIN(const DataModel& m, NutrientEditor& e);

// The headings of the name and diet columns and the caption of the amount's row in the language in
// use (on a change of language); the names and limits stay as they are.
void headNutrientEditor(const DataModel& m, NutrientEditor& e);

// A cell typed at (row, col): a name, or a diet's minimum or maximum, goes to the editing side and
// marks the editor changed. Cells of no nutrient or no diet in use are left alone, and a blank name
// keeps the nutrient's name.
void nutsAfterEdit(DataModel& m, NutrientEditor& e, int row, int col);

// A bound typed into the grid's cell (row, col): false, the user told as the current-diet grid tells
// it, when it would put the diet's minimum of the nutrient above its maximum (a maximum of 0 is none).
bool nutsBoundTaken(const DataModel& m, const Grid& nuts, int row, int col, double value, Prompter& prompter);

// The grid's keys: copy, cut and paste through the shared grid keys. The cells a cut or paste changes
// are taken as typed, so that a listing shown again keeps them.
void nutsKeyDown(DataModel& m, NutrientEditor& e, int key, int shift, Clipboard& clipboard);

// "Import Restrictions from Clipboard": spreadsheet text (Tab between cells, CR LF or LF between lines,
// quoted cells) where each line is one grid column filled downwards from the first nutrient, starting
// at the selection's column (diet 1's minimum when the selection is left of it); an empty cell reads
// as 0. Lines past the last diet column and cells past the last nutrient are not taken. Returns the
// number of cells taken.
int importNutrientRestrictions(DataModel& m, NutrientEditor& e, std::string_view text);

// Reads the grid back into the editing side, row by row: each nutrient keeps its own row's name and
// values; a blank name keeps the name it had.
void readBackNutrients(DataModel& m, const NutrientEditor& e);

// Takes the editing side into the working names and restrictions; a changed minimum also becomes the
// diet's value on the current-diet grid.
void diet_save(DataModel& m, Grid& currFeed);

// Clears the restriction marks of the current-diet grid's unrestricted nutrients.
void ClearGrid(const DataModel& m, Grid& currFeed);

// "Save Changes for Session": read back, clear the marks of unrestricted nutrients, save.
void saveNutrientsForSession(DataModel& m, NutrientEditor& e, Grid& currFeed);

// "Save Changes to File": read back, save, and write the location's restriction file after the user
// confirms its name. Gives back the parts the file gives back as they stand (a matrix kept only for
// the session may hold items the file's matrix does not: their limits stay unsaved work); nothing at
// all when no file was written, and then nothing changed (the editor keeps its edits).
std::optional<ModelParts> saveNutrientsToFile(DataModel& m, NutrientEditor& e, Grid& currFeed, Prompter& prompter,
                               std::string_view locationBox);

// Exit (and closing the window): with edits not saved, asks "Do you want to save your changes?" and
// on Yes reads the grid back and saves.
void exitNutrientEditor(DataModel& m, NutrientEditor& e, Grid& currFeed, Prompter& prompter);

// Removes nutrient n (16 and above; the first fifteen stay) from the editing side: the later
// nutrients' names, order, matrix rows and restrictions move up one.
void deletenut(DataModel& m, NutrientEditor& e, int n);

// The window's captions: its two listings, its commands and its notes.
const std::vector<Caption>& nutrientEditorCaptions();

// Renames nutrient n on the editing side (a number past the nutrients renames the last one).
void NameEdit(DataModel& m, int n, const std::string& name);

}  // namespace avistrel::core
