// One least-cost formulation of a grower diet on the demo location's matrix, as every diet of every
// trial point of an optimisation runs it, and the same programme solved by the solver alone.
#include <benchmark/benchmark.h>

#include <ClpSimplex.hpp>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "core/data/matrix_file.h"
#include "core/data/restriction_tables.h"
#include "core/formulation/diet_formulation.h"

namespace avistrel {
namespace {

constexpr int kDiet = 2;

int ingredient(const DataModel& m, const std::string& name) {
    for (int i = 1; i <= m.IngCount; ++i)
        if (m.IngName(i) == name) return i;
    return 0;
}

// The demo matrix with a grower diet of 22 nutrient minimums and 7 maximums and 12 ingredient rows.
std::unique_ptr<DataModel> growerDiet() {
    auto m = std::make_unique<DataModel>();
    m->LocationFolder = AVISTREL_DATA_DIR;
    m->MatrixFileName = "DemoFarmMatrix.txt";
    if (!LoadLP(*m).loaded) return nullptr;
    m->DietCount = 3;
    const std::pair<int, double> minima[] = {{1, 3100},  {2, 20},    {3, 1.25},  {5, 1.15},  {6, 0.19},
                                             {9, 0.88},  {10, 0.45}, {11, 0.78}, {13, 0.77}, {14, 0.89},
                                             {15, 0.87}, {16, 0.43}, {17, 0.16}, {18, 0.16}, {21, 1.0}};
    for (const auto& [item, v] : minima) m->NutRestrict(kDiet, kMin, item) = v;
    const std::pair<int, double> maxima[] = {{2, 22},    {15, 0.93}, {16, 0.46},
                                             {17, 0.22}, {18, 0.30}, {19, 4.5}};
    for (const auto& [item, v] : maxima) m->NutRestrict(kDiet, kMax, item) = v;
    const std::pair<const char*, double> ingMaxima[] = {{"Meat and bone meal", 5},
                                                        {"Fish meal 62", 1},
                                                        {"Poultry by-product meal", 4},
                                                        {"Canola meal", 8},
                                                        {"Wheat middlings", 5},
                                                        {"Barley", 10},
                                                        {"Field peas", 8},
                                                        {"Corn gluten meal 60", 3},
                                                        {"Full-fat soybean", 12},
                                                        {"Wheat", 25}};
    for (const auto& [name, v] : ingMaxima) m->IngRestrict(kDiet, kMax, ingredient(*m, name)) = v;
    const int premix = ingredient(*m, "Vitamin-mineral premix");
    m->IngRestrict(kDiet, kMin, premix) = 0.5;
    m->IngRestrict(kDiet, kMax, premix) = 0.5;
    CalcDietDeltas(*m);
    return m;
}

// The grower diet formulated once, so that a benchmark starts from the state every later
// formulation of the diet finds. Null after telling the benchmark when the matrix cannot be read.
struct Formulated {
    std::unique_ptr<DataModel> m;
    std::unique_ptr<Formulation> f;
};
Formulated formulatedOnce(benchmark::State& state) {
    Formulated d{growerDiet(), nullptr};
    if (!d.m) {
        state.SkipWithError("the demo matrix could not be read");
        return d;
    }
    d.f = std::make_unique<Formulation>(*d.m);
    d.f->BuildLPMatrix(kDiet);
    d.f->LPCOST(kDiet);
    return d;
}

double allocationsPerIteration(const benchmark::State& state, std::size_t before) {
    return static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}

// Every solve from the slack basis, as the first formulation of a diet runs.
void BM_FormulateDiet(benchmark::State& state) {
    auto [m, f] = formulatedOnce(state);
    if (!m) return;
    f->setWarmStart(false);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        f->BuildLPMatrix(kDiet);
        f->LPCOST(kDiet);
        benchmark::DoNotOptimize(m->DietCost(kDiet));
    }
    state.counters["allocs_per_diet"] = allocationsPerIteration(state, before);
    state.counters["rows"] = m->LPRowCount;
    state.counters["nutrient_rows"] = f->minimumRows() + m->LPRowKindCount(1) - 1;
    state.counters["errors"] = m->LPErrorsByDiet(kDiet);
    state.counters["cost_per_kg"] = m->DietCost(kDiet);
}
BENCHMARK(BM_FormulateDiet)->Unit(benchmark::kMicrosecond);

// The grower diet formulated again and again at nearby energy and protein minimums, each solve
// starting from the diet's last optimal basis. With limitsOnly the formulation is told that only
// the diet's limits moved, as the response scan and an optimisation's trial points tell it.
void formulateAtNearbyLimits(benchmark::State& state, bool limitsOnly, double energyRaise = 0) {
    auto [m, f] = formulatedOnce(state);
    if (!m) return;
    m->NutRestrict(kDiet, kMin, 1) += energyRaise;
    constexpr double kEnergySteps[] = {0, 6, -4, 11, -9, 3, -13, 8};
    constexpr double kProteinSteps[] = {0, 0.1, -0.2, 0.3, 0.1, -0.4, 0.2, -0.1};
    const double energy = m->NutRestrict(kDiet, kMin, 1), protein = m->NutRestrict(kDiet, kMin, 2);
    std::size_t point = 0;
    double costs = 0;
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        m->NutRestrict(kDiet, kMin, 1) = energy + kEnergySteps[point % 8];
        m->NutRestrict(kDiet, kMin, 2) = protein + kProteinSteps[(point / 8) % 8];
        ++point;
        f->BuildLPMatrix(kDiet);
        if (limitsOnly)
            f->LPCOSTAtNewLimits(kDiet);
        else
            f->LPCOST(kDiet);
        costs += m->DietCost(kDiet);
        benchmark::DoNotOptimize(costs);
    }
    state.counters["allocs_per_diet"] = allocationsPerIteration(state, before);
    state.counters["errors"] = m->LPErrorsByDiet(kDiet);
    state.counters["mean_cost_per_kg"] = costs / static_cast<double>(state.iterations());
}

void BM_FormulateDietWarm(benchmark::State& state) { formulateAtNearbyLimits(state, false); }
BENCHMARK(BM_FormulateDietWarm)->Unit(benchmark::kMicrosecond);

void BM_FormulateDietNewLimits(benchmark::State& state) { formulateAtNearbyLimits(state, true); }
BENCHMARK(BM_FormulateDietNewLimits)->Unit(benchmark::kMicrosecond);

// The same with an energy minimum above that of every ingredient (9100 kcal against the 3100 of the
// diet): every programme is infeasible and the solver answers with the formula that breaks the limits least.
void BM_FormulateInfeasibleDietWarm(benchmark::State& state) { formulateAtNearbyLimits(state, false, 6000); }
BENCHMARK(BM_FormulateInfeasibleDietWarm)->Unit(benchmark::kMicrosecond);

void BM_FormulateInfeasibleDietNewLimits(benchmark::State& state) {
    formulateAtNearbyLimits(state, true, 6000);
}
BENCHMARK(BM_FormulateInfeasibleDietNewLimits)->Unit(benchmark::kMicrosecond);

// The programme BM_FormulateDiet solves, handed to the solver once, then solved from the slack basis
// on every iteration as the formulation does: the solver's own share of a formulation.
void BM_ClpBare(benchmark::State& state) {
    auto [m, f] = formulatedOnce(state);
    if (!m) return;
    f->BuildLPMatrix(kDiet);

    const int rows = m->LPRowCount;
    const int cols = m->IngCount;
    std::vector<int> start(1, 0), index;
    std::vector<double> value, rowLower(rows, -DBL_MAX), rowUpper(rows, DBL_MAX), colLower(cols, 0.0),
        colUpper(cols, DBL_MAX), cost(cols);
    std::vector<char> used(rows, 0);
    for (int c = 0; c < cols; ++c) {
        cost[c] = m->IngPrice(c + 1);
        for (int r = 0; r < rows; ++r) {
            const double v = m->LPMatrix(r + 1, c + 1);
            if (v == 0) continue;
            index.push_back(r);
            value.push_back(v);
            used[r] = 1;
        }
        start.push_back(static_cast<int>(index.size()));
    }
    for (int r = 0; r < rows; ++r) {
        if (!used[r]) continue;
        const double b = m->LPMatrix(r + 1, 0);
        const int type = m->LPRowType(r + 1);
        if (type >= 0) rowLower[r] = b;
        if (type <= 0) rowUpper[r] = b;
    }
    ClpSimplex model;
    model.setLogLevel(0);
    model.loadProblem(cols, rows, start.data(), index.data(), value.data(), colLower.data(), colUpper.data(),
                      cost.data(), rowLower.data(), rowUpper.data());
    // Work arrays kept from solve to solve, as the formulation's solver keeps them.
    model.setPersistenceFlag(1);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        model.allSlackBasis(true);
        model.dual(0, 1);
        benchmark::DoNotOptimize(model.primalColumnSolution()[0]);
    }
    state.counters["allocs_per_diet"] = allocationsPerIteration(state, before);
    state.counters["cost_per_kg"] = model.objectiveValue() / 100;
}
BENCHMARK(BM_ClpBare)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace avistrel
