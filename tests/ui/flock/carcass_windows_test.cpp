// The carcass windows on their own and from the main window: the part tree recalibrated from typed
// actual weights, the part set typed and kept for the session, Cancel and Close putting it back, and
// the daily growth table of a real Current Calc opened from the menu.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QTabWidget>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/model/growth_run.h"
#include "support/fake_main_window.h"
#include "support/fresh_install.h"
#include "support/growth_fixture.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"
#include "support/typing.h"
#include "ui/flock/carcass_data_window.h"
#include "ui/flock/carcass_values_window.h"
#include "ui/flock/flock_commands.h"

namespace avistrel::ui {
namespace {

struct CarcassWindowsRoad : ::testing::Test {
    core::ScriptedPrompter prompter;
    core::MemoryClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    avistrel::testing::FakeMainWindow main;

    void SetUp() override {
        DataModel& m = workspace.model();
        avistrel::testing::setTypicalFlock(m, kMales);
        m.ProgramFolder = AVISTREL_DATA_DIR;
        ASSERT_TRUE(LoadLanguage(m).loaded);
        ASSERT_EQ(RunGrowthModel(m).outcome, GrowthOutcome::Reached);
        m.CustPartDef(0, 0) = 1;
        m.CustPartNames(1) = "Drumstick";
        m.CustPartValue(1) = 3;
        m.CustPartDef(1, 0) = 2;
        m.CustPartDef(1, 1) = 14;
        m.CustPartDef(1, 2) = 15;
        main.form.Text6 = "42";
        main.form.TextCurrFG = "1.7";
    }
};

TEST_F(CarcassWindowsRoad, ActualWeightsTypedAndAdjusted) {
    CarcassDataWindow window(workspace, main, core::kCarcassTreeMode, true);
    EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
    window.show();
    EXPECT_TRUE(window.Commandcal->isVisible());
    EXPECT_EQ(window.SSTab1->currentIndex(), 0);
    core::Grid& g = window.data.GridCurrCarc;
    EXPECT_EQ(g.textMatrix(1, 0), "Drumstick");
    EXPECT_EQ(g.textMatrix(0, core::kActualCol), "Actual");
    g.setTextMatrix(1, core::kActualCol, "0.4");
    window.Commandcal->click();
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(g.textMatrix(1, core::kNewPredictCol), "0.400");
    window.resize(900, 420);
    window.grab().save("/tmp/carcass_data_tree.png");
    window.SSTab1->setCurrentIndex(2);
    window.grab().save("/tmp/carcass_data_by_age.png");
    EXPECT_EQ(window.data.GridbyAge.textMatrix(core::kByAgeFirstPartRow, 0), "Drumstick");
}

TEST_F(CarcassWindowsRoad, PartsKeptForTheSessionAndCancelAndClosePutsThemBack) {
    DataModel& m = workspace.model();
    {
        CarcassValuesWindow window(workspace, main);
        EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
        window.show();
        core::Grid& g = window.dialog.GridParts;
        EXPECT_EQ(g.textMatrix(1, 0), "Drumstick");
        g.setTextMatrix(2, 0, "Breast");
        g.setTextMatrix(2, 1, "4.5");
        g.setTextMatrix(2, 2, m.PartName(12));
        window.grab().save("/tmp/carcass_values_definition.png");
        window.CommandTemp->click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(m.CustPartDef(0, 0), 2);
    EXPECT_TRUE(m.CarcValueOn);
    EXPECT_GT(m.CarcValuePerBird(0), 0);
    {
        CarcassValuesWindow window(workspace, main);
        window.show();
        window.SSTab1->setCurrentIndex(1);
        window.dialog.GridCalib.setTextMatrix(1, 2, "700");
        window.Command1->click();
        window.grab().save("/tmp/carcass_values_calibration.png");
        window.dialog.GridParts.setTextMatrix(1, 0, "");
        window.CommandCancel->click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(m.CustPartDef(0, 0), 2);
    EXPECT_EQ(m.CarcAdjFactor(1), 0);
    EXPECT_TRUE(m.CarcValueOn);
}

// The parts adjusted to actual weights in the yield window while the values window stands open:
// Cancel there puts back what it found, never the adjustments from before.
TEST_F(CarcassWindowsRoad, CancelInTheValuesWindowKeepsTheAdjustmentsMadeMeanwhile) {
    DataModel& m = workspace.model();
    m.Lingafranca(0, kTextChangedElsewhere) = "Changed in another window: show the data as they are now?";
    for (const bool valuesEdited : {false, true}) {
        const auto before = m.PartAdj;
        CarcassValuesWindow values(workspace, main);
        values.show();
        if (valuesEdited) {
            EXPECT_TRUE(testing::editCell(values.GridParts, 1, 1, "4"));
        }
        CarcassDataWindow yield(workspace, main, core::kCarcassTreeMode, true);
        yield.show();
        yield.data.GridCurrCarc.setTextMatrix(1, core::kActualCol, valuesEdited ? "0.45" : "0.4");
        yield.Commandcal->click();
        // The program finds what the command changed once it is done, in the window it ran in.
        const auto adjusted = m.PartAdj;
        ASSERT_FALSE(adjusted == before) << valuesEdited;

        if (valuesEdited) {
            // Yes shows the parts as they are now; the window stays for the user to look again.
            prompter.expectYesNo(langText(m, kTextChangedElsewhere), true);
            values.CommandCancel->click();
            EXPECT_TRUE(values.isVisible());
            EXPECT_TRUE(m.PartAdj == adjusted) << "nothing put back over the adjustments";
        } else {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(&values, &activate);
        }
        values.CommandCancel->click();
        EXPECT_FALSE(values.isVisible()) << valuesEdited;
        EXPECT_TRUE(m.PartAdj == adjusted) << valuesEdited << ": the adjustments stay";
        EXPECT_TRUE(prompter.done()) << valuesEdited << ::testing::PrintToString(prompter.problems());
    }
}

TEST(CarcassWindowsFromMainWindow, DailyGrowthOfTheLastCurrentCalc) {
    testing::FreshInstall install("carcass_daily_" + std::to_string(::getpid()));
    MainWindow& w = *install.window;
    // Before any Current Calc the menu says what to do first, and opens nothing.
    install.choose("DemoFarm");
    ASSERT_TRUE(w.Daily1->isEnabled());
    const std::size_t said = install.prompter.shown().size();
    w.Daily1->trigger();
    ASSERT_EQ(install.prompter.shown().size(), said + 1);
    EXPECT_EQ(install.prompter.shown().back(), "Run the Current Calc first");
    EXPECT_EQ(w.findChild<CarcassDataWindow*>(), nullptr);

    install.runDemoCurrentCalc();
    ASSERT_TRUE(w.Daily1->isEnabled());
    ASSERT_TRUE(w.CarcWt->isEnabled());
    CarcassDataWindow* window = w.flockCommands->openCarcassData(core::kDailyGrowthMode, false);
    EXPECT_EQ(window->SSTab1->currentIndex(), 3);
    const core::Grid& daily = window->data.GridDaily;
    EXPECT_EQ(daily.textMatrix(1, 0), "1");
    EXPECT_NE(daily.textMatrix(20, 1), "");
    EXPECT_NE(daily.cellBackColour(1, 0), core::kDefaultColour);
    window->grab().save("/tmp/carcass_data_daily.png");
    w.Daily1->trigger();  // the menu opens the same table
    EXPECT_GE(w.findChildren<CarcassDataWindow*>().size(), 2);
    window->SSTab1->setCurrentIndex(0);
    EXPECT_NE(window->data.GridCurrCarc.textMatrix(1, 1), "");
    window->grab().save("/tmp/carcass_data_current.png");
    window->close();
    w.CarcValue->trigger();
    auto* values = w.findChild<CarcassValuesWindow*>();
    ASSERT_NE(values, nullptr);
    values->CommandCancel->click();
}

// The carcass yield calibration scales the males' part curves: a flock with males moves them, a
// female flock would move nothing, so it is told so and nothing is changed.
TEST(CarcassWindowsFromMainWindow, YieldCalibrationOfAFemaleFlockSaysItMovesNothing) {
    struct Case {
        int sex;
        bool calibrated;
    };
    const Case cases[] = {{kMixed, true}, {kMales, true}, {kFemales, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        testing::FreshInstall install("carcass_yield_" + std::to_string(c.sex) + "_" +
                                      std::to_string(::getpid()));
        MainWindow& w = *install.window;
        install.runDemoCurrentCalc();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // The sex is chosen as the user chooses it, which the list tells by its activation.
        w.ComboCurrSex->setCurrentIndex(c.sex);
        emit w.ComboCurrSex->activated(c.sex);
        w.Command1->click();
        ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed());
        const DataModel& m = *install.model;
        ASSERT_EQ(m.FlockSex, c.sex);
        const auto factors = m.CarcAdjFactor;
        w.CarcValue->trigger();
        auto* values = w.findChild<CarcassValuesWindow*>();
        ASSERT_NE(values, nullptr);
        values->SSTab1->setCurrentIndex(1);
        values->dialog.GridCalib.setTextMatrix(1, 2, "700");
        const std::size_t said = install.prompter.shown().size();
        values->Command1->click();
        if (c.calibrated) {
            EXPECT_FALSE(m.CarcAdjFactor == factors);
            for (std::size_t k = said; k < install.prompter.shown().size(); ++k)
                EXPECT_EQ(install.prompter.shown()[k].find("males' part curves only"), std::string::npos);
        } else {
            EXPECT_TRUE(m.CarcAdjFactor == factors);
            ASSERT_EQ(install.prompter.shown().size(), said + 1);
            EXPECT_EQ(
                install.prompter.shown().back(),
                "The carcass yield calibration scales the males' part curves only, so the part weights "
                "of a female flock would not move: nothing was changed. Calibrate the yields on a mixed "
                "or a male flock.");
            values->grab().save("/tmp/carcass_yield_females.png");
        }
        values->CommandCancel->click();
    }
}

}  // namespace
}  // namespace avistrel::ui
