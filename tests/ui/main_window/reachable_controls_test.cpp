// The studies, options and windows that start on the tabs of the main window: each shows on its tab
// at a laptop's screen size, is enabled, and clicked through the main window does its work.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "core/data/breeds.h"
#include "core/data/number_text.h"
#include "core/flock/carcass_data.h"
#include "core/grid/grid_commands.h"
#include "core/main_window/menu_commands.h"
#include "core/matrix/matrix_editor.h"
#include "core/print/print_document.h"
#include "core/workspace/model_changes.h"
#include "platform/qt/grid_view.h"
#include "support/english_texts.h"
#include "support/fresh_install.h"
#include "support/typing.h"
#include "ui/diets/breakdown_window.h"
#include "ui/diets/diet_window.h"
#include "ui/diets/diets_commands.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/flock/carcass_data_window.h"
#include "ui/main_window/optimisation_commands.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/matrix/matrix_window.h"
#include "ui/print/print_setup.h"
#include "ui/reports/report_commands.h"
#include "ui/reports/report_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

// A control lies whole inside the page of its tab.
bool insidePage(QWidget* control, QWidget* page) {
    const QRect r(control->mapTo(page, QPoint(0, 0)), control->size());
    return page->rect().contains(r);
}

TEST(ReachableControls, ShowOnTheirTabsEnabledAtALaptopsScreenSize) {
    FreshInstall s("reachable_shown");
    MainWindow& w = *s.window;
    w.show();
    w.resize(1366, 700);
    const struct {
        const char* name;
        int tab;
    } controls[] = {
        {"cmdAA", core::kCurrentFlockTab},           {"CmdAdjust", core::kCurrentFlockTab},
        {"cmdPlotFeed1", core::kCurrentFlockTab},    {"cmdPlotFeed", core::kCurrentFlockTab},
        {"CMDPrintForm", core::kCurrentFlockTab},    {"CheckFormula", core::kCurrentFlockTab},
        {"CheckAA", core::kOptimisationTab},         {"Command16", core::kOptimisationTab},
        {"CommandCarcYield", core::kCalibrationTab},
    };
    for (const auto& c : controls) {
        w.SSTab1->setCurrentIndex(c.tab);
        QApplication::processEvents();
        auto* control = w.findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_TRUE(control->isVisible()) << c.name;
        EXPECT_TRUE(control->isEnabled()) << c.name;
        EXPECT_TRUE(insidePage(control, w.SSTab1->currentWidget())) << c.name;
    }
    // Shown by nothing else, the button "Transfer Ingredients for Changes" waits for its box.
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    EXPECT_TRUE(w.commandReCalc->isHidden());
    testing::shot(w, "reachable_current_flock.png");
}

// "Adjust Formula to Change Nutrients": unticked, the formula grid takes a hand edit, which becomes
// the ingredient's minimum, and its recalculation row costs the diets from the edited formula;
// ticked, the grid is held and "Transfer Ingredients for Changes" hands the formulas to the diet
// window.
TEST(ReachableControls, FormulaHandEditsAndTheirTransfer) {
    FreshInstall s("reachable_formula");
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    core::Grid& formula = w.grids.Gridformula;
    ASSERT_FALSE(w.CheckFormula->isChecked());
    EXPECT_TRUE(formula.editable());
    EXPECT_TRUE(w.commandReCalc->isHidden());

    // The heaviest ingredient of diet 1 raised by a fifth.
    const int ingredient = *TextToInteger(formula.textMatrix(1, 0));
    const double share = TextToDouble(formula.textMatrix(1, 2));
    const std::string energy = w.grids.GridCurrFeed.textMatrix(4, 1);
    EXPECT_TRUE(testing::editCell(w.Gridformula, 1, 2, QString::fromStdString(FormatSig4(share * 1.2))));
    EXPECT_NEAR(m.IngRestrict(1, kMin, ingredient), TextToDouble(FormatSig4(share * 1.2)), 1e-9);
    const int recalculation = w.FormulaRowCount + 2;
    EXPECT_TRUE(testing::editCell(w.Gridformula, recalculation, 2,
                                  QString::fromStdString(formula.textMatrix(recalculation, 2))));
    EXPECT_NE(w.grids.GridCurrFeed.textMatrix(4, 1), energy) << "diet 1 recosted from its edited formula";
    EXPECT_EQ(w.LPCHOICE->currentIndex(), core::kGivenCosts);

    w.CheckFormula->click();
    EXPECT_FALSE(formula.editable());
    ASSERT_FALSE(w.commandReCalc->isHidden());
    ASSERT_TRUE(w.commandReCalc->isEnabled());
    w.commandReCalc->click();
    DietWindow* diets = w.currentFlock->dietWindow();
    ASSERT_NE(diets, nullptr);
    EXPECT_TRUE(diets->isVisible());
    EXPECT_EQ(diets->SSTab1->currentIndex(), 1);
    EXPECT_EQ(diets->feeds.GridIng.textMatrix(1, 0), formula.textMatrix(1, 0));
    w.CheckFormula->click();
    EXPECT_TRUE(formula.editable());
    EXPECT_TRUE(w.commandReCalc->isHidden());
}

// "Print Formulas", "Formulation by Diet", "Enzyme Analysis" and "Calibrate Carcass Yield" on the
// demo location after Current Calc.
TEST(ReachableControls, PrintFormulationReloadAndYieldCalibrationOpenTheirWork) {
    FreshInstall s("reachable_windows");
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    MainWindow& w = *s.window;
    DataModel& m = *s.model;

    // Current Calc leaves the button to print its formulas.
    ASSERT_FALSE(w.CMDPrintForm->isHidden());
    s.prompter.expectYesNo("Do you want Nutrients in the Diets as Well?", false);
    w.CMDPrintForm->click();
    EXPECT_EQ(m.PrintKind, core::kPrintFormulas);
    auto* print = w.findChild<PrintSetup*>();
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isVisible());
    const std::string printed = print->document().plainText();
    EXPECT_NE(printed.find(w.grids.Gridformula.textMatrix(1, 1)), std::string::npos) << printed;
    print->close();

    // Diet 2 selected: its cost broken down by its ingredients; the two column widths recorded.
    w.grids.GridCurrFeed.setColWidth(0, 2100);
    w.grids.GridCurrFeed.select(6, 2, 6, 2);
    w.CmdAdjust->click();
    EXPECT_EQ(w.ColWidthCurrFeed, 2100);
    EXPECT_EQ(w.ColWidthFormula, w.grids.Gridformula.colWidth(1));
    BreakdownWindow* breakdown = w.dietsCommands->breakdownWindow();
    ASSERT_NE(breakdown, nullptr);
    EXPECT_TRUE(breakdown->isVisible());
    EXPECT_TRUE(breakdown->Grid1->isVisible());
    const core::Grid& costs = breakdown->breakdown.Grid1;
    EXPECT_EQ(costs.textMatrix(0, 0).back(), '2');
    EXPECT_GT(breakdown->breakdown.rowsShown, 1);
    double sum = 0;
    for (int r = 1; r <= breakdown->breakdown.rowsShown; ++r) sum += TextToDouble(costs.textMatrix(r, 1));
    EXPECT_NEAR(sum, 100, 0.5) << "the shares of diet 2's cost";

    // The breed table read again from the breed database.
    const std::string breed = m.BreedNames(1);
    m.BreedNames(1) = "changed";
    w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    s.prompter.expectMessage("The breed table and the language texts were read again from " +
                             (std::filesystem::path(m.ProgramFolder) / "KvoData1.mdb").string() + ".");
    w.Command16->click();
    EXPECT_EQ(m.BreedNames(1), breed);

    // The part tree in yield-calibration mode: actual weights typed, the part factors adjusted.
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    w.CommandCarcYield->click();
    EXPECT_EQ(m.CarcMode(0), 1);
    auto* carcass = w.findChild<CarcassDataWindow*>();
    ASSERT_NE(carcass, nullptr);
    EXPECT_TRUE(carcass->isVisible());
    ASSERT_TRUE(carcass->Commandcal->isVisible());
    core::Grid& tree = carcass->data.GridCurrCarc;
    ASSERT_NE(tree.textMatrix(1, 0), "");
    const double predicted = TextToDouble(tree.textMatrix(1, 1));
    ASSERT_GT(predicted, 0);
    const auto partAdj = m.PartAdj;
    tree.setTextMatrix(1, core::kActualCol, FormatSig4(predicted * 1.1));
    carcass->Commandcal->click();
    EXPECT_NE(tree.textMatrix(1, core::kNewPredictCol), "");
    EXPECT_FALSE(m.PartAdj == partAdj);
    carcass->close();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// "Optimize Amino Acids" ticked: Run Optimization first searches every diet's amino-acid minimums;
// the report window's tabs show the target weight.
TEST(ReachableControls, OptimizeAminoAcidsSearchesEveryDietBeforeTheLevels) {
    FreshInstall s("reachable_amino");
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    w.Command12->click();
    w.Command13->click();
    w.Text9->setText(w.textCurrLivewt->text());
    m.OptDiet = 0;
    w.CheckAA->click();
    ASSERT_TRUE(w.CheckAA->isChecked());
    w.CommandOpt->click();
    EXPECT_NE(w.optimisation->lastRun().end, core::RunOptimisationEnd::Stopped)
        << ::testing::PrintToString(s.prompter.shown());
    EXPECT_EQ(m.OptDiet, m.DietCount) << "the per-diet search ran to the last diet";
    if (w.optimisation->lastRun().accepted()) {
        ReportWindow& report = w.reportCommands->reportWindow();
        EXPECT_FALSE(report.TextTargetWt->isHidden());
        EXPECT_EQ(report.TextTargetWt->text(), "Target Wt. " + w.Text9->text());
        report.Command5_Click();
        EXPECT_TRUE(report.TextTargetWt->isHidden()) << "the text face has no target";
    }
}

// The matrix editor from "Show Ingredient Matrix": "View ING Restrict." opens the ingredient
// restrictions, "Add an Ing." opens them again with the new ingredient named in its row, and "Paste a
// Spreadsheet" empties the editor for a pasted sheet.
TEST(ReachableControls, MatrixEditorOpensTheRestrictionsAndTakesASpreadsheet) {
    FreshInstall s("reachable_matrix");
    s.choose("DemoFarm");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.CmdIng->click();
    MatrixWindow* editor = w.matrixCommands->editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Command2->isEnabled());
    editor->Command2->click();
    IngredientRestrictionWindow* restrictions = IngredientRestrictionWindow::instance();
    ASSERT_NE(restrictions, nullptr);
    EXPECT_TRUE(restrictions->isVisible());
    EXPECT_EQ(restrictions->editor.GridRestrict.textMatrix(1, 0), m.IngName(1));

    const int added = editor->editor.ingredientCount() + 1;
    s.prompter
        .expectOkCancel(
            "The Ingredient Name will be put at the bottom and copy in the matrix values, then save "
            "for session or to file",
            true)
        .expectInput("What is the name of the new Ingredient?", "Wheat bran");
    editor->Command4->click();
    IngredientRestrictionWindow* again = IngredientRestrictionWindow::instance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->editor.GridRestrict.textMatrix(added, 0), "Wheat bran");
    EXPECT_EQ(m.ImpSheetFlag, 0) << "the hand-over ends with the command";
    again->close();

    ASSERT_FALSE(editor->CmdSheet->isHidden());
    s.prompter.expectOkCancel(core::kStartSheetQuestion, true);
    editor->CmdSheet->click();
    EXPECT_EQ(editor->editor.formMode, core::kSheetMode);
    EXPECT_TRUE(editor->CmdSheet->isHidden());
    EXPECT_EQ(editor->Text1->text().toStdString(), m.MatrixFileName);
    s.clipboard.setText("Name\tPrice\tEnergy\nCorn\t0.21\t3300\nSoy\t0.45\t2400\n");
    s.prompter.expectInput("Are Ingredient Names in the first Column  (1) or in the top Row(2)", "1");
    emit editor->GridImport->keyDown(core::kKeyV, core::kCtrlKey);
    EXPECT_EQ(editor->editor.ingredientCount(), 2);
    EXPECT_EQ(editor->editor.GridImport.textMatrix(2, 1), "Corn");
    // The pasted sheet is an edit not saved: closing asks, and No drops it.
    s.prompter.expectYesNoCancel(avistrel::testing::kSaveChangesQuestion, core::YesNoCancel::No);
    editor->close();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// The calibration numbers (Ctrl+M): a double click on the "Click Here to Save" row takes the numbers
// typed and says so; on any other row the grid closes and nothing is taken.
TEST(ReachableControls, CalibrationNumbersSaveOnlyOnTheirSaveRow) {
    FreshInstall s("reachable_calib_no");
    s.choose("DemoFarm");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    w.show();
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    const double rate = m.GrowthParam(kMales, 3);
    emit w.GridCalibFeed->keyDown(77, core::kCtrlKey);
    ASSERT_TRUE(w.GridCalibNo->isVisible());
    w.grids.GridCalibNo.setTextMatrix(4, 1, FormatSig4(rate * 2));
    emit w.GridCalibNo->cellDoubleClicked(2, 1);
    EXPECT_FALSE(w.GridCalibNo->isVisible());
    EXPECT_EQ(m.GrowthParam(kMales, 3), rate);

    emit w.GridCalibFeed->keyDown(77, core::kCtrlKey);
    w.grids.GridCalibNo.setTextMatrix(4, 1, "0.05");
    s.prompter.expectMessage("Saved Values");
    emit w.GridCalibNo->cellDoubleClicked(core::kCalibNoSaveRow, 1);
    EXPECT_TRUE(w.GridCalibNo->isVisible());
    EXPECT_EQ(m.GrowthParam(kMales, 3), 0.05);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
