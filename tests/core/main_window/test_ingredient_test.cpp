// The ingredient-testing tab on the demo location: the ingredients taken from the formulas, the
// checks of Run Analysis, and the fit getting back the ingredient effects that made an observed
// flock.
#include "core/main_window/test_ingredient.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/data/text_ids.h"
#include "core/matrix/test_ingredient_values.h"
#include "core/model/enzyme_fit.h"
#include "support/demo_flock.h"

namespace avistrel::core {
namespace {

struct DemoTest : testing::DemoFlock {
    TestIngredientState state;
    bool calculated = false;
    DemoTest() {
        if (problem.empty()) calculated = run().completed();
        if (calculated) selectCurrentIngredients(m, g, state);
    }
    TestTargets currentFlock() const { return {form.textCurrLivewt, form.TextCurrFG, form.Text6}; }
    int ingredientRows() const {
        int n = 0;
        while (n + 1 < g.GridEnzIngred.rows() && TextToDouble(g.GridEnzIngred.textMatrix(n + 1, 0)) > 0) ++n;
        return n;
    }
};

TEST(TestIngredient, SelectionCopiesTheFormulasWithUntickedBoxes) {
    DemoTest d;
    ASSERT_TRUE(d.calculated) << d.problem;
    const Grid& ing = d.g.GridEnzIngred;
    const int n = d.ingredientRows();
    ASSERT_GT(n, 4);
    EXPECT_EQ(ing.rows(), n + 1 + kTestTrailingRows);
    EXPECT_EQ(ing.cols(), d.m.DietCount + 3);
    for (int r = 1; r <= n; ++r) {
        EXPECT_EQ(ing.textMatrix(r, 0), d.g.Gridformula.textMatrix(r, 0));
        EXPECT_FALSE(testRowTicked(ing, r));
        for (int k = 1; k <= d.m.DietCount; ++k)
            EXPECT_EQ(ing.textMatrix(r, k + 2), d.g.Gridformula.textMatrix(r, k + 1));
    }
    EXPECT_EQ(d.g.Gridoutcome.textMatrix(0, 2), "Protein/Lysine Increase");
    EXPECT_EQ(d.state.Command19Value, 0);
    // A tick toggles; a row without an ingredient takes none.
    Grid& grid = d.g.GridEnzIngred;
    toggleTestTick(grid, 1);
    EXPECT_TRUE(testRowTicked(grid, 1));
    toggleTestTick(grid, 1);
    EXPECT_FALSE(testRowTicked(grid, 1));
    toggleTestTick(grid, n + 1);
    EXPECT_FALSE(testRowTicked(grid, n + 1));
}

// Each check stops Run Analysis with its message before anything is fitted.
TEST(TestIngredient, ChecksStopTheAnalysis) {
    DemoTest d;
    ASSERT_TRUE(d.calculated) << d.problem;
    DataModel& m = d.m;
    Grid& ing = d.g.GridEnzIngred;
    const TestTargets flock = d.currentFlock();
    struct Case {
        int ticks;
        TestTargets targets;
        std::string message;
        TestAnalysisEnd end;
    };
    const Case cases[] = {
        {5, flock, "Limit Ingredients to 4, please", TestAnalysisEnd::Refused},
        {0, flock, langText(m, kTextTickTestIngredients), TestAnalysisEnd::Refused},
        {1,
         {"", flock.TextTestKvo, flock.TextTestAge},
         "Target Weight is missing",
         TestAnalysisEnd::MissingInput},
        {1,
         {flock.TextTestWt, "0", flock.TextTestAge},
         "Target Kestovarn is missing",
         TestAnalysisEnd::MissingInput},
        {1,
         {flock.TextTestWt, flock.TextTestKvo, "x"},
         "Target Age is missing",
         TestAnalysisEnd::MissingInput},
    };
    for (const Case& c : cases) {
        for (int r = 1; r <= d.ingredientRows(); ++r)
            ing.setTextMatrix(r, kTestTickColumn, r <= c.ticks ? kTestTicked : "");
        ScriptedPrompter prompter;
        prompter.expectMessage(c.message);
        EXPECT_EQ(runTestAnalysis(m, d.g, d.state, c.targets, prompter).end, c.end) << c.message;
        EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
        EXPECT_EQ(d.state.fitted, 0) << c.message;
    }
    // A matrix without energy values.
    const double energy = m.NutMatrix(2, 3);
    m.NutMatrix(2, 3) = 0;
    ScriptedPrompter prompter;
    prompter.expectMessage("There are no Matrix Values");
    runTestAnalysis(m, d.g, d.state, flock, prompter);
    EXPECT_TRUE(prompter.done());
    m.NutMatrix(2, 3) = energy;
}

// The fit gets back the effects that made the observed flock: the "observed" age and feed-to-gain
// are grown with known effects of one ingredient, then the fit starts from its own start point.
// The current flock's diets and target, an age target here, are as before afterwards.
TEST(TestIngredient, FitRecoversKnownIngredientEffects) {
    DemoTest d;
    ASSERT_TRUE(d.calculated) << d.problem;
    DataModel& m = d.m;
    Grid& ing = d.g.GridEnzIngred;
    // The ingredient of the largest share in diet 1.
    int row = 1;
    for (int r = 1; r <= d.ingredientRows(); ++r)
        if (TextToDouble(ing.textMatrix(r, 3)) > TextToDouble(ing.textMatrix(row, 3))) row = r;
    ing.setTextMatrix(row, kTestTickColumn, kTestTicked);
    const TestTargets flock = d.currentFlock();

    // A first analysis fills the base diets and the ingredient's contributions.
    ScriptedPrompter prompter;
    ASSERT_EQ(runTestAnalysis(m, d.g, d.state, flock, prompter).end, TestAnalysisEnd::Fitted);
    const double known[2] = {32, 14};  // +3.2 % energy, +1.4 % protein
    m.TargetKind = 1;
    m.TargetValue = m.FitTarget(1) * 1000;
    m.BestCost = 1e30;
    EnzymeFitObjective(m, known);
    ASSERT_FALSE(m.GrowthError);
    const double age = m.FinalAge, feedGain = m.FeedGain;

    // The current flock was last grown to an age: the fit grows to the weight all the same.
    m.TargetKind = 3;
    m.TargetValue = 2500;
    const auto diets = m.DietTable;
    const TestTargets observed{flock.TextTestWt, FormatSig5(feedGain), FormatSig5(age)};
    ASSERT_EQ(runTestAnalysis(m, d.g, d.state, observed, prompter).end, TestAnalysisEnd::Fitted);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(d.state.fitted, 1);
    EXPECT_EQ(m.TestIngFlags(1), static_cast<int>(TextToDouble(ing.textMatrix(row, 0))));
    EXPECT_EQ(m.TestIngFlags(2), 0);
    EXPECT_NEAR(d.state.EnzTestResult(1), known[0], 1.0);
    EXPECT_NEAR(d.state.EnzTestResult(2), known[1], 1.0);
    EXPECT_NEAR(m.FitBestParam(3), age, 0.5);
    EXPECT_NEAR(m.FitBestParam(2), feedGain, 0.005);
    EXPECT_EQ(m.TargetKind, 3);
    EXPECT_EQ(m.TargetValue, 2500);
    EXPECT_EQ(m.DietTable, diets);
    EXPECT_EQ(m.CalcRunMode, 0);

    // The outcome grid: the ingredient and its effects in percent, the best run met in both targets.
    const Grid& out = d.g.Gridoutcome;
    EXPECT_EQ(out.textMatrix(1, 0), " " + m.IngName(m.TestIngFlags(1)));
    EXPECT_NEAR(TextToDouble(out.textMatrix(1, 1)), known[0] / 10, 0.1);
    EXPECT_NEAR(TextToDouble(out.textMatrix(1, 2)), known[1] / 10, 0.1);
    EXPECT_EQ(out.textMatrix(5, 0), "Best Fit");
    EXPECT_EQ(out.textMatrix(3, 4) + " " + out.textMatrix(4, 4), "For Help Dbl Click Here");
    EXPECT_EQ(out.cellBackColour(5, 2), kDefaultColour);
    EXPECT_EQ(out.cellBackColour(5, 3), kDefaultColour);
    EXPECT_EQ(out.textMatrix(6, 0), "Adjusted Diets");
    EXPECT_EQ(out.textMatrix(7, 0), d.g.GridCurrFeed.textMatrix(4, 0));
    EXPECT_FALSE(out.textMatrix(7, 1).empty());
}

// A diet shown without protein cannot carry its amino acids along with protein: the fit runs, its
// amino acids stay as shown, and nothing divides by the missing protein. The ingredient ticked is
// the last of the formulas, far down the grid: the values dialog shows exactly that ingredient.
TEST(TestIngredient, LastRowFittedWithoutProteinAndReviewed) {
    DemoTest d;
    ASSERT_TRUE(d.calculated) << d.problem;
    const int last = d.ingredientRows();
    ASSERT_GT(last, 11);
    d.g.GridEnzIngred.setTextMatrix(last, kTestTickColumn, kTestTicked);
    d.g.GridCurrFeed.setTextMatrix(5, 1, "0");
    ScriptedPrompter prompter;
    ASSERT_EQ(runTestAnalysis(d.m, d.g, d.state, d.currentFlock(), prompter).end, TestAnalysisEnd::Fitted);
    for (int j = 1; j <= 14; ++j) EXPECT_TRUE(std::isfinite(d.m.EnzTestNew(1, j))) << j;
    EXPECT_EQ(d.m.EnzTestNew(1, 5), d.m.EnzTestBase(1, 5));
    EXPECT_TRUE(std::isfinite(d.state.EnzTestResult(1)));

    const int ingredient = static_cast<int>(TextToDouble(d.g.GridEnzIngred.textMatrix(last, 0)));
    EXPECT_EQ(d.m.TestIngFlags(1), ingredient);
    // Ticks changed after the fit do not change what is reviewed.
    d.g.GridEnzIngred.setTextMatrix(1, kTestTickColumn, kTestTicked);
    TestIngredientValues review;
    loadTestIngredientValues(d.m, d.g.Gridoutcome, review);
    EXPECT_EQ(review.GridOneValue.textMatrix(0, 3), "New " + d.m.IngName(ingredient));
    EXPECT_EQ(review.GridOneValue.textMatrix(0, 4), "");
}

TEST(TestIngredient, EnergyStartDependsOnTheIngredientsEnergy) {
    auto m = std::make_unique<DataModel>();
    m->IngCount = 2;
    m->NutMatrix(2, 1) = 2999;
    m->NutMatrix(2, 2) = 3000;
    EXPECT_EQ(energyStart(*m, 1), 25);
    EXPECT_EQ(energyStart(*m, 2), 20);
    EXPECT_EQ(FormatSig4(effectPercent(25)), "2.500");
}

}  // namespace
}  // namespace avistrel::core
