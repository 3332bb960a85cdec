// The intake per unit of gain plot: the daily table against the growout's tables, the diet change
// and the final part-day, dilution, days without gain, and the equalising contents.
#include "core/reports/intake_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/data/number_text.h"
#include "support/demo_flock.h"

namespace avistrel::core {
namespace {

// Males on two diets: 100 g of feed a day, 50 g of gain a day; diet 1 lasts 0.25 kg of feed.
std::unique_ptr<DataModel> grown(double finalAge) {
    auto m = std::make_unique<DataModel>();
    m->FlockSex = 1;
    m->DietCount = 2;
    m->NutCount = 5;
    m->FinalAge = finalAge;
    m->GrowthParam(1, 0) = 40;
    m->GrowthParam(2, 0) = 38;
    m->DietAmount(1) = 0.25;
    m->DietAmount(2) = 10;
    m->DietTable(1, 1) = 3000;
    m->DietTable(1, 5) = 1.2;
    m->DietTable(2, 1) = 3200;
    m->DietTable(2, 5) = 1.0;
    m->DietEndAge(1, 1) = 2.5;
    for (int t = 1; t <= 10; ++t) {
        m->FeedIntake(1, t) = 0.1;
        m->BodyWeight(1, t) = 40 + 50 * t;
        m->CumFeedCost(1, t) = 0.03 * t;
    }
    return m;
}

TEST(IntakePlotTest, DailyIntakePerGainFollowsTheDietsFed) {
    auto m = grown(4.5);
    IntakePlot plot;
    Datain(*m, plot);
    EXPECT_EQ(m->BodyWeight(1, 0), 40);
    EXPECT_EQ(plot.lastDay, 4);
    // Day 1 on diet 1: 100 g x 1.2 % lysine per 50 g of gain; energy per gram of gain.
    EXPECT_NEAR(plot.IntakePerGain(5, 1), 0.1 * 1000 * 0.012 / 50, 1e-12);
    EXPECT_NEAR(plot.IntakePerGain(1, 1), 0.1 * 1000 * 3000 / 50, 1e-9);
    // Day 3 changes diet half way through the day's feed.
    EXPECT_NEAR(plot.IntakePerGain(5, 3), 0.1 * 1000 * 0.011 / 50, 1e-12);
    // Day 4 on diet 2.
    EXPECT_NEAR(plot.IntakePerGain(5, 4), 0.1 * 1000 * 0.010 / 50, 1e-12);
    // The daily cost, the final half day's per whole day.
    EXPECT_NEAR(plot.IntakePerGain(0, 2), 0.03, 1e-12);
    EXPECT_NEAR(plot.IntakePerGain(0, 4), 0.06, 1e-12);
    const auto points = intakeSeries(*m, plot, 4);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points.back()[0], 3);

    // A final age of whole days ends on a whole day; a day without gain has no value.
    m = grown(4);
    m->BodyWeight(1, 2) = m->BodyWeight(1, 1);
    Datain(*m, plot);
    EXPECT_NEAR(plot.IntakePerGain(0, 4), 0.03, 1e-12);
    EXPECT_TRUE(std::isnan(plot.IntakePerGain(5, 2)));
    EXPECT_EQ(intakeSeries(*m, plot, 5).size(), 2u);  // days 1 and 3

    // Diluted on the farm: 10 kg of a lysine-free diluent per 100 kg of diet 1.
    m = grown(4.5);
    m->DilutionOn = true;
    m->DilutionIng = 3;
    m->Dilution(1, 1) = 10;
    Datain(*m, plot);
    EXPECT_NEAR(plot.IntakePerGain(5, 1), 0.1 * 1000 * 0.012 * 100 / 110 / 50, 1e-12);
}

TEST(IntakePlotTest, EqualisingContentsPerDiet) {
    auto m = grown(4.5);
    m->DietEndAge(1, 1) = 3;
    m->BodyWeight(1, 3) = m->BodyWeight(1, 2) + 25;  // diet 2 starts on a day of half the gain
    IntakePlot plot;
    Datain(*m, plot);
    equalizeIntake(*m, plot, 5);
    EXPECT_EQ(plot.Grid1.rows(), 5);
    EXPECT_EQ(plot.Grid1.textMatrix(1, 2), FormatSig5(1.2));
    // To eat as much lysine per gram of gain as on day 1, diet 2 needs half its content on day 3.
    EXPECT_EQ(plot.Grid1.textMatrix(2, 2), FormatSig5(0.6));
    EXPECT_EQ(plot.Grid1.textMatrix(2, 1), FormatSig5(plot.IntakePerGain(5, 3)));

    EXPECT_TRUE(plotDailyAllowed("38.9"));
    EXPECT_FALSE(plotDailyAllowed("0.5"));
    EXPECT_FALSE(plotDailyAllowed(""));
}

TEST(IntakePlotTest, DemoFlockAgainstItsGrowthTables) {
    testing::DemoFlock demo;
    ASSERT_EQ(demo.problem, "");
    ASSERT_TRUE(demo.run().completed());
    DataModel& m = demo.m;
    IntakePlot plot;
    Datain(m, plot);
    const int s = m.FlockSex;
    // A day well inside the first diet, and the last whole day, on the last diet.
    const int last = static_cast<int>(std::floor(m.FinalAge));
    ASSERT_GT(m.DietEndAge(s, 1), 4);
    for (const auto& [day, diet] : {std::pair{3, 1}, std::pair{last - 1, m.DietCount}}) {
        SCOPED_TRACE(day);
        const double gain = m.BodyWeight(s, day) - m.BodyWeight(s, day - 1);
        ASSERT_GT(gain, 0);
        EXPECT_NEAR(plot.IntakePerGain(5, day), m.FeedIntake(s, day) * 10 * m.DietTable(diet, 5) / gain,
                    1e-9);
    }
    const int day = 10;
    EXPECT_NEAR(plot.IntakePerGain(0, day), m.CumFeedCost(s, day) - m.CumFeedCost(s, day - 1), 1e-12);
    const auto points = intakeSeries(m, plot, 5);
    EXPECT_EQ(points.size(), static_cast<std::size_t>(std::floor(m.FinalAge - 1)));
    for (const auto& p : points) EXPECT_GT(p[1], 0) << p[0];
}

}  // namespace
}  // namespace avistrel::core
