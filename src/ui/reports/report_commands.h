// The main window's commands that open the report window, the run comparison window and the About
// window: each window is made on first use and kept, and shown again on every later use.
#pragma once

#include <QObject>

namespace avistrel::ui {

class AboutWindow;
class MainWindow;
class ReportWindow;
class RunComparisonWindow;

class ReportCommands : public QObject {
    Q_OBJECT

  public:
    explicit ReportCommands(MainWindow& window);

    void CMDReport_Click();     // View Report
    void Command8_Click();      // View Calibration Nos.
    void CmdKeepTrack_Click();  // Keep Track
    void About_Click();

    // The windows, once made (the report window is the one later reports show themselves in).
    ReportWindow& reportWindow();
    RunComparisonWindow* runComparisonWindow() const { return tracking_; }
    AboutWindow* aboutWindow() const { return about_; }

  private:
    void showReport();

    MainWindow& w_;
    ReportWindow* report_ = nullptr;
    RunComparisonWindow* tracking_ = nullptr;
    AboutWindow* about_ = nullptr;
};

}  // namespace avistrel::ui
