// The flock-definition window: the thinning plan on its first tab, the stocking-density economics
// on its second.
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/flock/flock_definition.h"
#include "core/flock/stocking_density.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/typed_data_guard.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace avistrel::ui {

// Works on the workspace's model and prompter; reads the market age and shows the thinning notices
// through core::MainWindowAccess.
class FlockDefinitionWindow : public QWidget {
    Q_OBJECT

  public:
    // Asks before the window closes with typed data not yet saved.
    platform::TypedDataGuard* typedData = nullptr;
    // tab: 0 the thinning plan, 1 the density economics.
    FlockDefinitionWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, int tab,
                          QWidget* parent = nullptr);
    ~FlockDefinitionWindow() override;

    core::ThinningTab thinning;
    core::DensityTab density;

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    // The window's commands, as its controls run them.
    void optThinType_Click(int index);
    void cmbNumThinnings_Click(int index);
    void vsFlexgrid1_AfterEdit(int row, int col);
    void cmdOK_Click();
    void Command1_Click();  // ReCalculate
    void Evaluate_Click();  // Evaluate Density
    void Command2_Click();  // Use a Different Density

    QTabWidget* SSTab1 = nullptr;
    QRadioButton* optThinType[3] = {};
    QLineEdit *txtSplitAge = nullptr, *txtBirdNo = nullptr, *txtDaysOpen = nullptr, *txtBVal = nullptr,
              *TextAddcost = nullptr, *TextNoBirds = nullptr;
    QLabel *lblSplit = nullptr, *lblThin = nullptr, *lblNumThinnings = nullptr, *Label1 = nullptr,
           *Label5 = nullptr;
    QComboBox* cmbNumThinnings = nullptr;
    platform::GridView *vsFlexgrid1 = nullptr, *GridDensity = nullptr;
    QPushButton *cmdOK = nullptr, *CmdCancel = nullptr, *Command1 = nullptr, *Evaluate = nullptr,
                *Command2 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showThinningChoice();
    void readDensityBoxes();
    void showDensityBoxes();
    // The user changed the thinning tab since the window loaded it.
    bool thinningChanged() const;
    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::vector<std::string> captionMisses_;
    // Both tabs as the window loaded them: OK saves a tab the user changed, whichever tab is shown.
    core::ThinningTab thinningLoaded_;
    core::DensityTab densityLoaded_;
    // The density record as the window found it, put back unless OK saved the economics tab.
    core::DensityKept densityKept_;
    bool densitySaved_ = false;
    // The flock's thinning type as the window found it (opening drops a split a single-sex flock
    // cannot keep), put back unless the window is closed with OK.
    int thinTypeKept_ = 0;
    bool okPressed_ = false;
    // Hears the costs changed by any window or command: the chick-cost note follows them.
    int costsListener_ = 0;
    std::weak_ptr<const int> workspaceAlive_;
};

}  // namespace avistrel::ui
