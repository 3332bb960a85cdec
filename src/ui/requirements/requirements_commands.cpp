// The main window's commands that open the requirement windows.
#include "ui/requirements/requirements_commands.h"

#include <QAction>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/main_window/diet_grid.h"
#include "core/requirements/amino_needs.h"
#include "core/workspace/command_context.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_opening.h"
#include "ui/main_window/main_window.h"
#include "ui/requirements/amino_ignore_window.h"
#include "ui/requirements/amino_impact_window.h"
#include "ui/requirements/amino_needs_window.h"
#include "ui/requirements/dilution_window.h"
#include "ui/requirements/ratio_windows.h"

namespace avistrel::ui {

// Connects menu actions of the main window to handlers that open the requirement windows. Most
// handlers go through the open template, which adds the workspace and the parent to whatever else
// a window's constructor takes; the units window has its own path because it may have to replace
// one already open. Handlers that depend on results of an earlier calculation check for them first
// and open nothing when they are missing.
RequirementsCommands::RequirementsCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    const std::pair<QAction*, void (RequirementsCommands::*)()> items[] = {
        {window.AAIgnore, &RequirementsCommands::AAIgnore_Click},
        {window.SeeRatio, &RequirementsCommands::SeeRatio_Click},
        {window.SetRatio, &RequirementsCommands::SetRatio_Click},
        {window.DietDilution, &RequirementsCommands::DietDilution_Click},
        {window.AALimit, &RequirementsCommands::AALimit_Click},
        {window.AAImpact, &RequirementsCommands::AAImpact_Click},
    };
    for (auto [action, handler] : items) {
        platform::markAvailable(action);
        // The handler is copied into the lambda as h, since the loop variable is gone by the time
        // the action is triggered.
        connect(action, &QAction::triggered, this, [this, h = handler] { (this->*h)(); });
    }
    setObjectName("RequirementsCommands");
    // Kept out of the table because openUnitsWindow takes an argument and returns a reference,
    // which does not fit the table's type of member pointer.
    platform::markAvailable(window.EnAAPr);
    connect(window.EnAAPr, &QAction::triggered, this, [this] { openUnitsWindow(); });
}

UnitsWindow& RequirementsCommands::openUnitsWindow(bool importedLocation) {
    // A window open for the location before an import asks about its edits first; kept open, it
    // stays the one window.
    if (importedLocation) platform::closeWindowOf<UnitsWindow>();
    // importedLocation reaches just a window built here; one that stayed open keeps the value it
    // was made with.
    return platform::openWindow<UnitsWindow>(window_, [&](QWidget* parent) {
        return new UnitsWindow(workspace_, window_, importedLocation, parent);
    });
}

// The extra arguments go between the workspace and the parent: open<DilutionWindow>(access) builds
// DilutionWindow(workspace_, access, parent). They bind as references, so a caller passes a named
// variable, not a temporary.
template <typename Window, typename... Args>
Window* RequirementsCommands::open(Args&... args) {
    return &platform::openWindow<Window>(
        window_, [&](QWidget* parent) { return new Window(workspace_, args..., parent); });
}

void RequirementsCommands::AAIgnore_Click() { open<AminoIgnoreWindow>(); }

void RequirementsCommands::SeeRatio_Click() {
    open<LysineRatioWindow>();
    // Runs as soon as open returns, not from the window's own Update Requirements button.
    core::checkgrid(workspace_.grids().GridCurrFeed, workspace_.model(), window_.GridBaseline);
}

void RequirementsCommands::SetRatio_Click() { open<AARatioWindow>(); }

void RequirementsCommands::DietDilution_Click() {
    core::MainWindowAccess& access = window_;
    open<DilutionWindow>(access);
}

void RequirementsCommands::AALimit_Click() {
    if (!core::limitingAAAvailable(workspace_.flockValues())) {
        workspace_.prompter().message(langText(workspace_.model(), kTextLimitingAANeedsRun));
        return;
    }
    core::MainWindowAccess& access = window_;
    open<LimitingAAWindow>(access);
}

// The weight is read from the text on the main window's form, not from the model, so what the form
// shows decides.
void RequirementsCommands::AAImpact_Click() {
    // Without a live weight reached there is nothing to study, and no window to show.
    if (TextToDouble(window_.readForm().textCurrLivewt) == 0) {
        workspace_.prompter().message(langText(workspace_.model(), kTextNoCurrentCalcYet));
        return;
    }
    core::MainWindowAccess& access = window_;
    open<AminoImpactWindow>(access);
}

void RequirementsCommands::showNeeds() {
    const DataModel& m = workspace_.model();
    // Returns without a message, unlike the two commands above. Both sexes must be zero for that:
    // a run with needs for males and 0 for females still opens the window.
    if (m.AANeeds(kMales, 1, 0) == 0 && m.AANeeds(kFemales, 1, 0) == 0) return;
    core::MainWindowAccess& access = window_;
    open<AANeedsWindow>(access);
}

}  // namespace avistrel::ui
