// The run comparison window: the current run beside the two runs before it and the initial run,
// with the previous and initial runs' diets and formulas; reset of the initial run, copy and print.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/workspace/workspace.h"

class QLabel;
class QMenu;
class QPushButton;

namespace avistrel::platform {
class GridView;
}

namespace avistrel::ui {

class PrintSetup;

class RunComparisonWindow : public QWidget {
    Q_OBJECT

  public:
    // Shows the workspace's comparison copies (MainGrids::FrmTrack), which every Current Calc brings
    // up to date while the window is open.
    explicit RunComparisonWindow(core::Workspace& workspace, QWidget* parent = nullptr);
    ~RunComparisonWindow() override;

    // Opening: takes the comparison and the initial run afresh.
    void Form_Load();

    // The window's commands, as its buttons run them.
    void Command1_Click();  // Reset Initial
    void Command2_Click();  // Copy to Clipboard
    PrintSetup* CmdPrint_Click();

    platform::GridView *griddiff = nullptr, *GridInitDiet = nullptr, *Gridinitform = nullptr,
                       *gridprevdiet = nullptr, *gridprevform = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *CmdPrint = nullptr;
    QMenu* Popup1 = nullptr;

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

  private:
    std::vector<std::string> captionMisses_;
    void showPopup(core::Grid* grid);

    core::Workspace& workspace_;
    core::Grid* activeGrid_ = nullptr;
};

}  // namespace avistrel::ui
