// The diet window's ingredient-defined feeds: up to five feeds given by the amount of each
// ingredient, their nutrients worked out from the matrix, their export to the main window's diet and
// formula grids, the clipboard import and the feeds file (".ing").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_form.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// Feeds 1..5 sit in columns 2..6; column 0 holds the ingredient number, column 1 its name.
inline constexpr int kFeeds = 5;
inline constexpr int kFeedGridRows = 150;

// The tab's state: the feeds grid and the row where the worked-out nutrients begin (0 until the
// nutrients were worked out).
struct IngredientFeeds {
    Grid GridIng{"GridIng", 110, kFeeds + 2, 1, 1};
    int firstNutrientRow = 0;
};

// The tab's captions: its buttons and its note.
const std::vector<Caption>& ingredientFeedCaptions();

// The header row and the column widths.
void gridprep(const DataModel& m, IngredientFeeds& f);
// The feed grid's headings (ingredient number and name, one column per feed) in the language in use.
void feedGridHeadings(const DataModel& m, IngredientFeeds& f);

// The first row from 1 whose number cell is empty: the ingredient block is rows 1 to this row - 1.
int ingredientBlockEnd(const Grid& grid);

// The ingredient a number cell names, or 0 when it names none of the matrix (empty, not a whole
// number, or outside 1..IngCount).
int ingredientNumber(const DataModel& m, std::string_view cell);

// Lists the ingredients of the formulas (IngInclusion) that any diet holds, with their amount in
// each diet.
void IncomingDiet(const DataModel& m, IngredientFeeds& f);

// Reads the ingredient block into the formulas (IngInclusion of diets 1..5), from row 1 to the first
// row whose number is 0, negative or empty. A row whose number names no ingredient is passed over.
void reading(DataModel& m, const IngredientFeeds& f);

// After an edit of the number cell of a row: the name of the ingredient with that number beside it.
// False (and the name cell emptied) when the number names no ingredient.
bool ingredientNumberEdit(const DataModel& m, Grid& grid, int row, int col);

// For every row of the ingredient block, the name of the ingredient its number names.
void fillIngredientNames(const DataModel& m, Grid& grid);

// "Calculate Nutrients": below the ingredient block, each feed's cost and nutrients per unit of
// feed. Stops at the first feed (up to DietCount) whose amounts add up to 0; returns the number of
// feeds worked out.
int calculateNutrients(const DataModel& m, IngredientFeeds& f);

// "Exportr TO Current ": the feeds with a cost go to the current-diet grid (their cost and
// nutrients), their ingredients to the formula grid; the diets are then costed as given. The number
// of diets becomes the number of feeds sent. Returns that number, 0 when there was nothing to send.
int exportFeedsToCurrent(DataModel& m, IngredientFeeds& f, MainGrids& g, CurrentFlockForm& form);

// "Export to Calibration": the feeds' cost and nutrients go to the calibration diet grid. Returns
// the number of feeds sent.
int exportFeedsToCalibration(DataModel& m, IngredientFeeds& f, MainGrids& g);

// "Transfer FROM Current ": the formula grid's ingredient rows into the feeds grid.
void transferFeedsFromCurrent(const DataModel& m, IngredientFeeds& f, const MainGrids& g);

// "Import from clipboard and Add to Existing" on this tab: rows of number, name and amounts fill
// the rows below the ingredient block, then every row gets its ingredient's name. Text shorter than
// 10 characters imports nothing. Returns the number of rows imported.
int importFeedsFromClipboard(const DataModel& m, IngredientFeeds& f, std::string_view text);

// The feeds file: one line per grid row, Tab between cells, the header line first, then one line
// per ingredient (number, name, amount in each feed). The worked-out nutrients are not kept.
// writeFeedsFile throws FileError; readFeedsFile throws FileError (naming the file and the line)
// and leaves the grid as it was.
void writeFeedsFile(const std::filesystem::path& path, const Grid& grid);
void readFeedsFile(const std::filesystem::path& path, Grid& grid);
// The same reading on a file's lines, for the reader's own checks.
void readFeedsLines(const std::filesystem::path& path, const std::vector<std::string>& lines, Grid& grid);

// "Open Ing. File" (thenRead false) and "Open Other Feed Files" on this tab (thenRead true: the
// feeds also become the formulas and the diets are costed as given). False when nothing was read.
bool openFeedsFile(DataModel& m, IngredientFeeds& f, Prompter& prompter, bool thenRead);

// "Save As" on this tab: the feeds under a name the user chooses.
void saveFeedsAs(const DataModel& m, const IngredientFeeds& f, Prompter& prompter);

}  // namespace avistrel::core
