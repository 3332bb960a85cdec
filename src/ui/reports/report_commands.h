// The main window's commands that open the report window, the run comparison window and the About
// window: each window is made when it is asked for and none is open, and goes when it closes.
#pragma once

#include <QObject>

#include "core/workspace/workspace.h"

namespace avistrel::ui {

class AboutWindow;
class MainWindow;
class ReportWindow;
class RunComparisonWindow;

// The windows take what they show from the workspace; the tab and the location name that choose
// the report are the main window's.
class ReportCommands : public QObject {
    Q_OBJECT

  public:
    ReportCommands(core::Workspace& workspace, MainWindow& window);

    void CMDReport_Click();     // View Report
    void Command8_Click();      // View Calibration Nos.
    void CmdKeepTrack_Click();  // Keep Track
    void About_Click();

    // The windows, while they are open (the report window, made when none is, is the one later
    // reports show themselves in).
    ReportWindow& reportWindow();
    RunComparisonWindow* runComparisonWindow() const;
    AboutWindow* aboutWindow() const;

  private:
    void showReport();

    core::Workspace& workspace_;
    MainWindow& window_;
};

}  // namespace avistrel::ui
