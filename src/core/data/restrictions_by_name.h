// The restrictions of the diets follow the names of the matrix's nutrients and ingredients, so that a
// matrix read in another order keeps each limit on what it was set for.
#pragma once

#include <string>
#include <vector>

#include "core/data/data_model.h"

namespace avistrel {

// The names and restrictions of the working matrix before it is replaced.
struct RestrictionsByName {
    std::vector<std::string> nutrients;    // restriction item n is nutrients[n], matrix nutrient n + 1
    std::vector<std::string> ingredients;  // ingredients[i], ingredient i (1..IngCount; 0 unused)
    Dbl<kMaxDiet, 2, kMaxNut> NutRestrict, NutRestrictEdit;
    Dbl<kMaxDiet, 2, kMaxIng> IngRestrict, IngRestrictCopy;
};

// Keeps what the matrix's restrictions are set on, by name.
RestrictionsByName keepRestrictionsByName(const DataModel& m);

// Puts the kept restrictions on the nutrients and ingredients of the matrix now in force that carry
// the same names (blanks around a name and the case of its letters aside); the others are left
// without limits. The amount (item 0) and the enzyme dose (ingredient 0) stay as they are. Returns the
// names that held a limit in one of the diets in force and are no longer in the matrix, nutrients
// first, each once.
std::vector<std::string> carryRestrictionsByName(DataModel& m, const RestrictionsByName& kept);

}  // namespace avistrel
