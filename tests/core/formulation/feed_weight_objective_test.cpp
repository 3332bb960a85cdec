// Tests of the feed-weight fit's objective on real growouts.
#include "core/formulation/feed_weight_objective.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/model/growth_run.h"
#include "support/growth_fixture.h"

namespace avistrel {
namespace {

class FeedWeightObjectiveTest : public ::testing::Test {
  protected:
    std::unique_ptr<DataModel> m = std::make_unique<DataModel>();
    OptimiserSearch search;
    ResponseSurface surface;
    OptimisationChoices choices;
    double observedAge = 0, observedWeight = 0;

    // Observations made on the typical diets: each diet's feed of a growout to 2.5 kg.
    void SetUp() override {
        testing::setTypicalFlock(*m, kMales);
        m->DietChangeBasis = 1;
        for (int d = 1; d <= 3; ++d) {
            for (int n = 0; n <= 15; ++n) m->DietTableSave(d, n) = m->DietTable(d, n);
            m->DietAmount(d) = d == 3 ? 100 : (d == 1 ? 0.35 : 1.2);
        }
        m->DietTableSave(2, 9) = 0;  // an amino acid the diet does not hold
        m->DietTable(2, 9) = 0;
        m->TargetKind = 1;
        m->TargetValue = 2500;
        ASSERT_EQ(RunGrowthModel(*m).outcome, GrowthOutcome::Reached);
        m->OptDiet = 1;
        for (int d = 1; d <= 3; ++d) m->SolNutValue(3 + d, 1) = m->DietFeedWt(d);
        observedAge = m->FinalAge;
        observedWeight = m->BodyWeight(kMales, m->MarketDay) / 1000;
        m->SolNutValue(2, 1) = observedAge;
        m->SolNutValue(0, 1) = observedWeight;
        m->SolNutValue(20, 1) = 1;
        for (int i = 1; i <= 6; ++i) m->OptVar(i) = 10;
    }
    double evaluate() {
        EvalFeedWeightObjective(*m, search, surface, choices);
        return m->BestCost;
    }
};

TEST_F(FeedWeightObjectiveTest, ScalesOfTenReproduceTheSavedDiets) {
    // Twice: the observations outlive the growouts of an evaluation.
    EXPECT_NEAR(evaluate(), 0, 1e-9);
    EXPECT_NEAR(evaluate(), 0, 1e-9);
    for (int d = 1; d <= 3; ++d)
        for (int n = 1; n <= 14; ++n) EXPECT_EQ(m->DietTable(d, n), m->DietTableSave(d, n)) << d << " " << n;
    m->OptVar(4) = 13;
    evaluate();
    EXPECT_EQ(m->DietTable(2, 9), 0);
    EXPECT_DOUBLE_EQ(m->DietTable(2, 5), 1.3 * m->DietTableSave(2, 5));
}

// Errors of one day and 0.1 kg on a record weighted 2: 2 / 1600 + 0.01 x 2.
TEST_F(FeedWeightObjectiveTest, WeightedSquaredErrorsOfAgeAndWeight) {
    m->SolNutValue(2, 1) = observedAge - 1;
    m->SolNutValue(0, 1) = observedWeight - 0.1;
    m->SolNutValue(20, 1) = 2;
    m->OptDiet = 2;  // a second record, of weight 0, adds nothing however far off it is
    for (int d = 1; d <= 3; ++d) m->SolNutValue(3 + d, 2) = m->SolNutValue(3 + d, 1) * 0.8;
    m->SolNutValue(2, 2) = 10;
    m->SolNutValue(0, 2) = 9;
    m->SolNutValue(20, 2) = 0;
    EXPECT_NEAR(evaluate(), 0.02125, 1e-9);
    EXPECT_EQ(m->TargetKind, 2);
}

TEST_F(FeedWeightObjectiveTest, AFailedRecordMakesThePointUnusable) {
    m->OptDiet = 2;
    for (int d = 1; d <= 3; ++d) m->SolNutValue(3 + d, 2) = 40;  // more feed than 97 days can eat
    m->SolNutValue(20, 2) = 1;
    EXPECT_EQ(evaluate(), kUnusablePointValue);
}

TEST_F(FeedWeightObjectiveTest, FirstEvaluationSetsTheBaselineAndImprovementsAreTold) {
    double told = -1;
    auto tell = [&](double share) { told = share; };
    choices.improved = tell;
    search.OptBestObjective = 1e30;
    m->OptVar(1) = 9;  // less energy in the starter: the flock misses the observation
    const double first = evaluate();
    EXPECT_GT(first, 0);
    EXPECT_EQ(m->BaselineCost, first);
    EXPECT_EQ(told, 0);
    search.EvalCounter = 1;
    m->OptVar(1) = 10;
    const double second = evaluate();
    EXPECT_NEAR(told, 1 - second / first, 1e-12);
    EXPECT_EQ(search.OptBestObjective, second);

    // A perfect first point leaves nothing to improve on: no division by it.
    search = {};
    search.OptBestObjective = 1e30;
    told = -1;
    evaluate();
    EXPECT_EQ(m->BaselineCost, m->BestCost);
    search.EvalCounter = 1;
    m->BaselineCost = 0;
    m->OptVar(1) = 10;
    search.OptBestObjective = 1;
    evaluate();
    EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace avistrel
