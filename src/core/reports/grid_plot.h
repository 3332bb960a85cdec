// The outcome grid plot of the response scan ("Plot of Predicted Outcomes"): one measure of one diet
// as a 21 x 21 grid of classed cells with its axes and legend, the chart of cost against feed
// conversion, a cell's outcomes, and the transfer of a cell's levels to the current feed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// The types of graph (Option1): feed conversion, age, cost, a carcass part, cost against feed
// conversion (the chart).
inline constexpr int kPlotFeedGain = 0;
inline constexpr int kPlotAge = 1;
inline constexpr int kPlotCost = 2;
inline constexpr int kPlotCarcass = 3;
inline constexpr int kPlotChart = 4;

// What the window shows and keeps while open.
struct GridPlotState {
    int diet = 1;  // 1..DietCount (Combo1's position + 1)
    int option = kPlotFeedGain;
    int carcass = -1;   // ComboCarcass's position, -1 for none
    bool best = false;  // CheckBest: cells worse than the current run show as "X"
    // Row 1 the smallest positive value of each measure over all diets and cells, row 2 the largest.
    Dbl<2, 10> MeasureRange;
};

// The current run the best-cells mask compares with: its feed conversion and its feed and milling
// cost per bird (the comparison grid's rows 3 and 5).
struct CurrentRun {
    double feedGain = 0;
    double cost = 0;
};
CurrentRun currentRunOf(const Grid& griddiff);

// Colours as 0xBBGGRR.
inline constexpr std::array<unsigned, 10> kClassColours = {0xFFFFFF, 0x0000FF, 0xB9DCFF, 0x00FFFF, 0x80FF80,
                                                           0x00C000, 0xFFFF80, 0xC0C000, 0xFF8080, 0xFF80FF};
inline constexpr char kClassMarks[] = "123456789X";

struct PlotCell {
    char mark = ' ';  // "1".."9", "X", "@" for an infeasible diet, blank for no value
    int cls = 0;      // 1..10; 0 for an infeasible or empty cell
    bool infeasible = false;
};

// One drawing of the grid: cells(row = protein or lysine step, column = energy step), the texts
// around it.
struct GridPlotDrawing {
    int measure = 0;  // 0 when nothing is drawn (no carcass part chosen)
    std::array<std::array<PlotCell, 21>, 21> cells{};
    std::string verticalCaption;  // Labely
    std::string verticalAxis;     // Label4: 21 lines, row 0 first
    std::string energyAxis;       // Label3
    std::string legend;           // Label2
    std::string title;            // Label5
    std::string hint;             // Label6
};

// The carcass parts the carcass list offers ("Bird Value" only with a carcass value set).
std::vector<std::string> carcassChoices(const DataModel& m);
// The diets the diet list offers: each diet's heading on the current-diet grid, or its number.
std::vector<std::string> dietChoices(const DataModel& m, const Grid& currFeed);

// findMINMAX.
void findMinMax(const DataModel& m, GridPlotState& state);

// The class of v (1..10) within [min, max]: ninths of the range, the maximum alone in class 10.
int plotClass(double v, double min, double max);

// currentplot. liveWeight is the live-weight box with its unit ("2.800 kg").
GridPlotDrawing currentPlot(const DataModel& m, GridPlotState& state, const CurrentRun& run, bool proteinAxis,
                            const std::string& liveWeight, const std::string& carcassName);

// The chart of cost against feed conversion for a diet.
struct PlotChart {
    std::vector<std::array<double, 2>> points;  // (feed conversion, cost) of each feasible cell
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int infeasible = 0;
    std::string header;  // in the language in force
};
PlotChart costChart(const DataModel& m, int diet);

// A cell's outcomes, as the double-click shows them.
std::string cellOutcomeText(const DataModel& m, const GridPlotState& state, int row, int col,
                            const std::string& carcassName);

// "Transfer Diet": after a Yes, the cell's energy and protein into the current-diet grid and the diet's
// minimums; with amino acids in ratio (Check2) the further specifications follow. Refused with a
// message when the grid's protein or the diet's minimum to scale from is 0. True when transferred.
bool transferDiet(DataModel& m, const GridPlotState& state, int row, int col, Grid& currFeed, bool aminoRatio,
                  Prompter& prompter);

// The window's captions, in the language in use, and the one that reads the same in every language.
const std::vector<Caption>& gridPlotCaptions();
const std::vector<FixedCaption>& gridPlotFixedCaptions();
// The window's tool tips, in the language in use.
const std::vector<Caption>& gridPlotToolTips();

}  // namespace avistrel::core
