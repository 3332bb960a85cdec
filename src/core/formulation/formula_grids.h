// Formulation results on the main window's grids: a diet's contents from a column of inclusions, and
// the marks of nutrients and ingredients that sit at their limits.
#pragma once

#include <span>

#include "core/data/data_model.h"
#include "core/grid/grid.h"

namespace avistrel {

// Marks of a cell at its limits (flood colour over a quarter of the cell).
inline constexpr core::Colour kRestrictedMark = core::rgb(154, 255, 255);
inline constexpr core::Colour kAtMinimumMark = core::rgb(245, 152, 152);
inline constexpr core::Colour kAtMaximumMark = core::rgb(0, 0, 255);
inline constexpr int kMarkFlood = 25;

// A diet's cost and nutrient contents from inclusions (% of the diet, by ingredient number 1..IngCount):
// nutrients[1] the cost (sum of inclusion x price), nutrients[n] the sum of NutMatrix(n, i) x inclusion
// for n = 2..NutCount. When the inclusions do not sum to exactly 100, the grid's inclusion cells (column
// column + 1 of rows 1..the number of ingredients included, each row's ingredient number in column 0)
// show them brought to 100 %; the arrays keep the inclusions as they are.
void CalcDietNutrients(const DataModel& m, int column, std::span<const double> inclusions,
                       std::span<double> nutrients, core::Grid& grid);

// Marks on the current-feed grid (diet d in column d, restriction item n in row n + 3) the restricted
// nutrients, those at their minimum and those at their maximum; then the current cell is (0, 0).
void MarkNutrientLimits(const DataModel& m, core::Grid& gridCurrFeed);

// Marks on the formula grid (ingredient number in column 0, diet d's inclusion in column d + 1) the
// inclusions at an ingredient's minimum or maximum; then the current cell is (0, 0).
void MarkIngredientLimits(const DataModel& m, core::Grid& gridFormula);

}  // namespace avistrel
