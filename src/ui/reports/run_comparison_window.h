// The run comparison window: the current run beside the two runs before it and the initial run,
// with the previous and initial runs' diets and formulas; reset of the initial run, copy and print.
#pragma once

#include <QWidget>

#include "core/data/data_model.h"
#include "core/grid/clipboard.h"
#include "core/grid/prompter.h"
#include "core/main_window/main_grids.h"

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
    // grids: the main window's comparison copies, which every Current Calc brings up to date while
    // the window is open.
    RunComparisonWindow(DataModel& model, core::MainGrids& grids, core::Prompter& prompter,
                        core::Clipboard& clipboard, QWidget* parent = nullptr);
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

  private:
    void showPopup(core::Grid* grid);

    DataModel& model_;
    core::MainGrids& grids_;
    core::Prompter& prompter_;
    core::Clipboard& clipboard_;
    core::Grid* activeGrid_ = nullptr;
};

}  // namespace avistrel::ui
