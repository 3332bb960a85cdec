// The least-cost linear-programme solver on COIN-OR CLP: free rows, in-place reuse, elastic fallback.
#include "platform/lp/lp_solver.h"

#include <ClpSimplex.hpp>
#include <CoinPackedMatrix.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace avistrel::platform {
namespace {

// Coefficients smaller than this are taken as absent: the solver would drop them itself, and a
// matrix it changes on its own could no longer be updated in place.
constexpr double kTinyCoefficient = 1e-15;

// Models of different shapes kept loaded at once: one per diet of a feeding programme, so that
// formulating the diets in turn never reloads a model.
constexpr std::size_t kModelsKept = 8;

// Weights of the elastic programme. A violation is weighed relative to the row's right-hand side,
// so that 1 % short of energy counts as much as 1 % short of sodium; the equality (the inclusions'
// sum) bends only when nothing else can give.
constexpr double kViolationWeight = 1e6;
constexpr double kEqualityWeight = 1e3;

// dual() flag: keep the work areas between solves of the same model.
constexpr int kKeepWorkAreas = 1;

struct LoadedModel {
    ClpSimplex model;
    unsigned long lastUse = 0;

    LoadedModel() {
        model.setLogLevel(0);
        model.messageHandler()->setLogLevel(0);
    }

    // True when the model holds exactly this shape of programme, so that only values change.
    bool hasPattern(int rows, int cols, const std::vector<int>& start, const std::vector<int>& index) const {
        if (model.numberRows() != rows || model.numberColumns() != cols) return false;
        const CoinPackedMatrix* m = model.matrix();
        if (m == nullptr || !m->isColOrdered() || m->getNumElements() != start[cols]) return false;
        const CoinBigIndex* starts = m->getVectorStarts();
        const int* lengths = m->getVectorLengths();
        for (int c = 0; c < cols; ++c)
            if (starts[c] != start[c] || lengths[c] != start[c + 1] - start[c]) return false;
        return std::equal(index.begin(), index.begin() + start[cols], m->getIndices());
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

    std::vector<std::unique_ptr<LoadedModel>> models;
    unsigned long clock = 0;

    // The elastic programme, built only when a programme turns out infeasible.
    ClpSimplex elastic;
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

    Impl() {
        elastic.setLogLevel(0);
        elastic.messageHandler()->setLogLevel(0);
    }

    void convert(const LpProblem& p);
    LoadedModel& modelFor(const LpProblem& p);
    void solveElastic(const LpProblem& p);
    void fail(const LpProblem& p);
    void takeTrueCost(const LpProblem& p);
};

void LpSolver::Impl::convert(const LpProblem& p) {
    start.resize(static_cast<std::size_t>(p.cols) + 1);
    index.clear();
    value.clear();
    rowUsed.assign(static_cast<std::size_t>(p.rows), 0);
    for (int c = 0; c < p.cols; ++c) {
        start[c] = static_cast<int>(index.size());
        for (int r = 0; r < p.rows; ++r) {
            const double v = p.coef[r * p.coefStride + c];
            if (std::fabs(v) < kTinyCoefficient) continue;
            index.push_back(r);
            value.push_back(v);
            rowUsed[r] = 1;
        }
    }
    start[p.cols] = static_cast<int>(index.size());

    rowLower.resize(static_cast<std::size_t>(p.rows));
    rowUpper.resize(static_cast<std::size_t>(p.rows));
    for (int r = 0; r < p.rows; ++r) {
        const double b = p.rhs[r * p.rhsStride];
        double lo = -DBL_MAX;
        double hi = DBL_MAX;
        if (rowUsed[r]) {
            switch (p.rowType[r]) {
                case 0:
                    lo = hi = b;
                    break;
                case 1:
                    lo = b;
                    break;
                case -1:
                    hi = b;
                    break;
                default:
                    break;
            }
        }
        rowLower[r] = lo;
        rowUpper[r] = hi;
    }
    colLower.assign(static_cast<std::size_t>(p.cols), 0.0);
    colUpper.assign(static_cast<std::size_t>(p.cols), DBL_MAX);
    cost.assign(p.cost, p.cost + p.cols);
}

LoadedModel& LpSolver::Impl::modelFor(const LpProblem& p) {
    ++clock;
    for (auto& m : models) {
        if (!m->hasPattern(p.rows, p.cols, start, index)) continue;
        ClpSimplex& s = m->model;
        std::copy(value.begin(), value.end(), s.matrix()->getMutableElements());
        std::copy(rowLower.begin(), rowLower.end(), s.rowLower());
        std::copy(rowUpper.begin(), rowUpper.end(), s.rowUpper());
        std::copy(cost.begin(), cost.end(), s.objective());
        // Values changed behind the model's back: let it rebuild its scaled copies.
        s.setWhatsChanged(0);
        s.allSlackBasis(true);
        m->lastUse = clock;
        return *m;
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
    ClpSimplex& s = models.back()->model;
    s.loadProblem(p.cols, p.rows, start.data(), index.data(), value.data(), colLower.data(), colUpper.data(),
                  cost.data(), rowLower.data(), rowUpper.data());
    // Once the model has its size, its work arrays and factorisation areas are kept from solve to
    // solve instead of being made anew each time.
    s.setPersistenceFlag(1);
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
void LpSolver::Impl::solveElastic(const LpProblem& p) {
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
    elastic.loadProblem(cols, p.rows, eStart.data(), eIndex.data(), eValue.data(), eColLower.data(),
                        eColUpper.data(), eCost.data(), rowLower.data(), rowUpper.data());
    elastic.dual();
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

LpStatus LpSolver::solve(const LpProblem& p) {
    Impl& d = *impl_;
    if (p.rows <= 0 || p.cols <= 0) {
        d.fail(p);
        return d.status;
    }
    d.convert(p);
    ClpSimplex& s = d.modelFor(p).model;
    s.dual(0, kKeepWorkAreas);

    if (s.status() == 1) {
        d.solveElastic(p);
        return d.status;
    }
    if (s.status() != 0) {
        d.fail(p);
        return d.status;
    }
    d.status = LpStatus::Optimal;
    const double* sol = s.primalColumnSolution();
    const double* dj = s.dualColumnSolution();
    const double* y = s.dualRowSolution();
    d.x.assign(sol, sol + p.cols);
    d.reducedCost.resize(static_cast<std::size_t>(p.cols));
    for (int c = 0; c < p.cols; ++c) d.reducedCost[c] = -dj[c];
    d.rowDual.resize(static_cast<std::size_t>(p.rows));
    for (int r = 0; r < p.rows; ++r) d.rowDual[r] = d.rowUsed[r] ? y[r] : 0.0;
    d.takeTrueCost(p);
    return d.status;
}

LpStatus LpSolver::status() const { return impl_->status; }
double LpSolver::objective() const { return impl_->objective; }
std::span<const double> LpSolver::solution() const { return impl_->x; }
std::span<const double> LpSolver::reducedCosts() const { return impl_->reducedCost; }
std::span<const double> LpSolver::rowDuals() const { return impl_->rowDual; }

}  // namespace avistrel::platform
