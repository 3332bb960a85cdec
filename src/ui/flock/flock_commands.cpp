// The main window's commands that open the flock windows.
#include "ui/flock/flock_commands.h"

#include <QAction>
#include <QPushButton>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"

#include "platform/qt/qt_helpers.h"
#include "ui/flock/carcass_data_window.h"
#include "ui/flock/carcass_values_window.h"
#include "ui/flock/flock_definition_window.h"
#include "ui/flock/optimisation_limits_windows.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {

FlockCommands::FlockCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    platform::markAvailable(window.SplitThin);
    platform::markAvailable(window.FlockDensity);
    connect(window.SplitThin, &QAction::triggered, this, [this] { openFlockDefinition(0); });
    connect(window.FlockDensity, &QAction::triggered, this, [this] { openFlockDefinition(1); });
    for (QAction* a : {window.CarcWt, window.Daily1, window.CarcValue, window.MillHaul})
        platform::markAvailable(a);
    platform::markAvailable(window.CommandCarcYield);
    connect(window.CarcWt, &QAction::triggered, this, [this] {
        if (TextToDouble(window_.readForm().Text6) != 0) openCarcassData(core::kCarcassTreeMode, false);
    });
    connect(window.CommandCarcYield, &QPushButton::clicked, this, [this] {
        workspace_.model().CarcMode(0) = 1;
        openCarcassData(core::kCarcassTreeMode, true);
    });
    connect(window.Daily1, &QAction::triggered, this, [this] {
        if (window_.readForm().Text6.empty()) {
            workspace_.prompter().message(langText(workspace_.model(), kTextRunTheCalcFirst));
            return;
        }
        openCarcassData(core::kDailyGrowthMode, false);
    });
    connect(window.CarcValue, &QAction::triggered, this, [this] { openCarcassValues(); });
    connect(window.MillHaul, &QAction::triggered, this, [this] { MillHaul_Click(); });
}

CarcassDataWindow* FlockCommands::openCarcassData(int formMode, bool calibrationMode) {
    auto* w = new CarcassDataWindow(workspace_, window_, formMode, calibrationMode, &window_);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

CarcassValuesWindow* FlockCommands::openCarcassValues() {
    auto* w = new CarcassValuesWindow(workspace_, window_, &window_);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

MillHaulWindow* FlockCommands::MillHaul_Click() {
    auto* w = new MillHaulWindow(workspace_, &window_);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

void FlockCommands::openFlockDefinition(int tab) {
    auto* w = new FlockDefinitionWindow(workspace_, window_, tab, &window_);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

}  // namespace avistrel::ui
