// The main window's commands that open the report, run comparison and About windows.
#include "ui/reports/report_commands.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/reports/report_window.h"
#include "ui/reports/about_window.h"
#include "ui/reports/report_window.h"
#include "ui/reports/run_comparison_window.h"
#include "ui/shell/main_window.h"

namespace avistrel::ui {

namespace {

void bringUp(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

ReportCommands::ReportCommands(MainWindow& window) : QObject(&window), w_(window) {
    setObjectName("ReportCommands");
    connect(w_.CMDReport, &QPushButton::clicked, this, &ReportCommands::CMDReport_Click);
    connect(w_.Command8, &QPushButton::clicked, this, &ReportCommands::Command8_Click);
    connect(w_.CmdKeepTrack, &QPushButton::clicked, this, &ReportCommands::CmdKeepTrack_Click);
    connect(w_.About, &QAction::triggered, this, &ReportCommands::About_Click);
    for (QObject* o : std::initializer_list<QObject*>{w_.CMDReport, w_.Command8, w_.CmdKeepTrack, w_.About})
        MainWindow::markAvailable(o);
}

ReportWindow& ReportCommands::reportWindow() {
    if (!report_) report_ = new ReportWindow(w_.model(), w_.prompter(), w_.clipboard(), &w_);
    return *report_;
}

void ReportCommands::showReport() {
    ReportWindow& report = reportWindow();
    report.showReport(w_.SSTab1->currentIndex(), w_.TextBox2->text().toStdString());
    bringUp(&report);
}

void ReportCommands::CMDReport_Click() {
    core::CMDReport_Click(w_.model());
    showReport();
}

void ReportCommands::Command8_Click() {
    core::Command8_Click(w_.model());
    showReport();
}

void ReportCommands::CmdKeepTrack_Click() {
    if (!tracking_)
        tracking_ = new RunComparisonWindow(w_.model(), w_.grids, w_.prompter(), w_.clipboard(), &w_);
    tracking_->Form_Load();
    bringUp(tracking_);
}

void ReportCommands::About_Click() {
    if (!about_) about_ = new AboutWindow(w_.model(), &w_);
    bringUp(about_);
}

}  // namespace avistrel::ui
