// The dialogs of the optimisation's age and withdrawal limits, feed-to-gain target and mill cost:
// what they show and what they keep.
#include "core/flock/optimisation_limits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "support/scripted_prompter.h"

namespace avistrel::core {
namespace {

struct Dialogs {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    DataModel& m = *model;
    ScriptedPrompter prompter;
    Dialogs() {
        for (int n : {356, 487, 77, 1038})
            m.Lingafranca(m.Language, n) = std::string(1, 't').append(std::to_string(n));
        m.Lingafranca(m.Language, kTextFeedGainTitle) = "Kestovarn Target";
        m.Lingafranca(m.Language, kTextFeedGainNotSet) = "Kestovarn not set";
        m.Lingafranca(m.Language, kTextSetTo) = " to ";
        m.Lingafranca(m.Language, kTextCurrentFeedGainIs) =
            "The current Kestovarn, #1, is given as a starting place.";
    }
};

TEST(OptimisationLimits, LimitsTargetAndMillCostDialogs) {
    Dialogs t;
    EXPECT_TRUE(saveAgeLimits(t.m, {"35", "", " 0 ", "7"}, t.prompter));
    EXPECT_EQ(t.m.AgeLimit(1), 35);
    EXPECT_EQ(t.m.AgeLimit(2), 0);
    EXPECT_EQ(t.m.WithdrawalLimit(1), 0);
    EXPECT_EQ(t.m.WithdrawalLimit(2), 7);
    const AgeLimitBoxes shown = ageLimitBoxes(t.m);
    EXPECT_EQ(shown.Text1, FormatSig4(35));
    EXPECT_EQ(shown.Text4, FormatSig4(7));

    EXPECT_EQ(*saveFeedGainTarget(t.m, "1.72", true, t.prompter), "t356 to 1.72");
    EXPECT_EQ(t.m.FeedGainTarget, 1.72);
    EXPECT_EQ(t.m.UseFgTarget, 1);
    t.prompter.expectMessage("Kestovarn not set");
    saveFeedGainTarget(t.m, "", false, t.prompter);
    EXPECT_EQ(t.m.FeedGainTarget, 0);
    EXPECT_EQ(t.m.UseFgTarget, 0);
    EXPECT_TRUE(t.prompter.done());

    EXPECT_EQ(millHaulUnitItems(t.m),
              (std::vector<std::string>{"t487/ kg", "t77", "t487/ lb", "t1038", "t487/ 100 lb"}));
    EXPECT_TRUE(saveMillHaul(t.m, 1, "2.5", t.prompter));
    EXPECT_EQ(t.m.Units(3), 1);
    EXPECT_EQ(t.m.MillHaulCost, 2.5);  // a decimal comma as typed in Portuguese
    EXPECT_TRUE(saveMillHaul(t.m, 0, " 4.25 ", t.prompter));
    EXPECT_EQ(t.m.MillHaulCost, 4.25);
    EXPECT_TRUE(t.prompter.done()) << ::testing::PrintToString(t.prompter.problems());
}

// A box that holds no number of its range is told by its name and range, and every value of the
// dialog stays as it was: no "abc" stored as 0, no negative mill cost making the feed cheaper.
TEST(OptimisationLimits, BoxesThatHoldNoNumberOfTheirRangeAreRefused) {
    Dialogs t;
    t.m.ProgramFolder = std::string(AVISTREL_DATA_DIR) + "/";
    ASSERT_TRUE(LoadLanguage(t.m).loaded);
    t.m.AgeLimit(1) = 30;
    t.m.AgeLimit(2) = 45;
    t.m.WithdrawalLimit(2) = 5;
    t.m.MillHaulCost = 12;
    t.m.Units(3) = 1;
    t.m.FeedGainTarget = 1.7;
    const struct {
        AgeLimitBoxes boxes;
        const char* says;
    } ages[] = {
        {{"abc", "45", "", "5"}, "In Minimum Age, days, abc is not a number. Type a number from 0 to 100;"},
        {{"30", "-5", "", "5"}, "In Maximum Age, days, -5 is outside the range 0 to 100."},
        {{"30", "45", "-1", "5"}, "In Minimum Withdrawal, days, -1 is outside the range 0 to 100."},
        {{"30", "45", "", "1e999"}, "In Maximum Withdrawal, days, 1e999 is not a number."},
        {{"30", "45,5,0", "", "5"}, "In Maximum Age, days, 45,5,0 is not a number as written here"},
    };
    for (const auto& c : ages) {
        ScriptedPrompter told;
        EXPECT_FALSE(saveAgeLimits(t.m, c.boxes, told)) << c.says;
        ASSERT_EQ(told.shown().size(), 1u);
        EXPECT_EQ(told.shown()[0].rfind(c.says, 0), 0u) << told.shown()[0];
        EXPECT_EQ(t.m.AgeLimit(1), 30);
        EXPECT_EQ(t.m.AgeLimit(2), 45);
        EXPECT_EQ(t.m.WithdrawalLimit(1), 0);
        EXPECT_EQ(t.m.WithdrawalLimit(2), 5);
    }

    const struct {
        const char* text;
        const char* says;
    } costs[] = {
        {"-1", "In Milling and Hauling Costs, -1 is outside the range 0 to 100000."},
        {"abc", "In Milling and Hauling Costs, abc is not a number."},
        {"4.25 per kg", "In Milling and Hauling Costs, 4.25 per kg is not a number."},
        {"-", "In Milling and Hauling Costs, - is not a number."},
    };
    for (const auto& c : costs) {
        ScriptedPrompter told;
        EXPECT_FALSE(saveMillHaul(t.m, 3, c.text, told)) << c.text;
        ASSERT_EQ(told.shown().size(), 1u);
        EXPECT_EQ(told.shown()[0].rfind(c.says, 0), 0u) << told.shown()[0];
        EXPECT_EQ(t.m.MillHaulCost, 12);
        EXPECT_EQ(t.m.Units(3), 1) << "the unit chosen is not kept without its cost";
    }

    for (const char* target : {"abc", "-1.7", "11"}) {
        ScriptedPrompter told;
        EXPECT_FALSE(feedGainTargetTyped(t.m, target)) << target;
        EXPECT_FALSE(saveFeedGainTarget(t.m, target, true, told)) << target;
        ASSERT_EQ(told.shown().size(), 1u);
        EXPECT_EQ(told.shown()[0].rfind("In Kestovarn Target, ", 0), 0u) << told.shown()[0];
        EXPECT_EQ(t.m.FeedGainTarget, 1.7);
    }
}

// Leaving the target's box names the target at once, before any confirm.
TEST(OptimisationLimits, TargetTypedIsTakenWhenTheBoxIsLeft) {
    Dialogs t;
    EXPECT_EQ(*feedGainTargetTyped(t.m, "1.68"), "t356 to 1.68");
    EXPECT_EQ(t.m.FeedGainTarget, 1.68);
    EXPECT_NE(feedGainExplanation(t.m, "1.72").find("1.72"), std::string::npos);
}

// The dialog starts from the main window's feed to gain only when the box shows one: before a
// Current Calc it holds a prompt, which is no starting place.
TEST(OptimisationLimits, TheStartingPlaceIsTheFeedToGainShownAndNeverAPrompt) {
    Dialogs t;
    const std::pair<const char*, const char*> cases[] = {
        {"1.528", "1.528"}, {"Run Current Calc.", ""}, {"Execute Cálc. Atual", ""}, {"", ""}, {"0", ""},
    };
    for (const auto& [box, shown] : cases) EXPECT_EQ(feedGainShown(t.m, box), shown) << box;
}

}  // namespace
}  // namespace avistrel::core
