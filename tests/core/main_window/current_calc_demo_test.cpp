// Current Calc on the demo location, from its diets opened in the diet window to the flock's results.
#include <gtest/gtest.h>

#include "core/data/number_text.h"
#include "support/demo_flock.h"

namespace avistrel::core {
namespace {

TEST(CurrentCalcDemoTest, NewUserRunsTheDemoLocation) {
    testing::DemoFlock demo;
    ASSERT_EQ(demo.problem, "");
    DataModel& m = demo.m;
    ASSERT_EQ(m.DietCount, 4);
    EXPECT_EQ(demo.g.GridCurrFeed.textMatrix(0, 4), "Withdrawal");

    const CurrentCalcResult result = demo.run();
    ASSERT_TRUE(result.completed()) << ::testing::PrintToString(demo.prompter.shown());
    EXPECT_TRUE(demo.prompter.shown().empty());
    double feed = 0, feedCost = 0;
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(m.LPErrorsByDiet(k), 0);
        EXPECT_NEAR(m.DietTableSave(k, 1), m.NutRestrict(k, kMin, 1), 1.0) << "energy at its minimum";
        EXPECT_EQ(demo.g.GridCurrFeed.textMatrix(2, k), FormatSig5(ConvertFeedAmount(m, 2, m.DietCost(k))));
        EXPECT_EQ(demo.g.GridCurrFeed.textMatrix(3, k), FormatSig4Wide(ConvertWeight(m, 2, m.DietFeed(k))));
        EXPECT_GT(m.DietFeed(k), 0);
        feed += m.DietFeed(k);
        feedCost += m.DietFeed(k) * m.DietCost(k);
    }
    EXPECT_NEAR(m.BodyWeight(kMales, m.MarketDay), 2800, 1);
    EXPECT_EQ(demo.form.textCurrLivewt, "2.800");
    EXPECT_GT(m.FinalAge, 34);
    EXPECT_LT(m.FinalAge, 42);
    EXPECT_EQ(demo.form.Text6, FormatSig3(m.FinalAge));
    EXPECT_EQ(demo.form.TextCurrFG, FormatSig4(feed / 2.8));
    const double mill = ConvertFeedAmountVar(m, 1, m.MillHaulCost) * feed;
    EXPECT_NEAR(m.FeedCostPerBird, feedCost, 1e-9);
    EXPECT_EQ(demo.form.Text8, FormatSig4(m.ChickCost + feedCost + mill));
    EXPECT_GT(TextToDouble(demo.form.Text8), 1.5);
    EXPECT_LT(TextToDouble(demo.form.Text8), 2.5);
    EXPECT_GT(demo.values.FormulaRowCount, 5);
    EXPECT_NEAR(m.DietEndAge(kMales, 0), m.FinalAge - 31, 1e-9) << "the withdrawal diet is fed from day 32";

    // The same diets as given costs grow the same flock.
    const double age = m.FinalAge;
    const std::string cost = demo.form.Text8;
    demo.form.costChoice = kGivenCosts;
    ASSERT_TRUE(demo.run().completed()) << ::testing::PrintToString(demo.prompter.shown());
    EXPECT_NEAR(m.FinalAge, age, 0.01);
    EXPECT_NEAR(TextToDouble(demo.form.Text8), TextToDouble(cost), 0.002);

    // Back to least cost: the same results again.
    demo.form.costChoice = kLeastCost;
    ASSERT_TRUE(demo.run().completed());
    EXPECT_NEAR(m.FinalAge, age, 1e-9);
    EXPECT_EQ(demo.form.Text8, cost);
}

// The demo diet file keeps each diet's cost in the location's cost unit (per kg), rounded to four
// figures. Grown at those given costs straight after opening the diets, the flock must cost what it
// costs when the same diets are formulated at least cost: a file kept in another unit (per tonne)
// would show here as a cost per bird a thousand times off.
TEST(CurrentCalcDemoTest, DietFileCostsGiveTheLeastCostFlockCost) {
    testing::DemoFlock leastCost;
    ASSERT_EQ(leastCost.problem, "");
    ASSERT_TRUE(leastCost.run().completed()) << ::testing::PrintToString(leastCost.prompter.shown());

    testing::DemoFlock given;
    ASSERT_EQ(given.problem, "");
    ASSERT_EQ(given.m.DietCount, 4);
    given.form.costChoice = kGivenCosts;
    ASSERT_TRUE(given.run().completed()) << ::testing::PrintToString(given.prompter.shown());

    const DataModel& lc = leastCost.m;
    const DataModel& gc = given.m;
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(gc.DietCost(k), gc.DietFileValues(k, 0)) << "the file's own cost, taken per kg";
        EXPECT_NEAR(gc.DietCost(k), lc.DietCost(k), 0.00005) << "stored to four figures";
    }
    EXPECT_NEAR(gc.FinalAge, lc.FinalAge, 0.05);
    // Four-figure costs on about 4.2 kg of feed per bird.
    EXPECT_NEAR(gc.FeedCostPerBird, lc.FeedCostPerBird, 0.001);
    EXPECT_NEAR(TextToDouble(given.form.Text8), TextToDouble(leastCost.form.Text8), 0.002);
    EXPECT_GT(TextToDouble(given.form.Text8), 1.5);
    EXPECT_LT(TextToDouble(given.form.Text8), 2.5);
}

TEST(CurrentCalcDemoTest, RunLPFormulatesTheDemoDietsWithoutAGrowout) {
    testing::DemoFlock demo;
    ASSERT_EQ(demo.problem, "");
    CommandContext ctx = demo.context();
    demo.m.FinalAge = -1;
    const auto prices = demo.m.IngPrice;
    ASSERT_TRUE(RunLP(ctx, demo.form));
    for (int i = 0; i <= decltype(prices)::upper(); ++i)
        EXPECT_EQ(demo.m.IngPrice(i), prices(i)) << "no price is changed: " << i;
    EXPECT_TRUE(demo.prompter.shown().empty()) << ::testing::PrintToString(demo.prompter.shown());
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(demo.m.LPErrorsByDiet(k), 0) << k;
    EXPECT_EQ(demo.m.FinalAge, -1);
    EXPECT_GT(demo.values.FormulaRowCount, 5);
}

}  // namespace
}  // namespace avistrel::core
