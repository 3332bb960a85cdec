// The Current Calc fixture's location on a workspace of its own, with a stand-in main window: what the
// windows opened from the main window are tested on. In a folder of its own too, named "West", for the
// windows that save to the location's files.
#pragma once

#include <initializer_list>
#include <utility>

#include "core/data/data_model.h"
#include "core/workspace/workspace.h"
#include "support/current_calc_fixture.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"
#include "support/stand_in_main_window.h"
#include "support/temp_folder.h"

namespace avistrel::testing {

struct StandInLocation {
    core::ScriptedPrompter prompter;
    core::MemoryClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    StandInMainWindow main{workspace};
    DataModel& m = workspace.model();

    StandInLocation() { fillCurrentCalcLocation(m, workspace.grids().GridCurrFeed, main.form); }
};

// The location as "West" in a temporary folder, with the language texts the window shows.
struct WestLocation : StandInLocation {
    TempFolder folder;

    explicit WestLocation(std::initializer_list<std::pair<int, const char*>> texts) {
        for (const auto& [n, text] : texts) m.Lingafranca(0, n) = text;
        m.LocationFolder = folder.path().string() + "/";
        m.LocationName = "West";
        main.form.TextBox2 = "West";
    }
};

}  // namespace avistrel::testing
