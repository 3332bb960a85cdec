// The main window's commands that open the requirement dialogs: the units, breeds and amino-acid
// basis dialog.
#pragma once

#include <QObject>
#include <QPointer>

#include "core/workspace/workspace.h"
#include "ui/requirements/units_window.h"

namespace avistrel::ui {

class MainWindow;

class RequirementsCommands : public QObject {
    Q_OBJECT

  public:
    RequirementsCommands(core::Workspace& workspace, MainWindow& window);

    // "Energy, Amino Acid Avail, and Prices", a new location's name typed, or a location just made by
    // the database import (importedLocation): the units dialog, one at a time (an open one closes).
    UnitsWindow& openUnitsWindow(bool importedLocation = false);
    UnitsWindow* unitsWindow() const { return units_; }

  private:
    core::Workspace& workspace_;
    MainWindow& window_;
    QPointer<UnitsWindow> units_;
};

}  // namespace avistrel::ui
