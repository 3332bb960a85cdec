// The main window's commands that open the flock windows.
#include "ui/flock/flock_commands.h"

#include <QAction>

#include "platform/qt/qt_helpers.h"
#include "ui/flock/flock_definition_window.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {

FlockCommands::FlockCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    platform::markAvailable(window.SplitThin);
    platform::markAvailable(window.FlockDensity);
    connect(window.SplitThin, &QAction::triggered, this, [this] { openFlockDefinition(0); });
    connect(window.FlockDensity, &QAction::triggered, this, [this] { openFlockDefinition(1); });
}

void FlockCommands::openFlockDefinition(int tab) {
    auto* w = new FlockDefinitionWindow(workspace_, window_, tab, &window_);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

}  // namespace avistrel::ui
