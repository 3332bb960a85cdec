// The main window's commands that open the diet and restriction windows: the nutrient and
// ingredient limits, the enzyme top-off, "Shadow Prices", the test-ingredient tab's ingredient list
// and the "More Information" window of a double-click on the current-diet grid.
#pragma once

#include <QObject>
#include <string>

#include "core/main_window/grid_events.h"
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
    // The "More Information" window on the current-diet grid's cell (row, col), which the double-click
    // explained as first (the window explains it again on each change of language), titled with
    // language text title.
    void showBreakdown(const core::CurrFeedDoubleClick& first, int row, int col, const std::string& weightUnit,
                       int title);

    // The windows, while they are open.
    ShadowWindow* shadowWindow() const;
    IngredientListWindow* ingredientList() const;
    BreakdownWindow* breakdownWindow() const;

  private:
    core::Workspace& workspace_;
    MainWindow& window_;
};

}  // namespace avistrel::ui
