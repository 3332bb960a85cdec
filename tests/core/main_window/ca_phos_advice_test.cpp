// The calcium and phosphorus advice: refused without a Current Calc, and the demo flock's advice.
#include "core/main_window/ca_phos_advice.h"

#include <gtest/gtest.h>

#include "core/data/number_text.h"
#include "core/main_window/current_calc.h"
#include "core/workspace/command_context.h"
#include "support/demo_flock.h"
#include "support/english_texts.h"

namespace avistrel::core {
namespace {

TEST(CaPhosAdviceTest, NeedsACurrentCalcThenAdvisesEveryDiet) {
    testing::DemoFlock demo;
    ASSERT_EQ(demo.problem, "");
    DataModel& m = demo.m;
    // Before a Current Calc, and after one whose figures went with the diets they were grown from.
    for (const bool grownBefore : {false, true}) {
        if (grownBefore) {
            ASSERT_TRUE(demo.run().completed());
            CommandContext ctx = demo.context();
            clearFlockResults(ctx, demo.form);
        }
        ScriptedPrompter prompter;
        prompter.expectMessage("Run Current Cost First");
        EXPECT_FALSE(CommandCaP_Click(m, demo.values, 0, prompter));
        EXPECT_TRUE(prompter.done());
    }

    ASSERT_TRUE(demo.run().completed());
    ScriptedPrompter prompter;
    ASSERT_TRUE(CommandCaP_Click(m, demo.values, 0, prompter));
    ASSERT_EQ(prompter.shown().size(), 1u);
    const std::string& text = prompter.shown().front();
    EXPECT_TRUE(
        text.starts_with("The suggested Calcium and Avail. Phosphorus for these diets are:\n\nDiet #1  -> "));
    EXPECT_TRUE(
        text.ends_with("\n\nThese are based on an estimated need of 10.5 mg per gram of gain.\nThe actual "
                       "needs are based on more than just gain, like source and particle size and more."));
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        EXPECT_GE(m.CaSuggest(d), d == 1 ? 0.93 : 0.1);
        EXPECT_DOUBLE_EQ(m.AvPSuggest(d), m.CaSuggest(d) / 2);
        EXPECT_NE(text.find("Diet #" + std::to_string(d) + "  -> " + FormatSig4(m.CaSuggest(d)) + "% and " +
                            FormatSig4(m.AvPSuggest(d)) + "%\n\n"),
                  std::string::npos);
    }
    EXPECT_EQ(text.find("Diet #5"), std::string::npos);

    // In Portuguese the whole advice is in Portuguese, with the same values.
    testing::useShippedPortuguese(m);
    m.Language = 1;
    ScriptedPrompter portuguese;
    ASSERT_TRUE(CommandCaP_Click(m, demo.values, 0, portuguese));
    ASSERT_EQ(portuguese.shown().size(), 1u);
    const std::string& texto = portuguese.shown().front();
    EXPECT_TRUE(texto.starts_with(
        "O Cálcio e o Fósforo Disponível sugeridos para estas dietas são:\n\nDieta #1  -> " +
        FormatSig4(m.CaSuggest(1)) + "% e "))
        << texto;
    EXPECT_TRUE(texto.ends_with("outros.")) << texto;
    EXPECT_EQ(texto.find("Diet "), std::string::npos) << texto;
    m.Language = 0;

    // A last diet that starts after the growout's last day cannot be advised: the message names it.
    for (int sex = 0; sex <= 2; ++sex) m.DietEndAge(sex, 3) = 99.6;
    ScriptedPrompter tooShort;
    tooShort.expectMessage("The growout is too short to advise diet 4: run Current Calc to a later age.");
    EXPECT_FALSE(CommandCaP_Click(m, demo.values, 0, tooShort));
    EXPECT_TRUE(tooShort.done()) << ::testing::PrintToString(tooShort.shown());
}

}  // namespace
}  // namespace avistrel::core
