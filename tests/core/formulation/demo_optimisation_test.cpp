// A diet-level optimisation of the demo location: it lowers the cost per bird of Current Calc or
// says it cannot, and leaves the restrictions, diets and growth inputs as it found them.
#include <gtest/gtest.h>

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
