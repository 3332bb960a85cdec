// The main window's commands that open the diet and restriction windows: the nutrient and
// ingredient limits, the enzyme top-off, "Shadow Prices", the test-ingredient tab's ingredient list
// and the "More Information" window of a double-click on the current-diet grid.
#pragma once

#include <QObject>
#include <string>

#include "core/workspace/workspace.h"

namespace avistrel::ui {

class BreakdownWindow;
class IngredientListWindow;
class MainWindow;
class ShadowWindow;

class DietsCommands : public QObject {
    Q_OBJECT

  public:
    DietsCommands(core::Workspace& workspace, MainWindow& window);

    // The handlers, as the buttons run them.
    void CmdDiet1_Click();        // Show Nutrient Specs
    void CMDDiet2_Click();        // Show Least Cost Info
    void CmdAdjust_Click();       // Formulation by Diet
    void CommandRest1_Click();    // Ingredient Restrictions
    void CommandEnzyme2_Click();  // Enzyme Top Off
    void commandShadow_Click();   // Shadow Prices
    void Command18_Click();       // Click Here for List of Ingredients...
    // The current-diet grid's double-click on diet d's item (-1: its cost), with its explanation.
    void showBreakdown(int diet, int item, const std::string& text);

    // The windows, while they are open.
    ShadowWindow* shadowWindow() const;
    IngredientListWindow* ingredientList() const;
    BreakdownWindow* breakdownWindow() const;

  private:
    core::Workspace& workspace_;
    MainWindow& window_;
};

}  // namespace avistrel::ui
