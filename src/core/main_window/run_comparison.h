// The layout and row captions of the hidden grid that holds the current run beside the earlier ones.
#pragma once

#include "core/data/data_model.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// Lays out griddiff (50 rows, a wide caption column, a tall header row) with its column headings
// (current, previous, earlier and initial run) and the caption of each result row, including the
// four rows of each of seven catches of a thinned flock; gridprevform gets room for a whole
// formula. Captions come from the language in use.
void writegriddiff(MainGrids& grids, const DataModel& m);

}  // namespace avistrel::core
