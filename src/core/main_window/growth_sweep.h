// "Best AAs": the growth sweep of the flock's growth rate and maintenance coefficients over an 11 by 11
// grid, with age and feed-to-gain at each point logged to the location's "Gomp.txt".
#pragma once

#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/function_ref.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

struct GrowthSweepResult {
    std::vector<std::string> lines;  // the file's lines
    int growthFailures = 0;          // points whose growout failed: their age and feed-to-gain read -1
};

// Grows the flock to the target of the last Current Calc at growth factor 1 + (i - 5) / 200 of
// GrowthParam(FlockSex, 2) and maintenance factor 1 + (j - 5) / 50 of MaintAdj(FlockSex), i and j
// 0..10. Both coefficients are put back however it ends; GrowthError is cleared before every
// growout. progress(done, total) after each.
GrowthSweepResult runGrowthSweep(DataModel& m, FunctionRef<void(int done, int total)> progress = {});

// The command: refused before a Current Calc (no target to grow to); the sweep; "Gomp.txt" in the
// location's folder; one message naming the file, with the failures when there were any. True when
// the file was written.
bool cmdAA_Click(DataModel& m, Prompter& prompter, FunctionRef<void(int done, int total)> progress = {});

}  // namespace avistrel::core
