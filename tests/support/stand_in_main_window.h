// The main window as the windows opened from it see it, for tests of those windows: a form, a tab,
// Current Calc run on the workspace, and what the windows asked it to show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/main_window/current_calc.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"

namespace avistrel::testing {

struct StandInMainWindow : core::MainWindowAccess {
    explicit StandInMainWindow(core::Workspace& workspace) : workspace_(workspace) {}

    core::CurrentFlockForm form;
    int formsShown = 0;
    int widenedTo = 0;
    std::string status;
    std::optional<std::string> enzymeNotice;
    std::string enzymeButton = "Enzyme Top Off";
    core::CurrentCalcResult lastCalc;
    std::string weightUnit = "Kg";
    std::string breedType = "Lean Breeds";
    std::vector<bool> unitsWindowFor;  // each opening of the units dialog: for an imported location

    core::CurrentFlockForm readForm() const override { return form; }
    void showForm(const core::CurrentFlockForm& f) override {
        form = f;
        ++formsShown;
    }
    int currentTab() const override { return form.tab; }
    void showTab(int tab) override { form.tab = tab; }
    void widenCurrentDiets(int twips) override { widenedTo = twips; }
    void runCurrentCalc() override {
        core::CommandContext ctx = workspace_.commandContext();
        lastCalc = core::CurrentCalc(ctx, form);
    }
    void showStatus(const std::string& text) override { status = text; }
    void showWeightUnit(const std::string& caption) override { weightUnit = caption; }
    void showBreedType(const std::string& caption) override { breedType = caption; }
    void showUnitsWindow(bool importedLocation) override { unitsWindowFor.push_back(importedLocation); }
    void showEnzymeTopOff(const std::optional<std::string>& notice, const std::string& caption) override {
        enzymeNotice = notice;
        enzymeButton = caption;
    }

  private:
    core::Workspace& workspace_;
};

}  // namespace avistrel::testing
