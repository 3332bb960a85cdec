// The main window's commands that open the flock windows: splitting and thinning, flock density,
// the mill and haul cost.
#pragma once

#include <QObject>

#include "core/workspace/workspace.h"

namespace avistrel::ui {

class MainWindow;
class MillHaulWindow;

class FlockCommands : public QObject {
    Q_OBJECT

  public:
    FlockCommands(core::Workspace& workspace, MainWindow& window);

    // Opens the flock-definition window on its thinning (0) or density (1) tab.
    void openFlockDefinition(int tab);
    // "Feed Milling and Hauling Cost": the mill and haul cost dialog.
    MillHaulWindow* MillHaul_Click();

  private:
    core::Workspace& workspace_;
    MainWindow& window_;
};

}  // namespace avistrel::ui
