// The ingredient-testing fit on the demo location (two ingredients, four parameters, a growout per
// trial point), and the per-diet amino-acid search that Run Optimization can run first.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/data/units.h"
#include "core/formulation/optimisation_restore.h"
#include "core/main_window/diet_row_optimisation.h"
#include "core/main_window/test_ingredient.h"
#include "demo_setup.h"
#include "support/scripted_prompter.h"

namespace avistrel {
namespace {

void BM_TestIngredientFit(benchmark::State& state) {
    double baseline = 0;
    const std::unique_ptr<DataModel> m = bench::demoAfterCurrentCalc(state, baseline);
    if (!m) return;
    // The current-diet grid and the ingredient grid as Current Calc and the selection fill them:
    // the feed eaten and nutrients 1..14 of each diet, and the two largest ingredients of the
    // formulas with their amounts, ticked.
    auto g = std::make_unique<core::MainGrids>();
    for (int d = 1; d <= m->DietCount; ++d) {
        g->GridCurrFeed.setTextMatrix(3, d, std::to_string(ConvertWeight(*m, 2, m->DietFeedWt(d))));
        for (int j = 1; j <= 14; ++j)
            g->GridCurrFeed.setTextMatrix(j + 3, d, std::to_string(m->DietTable(d, j)));
    }
    core::Grid& ing = g->GridEnzIngred;
    ing.setRows(6);
    ing.setCols(m->DietCount + 3);
    int row = 0;
    for (int i = 1; i <= m->IngCount && row < 2; ++i) {
        if (m->IngInclusion(1, i) < 10) continue;
        ++row;
        ing.setTextMatrix(row, 0, std::to_string(i));
        ing.setTextMatrix(row, core::kTestTickColumn, core::kTestTicked);
        for (int d = 1; d <= m->DietCount; ++d)
            ing.setTextMatrix(row, d + 2, std::to_string(m->IngInclusion(d, i)));
    }
    // An observed flock a little better than the current one.
    const core::TestTargets targets{std::to_string(m->FinalWeight), std::to_string(m->FeedGain - 0.03),
                                    std::to_string(m->FinalAge - 0.5)};
    core::TestIngredientState s;
    core::ScriptedPrompter prompter;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench::allocationCount();
        core::runTestAnalysis(*m, *g, s, targets, prompter);
        allocations = bench::allocationCount() - before;
    }
    state.counters["growouts"] = static_cast<double>(s.evaluations);
    state.counters["allocs_per_growout"] =
        s.evaluations > 0 ? static_cast<double>(allocations) / static_cast<double>(s.evaluations) : 0;
    state.counters["fit_error"] = s.bestValue;
    state.counters["messages"] = static_cast<double>(prompter.shown().size());
}
BENCHMARK(BM_TestIngredientFit)->Unit(benchmark::kMillisecond);

void BM_DietRowSearch(benchmark::State& state) {
    double baseline = 0;
    const std::unique_ptr<DataModel> m = bench::demoAfterCurrentCalc(state, baseline);
    if (!m) return;
    OptimiserSearch search;
    ResponseSurface surface;
    Formulation lp(*m);
    const OptimisationChoices choices = testing::demoChoices(*m);
    const core::Grid opt{"GridOpt", 16, 6, 1, 1}, feed{"GridCurrFeed", 124, 7, 1, 1};
    core::DietRowOutcome out;
    std::size_t allocations = 0;
    for (auto _ : state) {
        OptimisationRestore restore(*m);
        testing::prepareDietLevelSearch(*m, baseline);
        m->BestCost = 1;  // protein free as well
        const std::size_t before = bench::allocationCount();
        out = core::OptimizeDietRows(*m, opt, feed, {search, surface, choices, lp});
        allocations = bench::allocationCount() - before;
    }
    state.counters["cost_per_bird"] = out.bestCost;
    state.counters["baseline_cost"] = baseline;
    state.counters["growouts"] = static_cast<double>(out.tally.growouts);
    state.counters["allocs_per_lp_solve"] =
        out.tally.lpSolves > 0 ? static_cast<double>(allocations) / static_cast<double>(out.tally.lpSolves)
                               : 0;
}
BENCHMARK(BM_DietRowSearch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace avistrel
