// Tissue tables that every growth run starts from: protein-tissue fraction by day and the
// amino-acid make-up of the body's deposits.
#pragma once

#include "core/data/data_model.h"

namespace avistrel {

// Rebuilds TissueDayTable days 0..98 of males and females (a straight line from day 0 to day 70,
// held from then on) and writes the default TissueAA composition unless the table already holds
// its marker value 0.04 in cell (1, 1).
void SetupGrowthTables(DataModel& m);

}  // namespace avistrel
