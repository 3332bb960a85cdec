// The LP layer: optimum, duals and reduced costs, rows that impose nothing, reuse, infeasible programmes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/lp/lp_solver.h"

namespace avistrel::platform {
namespace {

// A dense programme in the layout the formulation uses: one row of coefficients per row.
struct DenseLp {
    int cols;
    std::vector<double> coef;
    std::vector<double> rhs;
    std::vector<int> type;
    std::vector<double> cost;

    explicit DenseLp(std::vector<double> prices)
        : cols(static_cast<int>(prices.size())), cost(std::move(prices)) {}

    int addRow(std::vector<double> row, int rowType, double b) {
        row.resize(static_cast<std::size_t>(cols), 0.0);
        coef.insert(coef.end(), row.begin(), row.end());
        type.push_back(rowType);
        rhs.push_back(b);
        return static_cast<int>(rhs.size()) - 1;
    }
    LpProblem view() const {
        LpProblem p;
        p.rows = static_cast<int>(rhs.size());
        p.cols = cols;
        p.coef = coef.data();
        p.coefStride = cols;
        p.rhs = rhs.data();
        p.rhsStride = 1;
        p.rowType = type.data();
        p.cost = cost.data();
        return p;
    }
};

// Maize, soybean meal and fish meal; energy (kcal/kg) and protein (%) per % of inclusion.
DenseLp threeIngredientDiet(double proteinMin) {
    DenseLp lp({0.2, 0.4, 1.2});
    lp.addRow({1, 1, 1}, 0, 100);
    lp.addRow({33.0, 24.0, 0.0}, 1, 0);
    lp.addRow({0.085, 0.46, 0.60}, 1, proteinMin);
    return lp;
}

TEST(LpSolverTest, OptimumDualsAndEntryPrices) {
    DenseLp lp = threeIngredientDiet(20);
    // Rows without coefficients impose nothing, whatever they say: "0 = 100" and a stale minimum.
    const int emptyEquality = lp.addRow({}, 0, 100);
    const int emptyMinimum = lp.addRow({}, 1, 55);

    LpSolver solver;
    ASSERT_EQ(solver.solve(lp.view()), LpStatus::Optimal);
    EXPECT_NEAR(solver.objective(), 26.133333, 1e-5);
    EXPECT_NEAR(solver.solution()[0], 69.333333, 1e-5);
    EXPECT_NEAR(solver.solution()[1], 30.666667, 1e-5);
    EXPECT_NEAR(solver.solution()[2], 0.0, 1e-9);

    // Cost per 100 units per unit of right-hand side.
    EXPECT_NEAR(solver.rowDuals()[0], 0.154667, 1e-5);
    EXPECT_NEAR(solver.rowDuals()[1], 0.0, 1e-9);
    EXPECT_NEAR(solver.rowDuals()[2], 0.533333, 1e-5);
    EXPECT_EQ(solver.rowDuals()[emptyEquality], 0.0);
    EXPECT_EQ(solver.rowDuals()[emptyMinimum], 0.0);

    // Price plus reduced cost: the price at which each ingredient would enter.
    EXPECT_NEAR(lp.cost[0] + solver.reducedCosts()[0], 0.2, 1e-9);
    EXPECT_NEAR(lp.cost[1] + solver.reducedCosts()[1], 0.4, 1e-9);
    EXPECT_NEAR(lp.cost[2] + solver.reducedCosts()[2], 0.474667, 1e-5);
}

// The duals must be the objective's slope in each right-hand side, signs included: a binding
// maximum makes the diet dearer as it tightens.
TEST(LpSolverTest, RowDualsAreTheObjectivesSlope) {
    DenseLp lp = threeIngredientDiet(20);
    const int energyMax = lp.addRow({33.0, 24.0, 0.0}, -1, 2950);
    LpSolver solver;
    ASSERT_EQ(solver.solve(lp.view()), LpStatus::Optimal);
    const double base = solver.objective();
    const std::vector<double> duals(solver.rowDuals().begin(), solver.rowDuals().end());
    EXPECT_LT(duals[energyMax], 0.0);
    for (int r = 0; r < static_cast<int>(lp.rhs.size()); ++r) {
        DenseLp moved = lp;
        const double step = 1e-3 * std::max(1.0, lp.rhs[r]);
        moved.rhs[r] += step;
        LpSolver fresh;
        ASSERT_EQ(fresh.solve(moved.view()), LpStatus::Optimal) << "row " << r;
        EXPECT_NEAR((fresh.objective() - base) / step, duals[r], 1e-4) << "row " << r;
    }
}

TEST(LpSolverTest, InfeasibleProgrammeGivesTheLeastViolatingFormulaAtItsTrueCost) {
    // No ingredient holds 65 % protein: the richest mix is fish meal alone.
    LpSolver solver;
    ASSERT_EQ(solver.solve(threeIngredientDiet(65).view()), LpStatus::Elastic);
    EXPECT_NEAR(solver.solution()[2], 100.0, 1e-6);
    EXPECT_NEAR(solver.objective(), 120.0, 1e-4);
    for (double y : solver.rowDuals()) EXPECT_EQ(y, 0.0);

    // Maxima leave room for only 60 %: the maxima give way, the sum stays 100 and the ingredient
    // kept out stays out.
    DenseLp capped = threeIngredientDiet(20);
    capped.addRow({1, 0, 0}, -1, 30);
    capped.addRow({0, 1, 0}, -1, 30);
    capped.addRow({0, 0, 1}, -1, 0);
    ASSERT_EQ(solver.solve(capped.view()), LpStatus::Elastic);
    const auto x = solver.solution();
    EXPECT_NEAR(x[0] + x[1] + x[2], 100.0, 1e-6);
    EXPECT_NEAR(x[2], 0.0, 1e-6);
}

// Random feasible diets: sum row, nutrient minimums and maximums around the mean content, ingredient
// maxima, empty rows; the zero pattern depends on the shape number.
DenseLp randomDiet(std::mt19937& gen, int shape) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int cols = 12 + shape % 3;
    std::vector<double> prices(static_cast<std::size_t>(cols));
    for (double& p : prices) p = 0.1 + u(gen);
    DenseLp lp(prices);
    lp.addRow(std::vector<double>(static_cast<std::size_t>(cols), 1.0), 0, 100);
    for (int n = 0; n < 10; ++n) {
        std::vector<double> row(static_cast<std::size_t>(cols));
        double mean = 0;
        for (int c = 0; c < cols; ++c) {
            row[c] = ((c + n + shape) % 4 == 0) ? 0.0 : u(gen);
            mean += row[c] / cols;
        }
        lp.addRow(row, 1, 100 * mean * (0.5 + 0.4 * u(gen)));
        if (n % 3 == shape % 3) lp.addRow(row, -1, 100 * mean * (1.1 + 0.4 * u(gen)));
    }
    lp.addRow({}, 0, 100);
    for (int c = 0; c < cols; c += 2) {
        std::vector<double> row(static_cast<std::size_t>(cols), 0.0);
        row[c] = 1;
        lp.addRow(row, -1, 100.0 / cols + 20 * u(gen));
    }
    return lp;
}

// One solver reused over many programmes (values changed in place, shapes coming back after others
// pushed them out) answers exactly as a fresh solver does.
TEST(LpSolverTest, ReusedSolverAnswersAsAFreshOne) {
    std::mt19937 gen(7);
    LpSolver reused;
    for (int k = 0; k < 120; ++k) {
        const int shape = (k % 4 == 3) ? 3 + k % 11 : k % 3;
        const DenseLp lp = randomDiet(gen, shape);
        LpSolver fresh;
        ASSERT_EQ(fresh.solve(lp.view()), LpStatus::Optimal) << "programme " << k;
        ASSERT_EQ(reused.solve(lp.view()), LpStatus::Optimal) << "programme " << k;
        EXPECT_NEAR(reused.objective(), fresh.objective(), 1e-7 * fresh.objective()) << "programme " << k;
        for (int c = 0; c < lp.cols; ++c)
            EXPECT_NEAR(reused.solution()[c], fresh.solution()[c], 1e-6) << "programme " << k;
        for (std::size_t r = 0; r < lp.rhs.size(); ++r)
            EXPECT_NEAR(reused.rowDuals()[r], fresh.rowDuals()[r], 1e-6) << "programme " << k;
    }
}

// Programmes solved under warm-start keys, each from its key's last optimal basis, answer as cold
// solves do: two keys taking turns (each keeping its own basis), limits moving a little or a lot
// between solves, and now and then a programme that cannot be met, after which the key starts
// cold again. The same holds when the solver is told that only limits moved, also when a row's type,
// a coefficient or a price changed after all.
TEST(LpSolverTest, WarmStartsAnswerAsColdSolves) {
    for (const LpChange change : {LpChange::Any, LpChange::LimitsOnly}) {
        SCOPED_TRACE(change == LpChange::Any ? "whole programmes" : "limits only");
        std::mt19937 gen(11);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        const DenseLp base[2] = {randomDiet(gen, 0), randomDiet(gen, 1)};
        LpSolver warm;
        for (int k = 0; k < 200; ++k) {
            const int key = k % 2;
            DenseLp lp = base[key];
            const double spread = (k % 10 == 0) ? 0.3 : 0.02;
            for (std::size_t r = 1; r < lp.rhs.size(); ++r) lp.rhs[r] *= 1 + spread * (u(gen) - 0.5);
            if (k % 17 == 5) lp.rhs[1] = 1e6;  // a minimum no mix can meet
            if (k % 23 == 8) {
                lp.type[1] = -1;  // the first nutrient's minimum becomes a maximum
                lp.rhs[1] *= 1.5;
            }
            if (k % 19 == 4) lp.cost[3] *= 0.5;  // a price falls
            if (k % 13 == 6)                     // every inclusion counts twice in the sum
                for (int c = 0; c < lp.cols; ++c) lp.coef[c] = 2;
            LpSolver cold;
            const LpStatus status = cold.solve(lp.view());
            ASSERT_EQ(warm.solve(lp.view(), key, change), status) << "programme " << k;
            EXPECT_NEAR(warm.objective(), cold.objective(), 1e-9 * std::max(1.0, cold.objective())) << k;
            for (int c = 0; c < lp.cols; ++c) {
                EXPECT_NEAR(warm.solution()[c], cold.solution()[c], 1e-7) << "programme " << k;
                EXPECT_NEAR(warm.reducedCosts()[c], cold.reducedCosts()[c], 1e-7) << "programme " << k;
            }
            for (std::size_t r = 0; r < lp.rhs.size(); ++r)
                EXPECT_NEAR(warm.rowDuals()[r], cold.rowDuals()[r], 1e-7) << "programme " << k;
        }
    }
}

}  // namespace
}  // namespace avistrel::platform
