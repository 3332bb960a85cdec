// The same Current Calc made by the core on a copy of a main window's model, grids and boxes: what
// a window test checks the window's results against.
#pragma once

#include <memory>

#include "core/main_window/current_calc.h"
#include "support/scripted_prompter.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui::testing {

struct CoreRun {
    std::unique_ptr<DataModel> model;
    std::unique_ptr<core::MainGrids> grids;
    core::CurrentFlockValues values;
    core::ScriptedPrompter prompter;
    std::unique_ptr<Formulation> lp;
    core::CurrentFlockForm form;
    core::CurrentCalcResult result;

    explicit CoreRun(MainWindow& w)
        : model(std::make_unique<DataModel>(w.model())),
          grids(std::make_unique<core::MainGrids>(w.grids)),
          values(w.currentFlock->values),
          lp(std::make_unique<Formulation>(*model)),
          form(w.currentFlock->form()) {
        core::CommandContext ctx{*model, *lp, *grids, values, prompter};
        result = core::CurrentCalc(ctx, form);
    }
};

}  // namespace avistrel::ui::testing
