// A diet's cost and nutrient contents from the shares of its ingredients.
#pragma once

#include "core/data/data_model.h"
#include "core/grid/grid.h"

namespace avistrel {

// From inclusions(i), the share (%) of ingredient i = 1..IngCount: nutrients(1) the sum of share x
// price, nutrients(n) for n = 2..NutCount the sum of share x matrix nutrient n. The sums are not
// divided by the total share.
void CalcDietNutrients(const DataModel& m, const Dbl<kMaxIng>& inclusions, Dbl<kMaxNut>& nutrients);

// The same sums for the inclusions of a formula grid's diet column; when the inclusions do not sum to
// exactly 100, the grid's cells of that diet (column column + 1 of rows 1..the number of ingredients
// included, each row's ingredient number in column 0) show them brought to 100 %. The arrays keep the
// inclusions as they are.
void CalcDietNutrients(const DataModel& m, int column, const Dbl<kMaxIng>& inclusions,
                       Dbl<kMaxNut>& nutrients, core::Grid& grid);

}  // namespace avistrel
