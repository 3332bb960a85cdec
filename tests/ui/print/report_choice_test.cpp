// "Current Report" with no report of the run: the file asked for, and a cancelled choice that changes
// nothing and opens nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <fstream>

#include "support/fresh_install.h"
#include "ui/print/print_setup.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;

// Both tests script the prompter's answer before triggering CurrReport, because the trigger asks
// for a file when ReportFileName is empty. They then check the model and the PrintSetup windows
// found under the main window.
TEST(ReportChoiceTest, CurrentReportCancelledOpensNothing) {
    FreshInstall s("report_cancel");
    s.choose("DemoFarm");
    s.model->ReportFileName.clear();
    // A recognisable name, so that any overwrite during the cancelled choice shows in the
    // comparison below.
    s.model->PrintFileName = "kept.txt";
    const int kind = s.model->PrintKind;
    // std::nullopt plays the user cancelling the dialog.
    s.prompter.expectOpenFile("Select the File to be Printed", std::nullopt);
    s.window->CurrReport->trigger();
    // Runs whatever the trigger queued, so a window opened late would still be found.
    QApplication::processEvents();
    EXPECT_TRUE(s.window->findChildren<PrintSetup*>().isEmpty());
    EXPECT_EQ(s.model->PrintFileName, "kept.txt");
    EXPECT_EQ(s.model->PrintKind, kind);
    EXPECT_TRUE(s.model->ReportFileName.empty());
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

TEST(ReportChoiceTest, CurrentReportChosenOpensThePrintWindowOnIt) {
    FreshInstall s("report_chosen");
    s.choose("DemoFarm");
    s.model->ReportFileName.clear();
    const fs::path report = s.program / "report.txt";
    // Throws if the fixture is missing or the target exists, ending the test before the prompt.
    fs::copy_file(AVISTREL_FIXTURE_DIR "/optimisation_report/OPTNorthMAR 25.TXT", report);
    s.prompter.expectOpenFile("Select the File to be Printed", report);
    s.window->CurrReport->trigger();
    QApplication::processEvents();
    const auto windows = s.window->findChildren<PrintSetup*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(s.model->ReportFileName, report.string());
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    // A deleted child leaves its parent's list, so the main window does not delete it again.
    for (PrintSetup* w : windows) delete w;
}

}  // namespace
}  // namespace avistrel::ui
