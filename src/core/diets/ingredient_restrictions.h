// The ingredient restriction editor: every ingredient's minimum and maximum inclusion in every diet,
// with the switch that keeps an ingredient out of a diet.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/model_parts.h"
#include "core/grid/clipboard.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// The grid: row 0 the header, row i ingredient i; column 0 the name, columns 2d - 1 and 2d the
// minimum and maximum of diet d, column 11 a narrow filler.
inline constexpr int kRestrictCols = 12;

struct IngredientEditor {
    Grid GridRestrict{"GridRestrict", 2, kRestrictCols, 1, 1};
    // Edits not yet saved: closing asks before throwing them away.
    bool changed = false;
};

// Opening the editor: the diet count from the main window's box (kept when the box holds no diet
// count), the working limits copied to the editing side and listed, bounds highlighted.
void loadIngredientEditor(DataModel& m, IngredientEditor& e, std::string_view textCurrDiet);

// The headings of the diets' columns in the language in use (on a change of language); the limits
// and the names stay as they are.
void headIngredientEditor(const DataModel& m, IngredientEditor& e);

// A cell typed, cut or pasted: the editor holds edits to save.
void restrictAfterEdit(IngredientEditor& e, int row, int col);
void restrictKeyDown(IngredientEditor& e, int key, int shift, Clipboard& clipboard);

// Double-click at (row, col): the name and first columns tell the ingredient's number; a maximum
// holding -1 becomes 0 (the ingredient is allowed again), any other maximum becomes -1 when the user
// confirms keeping the ingredient out of that diet. Only the grid changes until a save.
void restrictDoubleClick(const DataModel& m, IngredientEditor& e, int row, int col, Prompter& prompter);

// "Save Changes": the grid's limits of diets 1..DietCount become the working and editing limits.
void saveIngredientChanges(DataModel& m, IngredientEditor& e);

// "Save Ing. and Nutrient Changes to File": Save Changes, then the location's restriction file after
// the user confirms its name. Gives back the parts the file gives back as they stand (a matrix kept
// only for the session may hold items the file's matrix does not: their limits stay unsaved work);
// nothing at all when no file was written, and then nothing changed (the editor keeps its edits).
std::optional<ModelParts> saveIngredientChangesToFile(DataModel& m, IngredientEditor& e, Prompter& prompter,
                                       std::string_view locationBox);

// Closing the window: with edits not saved, asks "Do you want to save your changes?" and saves on Yes.
void closeIngredientEditor(DataModel& m, IngredientEditor& e, Prompter& prompter);

// The window's captions: its two save commands, and the note on the keep-out switch in the user's
// language.
const std::vector<Caption>& ingredientEditorCaptions();
const std::vector<Caption>& ingredientEditorTexts();

}  // namespace avistrel::core
