// The location's carcass set: customer parts made of the body model's sub-parts with a value per kg,
// their yields and the carcass value per bird.
#pragma once

#include "core/data/data_model.h"

namespace avistrel {

// Value of one bird's customer parts at the market age of the last growout (sum of each part's
// grams times its value per kg / 1000). 0 without customer parts.
double CalcCarcassValue(const DataModel& m);

// Weight (g) of customer part `part` at the market age of the last growout; 0 for a part without
// members.
double CalcPartYield(const DataModel& m, int part);

// Weight (g) of customer part `part` on day `day` of the last growout, for the flock's sex.
double CalcPartYieldByDay(const DataModel& m, int day, int part);

}  // namespace avistrel
