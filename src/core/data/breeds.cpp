// Breeds: the breed type a location's breeds give the growth model.
#include "core/data/breeds.h"

#include <algorithm>
#include <array>

namespace avistrel {

namespace {

constexpr double kTraditionalTissue = 0.26;
constexpr double kLeanTissue = 0.22;
constexpr double kBreastYieldAdj = 0.128;

bool isLean(int breed) {
    static constexpr std::array<int, 7> lean = {1, 3, 6, 7, 11, 12, 13};
    return std::find(lean.begin(), lean.end(), breed) != lean.end();
}

bool hasBreastYieldAdj(int breed) { return breed == 3 || breed == 7 || breed == 12; }

}  // namespace

void SetBreedTypeCoefficients(DataModel& m) {
    for (const int breed : {m.BreedMale, m.BreedFemale})
        if (hasBreastYieldAdj(breed)) m.BreedYieldAdj(breed) = kBreastYieldAdj;

    const double male = isLean(m.BreedMale) ? kLeanTissue : kTraditionalTissue;
    const double female = isLean(m.BreedFemale) ? kLeanTissue : kTraditionalTissue;
    if (m.TissueParam(kFemales, 1) == 0) m.TissueParam(kFemales, 1) = (male + female) / 2;
    if (m.TissueParam(kFemales, 1) > 0.23) m.TraditionalBreed = true;
}

}  // namespace avistrel
