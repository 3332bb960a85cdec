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
#include "core/main_window/run_optimisation.h"
#include "support/demo_flock.h"
#include "support/demo_optimisation.h"

namespace avistrel {
namespace {

void BM_Optimise(benchmark::State& state) {
    auto m = std::make_unique<DataModel>();
    double baseline = 0;
    if (!testing::loadDemoCurrentCalc(*m, baseline)) {
        state.SkipWithError("the demo location did not load or grow");
        return;
    }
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

// The whole Run Optimization command on the demo flock after Current Calc, without the window and
// without the report file: every level of the four diets ticked with ranges around the current
// diets, the free search, one search per level and the two passes.
void BM_RunOptimisation(benchmark::State& state) {
    testing::DemoFlock demo;
    if (!demo.problem.empty() || !demo.run().completed()) {
        state.SkipWithError("the demo flock did not load or grow");
        return;
    }
    DataModel& m = demo.m;
    core::Grid& grid = demo.g.GridOpt;
    for (int k = 1; k <= m.DietCount; ++k) {
        const double age = m.DietEndAge(m.FlockSex, k), energy = m.NutRestrict(k, kMin, 1),
                     protein = m.NutRestrict(k, kMin, 2);
        const double rows[3][3] = {{age, age - 6, age + 6},
                                   {energy, energy - 150, energy + 100},
                                   {protein, protein - 2, protein + 1}};
        for (int j = 0; j <= 2; ++j)
            for (int c = 0; c <= 2; ++c)
                grid.setTextMatrix(3 * (k - 1) + j + 1, 3 + c, std::to_string(rows[j][c]));
    }
    core::OptimisationForm form;
    form.Text9 = demo.form.textCurrLivewt;
    form.TextOptDiet = std::to_string(m.DietCount);
    form.PlotSelector = 1;
    core::RunOptimisationResult result;
    for (auto _ : state) {
        core::CommandContext ctx = demo.context();
        result = core::RunOptimisation(ctx, demo.form, form);
    }
    state.counters["cost_per_bird"] = result.bestCost;
    state.counters["baseline_cost"] = result.baselineCost;
    state.counters["accepted"] = result.accepted() ? 1 : 0;
    state.counters["evaluations_counted"] = static_cast<double>(result.evaluations);
    state.counters["lp_solves"] = static_cast<double>(result.lpSolves);
    state.counters["growouts"] = static_cast<double>(result.growouts);
}
BENCHMARK(BM_RunOptimisation)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace avistrel
