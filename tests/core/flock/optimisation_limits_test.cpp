// The dialogs of the optimisation's age and withdrawal limits, feed-to-gain target and mill cost:
// what they show and what they keep.
#include "core/flock/optimisation_limits.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/number_text.h"
#include "support/scripted_prompter.h"

namespace avistrel::core {
namespace {

struct Dialogs {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    DataModel& m = *model;
    ScriptedPrompter prompter;
    Dialogs() {
        for (int n : {356, 487}) m.Lingafranca(m.Language, n) = std::string(1, 't').append(std::to_string(n));
    }
};

TEST(OptimisationLimits, LimitsTargetAndMillCostDialogs) {
    Dialogs t;
    saveAgeLimits(t.m, {"35", "", "abc", "7"});
    EXPECT_EQ(t.m.AgeLimit(1), 35);
    EXPECT_EQ(t.m.AgeLimit(2), 0);
    EXPECT_EQ(t.m.WithdrawalLimit(1), 0);
    EXPECT_EQ(t.m.WithdrawalLimit(2), 7);
    const AgeLimitBoxes shown = ageLimitBoxes(t.m);
    EXPECT_EQ(shown.Text1, FormatSig4(35));
    EXPECT_EQ(shown.Text4, FormatSig4(7));

    EXPECT_EQ(saveFeedGainTarget(t.m, "1,72", true, t.prompter), "t356 to 1,72");
    EXPECT_EQ(t.m.FeedGainTarget, 1.72);
    EXPECT_EQ(t.m.UseFgTarget, 1);
    t.prompter.expectMessage("Kestovarn not set");
    saveFeedGainTarget(t.m, "", false, t.prompter);
    EXPECT_EQ(t.m.FeedGainTarget, 0);
    EXPECT_EQ(t.m.UseFgTarget, 0);
    EXPECT_TRUE(t.prompter.done());

    EXPECT_EQ(millHaulUnitItems(t.m), (std::vector<std::string>{"t487/ kg", "t487/ tonne", "t487/ lb",
                                                                "t487/ sht ton", "t487/ 100 lb"}));
    saveMillHaul(t.m, 1, "2,5");
    EXPECT_EQ(t.m.Units(3), 1);
    EXPECT_EQ(t.m.MillHaulCost, 2.5);  // a decimal comma as typed in Portuguese
    saveMillHaul(t.m, 0, "4.25 per kg");
    EXPECT_EQ(t.m.MillHaulCost, 4.25);
}

// Leaving the target's box names the target at once, before any confirm.
TEST(OptimisationLimits, TargetTypedIsTakenWhenTheBoxIsLeft) {
    Dialogs t;
    EXPECT_EQ(feedGainTargetTyped(t.m, "1.68"), "t356 to 1.68");
    EXPECT_EQ(t.m.FeedGainTarget, 1.68);
    EXPECT_NE(feedGainExplanation("1.72").find("1.72"), std::string::npos);
}

}  // namespace
}  // namespace avistrel::core
