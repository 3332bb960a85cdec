// The run comparison window's rules: what it takes from the main window's comparison when it
// opens, its reset of the initial run, its copy of the comparison and its note on the enzyme.
#pragma once

#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/clipboard.h"
#include "core/main_window/main_grids.h"

namespace avistrel::core {

// Width of the four run columns of the comparison, twips.
inline constexpr int kRunColumnWidth = 980;

// Opening: the comparison and the initial run's diets and formulas are taken afresh from the main
// window's copies; the previous run's are those the last Current Calc handed over.
void openRunComparison(MainGrids& grids, const DataModel& m);

// "Reset Initial": the last run becomes the initial run, and the window shows the comparison again.
void resetInitialRun(MainGrids& grids, DataModel& m);

// "Copy to Clipboard": every row of the comparison, Tab between the cells, a line feed after each
// row.
void copyComparison(MainGrids& grids, Clipboard& clipboard);

// The note that a run with the enzyme on top is the current one shows while an enzyme is added on top
// and once a run has been made; without an enzyme in use it would describe runs that were never made.
bool enzymeNoteShown(const DataModel& m);

// The tracking window's captions: its notes, buttons and the grids' pop-up menu.
const std::vector<Caption>& runComparisonCaptions();

}  // namespace avistrel::core
