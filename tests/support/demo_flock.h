// The demo location as a new user meets it: loaded, its diets opened and taken in order into the
// current-flock tab, ready for Current Calc. What the runs write (the daily growth file) goes to a
// folder of the test's own, never into the shipped data.
#pragma once

#include <memory>
#include <string>

#include "core/data/data_model.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/location_load.h"
#include "core/data/number_text.h"
#include "core/data/units.h"
#include "core/diets/diet_display.h"
#include "core/formulation/diet_formulation.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/least_cost_run.h"
#include "support/current_calc_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::testing {

struct DemoFlock : CommandState {
    core::DietDisplay diets;
    TempFolder folder;
    std::string problem;  // why the demo could not be set up

    DemoFlock() {
        m.setStartupDefaults();
        m.ProgramFolder = AVISTREL_DATA_DIR "/";
        if (!LoadLanguage(m).loaded) {
            problem = "no language file";
            return;
        }
        SetSettingsLabels(m);
        m.LocationFolder = AVISTREL_DATA_DIR "/";
        const LoadResult loaded = LoadLocation(m, "DemoFarm");
        if (!loaded.ok) {
            problem = loaded.message;
            return;
        }
        lp = std::make_unique<Formulation>(m);
        form.tab = core::kCurrentFlockTab;
        form.List1 = "DemoFarm";
        form.textCurrLivewt = FormatSig4(m.FinalWeight);
        form.TextFlockSize = std::to_string(m.FlockSize);
        form.textCurrDiet = std::to_string(m.DietCount);
        core::CommandContext ctx = context();
        core::OpenDiets(ctx, form, diets);
        core::loadAllDietsInOrder(m, diets, g, form);
        if (!prompter.shown().empty()) problem = prompter.shown().front();
        m.LocationFolder = folder.path().string() + "/";
    }
};

}  // namespace avistrel::testing
