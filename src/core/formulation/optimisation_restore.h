// Puts back the restrictions, diets and growth inputs that an optimisation changes while it runs.
#pragma once

#include "core/data/kept_fields.h"

namespace avistrel {

// Taken before an optimisation relaxes the restrictions and starts its searches. When it goes
// out of scope (the run accepted, refused, or ended by an error) the nutrient and ingredient
// restriction tables, the diets (contents, costs and formulas) and the growth run's inputs hold
// exactly what they held when it was taken. A caller that keeps results of the best point copies
// them to their own tables before then.
using OptimisationRestore =
    KeptFields<&DataModel::NutRestrict, &DataModel::IngRestrict, &DataModel::DietTable, &DataModel::DietCost,
               &DataModel::IngInclusion, &DataModel::DietCount, &DataModel::FlockSex,
               &DataModel::DietChangeBasis, &DataModel::DietEndAge, &DataModel::DietAmount,
               &DataModel::TargetKind, &DataModel::TargetValue>;

}  // namespace avistrel
