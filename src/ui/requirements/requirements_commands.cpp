// The main window's commands that open the requirement dialogs.
#include "ui/requirements/requirements_commands.h"

#include <QAction>

#include "platform/qt/qt_helpers.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {

RequirementsCommands::RequirementsCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    setObjectName("RequirementsCommands");
    platform::markAvailable(window.EnAAPr);
    connect(window.EnAAPr, &QAction::triggered, this, [this] { openUnitsWindow(); });
}

UnitsWindow& RequirementsCommands::openUnitsWindow(bool importedLocation) {
    if (units_) units_->close();
    units_ = new UnitsWindow(workspace_, window_, importedLocation, &window_);
    units_->setAttribute(Qt::WA_DeleteOnClose);
    units_->show();
    return *units_;
}

}  // namespace avistrel::ui
