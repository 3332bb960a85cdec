// One simulated day of a growout: the gain, intake and amino-acid balance of each sex.
#pragma once

#include "core/data/data_model.h"

namespace avistrel {

// Grows the males unless FlockSex is 2 and the females unless it is 1 on the diet vector
// CurDietNut, then forms the mixed flock (row 0) as the mean of the two. Stops at the first sex
// whose intake fails (GrowthError). Returns true when the day's diet energy was above 4500 kcal,
// which the day repairs from the diet table and the window reports.
bool GrowOneDay(DataModel& m, int day, int& diet, int& passCounter);

// Grows the sex SimSex by one day. `diet` is lowered to DietCount when larger; `passCounter`
// belongs to the whole run and rises by one on every pass of the day's gain correction.
void GrowSexDay(DataModel& m, int day, int& diet, int& passCounter);

}  // namespace avistrel
