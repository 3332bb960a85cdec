// Flock economics after a growth run.
#include <gtest/gtest.h>

#include <memory>

#include "core/model/flock_economics.h"

namespace avistrel {
namespace {

// Males sold at 42 days and 2.5 kg after eating 1.2, 2.0 and 1.5 kg of three diets priced 0.30,
// 0.28 and 0.26 per kg; 14 days between flocks, 12 birds per square metre at base, a bird worth
// 2.40 and 0.05 of added cost per bird.
std::unique_ptr<DataModel> soldFlock() {
    auto m = std::make_unique<DataModel>();
    m->FlockSex = 1;
    m->DietCount = 3;
    const double feed[] = {1.2, 2.0, 1.5}, price[] = {0.30, 0.28, 0.26}, energy[] = {3000, 3100, 3200};
    for (int k = 1; k <= 3; ++k) {
        m->DietFeed(k) = feed[k - 1];
        m->DietTable(k, 0) = price[k - 1];
        m->DietTable(k, 1) = energy[k - 1];
    }
    m->FinalAge = 42;
    m->MarketDay = 42;
    m->BodyWeight(1, 42) = 2500;
    m->Density(1) = 12;
    m->Density(2) = 14;
    m->Density(3) = 2.40;
    m->Density(5) = 0.05;
    return m;
}

TEST(FlockEconomicsTest, FeedCostEnergyFeedGainAndProfitOfASoldFlock) {
    auto m = soldFlock();
    m->MillHaulCost = 0.02;
    CalcFlockEconomics(*m, "42");
    EXPECT_NEAR(m->TotalFeed, 4.7, 1e-12);
    EXPECT_NEAR(m->FeedCostPerBird, 0.36 + 0.56 + 0.39, 1e-12);
    EXPECT_NEAR(m->EnergyEaten, 1.2 * 3000 + 2.0 * 3100 + 1.5 * 3200, 1e-9);
    EXPECT_NEAR(m->MillCostPerBird, 0.02 * 4.7, 1e-12);
    EXPECT_NEAR(m->FeedGainCalc, 4.7 / 2.5, 1e-12);
    EXPECT_NEAR(m->WorkValues(20), 365.0 / 56, 1e-12);
    // No density in use: the base density is taken, and kept.
    EXPECT_EQ(m->Density(0), 12);
    const double costPerBird = 1.31 + 0.094 + 0.05;
    EXPECT_NEAR(m->Density(4), (2.40 - costPerBird) * 365.0 / 56 * 12, 1e-9);

    m->Density(0) = 10;
    CalcFlockEconomics(*m, "42");
    EXPECT_NEAR(m->Density(4), (2.40 - costPerBird) * 365.0 / 56 * 10, 1e-9);
}

TEST(FlockEconomicsTest, DiluentIsPricedAndCountedApartFromItsDiet) {
    auto m = soldFlock();
    m->DilutionIng = 4;
    m->LPMatrix(2, 4) = 31;  // the diluent's energy per 1 % of the diet
    m->DilutionFeed(1, 2) = 0.2;
    m->DilutionFeed(2, 2) = 5;  // the other sex's diluent is not this flock's
    m->Units(2) = 1;            // prices per tonne: the diluent's price is converted, the diets' are not
    m->IngPrice(4) = 100;
    CalcFlockEconomics(*m, "42");
    EXPECT_NEAR(m->TotalFeed, 4.7, 1e-12);
    EXPECT_NEAR(m->FeedCostPerBird, 0.36 + 1.8 * 0.28 + 0.2 * 0.10 + 0.39, 1e-12);
    EXPECT_NEAR(m->EnergyEaten, 1.2 * 3000 + 1.8 * 3100 + 0.2 * 3100 + 1.5 * 3200, 1e-9);
}

TEST(FlockEconomicsTest, AfterAnOptimisationItsCostStands) {
    auto m = soldFlock();
    m->BestCost = 1.25;
    m->TotalFeed = 4.5;
    m->FeedCostPerBird = 9;
    m->MillCostPerBird = 9;
    m->EnergyEaten = 9;
    CalcFlockEconomics(*m, "42");
    EXPECT_EQ(m->TotalFeed, 4.5);
    EXPECT_EQ(m->FeedCostPerBird, 9);
    EXPECT_EQ(m->EnergyEaten, 9);
    EXPECT_NEAR(m->FeedGainCalc, 4.5 / 2.5, 1e-12);
    EXPECT_NEAR(m->Density(4), (2.40 - 1.30) * 365.0 / 56 * 12, 1e-9);
}

TEST(FlockEconomicsTest, NothingChangesWithoutAMarketAgeOrLiveWeight) {
    for (const char* age : {"", "0", "abc"}) {
        auto m = soldFlock();
        m->Density(4) = 7;
        m->FeedGainCalc = 1.9;
        CalcFlockEconomics(*m, age);
        EXPECT_EQ(m->TotalFeed, 0) << age;
        EXPECT_EQ(m->Density(4), 7) << age;
        EXPECT_EQ(m->Density(0), 0) << age;
    }
    auto m = soldFlock();
    m->FeedGainCalc = 1.9;
    m->BodyWeight(1, 42) = 0;
    CalcFlockEconomics(*m, "42,0");
    EXPECT_EQ(m->FeedGainCalc, 1.9);
    EXPECT_NEAR(m->TotalFeed, 4.7, 1e-12);
}

}  // namespace
}  // namespace avistrel
