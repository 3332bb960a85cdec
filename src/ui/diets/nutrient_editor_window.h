// The nutrient restriction editor: every diet's nutrient minimums and maximums and the nutrient names,
// typed, pasted or imported from a spreadsheet, and saved for the session or to the location's file.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/diets/nutrient_restrictions.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/editor_guard.h"
#include "platform/qt/grid_view.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace avistrel::ui {

// Works on the workspace's model and current-diet grid; reads the diet count and the location name
// from the main window's boxes. Every opening loads the restrictions afresh; a save or Exit closes it.
class NutrientEditorWindow : public QWidget {
    Q_OBJECT

  public:
    NutrientEditorWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                         QWidget* parent = nullptr);
    ~NutrientEditorWindow() override;

    // Shows the one editor of the program, loading it when it is not open yet.
    static NutrientEditorWindow& open(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                      QWidget* parent);
    // The editor when it is open.
    static NutrientEditorWindow* instance();

    core::NutrientEditor editor;
    // Keeps the window from writing back restrictions another window changed after it read them.
    platform::EditorGuard* guard = nullptr;

    // The entries of the window's caption table that found no control (a test requires none).
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    // The window's commands, as its buttons run them.
    void Command4_Click();   // Save Changes for Session
    void CMDIngrid_Click();  // Save Changes to File
    void Command5_Click();   // Exit
    void Command2_Click();   // Import Restrictions from Clipboard
    // A cell typed into, and a key in the grid, with its program key code.
    void NUTS_AfterEdit(int row, int col);
    void NUTS_KeyDown(int key, int shift);

    platform::GridView* NUTS = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton *CMDIngrid = nullptr, *CmdDeleteNut = nullptr, *Command2 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr;
    QLabel *Label1 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    // Which diets' last least-cost formulation broke a restriction, and which; hidden when none did.
    // Renewed each time the window is shown.
    QLabel* LabelInfeasible = nullptr;
    void showInfeasibleDiets();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Saves for the session when the data are still those the window read; false when nothing was
    // saved.
    bool saveForSession();
    // Tells of the diets a save changed with costs given: `before`, the grid's diet values before it.
    void noteGivenDiets(const std::vector<std::string>& before);
    void load();

    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
