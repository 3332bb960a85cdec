// One optimisation with the program's own objectives: diet levels through the formulation and the
// growth model, feed weights through the growth model.
#include "core/formulation/optimisation_run.h"

#include "core/formulation/diet_level_objective.h"
#include "core/formulation/feed_weight_objective.h"
#include "core/model/flock_economics.h"
#include "core/model/growth_run.h"

namespace avistrel {

OptimisationTally RunProgramOptimization(DataModel& m, OptimiserSearch& search, ResponseSurface& surface,
                                         const OptimisationChoices& choices, Formulation& lp,
                                         FunctionRef<void()> calibration) {
    auto growout = [&m] { RunGrowthModel(m); };
    auto economics = [&m, &choices] { CalcFlockEconomics(m, choices.targetAgeText); };
    DietLevelObjective dietLevels(m, search, choices, lp, growout, economics);
    auto feedWeights = [&] { EvalFeedWeightObjective(m, search, surface, choices); };
    // The diet-level search ends on the levels' own resolution.
    Dbl<kMaxOptVars> gridSteps;
    const bool onGrid = m.OptMode == kOptDietLevels;
    if (onGrid) DietLevelGridSteps(m, gridSteps);
    RunOptimization(m, search, choices,
                    {dietLevels, feedWeights, calibration, onGrid ? &gridSteps : nullptr});
    return {search.EvalCounter, dietLevels.lpSolves(), dietLevels.formulasReused(), dietLevels.growouts()};
}

}  // namespace avistrel
