// The demo location made ready for the benchmarks, as the user makes it ready before a run.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/data/data_model.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/location_load.h"
#include "core/diets/diet_display.h"
#include "core/formulation/diet_formulation.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/least_cost_run.h"
#include "core/workspace/command_context.h"
#include "core/workspace/main_grids.h"
#include "support/demo_optimisation.h"
#include "support/scripted_prompter.h"

namespace avistrel::bench {

// What the main window holds for Current Calc on the demo location, its diets opened and taken in
// order as the user does before the first Current Calc.
struct DemoCurrentFlock {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    std::unique_ptr<core::MainGrids> grids = std::make_unique<core::MainGrids>();
    core::CurrentFlockValues values;
    core::ScriptedPrompter prompter;
    std::unique_ptr<Formulation> lp;
    core::CurrentFlockForm form;
    core::DietDisplay diets;
};

// Loads the demo location with its language and opens its diets for a 2.8 kg flock. Returns false,
// with the benchmark skipped, when the location does not load.
inline bool openDemoDiets(benchmark::State& state, DemoCurrentFlock& demo) {
    DataModel& m = *demo.model;
    m.setStartupDefaults();
    m.ProgramFolder = AVISTREL_DATA_DIR "/";
    LoadLanguage(m);
    SetSettingsLabels(m);
    m.LocationFolder = AVISTREL_DATA_DIR "/";
    if (!LoadLocation(m, "DemoFarm").ok) {
        state.SkipWithError("the demo location could not be loaded");
        return false;
    }
    demo.lp = std::make_unique<Formulation>(m);
    demo.form.textCurrDiet = std::to_string(m.DietCount);
    demo.form.textCurrLivewt = "2.8";
    core::CommandContext ctx{m, *demo.lp, *demo.grids, demo.values, demo.prompter};
    core::OpenDiets(ctx, demo.form, demo.diets);
    core::loadAllDietsInOrder(m, demo.diets, *demo.grids, demo.form);
    return true;
}

// The demo location after Current Calc (its diets formulated and the flock grown), with the cost
// per bird in baseline; empty, with the benchmark skipped, when a step fails.
inline std::unique_ptr<DataModel> demoAfterCurrentCalc(benchmark::State& state, double& baseline) {
    auto m = std::make_unique<DataModel>();
    if (!testing::loadDemoCurrentCalc(*m, baseline)) {
        state.SkipWithError("the demo location did not load or grow");
        return nullptr;
    }
    return m;
}

}  // namespace avistrel::bench
