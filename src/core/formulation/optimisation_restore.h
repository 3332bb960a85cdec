// Puts back the restrictions, diets and growth inputs that an optimisation changes while it runs.
#pragma once

#include <memory>

#include "core/data/data_model.h"

namespace avistrel {

// Taken before an optimisation relaxes the restrictions and starts its searches. When it goes
// out of scope (the run accepted, refused, or ended by an error) the nutrient and ingredient
// restriction tables, the diets (contents, costs and formulas) and the growth run's inputs hold
// exactly what they held when it was taken. A caller that keeps results of the best point copies
// them to their own tables before then.
class OptimisationRestore {
  public:
    explicit OptimisationRestore(DataModel& m);
    ~OptimisationRestore();
    OptimisationRestore(const OptimisationRestore&) = delete;
    OptimisationRestore& operator=(const OptimisationRestore&) = delete;

  private:
    struct Saved;
    DataModel& m_;
    std::unique_ptr<Saved> saved_;
};

}  // namespace avistrel
