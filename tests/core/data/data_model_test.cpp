// The shared state's bounds and start-up values.
#include <gtest/gtest.h>

#include <memory>

#include "core/data/data_model.h"

namespace avistrel {
namespace {

// upper(d) is the highest index a dimension accepts, not its size, and an index past it throws
// IndexError. So ThinResult takes row 8 but throws at 9, and NutMatrix, whose first bound is 121,
// throws at 122.
TEST(DataModelTest, DeclaredExtentsCoverEveryUse) {
    auto m = std::make_unique<DataModel>();
    EXPECT_EQ(m->NutMatrix.upper(0), 121);
    EXPECT_EQ(m->NutMatrix.upper(1), 100);
    EXPECT_EQ(m->IngPrice.upper(), 260);
    EXPECT_EQ(m->NutRestrict.upper(0), 5);
    EXPECT_EQ(m->DietTable.upper(0), 6);
    EXPECT_EQ(m->BodyWeight.upper(1), 100);
    // The final sale after seven thinnings is stored at index 8.
    m->ThinLiveWt(8, 2) = 2.9;
    m->ThinResult(8, 0) = 42;
    EXPECT_THROW(m->ThinResult(9, 0), IndexError);
    EXPECT_THROW(m->NutMatrix(122, 0), IndexError);
}

TEST(DataModelTest, StartupDefaults) {
    auto m = std::make_unique<DataModel>();
    m->setStartupDefaults();
    EXPECT_EQ(m->NutCount, 18);
    EXPECT_EQ(m->DietCount, 5);
    EXPECT_TRUE(m->EmpiricalTermOn);
    EXPECT_DOUBLE_EQ(m->WeekTempDefault(1), 35);
    EXPECT_DOUBLE_EQ(m->WeekTempDefault(4), 20);
    EXPECT_DOUBLE_EQ(m->WeekTempDefault(15), 20);
    EXPECT_DOUBLE_EQ(m->TissueParamDefault(2, 2), 0.17);
    // A second call has to leave a count that is already set: 40 stays 40 instead of falling back
    // to the 18 a fresh model gets.
    m->NutCount = 40;
    m->setStartupDefaults();
    EXPECT_EQ(m->NutCount, 40);
}

}  // namespace
}  // namespace avistrel
