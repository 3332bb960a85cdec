// The diet window's nutrient-defined diets and the buttons around Current Calc: Run LP, the diet
// files of the current and calibration flocks, and the hand-over of requirements.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/data/data_model.h"
#include "core/data/diet_file.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/diets/diet_display.h"
#include "core/formulation/restriction_file.h"
#include "core/main_window/least_cost_run.h"
#include "support/current_calc_fixture.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

using testing::CurrentCalcFixture;

// Three diets of a diet file in the diet window, with their restrictions on the editing side.
struct DietWindowTest : ::testing::Test, CurrentCalcFixture {
    // Each test gets its own window, filled by the Gridload call that ends SetUp. Rows 1 to 5 of
    // Grid2 hold diets, row 6 a caption, and the rows from 7 on the restrictions.
    DietDisplay d;
    testing::TempFolder folder;
    // This differs from the 06/01/25 the file's diets carry, so a row showing it was dated by the
    // action under test.
    const std::string today = "06/15/25";

    // The values follow from the diet's number, so a misplaced diet shows at once. Diet 2 has cost
    // 0.32, energy 2900 + 200 = 3100, and protein 24 - 4 = 20 with limits of 20 and 21.
    void SetUp() override {
        const char* names[] = {"Starter", "Grower", "Finisher"};
        for (int k = 1; k <= 3; ++k) {
            m.DietFileLabels(k, 1) = names[k - 1];
            m.DietFileLabels(k, 2) = "06/01/25";
            m.DietFileValues(k, 0) = 0.3 + 0.01 * k;  // feed cost
            m.DietFileValues(k, 1) = k;               // feed amount
            m.DietFileValues(k, 2) = 2900 + 100 * k;  // energy
            m.DietFileValues(k, 3) = 24 - 2 * k;      // protein
            // Restriction item n limits the nutrient at DietFileValues index n + 1: item 1 is the
            // energy at index 2, item 2 the protein at index 3.
            m.NutRestrictEdit(k, kMin, 1) = 2900 + 100 * k;
            m.NutRestrictEdit(k, kMin, 2) = 24 - 2 * k;
            m.NutRestrictEdit(k, kMax, 2) = 25 - 2 * k;
            // These are ten times the limits some tests put in IngRestrict, so a transfer that
            // read this copy by mistake would give 30 where 3 is expected.
            m.IngRestrictCopy(k, kMax, 3) = 10 * k;  // another editor's working copy
        }
        // This is the number of diets in the file as read. It is kept apart from DietCount, the
        // number in the main window's programme, which may grow without it.
        m.DietCountCopy = 3;
        m.Lingafranca(0, 430) = "Raise the number of diets?";
        m.Lingafranca(0, 1074) = "Prices are missing";
        m.Lingafranca(0, 1081) = "Name the Location before Calibration";
        m.Lingafranca(0, 1085) =
            "Do you want the diets on the Current Flock Tab (YES) or from Open Diets or saved file (NO)?";
        m.Lingafranca(0, 99) = "Diet ";
        m.Lingafranca(0, 1108) = "Select Nutrient Defined Feed Input File";
        m.Lingafranca(0, 1113) = "Could not find #1";
        m.Lingafranca(0, 238) = "Diets opened from ";
        m.Lingafranca(0, 165) = "A new file will be created: ";
        m.Lingafranca(0, 164) = "This file exists and will be replaced: ";
        // The feed amounts are blanked in the main window, so an amount found there later was put
        // there by the test or by the call it makes.
        for (int k = 1; k <= 3; ++k) g.GridCurrFeed.setTextMatrix(3, k, "");
        form.textCurrDiet = "3";
        // Gridload comes last because it fills the window from the model values and texts set
        // above.
        Gridload(m, d, g, form);
    }

    // The number goes to the diet on the selected row: the row says which diet moves, the digit
    // which place it takes in the main window. Any question expected must be queued on the
    // prompter before this call.
    void typeNumber(int row, char digit) {
        d.Grid2.select(row, 0, row, 0);
        dietNumberKey(m, d, g, form, digit, prompter, today);
    }
};

TEST_F(DietWindowTest, ShowsTheDietFileWithItsRestrictionsHidden) {
    const Grid& grid = d.Grid2;
    EXPECT_EQ(grid.textMatrix(0, 0), "Diet ");
    // Column 5 holds item 1 and column 6 item 2, so a nutrient's column in Grid2 is its
    // restriction item plus 4.
    EXPECT_EQ(grid.textMatrix(0, 5), "Energy");
    EXPECT_EQ(grid.textMatrix(0, 6), "Protein");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(5, 0), "Protein");
    EXPECT_EQ(grid.textMatrix(2, 1), "Grower");
    EXPECT_EQ(grid.textMatrix(2, 3), "0.3200");
    EXPECT_EQ(grid.textMatrix(2, 5), "3100");
    // The minimum of diet k stands on row 7 + k and its maximum on row 13 + k, which gives rows 9
    // and 15 for diet 2.
    EXPECT_EQ(grid.textMatrix(9, 6), "20.000") << "diet 2's protein minimum";
    EXPECT_EQ(grid.textMatrix(15, 6), "21.000") << "diet 2's protein maximum";
    EXPECT_EQ(grid.textMatrix(6, 1), "See Min and Max Values");
    // Hidden rows keep their text and only lose their height, which is why the limits could be
    // read above before showDietLimits gives the rows a height again.
    for (int r = 7; r <= 19; ++r) EXPECT_EQ(grid.rowHeight(r), 0) << r;
    showDietLimits(d, true);
    EXPECT_GT(grid.rowHeight(9), 0);
}

TEST_F(DietWindowTest, NumberingADietTransfersItWithItsRestrictions) {
    // A different limit for each diet tells whose limits arrive in place 2 after the transfer.
    for (int k = 1; k <= 3; ++k) m.IngRestrict(k, kMax, 3) = k;
    // Row 1 already holds the number about to be typed on row 3, so the test can see it taken away
    // from the starter.
    d.Grid2.setTextMatrix(1, 0, "2");
    typeNumber(3, '2');  // the finisher becomes diet 2
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(d.Grid2.textMatrix(1, 0), "") << "a number is given once";
    EXPECT_EQ(g.GridCurrFeed.textMatrix(0, 2), "Finisher");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(4, 2), "3200");
    // The editing side of place 2 is overwritten too: the grower's minimum of 20 gives way to the
    // finisher's 24 - 6 = 18.
    EXPECT_EQ(m.NutRestrictEdit(2, kMin, 2), 18);
    EXPECT_EQ(m.NutRestrict(2, kMin, 1), 3200) << "the finisher's limits go with it";
    EXPECT_EQ(m.IngRestrict(2, kMax, 3), 3) << "the finisher's ingredient limits in force go with it";
    EXPECT_EQ(d.Grid2.textMatrix(3, 2), today);

    // A fourth diet raises the count after asking.
    prompter.expectYesNo("Raise the number of diets?", true);
    // The programme holds three diets, so 4 lies past its end and the question comes first. The
    // yes raises both the box and the model's count.
    typeNumber(2, '4');
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(form.textCurrDiet, "4");
    EXPECT_EQ(m.DietCount, 4);
}

// The numbers typed move diets to the main window; the diet file as read, whose diets the window
// shows when it opens again, stays three diets: after a number on the row past them, where no diet
// is, and after a number that raised the count of the main window's diets.
TEST_F(DietWindowTest, NumbersTypedLeaveTheDietFileAsRead) {
    // The copy is taken before any key, so the loop below can compare the main window's grid cell
    // by cell.
    const Grid before = g.GridCurrFeed;
    typeNumber(4, '1');
    for (int r = 0; r < before.rows(); ++r)
        for (int c = 0; c < before.cols(); ++c)
            EXPECT_EQ(g.GridCurrFeed.textMatrix(r, c), before.textMatrix(r, c)) << "no diet moves from a row without one";
    prompter.expectYesNo("Raise the number of diets?", true);
    typeNumber(2, '4');
    ASSERT_TRUE(prompter.done());
    EXPECT_EQ(m.DietCount, 4);
    EXPECT_EQ(m.DietCountCopy, 3);

    // A second window loaded from the same model stands for opening the window again. Its row 4
    // must be blank although DietCount is now 4, so the rows shown follow DietCountCopy.
    DietDisplay again;
    Gridload(m, again, g, form);
    EXPECT_EQ(again.Grid2.textMatrix(3, 1), "Finisher");
    for (int c = 1; c <= 18; ++c) EXPECT_EQ(again.Grid2.textMatrix(4, c), "") << "column " << c;
}

// A diet on a row past the main window's programme, numbered into it: the programme grows to that
// row, in the box and in the number of diets the model holds alike.
TEST_F(DietWindowTest, NumberingADietPastTheProgrammeGrowsItToThatDiet) {
    // Both the box and the model's count start at 2, since the test checks that both grow.
    form.textCurrDiet = "2";
    m.DietCount = 2;
    // The number typed, 1, is within the two diets, but the diet comes from row 3. The programme
    // therefore grows to 3, the row, and not to the number typed.
    typeNumber(3, '1');
    EXPECT_TRUE(prompter.done()) << "no question: the diet's number lies within the programme";
    EXPECT_EQ(form.textCurrDiet, "3");
    EXPECT_EQ(m.DietCount, 3);
    EXPECT_EQ(g.GridCurrFeed.textMatrix(0, 1), "Finisher");
}

TEST_F(DietWindowTest, NumberingEveryDietEnablesCurrentCalc) {
    typeNumber(1, '1');
    typeNumber(2, '2');
    // Two of the three diets have a number here; the button waits for the last one.
    EXPECT_FALSE(form.calcEnabled);
    typeNumber(3, '3');
    EXPECT_TRUE(form.calcEnabled);
    EXPECT_EQ(g.GridCurrFeed.textMatrix(0, 3), "Finisher");
}

TEST_F(DietWindowTest, ClipboardImportFillsOnlyTheDietRows) {
    // This text has four letters and four tabs, 8 characters in all, and so falls under the limit.
    EXPECT_EQ(importDietsFromClipboard(d, "A\tB\tC\tD\t", today), 0);
    EXPECT_EQ(d.Grid2.textMatrix(4, 1), "") << "fewer than 10 characters import nothing";

    const std::string text =
        "Pre-starter\t0.41\t0.2\t2950\r\n"
        "Late\t0.3\t\t3250\n"
        "Extra 1\t1\t2\t3\n"
        "Extra 2\t1\t2\t3\n";
    // Four lines are offered, but the file's diets fill rows 1 to 3 and the caption stands on row
    // 6. Only rows 4 and 5 are free, so the count returned is 2 and both "Extra" lines are
    // dropped. Lines may end in either \r\n or \n.
    EXPECT_EQ(importDietsFromClipboard(d, text, today), 2);
    EXPECT_EQ(d.Grid2.textMatrix(4, 1), "Pre-starter");
    EXPECT_EQ(d.Grid2.textMatrix(4, 2), today);
    // The pasted fields skip the date column: the name goes to column 1, today's date to column 2,
    // and the second field to column 3.
    EXPECT_EQ(d.Grid2.textMatrix(4, 3), "0.41");
    EXPECT_EQ(d.Grid2.textMatrix(4, 5), "2950");
    EXPECT_EQ(d.Grid2.textMatrix(5, 4), "") << "two tabs give an empty cell";
    EXPECT_EQ(d.Grid2.textMatrix(5, 5), "3250");
    EXPECT_EQ(d.Grid2.textMatrix(6, 1), "See Min and Max Values");
    EXPECT_EQ(d.Grid2.textMatrix(7, 2), "Min Restricts Below");
    EXPECT_EQ(d.Grid2.textMatrix(8, 5), "3000.0") << "the restriction rows stay";
}

TEST_F(DietWindowTest, LoadAllDietsInOrderMakesThemTheCurrentDiets) {
    for (int k = 1; k <= 3; ++k) m.IngRestrict(k, kMax, 3) = k;
    // A stale minimum that must give way to the 20 held on the editing side, while the ingredient
    // limits set above stay as they are.
    m.NutRestrict(2, kMin, 2) = 99;
    const int width = loadAllDietsInOrder(m, d, g, form);
    EXPECT_EQ(width, 5212);
    EXPECT_EQ(m.DietCount, 3);
    EXPECT_EQ(g.GridCurrFeed.textMatrix(0, 1), "Starter");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(2, 3), "0.3300");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(3, 2), "2.000");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(4, 3), "3200");
    EXPECT_EQ(m.NutRestrict(2, kMin, 2), 20);
    EXPECT_EQ(m.NutRestrict(2, kMax, 2), 21);
    EXPECT_EQ(m.IngRestrict(3, kMax, 3), 3) << "each diet keeps its ingredient limits in force";
    EXPECT_EQ(form.TextFlockSize, "20000");

    // The same call on the calibration tab fills the calibration grid instead, returns 0 for the
    // width and sets a flock size of 1000 in place of whatever was typed.
    form.tab = kCalibrationTab;
    form.TextFlockSize = "5";
    EXPECT_EQ(loadAllDietsInOrder(m, d, g, form), 0);
    EXPECT_EQ(g.GridCalibFeed.textMatrix(4, 2), "3100");
    EXPECT_EQ(form.TextFlockSize, "1000");
}

// A diet of the file whose energy is 0 (formulated with nothing asked of it, then saved) is one of
// the diets taken, as the save that wrote it counted it; a row whose energy shows nothing is none.
TEST_F(DietWindowTest, LoadAllDietsInOrderTakesADietOfNoEnergyButNoEmptyRow) {
    // Rows 4 and 5 differ in the energy cell alone as far as counting goes: "0" makes row 4 the
    // fourth diet, while the blank leaves row 5 out in spite of its name.
    d.Grid2.setTextMatrix(4, 1, "Withdrawal");
    d.Grid2.setTextMatrix(4, kEnergyColumn, "0");
    d.Grid2.setTextMatrix(5, 1, "Named only");
    loadAllDietsInOrder(m, d, g, form);
    EXPECT_EQ(m.DietCount, 4);
    EXPECT_EQ(g.GridCurrFeed.textMatrix(0, 4), "Withdrawal");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(4, 4), "0");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(0, 5), "");
}

TEST_F(DietWindowTest, SaveAsWritesADietFileThatReadsBack) {
    // The folder ends in a slash because file names are appended to it directly.
    m.LocationFolder = folder.path().string() + "/";
    const auto file = folder / "Saved.dts";
    // Saving asks twice, first for the file and then to confirm the path, with a wording that
    // tells a new file from one to be replaced.
    prompter.expectSaveFile("Choose a Diet File", file);
    prompter.expectInput("A new file will be created: " + file.string(), file.string());
    m.Lingafranca(0, 345) = "Choose a Diet File";
    saveDietsAs(m, d, prompter);
    ASSERT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());

    // Reading into a fresh model means that every value checked below can only have come from the
    // file.
    auto back = std::make_unique<DataModel>();
    back->LocationFolder = m.LocationFolder;
    back->DietFileName = "Saved.dts";
    const DietFileResult read = LoadDietFile(*back);
    ASSERT_TRUE(read.read()) << read.message;
    EXPECT_EQ(read.dietCount, 3);
    EXPECT_EQ(back->DietFileLabels(3, 1), "Finisher");
    EXPECT_NEAR(back->DietFileValues(2, 0), 0.32, 1e-9);
    EXPECT_NEAR(back->DietFileValues(3, 2), 3200, 1e-9);
    EXPECT_NEAR(back->DietFileValues(1, 3), 22, 1e-9);
}

// A diet file of two diets in the layout the program writes: an energy in kcal/kg, then nutrients in %.
std::string twoDiets() {
    // Each diet takes 18 lines, four of heading and 14 of nutrients. The values encode their
    // place: diet 2 has energy 2 * 1000 + 1 = 2001 and a second nutrient of 2 * 10 + 2 = 22.
    std::string text;
    for (int k = 1; k <= 2; ++k) {
        text += "Diet Name\tD" + std::to_string(k) +
                "\r\nDiet Date\t06/01/25\r\nFeed Cost\t .3\r\nFeed Amount\t 1\r\n";
        for (int n = 1; n <= 14; ++n)
            text += "N\t" + std::to_string(n == 1 ? k * 1000 + n : k * 10 + n) + "\r\n";
    }
    return text;
}

TEST_F(DietWindowTest, OpenDietsReadsTheLocationsDietFileOrSaysItIsMissing) {
    CommandContext c = context();
    m.LocationFolder = folder.path().string() + "/";
    m.LocationName = "North";
    // The name left from before must not be used: the file opened is named after the location,
    // here North.dts.
    m.DietFileName = "Old name.dts";
    form.textCurrDiet = "0";
    const std::string missing = (folder / "North.dts").string();
    prompter.expectMessage("Could not find " + missing);
    OpenDiets(c, form, d);
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(m.DietFileName, "North.dts");
    EXPECT_TRUE(form.calcEnabled) << "the diet window opens all the same";

    // With the file and its restrictions.
    folder.write("North.dts", twoDiets());
    // The editing side holds 22 for this minimum from SetUp, so the 19 found there after opening
    // was read from the restriction file.
    m.NutRestrict(1, kMin, 2) = 19;
    writeRestrictionFile(folder / "Northrestrict.dat", m, m.NutRestrict, false);
    // The report is compared as a whole below, so it must start empty before the second opening.
    m.ReportText.clear();
    OpenDiets(c, form, d);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(form.textCurrDiet, "2");
    EXPECT_EQ(d.Grid2.textMatrix(2, 1), "D2");
    EXPECT_EQ(d.Grid2.textMatrix(2, 5), "2001");
    EXPECT_EQ(m.NutRestrictEdit(1, kMin, 2), 19);
    EXPECT_EQ(m.ReportText, "Diets opened from " + m.LocationFolder + "North.dts\n");
}

TEST_F(DietWindowTest, RunLPFormulatesWithoutAGrowoutAndReportsAnInfeasibleDiet) {
    CommandContext c = context();
    // The minimum of 5 is set above diet 2's maximum for calcium, which gives both messages
    // expected below. Diets 1 and 3 keep limits they can meet.
    m.NutRestrict(2, kMin, testing::kCalciumItem) = 5;
    m.IngRestrict(2, kMax, 7) = 3;
    m.IngPrice(61) = 0.75;
    // An age no flock would end at, so that a growout, had one been run, would show by changing
    // it.
    m.FinalAge = -1;
    for (int k = 1; k <= 3; ++k) g.GridCurrFeed.setTextMatrix(3, k, "1.5");
    // Calcium's minimum above its maximum is told first; then, as Current Calc tells it, the
    // restriction diet 2 cannot meet.
    prompter.expectMessage(
        langTextWith(m, kTextMaximumBelowMinimum,
                     {m.NutName(testing::kCalciumItem + 1), "2",
                      FormatSig4(m.NutRestrict(2, kMax, testing::kCalciumItem)), "5.000"}));
    prompter.expectMessage(
        "Diet 2 could not meet its restrictions: At Min Value of Calcium  Restriction was 5  "
        "Result was 1.625");
    // An infeasible diet does not make the run fail: the call still returns true, and the other
    // diets are solved and priced.
    EXPECT_TRUE(RunLP(c, form));
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(m.LPErrorsByDiet(1), 0);
    EXPECT_EQ(m.LPErrorsByDiet(3), 0);
    EXPECT_EQ(g.GridCurrFeed.textMatrix(2, 1), FormatSig5(m.DietCost(1)));
    // Only the first 11 characters, the word and its blank, are compared, so what follows them in
    // the cost cell is left open.
    EXPECT_EQ(g.GridCurrFeed.textMatrix(2, 2).substr(0, 11), "Infeasible ");
    EXPECT_EQ(g.Gridformula.textMatrix(0, 1), "Ingredient");
    EXPECT_GT(values.FormulaRowCount, 0);
    EXPECT_EQ(m.FinalAge, -1) << "no flock is grown";
    EXPECT_EQ(m.IngPrice(61), 0.75) << "prices are the matrix's";
    EXPECT_TRUE(form.shadowPricesShown);

    // Unlike an infeasible diet, a missing price stops the run: the message is told and the call
    // returns false.
    m.IngPrice(1) = 0;
    prompter.expectMessage("Prices are missing");
    EXPECT_FALSE(RunLP(c, form));
}

TEST_F(DietWindowTest, SavingDietsNamesTheFilesAfterTheLocation) {
    CommandContext c = context();
    m.LocationFolder = folder.path().string() + "/";
    m.Lingafranca(0, 50) = "Save";

    prompter.expectMessage("Name the Location before Calibration");
    SaveCalibrationDiets(c, form);
    // The calibration diets go under the name typed; the location in force keeps its own files.
    m.LocationName = "West";
    // The names derived from West are set before the model is copied, so the copy holds them and
    // the comparison covers them.
    SetLocationFileNames(m);
    const auto inForce = std::make_unique<DataModel>(m);
    form.TextBox2 = "North Farm";
    // The blank in the typed name is dropped for the file: "North Farm" gives NorthFarm.dts.
    const std::string calib = (folder / "NorthFarm.dts").string();
    prompter.expectInput("A new file will be created: " + calib, calib);
    SaveCalibrationDiets(c, form);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_TRUE(std::filesystem::exists(calib));
    // DataExt is set back from the copy first, which leaves this one field out of the comparison
    // of the two models.
    m.DataExt = inForce->DataExt;
    EXPECT_TRUE(m == *inForce) << "the location's names and folder stay as they were";

    // The current flock's diets: named after the location list when no diet file is named yet.
    ASSERT_TRUE(run().completed());
    // With no diet file named, the name comes from the list entry without its extension: South.clb
    // gives the location South and the files South.dts and Southrestrict.dat, asked for in that
    // order.
    m.DietFileName.clear();
    form.List1 = "South.clb";
    const std::string diets = (folder / "South.dts").string();
    const std::string limits = (folder / "Southrestrict.dat").string();
    prompter.expectInput("A new file will be created: " + diets, diets);
    prompter.expectInput("A new file will be created: " + limits, limits);
    // A marker that the save must replace with the energy of diet 1, from row 4 of the current
    // grid.
    values.GridBaseline(1, 1) = 1;
    SaveDiets(c, form);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(m.LocationName, "South");
    EXPECT_TRUE(std::filesystem::exists(diets));
    EXPECT_TRUE(std::filesystem::exists(limits));
    EXPECT_EQ(values.GridBaseline(1, 1), g.GridCurrFeed.valueMatrix(4, 1));
}

TEST_F(DietWindowTest, ChangeRequirementsTakesTheGridsValuesAsMinimums) {
    CommandContext c = context();
    // A completed run fills the grid first, since its figures become the minimums.
    ASSERT_TRUE(run().completed());
    ChangeRequirements(c, form);
    for (int k = 1; k <= 3; ++k)
        for (int n = 1; n < testing::kFixtureNutrients; ++n)
            EXPECT_EQ(m.NutRestrict(k, kMin, n), g.GridCurrFeed.valueMatrix(n + 3, k)) << k << " " << n;
    EXPECT_FALSE(form.requirementsShown);
}

TEST_F(DietWindowTest, SelectDietsCopiesTheCurrentDietsOrOpensTheDietWindow) {
    CommandContext c = context();
    // A blank energy for the first diet is enough to count as having no current diets, so the call
    // returns false without asking.
    g.GridCurrFeed.setTextMatrix(4, 1, "");
    EXPECT_FALSE(SelectDietsFromExisting(c, form)) << "no current diets: no question";
    EXPECT_TRUE(prompter.shown().empty());

    // The run fills the energy blanked above, so there are diets to offer and the question is
    // asked.
    ASSERT_TRUE(run().completed());
    const std::string question =
        "Do you want the diets on the Current Flock Tab (YES) or from Open Diets or saved file (NO)?";
    prompter.expectYesNo(question, true);
    EXPECT_TRUE(SelectDietsFromExisting(c, form));
    EXPECT_EQ(form.TextCalibDiet, "3");
    EXPECT_EQ(g.GridCalibFeed.textMatrix(5, 2), g.GridCurrFeed.textMatrix(5, 2));
    prompter.expectYesNo(question, false);
    // False also means that the diets were not copied because the user chose the diet window, so
    // the result alone does not tell this case from having no diets.
    EXPECT_FALSE(SelectDietsFromExisting(c, form));
    EXPECT_TRUE(prompter.done());
}

}  // namespace
}  // namespace avistrel::core
