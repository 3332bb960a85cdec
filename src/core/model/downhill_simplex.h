// Downhill simplex minimiser over up to 20 unbounded parameters, used by the test-ingredient fit.
#pragma once

#include <span>

#include "core/data/function_ref.h"

namespace avistrel {

inline constexpr int kMaxSimplexParams = 20;

// What a minimisation ended with.
struct NelderMeadOutcome {
    double ynewlo = 0;      // value at the best point returned in xmin
    long icount = 0;        // evaluations made
    int numres = 0;         // restarts after a failed local-minimum test
    int ifault = 0;         // 0 success, 1 bad input (nothing evaluated), 2 evaluation limit reached
    double firstValue = 0;  // value at the start vertex of the last simplex built
};

// Value of the objective at x (x.size() parameters).
using SimplexObjective = FunctionRef<double(std::span<const double> x)>;
// Told the evaluation count once per iteration, so a window can show how far a long fit has gone.
using SimplexProgress = FunctionRef<void(long icount)>;

// Minimises fn from `start` (n parameters; the spans hold at least n entries). The first simplex
// steps each parameter by 100 x step; the search stops when the variance of the vertex values,
// tested every konvge iterations, is at most reqmin x n, or once more than kcount evaluations
// were made. A converged point is then probed one step either side in each parameter; a lower
// value there restarts the search from it with single steps, and `start` receives that point.
NelderMeadOutcome RunNelderMead(int n, std::span<double> start, std::span<double> xmin, double reqmin,
                                std::span<const double> step, int konvge, long kcount, SimplexObjective fn,
                                SimplexProgress progress = {});

// Back colour (0xRRGGBB) that the analysis button takes after icount evaluations, or -1 while it
// keeps its own.
int nelderMeadProgressColour(long icount);

}  // namespace avistrel
