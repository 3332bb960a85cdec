// What the main window's grids do when the user edits, double-clicks or focuses them: the rules
// behind the grid events, without the widgets.
#pragma once

#include <optional>
#include <string>

#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// The button-face grey that marks a cell as not in use.
inline constexpr Colour kButtonFace = rgb(240, 240, 240);

// The current-diet grid's tool tip for the row under the mouse.
std::string currFeedToolTip(const DataModel& m, int row);

// Switches the current-diet grid's title row between fixed and scrolling when the current cell
// lies right of the diets in row 0 or 1. headerFixed is the window's record of the switch.
void toggleCurrFeedHeader(Grid& grid, const DataModel& m, bool& headerFixed);

// The current-diet grid's own keys, after the shared grid keys.
enum class CurrFeedKey { None, PrintRestrictions, ShowPath, FixHeader, WriteXminWithMessage, WriteXmin };
CurrFeedKey currFeedKey(int key, int shift);

// Window state an edit of the current-diet grid reads.
struct CurrFeedEditContext {
    bool givenCosts = false;       // feed-cost list on "given costs"
    bool proteinRatio = false;     // Check2
    bool lysineRatio = false;      // Check3
    bool methionineRatio = false;  // Check5
    std::string today;             // "mm/dd/yy"
};

// What the window runs after the edit's own changes.
struct CurrFeedEditFollowUp {
    bool adjustAminoAcids = false;    // given costs: take the amino-acid adjustments back out
    bool untickProteinRatio = false;  // protein set to 0
    std::optional<int> ratioDiet;     // scale the diet's amino acids to the changed one
    std::optional<int> dietDelta;     // protein edit: move the diet's other restrictions with it
    bool enableSaveDiets = false;
    bool checkGrid = false;
};

// An edit of cell (row, col) of the current-diet grid: the nutrient minimum, the edited-diet flag,
// the date of the diet's change and the report line.
CurrFeedEditFollowUp currFeedAfterEdit(MainGrids& g, DataModel& m, int row, int col,
                                       const CurrFeedEditContext& ctx);

// An edit of the current flock's weekly temperatures: a value above 50 is taken as degrees F; blank
// or 0 puts the week back to its standard temperature, which the cell then shows.
void currTempAfterEdit(Grid& grid, DataModel& m, int row, int col);

// An edit of the calibration diets: the column is marked as changed.
void calibFeedAfterEdit(DataModel& m, int col);

// Double-click on the current-diet grid.
struct CurrFeedDoubleClick {
    enum class Kind {
        Nothing,
        OptimiseAminoAcids,
        CostBreakdown,
        Message,
        NutrientBreakdown
    } kind = Kind::Nothing;
    int diet = 0;
    int nutrient = 0;  // nutrient breakdown: the restriction item
    std::string text;  // the question, message or breakdown text
};
CurrFeedDoubleClick currFeedDoubleClick(const MainGrids& g, const DataModel& m, int row, int col,
                                        const std::string& weightUnit);

// "Formulation by Diet": the diet of the current-diet grid's selected column (a column outside the
// diets counts as diet 1) with the explanation of its feed cost, for the "More Information" window to
// break down by ingredient. Nothing without diets.
std::optional<CurrFeedDoubleClick> formulationByDiet(const MainGrids& g, const DataModel& m);

// Double-click on the formula grid: the ingredient's limits in the diet, or nothing.
std::optional<std::string> formulaLimitsText(const Grid& formula, const DataModel& m, int row, int col);

// An edit of the formula grid's ingredient rows: a new ingredient number brings its name.
void formulaIngredientEdit(Grid& formula, const DataModel& m, int row, int col);

// Keeps a grid's column width for the settings file when the user changed it. True when the
// saved width changed.
bool storeColumnWidth(const Grid& grid, int column, int& savedWidth);

// An edit of the optimisation grid: negative values and values past their limits are reported
// and replaced.
void optAfterEdit(Grid& opt, const DataModel& m, int row, int col, Prompter& prompter);

// Focus on the optimisation grid at its current cell; optDietCount is the number of diets shown.
void optFocus(Grid& opt, const DataModel& m, int optDietCount, Prompter& prompter);

// When value is above maximum: says so and gives the maximum.
void checkmax(const DataModel& m, double maximum, double& value, Prompter& prompter);

// The hint a double-click on the analysis results' best-fit line shows, or nothing elsewhere.
std::optional<std::string> outcomeHint(const DataModel& m, int row, int col);

}  // namespace avistrel::core
