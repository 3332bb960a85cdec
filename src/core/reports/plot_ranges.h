// The plot ranges window ("Set Range For Plot Current Feed"): how far the response scan moves each
// diet's energy and lysine (and, for the feed-intake study, its feed amount), shown per diet, and
// saved to the plot range file for the next scan; and "Feed Intake Effect", which opens it so.
#pragma once

#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/main_window/response_scan.h"
#include "core/workspace/command_context.h"

namespace avistrel::core {

struct PlotRanges {
    // Rows 1..6: energy factor, minimum and maximum energy; lysine factor, minimum and maximum
    // lysine. For the feed-intake study rows 7..9 too: feed-intake factor, minimum and maximum feed
    // amount. Column 1 the factors, column 2 the row captions, diet d in column d + 2.
    Grid GridPlot{"GridPlot", 7, kMaxDiet + 3, 1, 0};
    PlotFactors factors;
    // Per cent either way of each diet's feed amount; the plot range file does not keep it.
    double feedFactor = 50;
    // The study shown, as the main window last started one (CurrentFlockValues::PlotMode).
    int mode = 0;
    bool feedIntake() const { return mode == kFeedIntakePlotMode; }
};

// The help text of the study the ranges were loaded for (r.mode) in the language in use, its
// factors and examples those of the factors in force (r.factors, r.feedFactor), its numbers as the
// windows show them; paragraphs separated by line ends.
std::string plotRangeHelp(const DataModel& m, const PlotRanges& r);

// The grid's captions and diets' headings in the language in use; the values stay.
void headPlotRanges(const DataModel& m, PlotRanges& r);
// The window's buttons.
const std::vector<Caption>& plotRangeCaptions();

// Opening for the study plotMode: the captions, the diets' current energy and lysine (and feed
// amount for the feed-intake study) from the current-diet grid, the factors of the plot range file
// when it exists and the user takes them (else 10 and 10; the feed-intake factor 50 either way),
// and the ranges.
void plotRangesLoad(const DataModel& m, PlotRanges& r, const Grid& currFeed, int plotMode,
                    Prompter& prompter);

// The minimum and maximum of every diet from its current value and the factors.
void Recalc(const DataModel& m, PlotRanges& r);

// ReCalc: the factors as typed in column 1, then Recalc. A factor that is not a number of its range
// is told and changes nothing (false); its cell shows the factor kept.
bool plotRangesReCalc(const DataModel& m, PlotRanges& r, Prompter& prompter);

// Save: the factors as typed, the energy and lysine factors written to the plot range file in the
// program folder, where the scan reads them. A refused factor (as ReCalc) or a file that cannot be
// written is told. True when saved.
bool plotRangesSave(const DataModel& m, PlotRanges& r, Prompter& prompter);

// "Feed Intake Effect": the plot ranges window describes the feed-intake study from now on. True
// when it is to be shown, which needs the results of a Current Calc of the diets shown.
bool cmdPlotFeed_Click(CurrentFlockValues& values);

}  // namespace avistrel::core
