// A diet-level optimisation of the demo location: it lowers the cost per bird of Current Calc or
// says it cannot, and leaves the restrictions, diets and growth inputs as it found them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/formulation/optimisation_restore.h"
#include "core/formulation/optimisation_run.h"
#include "support/demo_optimisation.h"

namespace avistrel {
namespace {

class DemoOptimisation : public ::testing::Test {
  protected:
    std::unique_ptr<DataModel> m = std::make_unique<DataModel>();
    std::unique_ptr<DataModel> before;
    double baseline = 0;
    OptimiserSearch search;
    ResponseSurface surface;

    void SetUp() override {
        ASSERT_TRUE(testing::loadDemoCurrentCalc(*m, baseline));
        before = std::make_unique<DataModel>(*m);
    }

    // One diet-level search inside the guard the command keeps around it; the caller's checks run
    // while the best point's results are still in the model.
    template <typename Check>
    OptimisationTally optimise(double baselineCost, Check check, bool fixAll = false) {
        OptimisationRestore restore(*m);
        testing::prepareDietLevelSearch(*m, baselineCost);
        if (fixAll)
            for (int v = 1; v <= 3 * m->DietCount; ++v) m->OptFixed(v) = 1;
        const OptimisationChoices choices = testing::demoChoices(*m);
        Formulation lp(*m);
        const OptimisationTally tally = RunProgramOptimization(*m, search, surface, choices, lp);
        check();
        return tally;
    }

    void expectRestored() {
        EXPECT_EQ(m->NutRestrict, before->NutRestrict);
        EXPECT_EQ(m->IngRestrict, before->IngRestrict);
        EXPECT_EQ(m->DietTable, before->DietTable);
        EXPECT_EQ(m->DietCost, before->DietCost);
        EXPECT_EQ(m->IngInclusion, before->IngInclusion);
        EXPECT_EQ(m->DietEndAge, before->DietEndAge);
        EXPECT_EQ(m->DietAmount, before->DietAmount);
        EXPECT_EQ(m->DietCount, before->DietCount);
        EXPECT_EQ(m->FlockSex, before->FlockSex);
        EXPECT_EQ(m->TargetKind, before->TargetKind);
        EXPECT_EQ(m->TargetValue, before->TargetValue);
    }
};

TEST_F(DemoOptimisation, LowersTheCostPerBirdBelowCurrentCalc) {
    const auto tally = optimise(baseline, [&] {
        EXPECT_LT(m->BestCost, baseline);
        // The best point was evaluated last: its diets are formulated and its flock grown.
        for (int d = 1; d <= m->DietCount; ++d) EXPECT_EQ(m->LPErrorsByDiet(d), 0) << d;
        EXPECT_FALSE(m->GrowthError);
        EXPECT_NEAR(m->BodyWeight(m->FlockSex, m->MarketDay), m->TargetValue, 1);
        EXPECT_EQ(m->OptBestVar(0), m->BestCost);
        EXPECT_EQ(search.OptBestObjective, m->BestCost);
        for (int v = 1; v <= 3 * m->DietCount; ++v) {
            EXPECT_GE(m->OptVar(v), 7);
            EXPECT_LE(m->OptVar(v), 15);
        }
    });
    EXPECT_NE(search.SimplexEndState, kSearchNothingToDo);
    std::printf(
        "Demo farm optimisation: cost per bird %.4f from %.4f, %ld evaluations counted, %ld LP solves, "
        "%ld growouts, end state %d\n",
        m->BestCost, baseline, tally.evaluations, tally.lpSolves, tally.growouts, search.SimplexEndState);
    expectRestored();
}

// The cheapest cost per bird found on the demo location with these ranges by a long search of the
// same objective: the search below from its own start and from 99 random starts within the bounds,
// then, from the best answer, every move of up to three steps of one level and of one step of
// any two levels together (a step being a day, a kcal or 0.1 % protein), repeated until no move
// lowered the cost.
constexpr double kLongSearchBest = 1.660545;

// The search ends where no single step of one level (a day of a change age, a kcal of an energy,
// 0.1 % of a protein) lowers the cost per bird, and within 0.1 % of the long search's best.
TEST_F(DemoOptimisation, EndsOnALocalOptimumOfTheLevelsGridNearTheBestThereIs) {
    optimise(baseline, [&] {
        const double answer = m->BestCost;
        EXPECT_LE(answer, kLongSearchBest * 1.001);
        const int n = 3 * m->DietCount;
        Dbl<kMaxOptVars> steps, at;
        DietLevelGridSteps(*m, steps);
        for (int v = 1; v <= n; ++v) at(v) = m->OptVar(v);
        const OptimisationChoices choices = testing::demoChoices(*m);
        Formulation lp(*m);
        auto growout = [&] { RunGrowthModel(*m); };
        auto economics = [&] { CalcFlockEconomics(*m, choices.targetAgeText); };
        DietLevelObjective objective(*m, search, choices, lp, growout, economics);
        auto valueAt = [&](int v, double x) {
            for (int i = 1; i <= n; ++i) m->OptVar(i) = at(i);
            if (v > 0) m->OptVar(v) = x;
            objective();
            return m->BestCost;
        };
        EXPECT_NEAR(valueAt(0, 0), answer, 1e-12);
        for (int v = 1; v <= n; ++v) {
            ASSERT_GT(steps(v), 0) << v;
            for (const double dir : {-1.0, 1.0}) {
                const double x = std::clamp(at(v) + dir * steps(v), 7.0, 15.0);
                if (x != at(v)) {
                    EXPECT_GE(valueAt(v, x), answer - 1e-12) << "variable " << v << " by " << dir;
                }
            }
        }
    });
}

// Nothing below the baseline: the command says so and puts everything back.
TEST_F(DemoOptimisation, FindsNothingBetterThanAnUnbeatableBaseline) {
    optimise(
        baseline * 0.5,
        [&] {
            EXPECT_GE(m->BestCost, baseline * 0.5);
            EXPECT_EQ(m->OptBestVar(0), 1000000);  // no point was kept
        },
        false);
    expectRestored();
}

// Every point fails (no flock reaches 25 kg): the search scores them unusable and ends, and the
// tables still come back.
TEST_F(DemoOptimisation, SearchOfUngrowablePointsEndsAndRestores) {
    m->TargetValue = 25000;
    before->TargetValue = 25000;
    optimise(baseline, [&] {
        EXPECT_EQ(m->BestCost, kUnusablePointValue);
        EXPECT_EQ(search.SimplexEndState, kSearchAllEqual);
    });
    expectRestored();
}

}  // namespace
}  // namespace avistrel
