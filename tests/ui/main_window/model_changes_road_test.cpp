// Every change of the model, by any command or window, is found where the model changes: the parts
// it changed become unsaved work, and the windows open on them follow. Running a calculation on a
// location nobody changed leaves nothing unsaved.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/diets/diet_display.h"
#include "core/diets/nutrient_restrictions.h"
#include "core/flock/carcass_data.h"
#include "core/flock/carcass_values.h"
#include "core/main_window/diet_row_optimisation.h"
#include "core/main_window/menu_commands.h"
#include "core/main_window/run_optimisation.h"
#include "core/main_window/test_ingredient.h"
#include "platform/qt/window_opening.h"
#include "support/english_texts.h"
#include "support/fresh_install.h"
#include "support/typing.h"
#include "ui/diets/diet_window.h"
#include "ui/diets/diets_commands.h"
#include "ui/diets/enzyme_set_up_window.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/flock/carcass_data_window.h"
#include "ui/flock/carcass_values_window.h"
#include "ui/flock/flock_commands.h"
#include "ui/flock/optimisation_limits_windows.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/number_boxes.h"
#include "ui/main_window/optimisation_commands.h"
#include "ui/main_window/test_ingredient_commands.h"
#include "ui/matrix/feed_db_window.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/matrix/matrix_window.h"
#include "ui/matrix/test_ingredient_values_window.h"
#include "ui/reports/report_commands.h"
#include "ui/reports/response_plot_commands.h"
#include "ui/requirements/amino_ignore_window.h"
#include "ui/requirements/calib_numbers_window.h"
#include "ui/requirements/dilution_window.h"
#include "ui/requirements/ratio_windows.h"
#include "ui/requirements/requirements_commands.h"
#include "ui/requirements/units_window.h"

namespace avistrel::ui {
namespace {

using core::ModelPart;
using core::ModelParts;
using testing::FreshInstall;

// The texts of all cells row by row, heading row and first column included, so that two grids can
// be compared as plain lists. The shape is not kept: a grid of 2 by 3 and one of 3 by 2 with the
// same texts in the same order give equal lists.
std::vector<std::string> cells(const core::Grid& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) out.push_back(g.textMatrix(r, c));
    return out;
}

// The names of the parts in the set, one space between them, in the order of the table and not in
// the order the set was written: {Costs, Units} and {Units, Costs} both give "Units Costs". The
// tests compare these texts instead of the sets, so that a failed expectation names the parts; an
// empty set reads "nothing".
std::string partsText(ModelParts parts) {
    // A name's place in this table is the numeric value of its ModelPart, through the cast in the
    // loop below, so the names must stand in the order of the enum.
    static const char* const names[] = {
        "Matrix",       "NutrientRestrictions", "IngredientRestrictions", "Diets",       "Units",
        "EnzymeTopOff", "CalibrationNumbers",   "CarcassParts",           "Calibration", "Costs",
        "FlockSize",    "WeekTemperatures",     "FlockTarget"};
    // Stops the build when the number of parts and the number of names differ. It does not notice
    // two names in the wrong order: comparisons would still hold, as both sides use this table,
    // but the messages would name the wrong part.
    static_assert(std::size(names) == core::kModelParts);
    std::string text;
    for (int p = 0; p < core::kModelParts; ++p)
        if (parts.has(static_cast<ModelPart>(p))) text += std::string(text.empty() ? "" : " ") + names[p];
    return text.empty() ? "nothing" : text;
}

// Closes every window left open beside the main window, as the user would before the next road.
void closeOtherWindows(const QWidget& main) {
    // topLevelWidgets returns a list of its own, so windows that close during the loop do not
    // disturb it. The main window is left out by address, and hidden windows are left as they are.
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != &main && other->isVisible() && other->isWindow()) other->close();
    // Events that the closing has posted are handled here, not in the middle of the next case's
    // steps.
    QApplication::processEvents();
}

// The first row whose name, in the column given, starts with lead.
int gridRowStarting(const core::Grid& g, const std::string& lead, int col = 0) {
    // The search starts at row 1, below the heading. rfind from position 0 can match only at the
    // very start of the text, so this is a test of the beginning: "Lysine" finds "Lysine %" but
    // not "Dig. Lysine". Case counts, and the first match wins.
    for (int r = 1; r < g.rows(); ++r)
        if (g.textMatrix(r, col).rfind(lead, 0) == 0) return r;
    // No row has this number, so a caller can tell a missing name by testing that the result is
    // greater than 0.
    return -1;
}

const char* const kCreateMinMax =
    "Do you want the program to create a set of min and max values? Click no if you have saved a set.  "
    "Be sure to adjust what is created to suit your own needs!";
const char* const kReplaceReport = "An optimization report of this name exists already. Replace it?";

// The first ingredient of the test-ingredient tab tested against the current flock's results.
void testFirstIngredient(MainWindow& w) {
    // The tab is brought to the front first and is not put back: a caller that goes on with the
    // current flock has to choose that tab again.
    w.SSTab1->setCurrentIndex(core::kTestTab);
    w.Command19->click();
    // The grid's signal is emitted in place of a mouse click, so the tick does not depend on where
    // the cell lies on the screen.
    emit w.GridEnzIngred->cellClicked(1, core::kTestTickColumn);
    // The three boxes take the texts the current flock shows at this moment instead of fixed
    // numbers, so a Current Calc has to have filled them before. The test then runs at the flock's
    // own values, whatever the demo farm's results are.
    w.TextTestWt->setText(w.textCurrLivewt->text());
    w.TextTestKvo->setText(w.TextCurrFG->text());
    w.TextTestAge->setText(w.Text6->text());
    w.CommandEnzTest->click();
}

// That ingredient's values saved and added to the matrix as "Test Product": the review window is
// left open.
TestIngredientValuesWindow& addTestedIngredient(MainWindow& w, core::ScriptedPrompter& prompter,
                                                const DataModel& m) {
    // The order matters from here on: the test gives the results, Command20 brings up the review
    // window, and only then is the window asked for and its boxes filled.
    testFirstIngredient(w);
    w.Command20->click();
    TestIngredientValuesWindow& review = *w.testIngredient->review();
    review.Text2->setText("Test Product");
    review.Text3->setText("0.5");
    review.CommandSave->click();
    // Its price typed in the grid, as an ingredient enters the matrix only with one.
    review.dialog.GridOneValue.setTextMatrix(1, 1, "0.31");
    // The question is put together before the click that adds the ingredient, while the count is
    // still the old one: with 20 ingredients in the matrix it names # 21. It is queued before the
    // click because the answer is needed while the click is still running.
    prompter.expectYesNo("Do you want to Save Test Product to the Matrix as Ingredient # " +
                             std::to_string(m.IngCount + 1) + " ?",
                         true);
    review.Command1->click();
    return review;
}

// A table of cases run on one install. For each case the loop brings the location back to a state
// with nothing unsaved, runs the command and compares the unsaved parts exactly, so a part too
// many fails as well as a part missing. Files written by one case are read by the cases after it,
// and some cases need the results of an earlier one, so the order of the table is part of the
// test.
TEST(ModelChangesRoad, EveryCommandThatChangesTheModelLeavesItsPartsUnsavedAndNothingElse) {
    FreshInstall s("changes");
    s.runDemoCurrentCalc();
    MainWindow& w = *s.window;
    core::Workspace& ws = s.workspace;
    DataModel& m = ws.model();
    // The ratio boxes as the location leaves them, put back after the cases that tick them (the
    // protein box gives the diets' protein limits back).
    const bool ratioBoxes[] = {w.Check2->isChecked(), w.Check3->isChecked(), w.Check5->isChecked()};
    const auto ratioBoxesBack = [&] {
        // A check box signals only when its state changes. Ticking Check2 first makes the next
        // line a real change when the box was unticked at the start, so its handler runs and gives
        // the limits back; setting false on an unticked box would do nothing. The other two boxes
        // follow after it.
        w.Check2->setChecked(true);
        w.Check2->setChecked(ratioBoxes[0]);
        w.Check3->setChecked(ratioBoxes[1]);
        w.Check5->setChecked(ratioBoxes[2]);
    };
    core::ScriptedPrompter& prompter = s.prompter;

    // One command and what it must leave behind. The act queues the answers to its own questions,
    // each before the click that asks it, and does its own checks on the model where the unsaved
    // parts alone would not show that the command worked.
    struct Case {
        const char* what;
        std::function<void()> act;
        // The exact set expected after the act. An empty set stands for two kinds of case: a
        // command that changes no part of the location, and one that saves to file what it
        // changed.
        ModelParts unsaved;
        // Puts back what choosing the location again does not (a top-off of the session).
        std::function<void()> after = nullptr;
    };
    // Found once and used by the cases that type in the diet grid, so it relies on lysine keeping
    // its row each time the location is chosen again.
    const int lysineRow = gridRowStarting(ws.grids().GridCurrFeed, "Lysine");
    // With -1 the cases that type a lysine value would have no row to type in, so the whole test
    // ends here.
    ASSERT_GT(lysineRow, 0);
    // Types through the view, not into the grid behind it, so the edit takes the road of a user's
    // edit. A false result fails the case but does not stop it.
    const auto typeInto = [](platform::GridView* view, int row, int col, const char* text) {
        EXPECT_TRUE(testing::editCell(view, row, col, QString::fromUtf8(text)));
    };
    // The question before a file of the location is written over: Yes, its own name.
    const auto replacing = [&](const char* file) {
        const std::string path = (s.program / file).string();
        // The question ends with the full path and is answered with that same path, which confirms
        // the overwriting; another path would send the data elsewhere. Call this before the click
        // that saves. A save that touches two files needs two calls, in the order the files are
        // asked about.
        prompter.expectInput(langText(m, kTextFileWillBeReplaced) + path, path);
    };
    // Opens the editor anew at each call. The loop closes the windows between cases, so a
    // reference from one case must not be kept for another.
    const auto matrixEditor = [&]() -> MatrixWindow& {
        w.matrixCommands->CmdIng_Click();
        return *w.matrixCommands->editor();
    };
    // Building the table runs none of the acts. The lambdas hold references to the locals above
    // and read the model when the loop calls them, so a present cost or count in an expected
    // question is the one of that moment, not of the start.
    const std::vector<Case> cases = {
        {"Current Calc on the location as read", [&] { w.Command1->click(); }, {}},
        {"Current Calc twice",
         [&] {
             // The second run starts from what the first one left in the model, so a run that fed
             // its own results back as changed data would show here even if a single run did not.
             w.Command1->click();
             w.Command1->click();
         },
         {}},
        {"Run LP", [&] { w.Command14->click(); }, {}},
        // What the current flock's settings keep, typed without a Current Calc.
        {"a flock size typed",
         [&] {
             // The old number is selected so that the first key replaces it instead of adding to
             // it. Real key events are sent because setText on a line edit does not give the
             // signal for text edited by the user.
             w.TextFlockSize->selectAll();
             QTest::keyClicks(w.TextFlockSize, "30000");
             EXPECT_TRUE(w.numberBoxes->allTaken());
         },
         {ModelPart::FlockSize}},
        {"a weekly temperature typed",
         [&] { typeInto(w.GridCurrTemp, 2, 1, "31"); },
         {ModelPart::WeekTemperatures}},
        // Windows that work out and show results.
        {"the reports, plots and studies of the last run",
         [&] {
             // Each through its control: a study tries values on the model while it runs.
             const auto click = [](QPushButton* run) {
                 // Clicking a disabled button does nothing and reports nothing, so without this
                 // check a study that never ran would pass as one that leaves nothing unsaved. The
                 // menu items below are checked for the same reason.
                 EXPECT_TRUE(run->isEnabled()) << run->objectName().toStdString();
                 run->click();
             };
             click(w.CMDReport);
             click(w.CmdKeepTrack);
             prompter.expectYesNo("This will take a little time, ok?", true);
             click(w.CmdPlot1);
             click(w.cmdPlotFeed1);
             for (QAction* run : {w.AALimit, w.AAImpact}) {
                 EXPECT_TRUE(run->isEnabled()) << run->objectName().toStdString();
                 run->trigger();
             }
             click(w.commandShadow);
             click(w.CmdAdjust);
         },
         {}},
        {"a diet's lysine typed in the diet grid",
         [&] { typeInto(w.GridCurrFeed, lysineRow, 1, "1.3"); },
         {ModelPart::NutrientRestrictions}},
        {"the diets' values made their minimums",
         [&] { w.Commandrequirements->click(); },
         {ModelPart::NutrientRestrictions}},
        {"a milling and hauling cost",
         [&] {
             MillHaulWindow* mill = w.flockCommands->MillHaul_Click();
             mill->Text1->setText("17.5");
             mill->Command1->click();
         },
         {ModelPart::Costs}},
        {"a milling and hauling cost in another unit",
         [&] {
             MillHaulWindow* mill = w.flockCommands->MillHaul_Click();
             // The unit is read before it is changed, and the entry is picked to differ from it:
             // from unit 1 the second entry after the top one is chosen, from any other unit the
             // entry with index 1. The comparison at the end proves that the unit in the model did
             // change.
             const int unit = m.Units(3);
             mill->Combo1->setCurrentIndex(unit == 1 ? 2 : 1);
             mill->Combo1_Click();
             // Typed after the unit's handler has run, so that 17.5 is the text in the box when
             // Command1 takes it, whatever the handler does to the box.
             mill->Text1->setText("17.5");
             mill->Command1->click();
             EXPECT_NE(m.Units(3), unit);
         },
         {ModelPart::Units, ModelPart::Costs}},
        {"a price typed in the matrix editor, Save Changes",
         [&] {
             MatrixWindow& editor = matrixEditor();
             // Row 2, column 1 holds the price of ingredient 2; the case that saves to the matrix
             // file reads the same cell back as IngPrice(2).
             typeInto(editor.GridImport, 2, 1, "0.5");
             editor.Command3->click();
         },
         {ModelPart::Matrix}},
        {"Add an Ing. in the matrix editor, Save Changes",
         [&] {
             MatrixWindow& editor = matrixEditor();
             prompter.expectOkCancel(
                 "The Ingredient Name will be put at the bottom and copy in the matrix values, then save for "
                 "session or to file",
                 true);
             prompter.expectInput(langText(m, kTextNameOfNewIngredient), std::string("Rice bran"));
             editor.Command4->click();
             editor.Command3->click();
             // A new ingredient goes to the bottom, so its number is the count after the save:
             // after 20 ingredients it is number 21, and IngName(21) must be the name given.
             EXPECT_EQ(m.IngName(m.IngCount), "Rice bran");
         },
         // Its limits start empty, as every ingredient's limits were.
         {ModelPart::Matrix}},
        {"Add a Nutrient in the matrix editor, Save Changes",
         [&] {
             MatrixWindow& editor = matrixEditor();
             // The selected heading cell decides the number of the new nutrient: column 20 is
             // selected and NutName(20) is read back after the save. Nutrient limits are kept by
             // nutrient number, so the restrictions are expected to change together with the
             // matrix.
             editor.editor.GridImport.select(0, 20, 0, 20);
             prompter.expectInput("What is the name of the new Nutrient?", std::string("Choline"));
             editor.Command5->click();
             editor.Command3->click();
             EXPECT_EQ(m.NutName(20), "Choline");
         },
         {ModelPart::Matrix, ModelPart::NutrientRestrictions}},
        {"a price typed in the matrix editor, saved to the matrix file",
         [&] {
             MatrixWindow& editor = matrixEditor();
             typeInto(editor.GridImport, 2, 1, "0.55");
             const std::string file = (s.program / "DemoFarmMatrix.txt").string();
             // This question has a lead of its own before the usual text, so the helper for
             // replaced files does not fit here.
             prompter.expectInput("Ingredient Matrix - " + langText(m, kTextFileWillBeReplaced) + file, file);
             editor.Command1->click();
             EXPECT_EQ(m.IngPrice(2), 0.55);
         },
         {}},
        {"an ingredient deleted in the matrix editor, Save Changes",
         [&] {
             MatrixWindow& editor = matrixEditor();
             const int before = m.IngCount;
             editor.editor.GridImport.select(3, 0, 3, 0);
             // The name is read now, while number 3 is still the ingredient to be deleted.
             // Ingredient limits are kept by ingredient number, so taking one out from among them
             // changes the restrictions as well as the matrix, and both are expected unsaved.
             prompter.expectOkCancel("Delete " + m.IngName(3) + "?", true);
             editor.DeleteIng->click();
             editor.Command3->click();
             EXPECT_EQ(m.IngCount, before - 1);
         },
         {ModelPart::Matrix, ModelPart::IngredientRestrictions}},
        {"a minimum typed in the nutrient restrictions, saved for the session",
         [&] {
             w.dietsCommands->CmdDiet1_Click();
             NutrientEditorWindow& editor = *NutrientEditorWindow::instance();
             const int row = gridRowStarting(editor.editor.NUTS, "Lysine", 1);
             // An ASSERT inside a lambda leaves only the lambda. The loop still compares the
             // unsaved parts afterwards and goes on with the next case.
             ASSERT_GT(row, 0);
             typeInto(editor.NUTS, row, 2, "1.4");
             editor.Command4->click();
             // In this grid nutrient n stands in row n + 1, so a lysine found in row 7 is nutrient
             // 6 in the model. Column 2 is the minimum of diet 1.
             EXPECT_EQ(m.NutRestrict(1, kMin, row - 1), 1.4);
         },
         {ModelPart::NutrientRestrictions}},
        {"a minimum typed in the nutrient restrictions, saved to the location's file",
         [&] {
             w.dietsCommands->CmdDiet1_Click();
             NutrientEditorWindow& editor = *NutrientEditorWindow::instance();
             const int row = gridRowStarting(editor.editor.NUTS, "Lysine", 1);
             typeInto(editor.NUTS, row, 2, "1.45");
             replacing("DemoFarmrestrict.dat");
             editor.CMDIngrid->click();
             EXPECT_EQ(m.NutRestrict(1, kMin, row - 1), 1.45);
         },
         {}},
        {"a maximum typed in the ingredient restrictions, saved to the location's file",
         [&] {
             w.dietsCommands->CommandRest1_Click();
             IngredientRestrictionWindow& editor = *IngredientRestrictionWindow::instance();
             typeInto(editor.GridRestrict, 2, 2, "40");
             replacing("DemoFarmrestrict.dat");
             editor.CommandSaveFile->click();
             // Unlike the nutrient grid, this one has no shift: row 2 is ingredient 2, and column
             // 2 is the maximum of diet 1.
             EXPECT_EQ(m.IngRestrict(1, kMax, 2), 40);
         },
         {}},
        {"a maximum typed in the ingredient restrictions, saved for the session",
         [&] {
             w.dietsCommands->CommandRest1_Click();
             IngredientRestrictionWindow& editor = *IngredientRestrictionWindow::instance();
             // The case before has left 40 in the location's file, and the location is read again
             // from it. Typing 40 once more would change nothing and leave nothing unsaved, so
             // this case types 35.
             typeInto(editor.GridRestrict, 2, 2, "35");
             editor.CommandSave->click();
         },
         {ModelPart::IngredientRestrictions}},
        {"an enzyme set up on top",
         [&] {
             w.dietsCommands->CommandEnzyme2_Click();
             EnzymeSetUpWindow& set = *EnzymeSetUpWindow::instance();
             set.TextNumber->setText("25");
             // Doses are numbered from 1 like the diets. Only the diets in use get one; the window
             // has boxes up to kMaxDiet.
             for (int d = 1; d <= m.DietCount; ++d) set.TextDose[d]->setText("0.1");
             set.OKButton->click();
         },
         {ModelPart::EnzymeTopOff, ModelPart::IngredientRestrictions},
         [&] {
             w.dietsCommands->CommandEnzyme2_Click();
             // Cancel takes the enzyme off again. The window has to be opened anew for it, as the
             // loop has closed the windows by the time this runs. Left on top, the enzyme would
             // still be there when the next case checks that it starts with nothing unsaved.
             EnzymeSetUpWindow::instance()->CancelButton->click();
         }},
        // Another weight unit: the final weight the settings keep is the same weight in it.
        {"a unit chosen in the location values",
         [&] {
             UnitsWindow& units = w.requirementsCommands->openUnitsWindow();
             // Picks an entry that is sure to differ from the present one: from 2 it goes to 1,
             // from any other it goes to 2. Choosing the present unit again would test nothing.
             units.Combo1->setCurrentIndex(units.Combo1->currentIndex() == 2 ? 1 : 2);
             units.OKButton->click();
         },
         {ModelPart::Units, ModelPart::FlockTarget}},
        {"a growth number saved in the calibration numbers",
         [&] {
             w.calibration->CommandCalibNo_Click();
             CalibNumbersWindow& numbers = *platform::openWindowOf<CalibNumbersWindow>();
             numbers.Text2->setText("4.75");
             numbers.Command1->click();
         },
         {ModelPart::CalibrationNumbers}},
        {"Run Calibration, accepted",
         [&] {
             w.SSTab1->setCurrentIndex(core::kCalibrationTab);
             w.Command4->click();
         },
         {ModelPart::CalibrationNumbers, ModelPart::Calibration}},
        // The same fit as the case before, whose location was read again since: work to save again.
        {"Run Calibration, its numbers saved from the tab",
         [&] {
             w.SSTab1->setCurrentIndex(core::kCalibrationTab);
             w.Command4->click();
             prompter.expectMessage(langText(m, kTextSavedValues));
             // The message tells of saved values, but no file of the location is asked about on
             // this road, so both parts are still expected as unsaved afterwards.
             w.calibration->GridCalibNo_DblClick(core::kCalibNoSaveRow);
         },
         {ModelPart::CalibrationNumbers, ModelPart::Calibration}},
        {"a carcass part's value kept for the session",
         [&] {
             CarcassValuesWindow& values = *w.flockCommands->openCarcassValues();
             typeInto(values.GridParts, 1, 1, "4");
             values.CommandTemp->click();
         },
         {ModelPart::CarcassParts}},
        {"the carcass yields calibrated and accepted",
         [&] {
             CarcassValuesWindow& values = *w.flockCommands->openCarcassValues();
             values.SSTab1->setCurrentIndex(1);
             values.dialog.GridCalib.setTextMatrix(1, 2, "700");
             // A copy of the factors, because Command1 changes them in the model itself. That they
             // differ before CmdAccept is clicked shows that the calibration did its work and that
             // the case does not pass on the accept alone.
             const auto factors = m.CarcAdjFactor;
             values.Command1->click();
             EXPECT_FALSE(m.CarcAdjFactor == factors);
             values.CmdAccept->click();
         },
         {ModelPart::CarcassParts}},
        {"a carcass part's value saved to the location's file",
         [&] {
             CarcassValuesWindow& values = *w.flockCommands->openCarcassValues();
             typeInto(values.GridParts, 1, 1, "4.5");
             replacing("DemoFarm.crc");
             values.CommandSave->click();
         },
         {}},
        {"Run Calibration, then Save Calibration",
         [&] {
             w.SSTab1->setCurrentIndex(core::kCalibrationTab);
             w.Command4->click();
             // Run Calibration alone leaves two parts unsaved, as an earlier case shows. This file
             // takes both, which is why nothing is expected to be left.
             prompter.expectSaveFile("Save New Location", s.program / "DemoFarm.clb");
             w.CommandSave->click();
         },
         {}},
        {"the breed type chosen in the location values",
         [&] {
             // The button that is not chosen is clicked below, whichever it is, since a click on
             // the chosen one would leave the breed type as it was.
             UnitsWindow& units = w.requirementsCommands->openUnitsWindow();
             (units.Option2->isChecked() ? units.Option1 : units.Option2)->click();
             units.OKButton->click();
         },
         {ModelPart::Units}},
        {"an amino acid no longer tracked",
         [&] {
             w.requirementsCommands->AAIgnore_Click();
             AminoIgnoreWindow& ignore = *platform::openWindowOf<AminoIgnoreWindow>();
             // Turned over instead of set to a fixed state, so it is a change whatever was chosen
             // before. No ModelPart stands for this choice, so nothing is expected unsaved.
             ignore.Check[8]->setChecked(!ignore.Check[8]->isChecked());
             ignore.Command1->click();
         },
         {}},
        // Windows whose settings go to files of their own as they close.
        {"a farm dilution applied, and a new ratio set saved",
         [&] {
             w.requirementsCommands->DietDilution_Click();
             DilutionWindow& dilution = *platform::openWindowOf<DilutionWindow>();
             dilution.Option1->click();
             dilution.Text1->setText("2");
             dilution.Text1_Change("2");
             dilution.dialog.GridDilution.setTextMatrix(1, 1, "1");
             dilution.dialog.GridDilution.setTextMatrix(1, 2, "0.5");
             dilution.Command1->click();
             EXPECT_EQ(m.Dilution(1, 2), 0.5);
             // A new set starts from the set chosen last.
             w.requirementsCommands->SeeRatio_Click();
             platform::openWindowOf<LysineRatioWindow>()->Combo1_Click(0);
             w.requirementsCommands->SetRatio_Click();
             AARatioWindow& add = *platform::openWindowOf<AARatioWindow>();
             add.Text1->setText("Farm set");
             prompter.expectYesNo("Have you set the correct Age Ranges for Applying the Ratios?", true);
             add.Command1->click();
         },
         {}},
        {"the location's own calibration loaded again",
         [&] {
             prompter.expectOpenFile("Load Existing Calibration Values", s.program / "DemoFarm.cal");
             w.CmdCalibReload->click();
         },
         {}},
        {"a diet's lysine typed, then Save Diets",
         [&] {
             typeInto(w.GridCurrFeed, lysineRow, 1, "1.32");
             // Save Diets asks about two files, the diets first and then the restrictions. The
             // second is needed because a lysine value typed in the diet grid is a nutrient
             // restriction; with the diets alone saved, that part would stay unsaved.
             replacing("DemoFarm.dts");
             replacing("DemoFarmrestrict.dat");
             w.Command7->click();
         },
         {}},
        {"a chick cost kept for the session",
         [&] {
             const std::string now = showSig4(m, m.ChickCost);
             // The question shows the present cost, so its text is made from the model when the
             // case runs. The answer to the second question divides this case from the next: No
             // keeps 0.47 for the session and leaves the costs unsaved, Yes goes on to ask about
             // the settings file and leaves nothing.
             prompter.expectInput(langTextWith(m, kTextEnterChickPrice, {now}), std::string("0.47"));
             prompter.expectYesNo("The Chick Cost is 0.47.  Do you want to save this to this location ?",
                                  false);
             w.calibration->ChickCost_Click();
         },
         {ModelPart::Costs}},
        {"a chick cost saved to the location",
         [&] {
             // The same 0.47 is a change once more, because the case before kept it for the
             // session only and that work was dropped when the location was chosen again.
             const std::string now = showSig4(m, m.ChickCost);
             prompter.expectInput(langTextWith(m, kTextEnterChickPrice, {now}), std::string("0.47"));
             prompter.expectYesNo("The Chick Cost is 0.47.  Do you want to save this to this location ?",
                                  true);
             const std::string file = (s.program / "DemoFarm.stg").string();
             prompter.expectInput(langText(m, kTextFileWillBeReplaced) + file, file);
             w.calibration->ChickCost_Click();
         },
         {}},
        {"one diet fewer on the current flock", [&] { w.ScrollCurrDiet->setValue(-1); }, {ModelPart::Diets}},
        {"the lysine box ticked",
         [&] { w.Check3->setChecked(true); },
         {ModelPart::NutrientRestrictions},
         ratioBoxesBack},
        {"the lysine box ticked and the protein box after it",
         [&] {
             w.Check3->setChecked(true);
             // The case before shows that the lysine box alone leaves the restrictions unsaved.
             // The protein box then gives the limits back, and limits that are again the saved
             // ones must count as nothing unsaved, although they were changed twice on the way.
             w.Check2->setChecked(true);
         },
         {},
         ratioBoxesBack},
        {"a ratio set's minimums written into the diets",
         [&] {
             w.requirementsCommands->SeeRatio_Click();
             LysineRatioWindow& ratios = *platform::openWindowOf<LysineRatioWindow>();
             ratios.Combo1_Click(0);
             ratios.Command1->click();
         },
         {ModelPart::NutrientRestrictions}},
        {"Save All Current after a change",
         [&] {
             typeInto(w.GridCurrFeed, lysineRow, 1, "1.31");
             prompter.expectYesNo(langTextWith(m, kTextSaveToLocation, {"DemoFarm"}), true);
             w.CommandSaveCurr->click();
         },
         {}},
        {"a diet of the diet file moved to the main window",
         [&] {
             w.Command15->click();
             DietWindow& diets = *w.currentFlock->dietWindow();
             // The row has to be selected before the key: the signal carries only the key's
             // numbers, so the diet to move is known from the selection alone.
             diets.display.Grid2.select(2, 0, 2, 0);
             emit diets.Grid2->keyDown(49, 0);
         },
         {ModelPart::Diets, ModelPart::NutrientRestrictions, ModelPart::IngredientRestrictions}},
        {"the diets cleared from the main window",
         [&] {
             w.Command15->click();
             w.currentFlock->dietWindow()->CmdClear->click();
         },
         // Save All Current would write the diets as the grid shows them: empty.
         {ModelPart::Diets}},
        {"the optimisation's grid filled from the current diets, its limits recalculated",
         [&] {
             w.SSTab1->setCurrentIndex(core::kOptimisationTab);
             prompter.expectYesNo(kCreateMinMax, true);
             w.Command12->click();
             w.Command13->click();
         },
         {}},
        // The optimisation's grid stays filled from here on, and the first search writes its report.
        {"Run Optimization",
         [&] {
             w.SSTab1->setCurrentIndex(core::kOptimisationTab);
             w.CommandOpt->click();
             // A search that stopped early would also leave nothing unsaved, so the empty set
             // expected below proves nothing without this check.
             EXPECT_EQ(w.optimisation->lastRun().end, core::RunOptimisationEnd::Accepted);
         },
         {}},
        // The optimised diets' levels become the current diets' and their change ages the diets'.
        {"Transfer Opt to Current, then Current Calc",
         [&] {
             w.SSTab1->setCurrentIndex(core::kOptimisationTab);
             // The report exists because the Run Optimization case has written it. If that case
             // were taken out or moved below this one, the question would not come and its answer
             // would be left over, which fails the case.
             prompter.expectYesNo(kReplaceReport, true);
             w.CommandOpt->click();
             prompter.expectInput(langText(m, 16), std::string("ALL"));
             w.CmdTrans->click();
             w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
             w.Command1->click();
             EXPECT_TRUE(w.currentFlock->lastCurrentCalc().completed());
         },
         {ModelPart::NutrientRestrictions, ModelPart::Diets}},
        {"an ingredient tested against the current flock", [&] { testFirstIngredient(w); }, {}},
        {"a tested ingredient added to the matrix as a new ingredient",
         [&] { addTestedIngredient(w, prompter, m); },
         {ModelPart::Matrix}},
        // A study that finds cheaper minimums for the last diets keeps them.
        {"the dilution study",
         [&] {
             w.SSTab1->setCurrentIndex(core::kOptimisationTab);
             prompter.expectInput(core::dilutionPrompt(m), std::string("1"));
             w.cmdDilution->click();
         },
         {ModelPart::NutrientRestrictions}},
        // Last: the location chosen from here on is the new one.
        {"a feed database imported as a new location",
         [&] {
             w.ImportOFM->trigger();
             FeedDbWindow& import = *w.matrixCommands->feedDbWindow();
             const std::filesystem::path db = std::filesystem::path(AVISTREL_FIXTURE_DIR) / "feeddb.mdb";
             prompter.expectOpenFile("Select DataBase", db)
                 .expectMessage("DataBase File Name is " + db.string())
                 .expectMessage(langText(m, kTextDatabaseRecordsLeftOut) + " 2");
             import.Command2->click();
             // The offered nutrients are looked up by their label, so the case does not depend on
             // the order in which the import lists them.
             const core::Grid& offered = import.state.Grid1;
             for (const auto& [row, label] : {std::pair<int, const char*>{2, "2 ME Poultry kcal/kg"},
                                              {3, "3 Crude protein %"},
                                              {6, "6 Lysine %"}})
                 for (int r = 1; r < offered.rows(); ++r)
                     if (offered.textMatrix(r, 0) == label) {
                         import.state.Grid1.setRow(r);
                         // The source row must be current before the signal goes out, as the
                         // signal names only the target cell. For the pair with 3, the offered row
                         // labelled "3 Crude protein %" is made current and then row 3 of the
                         // target grid is double-clicked.
                         emit import.GridTarget->cellDoubleClicked(row, 1);
                     }
             const std::filesystem::path folder = s.program;
             // The answers are queued in the order the import asks. The location's name comes
             // first because both file names are built from it: "Imported" gives
             // ImportedMatrix.txt and Importedrestrict.dat.
             prompter.expectInput("Enter your Location Name", std::string("Imported"))
                 .expectInput(langText(m, kTextMatrixFileLead) + langText(m, kTextFileWillBeCreated) +
                                  (folder / "ImportedMatrix.txt").string(),
                              (folder / "ImportedMatrix.txt").string())
                 .expectInput(
                     langText(m, kTextFileWillBeCreated) + (folder / "Importedrestrict.dat").string(),
                     (folder / "Importedrestrict.dat").string())
                 .expectMessage(
                     "The Matrix, Ingredient Restrictions and Nutrient Restrictions have been saved.  "
                     "Diets have not, after calibration, save Calibration will save the diets");
             // The new location is opened with the restrictions it was just saved with: nothing is
             // asked about them.
             import.Command3->click();
             EXPECT_EQ(m.LocationName, "Imported");
         },
         {}},
    };
    // The cases that write the location's files take values of their own, which the cases after
    // them still change.
    testing::FiledRestrictions filed;
    for (const Case& c : cases) {
        // Read again, the work of the case before dropped, with the restrictions saved with it, its
        // diets moved in and Current Calc run: nothing unsaved.
        testing::expectChosenAgainDroppingWork(prompter, ws, filed);
        s.runDemoCurrentCalc();
        filed.follow(ws);
        // The two checks before the act are ASSERTs and end the whole test: from a start that is
        // not clean, the unsaved parts of this case and of those after it would say nothing about
        // their commands.
        ASSERT_TRUE(prompter.done()) << c.what << ": " << ::testing::PrintToString(prompter.problems());
        ASSERT_TRUE(ws.changes().unsaved().empty()) << c.what << ": " << partsText(ws.changes().unsaved());
        // The number of messages shown before the act, so that a failure prints only those of this
        // case: with 40 shown so far, the list starts at the 41st.
        const auto seen = static_cast<std::ptrdiff_t>(prompter.shown().size());
        c.act();
        // An EXPECT and not an ASSERT, so that one wrong command does not hide the results of the
        // cases after it.
        EXPECT_EQ(partsText(ws.changes().unsaved()), partsText(c.unsaved)) << c.what;
        EXPECT_TRUE(prompter.done()) << c.what << ": " << ::testing::PrintToString(prompter.problems())
                                     << "\nshown: "
                                     << ::testing::PrintToString(std::vector<std::string>(
                                            prompter.shown().begin() + seen, prompter.shown().end()));
        // Drops what this case left unanswered or unexpected, so that a failure is reported once
        // and not again by the clean start of the next case.
        prompter.forget();
        closeOtherWindows(w);
        if (c.after) c.after();
    }
}

// The first road of a session: the location chosen, a run on the diets it shows, and the program
// closed. Nothing was changed, so closing asks nothing.
TEST(ModelChangesRoad, ARunStraightAfterTheFirstChoiceLeavesNothingToSave) {
    FreshInstall s("first_run");
    MainWindow& w = *s.window;
    core::Workspace& ws = s.workspace;
    s.choose("DemoFarm");
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    // Both kinds of run are tried one after the other on the same session, and the unsaved parts
    // are read after each, so a failure names the button that caused it.
    for (QPushButton* run : {w.Command1, w.Command14}) {
        run->click();
        EXPECT_EQ(partsText(ws.changes().unsaved()), "nothing") << run->text().toStdString();
    }
    // No answer has been queued for this, so the main window has to agree to end without asking;
    // the check of the prompter below covers the road up to here too.
    EXPECT_TRUE(w.mayEnd());
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// The editor is opened first and left untouched while a command of the main window changes its
// data. What it should show is not written down as numbers: a second editor is loaded from the
// model afterwards and the two grids are compared cell by cell.
TEST(ModelChangesRoad, AnOpenEditorWithoutEditsShowsWhatAnotherCommandChanged) {
    FreshInstall s("changes_follow");
    s.runDemoCurrentCalc();
    MainWindow& w = *s.window;
    core::Workspace& ws = s.workspace;
    NutrientEditorWindow& editor = NutrientEditorWindow::open(ws, w, &w);
    const std::vector<std::string> before = cells(editor.editor.NUTS);

    w.Commandrequirements->click();  // the diets' values become their minimums

    core::NutrientEditor fresh;
    core::loadNutrientEditor(ws.model(), fresh, w.textCurrDiet->text().toStdString());
    // Guards the comparison below: if the command had changed nothing, an editor that never
    // follows would also equal a fresh load.
    EXPECT_NE(cells(editor.editor.NUTS), before);
    EXPECT_EQ(cells(editor.editor.NUTS), cells(fresh.NUTS));
    editor.close();
}

// Each editor, opened by the main window's command, and another command that changes a part it
// shows. Without edits the editor shows the data as they are now, as a fresh load of its rules
// shows them; with edits it keeps them on screen, and its save asks first: keeping the edits writes
// nothing over the other command's change, taking the data as they are now shows them.
TEST(ModelChangesRoad, EveryOpenEditorFollowsAnotherCommandOrAsksBeforeItsSave) {
    // Three rounds for each editor, each from a freshly chosen location: without edits, with edits
    // that are kept, and with edits given up for the data as they are now. In each round the
    // model's side is judged by a fresh load and the screen's side by what the open window shows.
    FreshInstall s("changes_editors");
    s.runDemoCurrentCalc();
    MainWindow& w = *s.window;
    core::Workspace& ws = s.workspace;
    DataModel& m = ws.model();
    core::ScriptedPrompter& prompter = s.prompter;
    const auto typeInto = [](platform::GridView* view, int row, int col, const char* text) {
        EXPECT_TRUE(testing::editCell(view, row, col, QString::fromUtf8(text)));
    };
    // Read at each call, because a command between two loads may change the number of diets.
    const auto dietCount = [&] { return w.textCurrDiet->text().toStdString(); };

    // One editor and the steps of its rounds. The steps are functions that look their window up
    // when called, not pointers to it, because the window is closed and opened again for each
    // round. The lists from shown and fresh must hold the same fields in the same order, as they
    // are compared directly.
    struct Editor {
        const char* what;
        std::function<QWidget*()> open;                   // by the main window's command
        std::function<std::vector<std::string>()> shown;  // what the open editor shows
        std::function<std::vector<std::string>()> fresh;  // what a fresh load of its rules shows
        std::function<void()> other;                      // another command, changing a part it shows
        std::function<void()> edit;                       // an edit of the user's own
        std::function<void()> save;                       // its save for the session
        // Closing with edits asks Save / Discard / Cancel.
        bool asksOnClose = true;
        // The other command changes what the editor shows (the enzyme set-up shows none of the
        // ingredient limits it reads, and must still not write over them).
        bool showsTheChange = true;
    };
    const std::vector<Editor> editors = {
        {"nutrient restrictions, a diet's lysine typed in the main window's diet grid",
         [&]() -> QWidget* {
             w.dietsCommands->CmdDiet1_Click();
             return NutrientEditorWindow::instance();
         },
         [&] { return cells(NutrientEditorWindow::instance()->editor.NUTS); },
         [&] {
             core::NutrientEditor fresh;
             core::loadNutrientEditor(m, fresh, dietCount());
             return cells(fresh.NUTS);
         },
         [&] {
             const int row = gridRowStarting(ws.grids().GridCurrFeed, "Lysine");
             typeInto(w.GridCurrFeed, row, 1, "1.3");
         },
         [&] {
             NutrientEditorWindow& editor = *NutrientEditorWindow::instance();
             // The edit goes to calcium while the other command types a lysine value. As they are
             // different rows, a save that wrote the whole grid back would return lysine to its
             // old value, and the fresh load after the save would show it.
             typeInto(editor.NUTS, gridRowStarting(editor.editor.NUTS, "Calcium", 1), 2, "0.99");
         },
         [&] { NutrientEditorWindow::instance()->Command4->click(); }},
        {"ingredient restrictions, a diet of the diet file moved to the main window",
         [&]() -> QWidget* {
             w.dietsCommands->CommandRest1_Click();
             return IngredientRestrictionWindow::instance();
         },
         [&] { return cells(IngredientRestrictionWindow::instance()->editor.GridRestrict); },
         [&] {
             core::IngredientEditor fresh;
             core::loadIngredientEditor(m, fresh, dietCount());
             return cells(fresh.GridRestrict);
         },
         [&] {
             w.Command15->click();
             DietWindow& diets = *w.currentFlock->dietWindow();
             diets.display.Grid2.select(2, 0, 2, 0);
             emit diets.Grid2->keyDown(49, 0);
         },
         [&] {
             IngredientRestrictionWindow& editor = *IngredientRestrictionWindow::instance();
             typeInto(editor.GridRestrict, 2, 2, "35");
         },
         [&] { IngredientRestrictionWindow::instance()->CommandSave->click(); }},
        {"matrix editor, a tested ingredient added to the matrix",
         [&]() -> QWidget* {
             w.matrixCommands->CmdIng_Click();
             return w.matrixCommands->editor();
         },
         [&] { return cells(w.matrixCommands->editor()->editor.GridImport); },
         [&] {
             core::MatrixEditor fresh;
             // This step works on the model and not on the fresh editor, and it comes before the
             // load that fills the grid. It takes the main window's form as it reads at this
             // moment.
             core::prepareMatrixEditor(m, w.readForm());
             core::loadMatrixEditor(m, fresh, ws.grids());
             return cells(fresh.GridImport);
         },
         [&] {
             TestIngredientValuesWindow& review = addTestedIngredient(w, prompter, m);
             // The helper leaves the review window open and the main window on the test tab, so
             // both are put back here before the matrix editor is looked at.
             review.close();
             w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
         },
         [&] {
             MatrixWindow& editor = *w.matrixCommands->editor();
             typeInto(editor.GridImport, 2, 1, "0.5");
         },
         [&] { w.matrixCommands->editor()->Command3->click(); }},
        {"calibration numbers, Run Calibration accepted",
         [&]() -> QWidget* {
             w.calibration->CommandCalibNo_Click();
             return platform::openWindowOf<CalibNumbersWindow>();
         },
         [&] {
             const CalibNumbersWindow& n = *platform::openWindowOf<CalibNumbersWindow>();
             std::vector<std::string> boxes;
             // The same ten boxes in the same order as the list made from the fresh dialog below.
             // A box added to one list has to be added to the other at the same place, or the
             // comparison sets one number against another.
             for (const QLineEdit* box : {n.TextWtMales, n.Text1, n.Text2, n.Text3, n.TextDigestM,
                                          n.TextWtFem, n.Text4, n.Text5, n.Text6, n.TextDigestF})
                 boxes.push_back(box->text().toStdString());
             return boxes;
         },
         [&] {
             core::CalibNumbersDialog d;
             core::CalibnoFormLoad(d, m);
             return std::vector<std::string>{d.TextWtMales, d.Text1, d.Text2, d.Text3, d.TextDigestM,
                                             d.TextWtFem,   d.Text4, d.Text5, d.Text6, d.TextDigestF};
         },
         [&] {
             w.SSTab1->setCurrentIndex(core::kCalibrationTab);
             w.Command4->click();
             // A calibration that was not accepted would leave the numbers alone. In the rounds
             // with edits this is the check that tells so, as there the screen is expected to stay
             // as it is.
             EXPECT_EQ(w.calibration->lastRun().end, core::RunCalibrationEnd::Accepted);
         },
         [&] { platform::openWindowOf<CalibNumbersWindow>()->Text2->setText("4.75"); },
         [&] { platform::openWindowOf<CalibNumbersWindow>()->Command1->click(); }},
        {"carcass values, the yields adjusted to weights typed in the carcass data",
         [&]() -> QWidget* { return w.flockCommands->openCarcassValues(); },
         [&] {
             const CarcassValuesWindow& values = *platform::openWindowOf<CarcassValuesWindow>();
             // The cells of both grids go into one list, the parts first and the calibration after
             // them, in the same order as in the fresh dialog below.
             std::vector<std::string> shown = cells(values.dialog.GridParts);
             for (const std::string& cell : cells(values.dialog.GridCalib)) shown.push_back(cell);
             return shown;
         },
         [&] {
             core::CarcassValuesDialog d;
             core::loadCarcassValues(m, d, false);
             std::vector<std::string> shown = cells(d.GridParts);
             for (const std::string& cell : cells(d.GridCalib)) shown.push_back(cell);
             return shown;
         },
         [&] {
             CarcassDataWindow& yield = *w.flockCommands->openCarcassData(core::kCarcassTreeMode, true);
             yield.data.GridCurrCarc.setTextMatrix(1, core::kActualCol, "0.45");
             yield.Commandcal->click();
             yield.close();
         },
         [&] {
             CarcassValuesWindow& values = *platform::openWindowOf<CarcassValuesWindow>();
             typeInto(values.GridParts, 1, 1, "4");
         },
         [&] { platform::openWindowOf<CarcassValuesWindow>()->CommandTemp->click(); }},
        {"diet window, a minimum saved in the nutrient restrictions",
         [&]() -> QWidget* {
             w.Command15->click();
             return w.currentFlock->dietWindow();
         },
         [&] { return cells(w.currentFlock->dietWindow()->display.Grid2); },
         [&] {
             core::DietDisplay fresh;
             core::CurrentFlockForm form = w.readForm();
             // What the diet window shows is made from three sources: the model, the grids of the
             // workspace and the main window's form. All three are taken as they are now, so that
             // the result holds the other command's change.
             core::Gridload(m, fresh, ws.grids(), form);
             return cells(fresh.Grid2);
         },
         [&] {
             w.dietsCommands->CmdDiet1_Click();
             NutrientEditorWindow& editor = *NutrientEditorWindow::instance();
             // Here the other command is itself an editor, so two editors are open at once and the
             // save of one must reach the other. The row is looked up by the name in column 1, and
             // column 2 is the minimum of diet 1.
             typeInto(editor.NUTS, gridRowStarting(editor.editor.NUTS, "Lysine", 1), 2, "1.4");
             editor.Command4->click();
         },
         [&] {
             DietWindow& diets = *w.currentFlock->dietWindow();
             typeInto(diets.Grid2, 1, 5, "1.25");
         },
         [&] { w.currentFlock->dietWindow()->Command4->click(); }},
        {"enzyme set-up, an ingredient's limit saved in the ingredient restrictions",
         [&]() -> QWidget* {
             w.dietsCommands->CommandEnzyme2_Click();
             return EnzymeSetUpWindow::instance();
         },
         [&] {
             const EnzymeSetUpWindow& set = *EnzymeSetUpWindow::instance();
             std::vector<std::string> boxes{set.TextNumber->text().toStdString(),
                                            set.TextName->text().toStdString()};
             // All boxes are read, not only those of the diets in use, so a dose left behind in an
             // unused box would show as a difference.
             for (int d = 1; d <= kMaxDiet; ++d) boxes.push_back(set.TextDose[d]->text().toStdString());
             return boxes;
         },
         [&] {
             core::EnzymeSetUp fresh;
             core::loadEnzymeSetUp(m, fresh);
             std::vector<std::string> boxes{fresh.TextNumber, fresh.TextName};
             for (int d = 1; d <= kMaxDiet; ++d) boxes.push_back(fresh.TextDose[d]);
             return boxes;
         },
         [&] {
             w.dietsCommands->CommandRest1_Click();
             IngredientRestrictionWindow& limits = *IngredientRestrictionWindow::instance();
             typeInto(limits.GridRestrict, 2, 2, "35");
             limits.CommandSave->click();
             // This editor shows none of the limits, so the usual check that the screen changed is
             // turned off for it. This line shows instead that the other command really changed
             // the model.
             EXPECT_EQ(m.IngRestrict(1, kMax, 2), 35);
         },
         [&] {
             EnzymeSetUpWindow& set = *EnzymeSetUpWindow::instance();
             set.TextNumber->setText("25");
             // setText is not a key press, so the handler that follows typing is called by hand.
             // It runs before the doses are filled in, as it would for a user who types the number
             // first.
             set.TextNumber_KeyUp();
             for (int d = 1; d <= m.DietCount; ++d) set.TextDose[d]->setText("0.1");
         },
         [&] { EnzymeSetUpWindow::instance()->OKButton->click(); }, true, false},
    };

    testing::FiledRestrictions filed;
    // Brings each round to the same start. Windows are closed before the location is chosen again,
    // so no editor of the round before is open to follow that change. The ASSERT at the end leaves
    // only this lambda, which is why callers test for a fatal failure right after it.
    const auto start = [&](const Editor& e) {
        closeOtherWindows(w);
        testing::expectChosenAgainDroppingWork(prompter, ws, filed);
        s.runDemoCurrentCalc();
        filed.follow(ws);
        QWidget* editor = e.open();
        ASSERT_NE(editor, nullptr) << e.what;
    };
    for (const Editor& e : editors) {
        SCOPED_TRACE(e.what);
        // Without edits: the editor follows.
        start(e);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const std::vector<std::string> before = e.shown();
        // Checked before anything changes, so that a difference which was there from the opening
        // is not taken for a failure to follow.
        EXPECT_EQ(before, e.fresh()) << "as opened";
        e.other();
        if (e.showsTheChange) {
            EXPECT_NE(e.shown(), before) << "the other command changed nothing it shows";
        }
        EXPECT_EQ(e.shown(), e.fresh());
        EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
        prompter.forget();

        // With edits, answered both ways.
        for (const bool takeTheirs : {false, true}) {
            SCOPED_TRACE(takeTheirs ? "the data as they are now" : "the edits kept");
            start(e);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            e.edit();
            // Taken after the edit and before the other command: it is the picture that must stay
            // on screen while the data change underneath.
            const std::vector<std::string> edited = e.shown();
            e.other();
            EXPECT_EQ(e.shown(), edited) << "the edits stay on screen";
            // The data with the other command's change in them, taken before the save. Whichever
            // way the question is answered, this is what the model must still give afterwards.
            const std::vector<std::string> theirs = e.fresh();
            // Queued only now, after the other command, whose own questions come first and are
            // queued in its own step.
            prompter.expectYesNo(langText(m, kTextChangedElsewhere), takeTheirs);
            e.save();
            EXPECT_EQ(e.fresh(), theirs) << "the save wrote over the other command's change";
            // Taking the data as they are now gives up the edits, so the window shows the fresh
            // load. Keeping the edits leaves the screen exactly as edited, with the save not done.
            EXPECT_EQ(e.shown(), takeTheirs ? theirs : edited);
            // Kept edits are still unsaved in the window, so closing it asks once more, and No
            // drops them. After the data have been taken as they are now there is nothing to save,
            // and no question is queued.
            if (!takeTheirs && e.asksOnClose)
                prompter.expectYesNoCancel(avistrel::testing::kSaveChangesQuestion, core::YesNoCancel::No);
            // Closed before the prompter is checked, so that a missing question, or one too many,
            // on closing counts in this round.
            closeOtherWindows(w);
            EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
            prompter.forget();
        }
    }
}

}  // namespace
}  // namespace avistrel::ui
