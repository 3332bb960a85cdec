// The "More Information" window's breakdowns of a value of the current-diet grid: which
// ingredients supply a diet's nutrient, which make up its cost, what one ingredient brings to each
// nutrient, and the value of each nutrient's restriction in the diet's least-cost formula.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/grid.h"

namespace avistrel::core {

// The request the main window leaves for the window (diet, nutrient item or -1 for the cost, and a
// switch for the ingredient view), as the texts the window reads; every breakdown sets it back to
// "0".
using BreakdownRequest = std::array<std::string, 3>;

// What the window shows.
struct Breakdown {
    Grid Grid1{"Grid1", kMaxIng + 3, 3, 1, 0};
    BreakdownRequest request{"0", "0", "0"};
    std::string label;       // Label1, the explanation
    bool gridShown = false;  // Grid1 and "Copy to Clipboard"
    int rowsShown = 0;       // the ingredient (or nutrient) rows under the header
    int gridHeight = 0;      // twips
    int windowHeight = 0;    // twips, 0 when the window keeps its height
};

// One ingredient's part in a diet's nutrient or cost: the amount it brings (matrix units per 100 of
// feed: % of nutrient, or cost per kg of feed) and its share of the sum in %.
struct BreakdownRow {
    int ingredient = 0;
    double amount = 0;
    double share = 0;
};

// The window's captions.
const std::vector<Caption>& breakdownCaptions();

// The main window's double-click: the request and the explanation for diet d's item k (-1: cost).
void requestBreakdown(Breakdown& b, int diet, int item, std::string label);

// What "More Info" showed.
enum class BreakdownView { None, Nutrient, Cost, Ingredient };

// "More Info": the view the request asks for, its label line, and the grid.
BreakdownView moreInfo(const DataModel& m, Breakdown& b);

// The ingredients of diet d's formula that supply its nutrient item k, in ingredient order; with the
// enzyme topped on, the enzyme with the nutrient it adds. The shares add up to 100. Empty when the
// diet has none of the nutrient. The formula itself is not changed.
std::vector<BreakdownRow> nutrientBreakdown(const DataModel& m, int diet, int item);
// The ingredients that make up diet d's cost (inclusion above 1e-6 % and a price above 0), then the
// topped-on enzyme; the shares add up to 100. Empty when the diet costs nothing.
std::vector<BreakdownRow> costBreakdown(const DataModel& m, int diet);

// The views as the window shows them (the request is read and reset); each returns the number of
// rows under the header, or -1 when there is nothing to break down.
int NutCalc(const DataModel& m, Breakdown& b);
int CostCalc(const DataModel& m, Breakdown& b);
int IngCalc(const DataModel& m, Breakdown& b);
// The value of each nutrient's minimum and maximum in diet d's least-cost formula.
void shownutcost(const DataModel& m, Breakdown& b, int diet);

// The last row of the breakdown that "Copy to Clipboard" copies: the row before the first row from 1
// whose name cell is empty.
int breakdownLastRow(const Grid& grid);

}  // namespace avistrel::core
