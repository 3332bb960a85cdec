// "Find Least Cost Calorie": each diet's energy stepped from 100 below to 100 above its level of the
// first Current Calc, the other restrictions in ratio, a Current Calc at every step, the outcomes
// logged to the location's "LCCalorie.txt".
#pragma once

#include "core/data/function_ref.h"
#include "core/workspace/command_context.h"
#include "core/workspace/main_form.h"

namespace avistrel::core {

struct CalorieScanOutcome {
    bool ran = false;
    int steps = 0;       // Current Calcs run
    int notWritten = 0;  // steps whose diet could not be formulated, or whose run stopped
};

// The command. Refused before a first Current Calc (no energy to step from). The diets' restrictions
// and feed-per-bird cells are put back afterwards, and a last Current Calc shows the flock as it was.
// The runs' own messages are not shown one by one: a question is asked once and its answer kept, and
// the steps that could not be run are told once at the end. progress(done, total) after each step.
CalorieScanOutcome LeastCost_Click(CommandContext& ctx, CurrentFlockForm& form,
                                   FunctionRef<void(int done, int total)> progress = {});

}  // namespace avistrel::core
