// The main window's commands that open the flock windows.
#include "ui/flock/flock_commands.h"

#include <QAction>
#include <QPushButton>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"

#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_opening.h"
#include "ui/flock/carcass_data_window.h"
#include "ui/flock/carcass_values_window.h"
#include "ui/flock/flock_definition_window.h"
#include "ui/flock/optimisation_limits_windows.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {

// Connects the main window's flock actions and its yield button to the dialogs they open. The
// constructor marks the controls available and binds them through onCommand; the handlers check or
// set what a dialog needs, then call one of the open methods. Those methods hand openWindow a
// factory lambda that builds the window. The object is a QObject child of the main window, which
// therefore deletes it.
FlockCommands::FlockCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    platform::markAvailable(window.SplitThin);
    platform::markAvailable(window.FlockDensity);
    platform::onCommand(workspace_, window.SplitThin, &QAction::triggered, this,
                        [this] { openFlockDefinition(0); });
    platform::onCommand(workspace_, window.FlockDensity, &QAction::triggered, this,
                        [this] { openFlockDefinition(1); });
    for (QAction* a : {window.CarcWt, window.Daily1, window.CarcValue, window.MillHaul})
        platform::markAvailable(a);
    platform::markAvailable(window.CommandCarcYield);
    platform::onCommand(workspace_, window.CarcWt, &QAction::triggered, this, [this] {
        // A zero in Text6 makes the command end without a message, whereas Daily1 tells the user
        // when the box is empty.
        if (TextToDouble(window_.readForm().Text6) != 0) openCarcassData(core::kCarcassTreeMode, false);
    });
    platform::onCommand(workspace_, window.CommandCarcYield, &QPushButton::clicked, this, [this] {
        // Set before the window is opened, so the mode is already in the model when the window's
        // constructor runs.
        workspace_.model().CarcMode(0) = 1;
        openCarcassData(core::kCarcassTreeMode, true);
    });
    platform::onCommand(workspace_, window.Daily1, &QAction::triggered, this, [this] {
        if (window_.readForm().Text6.empty()) {
            workspace_.prompter().message(langText(workspace_.model(), kTextRunTheCalcFirst));
            return;
        }
        openCarcassData(core::kDailyGrowthMode, false);
    });
    platform::onCommand(workspace_, window.CarcValue, &QAction::triggered, this,
                        [this] { openCarcassValues(); });
    platform::onCommand(workspace_, window.MillHaul, &QAction::triggered, this, [this] { MillHaul_Click(); });
}

// Closing can be refused, and then the old window comes back with the view it already had. Callers
// must not assume that the result shows the formMode they asked for.
CarcassDataWindow* FlockCommands::openCarcassData(int formMode, bool calibrationMode) {
    // The carcass data window shows one of several views: a request for another view opens it anew.
    if (CarcassDataWindow* open = platform::openWindowOf<CarcassDataWindow>(); open && !open->close())
        return open;
    return &platform::openWindow<CarcassDataWindow>(window_, [&](QWidget* parent) {
        return new CarcassDataWindow(workspace_, window_, formMode, calibrationMode, parent);
    });
}

CarcassValuesWindow* FlockCommands::openCarcassValues() {
    return &platform::openWindow<CarcassValuesWindow>(
        window_, [&](QWidget* parent) { return new CarcassValuesWindow(workspace_, window_, parent); });
}

MillHaulWindow* FlockCommands::MillHaul_Click() {
    return &platform::openWindow<MillHaulWindow>(
        window_, [&](QWidget* parent) { return new MillHaulWindow(workspace_, parent); });
}

void FlockCommands::openFlockDefinition(int tab) {
    FlockDefinitionWindow& w = platform::openWindow<FlockDefinitionWindow>(window_, [&](QWidget* parent) {
        return new FlockDefinitionWindow(workspace_, window_, tab, parent);
    });
    // The constructor's tab argument counts only for a newly built window; selecting the tab here
    // also covers one that was already open.
    w.SSTab1->setCurrentIndex(tab == 1 ? 1 : 0);
}

}  // namespace avistrel::ui
