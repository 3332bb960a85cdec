// Run Optimization through the main window's own handlers on a fresh installation's demo location:
// the optimisation grid filled from the current diets, the search run, its cost per bird checked
// against the same search made by the core, the report shown and the tab back at rest.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/main_window/opt_commands.h"
#include "core/main_window/run_optimisation.h"
#include "core/workspace/main_window_access.h"
#include "platform/qt/grid_view.h"
#include "support/fresh_install.h"
#include "ui/flock/optimisation_limits_windows.h"
#include "ui/main_window/menu_commands.h"
#include "ui/main_window/optimisation_commands.h"
#include "ui/reports/report_commands.h"
#include "ui/reports/report_window.h"

namespace avistrel::ui {
namespace {

TEST(OptimisationWindowRoad, RunOptimizationFindsTheCoresAnswerAndComesBackToRest) {
    testing::FreshInstall fresh("optimisation_road_" + std::to_string(getpid()));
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

    // The report window opens on the results table, the cost per bird the core found in it, and
    // keeps the report file's text behind the tables.
    ReportWindow& report = w.reportCommands->reportWindow();
    EXPECT_TRUE(report.isVisible());
    ASSERT_EQ(report.SSTab1->count(), 4);
    EXPECT_TRUE(report.Text1->isHidden());
    const core::OptimisationTables& tables = w.optimisation->reportTables();
    EXPECT_EQ(tables.Grid3.textMatrix(1, 1), FormatSig5(core.bestCost));
    const std::string text = report.findChild<QTextEdit*>("Text1")->toPlainText().toStdString();
    EXPECT_NE(text.find(FormatSig5(shown.bestCost)), std::string::npos) << text;

    // At rest again: the button's own face, no working notice, no busy pointer, the view and
    // transfer buttons back.
    EXPECT_TRUE(w.CommandOpt->styleSheet().isEmpty());
    EXPECT_TRUE(w.Labelworking->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w.Command9->isHidden());
    EXPECT_FALSE(w.CmdTrans->isHidden());
    EXPECT_TRUE(w.Command9->isEnabled());
    EXPECT_TRUE(w.CmdTrans->isEnabled());

    // A double click on a single change's cost tells that growout's age and feed-to-gain.
    int row = 9;
    while (row < tables.Grid3.rows() && TextToDouble(tables.Grid3.textMatrix(row, 8)) <= 0) ++row;
    ASSERT_LT(row, tables.Grid3.rows());
    const std::string performance = *core::Grid3_DblClick(*fresh.model, tables.Grid3, row, 8);
    emit report.findChild<platform::GridView*>("Grid0")->cellDoubleClicked(row, 8);
    EXPECT_EQ(fresh.prompter.shown().back(), performance);
}

// The demo location after Current Calc with the optimisation grid filled from the current diets and
// ranges proposed around them, on the optimisation tab.
struct OptimisationTab {
    testing::FreshInstall fresh;
    MainWindow& w;
    explicit OptimisationTab(const std::string& name)
        : fresh(name + "_" + std::to_string(getpid())), w(*fresh.window) {
        fresh.runDemoCurrentCalc();
        w.SSTab1->setCurrentIndex(core::kOptimisationTab);
        fresh.prompter.expectYesNo(
            "Do you want the program to create a set of min and max values? Click no if you have saved a "
            "set.  "
            "Be sure to adjust what is created to suit your own needs!",
            true);
        w.Command12->click();
    }
    // At rest: the button's own face, no working notice, no busy pointer.
    void expectIdle() const {
        EXPECT_TRUE(w.CommandOpt->styleSheet().isEmpty());
        EXPECT_TRUE(w.Labelworking->isHidden());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(w.Command9->isHidden());
        EXPECT_FALSE(w.CmdTrans->isHidden());
    }
    void expectPutBack(const DataModel& before) const {
        const DataModel& m = *fresh.model;
        EXPECT_EQ(m.NutRestrict, before.NutRestrict);
        EXPECT_EQ(m.IngRestrict, before.IngRestrict);
        EXPECT_EQ(m.DietTable, before.DietTable);
        EXPECT_EQ(m.DietCost, before.DietCost);
        // Column 0 holds the feed eaten on each diet of the last accepted answer.
        for (int d = 1; d <= m.DietCount; ++d)
            for (int i = 1; i <= kMaxIng; ++i) EXPECT_EQ(m.IngInclusion(d, i), before.IngInclusion(d, i));
        EXPECT_EQ(m.DietEndAge, before.DietEndAge);
        EXPECT_EQ(m.DietAmount, before.DietAmount);
        EXPECT_EQ(m.TargetKind, before.TargetKind);
        EXPECT_EQ(m.TargetValue, before.TargetValue);
    }
};

// A refused and a failing run: the user is told, the restriction tables, diets and growth inputs
// are as before, the tab is at rest, and there is nothing to view, transfer or save.
TEST(OptimisationWindowRoad, RefusedAndFailingRunsComeBackToRest) {
    OptimisationTab t("optimisation_refused");
    MainWindow& w = t.w;
    EXPECT_FALSE(w.Command9->isEnabled());
    const auto before = std::make_unique<DataModel>(*t.fresh.model);
    // A baseline no diets can beat.
    w.currentFlock->values.CostPerBird *= 0.5;
    t.fresh.prompter.expectMessage(
        "This Optimization could not find a lower answer with your current minimum and maximum values.  "
        "Consider changing minimums or maximums and try again");
    w.CommandOpt->click();
    EXPECT_EQ(w.optimisation->lastRun().end, core::RunOptimisationEnd::Refused);
    EXPECT_TRUE(t.fresh.prompter.done()) << ::testing::PrintToString(t.fresh.prompter.problems());
    t.expectIdle();
    t.expectPutBack(*before);
    EXPECT_FALSE(w.Command9->isEnabled());
    EXPECT_FALSE(w.CmdTrans->isEnabled());
    EXPECT_FALSE(w.Command17->isEnabled());

    // A run that breaks down inside the search: a diluting ingredient the matrix does not have.
    w.currentFlock->values.CostPerBird *= 2;
    t.fresh.model->DilutionIng = 1000;
    w.CommandOpt->click();
    EXPECT_EQ(w.optimisation->lastRun().end, core::RunOptimisationEnd::Failed);
    ASSERT_FALSE(t.fresh.prompter.shown().empty());
    EXPECT_NE(t.fresh.prompter.shown().back().find("CommandOpt_Click"), std::string::npos);
    t.fresh.model->DilutionIng = before->DilutionIng;
    t.expectIdle();
    t.expectPutBack(*before);
    EXPECT_FALSE(w.Command9->isEnabled());
}

// After an accepted run: the optimised diets transferred to the current diets, saved as a diet
// file with its restriction file, and the optimisation grid saved to its inputs file and opened
// again.
TEST(OptimisationWindowRoad, TransferSaveAndInputsFile) {
    OptimisationTab t("optimisation_buttons");
    MainWindow& w = t.w;
    DataModel& m = *t.fresh.model;
    w.CommandOpt->click();
    ASSERT_EQ(w.optimisation->lastRun().end, core::RunOptimisationEnd::Accepted)
        << ::testing::PrintToString(t.fresh.prompter.shown());
    ASSERT_TRUE(w.CmdTrans->isEnabled());

    t.fresh.prompter.expectInput(langText(m, 16), "ALL Diets");
    w.CmdTrans->click();
    const core::Grid& curr = w.grids.GridCurrFeed;
    for (int k = 1; k <= m.DietCount; ++k) {
        EXPECT_EQ(curr.textMatrix(3, k), FormatSig4Wide(m.IngInclusion(k, 0))) << k;
        EXPECT_EQ(m.NutRestrict(k, kMin, 1), m.OptNutRestrict(k, kMin, 1)) << k;
    }

    const std::filesystem::path folder = t.fresh.program / "saved";
    std::filesystem::create_directories(folder);
    t.fresh.prompter.expectSaveFile(langText(m, 346), folder / "best.dts");
    w.Command17->click();
    EXPECT_TRUE(std::filesystem::exists(folder / "best.dts"));
    EXPECT_TRUE(std::filesystem::exists(folder / "bestrestrict.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder / "best.dts.dts"));

    core::Grid& opt = w.grids.GridOpt;
    const std::string high = opt.textMatrix(2, 5);
    w.Command10->click();
    const std::filesystem::path inputs = std::filesystem::path(m.LocationFolder) / (m.LocationName + ".opd");
    ASSERT_TRUE(std::filesystem::exists(inputs));
    opt.setTextMatrix(2, 5, "1");
    t.fresh.prompter.expectOpenFile(langText(m, 345), inputs);
    w.Command11->click();
    EXPECT_EQ(opt.textMatrix(2, 5), high);
    EXPECT_TRUE(t.fresh.prompter.done()) << ::testing::PrintToString(t.fresh.prompter.problems());
}

// "To Optimize Feed Weights Only, Click Here": asked, then Run Optimization on the feed amounts
// alone with given costs; the cost choice is least cost again afterwards.
TEST(OptimisationWindowRoad, FeedWeightsOnlyShortcut) {
    OptimisationTab t("optimisation_label43");
    MainWindow& w = t.w;
    ASSERT_EQ(w.LPCHOICE->currentIndex(), core::kLeastCost);
    t.fresh.prompter.expectYesNo("Set to Feed Wts Only, Click Run Optimization when Ready", true)
        .expectYesNo("The feed calculation is set to [Given Costs], we will only optimize Feed Weights",
                     true);
    w.menuCommands->Label43_Click();
    EXPECT_NE(w.optimisation->lastRun().end, core::RunOptimisationEnd::Stopped)
        << ::testing::PrintToString(t.fresh.prompter.shown());
    // Only the feed amounts stay ticked.
    const core::Grid& opt = w.grids.GridOpt;
    for (int k = 1; k <= t.fresh.model->DietCount; ++k) {
        EXPECT_TRUE(core::optRowTicked(opt, 3 * k - 2)) << k;
        EXPECT_FALSE(core::optRowTicked(opt, 3 * k - 1)) << k;
        EXPECT_FALSE(core::optRowTicked(opt, 3 * k)) << k;
    }
    EXPECT_EQ(w.LPCHOICE->currentIndex(), core::kLeastCost);
    t.expectIdle();
}

// The windows of a kind that the main window shows.
template <class Kind>
int shownWindows(const QWidget& window) {
    int n = 0;
    for (const Kind* w : window.findChildren<Kind*>()) n += w->isVisible() ? 1 : 0;
    return n;
}

// Each way a user ticks and clears an option of the optimisation tab: a mouse click, the space bar on
// the box in focus, and the toggle action that assistive tools use. Every way runs the
// box's command, as the click does: the limits dialogs open, the carcass options ask and set their
// values, and clearing a box undoes what ticking it set.
TEST(OptimisationWindowRoad, OptionBoxesFollowTheKeyboardAndTheAccessibilityActions) {
    testing::FreshInstall fresh("optimisation_boxes");
    MainWindow& w = *fresh.window;
    DataModel& m = *fresh.model;
    core::ScriptedPrompter& prompter = fresh.prompter;
    w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    w.show();
    QApplication::setActiveWindow(&w);

    auto act = [](QCheckBox* b, const QString& action) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        ASSERT_TRUE(a && a->actionInterface());
        ASSERT_TRUE(a->actionInterface()->actionNames().contains(action));
        a->actionInterface()->doAction(action);
    };
    struct Way {
        const char* name;
        std::function<void(QCheckBox*)> use;
    };
    const Way ways[] = {
        {"mouse click",
         [](QCheckBox* b) {
             QStyleOptionButton option;
             option.initFrom(b);
             const QRect indicator = b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, b);
             QTest::mouseClick(b, Qt::LeftButton, {}, indicator.center());
         }},
        {"space bar",
         [](QCheckBox* b) {
             b->setFocus();
             QTest::keyClick(b, Qt::Key_Space);
         }},
        {"accessibility toggle", [&](QCheckBox* b) { act(b, QAccessibleActionInterface::toggleAction()); }},
    };

    const std::string carcassNote =
        "This sets the minimum breast meat weight and leg-thigh meat weight to at least the value from "
        "your current feeding program, as seen in the Keep Track window or Carcass Yield window";
    struct Box {
        const char* name;
        QCheckBox* box;
        std::function<void()> beforeTick;  // the state the box is used in, and the prompts it gives
        std::function<void()> ticked;      // what ticking it must have done
        std::function<void()> cleared;     // what clearing it again must have done
    };
    const Box boxes[] = {
        {"limits on age or withdrawal", w.CheckAge, [] {},
         [&] { EXPECT_EQ(shownWindows<AgeLimitWindow>(w), 1); },
         // Cleared, the limits go, and the window that sets them with them.
         [&] { EXPECT_EQ(shownWindows<AgeLimitWindow>(w), 0); }},
        {"feed-to-gain target", w.Checkkvo, [] {},
         [&] {
             EXPECT_EQ(m.FeedGainMode, 1);
             EXPECT_EQ(shownWindows<FeedGainWindow>(w), 1);
         },
         [&] {
             EXPECT_EQ(m.FeedGainMode, 0);
             EXPECT_EQ(w.Checkkvo->text().toStdString(), langText(m, 356));
         }},
        {"fix carcass composition", w.Check1, [&] { prompter.expectMessage(carcassNote); },
         [&] {
             EXPECT_TRUE(m.FixCarcass);
             EXPECT_FALSE(w.CheckCarc->isHidden());
         },
         [&] {
             EXPECT_FALSE(m.FixCarcass);
             EXPECT_TRUE(w.CheckCarc->isHidden());
         }},
        {"reset carcass values", w.CheckCarc,
         [&] {
             w.CheckCarc->show();
             m.CarcMinima(1) = 500;
             m.CarcMinima(2) = 400;
             prompter.expectInput("Change the Value Here", "450").expectInput("Change the Value Here", "420");
         },
         [&] {
             EXPECT_EQ(m.CarcMinima(1), 450);
             EXPECT_EQ(m.CarcMinima(2), 420);
         },
         [] {}},
    };
    for (const Box& box : boxes) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(box.name) + ", " + way.name);
            box.beforeTick();
            way.use(box.box);
            QApplication::processEvents();
            EXPECT_TRUE(box.box->isChecked());
            box.ticked();
            EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
            // Cleared the same way: nothing asks, and nothing opens again.
            way.use(box.box);
            QApplication::processEvents();
            EXPECT_FALSE(box.box->isChecked());
            box.cleared();
            EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
            for (QWidget* dialog : w.findChildren<AgeLimitWindow*>()) delete dialog;
            for (QWidget* dialog : w.findChildren<FeedGainWindow*>()) delete dialog;
            w.CheckCarc->hide();
            w.activateWindow();
        }
    }
}

}  // namespace
}  // namespace avistrel::ui
