// One optimisation with the program's own objectives: diet levels through the formulation and the
// growth model, feed weights through the growth model.
#pragma once

#include "core/data/data_model.h"
#include "core/data/function_ref.h"
#include "core/formulation/diet_formulation.h"
#include "core/formulation/optimiser_search.h"
#include "core/formulation/response_surface.h"

namespace avistrel {

// What one optimisation cost.
struct OptimisationTally {
    long evaluations = 0;     // evaluations counted by the search (a diet-level evaluation counts twice)
    long lpSolves = 0;        // diet formulations solved
    long formulasReused = 0;  // diet formulas taken from an earlier point of the search
    long growouts = 0;        // growth runs of the diet-level objective
};

// RunOptimization in the model's OptMode. The calibration mode needs the calibration's own
// objective, which reads OptVar(1..5) and leaves its score in BestCost.
OptimisationTally RunProgramOptimization(DataModel& m, OptimiserSearch& search, ResponseSurface& surface,
                                         const OptimisationChoices& choices, Formulation& lp,
                                         FunctionRef<void()> calibration = {});

}  // namespace avistrel
