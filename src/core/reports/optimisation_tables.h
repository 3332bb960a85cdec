// The optimisation report's tables: the optimised programme against the one it started from, the
// nutrient and ingredient restrictions of the optimised diets, and their formulas.
#pragma once

#include <optional>
#include <string>

#include "core/data/data_model.h"
#include "core/grid/grid.h"

namespace avistrel::core {

// Shades and highlights of the report's cells.
inline constexpr Colour kOptimisedShade = rgb(128, 255, 128);  // the optimised programme
inline constexpr Colour kStartingShade = rgb(128, 255, 255);   // the programme it started from
inline constexpr Colour kAtMinimumMark =
    rgb(238, 221, 130);  // a level at its minimum; the best single change
inline constexpr Colour kAtMaximumMark = rgb(255, 128, 192);   // a level at its maximum
inline constexpr Colour kRestrictionSet = rgb(250, 225, 210);  // a restriction that is set
inline constexpr Colour kOnMinimumTint = rgb(245, 152, 152);   // a formula value on its minimum
inline constexpr Colour kOnMaximumTint = rgb(0, 0, 255);       // a formula value on its maximum

// What the results table reads of the main window: the starting run's boxes and its carcass
// weights as the run comparison shows them.
struct OptimisationReportInputs {
    std::string Text9;       // the optimisation's target weight
    std::string TextCurrFG;  // the starting run's feed-to-gain
    std::string Text6;       // the starting run's age
    std::string breastMeat;  // the starting run's breast meat weight (run comparison, row 11)
    std::string legThigh;    // the starting run's leg and thigh weight (run comparison, row 12)
    // The starting run's diets as they came out (not the restriction minimums the search starts
    // from): energy in the user's unit, and protein, or lysine in the lysine mode. Diets without a
    // figure show the search's starting levels.
    std::optional<double> startEnergy[kMaxDiet + 1] = {};
    std::optional<double> startLevel[kMaxDiet + 1] = {};
};

// The starting run's diet figures, read from the current-diet grid as the last run left it.
void takeStartingDiets(const DataModel& m, const Grid& currFeed, OptimisationReportInputs& in);

// The four tables of the report window's optimisation face, with the labels under the first.
struct OptimisationTables {
    Grid Grid3{"Grid3", 13, 9, 1, 1};
    Grid GridNuts{"GridNuts", 123, 20, 2, 2};
    Grid GridIngred{"GridIngred", 100, 20, 2, 2};
    Grid GridInWt{"GridInWt", 4, 2, 1, 1};
    std::string Label1;  // how many growouts the search ran
    std::string Label2;  // what the highlights mean
    // The summary's headings, given back when the table is scrolled to its top again.
    std::string summaryHeadings[6];
};

// The note under the results table in the language in force: how many growouts the search ran, and
// what the highlights mean.
std::string optimumNote(const DataModel& m, int growouts);

// The results table: summary, one block per diet, withdrawal and carcass weights, with the
// cheapest single change and the levels that ended on a bound highlighted. Reads the model only.
void FILLOPT(const DataModel& m, const OptimisationReportInputs& in, OptimisationTables& t);

// The ingredient restrictions, the nutrient restrictions and the formulas of the optimised diets.
void Ingredrestct(const DataModel& m, Grid& GridIngred);
void NutRestriction(const DataModel& m, Grid& GridNuts);
void INGWT(const DataModel& m, Grid& GridInWt);

// All four, in the order the window fills them.
void fillOptimisationTables(const DataModel& m, const OptimisationReportInputs& in, OptimisationTables& t);

// The single change shown in a row of the results table (1 to 15), 0 for a row without one.
int singleChangeOfRow(int row);

// A double click on the results table: on a single change's cost, the final age and feed-to-gain
// of that change's growout; nothing anywhere else.
std::optional<std::string> Grid3_DblClick(const DataModel& m, const Grid& Grid3, int row, int col);

// The table scrolled to topRow: below the summary, the diet table's headings show in the top row;
// back at the top, the summary's own headings.
void Grid3_Scroll(OptimisationTables& t, int topRow);

// A formula value on a bound, as the report judges it: rounded to three decimals, equal.
bool onBound(double value, double bound);

}  // namespace avistrel::core
