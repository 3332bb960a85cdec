// The daily growth step: passes of the gain correction, the sexes of a flock, house temperature,
// stocking density and the amino-acid balance.
#include <gtest/gtest.h>

#include <memory>

#include "core/model/growth_day.h"
#include "core/model/growth_run.h"
#include "support/growth_fixture.h"

namespace avistrel {
namespace {

std::unique_ptr<DataModel> flockToAge(int sex, int age, void (*change)(DataModel&) = nullptr) {
    auto m = std::make_unique<DataModel>();
    testing::setTypicalFlock(*m, sex);
    m->TargetValue = age;
    if (change) change(*m);
    RunGrowthModel(*m);
    return m;
}

TEST(GrowthDayTest, DayThreeRepeatsItsCorrectionUntilTheRunHasMadeElevenPasses) {
    struct Case {
        int sex;
        int passesBefore;  // one pass per grown sex on each of days 1 and 2
        int passesAfter;
    };
    // Nine passes for a single sex on day 3; for a mixed flock seven for the males, one for the females.
    for (const Case c : {Case{kMales, 2, 11}, Case{kFemales, 2, 11}, Case{kMixed, 4, 12}}) {
        SCOPED_TRACE(c.sex);
        auto m = flockToAge(c.sex, 2);
        const auto byRun = flockToAge(c.sex, 3);
        int diet = 1;
        int passes = c.passesBefore;
        GrowOneDay(*m, 3, diet, passes);
        EXPECT_EQ(passes, c.passesAfter);
        EXPECT_EQ(m->BodyWeight(c.sex, 3), byRun->BodyWeight(c.sex, 3));
        GrowOneDay(*m, 4, diet, passes);
        EXPECT_EQ(passes, c.passesAfter + (c.sex == kMixed ? 2 : 1));
    }
}

TEST(GrowthDayTest, MixedFlockIsTheMeanOfTheSexes) {
    const auto m = flockToAge(kMixed, 30);
    for (int d : {1, 15, 30}) {
        EXPECT_EQ(m->BodyWeight(0, d), (m->BodyWeight(1, d) + m->BodyWeight(2, d)) * 0.5);
        EXPECT_EQ(m->FeedIntake(0, d), (m->FeedIntake(1, d) + m->FeedIntake(2, d)) * 0.5);
        for (int p : {2, 12, 28}) {
            EXPECT_EQ(m->PartWt(0, p, d), (m->PartWt(1, p, d) + m->PartWt(2, p, d)) * 0.5);
            EXPECT_DOUBLE_EQ(m->PartPct(0, p, d), m->PartWt(0, p, d) * 100 / m->BodyWeight(0, d));
        }
    }
}

TEST(GrowthDayTest, WarmHousesSlowGrowthFromTheSecondWeek) {
    const auto plain = flockToAge(kMales, 10);
    const auto warm = flockToAge(kMales, 10, [](DataModel& m) { m.WeekTemp(2) = 32; });
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(warm->BodyWeight(1, d), plain->BodyWeight(1, d)) << d;
    for (int d = 8; d <= 10; ++d)
        EXPECT_LT(warm->BodyWeight(1, d) - warm->BodyWeight(1, d - 1),
                  plain->BodyWeight(1, d) - plain->BodyWeight(1, d - 1))
            << d;
}

TEST(GrowthDayTest, CrowdingCountsOnlyAbove16KgPerSquareMetre) {
    const auto open = flockToAge(kMales, 42);
    const auto crowded = flockToAge(kMales, 42, [](DataModel& m) {
        m.Density(0) = 10;  // birds per square metre
        m.Density(1) = 8;
    });
    int firstCrowded = 0;
    for (int d = 1; d <= 42 && !firstCrowded; ++d)
        if (open->BodyWeight(1, d - 1) * 10 / 1000 > 16) firstCrowded = d;
    ASSERT_GT(firstCrowded, 20);
    EXPECT_EQ(crowded->BodyWeight(1, firstCrowded - 1), open->BodyWeight(1, firstCrowded - 1));
    // Crowding moves the bird along its curve, which changes the gain from that day on.
    EXPECT_NE(crowded->BodyWeight(1, firstCrowded), open->BodyWeight(1, firstCrowded));
    EXPECT_NE(crowded->FinalWeight, open->FinalWeight);
}

TEST(GrowthDayTest, LimitingAminoAcidIsRecordedWithItsNeedAndRatio) {
    const auto m = flockToAge(kMales, 42);
    for (int d : {5, 20, 42}) {
        const int a = m->LimitingAAByDay(d);
        ASSERT_GE(a, 1);
        EXPECT_EQ(m->AANeeds(1, d, 13), a);
        EXPECT_EQ(m->AANeeds(1, d, 0), m->AANeeds(1, d, a));
        EXPECT_GT(m->AANeeds(1, d, 5), 0);
        EXPECT_LT(m->DayRecordB(d), 2.0);
    }
    // The typical diets are shortest in threonine early and in methionine late.
    EXPECT_EQ(m->LimitingAAByDay(5), 9);
    EXPECT_EQ(m->LimitingAAByDay(42), 8);

    // An amino acid the diets do not hold counts as plentiful and never limits, though its need
    // is still worked out.
    const auto noThreonine = flockToAge(kMales, 42, [](DataModel& m) {
        for (int k = 1; k <= 3; ++k) m.DietTable(k, 11) = 0;
    });
    for (int d = 1; d <= 42; ++d) EXPECT_NE(noThreonine->LimitingAAByDay(d), 9) << d;
    EXPECT_GT(noThreonine->AANeeds(1, 20, 9), 0);
}

}  // namespace
}  // namespace avistrel
