// The diet window: the nutrient-defined diets of a diet file with their restrictions, chosen by
// number into the main window's diet grids.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/diets/diet_display.h"
#include "core/diets/ingredient_feeds.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/grid_view.h"

class QCloseEvent;
class QPushButton;
class QTabWidget;

namespace avistrel::platform {
class EditorGuard;
class GridPopup;
}  // namespace avistrel::platform

namespace avistrel::ui {

class IngredientListWindow;

// Takes the model, the main grids, the prompter and the clipboard from the workspace, and reads and
// sets the main window's boxes through core::MainWindowAccess; it knows no other window.
class DietWindow : public QWidget {
    Q_OBJECT

  public:
    DietWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, QWidget* parent = nullptr);
    ~DietWindow() override;

    core::DietDisplay display;
    // The ingredient tab's feeds.
    core::IngredientFeeds feeds;

    // The entries of the window's caption table that found no control (a test requires none).
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    // Fills the diet grid from the diet file read last (the window's load).
    void Gridload();
    // The diet grid has just been filled afresh (by Open Diets): it shows the restrictions in force.
    void taken();
    // The diet grid holds cells typed or imported and not yet moved to the main window.
    bool edited() const { return edited_; }

    // The window's commands, as its buttons run them.
    void Command2_Click();  // Open Other Feed Files
    void CmdSave_Click();   // Save As
    void Command3_Click();  // Import from clipboard and Add to Existing
    void Command4_Click();  // Load All Diets in Order
    void CmdClear_Click();  // Clear Diets on Main Form
    void Command6_Click();  // Import Specs from Clipboard: the nutrient restriction editor
    void Command5_Click();  // Show The Ingredients with Numbers
    // The ingredient tab's commands.
    void Command8_Click();        // Calculate Nutrients
    void Command9_Click();        // Exportr TO Current
    void CmdCalib_Click();        // Export to Calibration
    void Command7_Click();        // Transfer FROM Current
    void CommandIngOpen_Click();  // Open Ing. File
    // After an edit of the feeds grid.
    void GridIng_AfterEdit(int row, int col);
    // An ingredient chosen in the ingredient list, for the feeds grid's current row.
    void takeIngredient(int ingredient);
    // The ingredient list (one for the program), while it is open.
    IngredientListWindow* ingredientList() const;
    // A key typed into the diet grid, with its program key code.
    void Grid2_KeyDown(int key, int shift);

    QTabWidget* SSTab1 = nullptr;
    platform::GridView* Grid2 = nullptr;
    platform::GridView* GridIngView = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *CmdSave = nullptr, *Command3 = nullptr,
                *Command4 = nullptr, *Command5 = nullptr, *Command6 = nullptr, *CmdClear = nullptr;
    QPushButton *Command8 = nullptr, *Command9 = nullptr, *CmdCalib = nullptr, *Command7 = nullptr,
                *CommandIngOpen = nullptr;
    platform::GridPopup* Popup = nullptr;
    // Keeps the window from moving restrictions it read before another window changed them.
    platform::EditorGuard* guard = nullptr;

  protected:
    // Closing with diets typed or imported and not moved asks first: Yes saves them to a diet file.
    void closeEvent(QCloseEvent* event) override;

  private:
    // Save As for the diets; true when they were written.
    bool saveDiets();
    void onTabChanged(int tab);
    // Diets moved to the main window changed these parts.
    void moved(const core::ModelParts& parts);
    bool onIngredientTab() const;
    bool edited_ = false;
    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
