// The main window's commands that open the report, run comparison and About windows.
#include "ui/reports/report_commands.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "core/reports/report_window.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_opening.h"
#include "ui/main_window/main_window.h"
#include "ui/reports/about_window.h"
#include "ui/reports/report_window.h"
#include "ui/reports/run_comparison_window.h"

namespace avistrel::ui {

// Ties four main window controls to the windows they open. The two report buttons each run their
// own core command on the model and then share showReport, which passes the main window's open tab
// and location name to one kept report window. The run comparison window is loaded again at every
// press, while About is just opened. Being a child of the main window, this object is deleted with
// it.
ReportCommands::ReportCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    setObjectName("ReportCommands");
    MainWindow& w = window_;
    platform::onCommand(workspace_, w.CMDReport, &QPushButton::clicked, this,
                        &ReportCommands::CMDReport_Click);
    platform::onCommand(workspace_, w.Command8, &QPushButton::clicked, this, &ReportCommands::Command8_Click);
    platform::onCommand(workspace_, w.CmdKeepTrack, &QPushButton::clicked, this,
                        &ReportCommands::CmdKeepTrack_Click);
    platform::onCommand(workspace_, w.About, &QAction::triggered, this, &ReportCommands::About_Click);
    // The list's type is spelled out because it mixes button and action pointers, from which no
    // common type would be deduced.
    for (QObject* o : std::initializer_list<QObject*>{w.CMDReport, w.Command8, w.CmdKeepTrack, w.About})
        platform::markAvailable(o);
}

ReportWindow& ReportCommands::reportWindow() {
    return platform::keepWindow<ReportWindow>(
        window_, [&](QWidget* parent) { return new ReportWindow(workspace_, parent); });
}

void ReportCommands::showReport() {
    ReportWindow& report = reportWindow();
    // The tab and the location name are read at the moment of the press, and the report is filled
    // before the window is brought into view.
    report.showReport(window_.currentTab(), window_.TextBox2->text().toStdString());
    platform::present(report, &window_);
}

void ReportCommands::CMDReport_Click() {
    core::CMDReport_Click(workspace_.model());
    showReport();
}

void ReportCommands::Command8_Click() {
    core::Command8_Click(workspace_.model());
    showReport();
}

void ReportCommands::CmdKeepTrack_Click() {
    RunComparisonWindow& tracking = platform::keepWindow<RunComparisonWindow>(
        window_, [&](QWidget* parent) { return new RunComparisonWindow(workspace_, parent); });
    // Runs for a window that was already open as well as for a new one, so a repeated press loads
    // it again.
    tracking.Form_Load();
    platform::present(tracking, &window_);
}

void ReportCommands::About_Click() {
    platform::openWindow<AboutWindow>(
        window_, [&](QWidget* parent) { return new AboutWindow(workspace_.model(), parent); });
}

// Looks the window up without giving a way to make one, unlike reportWindow(), so asking does not
// open it.
RunComparisonWindow* ReportCommands::runComparisonWindow() const {
    return platform::openWindowOf<RunComparisonWindow>();
}

AboutWindow* ReportCommands::aboutWindow() const { return platform::openWindowOf<AboutWindow>(); }

}  // namespace avistrel::ui
