// Sale ages, daily shares and whole-flock figures of thinned and split flocks.
#include "core/flock/thinning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/model/growth_run.h"
#include "support/growth_fixture.h"

namespace avistrel {
namespace {

// A growout on straight lines, easy to follow by hand: males weigh 40 + 50 d g, females 40 + 40 d g,
// the mixed flock the mean; every bird eats 0.01 d kg on day d at 0.3 per kg of feed. Two diets,
// the first ending at 20.5 days; market at day 40.
std::unique_ptr<DataModel> straightLineGrowout(int flockSex) {
    auto m = std::make_unique<DataModel>();
    m->FlockSex = flockSex;
    for (int d = 0; d <= kMaxDay; ++d) {
        m->BodyWeight(kMales, d) = 40 + 50.0 * d;
        m->BodyWeight(kFemales, d) = 40 + 40.0 * d;
        m->BodyWeight(kMixed, d) = 40 + 45.0 * d;
        for (int s = 0; s <= 2; ++s) {
            m->FeedIntake(s, d) = d == 0 ? 0 : 0.01 * d;
            m->CumFeedCost(s, d) = 0.3 * 0.005 * d * (d + 1);
        }
    }
    m->MarketDay = 40;
    m->FinalAge = 40;
    m->FinalWeight = m->BodyWeight(flockSex, 40) / 1000;
    m->DietCount = 2;
    m->DietEndAge(flockSex, 1) = 20.5;
    m->DietFeed(1) = 0.005 * 20 * 21 + 0.5 * 0.21;
    m->DietFeed(2) = 0.005 * 40 * 41 - m->DietFeed(1);
    // Amounts typed for the programme, which the last growout need not have followed.
    m->DietAmount(1) = 9;
    m->DietAmount(2) = 9;
    m->ChickCost = 0.35;
    m->ThinType = 2;
    return m;
}

void plan(DataModel& m, int k, double percentRemoved, double percentMales, double weightKg) {
    m.ThinPlan(k, 0) = percentRemoved;
    m.ThinPlan(k, 1) = percentMales;
    m.ThinPlan(k, 2) = 100 - percentMales;
    for (int c = 0; c <= 2; ++c) m.ThinLiveWt(k, c) = weightKg;
}

double sumThinValue(const DataModel& m) {
    double sum = 0;
    for (int k = 1; k <= m.DietCount; ++k) sum += m.ThinValue(k, m.FlockSex);
    return sum;
}

TEST(ThinningTest, TwoThinningsOfAMaleFlockWorkedByHand) {
    auto m = straightLineGrowout(kMales);
    m->NumThin = 2;
    plan(*m, 1, 30, 0, 1.3);  // 1300 g: between day 25 (1290) and 26 (1340), f = 0.2
    plan(*m, 2, 20, 0, 1.8);  // 1800 g: between day 35 (1790) and 36 (1840), f = 0.2
    ASSERT_EQ(CalcThinning(*m).status, ThinningStatus::Done);

    EXPECT_NEAR(m->FlockTarget(1), 25.2, 1e-12);
    EXPECT_NEAR(m->FlockTarget(2), 35.2, 1e-12);
    EXPECT_DOUBLE_EQ(m->FlockTarget(3), 40);
    // The birds removed on day 26 are there for its first fifth.
    const std::vector<std::pair<int, double>> shares = {{1, 100}, {25, 100}, {26, 76}, {27, 70}, {35, 70},
                                                        {36, 54}, {37, 50},  {40, 50}, {50, 50}};
    for (auto [day, share] : shares) EXPECT_NEAR(m->FlockShare(kMales, day), share, 1e-12) << "day " << day;

    EXPECT_NEAR(m->ThinResult(1, kMales), 0.975 + 0.2 * 0.078, 1e-12);
    EXPECT_NEAR(m->ThinWeight(1, kMales), (3.25 + 0.2 * 0.26) / 1.3, 1e-12);
    EXPECT_NEAR(m->ThinWeight(2, kMales), (6.3 + 0.2 * 0.36) / 1.8, 1e-12);
    EXPECT_NEAR(m->ThinWeight(3, kMales), 8.2 / 2.04, 1e-12);
    EXPECT_NEAR(m->ThinLiveWt(3, kMales), 2.04, 1e-12);
    EXPECT_NEAR(m->ThinPlan(3, 0), 50, 1e-12);

    EXPECT_NEAR(m->ThinCost, 0.35 + 0.003 * 636.5, 1e-12);
    EXPECT_NEAR(m->ThinValue(1, kMales), 2.205, 1e-12);
    EXPECT_NEAR(m->ThinValue(2, kMales), 6.365 - 2.205, 1e-12);
    EXPECT_NEAR(m->ThinBirds, 1.3 * 0.3 + 1.8 * 0.2 + 2.04 * 0.5, 1e-12);
    EXPECT_NEAR(m->TotalFeed, 6.365, 1e-12);
    EXPECT_NEAR(m->ThinTotal, 6.365 / 1.77, 1e-12);
}

// The feed booked day by day to the birds present must equal the feed of every bird sold,
// whatever the plan: thinnings on separate days, on the same day, on consecutive days, seven of
// them, and a row that removes nothing.
TEST(ThinningTest, DailyFeedAgreesWithTheFeedOfTheBirdsSold) {
    struct Row {
        double percent, weightKg;
    };
    const std::vector<std::vector<Row>> plans = {
        {{30, 1.3}, {20, 1.6}},
        {{10, 1.30}, {15, 1.32}},  // both reached on one day by single-sex flocks
        {{10, 1.30}, {15, 1.35}},  // days 26 and 27 for males
        {{5, 0.5}, {5, 0.8}, {5, 1.0}, {5, 1.2}, {5, 1.4}, {5, 1.5}, {5, 1.6}},
        {{0, 1.0}, {25, 1.6}},
    };
    for (int sex = 0; sex <= 2; ++sex) {
        for (const auto& rows : plans) {
            auto m = straightLineGrowout(sex);
            m->NumThin = static_cast<int>(rows.size());
            double removed = 0;
            for (int k = 1; k <= m->NumThin; ++k) {
                plan(*m, k, rows[k - 1].percent, 50, rows[k - 1].weightKg);
                removed += rows[k - 1].percent;
            }
            ASSERT_EQ(CalcThinning(*m).status, ThinningStatus::Done);
            EXPECT_NEAR(sumThinValue(*m), m->TotalFeed, 1e-12) << "sex " << sex << ", " << rows.size();
            EXPECT_NEAR(m->ThinPlan(m->NumThin + 1, 0), 100 - removed, 1e-12);
            for (int d = 2; d <= 50; ++d) EXPECT_LE(m->FlockShare(sex, d), m->FlockShare(sex, d - 1) + 1e-12);
        }
    }
}

TEST(ThinningTest, EachSingleSexFlockThinsOnItsOwnWeights) {
    // 1.24 kg: males reach it on day 24 exactly, females on day 30 exactly.
    for (auto [sex, age] : {std::pair{kMales, 24.0}, std::pair{kFemales, 30.0}}) {
        auto m = straightLineGrowout(sex);
        m->NumThin = 1;
        plan(*m, 1, 40, 50, 1.24);
        ASSERT_EQ(CalcThinning(*m).status, ThinningStatus::Done);
        EXPECT_DOUBLE_EQ(m->FlockTarget(1), age) << "sex " << sex;
        // Taken at the very end of the day, the birds count whole for that day.
        EXPECT_DOUBLE_EQ(m->FlockShare(sex, static_cast<int>(age)), 100);
        EXPECT_DOUBLE_EQ(m->FlockShare(sex, static_cast<int>(age) + 1), 60);
        EXPECT_DOUBLE_EQ(m->FlockShare(kMixed, 30), 0);  // the mixed column of a single-sex flock
    }
}

TEST(ThinningTest, ASplitSellsTheFemalesOfAMixedFlockOnTheirWeight) {
    auto m = straightLineGrowout(kMixed);
    m->ThinType = 1;
    m->NumThin = 5;            // a split is one sale whatever the count says
    plan(*m, 1, 50, 0, 1.3);   // females reach 1300 g at 31.5 days (1280 g on day 31, 1320 on day 32)
    plan(*m, 2, 30, 50, 1.5);  // not used
    ASSERT_EQ(CalcThinning(*m).status, ThinningStatus::Done);

    EXPECT_EQ(m->NumThin, 1);
    EXPECT_NEAR(m->FlockTarget(1), 31.5, 1e-12);
    EXPECT_DOUBLE_EQ(m->FlockTarget(2), 40);  // the final sale right after the one thinning
    EXPECT_NEAR(m->FlockShare(kMixed, 32), 75, 1e-12);
    EXPECT_NEAR(m->FlockShare(kFemales, 32), 25, 1e-12);
    EXPECT_NEAR(m->FlockShare(kMales, 32), 50, 1e-12);
    EXPECT_NEAR(m->FlockShare(kMixed, 33), 50, 1e-12);
    EXPECT_NEAR(m->FlockShare(kFemales, 33), 0, 1e-12);
    EXPECT_NEAR(m->FlockShare(kMales, 45), 50, 1e-12);
    // The cost at the split is kept for each sex.
    for (int c = 0; c <= 2; ++c)
        EXPECT_NEAR(m->ThinResult(1, c),
                    m->CumFeedCost(c, 31) + 0.5 * (m->CumFeedCost(c, 32) - m->CumFeedCost(c, 31)), 1e-12);
}

TEST(ThinningTest, WithoutAThinningBeforeMarketTheFlockKeepsItsOwnFeedToGain) {
    auto m = straightLineGrowout(kFemales);
    m->NumThin = 1;
    plan(*m, 1, 0, 50, 1.0);
    ASSERT_EQ(CalcThinning(*m).status, ThinningStatus::Done);
    EXPECT_NEAR(m->ThinTotal, 8.2 / m->FinalWeight, 1e-12);
    EXPECT_NEAR(m->ThinCost, m->ChickCost + m->CumFeedCost(kFemales, 40), 1e-12);
}

TEST(ThinningTest, AWeightBeyondTheMarketDayIsReported) {
    auto m = straightLineGrowout(kMales);
    // Rows past the market day still hold a longer growout's heavier birds.
    for (int d = 41; d <= kMaxDay; ++d) m->BodyWeight(kMales, d) = 5000;
    m->NumThin = 2;
    plan(*m, 1, 30, 0, 1.3);
    plan(*m, 2, 20, 0, 2.5);  // the males weigh 2040 g at market
    const ThinningOutcome out = CalcThinning(*m);
    EXPECT_EQ(out.status, ThinningStatus::WeightNotReached);
    EXPECT_EQ(out.thinning, 2);
    EXPECT_NEAR(m->FlockTarget(1), 25.2, 1e-12);
}

TEST(ThinningTest, AThinningOnTheLastDayOfTheTableStaysInsideIt) {
    auto m = straightLineGrowout(kMales);
    m->MarketDay = kMaxDay;
    m->FinalAge = kMaxDay;
    m->FinalWeight = m->BodyWeight(kMales, kMaxDay) / 1000;
    m->NumThin = 1;
    plan(*m, 1, 30, 0, m->FinalWeight);  // met exactly on day 100
    ASSERT_EQ(CalcThinning(*m).status, ThinningStatus::Done);
    EXPECT_DOUBLE_EQ(m->FlockTarget(1), kMaxDay);
    EXPECT_NEAR(m->ThinPlan(2, 0), 70, 1e-12);
}

TEST(ThinningTest, PlansAndGrowoutsItCannotUse) {
    auto m = straightLineGrowout(kMales);
    m->ThinType = 0;
    m->NumThin = 1;
    plan(*m, 1, 30, 0, 1.3);
    EXPECT_EQ(CalcThinning(*m).status, ThinningStatus::NotThinned);
    EXPECT_DOUBLE_EQ(m->FlockTarget(1), 0);

    m->ThinType = 2;
    m->NumThin = 8;
    EXPECT_EQ(CalcThinning(*m).status, ThinningStatus::InvalidPlan);
    m->NumThin = 1;
    m->MarketDay = 0;
    EXPECT_EQ(CalcThinning(*m).status, ThinningStatus::NoGrowout);
}

// On a real growout of each sex, with diets changed by age and by amount: a plan that removes
// nobody leaves the flock's own feed-to-gain, feed cost and feed of each diet, and a real plan books
// the same feed day by day as the birds sold ate, the diets eaten before the first removal whole.
TEST(ThinningTest, ARealGrowoutThinsConsistently) {
    for (int basis = 0; basis <= 1; ++basis) {
        for (int sex = 0; sex <= 2; ++sex) {
            SCOPED_TRACE("sex " + std::to_string(sex) + (basis ? ", diets by amount" : ", diets by age"));
            auto m = std::make_unique<DataModel>();
            testing::setTypicalFlock(*m, sex);
            m->DietChangeBasis = basis;
            m->DietAmount(1) = 0.4;
            m->DietAmount(2) = 1.6;
            m->TargetKind = 1;
            m->TargetValue = 2400;
            ASSERT_EQ(RunGrowthModel(*m).outcome, GrowthOutcome::Reached);
            m->ChickCost = 0.3;
            m->ThinType = 2;
            m->NumThin = 1;
            plan(*m, 1, 0, 50, 1.5);
            ASSERT_EQ(CalcThinning(*m).status, ThinningStatus::Done);
            EXPECT_NEAR(m->ThinTotal, m->FeedGain, 1e-9);
            EXPECT_NEAR(m->ThinCost, m->ChickCost + m->CumFeedCost(sex, m->MarketDay), 1e-9);
            for (int k = 1; k <= 3; ++k)
                EXPECT_NEAR(m->ThinValue(k, sex), m->DietFeed(k), 1e-12) << "diet " << k;

            m->NumThin = 2;
            plan(*m, 1, 20, 50, 1.5);
            plan(*m, 2, 30, 50, 2.0);
            ASSERT_EQ(CalcThinning(*m).status, ThinningStatus::Done);
            EXPECT_NEAR(sumThinValue(*m), m->TotalFeed, 1e-9);
            EXPECT_GT(m->FlockTarget(1), 20);
            EXPECT_LT(m->FlockTarget(2), m->FinalAge);
            // A diet eaten up before the day of the first thinning is booked whole; the finisher
            // is eaten by fewer birds.
            const int firstThinningDay = static_cast<int>(std::floor(m->FlockTarget(1))) + 1;
            double eatenBefore = 0;
            for (int d = 1; d < firstThinningDay; ++d) eatenBefore += m->FeedIntake(sex, d);
            ASSERT_LT(m->DietFeed(1), eatenBefore);
            double dietEnd = 0;
            for (int k = 1; k <= 2; ++k) {
                dietEnd += m->DietFeed(k);
                if (dietEnd <= eatenBefore) {
                    EXPECT_NEAR(m->ThinValue(k, sex), m->DietFeed(k), 1e-12) << "diet " << k;
                }
            }
            EXPECT_LT(m->ThinValue(3, sex), m->DietFeed(3));
        }
    }
}

}  // namespace
}  // namespace avistrel
