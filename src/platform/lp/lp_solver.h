// The least-cost linear-programme solver behind diet formulation, on COIN-OR CLP.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace avistrel::platform {

// A minimisation over columns x >= 0 (unbounded above), read in place from the caller's arrays.
// Row types follow the formulation's codes: 0 "=", 1 ">=", -1 "<=". A row whose coefficients are
// all zero imposes nothing, whatever its type and right-hand side: the formulation leaves such
// rows in its programme so that its row numbers stay fixed.
struct LpProblem {
    int rows = 0;
    int cols = 0;
    const double* coef = nullptr;  // coefficient of row r, column c: coef[r * coefStride + c]
    std::ptrdiff_t coefStride = 0;
    const double* rhs = nullptr;  // right-hand side of row r: rhs[r * rhsStride]
    std::ptrdiff_t rhsStride = 1;
    const int* rowType = nullptr;  // per row
    const double* cost = nullptr;  // per column
};

enum class LpStatus {
    Optimal,  // the programme's optimum
    Elastic,  // the programme was infeasible: the formula that violates its rows least
    Failed,   // no solution (unbounded or a solver breakdown): every output is zero
};

// Solve without a warm start: from the slack basis.
inline constexpr int kColdStart = -1;

// What a programme changes against the last one solved under the same warm-start key.
enum class LpChange {
    Any,         // anything: the programme is taken whole
    LimitsOnly,  // right-hand sides only, most likely: sizes, coefficients, row types and costs as before
};

// One solver object is reused for every formulation: the buffers it keeps are sized on the first
// solves and then reused, and a programme whose rows and non-zero pattern match one solved before
// is changed in place instead of being loaded again.
//
// A cold solve starts from the slack basis, so its answer depends on the programme only. A solve
// under a warm-start key (one per diet, say) starts from the optimal basis of the last programme
// solved under that key when it has the same rows and non-zero pattern: a programme whose limits
// moved a little is then solved in a few pivots. Its optimum is the same; only where the programme
// has several optimal answers of equal cost may it settle on another one of them. An infeasible
// programme keeps its basis too, and its elastic answer starts from the last elastic optimum of
// the key, so that an infeasible diet formulated again and again costs no more than a feasible one.
//
// A caller that moves only limits between solves (a scan over nutrient levels) says so with
// LpChange::LimitsOnly. When the programme indeed differs from the key's last one, solved under
// that word, in its right-hand sides alone, the solver takes only the new limits and keeps the
// factorisation of the last optimal basis; any other programme is taken whole.
class LpSolver {
  public:
    LpSolver();
    ~LpSolver();
    LpSolver(const LpSolver&) = delete;
    LpSolver& operator=(const LpSolver&) = delete;

    LpStatus solve(const LpProblem& problem, int warmStartKey = kColdStart, LpChange change = LpChange::Any);

    // Results of the last solve; the views stay valid until the next solve.
    LpStatus status() const;
    // Sum of cost x value over the columns (for an elastic answer the true cost, penalties left out).
    double objective() const;
    std::span<const double> solution() const;
    // Per column, cost + reducedCost is the cost at which the column would enter the solution
    // (equal to its cost for a column in the solution).
    std::span<const double> reducedCosts() const;
    // Per row, the change of the objective per unit increase of the row's right-hand side
    // (0 for a row that imposes nothing; all 0 for an elastic answer).
    std::span<const double> rowDuals() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace avistrel::platform
