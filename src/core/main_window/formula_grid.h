// The formula grid of the current-flock tab: every ingredient the flock eats, its share of each
// diet, the tonnage to mill and its cost; with the hand edits of a formula, the cost per ton of live
// weight and the copies of the run's part weights.
#pragma once

#include <string>
#include <string_view>

#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// Column of the formula grid that holds the marker "  =>>" and the dilution row's label.
inline int formulaMarkerColumn(const DataModel& m) { return m.DietCount + 2; }

// Rebuilds the formula grid for a flock of the birds in flockSizeText: the used ingredients,
// heaviest first, with their share of each diet, total weight (tonnes, or tons with pounds) and
// cost; then the diluting ingredient's row when the flock is fed one. A diet without feed takes its
// feed from the current-diet grid's feed row. Returns the number of ingredient rows.
// The formula grid's headings in the language in use: number and ingredient, then, after the diets'
// columns (2 to diets + 1) and an empty one, the total weight in tonnes (or tons) and the cost per bird.
void headFormulaGrid(Grid& formula, const DataModel& m, int diets);
// A copy of the formula grid kept from an earlier run (the initial and previous formulas): its
// headings of the ingredient, the total weight and the cost per bird, written in some language, read
// in the language in use; the diets' names and the rest stay as they are.
void headFormulaCopy(Grid& copy, const DataModel& m);
int LoadFormulas(MainGrids& g, DataModel& m, std::string_view flockSizeText);

// Sorts values(1..count) into descending order and moves keys along with them.
void SortByValue(Dbl<kMaxIng>& values, Int<kMaxIng>& keys, int count);

// Colours the formula grid's shares that sit at an ingredient's minimum or maximum.
void MarkIngredientLimits(Grid& formula, const DataModel& m);

// Copies the formula grid (rows 0..20, columns 0..8) into the hidden Gridformsaver.
void fillformgrid(MainGrids& g);

// Recomputes each diet's cost and nutrients from the shares typed into the formula grid and shows
// them in the current-diet grid. True when every diet was recomputed: the caller then costs the diets
// as given from now on. A diet whose shares add up to 0 ends the recalculation there, the diets
// before it recomputed, and the result is false (the cost mode stays).
bool formula_recalc(MainGrids& g, DataModel& m);

// After a share in the formula grid was edited at (row, col): it becomes the ingredient's minimum in
// that diet, cut to the ingredient's maximum when there is one.
void updateIngMin(const Grid& formula, DataModel& m, int row, int col);

// The cost per ton (or tonne) of live weight from the cost-per-bird and live-weight boxes, or "" for
// a live weight of 0.
std::string fnCostperTon(const DataModel& m, std::string_view costPerBirdText,
                         std::string_view liveWeightText);

// Copy the part weights of the last run into the current-run table (with the weights at market age
// as day 0) and into the optimised-run table (its day 0 the answer's weights at market age).
void loadcarccurr(DataModel& m);
void loadcarcopt(DataModel& m);

}  // namespace avistrel::core
