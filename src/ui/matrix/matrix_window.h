// The matrix editor window: the ingredient by nutrient matrix as one editable grid, with the buttons
// that add and delete ingredients and nutrients and save the matrix for the session or to its file.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/main_window/number_cells.h"
#include "core/matrix/matrix_editor.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/editor_guard.h"
#include "platform/qt/grid_view.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;

namespace avistrel::ui {

class IngredientRestrictionWindow;

// Takes the model, the main grids, the prompter and the clipboard from the workspace, and reads the
// main window's boxes through core::MainWindowAccess; it knows no other window.
class MatrixWindow : public QWidget {
    Q_OBJECT

  public:
    // Opens on the matrix in the form mode given (core::kSheetMode, kMatrixMode, kMatrixFileMode).
    MatrixWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, int formMode,
                 QWidget* parent = nullptr);
    ~MatrixWindow() override;

    core::MatrixEditor editor;
    // Keeps the window from writing back a matrix another window changed after it read it.
    platform::EditorGuard* guard = nullptr;
    // The grid holds edits not saved (typed, pasted, or an ingredient or nutrient added or deleted).
    bool edited() const { return edited_ || !editor.moves.empty(); }

    // The entries of the window's caption table that found no control (a test requires none).
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    // The window's commands, as its buttons run them.
    void Command3_Click();  // Save Changes
    void Command1_Click();  // Save Changes to File
    // The paste keys in the sheet mode: the clipboard's table written the way its names run.
    void pasteSheet();
    void Command4_Click();      // Add an Ing.
    void Command5_Click();      // Add a Nutrient
    void DeleteIng_Click();     // Delete Ing.
    void CmdDeleteNut_Click();  // Delete Nutrient
    void Cmdedit_Click();       // Edit Names
    void CmdEnzyme_Click();     // Enzyme Matrix Value
    // View ING Restrict.: the ingredient restriction window, brought forward when it is open.
    IngredientRestrictionWindow& Command2_Click();
    void CmdSheet_Click();  // Paste a Spreadsheet: the editor empties for a pasted sheet
    void GridImport_DblClick(int row, int col);

    platform::GridView* GridImport = nullptr;
    QPushButton *Command3 = nullptr, *Command1 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
                *DeleteIng = nullptr, *CmdDeleteNut = nullptr, *Cmdedit = nullptr, *CmdEnzyme = nullptr,
                *Command2 = nullptr, *CMDnewIng = nullptr, *CmdSheet = nullptr;
    QLabel *labeling = nullptr, *LabelWiden = nullptr, *Label4 = nullptr, *Label1 = nullptr,
           *Label2 = nullptr, *Label3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* ComboSheet = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Save Changes when the matrix is still the one the window read; false when nothing was saved.
    bool saveForSession();
    void load();

    void showModeLook();
    QWidget* restrictionsParent();
    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::vector<std::string> captionMisses_;
    bool edited_ = false;
    // The grid's number cells move with its names (a pasted sheet starts a row and a column lower).
    core::OwnNumberCells numberCells_{editor.GridImport, [this](int row, int col) {
                                          return core::matrixCellField(workspace_.model(), editor, row, col);
                                      }};
};

}  // namespace avistrel::ui
