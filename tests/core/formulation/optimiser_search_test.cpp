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

// A stepped vertex that would leave the bounds goes the other way when there is more room there,
// and never past a bound: every vertex of the first simplex is a real point, evaluated.
TEST(OptimiserSearch, FirstSimplexStaysWithinTheBounds) {
    struct Case {
        double start, low, high, step, vertex;
    };
    const Case cases[] = {
        {2, 0, 10, 5, 7},    // room above: the usual step
        {9, 0, 10, 5, 4},    // no room above, more below: the other way
        {9, 0, 12, 5, 4},    // some room above, more below: the other way
        {8, 5, 10, 5, 5},    // neither way has room: onto the roomier bound
        {6, 5, 10, 5, 10},   // up onto the bound, which has the more room
        {11, 7, 15, 5, 15},  // the optimiser's own bounds and step, from the middle
        {4, 0, 10, -5, 9},   // a negative step that would pass the lower bound
    };
    for (const Case& c : cases) {
        Bench b(1, c.start, c.low, c.high, c.step, 0.1);
        int calls = 0;
        InitOptSearch(b.search, b.vars(), [&] {
            ++calls;
            return 1.0;
        });
        EXPECT_EQ(b.search.SimplexVertex(1, 1), c.vertex) << c.start << " " << c.high;
        EXPECT_EQ(b.search.SimplexValue(1), 1.0) << c.start;
        EXPECT_EQ(calls, 3) << c.start;  // the stepped vertex, then the start point twice
    }
}

// A linear objective falls fastest towards a corner of the bounds: reflections and expansions
// that would pass a bound are tried on it, so the search ends exactly in the corner.
TEST(OptimiserSearch, TrialPointsBeyondABoundAreTriedOnIt) {
    Bench b(3, 11, 7, 15, 5, 0.1);
    b.run([](const std::vector<double>& p) { return -p[1] - 2 * p[2] + 0.5 * p[3]; });
    EXPECT_FALSE(b.outside);
    EXPECT_EQ(b.var(1), 15);
    EXPECT_EQ(b.var(2), 15);
    EXPECT_EQ(b.var(3), 7);
    EXPECT_EQ(b.search.LastValue, -15 - 30 + 3.5);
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

TEST(OptimiserSearch, EvaluatePointBringsAPointOntoTheBoundItPassed) {
    Bench b(3, 10, 0, 10, 5, 0.1);
    std::vector<double> at;
    auto f = [&] {
        at = {b.var(1), b.var(2), b.var(3)};
        return 2.0;
    };
    EXPECT_EQ(EvaluatePoint(b.search, b.vars(), f), 2.0);
    b.var(2) = 10.000001;
    b.var(3) = -4;
    b.fixed(1) = 1;
    b.var(1) = 12;  // fixed: left where it is
    EXPECT_EQ(EvaluatePoint(b.search, b.vars(), f), 2.0);
    EXPECT_EQ(at, (std::vector<double>{12, 10, 0}));
    EXPECT_EQ(b.var(2), 10);
    EXPECT_EQ(b.var(3), 0);
    EXPECT_EQ(b.search.EvalCounter, 2);
}

// An objective that changes only at whole units of each variable: sum over j of
// (floor(x_j) - target_j)^2. The finish on the grid walks each variable a unit at a time to its
// target, or to the bound when the target lies beyond it.
double stepped(const std::vector<double>& p, const std::vector<double>& target) {
    double s = 0;
    for (std::size_t j = 1; j < p.size(); ++j) {
        const double d = std::floor(p[j]) - target[j];
        s += d * d;
    }
    return s;
}

TEST(OptimiserSearch, FinishOnTheGridReachesTheStepsMinimum) {
    struct Case {
        double start1, start2, target1, target2, grid1, grid2, end1, end2;
    };
    const Case cases[] = {
        {7.5, 7.5, 3, 12, 1, 1, 3.5, 12.5},  // walks down one, up the other
        {7.5, 7.5, 20, 12, 1, 1, 15, 12.5},  // the target beyond the bound: the last step stops on it
        {7.5, 7.5, 3, 12, 1, 0, 3.5, 7.5},   // a grid step of 0 leaves a variable alone
        {14.5, 2.5, 20, 2, 1, 1, 15, 2.5},   // already at the target in one variable
        {7.5, 7.5, 3, 12, 2, 2, 3.5, 11.5},  // larger steps land where they can
    };
    for (const Case& c : cases) {
        Bench b(2, 0, 0, 15, 5, 0.1);
        b.var(1) = c.start1;
        b.var(2) = c.start2;
        const std::vector<double> target{0, c.target1, c.target2};
        auto f = [&](const std::vector<double>& p) { return stepped(p, target); };
        std::vector<double> values;
        auto objective = [&] {
            values.push_back(f({0, b.var(1), b.var(2)}));
            EXPECT_GE(b.var(1), 0);
            EXPECT_LE(b.var(1), 15);
            return values.back();
        };
        b.search.LastValue = f({0, c.start1, c.start2});
        Dbl<kMaxOptVars> grid;
        grid(1) = c.grid1;
        grid(2) = c.grid2;
        PolishOnGrid(b.search, b.vars(), objective, grid);
        EXPECT_EQ(b.var(1), c.end1) << c.target1;
        EXPECT_EQ(b.var(2), c.end2) << c.target2;
        // The point left was evaluated last, and its value is the lowest seen.
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.back(), f({0, c.end1, c.end2}));
        EXPECT_EQ(b.search.LastValue, values.back());
        for (double v : values) EXPECT_GE(v, values.back());
        EXPECT_EQ(b.search.EvalCounter, long(values.size()));
    }
}

TEST(OptimiserSearch, FinishOnTheGridLeavesALocalMinimumAsItIs) {
    Bench b(2, 3.5, 0, 15, 5, 0.1);
    b.fixed(2) = 1;
    const std::vector<double> target{0, 3, 0};
    int calls = 0;
    auto objective = [&] {
        ++calls;
        EXPECT_EQ(b.var(2), 3.5);  // fixed: never moved
        return stepped({0, b.var(1), 0}, target);
    };
    b.search.LastValue = 0;
    Dbl<kMaxOptVars> grid;
    grid(1) = grid(2) = 1;
    PolishOnGrid(b.search, b.vars(), objective, grid);
    EXPECT_EQ(b.var(1), 3.5);
    // One step either way, then the point itself again, so that its results are the last ones.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(b.search.LastValue, 0);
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
    EXPECT_EQ(seen.front()[1], 13.5);  // the first vertex, 10 + 4, stops on the bound 13.5
    EXPECT_EQ(seen.front()[2], 10);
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
