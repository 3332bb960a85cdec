// The optimiser's bounded simplex search and its entry point by mode.
#include "core/formulation/optimiser_search.h"

#include <algorithm>
#include <cmath>

namespace avistrel {

namespace {

// Reflection, expansion, contraction and shrink each land between two points; rounding must not
// carry a coordinate past the point it is meant to reach or stop at.
// Keeps x on the far side of c from w (or on c).
double beyond(double x, double c, double w) {
    if (w < c) return x < c ? c : x;
    if (w > c) return x > c ? c : x;
    return c;
}

// Keeps x between from (exclusive) and to (inclusive), else returns to.
double between(double x, double from, double to) {
    if (from < to) return (x > from && x <= to) ? x : to;
    if (from > to) return (x < from && x >= to) ? x : to;
    return to;
}

class Simplex {
  public:
    Simplex(OptimiserSearch& s, SearchVariables v, SearchObjective f) : s_(s), v_(v), f_(f) {}

    void run() {
        InitOptSearch(s_, v_, f_);
        if (s_.SimplexEndState < 0) return;
        s_.BestVertex = s_.VertexCount;
        while (iterate()) {
        }
        finish();
    }

  private:
    int n() const { return s_.OptVarCount; }
    bool free(int j) const { return v_.fixed(j) == 0; }
    double& x(int j, int k) { return s_.SimplexVertex(j, k); }
    double& y(int k) { return s_.SimplexValue(k); }

    // Keeps a trial point's free variables within their bounds: a point the search would put
    // beyond a bound is tried on the bound, where the cheapest answer often lies.
    void clampInto(Dbl<kMaxOptVars>& p) {
        for (int j = 1; j <= n(); ++j)
            if (free(j)) p(j) = std::clamp(p(j), v_.low(j), v_.high(j));
    }
    // Evaluates point p: the objective reads it from the search variables.
    double evaluate(const Dbl<kMaxOptVars>& p) {
        for (int j = 1; j <= n(); ++j) v_.var(j) = p(j);
        return EvaluatePoint(s_, v_, f_);
    }
    void replaceWorst(const Dbl<kMaxOptVars>& p, double value) {
        for (int j = 1; j <= n(); ++j) x(j, s_.WorstVertex) = p(j);
        y(s_.WorstVertex) = value;
    }
    bool equalsWorst(const Dbl<kMaxOptVars>& p) {
        for (int j = 1; j <= n(); ++j)
            if (free(j) && p(j) != x(j, s_.WorstVertex)) return false;
        return true;
    }

    // One iteration; false once the search has ended.
    bool iterate() {
        const int vc = s_.VertexCount;
        int& worst = s_.WorstVertex;
        int& best = s_.BestVertex;

        worst = best;
        for (int k = 1; k <= vc; ++k) {
            if (y(k) > y(worst)) worst = k;
            if (y(k) < y(best)) best = k;
        }
        if (worst == best) {
            s_.SimplexEndState = kSearchAllEqual;
            return false;
        }

        // Among vertices tied for worst, move the one farthest from the best in any variable.
        bool tied = false;
        for (int k = 1; k <= vc; ++k)
            if (k != worst && y(k) == y(worst)) tied = true;
        if (tied) {
            const double worstValue = y(worst);
            double farthest = -1;
            for (int k = 1; k <= vc; ++k) {
                if (k == best || y(k) != worstValue) continue;
                double dist = 0;
                for (int j = 1; j <= n(); ++j) {
                    if (!free(j)) continue;
                    double scale = std::fabs(v_.var(j));
                    if (scale == 0) scale = std::fabs(s_.OptStep(j));
                    if (scale == 0) scale = 1;
                    dist = std::max(dist, std::fabs(x(j, k) - x(j, best)) / scale);
                }
                if (dist > farthest) {
                    farthest = dist;
                    worst = k;
                }
            }
            if (farthest == 0) {
                s_.SimplexEndState = kSearchConverged;
                return false;
            }
        }

        for (int j = 1; j <= n(); ++j) {
            double sum = 0, lo = 0, hi = 0;
            bool first = true;
            for (int k = 1; k <= vc; ++k) {
                if (k == worst) continue;
                const double xv = x(j, k);
                sum += xv;
                lo = first ? xv : std::min(lo, xv);
                hi = first ? xv : std::max(hi, xv);
                first = false;
            }
            centroid_(j) = std::clamp(sum / (vc - 1), lo, hi);
        }

        bool shrink = false;
        for (int j = 1; j <= n(); ++j) {
            const double c = centroid_(j), w = x(j, worst);
            reflect_(j) = free(j) ? beyond(c + s_.SimplexReflect * (c - w), c, w) : c;
        }
        clampInto(reflect_);
        if (equalsWorst(reflect_)) {
            shrink = true;
        } else {
            const double fr = evaluate(reflect_);
            if (fr < y(best)) {
                for (int j = 1; j <= n(); ++j) {
                    const double c = centroid_(j);
                    trial_(j) = free(j) ? c + s_.SimplexExpand * (reflect_(j) - c) : c;
                }
                clampInto(trial_);
                const double fe = evaluate(trial_);
                if (fe < fr)
                    replaceWorst(trial_, fe);
                else
                    replaceWorst(reflect_, fr);
                return !converged();
            }
            for (int k = 1; k <= vc; ++k) {
                if (k != worst && fr < y(k)) {
                    replaceWorst(reflect_, fr);
                    return !converged();
                }
            }
            // Contraction. A reflected point better than the worst vertex takes its place first,
            // so the contraction falls between it and the centroid (outside the simplex); else
            // the contraction falls between the worst vertex and the centroid (inside).
            if (fr < y(worst)) replaceWorst(reflect_, fr);
            for (int j = 1; j <= n(); ++j) {
                const double c = centroid_(j), w = x(j, worst);
                trial_(j) = free(j) ? between(c + s_.SimplexContract * (w - c), w, c) : c;
            }
            if (equalsWorst(trial_)) {
                shrink = true;
            } else {
                const double ft = evaluate(trial_);
                if (!(ft > y(worst))) {
                    replaceWorst(trial_, ft);
                    return !converged();
                }
                shrink = true;
            }
        }

        if (shrink) {
            const int toward = best;
            for (int j = 1; j <= n(); ++j) target_(j) = x(j, toward);
            for (int k = 1; k <= vc; ++k) {
                if (k == toward) continue;
                for (int j = 1; j <= n(); ++j) {
                    if (!free(j)) continue;
                    const double xv = x(j, k);
                    x(j, k) = between((xv + target_(j)) / 2, xv, target_(j));
                }
                for (int j = 1; j <= n(); ++j) trial_(j) = x(j, k);
                y(k) = evaluate(trial_);
                if (y(k) < y(best)) best = k;
            }
        }
        return !converged();
    }

    // True when the search should stop: every free variable's spread is within its tolerance,
    // or the evaluations passed the limit.
    bool converged() {
        bool within = true;
        for (int j = 1; j <= n() && within; ++j) {
            if (!free(j)) continue;
            double lo = x(j, 1), hi = x(j, 1);
            for (int k = 2; k <= s_.VertexCount; ++k) {
                lo = std::min(lo, x(j, k));
                hi = std::max(hi, x(j, k));
            }
            if (hi - lo > s_.OptTolerance(j)) within = false;
        }
        if (within) {
            s_.SimplexEndState = kSearchConverged;
            return true;
        }
        if (s_.EvalCounter > s_.MaxEvaluations) {
            s_.SimplexEndState = kSearchEvaluationLimit;
            return true;
        }
        return false;
    }

    void finish() {
        if (s_.SimplexEndState != kSearchAllEqual && y(s_.WorstVertex) < y(s_.BestVertex))
            s_.BestVertex = s_.WorstVertex;
        for (int j = 1; j <= n(); ++j) trial_(j) = x(j, s_.BestVertex);
        evaluate(trial_);
    }

    OptimiserSearch& s_;
    SearchVariables v_;
    SearchObjective f_;
    Dbl<kMaxOptVars> centroid_, reflect_, trial_, target_;
};

}  // namespace

double EvaluatePoint(OptimiserSearch& search, SearchVariables vars, SearchObjective objective) {
    for (int j = 1; j <= search.OptVarCount; ++j)
        if (vars.fixed(j) == 0) vars.var(j) = std::clamp(vars.var(j), vars.low(j), vars.high(j));
    search.LastValue = objective();
    ++search.EvalCounter;
    return search.LastValue;
}

void InitOptSearch(OptimiserSearch& search, SearchVariables vars, SearchObjective objective) {
    search.OutOfBoundsValue = 1e35;
    search.SimplexReflect = 1.0;
    search.SimplexExpand = 2.0;
    search.SimplexContract = 0.5;
    search.SimplexEndState = kSearchRunning;
    const int n = search.OptVarCount;
    if (n < 1 || n > kMaxOptVars) {
        search.SimplexEndState = kSearchNothingToDo;
        return;
    }
    const double open = search.OutOfBoundsValue;
    for (int j = 1; j <= n; ++j) {
        if (vars.fixed(j) != 0) continue;
        double& x = vars.var(j);
        double& step = search.OptStep(j);
        search.OptTolerance(j) = std::fabs(search.OptTolerance(j));
        if (x + step == x || x - step == x) step = x != 0 ? x * 0.01 : 0.01;
        if (!(vars.high(j) > vars.low(j))) {
            vars.high(j) = open;
            vars.low(j) = -open;
        }
        if (x > vars.high(j)) x = vars.high(j);
        if (x < vars.low(j)) x = vars.low(j);
    }

    int m = 0;
    for (int j = 1; j <= n; ++j) {
        if (vars.fixed(j) != 0) continue;
        ++m;
        // A step that would leave the bounds goes the other way when there is more room there;
        // either way the vertex stays within the bounds, so every vertex is a real point.
        const double keep = vars.var(j), step = search.OptStep(j);
        double to = keep + step;
        if (to > vars.high(j) || to < vars.low(j)) {
            const double other = keep - step;
            const double room = step > 0 ? vars.high(j) - keep : keep - vars.low(j);
            const double roomOther = step > 0 ? keep - vars.low(j) : vars.high(j) - keep;
            to = std::clamp(roomOther > room ? other : to, vars.low(j), vars.high(j));
        }
        vars.var(j) = to;
        for (int i = 1; i <= n; ++i) search.SimplexVertex(i, m) = vars.var(i);
        search.SimplexValue(m) = EvaluatePoint(search, vars, objective);
        vars.var(j) = keep;
    }
    if (m == 0) {
        search.SimplexEndState = kSearchNothingToDo;
        return;
    }
    const int last = m + 1;
    for (int i = 1; i <= n; ++i) search.SimplexVertex(i, last) = vars.var(i);
    search.SimplexValue(last) = EvaluatePoint(search, vars, objective);
    // The start point is evaluated twice in a row; its vertex keeps the first value.
    EvaluatePoint(search, vars, objective);
    search.VertexCount = last;
}

void OptimizeSimplex(OptimiserSearch& search, SearchVariables vars, SearchObjective objective) {
    Simplex(search, vars, objective).run();
}

void PolishOnGrid(OptimiserSearch& search, SearchVariables vars, SearchObjective objective,
                  const Dbl<kMaxOptVars>& gridStep) {
    const int n = search.OptVarCount;
    if (n < 1 || n > kMaxOptVars) return;
    Dbl<kMaxOptVars> at;
    for (int j = 1; j <= n; ++j) at(j) = vars.var(j);
    double best = search.LastValue;
    bool lastIsBest = true;  // the point last evaluated is the one kept
    const long limit = search.EvalCounter + search.MaxEvaluations;

    bool moved = true;
    while (moved && search.EvalCounter <= limit) {
        moved = false;
        for (int j = 1; j <= n && search.EvalCounter <= limit; ++j) {
            const double g = gridStep(j);
            if (vars.fixed(j) != 0 || !(g > 0)) continue;
            bool movedThis = false;
            for (const double dir : {1.0, -1.0}) {
                if (movedThis) break;
                // Keep stepping one way while each step lowers the value.
                while (search.EvalCounter <= limit) {
                    const double to = std::clamp(at(j) + dir * g, vars.low(j), vars.high(j));
                    if (to == at(j)) break;
                    for (int i = 1; i <= n; ++i) vars.var(i) = at(i);
                    vars.var(j) = to;
                    const double value = EvaluatePoint(search, vars, objective);
                    lastIsBest = false;
                    if (!(value < best)) break;
                    best = value;
                    at(j) = to;
                    lastIsBest = movedThis = moved = true;
                }
            }
        }
    }
    for (int j = 1; j <= n; ++j) vars.var(j) = at(j);
    if (!lastIsBest) {
        EvaluatePoint(search, vars, objective);
    } else {
        search.LastValue = best;
    }
}

void RunOptimization(DataModel& model, OptimiserSearch& search, const OptimisationChoices& choices,
                     const OptimiserObjectives& objectives) {
    const int mode = model.OptMode;
    search.OutOfBoundsValue = 1e35;
    int n = model.DietCount * 3;
    if (mode == kOptFeedWeights) n = model.DietCount * 2;
    if (mode == kOptDietRows) n = 14;
    if (mode == kOptCalibration) n = 5;
    search.OptVarCount = n;
    search.EvalCounter = 0;
    search.MaxEvaluations = 1200;
    model.OptVar(20) = 0;

    const bool dietMode = mode >= kOptDietLevels && mode <= kOptDilution;
    if (dietMode) {
        const double pass = model.OptPass(0);
        for (int j = 1; j <= n; ++j) {
            if (pass == 0 || pass == 1.0) {
                search.OptStep(j) = 5;
                search.OptTolerance(j) = 0.1;
            } else if (pass == 2.0) {
                search.OptStep(j) = 1;
                search.OptTolerance(j) = 0.05;
            }
        }
    }
    if (mode == kOptFeedWeights) {
        for (int d = 1; d <= model.DietCount; ++d) {
            model.OptVar(2 * d - 1) = 10;
            model.OptHighLimit(2 * d - 1) = 13.5;
            model.OptLowLimit(2 * d - 1) = 7.5;
            model.OptVar(2 * d) = 10;
            search.OptStep(d) = 4;
            search.OptTolerance(d) = 0.25;
        }
    }

    const auto call = [](FunctionRef<void()> f) {
        if (f) f();
    };
    if (dietMode) {
        // A sex box with nothing chosen counts as a mixed flock.
        model.FlockSex = std::clamp(choices.sexChoice, kMixed, kFemales);
        if (mode == kOptDietLevels || mode == kOptDietRows) call(objectives.dietLevels);
    }
    if (mode == kOptCalibration) {
        for (int j = 1; j <= 5; ++j) {
            model.OptVar(j) = 10;
            model.OptHighLimit(j) = 15;
            model.OptLowLimit(j) = 6;
            search.OptStep(j) = 4;
            search.OptTolerance(j) = 0.25;
        }
        call(objectives.calibration);
    }

    model.CalibDietChanged(0) += 1;
    if (model.BestCost < search.OptBestObjective) search.OptBestObjective = model.BestCost;
    // After many searches in a row, start again from the best point the diet-level objective
    // kept (its copy in OptBestVar: growouts write over part of the copy in SolNutValue). The
    // feed-weight fit keeps no points.
    if (dietMode && mode != kOptFeedWeights && model.CalibDietChanged(0) > 15 &&
        search.OptBestObjective < model.BestCost)
        for (int i = 1; i <= n; ++i) model.OptVar(i) = model.OptBestVar(i);

    FunctionRef<void()> objective = objectives.dietLevels;
    if (mode == kOptFeedWeights) objective = objectives.feedWeights;
    if (mode == kOptCalibration) objective = objectives.calibration;
    const auto evaluate = [&] {
        call(objective);
        return model.BestCost;
    };
    SearchVariables vars{model.OptVar, model.OptHighLimit, model.OptLowLimit, model.OptFixed};
    OptimizeSimplex(search, vars, evaluate);
    if (objectives.gridSteps != nullptr && search.SimplexEndState != kSearchNothingToDo)
        PolishOnGrid(search, vars, evaluate, *objectives.gridSteps);
    // A search that ran ends on its best point, evaluated last (a point outside the bounds leaves
    // no value of the objective's own). One that had nothing to search evaluated nothing: the
    // value of the baseline, if any, stands.
    if (search.SimplexEndState != kSearchNothingToDo) model.BestCost = search.LastValue;
}

}  // namespace avistrel
