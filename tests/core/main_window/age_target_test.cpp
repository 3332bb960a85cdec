// Current Calc to an age target on the demo location: the flock is grown to the whole days the user
// is told of, and the boxes and the grid show that one growout.
#include <gtest/gtest.h>

#include "core/data/units.h"
#include "core/main_window/diet_grid.h"
#include "support/demo_flock.h"

namespace avistrel::core {
namespace {

TEST(AgeTargetTest, TheFlockIsGrownToTheWholeDaysTheMessageNames) {
    struct Case {
        const char* ageBox;  // the age box as Current Calc finds it
        int days;
        bool told;
    };
    const Case cases[] = {
        {"38.6", 39, true}, {"38.5", 38, true}, {"38.4", 38, true}, {"39", 39, false}, {"38,6", 39, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ageBox);
        testing::DemoFlock demo;
        ASSERT_EQ(demo.problem, "");
        DataModel& m = demo.m;
        ASSERT_TRUE(demo.run().completed());
        demo.form.targetChoice = kTargetAge;
        demo.form.Text6 = c.ageBox;
        if (c.told)
            demo.prompter.expectMessage("Flock Age has to be in Whole Days.  This will be " +
                                        std::to_string(c.days) + " unless you change it");
        ASSERT_TRUE(demo.run().completed()) << ::testing::PrintToString(demo.prompter.shown());
        EXPECT_TRUE(demo.prompter.done()) << ::testing::PrintToString(demo.prompter.problems());

        EXPECT_EQ(m.TargetValue, c.days);
        EXPECT_NEAR(m.FinalAge, c.days, 1e-9);
        // The boxes and the grid hold the results of that growout.
        EXPECT_EQ(demo.form.Text6, FormatSig3(m.FinalAge));
        EXPECT_EQ(demo.form.textCurrLivewt, FormatSig4(ConvertWeight(m, 2, m.FinalWeight)));
        double feed = 0;
        for (int k = 1; k <= m.DietCount; ++k) {
            EXPECT_EQ(demo.g.GridCurrFeed.textMatrix(kFeedRow, k),
                      FormatSig4(ConvertWeight(m, 2, m.DietFeed(k))));
            feed += m.DietFeed(k);
        }
        EXPECT_EQ(demo.form.TextCurrFG,
                  FormatSig4(feed / ConvertWeight(m, 1, TextToDouble(demo.form.textCurrLivewt))));

        // Run again as the boxes now stand: the same flock, and nothing more to say.
        const double weight = m.FinalWeight;
        ASSERT_TRUE(demo.run().completed());
        EXPECT_TRUE(demo.prompter.done());
        EXPECT_NEAR(m.FinalAge, c.days, 1e-9);
        EXPECT_NEAR(m.FinalWeight, weight, 1e-9);
    }
}

}  // namespace
}  // namespace avistrel::core
