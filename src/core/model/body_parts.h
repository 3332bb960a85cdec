// The body-part model: 28 named parts, their growth curves and their daily growth in a run.
#pragma once

#include "core/data/data_model.h"

namespace avistrel {

// Parts of the body model that the carcass limits and reports weigh.
inline constexpr int kPectoral = 12;   // breast muscle
inline constexpr int kDrumMeat = 14;   // drumstick meat
inline constexpr int kThighMeat = 16;  // thigh meat

// Names the parts, sets every part's growth curve per sex (with the breast, leg, breed and carcass
// yield scalings), gives the flock's growth curve its defaults while none is set, and rebuilds the
// reference tables through ReferencePartPercents.
void InitPartModel(DataModel& m);

// Rebuilds RefPct and RefPctScaled for males and females, days 0..98, from PartGompertz and
// PartAdj (a PartAdj of 0 counts as 1).
void ReferencePartPercents(DataModel& m);

// Grows the parts of `sex` (1 or 2) by one `day` once that day's BodyWeight is stored. bodyFat is
// the tissue curve's value of the day and gainFat the fat fraction of its gain; the day's limiting
// amino-acid ratio is read from TissueDayTable(0, 0).
void PartWeightsDay(DataModel& m, int sex, int day, double bodyFat, double gainFat);

}  // namespace avistrel
