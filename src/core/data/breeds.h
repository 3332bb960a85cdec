// Breeds: the breed type a location's breeds give the growth model.
#pragma once

#include "core/data/data_model.h"

namespace avistrel {

// After the location reader has set BreedMale and BreedFemale: gives the breast-yield adjustment
// to the breeds that carry one, fills in the females' tissue coefficient when the location gave
// none (the mean of the two sexes' breed types), and marks a traditional breed. The mark is only
// ever set here; the location reader clears it.
void SetBreedTypeCoefficients(DataModel& m);

}  // namespace avistrel
