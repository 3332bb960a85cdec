// The two copies of the matrix and restrictions (working and editing side) and the width of the
// second named nutrient's restriction that a moved minimum carries along.
#pragma once

#include "core/data/data_model.h"

namespace avistrel {

// Keeps in DietDelta, per diet 1..5, the width (maximum minus minimum) of the restriction of item 2:
// from the edited restrictions when diet 1 has a minimum there, replaced by the working restrictions
// when diet 1 has a minimum there. A width of 0 becomes 0.01 and a negative width 0.
void CalcDietDeltas(DataModel& m);

// Moves the maximum along with the minimum of one diet by its stored width: the maximum of item 5
// (lysine) in the lysine mode, else of item 2. A width of 0 or below changes nothing.
void ApplyDietDelta(DataModel& m, int diet);

}  // namespace avistrel
