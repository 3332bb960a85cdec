// The outside-matrix sorting dialog ("Import - Paste and Sort Matrix").
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/matrix/sort_matrix.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/typed_data_guard.h"
#include "platform/qt/grid_view.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace avistrel::ui {

// Works on its own copy of the pasted matrix and the location chosen; only Save Matrix changes the
// data model (the working matrix, the location's folder and name) and writes the matrix file.
class SortMatrixWindow : public QWidget {
    Q_OBJECT

  public:
    // Asks before the window closes with typed data not yet saved.
    platform::TypedDataGuard* typedData = nullptr;
    SortMatrixWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                     QWidget* parent = nullptr);
    ~SortMatrixWindow() override;

    core::SortMatrix sort;

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    void Command1_Click();  // Save Matrix
    void Command2_Click();  // Save Sort Info
    void Command3_Click();  // Open Existing Sort Info File
    void Command4_Click();  // Transpose Matrix
    void Command5_Click();  // Reset WorkSheet
    void Paste_Click();
    void SaveExcel_Click();
    void AddColumn_Click();
    void RemoveColumn_Click();
    void List1_Click(int index);
    void GridNutnames_DblClick(int col);
    void GridMat_DblClick(int col);
    void Option1_Click();  // names fixed
    void Option2_Click();  // names editable
    // A gray ingredient name dragged from row from and dropped on row to (with By Row clear, the
    // selected rows go with it); a gray nutrient header dragged from column from to column to.
    void moveIngredients(int from, int to);
    void moveNutrient(int from, int to);

    platform::GridView *GridMat = nullptr, *GridNutnames = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QCheckBox* chkByRow = nullptr;
    QComboBox* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QMenu* Popup1 = nullptr;
    QAction *CopyHot = nullptr, *CopyAll = nullptr, *Clear = nullptr, *aPaste = nullptr, *SaveExcel = nullptr,
            *AddColumn = nullptr, *RemoveColumn = nullptr;

  private:
    // The matrix was saved for another location than the one open (from, in fromFolder): the program
    // goes over to it, whole, and the main window names it.
    void takeLocation(const std::string& fromFolder, const std::string& from, bool written);
    // The location box from the dialog's list and box text.
    void showLocations();
    // The names row and column fixed (gray) or editable, as the options say.
    void showNamesFixed();
    void keyDown(int key, int shift);

    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    int pressedRow_ = 0;  // an ingredient name pressed while the names are fixed
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
