// The main window's commands that open the diet and restriction editors: the nutrient limits, the
// ingredient limits and the enzyme top-off.
#pragma once

#include <QObject>

#include "core/workspace/workspace.h"

namespace avistrel::ui {

class MainWindow;

class DietsCommands : public QObject {
    Q_OBJECT

  public:
    DietsCommands(core::Workspace& workspace, MainWindow& window);

    // The handlers, as the buttons run them.
    void CmdDiet1_Click();        // Show Nutrient Specs
    void CMDDiet2_Click();        // Show Least Cost Info
    void CommandRest1_Click();    // Ingredient Restrictions
    void CommandEnzyme2_Click();  // Enzyme Top Off

  private:
    core::Workspace& workspace_;
    MainWindow& window_;
};

}  // namespace avistrel::ui
