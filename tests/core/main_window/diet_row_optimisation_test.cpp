// The searches of one diet at a time on the demo location: the amino-acid minimums of each diet
// and the dilution study, checked against the diet-level objective of the same minimums.
#include "core/main_window/diet_row_optimisation.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "support/demo_optimisation.h"
#include "support/scripted_prompter.h"

namespace avistrel::core {
namespace {

// The demo flock after Current Calc, its restrictions saved and relaxed as Run Optimization does,
// with a grid whose energy and protein rows give -150..+100 kcal and -2..+1 % around the diets.
struct DemoRows {
    std::unique_ptr<DataModel> mp = std::make_unique<DataModel>();
    DataModel& m = *mp;
    double baseline = 0;
    bool ready = false;
    std::unique_ptr<Formulation> lp;
    OptimiserSearch search;
    ResponseSurface surface;
    OptimisationChoices choices;
    Grid opt{"GridOpt", 16, 6, 1, 1};
    Grid currFeed{"GridCurrFeed", 124, 7, 1, 1};
    std::unique_ptr<DataModel> before;

    DemoRows() {
        if (!testing::loadDemoCurrentCalc(m, baseline)) return;
        lp = std::make_unique<Formulation>(m);
        choices = testing::demoChoices(m);
        before = std::make_unique<DataModel>(m);
        testing::prepareDietLevelSearch(m, baseline);
        for (int k = 1; k <= m.DietCount; ++k) {
            const double energy = m.NutRestrict(k, kMin, 1), protein = m.NutRestrict(k, kMin, 2);
            opt.setTextMatrix(3 * k - 1, 4, FormatSig5(energy - 150));
            opt.setTextMatrix(3 * k - 1, 5, FormatSig5(energy + 100));
            opt.setTextMatrix(3 * k, 4, FormatSig5(protein - 2));
            opt.setTextMatrix(3 * k, 5, FormatSig5(protein + 1));
        }
        ready = true;
    }
    DietRowEngines engines() { return {search, surface, choices, *lp}; }

    // The cost per bird of the diets at the minimums now in NutRestrict, by the diet-row objective
    // (each diet formulated at its minimums, then the growout).
    double costAtPresentMinimums(int mode) {
        const auto restrictions = m.NutRestrict;
        for (int k = 1; k <= m.DietCount; ++k)
            for (int n = 1; n <= 15; ++n) m.DietTableSave(k, n) = m.NutRestrict(k, kMin, n);
        m.OptMode = mode;
        search.OptVarCount = 14;
        for (int w = 1; w <= 20; ++w) m.OptVar(w) = 10;
        auto growout = [this] { RunGrowthModel(m); };
        auto economics = [] {};
        DietLevelObjective objective(m, search, choices, *lp, growout, economics);
        for (int k = 1; k <= m.DietCount; ++k) {
            m.OptDiet = k;
            objective();
        }
        m.NutRestrict = restrictions;
        return m.BestCost;
    }
};

TEST(DietRowOptimisation, AminoAcidMinimumsLowerOrKeepTheCostPerBird) {
    DemoRows d;
    ASSERT_TRUE(d.ready);
    DataModel& m = d.m;
    const auto minimumsBefore = m.NutRestrict;
    const DietRowOutcome out = OptimizeDietRows(m, d.opt, d.currFeed, d.engines());
    EXPECT_EQ(out.searched, m.DietCount);
    EXPECT_GT(out.tally.growouts, 0);
    // Energy is held in every diet, and with no cost known yet (BestCost 0) protein too.
    for (int k = 1; k <= m.DietCount; ++k) {
        EXPECT_EQ(m.NutRestrict(k, kMin, 1), minimumsBefore(k, kMin, 1)) << k;
        EXPECT_EQ(m.NutRestrict(k, kMin, 2), minimumsBefore(k, kMin, 2)) << k;
    }
    const double after = d.costAtPresentMinimums(kOptDietRows);
    EXPECT_LE(after, d.baseline * (1 + 1e-9));
    if (out.improved) {
        EXPECT_LT(after, d.baseline);
        for (int k = 1; k <= m.DietCount; ++k) {
            EXPECT_EQ(m.OptLevels(k, 1, 0), m.NutRestrict(k, kMin, 1));
            for (int n = 1; n <= 15; ++n) EXPECT_EQ(m.DietTableSave(k, n), m.NutRestrict(k, kMin, n));
        }
    } else {
        for (int k = 1; k <= m.DietCount; ++k)
            for (int n = 1; n <= 15; ++n) EXPECT_EQ(m.NutRestrict(k, kMin, n), minimumsBefore(k, kMin, n));
    }
}

// A diet whose protein row is held in the grid is not searched; with none free, nothing runs and
// the minimums go back as they were, maximums cleared for the search.
TEST(DietRowOptimisation, HeldProteinRowsAreNotSearched) {
    DemoRows d;
    ASSERT_TRUE(d.ready);
    DataModel& m = d.m;
    for (int k = 1; k <= m.DietCount; ++k) m.OptFixed(3 * k) = 1;
    m.DietTableSave(1, 2) = 0;  // taken from the grid when the saved protein minimum is 0
    const auto minimumsBefore = m.NutRestrict;
    const DietRowOutcome out = OptimizeDietRows(m, d.opt, d.currFeed, d.engines());
    EXPECT_EQ(out.searched, 0);
    EXPECT_FALSE(out.improved);
    for (int k = 1; k <= m.DietCount; ++k)
        for (int n = 1; n <= 15; ++n) {
            EXPECT_EQ(m.NutRestrict(k, kMin, n), minimumsBefore(k, kMin, n)) << k << " " << n;
            EXPECT_EQ(m.NutRestrict(k, kMax, n), 0) << k << " " << n;
        }
}

// A diet without an energy or protein minimum keeps the default ratio bounds: no division by 0.
TEST(DietRowOptimisation, DietWithoutMinimumsKeepsDefaultBounds) {
    DemoRows d;
    ASSERT_TRUE(d.ready);
    DataModel& m = d.m;
    m.DietCount = 1;
    m.NutRestrict(1, kMin, 1) = 0;
    m.BestCost = 1;  // protein free
    const DietRowOutcome out = OptimizeDietRows(m, d.opt, d.currFeed, d.engines());
    EXPECT_EQ(out.searched, 1);
    EXPECT_EQ(m.OptLowLimit(1), kRowRatioLow);
    EXPECT_EQ(m.OptHighLimit(1), kRowRatioHigh);
    // Protein's bounds come from the grid: -2..+1 % around the present minimum.
    const double protein = d.before->NutRestrict(1, kMin, 2);
    EXPECT_NEAR(m.OptLowLimit(2), 10 * (protein - 2) / protein, 1e-3);
    EXPECT_NEAR(m.OptHighLimit(2), 10 * (protein + 1) / protein, 1e-3);
}

TEST(DietRowOptimisation, DilutionIngredientAnswers) {
    auto mp = std::make_unique<DataModel>();
    mp->IngCount = 12;
    const struct {
        std::optional<std::string> typed;
        std::optional<int> want;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"0", std::nullopt},
        {" ", std::nullopt},
        {"abc", -1},
        {"4x", -1},
        {"2.7", -1},
        {"3", 3},
        {" 3 ", 3},
        {"12", 12},
        {"13", -1},
        {"-2", -1},
        {"250", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dilutionIngredientAnswer(*mp, c.typed), c.want) << c.typed.value_or("(cancel)");
}

// The dilution study: a number that is no ingredient is refused and nothing changes; a real one
// searches the last two diets, keeps only minimums that lower the cost per bird (by the dilution
// objective of the same minimums) and puts back every other table, the study's marker included.
TEST(DietRowOptimisation, DilutionStudyLowersOrKeepsTheCostAndPutsTablesBack) {
    DemoRows d;
    ASSERT_TRUE(d.ready);
    DataModel& m = *d.before;  // the demo after Current Calc, restrictions as the user has them
    d.lp = std::make_unique<Formulation>(m);
    DietRowEngines engines{d.search, d.surface, d.choices, *d.lp};
    m.OptFixed(20) = 99;
    const int dilutionBefore = m.DilutionIng;

    ScriptedPrompter prompter;
    prompter.expectInput(dilutionPrompt(m), std::string("999"));
    prompter.expectMessage(langText(m, 734));
    EXPECT_FALSE(RunDilutionStudy(m, engines, prompter).ran);
    EXPECT_EQ(m.DilutionIng, dilutionBefore);

    const auto saved = std::make_unique<DataModel>(m);
    prompter.expectInput(dilutionPrompt(m), std::string("1"));
    const DilutionOutcome out = RunDilutionStudy(m, engines, prompter);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    ASSERT_TRUE(out.ran);
    EXPECT_EQ(m.DilutionIng, 1);
    EXPECT_EQ(out.rows.searched, std::min(2, m.DietCount));
    EXPECT_LE(out.rows.bestCost, out.baselineCost);
    EXPECT_EQ(m.OptFixed(20), 99);
    EXPECT_EQ(m.OptMode, saved->OptMode);
    EXPECT_EQ(m.OptVar, saved->OptVar);
    EXPECT_EQ(m.DietTable, saved->DietTable);
    EXPECT_EQ(m.IngRestrict, saved->IngRestrict);
    EXPECT_EQ(m.TargetValue, saved->TargetValue);
    for (int k = 1; k <= m.DietCount; ++k)
        for (int n = 1; n <= m.NutCount; ++n) {
            EXPECT_EQ(m.NutRestrict(k, kMax, n), saved->NutRestrict(k, kMax, n));
            if (!out.rows.improved || n > 15 || k < m.DietCount - 1) {
                EXPECT_EQ(m.NutRestrict(k, kMin, n), saved->NutRestrict(k, kMin, n)) << k << " " << n;
            }
        }
}

}  // namespace
}  // namespace avistrel::core
