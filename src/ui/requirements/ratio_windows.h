// The two lysine-ratio windows: choosing a set and writing its minimums into the diets, and adding a
// set to the program's ratio file.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/requirements/lysine_ratio.h"
#include "core/workspace/workspace.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/typed_data_guard.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace avistrel::ui {

// What both windows share: the set list, the ratio grid, the minimum grid and their pop-up menu.
class RatioWindowBase : public QWidget {
    Q_OBJECT

  public:
    // Asks before the window closes with typed data not yet saved.
    platform::TypedDataGuard* typedData = nullptr;
    ~RatioWindowBase() override;

    core::RatioWindow state;
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    QComboBox* Combo1 = nullptr;
    platform::GridView *GridAA = nullptr, *Grid2 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QMenu* Popup1 = nullptr;
    QAction *CopyAll = nullptr, *aPaste = nullptr;

  protected:
    RatioWindowBase(core::Workspace& workspace, QWidget* parent);
    // Builds the controls once the state is loaded.
    void buildGrids();
    void listSets();
    // The words the windows compose: the list's prompt, the menu's entries and the grids' labels.
    void relabel();

    core::Workspace& workspace_;
    core::Grid* activeGrid_ = nullptr;
    std::vector<std::string> captionMisses_;
};

// "Essential Amino Acid Ratios".
class LysineRatioWindow : public RatioWindowBase {
    Q_OBJECT

  public:
    LysineRatioWindow(core::Workspace& workspace, QWidget* parent = nullptr);

    void Combo1_Click(int position);
    void GridAA_AfterEdit(int row, int col);
    // The message of a double click on a minimum.
    void Grid2_DblClick(int row, int col);
    void Command1_Click();  // Update Requirements
};

// "Create and Save a New Lysine-Amino Acid Ratio Set:".
class AARatioWindow : public RatioWindowBase {
    Q_OBJECT

  public:
    AARatioWindow(core::Workspace& workspace, QWidget* parent = nullptr);

    void Combo1_Click(int position);
    void GridAA_AfterEdit(int row, int col);
    void Command1_Click();  // SAVE
    void Command2_Click();  // Exit

    QLineEdit* Text1 = nullptr;
    QPushButton* Command2 = nullptr;
};

}  // namespace avistrel::ui
