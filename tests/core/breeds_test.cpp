// The breed type of a location's breeds.
#include "core/data/breeds.h"

#include <gtest/gtest.h>

#include <memory>

namespace avistrel {
namespace {

TEST(BreedType, BreedsFillAMissingTissueCoefficientAndMarkTraditionalBreeds) {
    const struct {
        int male, female;
        double tissue;     // the location's female coefficient, 0 when it gave none
        double expected;   // the coefficient afterwards
        bool traditional;  // the mark afterwards
    } cases[] = {
        {3, 5, 0, 0.24, true},        // one lean and one traditional breed: their mean
        {11, 13, 0, 0.22, false},     // both lean
        {0, 5, 0, 0.26, true},        // both traditional
        {11, 11, 0.22, 0.22, false},  // the location's own coefficient stays
        {11, 11, 0.25, 0.25, true},
    };
    for (const auto& c : cases) {
        auto m = std::make_unique<DataModel>();
        m->BreedMale = c.male;
        m->BreedFemale = c.female;
        m->TissueParam(kFemales, 1) = c.tissue;
        SetBreedTypeCoefficients(*m);
        EXPECT_DOUBLE_EQ(m->TissueParam(kFemales, 1), c.expected) << c.male << "/" << c.female;
        EXPECT_EQ(m->TraditionalBreed, c.traditional) << c.male << "/" << c.female;
    }
}

TEST(BreedType, BreastYieldAdjustmentGoesToTheChosenBreedsThatCarryOne) {
    auto m = std::make_unique<DataModel>();
    m->BreedMale = 12;
    m->BreedFemale = 7;
    SetBreedTypeCoefficients(*m);
    EXPECT_EQ(m->BreedYieldAdj(12), 0.128);
    EXPECT_EQ(m->BreedYieldAdj(7), 0.128);
    EXPECT_EQ(m->BreedYieldAdj(3), 0);
}

}  // namespace
}  // namespace avistrel
