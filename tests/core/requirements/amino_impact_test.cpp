// The amino-acid impact study on the demo location: it runs without a message, puts back every table
// it changes, and its answers agree with Current Calcs run on them.
#include <gtest/gtest.h>

#include "core/requirements/amino_impact.h"
#include "support/demo_flock.h"

namespace avistrel::core {
namespace {

TEST(AminoImpactDemo, LowersBindingMinimumsRestoresTheModelAndAgreesWithCurrentCalc) {
    testing::DemoFlock demo;
    ASSERT_EQ(demo.problem, "");
    ASSERT_TRUE(demo.run().completed());
    DataModel& m = demo.m;
    AminoImpact study;
    const ImpactInputs none{demo.g.GridCurrFeed, "", true};
    EXPECT_EQ(runAminoImpact(m, *demo.lp, none, study, [](int) {}), ImpactStart::NoCurrentCalc);

    const auto restrictions = m.NutRestrict;
    const auto diets = m.DietTable;
    const auto weights = m.BodyWeight;
    const double finalAge = m.FinalAge;
    const double feedGain = TextToDouble(demo.form.TextCurrFG);
    int told = 0;
    const ImpactInputs in{demo.g.GridCurrFeed, demo.form.textCurrLivewt, true};
    ASSERT_EQ(runAminoImpact(m, *demo.lp, in, study, [&](int done) { told = done; }), ImpactStart::Ran);
    EXPECT_TRUE(demo.prompter.shown().empty()) << "no message during the study";
    EXPECT_GT(study.growouts, 10);
    EXPECT_EQ(told, study.growouts);
    // The count shown is of the minimum search; the impact table's growouts follow it.
    const int searched = std::stoi(study.GridAAMin.textMatrix(kImpactCountRow, 1));
    EXPECT_GT(searched, 0);
    EXPECT_LT(searched, study.growouts);
    EXPECT_NEAR(study.baseFeedGain, feedGain, 0.001);
    EXPECT_TRUE(study.impactTableWhole);
    EXPECT_TRUE(m.NutRestrict == restrictions) << "the restrictions are put back";
    EXPECT_TRUE(m.DietTable == diets);
    EXPECT_TRUE(m.BodyWeight == weights) << "the growth results are the Current Calc's again";
    EXPECT_EQ(m.FinalAge, finalAge);

    // Minimums only come down, and a minimum that was 0 stays 0.
    bool lowered = false;
    for (int d = 1; d <= m.DietCount; ++d)
        for (int n = kImpactFirstItem; n <= kImpactLastItem; ++n) {
            const double found = TextToDouble(study.GridAAMin.textMatrix(n, d));
            EXPECT_LE(found, restrictions(d, kMin, n) + 1e-9) << d << "," << n;
            if (restrictions(d, kMin, n) == 0) {
                EXPECT_EQ(found, 0);
            }
            lowered = lowered || found < restrictions(d, kMin, n) - 1e-9;
        }
    EXPECT_TRUE(lowered) << "the demo's diets have minimums that cost more than they give";
    EXPECT_FALSE(impactRequirementText(m, study, 5, 1).empty());

    // Point 2: 10 % more of the first nutrient in diet 1, run as a Current Calc on the given diets,
    // gives the feed-to-gain of the impact table.
    {
        ASSERT_FALSE(study.markedItems.empty());
        const int n = study.markedItems.front();
        testing::DemoFlock given;
        ASSERT_TRUE(given.run().completed());
        given.form.costChoice = kGivenCosts;
        Grid& feed = given.g.GridCurrFeed;
        feed.setTextMatrix(n + 3, 1, std::to_string(given.m.DietTableSave(1, n) * 1.1));
        ASSERT_TRUE(given.run().completed()) << ::testing::PrintToString(given.prompter.shown());
        EXPECT_NEAR(TextToDouble(given.form.TextCurrFG), TextToDouble(study.Grid1.textMatrix(1, 1)), 0.005)
            << "nutrient " << n;
    }

    // Point 1: the minimums found, transferred and run as a Current Calc, cost what the study found
    // and keep feed-to-gain within its bound.
    transferImpactDiets(m, study, demo.g.GridCurrFeed, 1, m.DietCount);
    ASSERT_TRUE(demo.run().completed());
    EXPECT_NEAR(m.FeedCostPerBird, TextToDouble(study.GridAAMin.textMatrix(1, 3)), 0.002);
    EXPECT_LE(TextToDouble(demo.form.TextCurrFG), feedGain + 0.02 + 0.001);
}

// The study puts back only what its trials change: a value the user changed in another window while
// it ran (its progress lets the program answer the user) is not rolled back, while the restrictions
// and growth results the trials went through are.
TEST(AminoImpactDemo, KeepsWhatTheUserChangedElsewhereWhileItRan) {
    testing::DemoFlock demo;
    ASSERT_EQ(demo.problem, "");
    ASSERT_TRUE(demo.run().completed());
    DataModel& m = demo.m;
    const auto restrictions = m.NutRestrict;
    const auto weights = m.BodyWeight;
    const double chickCost = m.ChickCost + 0.11;
    const double birdPrice = m.BirdPrice + 0.2;
    AminoImpact study;
    const ImpactInputs in{demo.g.GridCurrFeed, demo.form.textCurrLivewt, true};
    ASSERT_EQ(runAminoImpact(m, *demo.lp, in, study,
                             [&](int done) {
                                 if (done != 3) return;
                                 m.ChickCost = chickCost;
                                 m.BirdPrice = birdPrice;
                             }),
              ImpactStart::Ran);
    EXPECT_EQ(m.ChickCost, chickCost);
    EXPECT_EQ(m.BirdPrice, birdPrice);
    EXPECT_TRUE(m.NutRestrict == restrictions);
    EXPECT_TRUE(m.BodyWeight == weights);
}

}  // namespace
}  // namespace avistrel::core
