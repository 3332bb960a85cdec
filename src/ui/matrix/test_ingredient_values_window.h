// The test-ingredient values dialog: the last ingredient test's matrix values, saved into the
// working matrix as a new test ingredient or as upgraded copies of the ingredients analysed.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/matrix/test_ingredient_values.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace avistrel::platform {
class GridView;
}

namespace avistrel::ui {

// Reads the last test from the model and the main window's outcome grid; adds to the working matrix.
class TestIngredientValuesWindow : public QWidget {
    Q_OBJECT

  public:
    TestIngredientValuesWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                               QWidget* parent = nullptr);
    ~TestIngredientValuesWindow() override;

    core::TestIngredientValues dialog;

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    void CommandSave_Click();  // Enter the Dose then Click Here
    void Command1_Click();     // Add a New Test Ingredient
    void Command2_Click();     // Add Existing but Upgraded Ingredients
    void SaveExcel_Click();    // Save File as tab separated Text

    QTextEdit* Text1 = nullptr;
    QLineEdit *Text2 = nullptr, *Text3 = nullptr;
    platform::GridView* GridOneValue = nullptr;
    QPushButton *CommandSave = nullptr, *Command1 = nullptr, *Command2 = nullptr, *CancelButton = nullptr,
                *SaveExcel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void readBoxes();
    void showBoxes();

    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
