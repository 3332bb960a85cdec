// The comparison of the current run with the two runs before it and with the initial run: the hidden
// grids that hold it, their shift before a Current Calc, the new run's values after it, the initial
// run, and the copies that the run comparison window shows.
#pragma once

#include <string>

#include "core/data/data_model.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// Columns of the comparison grid griddiff.
inline constexpr int kCurrentRun = 1;
inline constexpr int kPreviousRun = 2;
inline constexpr int kRunBefore = 3;
inline constexpr int kInitialRun = 4;
// Its rows: the flock's results in rows 1..21, then four rows per catch of a thinned or split flock
// (live weight, age, feed to gain, cost), room for seven catches. A flock thinned seven times has an
// eighth catch, its final sale; the grid grows by one group for it.
inline constexpr int kComparisonRows = 50;
inline constexpr int kFirstCatchRow = 22;
inline constexpr int kRowsPerCatch = 4;
inline constexpr int kCatchGroups = 7;
// Back colour of a previous diet's value that the user changed before the next run.
inline constexpr Colour kChangedDietColour = rgb(250, 225, 210);

// Lays out griddiff (50 rows, a wide caption column, a tall header row) with its column headings
// (current, previous, earlier and initial run) and the caption of each result row, including the
// four rows of each of seven catches of a thinned flock; gridprevform gets room for a whole
// formula, and the run comparison window's diet and formula grids their corner captions. Captions
// come from the language in use.
void writegriddiff(MainGrids& grids, const DataModel& m);

// After a change of language: the comparison's headings and row captions (with those a thinned,
// diluted or carcass-valued run gave), each run's sex and thinning, and the labels of the copied
// diets in the language in use; the figures stay as they are.
void captionRunComparison(MainGrids& grids, const DataModel& m);

// Before a Current Calc formulates anything: keeps the last run's diets, laid out as the current-diet
// grid with their names, dates and prices (the cells the user changed since that run coloured), and
// formulas as the previous ones, and moves every run of the comparison
// one column back. The current column keeps its values until the run writes the new ones.
void trackupdate(MainGrids& grids, const DataModel& m);

// The main window's box texts that the comparison shows, so that each run's figures read there as
// they did in the main window.
struct ComparisonBoxes {
    std::string ComboCurrSex;    // the flock's sex as its list shows it
    std::string TextCostperTon;  // the cost per ton of live weight as shown
    std::string TextCurrFG;      // the feed to gain as shown
    std::string Text6;           // the flock's age as shown
    std::string Text8;           // the cost per bird as shown: chick, feed, mill and haul
};

// After the growout and the economics: writes the run into the current column and hands the
// previous diets and formulas to the run comparison window. On the market day the cumulative feed
// cost of males and females becomes each sex's share of the flock's feed and mill cost per bird;
// the daily growth file written after it shows those values.
void UpdateDiff(MainGrids& grids, DataModel& m, const ComparisonBoxes& boxes);

// Makes the last run the initial one: the current column, the formula grid and the current-diet grid
// become the initial run of the comparison and of the run comparison window.
void SetInitial(MainGrids& grids, DataModel& m);

// Hands the comparison grid to the run comparison window.
void trackwrite(MainGrids& grids);

// Copies the texts of rows 0..lastRow and columns 0..lastCol that both grids have, after emptying
// the target's texts, so that nothing of a larger earlier copy is left.
void copyTexts(const Grid& from, Grid& to, int lastRow, int lastCol);

// The last row of the current-diet grid that holds a nutrient of the diets.
int lastDietRow(const DataModel& m);

}  // namespace avistrel::core
