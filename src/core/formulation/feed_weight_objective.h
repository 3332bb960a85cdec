// The objective of the feed-weight fit: scale factors on each diet's energy and amino acids fitted
// to observed growouts.
#pragma once

#include "core/data/data_model.h"
#include "core/formulation/optimiser_search.h"
#include "core/formulation/response_surface.h"

namespace avistrel {

// Scales each diet's energy by OptVar(2d - 1) / 10 and its amino acids by OptVar(2d) / 10 (from
// the saved contents in DietTableSave), grows the flock once per observation record r = 1..OptDiet
// to the record's feed (SolNutValue(3 + d, r) per diet) and leaves in BestCost the weighted sum of
// squared errors against the observed final age (SolNutValue(2, r), days; 40 days weigh as 1 kg)
// and final weight (SolNutValue(0, r), kg), each record weighted by SolNutValue(20, r). A growout
// that fails makes the point unusable (kUnusablePointValue). The first evaluation of a search sets
// BaselineCost; an improvement on the best so far is told to choices.improved as the share gained.
void EvalFeedWeightObjective(DataModel& m, OptimiserSearch& search, ResponseSurface& surface,
                             const OptimisationChoices& choices);

}  // namespace avistrel
