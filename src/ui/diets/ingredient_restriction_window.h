// The ingredient restriction editor: every ingredient's minimum and maximum inclusion in every diet,
// and the switch that keeps an ingredient out of a diet.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/diets/ingredient_restrictions.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/editor_guard.h"
#include "platform/qt/grid_view.h"

class QLabel;
class QPushButton;

namespace avistrel::ui {

// Works on the workspace's model; reads the diet count and the location name from the main window's
// boxes. Every opening lists the limits in force afresh.
class IngredientRestrictionWindow : public QWidget {
    Q_OBJECT

  public:
    IngredientRestrictionWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                QWidget* parent = nullptr);
    ~IngredientRestrictionWindow() override;

    // Closes the editor when it is open (asking about edits not saved) and opens it anew.
    static IngredientRestrictionWindow& reopen(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                               QWidget* parent);
    // Lists the matrix's ingredients again, the one just added among them, while the user goes on in
    // `inFront` (the matrix editor), which stays in front and active: an open editor without edits
    // of its own is loaded again where it stands; one with edits is closed as the user would close
    // it (asked about them) and opened anew, as is one not open.
    static IngredientRestrictionWindow& listAgain(core::Workspace& workspace,
                                                  core::MainWindowAccess& mainWindow, QWidget* parent,
                                                  QWidget& inFront);
    // The editor when it is open.
    static IngredientRestrictionWindow* instance();

    core::IngredientEditor editor;
    // Keeps the window from writing back limits another window changed after it read them.
    platform::EditorGuard* guard = nullptr;

    // The entries of the window's caption tables that found no control (a test requires none).
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    // The window's commands, as its buttons and grid run them.
    void CommandSave_Click();      // Save Changes
    void CommandSaveFile_Click();  // Save Ing. and Nutrient Changes to File
    void GridRestrict_DblClick(int row, int col);
    void GridRestrict_AfterEdit(int row, int col);
    void GridRestrict_KeyDown(int key, int shift);

    platform::GridView* GridRestrict = nullptr;
    QPushButton *CommandSave = nullptr, *CommandSaveFile = nullptr;
    QLabel* labeling = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Saves for the session when the limits are still those the window read; false when nothing
    // was saved.
    bool saveForSession();
    void load();

    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
