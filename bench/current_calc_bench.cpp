// One Current Calc on the demo location without the window: every diet formulated at least cost,
// the flock grown to its target and its costs worked out.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/data/data_model.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/location_load.h"
#include "core/diets/diet_display.h"
#include "core/formulation/diet_formulation.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/least_cost_run.h"
#include "core/main_window/response_scan.h"
#include "support/scripted_prompter.h"

namespace avistrel {
namespace {

void BM_CurrentCalc(benchmark::State& state) {
    auto m = std::make_unique<DataModel>();
    m->setStartupDefaults();
    m->ProgramFolder = AVISTREL_DATA_DIR "/";
    LoadLanguage(*m);
    SetSettingsLabels(*m);
    m->LocationFolder = AVISTREL_DATA_DIR "/";
    if (!LoadLocation(*m, "DemoFarm").ok) {
        state.SkipWithError("the demo location could not be loaded");
        return;
    }
    // The diets opened and taken in order, as the user does before the first Current Calc.
    auto grids = std::make_unique<core::MainGrids>();
    core::CurrentFlockValues values;
    core::ScriptedPrompter prompter;
    Formulation lp(*m);
    core::CurrentFlockForm form;
    form.textCurrDiet = std::to_string(m->DietCount);
    form.textCurrLivewt = "2.8";
    core::DietDisplay diets;
    core::CommandContext ctx{*m, lp, *grids, values, prompter};
    core::OpenDiets(ctx, form, diets);
    core::loadAllDietsInOrder(*m, diets, *grids, form);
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
    auto m = std::make_unique<DataModel>();
    m->setStartupDefaults();
    m->ProgramFolder = AVISTREL_DATA_DIR "/";
    LoadLanguage(*m);
    SetSettingsLabels(*m);
    m->LocationFolder = AVISTREL_DATA_DIR "/";
    if (!LoadLocation(*m, "DemoFarm").ok) {
        state.SkipWithError("the demo location could not be loaded");
        return;
    }
    auto grids = std::make_unique<core::MainGrids>();
    core::CurrentFlockValues values;
    core::ScriptedPrompter prompter;
    Formulation lp(*m);
    core::CurrentFlockForm form;
    form.textCurrDiet = std::to_string(m->DietCount);
    form.textCurrLivewt = "2.8";
    core::DietDisplay diets;
    core::CommandContext ctx{*m, lp, *grids, values, prompter};
    core::OpenDiets(ctx, form, diets);
    core::loadAllDietsInOrder(*m, diets, *grids, form);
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
