// The ingredient-testing tab's commands in the main window: the ingredients taken from the formulas,
// the analysis, its review in the test-ingredient values dialog, the enzyme analysis buttons and the
// dilution study of the optimisation tab.
#pragma once

#include <QObject>

#include "core/main_window/test_ingredient.h"
#include "core/workspace/workspace.h"
#include "ui/matrix/test_ingredient_values_window.h"

namespace avistrel::ui {

class MainWindow;

class TestIngredientCommands : public QObject {
    Q_OBJECT

  public:
    TestIngredientCommands(core::Workspace& workspace, MainWindow& window);

    void Command19_Click();         // Select Current Ingredients
    void CommandEnzTest_Click();    // Run Analysis
    void Command20_Click();         // Review Outcome
    void Command16_Click();         // Enzyme Analysis: the breeds and texts read again
    void CommandEnzymeRun_Click();  // Run Enzyme Analysis
    void cmdDilution_Click();       // Diet Dilution
    void GridEnzIngred_Click(int row, int col);

    core::TestIngredientState state;
    TestIngredientValuesWindow* review() const;

  private:
    core::Workspace& workspace_;
    MainWindow& window_;
};

}  // namespace avistrel::ui
