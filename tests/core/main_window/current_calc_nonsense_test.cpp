// Current Calc on the demo location with inputs it cannot stand behind: it says so, names what is
// wrong and shows no numbers for them, instead of results that look like a flock's.
#include <gtest/gtest.h>

#include <string>

#include "core/model/growth_run.h"
#include "support/demo_flock.h"

namespace avistrel::core {
namespace {

int ingredientNamed(const DataModel& m, const std::string& name) {
    for (int i = 1; i <= m.IngCount; ++i)
        if (m.IngName(i) == name) return i;
    return 0;
}

std::string allShown(const ScriptedPrompter& p) {
    std::string all;
    for (const std::string& s : p.shown()) all += s + "\n";
    return all;
}

// An ingredient kept out (maximum -1) and given a minimum cannot keep both: Current Calc names the
// diet and the ingredient and stops, as it does for a maximum below a minimum.
TEST(CurrentCalcNonsenseTest, IngredientKeptOutWithAMinimumIsNamed) {
    struct Case {
        int diet;
        double minimum, maximum;
        bool refused;
    };
    const Case cases[] = {
        {1, 2, -1, true},    // the starter with wheat 2 % at least, and kept out
        {3, 0.5, -1, true},  // a later diet, a small minimum
        {1, 0, -1, false},   // kept out, no minimum: a plain exclusion
        {1, 2, 10, false},   // a minimum with room for it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "diet " << c.diet << " min " << c.minimum << " max " << c.maximum);
        testing::DemoFlock demo;
        ASSERT_EQ(demo.problem, "");
        DataModel& m = demo.m;
        const int wheat = ingredientNamed(m, "Wheat");
        ASSERT_GT(wheat, 0);
        m.IngRestrict(c.diet, kMin, wheat) = c.minimum;
        m.IngRestrict(c.diet, kMax, wheat) = c.maximum;
        const CurrentCalcResult result = demo.run();
        const std::string shown = allShown(demo.prompter);
        if (!c.refused) {
            EXPECT_TRUE(result.completed()) << shown;
            continue;
        }
        EXPECT_EQ(result.end, CurrentCalcEnd::Refused);
        EXPECT_NE(shown.find("Diet " + std::to_string(c.diet) + ": Wheat has a minimum of " +
                             FormatSig5Trim(c.minimum) + " but a maximum of -1"),
                  std::string::npos)
            << shown;
    }
}

// A diet far richer in protein than the flock needs drives the model's daily intake to 0 or below;
// the growout stops on that day with a growth error that says so, and no flock result is shown.
TEST(CurrentCalcNonsenseTest, IntakeThatIsNotPositiveStopsTheGrowout) {
    struct Case {
        const char* what;
        double protein;  // crude protein typed for every diet (0: as formulated)
        double lysine;   // kg of L-lysine HCl per 100 kg of every diet (0: none)
        bool stops;
    };
    const Case cases[] = {
        {"every diet at 32 % crude protein", 32, 0, true},
        {"every diet diluted with 2.5 % L-lysine HCl", 0, 2.5, true},
        {"every diet diluted with 7 % L-lysine HCl", 0, 7, true},
        {"every diet at 23 % crude protein", 23, 0, false},
        {"every diet diluted with 0.2 % L-lysine HCl", 0, 0.2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::DemoFlock demo;
        ASSERT_EQ(demo.problem, "");
        DataModel& m = demo.m;
        // The diets as the first Current Calc formulated them, then typed over as given.
        ASSERT_TRUE(demo.run().completed()) << allShown(demo.prompter);
        demo.form.costChoice = kGivenCosts;
        for (int k = 1; k <= m.DietCount; ++k)
            if (c.protein > 0) demo.g.GridCurrFeed.setTextMatrix(5, k, FormatSig4(c.protein));
        if (c.lysine > 0) {
            m.DilutionOn = true;
            m.DilutionIng = ingredientNamed(m, "L-Lysine HCl");
            ASSERT_GT(m.DilutionIng, 0);
            for (int k = 1; k <= m.DietCount; ++k) {
                m.Dilution(k, 0) = c.lysine;
                m.Dilution(k, 1) = c.lysine;
                m.Dilution(k, 2) = 0;
            }
        }
        const std::string costBefore = demo.form.Text8;
        const CurrentCalcResult result = demo.run();
        const std::string shown = allShown(demo.prompter);
        if (!c.stops) {
            EXPECT_TRUE(result.completed()) << shown;
            EXPECT_GT(TextToDouble(demo.form.TextCurrFG), 1);
            continue;
        }
        EXPECT_EQ(result.end, CurrentCalcEnd::GrowthFailed) << shown;
        EXPECT_TRUE(m.GrowthError);
        EXPECT_EQ(m.GrowthErrorCode, kGrowthErrNoIntake);
        EXPECT_NE(shown.find("The growout stopped on day "), std::string::npos) << shown;
        EXPECT_NE(
            shown.find(c.lysine > 0 ? "with the farm's dilution" : "is far beyond what the flock needs"),
            std::string::npos)
            << shown;
        // No feed of a diet below 0 reached the window.
        for (int k = 1; k <= m.DietCount; ++k)
            EXPECT_GE(TextToDouble(demo.g.GridCurrFeed.textMatrix(3, k)), 0);
    }
}

// A flock grown on towards its mature weight gains so little that any diet is a protein surplus to
// the model and the intake again comes out at 0 or below. It is told how far it had grown and to set
// a target it reaches sooner, not to check a diet that is as it should be.
TEST(CurrentCalcNonsenseTest, AFlockGrownOnTowardsItsMatureWeightIsToldSo) {
    testing::DemoFlock demo;
    ASSERT_EQ(demo.problem, "");
    DataModel& m = demo.m;
    ASSERT_TRUE(demo.run().completed()) << allShown(demo.prompter);
    demo.form.costChoice = kGivenCosts;
    demo.form.targetChoice = kTargetLiveWeight;
    demo.form.textCurrLivewt = "20";
    const CurrentCalcResult result = demo.run();
    const std::string shown = allShown(demo.prompter);
    EXPECT_EQ(result.end, CurrentCalcEnd::GrowthFailed) << shown;
    EXPECT_EQ(m.GrowthErrorCode, kGrowthErrNoIntake);
    EXPECT_NE(shown.find("The growout stopped on day "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" % of their mature weight"), std::string::npos) << shown;
    EXPECT_NE(shown.find("set a target the flock reaches sooner"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("protein"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("dilution"), std::string::npos) << shown;
}

}  // namespace
}  // namespace avistrel::core
