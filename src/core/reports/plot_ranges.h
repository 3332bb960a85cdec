// The plot ranges window ("Set Range For Plot Current Feed"): how far the response scan moves each
// diet's energy and lysine, shown per diet, and saved to the plot range file for the next scan.
#pragma once

#include <string>

#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/main_window/response_scan.h"

namespace avistrel::core {

struct PlotRanges {
    // Rows 1..6: energy factor, minimum and maximum energy; lysine factor, minimum and maximum
    // lysine. Column 1 the factors, column 2 the row captions, diet d in column d + 2.
    Grid GridPlot{"GridPlot", 7, kMaxDiet + 3, 1, 0};
    PlotFactors factors;
};

// The help text, paragraphs separated by line ends.
std::string plotRangeHelp();

// Opening: the captions, the diets' current energy and lysine from the current-diet grid, the factors
// of the plot range file when it exists and the user takes them (else 10 and 10), and the ranges.
void plotRangesLoad(const DataModel& m, PlotRanges& r, const Grid& currFeed, Prompter& prompter);

// The minimum and maximum of every diet from its current value and the factors.
void Recalc(const DataModel& m, PlotRanges& r);

// ReCalc: the factors as typed in column 1, then Recalc. A factor that is not a number reads as 0.
void plotRangesReCalc(const DataModel& m, PlotRanges& r);

// Save: the factors as typed, written to the plot range file in the program folder, where the scan
// reads them. A file that cannot be written is told. True when saved.
bool plotRangesSave(const DataModel& m, PlotRanges& r, Prompter& prompter);

}  // namespace avistrel::core
