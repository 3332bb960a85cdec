// Run Optimization through the main window's own handlers on a fresh installation's demo location:
// the optimisation grid filled from the current diets, the search run, its cost per bird checked
// against the same search made by the core, the report shown and the tab back at rest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <memory>

#include "core/data/number_text.h"
#include "core/main_window/run_optimisation.h"
#include "core/workspace/main_window_access.h"
#include "support/fresh_install.h"
#include "ui/main_window/optimisation_commands.h"
#include "ui/reports/report_commands.h"
#include "ui/reports/report_window.h"

namespace avistrel::ui {
namespace {

TEST(OptimisationWindowRoad, RunOptimizationFindsTheCoresAnswerAndComesBackToRest) {
    testing::FreshInstall fresh("optimisation_road");
    fresh.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    MainWindow& w = *fresh.window;
    w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    ASSERT_TRUE(w.CommandOpt->isEnabled());
    w.Command12->click();
    w.Command13->click();
    const core::Grid& opt = w.grids.GridOpt;
    for (int k = 1; k <= fresh.model->DietCount; ++k) {
        const int row = 3 * k - 1;  // the diet's energy: a range around its start value
        const double start = TextToDouble(opt.textMatrix(row, 3));
        EXPECT_GT(start, 0) << k;
        EXPECT_LT(TextToDouble(opt.textMatrix(row, 4)), start) << k;
        EXPECT_GT(TextToDouble(opt.textMatrix(row, 5)), start) << k;
    }

    // The same search by the core on a copy of the window's state (no report file of its own).
    auto model = std::make_unique<DataModel>(w.model());
    auto grids = std::make_unique<core::MainGrids>(w.grids);
    core::CurrentFlockValues values = w.currentFlock->values;
    core::ScriptedPrompter prompter;
    auto lp = std::make_unique<Formulation>(*model);
    core::CurrentFlockForm flock = w.readForm();
    core::OptimisationForm form = w.optimisation->form();
    form.PlotSelector = 1;
    core::CommandContext ctx{*model, *lp, *grids, values, prompter};
    const core::RunOptimisationResult core = core::RunOptimisation(ctx, flock, form);
    ASSERT_EQ(core.end, core::RunOptimisationEnd::Accepted) << ::testing::PrintToString(prompter.shown());

    w.CommandOpt->click();
    const core::RunOptimisationResult& shown = w.optimisation->lastRun();
    ASSERT_EQ(shown.end, core::RunOptimisationEnd::Accepted)
        << ::testing::PrintToString(fresh.prompter.shown());
    EXPECT_NEAR(shown.bestCost, core.bestCost, 1e-9 * core.bestCost);
    EXPECT_LT(shown.bestCost, shown.baselineCost);
    EXPECT_EQ(shown.baselineCost, core.baselineCost);

    // The report window shows the report file, the optimised cost per bird in it.
    ReportWindow& report = w.reportCommands->reportWindow();
    EXPECT_TRUE(report.isVisible());
    const std::string text = report.findChild<QTextEdit*>("Text1")->toPlainText().toStdString();
    EXPECT_NE(text.find(FormatSig5(shown.bestCost)), std::string::npos) << text;

    // At rest again: the button's own face, no working notice, no busy pointer, the view and
    // transfer buttons back.
    EXPECT_TRUE(w.CommandOpt->styleSheet().isEmpty());
    EXPECT_TRUE(w.Labelworking->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w.Command9->isHidden());
    EXPECT_FALSE(w.CmdTrans->isHidden());
}

}  // namespace
}  // namespace avistrel::ui
