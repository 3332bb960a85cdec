// Tests of the optimiser's bounded simplex search and of its set-up by mode.
#include "core/formulation/optimiser_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace avistrel {
namespace {

// A search over plain tables, with an objective that records what it was asked to evaluate.
struct Bench {
    OptimiserSearch search;
    Dbl<kMaxOptVars> var, high, low;
    Int<kMaxOptVars> fixed;
    std::vector<std::vector<double>> seen;  // every point the objective evaluated
    bool outside = false;                   // a free variable was outside its bounds when evaluated
    SearchVariables vars() { return {var, high, low, fixed}; }

    Bench(int n, double start, double lo, double hi, double step, double tol) {
        search.OptVarCount = n;
        for (int j = 1; j <= n; ++j) {
            var(j) = start;
            low(j) = lo;
            high(j) = hi;
            search.OptStep(j) = step;
            search.OptTolerance(j) = tol;
        }
    }
    template <typename F>
    double run(F f) {
        auto objective = [&] {
            std::vector<double> p(search.OptVarCount + 1);
            for (int j = 1; j <= search.OptVarCount; ++j) {
                p[j] = var(j);
                if (!fixed(j) && (var(j) > high(j) || var(j) < low(j))) outside = true;
            }
            seen.push_back(p);
            return f(p);
        };
        OptimizeSimplex(search, vars(), objective);
        return search.LastValue;
    }
};

double bowl(const std::vector<double>& p) {
    double s = 0;
    for (std::size_t j = 1; j < p.size(); ++j) s += (p[j] - 3) * (p[j] - 3) * double(j);
    return s;
}

TEST(OptimiserSearch, BoundedQuadraticEndsAtItsMinimumEvaluatedLast) {
    Bench b(3, 8, 0, 10, 5, 0.1);
    const double value = b.run(bowl);
    EXPECT_EQ(b.search.SimplexEndState, kSearchConverged);
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(b.var(j), 3, 0.1) << j;
    // The last point evaluated is the point left in the variables, and its value is returned.
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(b.seen.back()[j], b.var(j));
    EXPECT_EQ(value, bowl(b.seen.back()));
    // No vertex is lower than the point returned.
    for (int k = 1; k <= b.search.VertexCount; ++k) EXPECT_GE(b.search.SimplexValue(k), value);
    EXPECT_FALSE(b.outside);
    EXPECT_EQ(b.search.EvalCounter, long(b.seen.size()));
}

// The unconstrained minimum lies at -2 in the first variable; the search must stop on the bound 0
// without evaluating anything below it.
TEST(OptimiserSearch, MinimumOnABoundIsFoundWithoutLeavingTheBounds) {
    Bench b(2, 7, 0, 15, 5, 0.1);
    b.run([](const std::vector<double>& p) { return (p[1] + 2) * (p[1] + 2) + (p[2] - 4) * (p[2] - 4); });
    EXPECT_EQ(b.search.SimplexEndState, kSearchConverged);
    EXPECT_NEAR(b.var(1), 0, 0.1);
    EXPECT_NEAR(b.var(2), 4, 0.1);
    EXPECT_FALSE(b.outside);
    for (const auto& p : b.seen) EXPECT_GE(p[1], 0);
}

TEST(OptimiserSearch, EvaluationLimitEndsARun) {
    Bench b(3, 8, 0, 10, 5, 1e-12);
    b.search.MaxEvaluations = 30;
    b.run(bowl);
    EXPECT_EQ(b.search.SimplexEndState, kSearchEvaluationLimit);
    EXPECT_GT(b.search.EvalCounter, 30);
    // At most one iteration (a reflection, a contraction and a shrink) and the final evaluation
    // pass the limit.
    EXPECT_LE(b.search.EvalCounter, 30 + b.search.VertexCount + 2);
}

TEST(OptimiserSearch, FixedVariablesNeverMove) {
    Bench b(3, 8, 0, 10, 5, 0.1);
    b.fixed(2) = 1;
    b.var(2) = 12;  // outside its bounds, but fixed: neither clamped nor checked
    b.run(bowl);
    EXPECT_EQ(b.search.SimplexEndState, kSearchConverged);
    EXPECT_EQ(b.search.VertexCount, 3);
    for (const auto& p : b.seen) EXPECT_EQ(p[2], 12);
    EXPECT_NEAR(b.var(1), 3, 0.1);
    EXPECT_NEAR(b.var(3), 3, 0.1);
}

TEST(OptimiserSearch, AllVariablesFixedEndsAtOnceWithoutEvaluating) {
    Bench b(2, 8, 0, 10, 5, 0.1);
    b.fixed(1) = b.fixed(2) = 1;
    b.run(bowl);
    EXPECT_EQ(b.search.SimplexEndState, kSearchNothingToDo);
    EXPECT_TRUE(b.seen.empty());
}

TEST(OptimiserSearch, FlatObjectiveEndsAtOnceAllEqual) {
    Bench b(2, 3, 0, 10, 5, 0.1);
    b.run([](const std::vector<double>&) { return 4.0; });
    EXPECT_EQ(b.search.SimplexEndState, kSearchAllEqual);
    // Two stepped vertices, the start point twice, the final evaluation.
    EXPECT_EQ(b.seen.size(), 5u);
}

// The repairs made before the first simplex: steps that do not move the value, unbounded
// variables and start points outside the bounds.
TEST(OptimiserSearch, StartRepairsStepsBoundsAndStartPoint) {
    struct Case {
        double start, step, low, high, tol;
        double wantStart, wantStep, wantLow, wantHigh, wantTol;
    };
    const Case cases[] = {
        {12, 1, 0, 10, 0.1, 10, 1, 0, 10, 0.1},      // above the upper bound: onto it
        {-3, 1, 0, 10, 0.1, 0, 1, 0, 10, 0.1},       // below the lower bound: onto it
        {5, 1, 4, 4, -0.2, 5, 1, -1e35, 1e35, 0.2},  // equal bounds: unbounded; tolerance made positive
        {5, 1, 6, 4, 0.1, 5, 1, -1e35, 1e35, 0.1},   // upper below lower: unbounded
        {8, 0, 0, 10, 0.1, 8, 0.08, 0, 10, 0.1},     // zero step: 1 % of the value
        {0, 0, -1, 10, 0.1, 0, 0.01, -1, 10, 0.1},   // zero step at zero: 0.01
        {1e20, 1, 0, 1e30, 0.1, 1e20, 1e18, 0, 1e30, 0.1},  // a step lost in rounding
    };
    for (const Case& c : cases) {
        Bench b(1, c.start, c.low, c.high, c.step, c.tol);
        InitOptSearch(b.search, b.vars(), [] { return 1.0; });
        EXPECT_EQ(b.var(1), c.wantStart) << c.start;
        EXPECT_DOUBLE_EQ(b.search.OptStep(1), c.wantStep) << c.start;
        EXPECT_EQ(b.low(1), c.wantLow) << c.start;
        EXPECT_EQ(b.high(1), c.wantHigh) << c.start;
        EXPECT_EQ(b.search.OptTolerance(1), c.wantTol) << c.start;
        EXPECT_EQ(b.search.SimplexVertex(1, 2), c.wantStart);  // the start vertex is the repaired point
    }
}

// A stepped vertex beyond a bound scores the out-of-bounds value without being evaluated, and
// the search replaces it.
TEST(OptimiserSearch, VertexBeyondABoundScoresAsWorstAndIsReplaced) {
    Bench b(1, 9, 0, 10, 5, 0.1);
    int calls = 0;
    InitOptSearch(b.search, b.vars(), [&] {
        ++calls;
        return 1.0;
    });
    EXPECT_EQ(b.search.SimplexValue(1), 1e35);
    EXPECT_EQ(calls, 2);  // only the start point, twice

    Bench c(1, 9, 0, 10, 5, 0.1);
    c.run(bowl);
    EXPECT_NEAR(c.var(1), 3, 0.1);
    for (int k = 1; k <= c.search.VertexCount; ++k) EXPECT_LT(c.search.SimplexValue(k), 1e35);
}

// From vertices 0 (best, 0) and 5 (worst, 5) the reflection -5 scores 2.5: better than the worst
// but not than the best, so the contraction falls between the centroid and the reflection (-2.5),
// not back towards the worst vertex (2.5).
TEST(OptimiserSearch, ReflectionBetterThanTheWorstContractsOnItsOwnSide) {
    Bench b(1, 0, -10, 10, 5, 0.1);
    b.run([](const std::vector<double>& p) { return p[1] >= 0 ? p[1] : -0.5 * p[1]; });
    ASSERT_GE(b.seen.size(), 5u);
    EXPECT_EQ(b.seen[3][1], -5);
    EXPECT_EQ(b.seen[4][1], -2.5);
    EXPECT_NEAR(b.var(1), 0, 0.1);
}

TEST(OptimiserSearch, EvaluatePointTreatsAPointOnABoundAsInside) {
    Bench b(2, 10, 0, 10, 5, 0.1);
    int calls = 0;
    auto f = [&] {
        ++calls;
        return 2.0;
    };
    EXPECT_EQ(EvaluatePoint(b.search, b.vars(), f), 2.0);
    b.var(2) = 10.000001;
    EXPECT_EQ(EvaluatePoint(b.search, b.vars(), f), 1e35);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b.search.EvalCounter, 1);
}

// RunOptimization on the data model with stand-in objectives.
class RunOptimizationTest : public ::testing::Test {
  protected:
    std::unique_ptr<DataModel> m = std::make_unique<DataModel>();
    OptimiserSearch search;
    OptimisationChoices choices;
    int calls = 0;
    std::vector<std::vector<double>> seen;

    // Like the diet-level objective: counts itself as well, and leaves its value in BestCost.
    void levels() {
        ++calls;
        ++search.EvalCounter;
        std::vector<double> p(search.OptVarCount + 1);
        double s = 0;
        for (int j = 1; j <= search.OptVarCount; ++j) {
            p[j] = m->OptVar(j);
            s += (m->OptVar(j) - 11) * (m->OptVar(j) - 11);
        }
        seen.push_back(p);
        m->BestCost = s;
    }
    void setLevels(int diets) {
        m->DietCount = diets;
        m->OptMode = kOptDietLevels;
        for (int j = 1; j <= 3 * diets; ++j) {
            m->OptVar(j) = 8;
            m->OptLowLimit(j) = 7;
            m->OptHighLimit(j) = 15;
        }
    }
    void run() {
        auto f = [this] { levels(); };
        RunOptimization(*m, search, choices, {f, f, f});
    }
};

TEST_F(RunOptimizationTest, DietLevelsSearchFromTheBaselineToTheMinimum) {
    setLevels(2);
    choices.sexChoice = 2;
    run();
    EXPECT_EQ(m->FlockSex, 2);
    EXPECT_EQ(search.OptVarCount, 6);
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(seen.front()[j], 8);  // the baseline is the caller's start point
        EXPECT_NEAR(m->OptVar(j), 11, 0.1);
        EXPECT_EQ(seen.back()[j], m->OptVar(j));
        EXPECT_EQ(search.OptStep(j), 5);
        EXPECT_EQ(search.OptTolerance(j), 0.1);
    }
    EXPECT_EQ(search.SimplexEndState, kSearchConverged);
    double atBest = 0;
    for (int j = 1; j <= 6; ++j) atBest += (m->OptVar(j) - 11) * (m->OptVar(j) - 11);
    EXPECT_EQ(m->BestCost, atBest);
    // Each evaluation through the search counts twice, the baseline once.
    EXPECT_EQ(search.EvalCounter, 2 * long(seen.size()) - 1);
    EXPECT_EQ(m->CalibDietChanged(0), 1);
}

TEST_F(RunOptimizationTest, SecondPassUsesFinerStepsAndAnUnselectedSexCountsAsMixed) {
    setLevels(1);
    m->OptPass(0) = 2.0;
    choices.sexChoice = -1;
    run();
    EXPECT_EQ(m->FlockSex, kMixed);
    EXPECT_EQ(search.OptStep(1), 1);
    EXPECT_EQ(search.OptTolerance(1), 0.05);
    EXPECT_NEAR(m->OptVar(1), 11, 0.05);
}

TEST_F(RunOptimizationTest, AllFixedEvaluatesOnlyTheBaseline) {
    setLevels(1);
    for (int j = 1; j <= 3; ++j) m->OptFixed(j) = 1;
    search.LastValue = 3.5;  // left by an earlier search
    run();
    EXPECT_EQ(search.SimplexEndState, kSearchNothingToDo);
    EXPECT_EQ(calls, 1);
    // The baseline is the only point evaluated: its value stands, not one of an earlier search.
    EXPECT_EQ(m->BestCost, 27);
}

TEST_F(RunOptimizationTest, ManyRunsRestartFromTheKeptBestPointInDietModesOnly) {
    setLevels(1);
    m->CalibDietChanged(0) = 15;
    search.OptBestObjective = 0.5;  // below the baseline value of 27
    for (int i = 1; i <= 3; ++i) m->OptBestVar(i) = 9;
    m->SolNutValue(0, 1) = 12000;  // a growout's energy eaten, not a variable
    run();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1][1], 9 + 5);  // the first stepped vertex starts from the kept point
    EXPECT_EQ(seen[1][2], 9);

    // The feed-weight fit keeps its observations in the same table: no restart from them.
    m->OptMode = kOptFeedWeights;
    m->CalibDietChanged(0) = 20;
    seen.clear();
    run();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front()[1], 10);  // the first vertex, 10 + 4, lies beyond 13.5
    EXPECT_EQ(seen.front()[2], 10 + 5);
}

TEST_F(RunOptimizationTest, FeedWeightSetUpBoundsTheEnergyScales) {
    m->DietCount = 2;
    m->OptMode = kOptFeedWeights;
    run();
    EXPECT_EQ(search.OptVarCount, 4);
    EXPECT_EQ(m->OptLowLimit(1), 7.5);
    EXPECT_EQ(m->OptHighLimit(3), 13.5);
    EXPECT_EQ(search.OptStep(1), 4);
    EXPECT_EQ(search.OptTolerance(2), 0.25);
    EXPECT_EQ(search.OptStep(3), 5);
    for (const auto& p : seen) {
        EXPECT_GE(p[1], 7.5);
        EXPECT_LE(p[3], 13.5);
    }
}

TEST_F(RunOptimizationTest, CalibrationSearchesFiveVariablesWithinSixToFifteen) {
    m->OptMode = kOptCalibration;
    m->DietCount = 3;
    run();
    EXPECT_EQ(search.OptVarCount, 5);
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(seen.front()[j], 10);
    for (const auto& p : seen)
        for (int j = 1; j <= 5; ++j) {
            EXPECT_GE(p[j], 6);
            EXPECT_LE(p[j], 15);
        }
    for (int j = 1; j <= 5; ++j) EXPECT_NEAR(m->OptVar(j), 11, 0.25);
}

}  // namespace
}  // namespace avistrel
