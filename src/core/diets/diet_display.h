// The diet window's nutrient-defined diets: the diets of a diet file with their restrictions, their
// choice by number, their transfer into the main window's diet grids, the clipboard import and the
// file commands.
#pragma once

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

// Rows of the diet grid: diets 1..5, the row of the restrictions' check box, then the minimum block
// (its label row and a row per diet) and the maximum block.
inline constexpr int kDietRows = 5;
inline constexpr int kShowLimitsRow = 6;
inline constexpr int kMinLabelRow = 7;
inline constexpr int kMaxLabelRow = 13;
inline constexpr int kLastLimitRow = 19;
// Column of the first nutrient (energy); nutrient item n of the restriction blocks sits in column
// n + 4, and column c of a diet row goes to row c - 1 of a main diet grid.
inline constexpr int kEnergyColumn = 5;

// The diet window's state: its diet grid and whether the restriction blocks are shown.
struct DietDisplay {
    Grid Grid2{"Grid2", kLastLimitRow + 1, 20, 1, 1};
    bool limitsShown = false;
};

// The window's captions: its tabs, its buttons and the note under its diets.
const std::vector<Caption>& dietDisplayCaptions();
// The tool tips of its buttons, in the language in use.
const std::vector<Caption>& dietDisplayToolTips();

// Fills the diet grid from the diet file read last (DietFileLabels, DietFileValues) and the edited
// restrictions; the nutrient names also caption the current-diet grid's rows.
void Gridload(DataModel& m, DietDisplay& d, MainGrids& g, CurrentFlockForm& form);

// The grid's own headings (the diet column, the restrictions' check box, the labels of the minimum
// and maximum blocks) in the language in use.
void dietGridHeadings(const DataModel& m, DietDisplay& d);

// The check box of row 6: shows or hides the restriction blocks.
void showDietLimits(DietDisplay& d, bool shown);

// A key typed into the diet grid at its current cell (after the shared grid keys): a digit 1..5 in
// the number column gives that row's diet the number, transfers it into that column of the main
// window's diet grid (current flock on the current-flock tab, else calibration) with its
// restrictions (the nutrient limits the window shows, the ingredient limits in force for that row's
// diet), and enables Current Calc once every diet has its number.
void dietNumberKey(DataModel& m, DietDisplay& d, MainGrids& g, CurrentFlockForm& form, int keyCode,
                   Prompter& prompter, const std::string& today);

// "Open Other Feed Files": a diet file chosen by the user is read and shown; the diets are then
// costed as given. False when nothing was read.
bool openOtherFeedFiles(DataModel& m, DietDisplay& d, MainGrids& g, CurrentFlockForm& form,
                        Prompter& prompter);

// "Save As": writes the diets shown as a diet file under a name the user chooses.
bool saveDietsAs(DataModel& m, const DietDisplay& d, Prompter& prompter);

// "Import from clipboard and Add to Existing": Tab-separated lines (name, then the values from the
// feed cost on) fill the empty diet rows, each dated today. Lines beyond the last diet row are not
// imported; their number is returned.
int importDietsFromClipboard(DietDisplay& d, std::string_view text, const std::string& today);

// "Load All Diets in Order": the diets with an energy (0 included) become the main window's diets in their order,
// with the nutrient limits the window shows; each keeps the ingredient limits in force for it.
// Returns the width (twips) the current-diet grid takes, or 0 when the diets went to the calibration
// grid.
int loadAllDietsInOrder(DataModel& m, const DietDisplay& d, MainGrids& g, CurrentFlockForm& form);

// "Clear Diets on Main Form": empties the current-diet grid's diet cells.
void clearDietsOnMainForm(Grid& currFeed);

}  // namespace avistrel::core
