// The least-cost linear-programme solver on COIN-OR CLP: free rows, in-place reuse, elastic fallback.
#include "platform/lp/lp_solver.h"

#include <ClpSimplex.hpp>
#include <CoinPackedMatrix.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

namespace avistrel::platform {
namespace {

// Coefficients smaller than this are taken as absent: the solver would drop them itself, and a
// matrix it changes on its own could no longer be updated in place.
constexpr double kTinyCoefficient = 1e-15;

// Models kept loaded at once: one per diet of a feeding programme (and per shape), so that
// formulating the diets in turn never reloads a model and each diet keeps its own basis.
constexpr std::size_t kModelsKept = 8;

// Weights of the elastic programme. A violation is weighed relative to the row's right-hand side,
// so that 1 % short of energy counts as much as 1 % short of sodium; the equality (the inclusions'
// sum) bends only when nothing else can give.
constexpr double kViolationWeight = 1e6;
constexpr double kEqualityWeight = 1e3;

// dual() flag: keep the work areas between solves of the same model.
constexpr int kKeepWorkAreas = 1;
// dual() flag: keep the factorisation's pivot order when the model has the same rows.
constexpr int kKeepPivots = 2;
// The solver's scaling modes: its automatic choice, and none.
constexpr int kSolverScaling = 3;
constexpr int kNoScaling = 0;
// Solver options: no sanity checks of a matrix built here; no row-wise copy of it.
constexpr unsigned kSkipMatrixChecks = 128;
constexpr unsigned kNoRowCopy = 256;
// dual() flag: skip setting up what the model's change flags say is unchanged.
constexpr int kSkipUnchanged = 4;
// Change flags of a model whose rows' limits alone changed since its last solve: sizes, matrix,
// costs, column bounds and basis are as they were.
constexpr int kOnlyRowLimitsChanged = ROW_COLUMN_COUNTS_SAME | MATRIX_SAME | OBJECTIVE_SAME |
                                      COLUMN_LOWER_SAME | COLUMN_UPPER_SAME | BASIS_SAME;

// A row's right-hand side b as the limit its type sets: both limits for "=", the lower one for
// ">=", the upper one for "<="; a row of another type keeps its limits.
void setRowLimit(int type, double b, double& lower, double& upper) {
    switch (type) {
        case 0:
            lower = upper = b;
            break;
        case 1:
            lower = b;
            break;
        case -1:
            upper = b;
            break;
        default:
            break;
    }
}

// True when `model` holds a programme of exactly this shape (column-wise: starts and row indices), so
// that only its values need to change.
bool holdsPattern(const ClpSimplex& model, int rows, int cols, const std::vector<int>& start,
                  const std::vector<int>& index) {
    if (model.numberRows() != rows || model.numberColumns() != cols) return false;
    const CoinPackedMatrix* m = model.matrix();
    if (m == nullptr || !m->isColOrdered() || m->getNumElements() != start[cols]) return false;
    const CoinBigIndex* starts = m->getVectorStarts();
    const int* lengths = m->getVectorLengths();
    for (int c = 0; c < cols; ++c)
        if (starts[c] != start[c] || lengths[c] != start[c + 1] - start[c]) return false;
    return std::equal(index.begin(), index.begin() + start[cols], m->getIndices());
}

struct LoadedModel {
    ClpSimplex model;
    // The elastic programme of the last infeasible programme solved in this model, and whether its
    // basis is the optimum of that solve: an infeasible diet formulated again at nearby limits
    // starts from it.
    ClpSimplex elastic;
    bool elasticWarm = false;
    unsigned long lastUse = 0;
    int key = kColdStart;  // the warm-start key the model serves
    bool warm = false;    // its basis is where its last solve ended at an optimum or a proof of infeasibility
    bool solved = false;  // solved at least once: its work areas are sized

    // When the caller said that limits alone would move next: the caller's programme as this model
    // holds it (row types, coefficients row by row, costs), to check that they did, and the rows that
    // impose something and the scale factors between the caller's programme and the model's.
    bool programmeKept = false;
    std::vector<int> rowType;
    std::vector<double> coef;
    std::vector<double> cost;
    std::vector<char> rowUsed;
    std::vector<double> rowScale;
    std::vector<double> colScale;

    void keepProgramme(const LpProblem& p, const std::vector<char>& used, const std::vector<double>& rows,
                       const std::vector<double>& columns) {
        const auto cols = static_cast<std::size_t>(p.cols);
        rowType.assign(p.rowType, p.rowType + p.rows);
        coef.resize(static_cast<std::size_t>(p.rows) * cols);
        for (int r = 0; r < p.rows; ++r)
            std::copy_n(p.coef + r * p.coefStride, cols,
                        coef.begin() + static_cast<std::ptrdiff_t>(r * cols));
        cost.assign(p.cost, p.cost + p.cols);
        rowUsed.assign(used.begin(), used.end());
        rowScale.assign(rows.begin(), rows.end());
        colScale.assign(columns.begin(), columns.end());
        programmeKept = true;
    }

    // True when p differs from the kept programme in its right-hand sides at most. Values are
    // compared bit for bit: a zero that changed sign counts as a change.
    bool onlyLimitsDiffer(const LpProblem& p) const {
        if (!programmeKept || model.numberRows() != p.rows || model.numberColumns() != p.cols) return false;
        const auto cols = static_cast<std::size_t>(p.cols);
        if (std::memcmp(p.rowType, rowType.data(), static_cast<std::size_t>(p.rows) * sizeof(int)) != 0 ||
            std::memcmp(p.cost, cost.data(), cols * sizeof(double)) != 0)
            return false;
        for (int r = 0; r < p.rows; ++r) {
            if (std::memcmp(p.coef + r * p.coefStride, coef.data() + static_cast<std::size_t>(r) * cols,
                            cols * sizeof(double)) != 0)
                return false;
        }
        return true;
    }

    LoadedModel() {
        model.setLogLevel(0);
        model.messageHandler()->setLogLevel(0);
        elastic.setLogLevel(0);
        elastic.messageHandler()->setLogLevel(0);
    }

    // True when the model holds exactly this shape of programme, so that only values change.
    bool hasPattern(int rows, int cols, const std::vector<int>& start, const std::vector<int>& index) const {
        return holdsPattern(model, rows, cols, start, index);
    }
};

}  // namespace

struct LpSolver::Impl {
    // The programme of the current solve in the solver's column-wise form.
    std::vector<int> start;
    std::vector<int> index;
    std::vector<double> value;
    std::vector<double> rowLower;
    std::vector<double> rowUpper;
    std::vector<double> colLower;
    std::vector<double> colUpper;
    std::vector<double> cost;
    std::vector<char> rowUsed;
    std::vector<int> next;  // per column, where its next coefficient goes

    // The same programme scaled for the solver: row r by rowScale[r], column c by colScale[c],
    // both powers of two, so that scaling and unscaling are exact.
    std::vector<double> rowScale;
    std::vector<double> colScale;
    std::vector<double> sValue;
    std::vector<double> sRowLower;
    std::vector<double> sRowUpper;
    std::vector<double> sCost;

    std::vector<std::unique_ptr<LoadedModel>> models;
    unsigned long clock = 0;

    // The elastic programme, built only when a programme turns out infeasible.
    std::vector<int> eStart;
    std::vector<int> eIndex;
    std::vector<double> eValue;
    std::vector<double> eColLower;
    std::vector<double> eColUpper;
    std::vector<double> eCost;

    LpStatus status = LpStatus::Failed;
    double objective = 0;
    std::vector<double> x;
    std::vector<double> reducedCost;
    std::vector<double> rowDual;

    void convert(const LpProblem& p);
    void scale(const LpProblem& p);
    void unscaled(const LpProblem& p);
    LoadedModel& modelFor(const LpProblem& p, int key);
    LoadedModel* limitsOnlyModel(const LpProblem& p, int key);
    void takeLimits(const LpProblem& p, LoadedModel& loaded);
    LpStatus finish(const LpProblem& p, LoadedModel& loaded, int key, bool whole);
    void solveElastic(const LpProblem& p, LoadedModel& loaded, int key);
    void fail(const LpProblem& p);
    void takeTrueCost(const LpProblem& p);
};

void LpSolver::Impl::convert(const LpProblem& p) {
    const auto rows = static_cast<std::size_t>(p.rows), cols = static_cast<std::size_t>(p.cols);
    // Two passes along the caller's rows (its storage order): count each column's coefficients,
    // then place them. Each column's coefficients come out in row order.
    start.assign(cols + 1, 0);
    rowUsed.assign(rows, 0);
    int* count = start.data() + 1;
    for (int r = 0; r < p.rows; ++r) {
        const double* row = p.coef + r * p.coefStride;
        // Without branches, so that the compiler can take several columns at a time.
        int used = 0;
        for (int c = 0; c < p.cols; ++c) {
            const int nonZero = std::fabs(row[c]) >= kTinyCoefficient;
            count[c] += nonZero;
            used |= nonZero;
        }
        rowUsed[r] = static_cast<char>(used);
    }
    for (std::size_t c = 0; c < cols; ++c) start[c + 1] += start[c];
    const auto nonZeros = static_cast<std::size_t>(start[cols]);
    index.resize(nonZeros);
    value.resize(nonZeros);
    next.assign(start.begin(), start.end() - 1);
    for (int r = 0; r < p.rows; ++r) {
        if (!rowUsed[r]) continue;
        const double* row = p.coef + r * p.coefStride;
        for (int c = 0; c < p.cols; ++c) {
            const double v = row[c];
            if (std::fabs(v) < kTinyCoefficient) continue;
            const int k = next[c]++;
            index[k] = r;
            value[k] = v;
        }
    }

    rowLower.resize(static_cast<std::size_t>(p.rows));
    rowUpper.resize(static_cast<std::size_t>(p.rows));
    for (int r = 0; r < p.rows; ++r) {
        const double b = p.rhs[r * p.rhsStride];
        double lo = -DBL_MAX;
        double hi = DBL_MAX;
        if (rowUsed[r]) setRowLimit(p.rowType[r], b, lo, hi);
        rowLower[r] = lo;
        rowUpper[r] = hi;
    }
    colLower.assign(static_cast<std::size_t>(p.cols), 0.0);
    colUpper.assign(static_cast<std::size_t>(p.cols), DBL_MAX);
    cost.assign(p.cost, p.cost + p.cols);
}

namespace {
// The power of two that brings x (> 0) into [0.5, 1).
double powerOfTwoScale(double x) {
    int e = 0;
    std::frexp(x, &e);
    return std::ldexp(1.0, -e);
}
}  // namespace

// The programme as it is, for the solver to scale.
void LpSolver::Impl::unscaled(const LpProblem& p) {
    rowScale.assign(static_cast<std::size_t>(p.rows), 1.0);
    colScale.assign(static_cast<std::size_t>(p.cols), 1.0);
    sValue.assign(value.begin(), value.end());
    sRowLower.assign(rowLower.begin(), rowLower.end());
    sRowUpper.assign(rowUpper.begin(), rowUpper.end());
    sCost.assign(cost.begin(), cost.end());
}

// A diet's programme mixes coefficients of thousands (energy) with hundredths (trace nutrients).
// Each row is brought to a largest coefficient in [0.5, 1), then each column likewise, by powers
// of two: the solver's tolerances then mean the same on every row, and the answer unscales exactly.
void LpSolver::Impl::scale(const LpProblem& p) {
    const auto rows = static_cast<std::size_t>(p.rows), cols = static_cast<std::size_t>(p.cols);
    rowScale.assign(rows, 0.0);
    for (std::size_t k = 0; k < value.size(); ++k)
        rowScale[index[k]] = std::max(rowScale[index[k]], std::fabs(value[k]));
    for (double& f : rowScale) f = f > 0 ? powerOfTwoScale(f) : 1.0;
    colScale.resize(cols);
    sValue.resize(value.size());
    for (std::size_t c = 0; c < cols; ++c) {
        double largest = 0;
        for (int k = start[c]; k < start[c + 1]; ++k) {
            sValue[k] = value[k] * rowScale[index[k]];
            largest = std::max(largest, std::fabs(sValue[k]));
        }
        const double f = largest > 0 ? powerOfTwoScale(largest) : 1.0;
        colScale[c] = f;
        for (int k = start[c]; k < start[c + 1]; ++k) sValue[k] *= f;
    }
    sRowLower.resize(rows);
    sRowUpper.resize(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        sRowLower[r] = rowLower[r] == -DBL_MAX ? -DBL_MAX : rowLower[r] * rowScale[r];
        sRowUpper[r] = rowUpper[r] == DBL_MAX ? DBL_MAX : rowUpper[r] * rowScale[r];
    }
    sCost.resize(cols);
    for (std::size_t c = 0; c < cols; ++c) sCost[c] = cost[c] * colScale[c];
}

LoadedModel& LpSolver::Impl::modelFor(const LpProblem& p, int key) {
    ++clock;
    LoadedModel* found = nullptr;
    for (auto& m : models)
        if (m->key == key && m->hasPattern(p.rows, p.cols, start, index)) found = m.get();
    // A solve from the slack basis takes many pivots and goes faster on the solver's own scaling;
    // a warm start, a few pivots from its optimum, does not repay the solver rescaling the matrix
    // at every solve and takes the programme scaled here instead.
    const bool cold = found == nullptr || key == kColdStart || !found->warm;
    if (cold) {
        unscaled(p);
    } else {
        scale(p);
    }
    if (found != nullptr) {
        ClpSimplex& s = found->model;
        std::copy(sValue.begin(), sValue.end(), s.matrix()->getMutableElements());
        std::copy(sRowLower.begin(), sRowLower.end(), s.rowLower());
        std::copy(sRowUpper.begin(), sRowUpper.end(), s.rowUpper());
        std::copy(sCost.begin(), sCost.end(), s.objective());
        // Values changed behind the model's back: let it take them all again.
        s.setWhatsChanged(0);
        if (cold) s.allSlackBasis(true);
        // Set only when it changes: setting it drops the solver's scale arrays.
        const int scaling = cold ? kSolverScaling : kNoScaling;
        if (s.scalingFlag() != scaling) s.scaling(scaling);
        // The row-wise copy of the matrix speeds up the many pivots of a cold solve; a warm start
        // does without it rather than have it rebuilt (and allocated) at every solve. A copy left
        // from a cold solve holds that solve's values and must go.
        if (cold) {
            s.setSpecialOptions(s.specialOptions() & ~kNoRowCopy);
        } else if ((s.specialOptions() & kNoRowCopy) == 0) {
            s.setSpecialOptions(s.specialOptions() | kNoRowCopy);
            s.setNewRowCopy(nullptr);
        }
        found->lastUse = clock;
        return *found;
    }
    // A new shape gets a model of its own; the least recently used one makes way when all are taken.
    if (models.size() < kModelsKept) {
        models.emplace_back();
    } else {
        std::iter_swap(std::min_element(models.begin(), models.end(),
                                        [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; }),
                       models.end() - 1);
    }
    models.back() = std::make_unique<LoadedModel>();
    models.back()->key = key;
    ClpSimplex& s = models.back()->model;
    s.loadProblem(p.cols, p.rows, start.data(), index.data(), sValue.data(), colLower.data(), colUpper.data(),
                  sCost.data(), sRowLower.data(), sRowUpper.data());
    // Once the model has its size, its work arrays and factorisation areas are kept from solve to
    // solve instead of being made anew each time.
    s.setPersistenceFlag(1);
    s.scaling(kSolverScaling);
    s.setSpecialOptions(s.specialOptions() | kSkipMatrixChecks);
    models.back()->lastUse = clock;
    return *models.back();
}

void LpSolver::Impl::takeTrueCost(const LpProblem& p) {
    objective = 0;
    for (int c = 0; c < p.cols; ++c) objective += p.cost[c] * x[c];
}

void LpSolver::Impl::fail(const LpProblem& p) {
    status = LpStatus::Failed;
    objective = 0;
    x.assign(static_cast<std::size_t>(std::max(p.cols, 0)), 0.0);
    reducedCost.assign(x.size(), 0.0);
    rowDual.assign(static_cast<std::size_t>(std::max(p.rows, 0)), 0.0);
}

// Every row that imposes something gets a slack that lets it give way at a high price; the answer
// is the formula that breaks the rows least, and among those the cheapest.
void LpSolver::Impl::solveElastic(const LpProblem& p, LoadedModel& loaded, int key) {
    double costScale = 1.0;
    for (int c = 0; c < p.cols; ++c) costScale = std::max(costScale, std::fabs(p.cost[c]));

    eStart.assign(start.begin(), start.end());
    eIndex.assign(index.begin(), index.end());
    eValue.assign(value.begin(), value.end());
    eColLower.assign(colLower.begin(), colLower.end());
    eColUpper.assign(colUpper.begin(), colUpper.end());
    eCost.assign(cost.begin(), cost.end());
    auto addSlack = [&](int row, double sign, double weight) {
        eIndex.push_back(row);
        eValue.push_back(sign);
        eStart.push_back(static_cast<int>(eIndex.size()));
        eColLower.push_back(0.0);
        eColUpper.push_back(DBL_MAX);
        eCost.push_back(weight);
    };
    for (int r = 0; r < p.rows; ++r) {
        if (!rowUsed[r]) continue;
        const double b = std::fabs(p.rhs[r * p.rhsStride]);
        const double weight = kViolationWeight * costScale / (b > 1e-9 ? b : 1.0);
        switch (p.rowType[r]) {
            case 0:
                addSlack(r, 1.0, weight * kEqualityWeight);
                addSlack(r, -1.0, weight * kEqualityWeight);
                break;
            case 1:
                addSlack(r, 1.0, weight);
                break;
            case -1:
                addSlack(r, -1.0, weight);
                break;
            default:
                break;
        }
    }
    const int cols = static_cast<int>(eCost.size());
    ClpSimplex& elastic = loaded.elastic;
    // The elastic programme of a diet formulated again at nearby limits has the shape of the last
    // one: its values are changed in place and the solve starts from the last optimum.
    const bool warm =
        key != kColdStart && loaded.elasticWarm && holdsPattern(elastic, p.rows, cols, eStart, eIndex);
    if (warm) {
        std::copy(eValue.begin(), eValue.end(), elastic.matrix()->getMutableElements());
        std::copy(rowLower.begin(), rowLower.end(), elastic.rowLower());
        std::copy(rowUpper.begin(), rowUpper.end(), elastic.rowUpper());
        std::copy(eCost.begin(), eCost.end(), elastic.objective());
        elastic.setWhatsChanged(0);
        elastic.dual(0, kKeepWorkAreas | kKeepPivots);
    } else {
        elastic.loadProblem(cols, p.rows, eStart.data(), eIndex.data(), eValue.data(), eColLower.data(),
                            eColUpper.data(), eCost.data(), rowLower.data(), rowUpper.data());
        elastic.setPersistenceFlag(1);
        elastic.dual(0, kKeepWorkAreas);
    }
    loaded.elasticWarm = elastic.status() == 0;
    if (elastic.status() != 0) {
        fail(p);
        return;
    }
    status = LpStatus::Elastic;
    const double* sol = elastic.primalColumnSolution();
    x.assign(sol, sol + p.cols);
    reducedCost.assign(static_cast<std::size_t>(p.cols), 0.0);
    rowDual.assign(static_cast<std::size_t>(p.rows), 0.0);
    takeTrueCost(p);
}

LpSolver::LpSolver() : impl_(std::make_unique<Impl>()) {}
LpSolver::~LpSolver() = default;

// The model that last solved a programme of this key, when it can take new limits in place: its
// basis is optimal, it is solved unscaled by the solver and it has this programme's rows.
LoadedModel* LpSolver::Impl::limitsOnlyModel(const LpProblem& p, int key) {
    if (key == kColdStart) return nullptr;
    LoadedModel* last = nullptr;
    for (auto& m : models)
        if (m->key == key && (last == nullptr || m->lastUse > last->lastUse)) last = m.get();
    if (last == nullptr || !last->warm || last->model.scalingFlag() != kNoScaling) return nullptr;
    return last->onlyLimitsDiffer(p) ? last : nullptr;
}

// The programme's right-hand sides as the model's row limits, scaled as its matrix is.
void LpSolver::Impl::takeLimits(const LpProblem& p, LoadedModel& loaded) {
    ClpSimplex& s = loaded.model;
    double* lower = s.rowLower();
    double* upper = s.rowUpper();
    for (int r = 0; r < p.rows; ++r) {
        if (loaded.rowUsed[r])
            setRowLimit(p.rowType[r], p.rhs[r * p.rhsStride] * loaded.rowScale[r], lower[r], upper[r]);
    }
    s.setWhatsChanged(kOnlyRowLimitsChanged);
    loaded.lastUse = ++clock;
}

// The results of a solve in `loaded`: of the whole programme as converted here, or (whole false) of
// new limits on the programme the model kept.
LpStatus LpSolver::Impl::finish(const LpProblem& p, LoadedModel& loaded, int key, bool whole) {
    ClpSimplex& s = loaded.model;
    loaded.solved = true;
    // An optimal basis is worth starting from, and so is the last basis of a programme proved
    // infeasible: it is still dual feasible, and a diet formulated again at nearby limits is most
    // likely infeasible again, which that basis shows at once. After anything else the next solve
    // starts cold.
    loaded.warm = key != kColdStart && (s.status() == 0 || s.status() == 1);

    if (s.status() == 1) {
        // The elastic programme is built from the whole programme, which a solve of new limits
        // alone has not converted.
        if (!whole) convert(p);
        solveElastic(p, loaded, key);
        return status;
    }
    if (s.status() != 0) {
        fail(p);
        return status;
    }
    status = LpStatus::Optimal;
    const char* used = whole ? rowUsed.data() : loaded.rowUsed.data();
    const double* rowFactor = whole ? rowScale.data() : loaded.rowScale.data();
    const double* colFactor = whole ? colScale.data() : loaded.colScale.data();
    const double* sol = s.primalColumnSolution();
    const double* dj = s.dualColumnSolution();
    const double* y = s.dualRowSolution();
    x.resize(static_cast<std::size_t>(p.cols));
    reducedCost.resize(static_cast<std::size_t>(p.cols));
    for (int c = 0; c < p.cols; ++c) {
        x[c] = sol[c] * colFactor[c];
        reducedCost[c] = -dj[c] / colFactor[c];
    }
    rowDual.resize(static_cast<std::size_t>(p.rows));
    for (int r = 0; r < p.rows; ++r) rowDual[r] = used[r] ? y[r] * rowFactor[r] : 0.0;
    takeTrueCost(p);
    return status;
}

LpStatus LpSolver::solve(const LpProblem& p, int warmStartKey, LpChange change) {
    Impl& d = *impl_;
    if (p.rows <= 0 || p.cols <= 0) {
        d.fail(p);
        return d.status;
    }
    if (change == LpChange::LimitsOnly) {
        if (LoadedModel* loaded = d.limitsOnlyModel(p, warmStartKey)) {
            d.takeLimits(p, *loaded);
            loaded->model.dual(0, kKeepWorkAreas | kKeepPivots | kSkipUnchanged);
            const int status = loaded->model.status();
            if (status == 0 || status == 1) return d.finish(p, *loaded, warmStartKey, false);
            // Anything else from the kept factorisation gets a whole solve from the slack basis.
            loaded->warm = false;
        }
    }
    d.convert(p);
    LoadedModel& loaded = d.modelFor(p, warmStartKey);
    if (change == LpChange::LimitsOnly) {
        loaded.keepProgramme(p, d.rowUsed, d.rowScale, d.colScale);
    } else {
        loaded.programmeKept = false;
    }
    loaded.model.dual(0, loaded.solved ? kKeepWorkAreas | kKeepPivots : kKeepWorkAreas);
    return d.finish(p, loaded, warmStartKey, true);
}

LpStatus LpSolver::status() const { return impl_->status; }
double LpSolver::objective() const { return impl_->objective; }
std::span<const double> LpSolver::solution() const { return impl_->x; }
std::span<const double> LpSolver::reducedCosts() const { return impl_->reducedCost; }
std::span<const double> LpSolver::rowDuals() const { return impl_->rowDual; }

}  // namespace avistrel::platform
