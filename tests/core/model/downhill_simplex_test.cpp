// Tests of the downhill simplex minimiser on functions with known minima.
#include "core/model/downhill_simplex.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace avistrel {
namespace {

double rosenbrock(std::span<const double> x) {
    const double a = 1 - x[0], b = x[1] - x[0] * x[0];
    return a * a + 100 * b * b;
}

TEST(DownhillSimplex, RosenbrockReachesItsMinimum) {
    std::array<double, 2> start{-1.2, 1.0}, xmin{}, step{0.01, 0.01};
    long calls = 0;
    auto f = [&](std::span<const double> x) {
        ++calls;
        return rosenbrock(x);
    };
    const auto out = RunNelderMead(2, start, xmin, 1e-12, step, 10, 6000, f);
    EXPECT_EQ(out.ifault, 0);
    EXPECT_NEAR(xmin[0], 1.0, 1e-2);
    EXPECT_NEAR(xmin[1], 1.0, 2e-2);
    EXPECT_LT(out.ynewlo, 1e-4);
    EXPECT_DOUBLE_EQ(out.ynewlo, rosenbrock(xmin));
    EXPECT_EQ(out.icount, calls);
}

// With the settings of the test-ingredient analysis (steps of 2, variance 1e-5, a test every 25
// iterations, at most 6000 evaluations) a bowl in four parameters ends at its centre.
TEST(DownhillSimplex, QuadraticBowlWithTheAnalysisSettings) {
    const std::array<double, 4> centre{120, -35, 60, 7};
    std::array<double, 4> start{0, 0, 0, 0}, xmin{}, step{2, 2, 2, 2};
    auto f = [&](std::span<const double> x) {
        double s = 0;
        for (int i = 0; i < 4; ++i) s += (i + 1) * (x[i] - centre[i]) * (x[i] - centre[i]);
        return s;
    };
    const auto out = RunNelderMead(4, start, xmin, 0.00001, step, 25, 6000, f);
    EXPECT_EQ(out.ifault, 0);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(xmin[i], centre[i], 0.05) << i;
    EXPECT_LT(out.icount, 6000);
}

TEST(DownhillSimplex, BadInputEvaluatesNothing) {
    struct Case {
        int n;
        double reqmin;
        int konvge;
    };
    for (const Case c :
         {Case{21, 1e-5, 25}, Case{0, 1e-5, 25}, Case{2, 0, 25}, Case{2, -1, 25}, Case{2, 1e-5, 0}}) {
        std::vector<double> start(21, 1.0), xmin(21), step(21, 2.0);
        int calls = 0;
        auto f = [&](std::span<const double>) { return double(++calls); };
        const auto out = RunNelderMead(c.n, start, xmin, c.reqmin, step, c.konvge, 6000, f);
        EXPECT_EQ(out.ifault, 1) << c.n << " " << c.reqmin << " " << c.konvge;
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(out.icount, 0);
    }
}

// A flat objective has no variance at the first test: n + 1 evaluations for the simplex, two per
// iteration (reflection, then a contraction that ties the worst) and 2n for the local probes.
TEST(DownhillSimplex, FlatObjectiveConvergesAtTheFirstTest) {
    std::array<double, 3> start{1, 2, 3}, xmin{}, step{2, 2, 2};
    int calls = 0;
    auto f = [&](std::span<const double>) {
        ++calls;
        return 5.0;
    };
    const auto out = RunNelderMead(3, start, xmin, 1e-5, step, 5, 6000, f);
    EXPECT_EQ(out.ifault, 0);
    EXPECT_EQ(out.numres, 0);
    EXPECT_EQ(out.icount, 4 + 2 * 5 + 2 * 3);
    EXPECT_EQ(calls, out.icount);
    EXPECT_EQ(out.firstValue, 5.0);
}

// A dip one step beside the converged point, invisible to the first simplex, is found by the
// local probe; the search restarts there with single steps and ends inside the dip.
TEST(DownhillSimplex, FailedLocalProbeRestartsFromTheLowerPoint) {
    std::array<double, 1> start{0}, xmin{}, step{1};
    auto f = [](std::span<const double> x) { return (x[0] >= 2.0 && x[0] <= 2.2) ? 0.0 : 1.0; };
    const auto out = RunNelderMead(1, start, xmin, 1e-5, step, 5, 6000, f);
    EXPECT_EQ(out.numres, 1);
    EXPECT_EQ(out.ifault, 0);
    EXPECT_EQ(out.ynewlo, 0.0);
    EXPECT_GE(xmin[0], 2.0);
    EXPECT_LE(xmin[0], 2.2);
    EXPECT_DOUBLE_EQ(start[0], 2.125);  // the probed point the search restarted from
}

TEST(DownhillSimplex, EvaluationLimitEndsTheSearchWithTheBestVertex) {
    std::array<double, 2> start{-1.2, 1.0}, xmin{}, step{0.01, 0.01};
    double lowest = 1e300;
    auto f = [&](std::span<const double> x) {
        const double v = rosenbrock(x);
        lowest = std::min(lowest, v);
        return v;
    };
    const auto out = RunNelderMead(2, start, xmin, 1e-12, step, 1, 40, f);
    EXPECT_EQ(out.ifault, 2);
    EXPECT_GT(out.icount, 40);
    EXPECT_LE(out.icount, 40 + 3);
    EXPECT_DOUBLE_EQ(out.ynewlo, rosenbrock(xmin));
    EXPECT_DOUBLE_EQ(out.ynewlo, lowest);
}

TEST(DownhillSimplex, ProgressColourAfter2000And4000Evaluations) {
    EXPECT_EQ(nelderMeadProgressColour(2000), -1);
    EXPECT_EQ(nelderMeadProgressColour(2001), 0xB81643);
    EXPECT_EQ(nelderMeadProgressColour(4001), 0x403C93);
}

}  // namespace
}  // namespace avistrel
