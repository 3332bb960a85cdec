// One Current Calc on the demo location without the window: every diet formulated at least cost,
// the flock grown to its target and its costs worked out.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/main_window/response_scan.h"
#include "demo_setup.h"

namespace avistrel {
namespace {

void BM_CurrentCalc(benchmark::State& state) {
    bench::DemoCurrentFlock demo;
    if (!bench::openDemoDiets(state, demo)) return;
    DataModel* m = demo.model.get();
    Formulation& lp = *demo.lp;
    m->TargetKind = 1;
    m->TargetValue = m->FinalWeight * 1000;

    FormulationMessages messages;
    messages.reserve(16);
    core::FlockGrowth grown;
    core::FlockCosts costs;
    auto once = [&] {
        core::formulateDiets(*m, lp, messages);
        core::prepareDietsForGrowth(*m);
        grown = core::growCurrentFlock(*m, 0);
        costs = core::currentFlockCosts(*m, grown, "38");
    };
    once();
    if (!grown.ok() || !messages.empty()) {
        state.SkipWithError("the demo flock did not grow");
        return;
    }
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        once();
        benchmark::DoNotOptimize(costs.costPerBird);
    }
    state.counters["allocs_per_calc"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["final_age"] = m->FinalAge;
    state.counters["cost_per_bird"] = costs.costPerBird;
    state.counters["feed_to_gain"] = costs.feedGain;
}
BENCHMARK(BM_CurrentCalc)->Unit(benchmark::kMillisecond);

// One diet's response scan on the demo location after a Current Calc: 441 points, each the diet
// formulated again and the flock grown once.
void BM_ResponseScan(benchmark::State& state) {
    bench::DemoCurrentFlock demo;
    if (!bench::openDemoDiets(state, demo)) return;
    DataModel* m = demo.model.get();
    Formulation& lp = *demo.lp;
    FormulationMessages messages;
    core::formulateDiets(*m, lp, messages);

    core::ResponseScanSettings settings;
    settings.targetGrams = 2800;
    settings.energyStep = core::defaultEnergyStep(m->Units(0));
    core::fillScanLevels(*m, settings);
    auto record = std::make_unique<core::ResponseScanRecord>();
    core::ResponseScan scan(*m, lp, settings, *record);
    scan.scanDiet(2);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        scan.scanDiet(2);
        benchmark::DoNotOptimize(m->ScanResults(1, 2, 10, 10));
    }
    state.counters["allocs_per_scan"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["points"] = scan.tally().points;
    state.counters["infeasible"] = scan.tally().infeasible;
    state.counters["growth_failures"] = scan.tally().growthFailures;
    state.counters["centre_cost"] = m->ScanResults(3, 2, 10, 10);
}
BENCHMARK(BM_ResponseScan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace avistrel
