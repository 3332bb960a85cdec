// The observed-weights dialog: a flock's live weights by age for the mixed flock, males and females,
// kept for the calibration fit to follow.
#pragma once

#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/grid.h"

namespace avistrel::core {

// Rows of observations the table holds.
inline constexpr int kMaxObservations = 100;

// Opening: Grid1's five centred columns (widths 800, 1200, 1200, 1200 twips), its headings (age,
// mixed, males, females) and the observations last saved, one a row.
void CalibWtsFormLoad(Grid& grid1, const DataModel& m);

// Grid1's headings in the language in force; opening sets them, and the window again on a change of
// language.
void labelObservedWeights(const DataModel& m, Grid& grid1);

// "Save and Return": for a mixed flock without mixed weights, the mixed column is filled row by row
// with the mean of the males' and females' weights while a row has a male weight; then the rows are
// read from row 1 to the first without an age of at least 1 day (ages to the nearest day, a half to
// the even day), at most 100, into ObservedAge, ObservedWeights (in the weight unit as typed) and
// ObservedCount.
void CalibWtsSave(Grid& grid1, DataModel& m);

// The dialog's captions: its instruction and its button.
const std::vector<Caption>& observedWeightsCaptions();

}  // namespace avistrel::core
