// Current Calc through the main window's own handlers on the demo location: its diets opened and
// taken in order, the flock grown at least cost and at given costs, Run LP, an infeasible diet, and
// the current and calibration flocks' diets chosen and saved. The window's results are checked
// against the same Current Calc run by the core on a copy of the window's state.
#include <gtest/gtest.h>

#include "core/main_window/program_folder.h"

#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/diet_file.h"
#include "core/data/language.h"
#include "core/data/location_load.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/main_window/current_calc.h"
#include "core/workspace/workspace.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_clipboard.h"
#include "support/core_run.h"
#include "support/nutrient_minimum.h"
#include "support/scripted_prompter.h"
#include "support/typing.h"
#include "ui/diets/diet_window.h"
#include "ui/diets/diets_commands.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/diets/shadow_window.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

using testing::CoreRun;

namespace fs = std::filesystem;

struct DemoWindow {
    fs::path program;
    core::ScriptedPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    DataModel* model = &workspace.model();
    std::unique_ptr<MainWindow> window;

    DemoWindow() {
        // Tests may run side by side: each has a program folder of its own.
        program =
            fs::temp_directory_path() /
            ("avistrel_ui_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        fs::remove_all(program);
        // Seeded by an earlier start: the user chooses the demo location on the road below.
        core::seedProgramFolder(AVISTREL_DATA_DIR, program);
        window = std::make_unique<MainWindow>(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
    }
    ~DemoWindow() {
        window.reset();
        fs::remove_all(program);
    }

    // Chooses the demo location in the location list. Until the list loads a location itself, the
    // location is loaded here as the list's choice does it.
    bool chooseDemoLocation() {
        MainWindow& w = *window;
        const int at = w.List1->findText("DemoFarm");
        if (at < 0) return false;
        w.List1->setCurrentIndex(at);
        emit w.List1->activated(at);
        if (model->IngCount == 0) {
            if (!LoadLocation(*model, "DemoFarm").ok) return false;
            w.textCurrLivewt->setText(QString::fromStdString(FormatSig4(model->FinalWeight)));
            w.TextFlockSize->setText(QString::number(model->FlockSize));
            w.textCurrDiet->setText(QString::number(model->DietCount));
        }
        return model->IngCount > 0;
    }

    CurrentFlockCommands& commands() { return *window->currentFlock; }
};

std::string text(const QLineEdit* box) { return box->text().toStdString(); }

TEST(CurrentCalcWindowTest, NewUserOpensTheDemoDietsAndRunsCurrentCalc) {
    DemoWindow demo;
    ASSERT_TRUE(demo.window->startUp()) << ::testing::PrintToString(demo.prompter.shown());
    MainWindow& w = *demo.window;
    ASSERT_TRUE(demo.chooseDemoLocation());
    w.SSTab1->setCurrentIndex(1);

    // Open Diets shows the location's diets; "Load All Diets in Order" makes them the current ones.
    w.Command15->click();
    DietWindow* diets = demo.commands().dietWindow();
    ASSERT_NE(diets, nullptr);
    EXPECT_EQ(diets->display.Grid2.textMatrix(1, 1), "Starter");
    EXPECT_TRUE(w.Command1->isEnabled());
    diets->Command4->click();
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(0, 4), "Withdrawal");
    EXPECT_EQ(w.LPCHOICE->currentIndex(), core::kLeastCost);

    const CoreRun expected(*demo.window);
    ASSERT_TRUE(expected.result.completed()) << ::testing::PrintToString(expected.prompter.shown());

    w.Command1->click();
    ASSERT_TRUE(demo.commands().lastCurrentCalc().completed())
        << ::testing::PrintToString(demo.prompter.shown());
    EXPECT_TRUE(demo.prompter.shown().empty()) << ::testing::PrintToString(demo.prompter.shown());

    // The window shows what the core computed: diets, formulas and the flock's results.
    const DataModel& m = *demo.model;
    EXPECT_EQ(text(w.textCurrLivewt), expected.form.textCurrLivewt);
    EXPECT_EQ(text(w.textCurrLivewt), "2.800");
    EXPECT_EQ(text(w.Text6), expected.form.Text6);
    EXPECT_EQ(text(w.TextCurrFG), expected.form.TextCurrFG);
    EXPECT_EQ(text(w.Text8), expected.form.Text8);
    EXPECT_EQ(text(w.TextCostperTon), expected.form.TextCostperTon);
    for (int r = 0; r <= m.NutCount + 2; ++r)
        for (int k = 0; k <= m.DietCount; ++k)
            EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(r, k), expected.grids->GridCurrFeed.textMatrix(r, k))
                << r << ", " << k;
    ASSERT_EQ(w.FormulaRowCount, expected.values.FormulaRowCount);
    EXPECT_GT(w.FormulaRowCount, 5);
    for (int r = 0; r <= w.FormulaRowCount; ++r)
        for (int c = 0; c <= m.DietCount + 4; ++c)
            EXPECT_EQ(w.grids.Gridformula.textMatrix(r, c), expected.grids->Gridformula.textMatrix(r, c))
                << r << ", " << c;
    // And the numbers add up.
    double feed = 0, feedCost = 0;
    for (int k = 1; k <= m.DietCount; ++k) {
        EXPECT_EQ(m.LPErrorsByDiet(k), 0);
        feed += m.DietFeed(k);
        feedCost += m.DietFeed(k) * m.DietCost(k);
    }
    const double mill = ConvertFeedAmountVar(m, 1, m.MillHaulCost) * feed;
    EXPECT_EQ(text(w.Text8), FormatSig4(m.ChickCost + feedCost + mill));
    EXPECT_EQ(text(w.TextCurrFG), FormatSig4(feed / 2.8));
    EXPECT_FALSE(w.commandShadow->isHidden());

    // Choosing the language again leaves the live weight the user sees (and grows to) as it is.
    platform::runCommandOf(&w, [&] { w.textCurrLivewt->setText("2.5"); });
    w.EnglishChoice->trigger();
    EXPECT_EQ(text(w.textCurrLivewt), "2.5");
    platform::runCommandOf(
        &w, [&] { w.textCurrLivewt->setText(QString::fromStdString(expected.form.textCurrLivewt)); });

    // Given costs: the same diets as shown grow the same flock.
    const double age = m.FinalAge;
    w.LPCHOICE->setCurrentIndex(core::kGivenCosts);
    w.Command1->click();
    ASSERT_TRUE(demo.commands().lastCurrentCalc().completed())
        << ::testing::PrintToString(demo.prompter.shown());
    EXPECT_NEAR(m.FinalAge, age, 0.01);

    // Run LP formulates without growing the flock.
    w.LPCHOICE->setCurrentIndex(core::kLeastCost);
    demo.model->FinalAge = -1;
    w.Command14->click();
    EXPECT_TRUE(demo.prompter.shown().empty()) << ::testing::PrintToString(demo.prompter.shown());
    EXPECT_EQ(m.FinalAge, -1);
    EXPECT_GT(w.FormulaRowCount, 5);
}

TEST(CurrentCalcWindowTest, EveryDietAndItsNutrientNamesAreReadableAtTheFourDietWidth) {
    DemoWindow demo;
    ASSERT_TRUE(demo.window->startUp());
    MainWindow& w = *demo.window;
    ASSERT_TRUE(demo.chooseDemoLocation());
    w.SSTab1->setCurrentIndex(1);
    w.Command15->click();
    demo.commands().dietWindow()->Command4->click();
    w.Command1->click();
    ASSERT_TRUE(demo.commands().lastCurrentCalc().completed());
    w.show();
    // The width the window opens at for four diets on a 1366 x 768 screen (the test's own screen
    // is smaller).
    w.resize(platform::twipsToPixels(18330, &w), 700);
    QApplication::processEvents();

    const platform::GridView& feed = *w.GridCurrFeed;
    for (int k = 0; k <= demo.model->DietCount; ++k)
        EXPECT_LE(feed.columnViewportPosition(k) + feed.columnWidth(k), feed.viewport()->width())
            << "column " << k << " is cut off";
    const QFontMetrics metrics(feed.font());
    EXPECT_LT(metrics.horizontalAdvance("Crude Protein %"), feed.columnWidth(0));
    w.close();
}

TEST(CurrentCalcWindowTest, InfeasibleDietIsReportedAndNoFlockIsGrown) {
    DemoWindow demo;
    ASSERT_TRUE(demo.window->startUp());
    MainWindow& w = *demo.window;
    ASSERT_TRUE(demo.chooseDemoLocation());
    w.SSTab1->setCurrentIndex(1);
    w.Command15->click();
    demo.commands().dietWindow()->Command4->click();
    // Diet 2 may hold no more than 10 % protein.
    platform::runCommandOf(&w, [&] {
        demo.model->NutRestrict(2, kMax, 2) = 10;
        demo.model->NutRestrict(2, kMin, 2) = 0;
    });
    w.Command1->click();
    EXPECT_EQ(demo.commands().lastCurrentCalc().end, core::CurrentCalcEnd::Infeasible);
    ASSERT_EQ(demo.prompter.shown().size(), 1u) << ::testing::PrintToString(demo.prompter.shown());
    EXPECT_EQ(demo.prompter.shown()[0].rfind("Diet 2 could not meet its restrictions:", 0), 0u)
        << demo.prompter.shown()[0];
    EXPECT_EQ(text(w.Text8), "") << "no flock was grown";
    EXPECT_EQ(demo.model->LPErrorsByDiet(3), 0) << "the other diets are formulated";
}

// The road of a restriction the starter cannot meet, typed into the current-diet grid: Current Calc,
// Run LP, Shadow Prices and Show Least Cost Info each say that the starter is infeasible and name the
// restriction, and none of them leaves the last flock's results looking like this run's. With the
// restriction put back, Current Calc gives the first run's results again.
TEST(CurrentCalcWindowTest, AnInfeasibleStarterLeavesNoEarlierResultsOnShow) {
    DemoWindow demo;
    ASSERT_TRUE(demo.window->startUp());
    MainWindow& w = *demo.window;
    const DataModel& m = *demo.model;
    ASSERT_TRUE(demo.chooseDemoLocation());
    w.SSTab1->setCurrentIndex(1);
    w.Command15->click();
    demo.commands().dietWindow()->Command4->click();
    w.Command1->click();
    ASSERT_TRUE(demo.commands().lastCurrentCalc().completed())
        << ::testing::PrintToString(demo.prompter.shown());
    const std::vector<std::string> before = {text(w.textCurrLivewt), text(w.Text6), text(w.TextCurrFG),
                                             text(w.Text8), text(w.TextCostperTon)};
    ASSERT_FALSE(before[3].empty());

    // Lysine, restriction item 5, shown in row 8: a starter minimum of 3.5 % (pasted in Diet Nutrient
    // Restrictions, above the starter's maximum, which a typed one could not be) cannot be met.
    const int lysineRow = 8;
    ASSERT_EQ(w.grids.GridCurrFeed.textMatrix(lysineRow, 0).rfind("Lysine", 0), 0u)
        << w.grids.GridCurrFeed.textMatrix(lysineRow, 0);
    const std::string lysine = w.grids.GridCurrFeed.textMatrix(lysineRow, 1);
    const std::string priceBefore = w.grids.GridCurrFeed.textMatrix(2, 1);
    testing::setMinimumInNutrientSpecs(w, "Lysine %", 1, "3.5", true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // What was said since the last look.
    std::size_t seen = demo.prompter.shown().size();
    auto said = [&] {
        const auto& all = demo.prompter.shown();
        std::vector<std::string> recent(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return recent;
    };

    auto namesLysine = [](const std::string& said) {
        return said.rfind("Diet 1 could not meet its restrictions:", 0) == 0 &&
               said.find("At Min Value of Lysine") != std::string::npos &&
               said.find("3.5") != std::string::npos;
    };
    w.Command1->click();
    EXPECT_EQ(demo.commands().lastCurrentCalc().end, core::CurrentCalcEnd::Infeasible);
    const std::vector<std::string> calc = said();
    // First the starter's lysine maximum, now below its minimum, is told (and left as it is).
    const std::string limitNote =
        langTextWith(m, kTextMaximumBelowMinimum, {"Lysine %", "1", "1.500", "3.500"});
    ASSERT_EQ(calc.size(), 2u) << ::testing::PrintToString(calc);
    EXPECT_EQ(calc[0], limitNote);
    const std::string report = calc[1];
    EXPECT_TRUE(namesLysine(report)) << report;
    EXPECT_EQ(text(w.Text8), "");
    EXPECT_EQ(text(w.TextCurrFG), "");
    EXPECT_EQ(text(w.TextProfitperBird), "");
    EXPECT_EQ(text(w.TextCostperTon), "");
    for (int r = 0; r < w.grids.Gridformula.rows(); ++r)
        for (int c = 0; c < w.grids.Gridformula.cols(); ++c)
            EXPECT_EQ(w.grids.Gridformula.textMatrix(r, c), "") << "the formula grid, " << r << ", " << c;
    // The starter's price cell notes it, beside the last price it had, written as the row writes prices.
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(2, 1), langText(m, 215) + priceBefore);

    // Run LP tells the same, heads the starter's formula as infeasible and shows no flock results.
    w.Command14->click();
    EXPECT_EQ(said(), (std::vector<std::string>{limitNote, report}));
    EXPECT_EQ(w.grids.Gridformula.textMatrix(0, 2).rfind(langText(m, 215), 0), 0u)
        << w.grids.Gridformula.textMatrix(0, 2);
    EXPECT_EQ(w.grids.Gridformula.textMatrix(0, 3), w.grids.GridCurrFeed.textMatrix(0, 2))
        << "diet 2 met its own";
    EXPECT_EQ(text(w.Text8), "");

    // Shadow Prices and Show Least Cost Info say which diet is infeasible, and why.
    w.commandShadow->click();
    ShadowWindow* shadow = w.dietsCommands->shadowWindow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(shadow->LabelInfeasible->isHidden());
    EXPECT_EQ(shadow->LabelInfeasible->text().toStdString(), report);
    EXPECT_EQ(shadow->shadow.textMatrix(0, 2).rfind(langText(m, 215), 0), 0u)
        << shadow->shadow.textMatrix(0, 2);
    EXPECT_EQ(shadow->shadow.textMatrix(0, 3), "Diet  2");
    shadow->close();
    w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    w.CMDDiet2->click();
    NutrientEditorWindow* editor = NutrientEditorWindow::instance();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->LabelInfeasible->isHidden());
    EXPECT_EQ(editor->LabelInfeasible->text().toStdString(), report);
    editor->Command5->click();

    // The starter's lysine put back: Current Calc gives the first run's results again, and the
    // windows no longer speak of an infeasible diet.
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    EXPECT_TRUE(testing::editCell(w.GridCurrFeed, lysineRow, 1, QString::fromStdString(lysine)));
    w.Command1->click();
    ASSERT_TRUE(demo.commands().lastCurrentCalc().completed())
        << ::testing::PrintToString(demo.prompter.shown());
    const std::vector<std::string> after = {text(w.textCurrLivewt), text(w.Text6), text(w.TextCurrFG),
                                            text(w.Text8), text(w.TextCostperTon)};
    EXPECT_EQ(after, before);
    w.commandShadow->click();
    EXPECT_TRUE(w.dietsCommands->shadowWindow()->LabelInfeasible->isHidden());
    w.dietsCommands->shadowWindow()->close();
}

TEST(CurrentCalcWindowTest, CurrentAndCalibrationDietsAreChosenAndSaved) {
    DemoWindow demo;
    ASSERT_TRUE(demo.window->startUp());
    MainWindow& w = *demo.window;
    ASSERT_TRUE(demo.chooseDemoLocation());
    DataModel& m = *demo.model;
    w.SSTab1->setCurrentIndex(1);
    w.Command15->click();
    demo.commands().dietWindow()->Command4->click();
    w.Command1->click();
    ASSERT_TRUE(demo.commands().lastCurrentCalc().completed());

    // Save Diets: the diet file and the restrictions of the location.
    const std::string dietFile = (fs::path(m.LocationFolder) / "DemoFarm.dts").string();
    const std::string limits = (fs::path(m.LocationFolder) / "DemoFarmrestrict.dat").string();
    demo.prompter.expectInput(langText(m, 164) + dietFile, dietFile);
    demo.prompter.expectInput(langText(m, 164) + limits, limits);
    w.Command7->click();
    EXPECT_TRUE(demo.prompter.done()) << ::testing::PrintToString(demo.prompter.problems());
    m.DietFileName = "DemoFarm.dts";
    ASSERT_TRUE(LoadDietFile(m).read());
    EXPECT_NEAR(m.DietFileValues(2, 3), w.grids.GridCurrFeed.valueMatrix(5, 2), 1e-9);

    // The calibration tab takes the current diets and saves them under the location's name.
    w.SSTab1->setCurrentIndex(0);
    demo.prompter.expectYesNo(
        "Do you want the diets on the Current Flock Tab (YES) or from Open Diets or saved file (NO)?", true);
    w.Command21->click();
    EXPECT_EQ(text(w.TextCalibDiet), "4");
    EXPECT_EQ(w.grids.GridCalibFeed.textMatrix(4, 3), w.grids.GridCurrFeed.textMatrix(4, 3));
    w.TextBox2->setText("Calib Farm");
    const std::string calibFile = (fs::path(m.LocationFolder) / "CalibFarm.dts").string();
    demo.prompter.expectInput(langText(m, 165) + calibFile, calibFile);
    w.Command6->click();
    EXPECT_TRUE(demo.prompter.done()) << ::testing::PrintToString(demo.prompter.problems());
    EXPECT_TRUE(fs::exists(calibFile));

    // A diet chosen by number in the diet window goes to that column of the calibration diets.
    demo.prompter.expectMessage(
        "Please note the Least Cost will not be run unless you choose Least Cost in the feed cost list");
    w.Command5->click();
    DietWindow* diets = demo.commands().dietWindow();
    ASSERT_NE(diets, nullptr);
    EXPECT_EQ(w.LPCHOICE->currentIndex(), core::kGivenCosts);
    diets->display.Grid2.select(3, 0, 3, 0);
    emit diets->Grid2->keyDown('1', 0);
    EXPECT_EQ(w.grids.GridCalibFeed.textMatrix(0, 1), diets->display.Grid2.textMatrix(3, 1));
    EXPECT_TRUE(demo.prompter.done()) << ::testing::PrintToString(demo.prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
