// One diet-level optimisation of the demo location with every level of its four diets free: the
// search and its finish on the levels' steps, a least-cost formulation of the diets that moved
// (each from its last basis, or taken from an earlier trial point at the same limits) and a
// growout at every trial point.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "alloc_counter.h"
#include "core/formulation/optimisation_restore.h"
#include "core/formulation/optimisation_run.h"
#include "demo_setup.h"

namespace avistrel {
namespace {

void BM_Optimise(benchmark::State& state) {
    double baseline = 0;
    const std::unique_ptr<DataModel> m = bench::demoAfterCurrentCalc(state, baseline);
    if (!m) return;
    OptimiserSearch search;
    ResponseSurface surface;
    Formulation lp(*m);
    OptimisationTally tally;
    double best = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        OptimisationRestore restore(*m);
        testing::prepareDietLevelSearch(*m, baseline);
        search = {};
        const OptimisationChoices choices = testing::demoChoices(*m);
        const std::size_t before = bench::allocationCount();
        tally = RunProgramOptimization(*m, search, surface, choices, lp);
        allocations = bench::allocationCount() - before;
        best = m->BestCost;
    }
    state.counters["cost_per_bird"] = best;
    state.counters["evaluations_counted"] = static_cast<double>(tally.evaluations);
    state.counters["lp_solves"] = static_cast<double>(tally.lpSolves);
    state.counters["formulas_reused"] = static_cast<double>(tally.formulasReused);
    state.counters["growouts"] = static_cast<double>(tally.growouts);
    // The search, the objective and the growth run allocate nothing; what is counted here comes
    // from the linear-programme solver.
    state.counters["allocs_per_lp_solve"] =
        tally.lpSolves > 0 ? static_cast<double>(allocations) / static_cast<double>(tally.lpSolves) : 0;
    state.counters["baseline_cost"] = baseline;
}
BENCHMARK(BM_Optimise)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace avistrel
