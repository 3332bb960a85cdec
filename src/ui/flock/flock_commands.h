// The main window's commands that open the flock windows: splitting and thinning, flock density,
// the carcass data and daily growth, the carcass part values, and the mill and haul cost.
#pragma once

#include <QObject>

#include "core/workspace/workspace.h"

namespace avistrel::ui {

class MainWindow;
class CarcassDataWindow;
class CarcassValuesWindow;
class MillHaulWindow;

class FlockCommands : public QObject {
    Q_OBJECT

  public:
    FlockCommands(core::Workspace& workspace, MainWindow& window);

    // Opens the flock-definition window on its thinning (0) or density (1) tab.
    void openFlockDefinition(int tab);
    // Opens the carcass-data window (tree or daily growth mode; calibrationMode for the actual weights).
    CarcassDataWindow* openCarcassData(int formMode, bool calibrationMode);
    // Opens the carcass values dialog.
    CarcassValuesWindow* openCarcassValues();
    // "Feed Milling and Hauling Cost": the mill and haul cost dialog.
    MillHaulWindow* MillHaul_Click();

  private:
    core::Workspace& workspace_;
    MainWindow& window_;
};

}  // namespace avistrel::ui
