// The carcass values dialog: customer parts with their value and member cuts, carcass value on or
// off, and the yield calibration of the sixteen cuts.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/flock/carcass_values.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/editor_guard.h"
#include "platform/qt/grid_view.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace avistrel::ui {

class CarcassValuesWindow : public QWidget {
    Q_OBJECT

  public:
    CarcassValuesWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                        QWidget* parent = nullptr);
    ~CarcassValuesWindow() override;

    core::CarcassValuesDialog dialog;
    // Keeps the dialog from writing back carcass parts another window or location changed after it
    // read them.
    platform::EditorGuard* guard = nullptr;

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    void ComboCarcValue_Click(int index);
    void CommandOpen_Click();
    void CommandSave_Click();
    void CommandTemp_Click();
    void Command1_Click();  // Run Calibration
    void CmdAccept_Click();
    void CmdCancel_Click();
    void CommandCancel_Click();
    void Option1_Click();

    QTabWidget* SSTab1 = nullptr;
    platform::GridView *GridParts = nullptr, *GridCalib = nullptr;
    QComboBox* ComboCarcValue = nullptr;
    QLabel* LabelCarcValue = nullptr;
    QLabel* LabelCuts = nullptr;
    QPushButton *CommandOpen = nullptr, *CommandSave = nullptr, *CommandTemp = nullptr, *Command1 = nullptr,
                *CmdAccept = nullptr, *CmdCancel = nullptr, *CommandCancel = nullptr, *Option1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void finish(bool restore);
    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::vector<std::string> captionMisses_;
    bool finished_ = false;
    // A part's cell typed, pasted or cleared since the dialog read them.
    bool edited_ = false;
    void load();
    // "Save for Session" without closing; false when nothing was saved.
    bool saveForSession();
};

}  // namespace avistrel::ui
