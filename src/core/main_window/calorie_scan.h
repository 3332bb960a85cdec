// "Find Least Cost Calorie": each diet's energy stepped from 100 below to 100 above its level of the
// first Current Calc, the other restrictions in ratio, a Current Calc at every step, the outcomes
// logged to the location's "LCCalorie.txt".
#pragma once

#include <string>

#include "core/data/function_ref.h"
#include "core/workspace/command_context.h"
#include "core/workspace/main_form.h"

namespace avistrel::core {

struct CalorieScanOutcome {
    bool ran = false;
    int steps = 0;       // Current Calcs run
    int notWritten = 0;  // steps whose diet could not be formulated, or whose run stopped
    // Per diet, the logged step with the lowest cost per bird: its energy step, energy and cost as
    // the window showed them (step 0 with empty texts when no step of the diet was logged).
    struct Lowest {
        bool found = false;
        int step = 0;
        double cost = 0;
        std::string energy;
        std::string costText;
    };
    Lowest lowest[kMaxDiet + 1];
    std::string log;  // where the scan was written
};

// The command. Refused before a first Current Calc (no energy to step from). The diets' restrictions
// and feed-per-bird cells are put back afterwards, and a last Current Calc shows the flock as it was.
// The runs' own messages are not shown one by one: a question is asked once and its answer kept, and
// the steps that could not be run are told once at the end, with where the log was written and, for
// each diet, the energy step with the lowest cost per bird. The steps' runs add nothing to the report
// text: it gains one line naming the scan, its count of steps and its log. progress(done, total)
// after each step.
CalorieScanOutcome LeastCost_Click(CommandContext& ctx, CurrentFlockForm& form,
                                   FunctionRef<void(int done, int total)> progress = {});

}  // namespace avistrel::core
