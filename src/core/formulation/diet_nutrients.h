// A diet's cost and nutrient contents from the shares of its ingredients.
#pragma once

#include "core/data/data_model.h"

namespace avistrel {

// From inclusions(i), the share (%) of ingredient i = 1..IngCount: nutrients(1) the sum of share x
// price, nutrients(n) for n = 2..NutCount the sum of share x matrix nutrient n. The sums are not
// divided by the total share.
void CalcDietNutrients(const DataModel& m, const Dbl<kMaxIng>& inclusions, Dbl<kMaxNut>& nutrients);

}  // namespace avistrel
