// Growth runs of whole flocks: reference results, targets, diet changes, dilution and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/model/growth_run.h"
#include "support/growth_fixture.h"

namespace avistrel {
namespace {

using testing::setTypicalFlock;

std::unique_ptr<DataModel> typicalFlock(int sex) {
    auto m = std::make_unique<DataModel>();
    setTypicalFlock(*m, sex);
    return m;
}

// A mixed flock to a 2.5 kg mean weight on diets changed by amount, warm houses, crowded from
// about 1.1 kg, per-sex maintenance adjustments, a grower without its own calibration energy and
// farm dilution of the grower (rising dose) and the finisher (fixed dose).
std::unique_ptr<DataModel> warmCrowdedDilutedFlock() {
    auto m = typicalFlock(kMixed);
    m->DietChangeBasis = 1;
    m->DietAmount(1) = 0.4;
    m->DietAmount(2) = 1.6;
    m->TargetKind = 1;
    m->TargetValue = 2500;
    const double temps[] = {33, 29, 25, 24, 23};
    for (int w = 1; w <= 15; ++w) m->WeekTemp(w) = w <= 5 ? temps[w - 1] : 22;
    m->Density(0) = 14;
    m->Density(1) = 12;
    m->MaintAdj(1) = 0.05;
    m->MaintAdj(2) = -0.03;
    for (int s = 0; s <= 2; ++s) {
        m->DietEnergy(s, 2) = 0;
        m->DietEndAge(s, 1) = 10;
        m->DietEndAge(s, 2) = 24;
    }
    m->DilutionOn = true;
    m->DilutionIng = 1;
    const double diluent[14] = {3100, 12,   0.55, 0.28, 0.35, 0.15, 0.9,
                                0.55, 0.45, 0.2,  0.35, 0.8,  0.45, 0.55};
    for (int k = 1; k <= 14; ++k) m->NutMatrix(k + 1, 1) = diluent[k - 1];
    m->IngPrice(1) = 0.2;
    m->Dilution(2, 0) = 15;
    m->Dilution(2, 1) = 5;
    m->Dilution(2, 2) = 0.5;
    m->Dilution(3, 1) = 10;
    m->MillHaulCost = 0.01;
    return m;
}

// Females to 80 days, amino acids on an available basis with a calibrated efficiency.
std::unique_ptr<DataModel> oldFemales() {
    auto m = typicalFlock(kFemales);
    m->TargetValue = 80;
    m->AABasis = 1;
    m->CalibEnergyAdj = 0.02;
    return m;
}

// Males until they have eaten 3 kg each.
std::unique_ptr<DataModel> malesToFeed() {
    auto m = typicalFlock(kMales);
    m->TargetKind = 2;
    m->TargetValue = 3.0;
    return m;
}

struct Reference {
    const char* name;
    std::unique_ptr<DataModel> (*make)();
    int sex;
    int marketDay;
    double finalAge, finalWeight, feedGain;
    std::vector<std::pair<int, double>> weights;  // (day, g)
    std::vector<std::pair<int, double>> parts;    // (part, g) on the market day
    double dietFeed[3];                           // kg per bird
    double feedCost;                              // per bird, to the market day
};

// Results worked out for these flocks by a separate implementation of the model, written
// independently from the same description.
TEST(GrowthRunTest, FlocksGrowAsTheReferenceWorkedOut) {
    const Reference refs[] = {
        {"males 42 days",
         [] { return typicalFlock(kMales); },
         kMales,
         42,
         42,
         3.4516947427,
         1.4182371581,
         {{1, 50.254258},
          {2, 60.334631},
          {3, 75.085705},
          {7, 174.651070},
          {14, 491.622056},
          {21, 1038.102147},
          {28, 1787.194983},
          {35, 2622.996627},
          {42, 3451.694743}},
         {{2, 150.672595},
          {12, 433.542196},
          {14, 364.261063},
          {21, 54.178228},
          {27, 42.205976},
          {28, 250.503923}},
         {0.29795240389, 1.31418826124, 3.28318107754},
         1.80051768874},
        {"females 42 days",
         [] { return typicalFlock(kFemales); },
         kFemales,
         42,
         42,
         1.1740748642,
         1.8967201300,
         {{1, 44.631497},
          {2, 52.499846},
          {3, 63.036667},
          {7, 123.659106},
          {14, 253.248471},
          {21, 430.651594},
          {28, 654.834365},
          {35, 906.869160},
          {42, 1174.074864}},
         {{2, 42.724720},
          {12, 225.028032},
          {14, 103.206627},
          {21, 13.704973},
          {27, 22.953864},
          {28, 46.876387}},
         {0.19641457258, 0.625792473477, 1.40468438297},
         0.822053346823},
        {"mixed 42 days",
         [] { return typicalFlock(kMixed); },
         kMixed,
         42,
         42,
         2.3138950487,
         1.5398818847,
         {{1, 47.442878},
          {2, 56.417238},
          {3, 69.295581},
          {7, 149.495840},
          {14, 373.000292},
          {21, 735.156325},
          {28, 1221.949556},
          {35, 1765.938739},
          {42, 2313.895049}},
         {{2, 96.732359},
          {12, 329.517386},
          {14, 233.816958},
          {21, 33.954917},
          {27, 32.600079},
          {28, 148.751649}},
         {0.24757366092, 0.970752105024, 2.34479930274},
         1.31204301326},
        {"warm, crowded, diluted, by amount",
         warmCrowdedDilutedFlock,
         kMixed,
         47,
         46.467193675,
         2.5,
         1.667455606,
         {{1, 47.44324935},
          {3, 69.38317336},
          {10, 228.8987088},
          {20, 663.71501},
          {30, 1334.767907},
          {40, 2072.794511},
          {47, 2500}},
         {{2, 104.4972878},
          {12, 355.7487893},
          {14, 262.6187912},
          {18, 84.32899683},
          {21, 38.21927744},
          {27, 37.11040138},
          {28, 151.0333915}},
         {0.4, 1.6, 2.16863901501},
         1.52972947311},
        {"females 80 days",
         oldFemales,
         kFemales,
         80,
         80,
         2.62373513021,
         2.66983696295,
         {{1, 44.64269137},
          {3, 63.18748133},
          {10, 176.0082358},
          {20, 427.7870423},
          {30, 759.6318201},
          {40, 1139.375609},
          {50, 1563.188058},
          {60, 1973.678519},
          {70, 2340.101075},
          {75, 2499.840692},
          {80, 2623.73513}},
         {{2, 82.19433208},
          {12, 631.9296998},
          {14, 229.4865688},
          {18, 144.5521337},
          {21, 43.28650493},
          {27, 70.30569256},
          {28, 88.36621679}},
         {0.196440669589, 0.645030199892, 6.16347416212},
         2.54253844216},
        {"males to 3 kg of feed",
         malesToFeed,
         kMales,
         33,
         32.6633751279,
         2.34040226096,
         1.28183092712,
         {{1, 50.25425794}, {3, 75.08570488}, {10, 283.8688416}, {20, 944.0709656}, {30, 2021.315428}},
         {{2, 110.7274026},
          {12, 246.2521636},
          {14, 245.5064755},
          {18, 58.02045042},
          {21, 36.46576125},
          {27, 28.54940008},
          {28, 192.0486078}},
         {0.29795240389, 1.31418826124, 1.38785933487},
         1.11820186138},
    };
    for (const Reference& r : refs) {
        SCOPED_TRACE(r.name);
        auto m = r.make();
        const GrowthRunStatus status = RunGrowthModel(*m);
        ASSERT_EQ(status.outcome, GrowthOutcome::Reached);
        EXPECT_FALSE(m->GrowthError);
        EXPECT_EQ(m->MarketDay, r.marketDay);
        EXPECT_EQ(m->GrowEndDay, r.marketDay);
        EXPECT_NEAR(m->FinalAge, r.finalAge, 1e-8);
        EXPECT_NEAR(m->FinalWeight, r.finalWeight, 1e-9);
        EXPECT_NEAR(m->FeedGain, r.feedGain, 1e-9);
        for (auto [day, g] : r.weights) EXPECT_NEAR(m->BodyWeight(r.sex, day), g, 1e-6 * g) << "day " << day;
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(m->DietFeed(k), r.dietFeed[k - 1], 1e-9) << "diet " << k;
        EXPECT_NEAR(m->CumFeedCost(r.sex, r.marketDay), r.feedCost, 1e-9);
        for (auto [part, g] : r.parts) {
            EXPECT_NEAR(m->PartWt(r.sex, part, r.marketDay), g, 1e-6 * g) << "part " << part;
            EXPECT_DOUBLE_EQ(m->PartWtAtAge(part), m->PartWt(r.sex, part, r.marketDay));
        }
    }
}

TEST(GrowthRunTest, DilutedFlockBooksFeedDiluentAndCostAsTheReferenceWorkedOut) {
    auto m = warmCrowdedDilutedFlock();
    RunGrowthModel(*m);
    const int D = m->MarketDay;
    EXPECT_NEAR(m->FeedIntake(0, 99), 4.16863901501, 1e-9);
    EXPECT_NEAR(m->FeedIntake(1, 99), 5.85594652904, 1e-9);
    EXPECT_NEAR(m->FeedIntake(2, 99), 2.48133150097, 1e-9);
    EXPECT_NEAR(m->DietFeed(1), 0.4, 1e-12);
    EXPECT_NEAR(m->DietFeed(2), 1.6, 1e-12);
    EXPECT_NEAR(m->DietFeed(3), 2.16863901501, 1e-9);
    EXPECT_DOUBLE_EQ(m->DilutionFeed(0, 1), 0);
    EXPECT_NEAR(m->DilutionFeed(0, 2), 0.172803221142, 1e-9);
    EXPECT_NEAR(m->DilutionFeed(0, 3), 0.195935198905, 1e-9);
    EXPECT_NEAR(m->CumFeedCost(0, D - 1), 1.50239054034, 1e-9);
    EXPECT_NEAR(m->CumFeedCost(0, D), 1.52972947311, 1e-9);
    EXPECT_NEAR(m->BodyWeight(1, D), 3727.792074, 1e-5);
    EXPECT_NEAR(m->BodyWeight(2, D), 1272.207926, 1e-5);
}

// The price the run booked for day d: with no mill cost and no diluent, the day's cost over its
// intake is the price of the diet in force.
double priceOfDay(const DataModel& m, int sex, int d) {
    return (m.CumFeedCost(sex, d) - m.CumFeedCost(sex, d - 1)) / m.FeedIntake(sex, d);
}

void setPrices(DataModel& m, double p1, double p2, double p3) {
    m.DietCost(1) = p1;
    m.DietCost(2) = p2;
    m.DietCost(3) = p3;
}

TEST(GrowthRunTest, AgeTargetEndsOnTheWholeDayWithNothingCut) {
    auto at42 = typicalFlock(kMales);
    auto at43 = typicalFlock(kMales);
    at43->TargetValue = 43;
    RunGrowthModel(*at42);
    RunGrowthModel(*at43);
    EXPECT_EQ(at42->FinalAge, 42.0);
    EXPECT_EQ(at42->MarketDay, 42);
    EXPECT_EQ(at42->BodyWeight(1, 42), at43->BodyWeight(1, 42));
    EXPECT_EQ(at42->FeedIntake(1, 42), at43->FeedIntake(1, 42));
    EXPECT_EQ(at42->BodyWeight(1, 99), at42->BodyWeight(1, 42));
    EXPECT_DOUBLE_EQ(at42->FinalWeight, at42->BodyWeight(1, 42) / 1000);
}

TEST(GrowthRunTest, WeightAndFeedTargetsCutTheLastDayToTheTarget) {
    auto byAge = typicalFlock(kMales);
    byAge->TargetValue = 31;
    RunGrowthModel(*byAge);
    const double w29 = byAge->BodyWeight(1, 29), w30 = byAge->BodyWeight(1, 30);
    const double fullIntake30 = byAge->FeedIntake(1, 30);
    double fed29 = 0;
    for (int d = 1; d <= 29; ++d) fed29 += byAge->FeedIntake(1, d);

    struct Case {
        const char* what;
        int kind;
        double target;
        double fraction;  // of day 30
    };
    const Case cases[] = {
        {"weight part-way through day 30", 1, (w29 + w30) / 2, 0.5},
        // One gram above day 29 is a small part of day 30, not the whole of it.
        {"weight one gram above day 29", 1, w29 + 1, 1 / (w30 - w29)},
        {"feed part-way through day 30", 2, fed29 + 0.25 * fullIntake30, 0.25},
        {"feed one kg above day 29 ends on the day it is eaten", 2, fed29 + fullIntake30, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = typicalFlock(kMales);
        m->TargetKind = c.kind;
        m->TargetValue = c.target;
        ASSERT_EQ(RunGrowthModel(*m).outcome, GrowthOutcome::Reached);
        EXPECT_EQ(m->MarketDay, 30);
        EXPECT_NEAR(m->FinalAge, 29 + c.fraction, 1e-9);
        EXPECT_NEAR(m->BodyWeight(1, 30), w29 + c.fraction * (w30 - w29), 1e-9);
        EXPECT_NEAR(m->FeedIntake(1, 30), c.fraction * fullIntake30, 1e-12);
        EXPECT_NEAR(m->FeedIntake(1, 99), fed29 + c.fraction * fullIntake30, 1e-12);
        if (c.kind == 1) {
            EXPECT_NEAR(m->FinalWeight, c.target / 1000, 1e-12);
        } else {
            EXPECT_NEAR(m->FeedIntake(1, 99), c.target, 1e-12);
        }
        double perDiet = 0;
        for (int k = 1; k <= 3; ++k) perDiet += m->DietFeed(k);
        EXPECT_NEAR(perDiet, m->FeedIntake(1, 99), 1e-12);
        EXPECT_NEAR(m->FeedGain, m->FeedIntake(1, 99) / m->FinalWeight, 1e-12);
    }
}

TEST(GrowthRunTest, ATargetNotMetByDay97FailsWithoutTotals) {
    auto m = typicalFlock(kMales);
    m->TargetKind = 1;
    m->TargetValue = 20000;
    // A curve slow enough for the bird to be far from its mature weight on day 97.
    m->GrowthParam(1, 3) *= 0.7;
    m->FeedIntake(1, 99) = -1;  // totals of an earlier run
    const GrowthRunStatus status = RunGrowthModel(*m);
    EXPECT_EQ(status.outcome, GrowthOutcome::TargetMissed) << status.day;
    EXPECT_TRUE(m->GrowthError);
    EXPECT_EQ(m->GrowthErrorCode, kGrowthErrTargetMissed);
    EXPECT_EQ(m->FinalAge, 98);
    EXPECT_EQ(m->MarketDay, 98);
    EXPECT_GT(m->BodyWeight(1, 97), 5000);
    EXPECT_DOUBLE_EQ(m->FinalWeight, m->BodyWeight(1, 97) / 1000);
    EXPECT_EQ(m->FeedIntake(1, 99), -1);
}

TEST(GrowthRunTest, DietsChangeByAmountPassingTheExcessOnToTheNextDiet) {
    auto m = typicalFlock(kMales);
    m->DietChangeBasis = 1;
    m->DietAmount(1) = 0.4;
    m->DietAmount(2) = 1.6;
    m->DietAmount(3) = 0.5;  // the last diet never runs out unless the target is feed
    setPrices(*m, 1, 2, 3);
    RunGrowthModel(*m);

    double fed = 0;
    int crossing = 0;
    for (int d = 1; d <= 42 && !crossing; ++d)
        if ((fed += m->FeedIntake(1, d)) > 0.4) crossing = d;
    ASSERT_GT(crossing, 1);
    EXPECT_NEAR(priceOfDay(*m, 1, crossing), 1, 1e-12);
    EXPECT_NEAR(priceOfDay(*m, 1, crossing + 1), 2, 1e-12);
    EXPECT_DOUBLE_EQ(m->DietFeed(1), 0.4);
    EXPECT_DOUBLE_EQ(m->DietFeed(2), 1.6);
    EXPECT_NEAR(m->DietFeed(3), m->FeedIntake(1, 99) - 2.0, 1e-12);
    EXPECT_NEAR(priceOfDay(*m, 1, 41), 3, 1e-12);
}

TEST(GrowthRunTest, DietsChangeByAgeOnTheWholeDayAndBookWhatEachDietFed) {
    auto m = typicalFlock(kMales);
    for (int s = 0; s <= 2; ++s) m->DietEndAge(s, 1) = 21.7;
    // Amounts left from another programme must not cap what the diets are fed by age.
    m->DietAmount(1) = 0.01;
    m->DietAmount(2) = 0.01;
    setPrices(*m, 1, 2, 3);
    RunGrowthModel(*m);

    EXPECT_EQ(m->DietEndAge(1, 1), 21);
    EXPECT_NEAR(priceOfDay(*m, 1, 20), 1, 1e-12);
    EXPECT_NEAR(priceOfDay(*m, 1, 21), 2, 1e-12);
    EXPECT_NEAR(priceOfDay(*m, 1, 25), 3, 1e-12);
    double days1to20 = 0, days21to24 = 0;
    for (int d = 1; d <= 20; ++d) days1to20 += m->FeedIntake(1, d);
    for (int d = 21; d <= 24; ++d) days21to24 += m->FeedIntake(1, d);
    EXPECT_NEAR(m->DietFeed(1), days1to20, 1e-12);
    EXPECT_NEAR(m->DietFeed(2), days21to24, 1e-12);
    EXPECT_NEAR(m->DietFeed(3), m->FeedIntake(1, 99) - days1to20 - days21to24, 1e-12);
    for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(m->DietFeedWt(k), m->DietFeed(k));
    // Each change books the amount the diet was fed, counted from this run's start.
    EXPECT_NEAR(m->DietAmount(1), days1to20, 1e-12);
    EXPECT_NEAR(m->DietAmount(2), days21to24, 1e-12);
    RunGrowthModel(*m);
    EXPECT_NEAR(m->DietAmount(1), days1to20, 1e-12);
    EXPECT_NEAR(m->DietAmount(2), days21to24, 1e-12);
}

// A target met before the last diet starts, on a programme by age or by amount and to an age, a
// weight or a feed amount: the diets never reached were fed nothing at all, not a remainder left by
// summing the same days two ways (which would show as "0.000" where no feed shows as "0").
TEST(GrowthRunTest, ADietNeverReachedIsFedNothing) {
    struct Target {
        int kind;
        double value;
    };
    const std::vector<Target> targets = {{3, 5},   {3, 9},    {3, 12},  {3, 16},  {3, 19},  {3, 21},
                                         {1, 250}, {1, 400},  {1, 555}, {1, 700}, {1, 850}, {2, 0.35},
                                         {2, 0.5}, {2, 0.65}, {2, 0.8}, {2, 0.95}};
    for (const int basis : {0, 1})
        for (const Target& t : targets) {
            SCOPED_TRACE(std::to_string(basis) + " kind " + std::to_string(t.kind) + " to " +
                         std::to_string(t.value));
            auto m = typicalFlock(kMales);
            m->DietChangeBasis = basis;
            for (int s = 0; s <= 2; ++s) {
                m->DietEndAge(s, 1) = 10;
                m->DietEndAge(s, 2) = 24;
            }
            m->DietAmount(1) = 0.3;
            m->DietAmount(2) = 1.6;
            m->DietAmount(3) = 2.0;
            m->TargetKind = t.kind;
            m->TargetValue = t.value;
            const GrowthRunStatus status = RunGrowthModel(*m);
            ASSERT_EQ(status.outcome, GrowthOutcome::Reached);
            ASSERT_LT(status.diet, 3);
            EXPECT_EQ(m->DietFeed(3), 0.0);
            EXPECT_GT(m->DietFeed(status.diet), 0.0);
            double fed = 0;
            for (int k = 1; k <= 3; ++k) fed += m->DietFeed(k);
            EXPECT_NEAR(fed, m->FeedIntake(1, 99), 1e-12);
        }
}

TEST(GrowthRunTest, OneSexFlockLeavesTheOtherSexEmptyAndHalvesTheFlockTotal) {
    auto m = typicalFlock(kMales);
    RunGrowthModel(*m);
    for (int d = 1; d <= 42; ++d) {
        EXPECT_EQ(m->BodyWeight(2, d), 0);
        EXPECT_EQ(m->BodyWeight(0, d), 0);
        EXPECT_EQ(m->FeedIntake(2, d), 0);
    }
    EXPECT_EQ(m->FeedIntake(2, 99), 0);
    EXPECT_DOUBLE_EQ(m->FeedIntake(0, 99), m->FeedIntake(1, 99) / 2);
    EXPECT_NEAR(m->SolNutValue(0, 1), 3000 * m->DietFeed(1) + 3100 * m->DietFeed(2) + 3200 * m->DietFeed(3),
                1e-9);
}

// A grower diluted from the day it starts (age 14): 5 kg of diluent per 100 kg of diet rising by
// 0.5 a day to at most 8. The grower costs 1 and the diluent nothing, so a day's cost over its
// intake is 100 / (100 + dose).
std::unique_ptr<DataModel> dilutedGrower(double increase) {
    auto m = typicalFlock(kMales);
    for (int s = 0; s <= 2; ++s) m->DietEndAge(s, 1) = 14;
    setPrices(*m, 1, 1, 1);
    m->DilutionOn = true;
    m->DilutionIng = 2;
    m->NutMatrix(3, 2) = 10;  // protein of the diluent; its energy is 0
    m->Dilution(2, 0) = 8;
    m->Dilution(2, 1) = 5;
    m->Dilution(2, 2) = increase;
    return m;
}

double doseOfDay(const DataModel& m, int d) { return 100 / priceOfDay(m, 1, d) - 100; }

TEST(GrowthRunTest, FarmDilutionRisesDailyToItsMaximumAndIsBookedApart) {
    auto m = dilutedGrower(0.5);
    RunGrowthModel(*m);
    EXPECT_NEAR(doseOfDay(*m, 13), 0, 1e-9);  // starter: no dose
    EXPECT_NEAR(doseOfDay(*m, 14), 4.5, 1e-9);
    EXPECT_NEAR(doseOfDay(*m, 16), 5.5, 1e-9);
    EXPECT_NEAR(doseOfDay(*m, 20), 7.5, 1e-9);
    for (int d = 21; d <= 24; ++d) EXPECT_NEAR(doseOfDay(*m, d), 8, 1e-9) << d;
    EXPECT_NEAR(doseOfDay(*m, 25), 0, 1e-9);  // finisher: no dose

    double diluent = 0;
    for (int d = 14; d <= 24; ++d) {
        const double x = doseOfDay(*m, d);
        diluent += m->FeedIntake(1, d) * x / (x + 100);
    }
    EXPECT_NEAR(m->DilutionFeed(1, 2), diluent, 1e-12);
    EXPECT_EQ(m->DietFeedWt(7), m->DilutionFeed(1, 2));
    EXPECT_EQ(m->DilutionFeed(1, 3), 0);
    // On the last grower day the diet vector is the blend of grower and diluent.
    auto toDay24 = dilutedGrower(0.5);
    toDay24->TargetValue = 24;
    RunGrowthModel(*toDay24);
    EXPECT_NEAR(toDay24->CurDietNut(1), 100 * 3100 / 108.0, 1e-9);
    EXPECT_NEAR(toDay24->CurDietNut(2), (8 * 10 + 100 * 20) / 108.0, 1e-12);
}

TEST(GrowthRunTest, ANegativeDilutionIncreaseGivesNoDose) {
    for (double increase : {-3.0, -100.0}) {
        SCOPED_TRACE(increase);
        auto m = dilutedGrower(increase);
        ASSERT_EQ(RunGrowthModel(*m).outcome, GrowthOutcome::Reached);
        EXPECT_TRUE(std::isfinite(m->FinalWeight));
        for (int d = 14; d <= 24; ++d) EXPECT_NEAR(doseOfDay(*m, d), 0, 1e-9) << d;
        EXPECT_EQ(m->DilutionFeed(1, 2), 0);
    }
}

TEST(GrowthRunTest, DilutionOnWithoutADoseFeedsTheDietAsItStands) {
    auto m = typicalFlock(kMales);
    m->TargetValue = 5;
    m->DilutionOn = true;
    m->DilutionIng = 2;
    m->NutMatrix(2, 2) = 1000;
    m->AAIgnore(3) = 1;  // the untracked mask is for diet 1's load only
    RunGrowthModel(*m);
    for (int k = 1; k <= 14; ++k) EXPECT_DOUBLE_EQ(m->CurDietNut(k), m->DietTable(1, k)) << k;
    EXPECT_EQ(m->DilutionFeed(1, 1), 0);
}

TEST(GrowthRunTest, EveryFailureIsFlaggedAndTheNextRunStartsClean) {
    struct Case {
        const char* what;
        int sex;
        void (*spoil)(DataModel&);
        GrowthOutcome outcome;
        int code;
        int diet;
    };
    const Case cases[] = {
        {"first diet too low in energy", kMales, [](DataModel& m) { m.DietTable(1, 1) = 2200; },
         GrowthOutcome::FirstDietEnergyLow, kGrowthErrNoEnergy, 1},
        {"later diet without energy", kMales, [](DataModel& m) { m.DietTable(2, 1) = 0.5; },
         GrowthOutcome::DietEnergyInvalid, kGrowthErrNoEnergy, 2},
        {"males eat above 6 kg", kMixed, [](DataModel& m) { m.MaintAdj(1) = 2000; },
         GrowthOutcome::IntakeTooHigh, kGrowthErrMaleIntake, 1},
        {"females eat above 6 kg", kFemales, [](DataModel& m) { m.MaintAdj(2) = 2000; },
         GrowthOutcome::IntakeTooHigh, kGrowthErrFemaleIntake, 1},
        // Protein so far beyond the need that the model's intake comes out below 0.
        {"males on 60 % protein", kMales,
         [](DataModel& m) {
             for (int d = 1; d <= m.DietCount; ++d) m.DietTable(d, 2) = 60;
         },
         GrowthOutcome::IntakeNotPositive, kGrowthErrNoIntake, 1},
        {"mixed flock on 60 % protein", kMixed,
         [](DataModel& m) {
             for (int d = 1; d <= m.DietCount; ++d) m.DietTable(d, 2) = 60;
         },
         GrowthOutcome::IntakeNotPositive, kGrowthErrNoIntake, 1},
        // Males grown on towards 20 kg: near their mature weight the model's intake comes out below
        // 0 on an ordinary finisher, which is no protein surplus.
        {"males grown on towards their mature weight", kMales,
         [](DataModel& m) {
             m.TargetKind = 1;
             m.TargetValue = 20000;
         },
         GrowthOutcome::IntakeNotPositive, kGrowthErrNoIntake, 3},
        {"mixed flock grown on towards its mature weight", kMixed,
         [](DataModel& m) {
             m.TargetKind = 1;
             m.TargetValue = 20000;
         },
         GrowthOutcome::IntakeNotPositive, kGrowthErrNoIntake, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = typicalFlock(c.sex);
        c.spoil(*m);
        const GrowthRunStatus status = RunGrowthModel(*m);
        EXPECT_EQ(status.outcome, c.outcome);
        EXPECT_EQ(status.diet, c.diet);
        EXPECT_TRUE(m->GrowthError);
        EXPECT_EQ(m->GrowthErrorCode, c.code);
        if (c.outcome == GrowthOutcome::IntakeNotPositive) {
            // The first day whose intake is not above 0 is named, with that intake; every day before
            // it ate something.
            ASSERT_GE(status.day, 1);
            EXPECT_LE(status.intake, 0);
            // A flock on far too much protein stops while young, a small share of its mature weight;
            // one grown on towards its mature weight stops past the fastest growth of its curve.
            const bool mature = std::string(c.what).find("mature weight") != std::string::npos;
            EXPECT_EQ(status.nearMatureWeight, mature);
            int s = c.sex == kFemales ? kFemales : kMales;
            if (c.sex == kMixed && m->FeedIntake(kMales, status.day) > 0) s = kFemales;
            const double matureWeight = m->BodyWeight(s, 0) * std::exp(m->GrowthParam(s, 2));
            EXPECT_NEAR(status.matureShare, m->BodyWeight(s, status.day - 1) / matureWeight, 1e-12);
            if (mature) {
                EXPECT_GT(status.matureShare, 0.6);
            } else {
                EXPECT_LT(status.matureShare, 0.1);
            }
            for (int d = 1; d < status.day; ++d)
                for (const int s : {kMales, kFemales}) {
                    if (c.sex == kMixed || c.sex == s) {
                        EXPECT_GT(m->FeedIntake(s, d), 0) << d;
                    }
                }
        } else if (c.sex == kMixed) {
            EXPECT_GT(m->FeedIntake(1, 1), 6);
            EXPECT_EQ(m->BodyWeight(1, 1), 0);
            EXPECT_EQ(m->BodyWeight(2, 1), 0);  // the females are not grown on the failed day
        }

        auto good = typicalFlock(c.sex);
        good->GrowthError = true;
        good->GrowthErrorCode = c.code;
        EXPECT_EQ(RunGrowthModel(*good).outcome, GrowthOutcome::Reached);
        EXPECT_FALSE(good->GrowthError);
        EXPECT_EQ(good->GrowthErrorCode, 0);
    }
}

TEST(GrowthRunTest, ADietEnergyAbove4500IsTakenFromTheDietsEnergyMinimum) {
    auto plain = typicalFlock(kMales);
    auto repaired = typicalFlock(kMales);
    repaired->DietTable(2, 1) = 5000;
    repaired->NutRestrict(2, kMin, 1) = 3100;
    const GrowthRunStatus status = RunGrowthModel(*repaired);
    RunGrowthModel(*plain);
    EXPECT_EQ(repaired->DietTable(2, 1), 3100);
    EXPECT_EQ(repaired->FinalWeight, plain->FinalWeight);
    EXPECT_FALSE(status.energyRepaired);

    // A blend that lifts the day's energy above 4500 is repaired day by day, and said so.
    auto blended = dilutedGrower(0);
    blended->NutMatrix(2, 2) = 90000;
    EXPECT_TRUE(RunGrowthModel(*blended).energyRepaired);
}

TEST(GrowthRunTest, LysineUntrackedOrAbsentStillGrowsAFiniteFlock) {
    auto untracked = typicalFlock(kMales);
    untracked->AAIgnore(3) = 1;
    auto noLysine = typicalFlock(kMales);
    for (int k = 1; k <= 3; ++k) noLysine->DietTable(k, 5) = 0;
    for (DataModel* m : {untracked.get(), noLysine.get()}) {
        ASSERT_EQ(RunGrowthModel(*m).outcome, GrowthOutcome::Reached);
        EXPECT_TRUE(std::isfinite(m->FinalWeight));
        EXPECT_GT(m->FinalWeight, 1.0);
        for (int p = 2; p <= 28; ++p) EXPECT_TRUE(std::isfinite(m->PartWtAtAge(p))) << p;
    }
}

TEST(GrowthRunTest, ARunDoesNotDependOnTheRunBeforeIt) {
    // Diets so rich in amino acids that none is ever short: the run's own days name no limiting
    // amino acid, and none may be carried over from the run before.
    auto rich = [] {
        auto m = typicalFlock(kMixed);
        for (int k = 1; k <= 3; ++k)
            for (int r = 3; r <= 14; ++r) m->DietTable(k, r) *= 6;
        return m;
    };
    auto fresh = rich();
    RunGrowthModel(*fresh);

    auto reused = typicalFlock(kMixed);
    reused->DietChangeBasis = 1;
    reused->DietAmount(1) = 0.3;
    reused->DietAmount(2) = 1.3;
    RunGrowthModel(*reused);
    auto again = rich();
    for (int k = 1; k <= 3; ++k)
        for (int r = 3; r <= 14; ++r) reused->DietTable(k, r) = again->DietTable(k, r);
    reused->DietChangeBasis = 0;
    RunGrowthModel(*reused);

    for (int d = 1; d <= 42; ++d) {
        EXPECT_EQ(reused->BodyWeight(0, d), fresh->BodyWeight(0, d)) << d;
        EXPECT_EQ(reused->LimitingAAByDay(d), fresh->LimitingAAByDay(d)) << d;
    }
    for (int p = 2; p <= 28; ++p) EXPECT_EQ(reused->PartWtAtAge(p), fresh->PartWtAtAge(p)) << p;
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(reused->DietFeed(k), fresh->DietFeed(k)) << k;
}

// The days kept before a diet: a run that changes only that diet and the later ones grows on from
// them to the very results of a run from placement; a change to an earlier diet grows them anew.
TEST(GrowthRunTest, KeptDaysGiveTheResultsOfARunFromPlacement) {
    struct Case {
        const char* name;
        std::unique_ptr<DataModel> (*flock)();
        int diet;
    };
    const Case cases[] = {
        {"mixed by age, grower", [] { return typicalFlock(kMixed); }, 2},
        {"mixed by age, finisher", [] { return typicalFlock(kMixed); }, 3},
        {"by amount, crowded and diluted", warmCrowdedDilutedFlock, 2},
        {"by amount, crowded and diluted, finisher", warmCrowdedDilutedFlock, 3},
        {"old females", oldFemales, 3},
        {"males to feed", malesToFeed, 2},
    };
    auto richer = [](DataModel& m, int diet, double by) {
        m.DietTable(diet, 1) += 40 * by;
        for (int r = 2; r <= 14; ++r) m.DietTable(diet, r) *= 1 + 0.03 * by;
        m.DietCost(diet) *= 1 + 0.1 * by;
    };
    auto expectSameFlock = [](const DataModel& a, const DataModel& b) {
        EXPECT_TRUE(a.BodyWeight == b.BodyWeight);
        EXPECT_TRUE(a.FeedIntake == b.FeedIntake);
        EXPECT_TRUE(a.CumFeedCost == b.CumFeedCost);
        EXPECT_TRUE(a.PartWt == b.PartWt);
        EXPECT_TRUE(a.PartPct == b.PartPct);
        EXPECT_TRUE(a.AANeeds == b.AANeeds);
        EXPECT_TRUE(a.LimitingAAByDay == b.LimitingAAByDay);
        EXPECT_TRUE(a.DietFeed == b.DietFeed);
        EXPECT_TRUE(a.DilutionFeed == b.DilutionFeed);
        EXPECT_TRUE(a.DietAmount == b.DietAmount);
        EXPECT_TRUE(a.DietEndAge == b.DietEndAge);
        EXPECT_TRUE(a.PartWtAtAge == b.PartWtAtAge);
        EXPECT_EQ(a.FinalAge, b.FinalAge);
        EXPECT_EQ(a.FeedGain, b.FeedGain);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto kept = c.flock();
        auto fresh = c.flock();
        const auto endAge = kept->DietEndAge;
        const auto amount = kept->DietAmount;
        GrowthPrefix prefix;
        prefix.keepUntilDiet(c.diet);
        ASSERT_EQ(RunGrowthModel(*kept, &prefix).outcome, GrowthOutcome::Reached);
        for (double by : {1.0, -1.0}) {
            kept->DietEndAge = endAge;
            kept->DietAmount = amount;
            richer(*kept, c.diet, by);
            richer(*fresh, c.diet, by);
            ASSERT_EQ(RunGrowthModel(*kept, &prefix).outcome, GrowthOutcome::Reached);
            RunGrowthModel(*fresh);
            expectSameFlock(*kept, *fresh);
        }
        EXPECT_EQ(prefix.resumedRuns(), 2);

        // An earlier diet changed: nothing kept is taken back.
        kept->DietEndAge = endAge;
        kept->DietAmount = amount;
        richer(*kept, 1, 1);
        richer(*fresh, 1, 1);
        RunGrowthModel(*kept, &prefix);
        RunGrowthModel(*fresh);
        EXPECT_EQ(prefix.resumedRuns(), 2);
        expectSameFlock(*kept, *fresh);
    }
}

}  // namespace
}  // namespace avistrel
