// Current Calc to an age target on the demo location: the flock is grown to the whole days the user
// is told of, and the boxes and the grid show that one growout.
#include <gtest/gtest.h>

#include <memory>

#include "core/data/breeds.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/units.h"
#include "core/main_window/current_calc.h"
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
                      FormatSig4Wide(ConvertWeight(m, 2, m.DietFeed(k))));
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

// The age box's tip gives its example of a day that is not whole in the number format in force,
// whatever the language: the decimal of "42.1" is the one a typed number takes.
TEST(AgeTargetTest, TheTipWritesItsExampleInTheNumberFormatInForce) {
    const struct {
        int language, decimalComma;
        const char* tip;
    } cases[] = {
        {0, 0, "When using Flock Age as target, use a whole day like 42 not 42.1"},
        {0, 1, "When using Flock Age as target, use a whole day like 42 not 42,1"},
        {1, 0, "Ao usar a Idade do Lote como meta, use um dia inteiro como 42, não 42.1"},
        {1, 1, "Ao usar a Idade do Lote como meta, use um dia inteiro como 42, não 42,1"},
    };
    auto m = std::make_unique<DataModel>();
    m->setStartupDefaults();
    m->ProgramFolder = AVISTREL_DATA_DIR "/";
    ASSERT_TRUE(LoadLanguage(*m).loaded);
    LoadBreeds(*m);  // and the Portuguese texts with them
    for (const auto& c : cases) {
        m->Language = c.language;
        m->DecimalComma = c.decimalComma;
        EXPECT_EQ(wholeDayAgeTip(*m), c.tip);
    }
}

}  // namespace
}  // namespace avistrel::core
