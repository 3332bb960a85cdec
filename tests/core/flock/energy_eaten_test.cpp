// Energy eaten per bird and the calcium and phosphorus advised per diet.
#include "core/flock/energy_eaten.h"

#include <gtest/gtest.h>

#include <memory>

namespace avistrel {
namespace {

TEST(EnergyEatenTest, DietEnergyPlusTheDiluentAtItsOwnEnergy) {
    auto m = std::make_unique<DataModel>();
    m->FlockSex = kFemales;
    m->DietCount = 2;
    m->DietFeed(1) = 1.5;
    m->DietFeed(2) = 2.5;
    m->DietTable(1, 1) = 3000;
    m->DietTable(2, 1) = 3200;
    m->LPMatrix(2, 0) = 999;  // the energy row's bound
    EXPECT_DOUBLE_EQ(SumEnergyEaten(*m), 1.5 * 3000 + 2.5 * 3200);

    // 0.5 kg of wheat at 31 per 1 % of inclusion (3100 per kg) eaten with diet 2, by the females.
    m->DilutionIng = 7;
    m->LPMatrix(2, 7) = 31;
    m->DilutionFeed(kFemales, 2) = 0.5;
    m->DilutionFeed(kMales, 2) = 0.9;
    EXPECT_DOUBLE_EQ(SumEnergyEaten(*m), 1.5 * 3000 + 2.0 * 3200 + 0.5 * 3100);

    m->DietCount = 0;
    EXPECT_DOUBLE_EQ(SumEnergyEaten(*m), 0);
}

// Males gain 80 g a day, females 120 g, both eating 105 g: 1.05 x 80 / 105 = 0.80 % calcium on the
// male curve, 1.20 % on the female one. Males gain 300 g more on day 22 than on the days around it.
std::unique_ptr<DataModel> steadyGrowout() {
    auto m = std::make_unique<DataModel>();
    for (int d = 0; d <= kMaxDay; ++d) {
        m->BodyWeight(kMales, d) = 100 + 80.0 * d + (d >= 22 ? 300 : 0);
        m->BodyWeight(kFemales, d) = 100 + 120.0 * d;
        m->FeedIntake(kMales, d) = 0.105;
        m->FeedIntake(kFemales, d) = 0.105;
    }
    m->FlockSex = kMixed;
    m->DietCount = 2;
    m->DietEndAge(kMixed, 1) = 20.5;
    for (int k = 0; k <= kMaxDiet; ++k) m->CaSuggest(k) = m->AvPSuggest(k) = -1;
    return m;
}

TEST(CaPhosTest, FirstDietHasAFloorLaterDietsDoNot) {
    struct Case {
        int shownSex;
        double firstDiet, laterDiet;
    };
    for (const Case& c : {Case{kMixed, 0.93, 0.80}, Case{kMales, 0.93, 0.80}, Case{kFemales, 1.20, 1.20}}) {
        auto m = steadyGrowout();
        ASSERT_TRUE(CalcCaPhos(*m, c.shownSex).ok);
        EXPECT_NEAR(m->CaSuggest(1), c.firstDiet, 1e-12) << "sex " << c.shownSex;
        EXPECT_NEAR(m->AvPSuggest(1), c.firstDiet / 2, 1e-12);
        EXPECT_NEAR(m->CaSuggest(2), c.laterDiet, 1e-12);
        EXPECT_NEAR(m->AvPSuggest(2), c.laterDiet / 2, 1e-12);
        EXPECT_DOUBLE_EQ(m->CaSuggest(3), -1);
    }
}

TEST(CaPhosTest, WindowAroundThePreviousDietsEndRoundedToTheEvenDay) {
    // The end age is read from the flock's own column even when another sex is shown.
    struct Case {
        double endAge, calcium;
    };
    // 20.5 -> day 20, days 19..21 miss the jump; 21.5 -> day 22 and 22.5 -> day 22 take it in.
    const double withJump = 1.05 * (240.0 + 300) / 315;
    for (const Case& c : {Case{20.5, 0.80}, Case{21.5, withJump}, Case{22.5, withJump}, Case{20.4, 0.80}}) {
        auto m = steadyGrowout();
        m->FlockSex = kFemales;
        m->DietEndAge(kFemales, 1) = c.endAge;
        m->DietEndAge(kMixed, 1) = 50;
        ASSERT_TRUE(CalcCaPhos(*m, kMales).ok);
        EXPECT_NEAR(m->CaSuggest(2), c.calcium, 1e-12) << "end age " << c.endAge;
    }
}

TEST(CaPhosTest, ADietItCannotAdviseOnStopsTheTable) {
    struct Case {
        double endAge2;
        double intakeDay30;
    };
    // Diet 3 starts on day 100, past the last day with a following day; or eats nothing.
    for (const Case& c : {Case{99.6, 0.105}, Case{0.4, 0.105}, Case{30, 0.0}}) {
        auto m = steadyGrowout();
        m->DietCount = 4;
        m->DietEndAge(kMixed, 2) = c.endAge2;
        for (int d = 29; d <= 31; ++d) m->FeedIntake(kMales, d) = c.intakeDay30;
        const CaPhosOutcome out = CalcCaPhos(*m, kMales);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.failedDiet, 3);
        EXPECT_NEAR(m->CaSuggest(2), 0.80, 1e-12);
        EXPECT_DOUBLE_EQ(m->CaSuggest(3), -1);
        EXPECT_DOUBLE_EQ(m->CaSuggest(4), -1);
    }
}

}  // namespace
}  // namespace avistrel
