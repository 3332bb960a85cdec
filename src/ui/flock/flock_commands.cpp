// The main window's commands that open the flock windows.
#include "ui/flock/flock_commands.h"

#include <QAction>

#include "platform/qt/qt_helpers.h"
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
    platform::markAvailable(window.MillHaul);
    connect(window.MillHaul, &QAction::triggered, this, [this] { MillHaul_Click(); });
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
