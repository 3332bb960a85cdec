// The main window's menu rules: withdrawal time, sale price file, restrictions reset from the grid, a
// grid saved as text, files chosen from other folders, the amino-acid needs listing and the
// calibration numbers.
#include "core/main_window/menu_commands.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/language.h"
#include "core/data/location_load.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/main_window/run_calibration.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

namespace fs = std::filesystem;
using avistrel::testing::TempFolder;

// Runs the menu commands on an in-memory DataModel, with a scripted prompter in place of the
// dialogs and a temporary folder in place of the user's files. A script lists the dialogs in the
// order they must appear, with std::nullopt as the answer of a user who cancels, so a changed
// title or an extra question shows up as a mismatch. modelIn points the model at the temporary
// folder under the location name North and sets the texts the scripts match. The tests then check
// the return value, the model fields and the files written. Steps within a test build on each
// other, since later prompts and checks depend on values accepted earlier.
std::unique_ptr<DataModel> modelIn(const TempFolder& folder) {
    auto m = avistrel::testing::englishModel();
    m->LocationFolder = folder.path().string() + "/";
    m->LocationName = "North";
    m->Lingafranca(0, 266) = "No file was chosen.";
    m->Lingafranca(0, 276) = "Open a Matrix File";
    m->Lingafranca(0, 934) = "Previous Report";
    m->Lingafranca(0, 1095) =
        "Saving the Results to Text File, change name here - Clear Name to 2 letters to Cancel";
    return m;
}

TEST(MenuCommands, WithdrawalTimeAndSalePrice) {
    TempFolder folder;
    auto m = modelIn(folder);
    ScriptedPrompter p;
    // The first prompt is cancelled, which must return false and leave the limit at 0; the second
    // answer is the one stored.
    p.expectInput("Enter Time in Days for withdrawal of Last Feed", std::nullopt)
        .expectInput("Enter Time in Days for withdrawal of Last Feed", "7.5");
    EXPECT_FALSE(SetWithdrawal(*m, p));
    EXPECT_EQ(m->WithdrawalLimit(1), 0);
    EXPECT_TRUE(SetWithdrawal(*m, p));
    EXPECT_DOUBLE_EQ(m->WithdrawalLimit(1), 7.5);
    // The second limit follows from the first, a quarter of a day later: 7.5 gives 7.75.
    EXPECT_DOUBLE_EQ(m->WithdrawalLimit(2), 7.75);

    // An answer that is no number of its range is told and changes nothing.
    const struct {
        const char* answer;
        const char* says;
    } refusedDays[] = {
        {"7.5abc",
         "In Withdrawal of the last feed, days, 7.5abc is not a number. Type a number from 0 to 30; "
         "the value stays as it was."},
        {"-1",
         "In Withdrawal of the last feed, days, -1 is outside the range 0 to 30. The value stays as it "
         "was."},
        {"45",
         "In Withdrawal of the last feed, days, 45 is outside the range 0 to 30. The value stays as it "
         "was."},
    };
    // Each refusal is checked against the 7.5 accepted above, so a refused answer that reset the
    // limit to 0 would be caught as well.
    for (const auto& c : refusedDays) {
        p.expectInput("Enter Time in Days for withdrawal of Last Feed", std::string(c.answer))
            .expectMessage(c.says);
        EXPECT_FALSE(SetWithdrawal(*m, p)) << c.answer;
        EXPECT_DOUBLE_EQ(m->WithdrawalLimit(1), 7.5) << c.answer;
    }
    const struct {
        const char* answer;
        const char* says;
    } refusedPrices[] = {
        {"cheap",
         "In Price received on sale of the birds, cheap is not a number. Type a number from 0 to "
         "100000; the value stays as it was."},
        {"-2",
         "In Price received on sale of the birds, -2 is outside the range 0 to 100000. The value stays "
         "as it was."},
    };
    // The prompt ends in the current price. It stays at 0 through the loop because a refused
    // answer must neither change BirdPrice nor create the price file.
    for (const auto& c : refusedPrices) {
        p.expectInput("Enter the Price Received on sale of the birds  -  0", std::string(c.answer))
            .expectMessage(c.says);
        EXPECT_FALSE(PricedeBird(*m, p)) << c.answer;
        EXPECT_EQ(m->BirdPrice, 0) << c.answer;
        EXPECT_FALSE(fs::exists(folder / "NorthPrice.txt")) << c.answer;
    }

    // Once 2.5 is taken, the next two prompts must show it. An empty answer counts as accepting
    // the current price and returns true, while a cancel returns false.
    p.expectInput("Enter the Price Received on sale of the birds  -  0", "2.5")
        .expectInput("Enter the Price Received on sale of the birds  -  2.5", "")
        .expectInput("Enter the Price Received on sale of the birds  -  2.5", std::nullopt);
    EXPECT_TRUE(PricedeBird(*m, p));
    // The file holds the number with a space on both sides, whereas the default offered in the
    // prompt, checked below, has only the leading one.
    EXPECT_EQ(readTextLines(folder / "NorthPrice.txt"), (std::vector<std::string>{" 2.5 "}));
    EXPECT_TRUE(PricedeBird(*m, p)) << "an empty answer keeps the price";
    EXPECT_DOUBLE_EQ(m->BirdPrice, 2.5);
    EXPECT_FALSE(PricedeBird(*m, p));
    EXPECT_EQ(p.defaults().back(), " 2.5");
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
}

TEST(MenuCommands, RestrictionsResetToTheGridKeepTheirWidth) {
    auto m = avistrel::testing::englishModel();
    m->DietCount = 2;
    // Columns are diets and a nutrient's row is its number plus 3, so nutrient 2 is typed in row 5
    // and nutrient 3 in row 6.
    Grid feed("GridCurrFeed", 124, 7, 1, 1);
    // The range is 4 wide. Typing 22 as the new minimum moves the maximum from 24 to 26, so the
    // width is kept.
    m->NutRestrict(1, kMin, 2) = 20;
    m->NutRestrict(1, kMax, 2) = 24;
    feed.setTextMatrix(5, 1, "22");
    // A maximum of 0 means none is set. The minimum moves to 1.25 and the maximum must stay 0, not
    // become 0.15 by the same shift.
    m->NutRestrict(2, kMin, 3) = 1.1;  // no maximum
    feed.setTextMatrix(6, 2, "1.25");
    feed.setTextMatrix(7, 1, "9");  // no minimum: untouched
    ResetGrid(*m, feed);
    EXPECT_DOUBLE_EQ(m->NutRestrict(1, kMin, 2), 22);
    EXPECT_DOUBLE_EQ(m->NutRestrict(1, kMax, 2), 26);
    EXPECT_DOUBLE_EQ(m->NutRestrict(2, kMin, 3), 1.25);
    EXPECT_DOUBLE_EQ(m->NutRestrict(2, kMax, 3), 0);
    EXPECT_DOUBLE_EQ(m->NutRestrict(1, kMin, 4), 0);
}

TEST(MenuCommands, AGridIsSavedWholeUnderANameOfEightOrMore) {
    TempFolder folder;
    auto m = modelIn(folder);
    // Two rows and three columns, with one title row and two title columns. The saved text must
    // include the titles, so each line has two tabs even where the cells are empty.
    Grid grid("Gridoutcome", 2, 3, 1, 2);
    grid.setTextMatrix(0, 0, "Head");
    grid.setTextMatrix(1, 2, "3.5");
    ScriptedPrompter p;
    const std::string title =
        "Saving the Results to Text File, change name here - Clear Name to 2 letters to Cancel";
    // Shortening the name to two letters is how the dialog's title tells the user to cancel, so
    // ab.txt must yield no path and no file. The second name is long enough and is returned as the
    // path written.
    p.expectSaveFile(title, folder / "ab.txt").expectSaveFile(title, folder / "North Result.txt");
    EXPECT_FALSE(SaveExcel(*m, p, grid, "North"));
    EXPECT_FALSE(fs::exists(folder / "ab.txt"));
    EXPECT_EQ(SaveExcel(*m, p, grid, "North"), folder / "North Result.txt");
    EXPECT_EQ(readTextLines(folder / "North Result.txt"), (std::vector<std::string>{"Head\t\t", "\t\t3.5"}));
    EXPECT_EQ(grid.fixedCols(), 2) << "the grid keeps its own title columns";
    EXPECT_TRUE(p.done());
}

TEST(MenuCommands, FilesFromAnotherFolderLeaveTheLocationFolder) {
    TempFolder folder;
    auto m = modelIn(folder);
    // Set beforehand so the checks below can show that opening a matrix elsewhere leaves the
    // location's own matrix name alone.
    m->MatrixFileName = "NorthMatrix.txt";
    fs::create_directory(folder / "other");
    // The first number is the count of ingredients, checked below as IngCount. The names follow,
    // then one line for each value with its nutrient and ingredient, separated by tabs.
    folder.write(
        "other/FarMatrix.txt",
        " 1            3 "
        "\r\nCorn\r\nEnergy\r\nProtein\r\n245\tCost\tCorn\r\n3350\tEnergy\tCorn\r\n8.5\tProtein\tCorn\r\n");
    ScriptedPrompter p;
    p.expectOpenFile("Open a Matrix File", std::nullopt)
        .expectOpenFile("Open a Matrix File", folder / "other" / "FarMatrix.txt");
    EXPECT_FALSE(openMatrixFile(*m, p));
    ASSERT_TRUE(openMatrixFile(*m, p)) << ::testing::PrintToString(p.shown());
    EXPECT_EQ(m->IngCount, 1);
    EXPECT_EQ(m->IngName(1), "Corn");
    EXPECT_EQ(m->LocationFolder, folder.path().string() + "/");
    EXPECT_EQ(m->MatrixFileName, "NorthMatrix.txt");
    EXPECT_EQ(m->UseDietFileFolder, 0);

    ScriptedPrompter r;
    // The test never creates this report. previousReport succeeds by recording the chosen path and
    // setting PrintKind to 1, without needing the file to be there.
    r.expectOpenFile("Previous Report", std::nullopt)
        .expectOpenFile("Previous Report", folder / "OPTNorth.TXT");
    EXPECT_FALSE(previousReport(*m, r));
    EXPECT_TRUE(previousReport(*m, r));
    EXPECT_EQ(m->PrintKind, 1);
    EXPECT_EQ(m->PrintFileName, (folder / "OPTNorth.TXT").string());
}

TEST(MenuCommands, AminoAcidNeedsAndCalibrationNumbers) {
    TempFolder folder;
    auto m = modelIn(folder);
    // The fraction of the final age is dropped: 2.7 gives ages 1 and 2, and with two sexes that
    // makes the four lines expected below. Rounding up would give six.
    m->FinalAge = 2.7;
    m->AANeeds(kMales, 1, 1) = 0.5;
    m->AANeeds(kFemales, 2, 12) = 1.25;
    const fs::path file = WriteXminFile(*m);
    const std::vector<std::string> lines = readTextLines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind(" 1 \t .5 \t 0 \t", 0), 0u) << lines[0];
    // The last eight characters are the final column with its spaces and tab. Females at age 2
    // come last, so the 1.25 set for amino acid 12 must end the file.
    EXPECT_EQ(lines[3].substr(lines[3].size() - 8), " 1.25 \t ") << lines[3];
    EXPECT_EQ(m->CalFileName, m->LocationFolder + "XMIN.TXT");

    // Column 1 is for males and column 2 for females. Growth parameter 1 stands in row 2, the
    // maintenance adjustment in row 5, and rows 6 and 7 hold the close and save commands.
    Grid calibNo("GridCalibNo", 8, 3, 1, 1);
    m->GrowthParam(kMales, 1) = 0.9057;
    m->MaintAdj(kFemales) = -0.0125;
    ShowCalibNumbers(calibNo, *m);
    // With the digits the calibration numbers window gives them.
    EXPECT_EQ(calibNo.textMatrix(2, 1), "0.90570");
    EXPECT_EQ(calibNo.textMatrix(5, 2), "-0.012500");
    EXPECT_EQ(calibNo.textMatrix(7, 1), "to Save");
    EXPECT_EQ(calibNo.row(), 7);
    EXPECT_EQ(calibNo.cellBackColour(7, 1), rgb(255, 0, 0));

    // A double click saves the numbers typed only on the "Click Here to Save" row.
    calibNo.setTextMatrix(2, 1, "0.95");
    // The grid already shows 0.95, so the model keeping 0.9057 proves that a double click on a
    // title, a number or the close row copies nothing.
    for (int row : {0, 1, 2, 6}) {
        EXPECT_FALSE(GridCalibNo_DblClick(*m, calibNo, row)) << row;
        EXPECT_EQ(m->GrowthParam(kMales, 1), 0.9057) << row;
    }
    EXPECT_TRUE(GridCalibNo_DblClick(*m, calibNo, 7));
    EXPECT_EQ(m->GrowthParam(kMales, 1), 0.95);
    // Saving reads the whole grid back, so a number the user did not touch must survive being
    // shown as -0.012500 and read again.
    EXPECT_EQ(m->MaintAdj(kFemales), -0.0125);

    // Shown in Portuguese, the headings are Portuguese; a new calibration still refreshes the numbers
    // after the language is changed back.
    avistrel::testing::useShippedPortuguese(*m);
    m->Language = 1;
    ShowCalibNumbers(calibNo, *m);
    const std::pair<int, const char*> headings[] = {
        {1, "Calib B"}, {5, "Ajuste Energia"}, {6, "Clique Duas Vezes"}, {7, "Clique Aqui"}};
    for (const auto& [row, heading] : headings) EXPECT_EQ(calibNo.textMatrix(row, 0), heading) << row;
    EXPECT_EQ(calibNo.textMatrix(6, 1), "para Fechar");
    EXPECT_EQ(calibNo.textMatrix(7, 1), "para Salvar");
    // The grid still carries its Portuguese headings at this point, so the refresh cannot
    // recognise the grid by comparing them with the texts of the language now in force.
    m->Language = 0;
    m->GrowthParam(kMales, 1) = 0.9;
    refreshCalibNumbers(calibNo, *m);
    EXPECT_EQ(calibNo.textMatrix(2, 1), "0.90000");
}

TEST(MenuCommands, SaveWithoutCalibrationWritesANewLocationWithTheBreedCurves) {
    TempFolder folder;
    auto m = avistrel::testing::englishModel();
    m->setStartupDefaults();
    // Must be set before LoadLanguage, which finds its texts through this folder.
    m->ProgramFolder = AVISTREL_DATA_DIR "/";
    ASSERT_TRUE(LoadLanguage(*m).loaded);
    SetSettingsLabels(*m);
    m->LocationFolder = folder.path().string() + "/";
    m->DietCount = 3;
    m->BreedMale = 1;
    m->BreedFemale = 1;
    MainGrids g;
    // Rows are weeks. Week 1 gets a temperature of its own and week 2 is left at 0, to be replaced
    // by the standard, shown as 29 in the grid after saving.
    g.gridCalibTemp.setTextMatrix(1, 1, "33");
    g.gridCalibTemp.setTextMatrix(2, 1, "0");
    NewLocationBoxes boxes;
    boxes.Text3 = "2.5";
    boxes.today = "06/01/25";
    boxes.calibInputs = {kMales, "2.5", "1.6", "40", "3", "40"};
    boxes.flock.sexIndex = kMales;
    boxes.flock.liveWeightText = "2.5";

    ScriptedPrompter p;
    // Each failed call shows one message and stops, so the order here follows the calls: first a
    // name of blanks only, then a flock weight of 0.
    p.expectMessage(langText(*m, 362)).expectMessage("Set Flock Weight");
    boxes.TextBox2 = "   ";
    EXPECT_FALSE(SaveWithoutCalibration(*m, g, p, boxes).saved);
    boxes.TextBox2 = "New Farm";
    boxes.Text3 = "0";
    EXPECT_FALSE(SaveWithoutCalibration(*m, g, p, boxes).saved);
    boxes.Text3 = "2.5";
    // DietCount is already 3, yet the save is still refused. It goes through only after
    // PhaseColumns is set as well.
    p.expectMessage("Set the Number of Diets");
    EXPECT_FALSE(SaveWithoutCalibration(*m, g, p, boxes).saved);
    m->PhaseColumns = 3;
    // A new location's files: nothing is asked about them, one by one or at all.
    ASSERT_TRUE(SaveWithoutCalibration(*m, g, p, boxes).saved);
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    // The space in the typed name is removed, and the shortened name is also the one used for the
    // files and for loading the location.
    EXPECT_EQ(m->LocationName, "NewFarm");
    for (const char* ending : {".clb", ".cal", ".stg"})
        EXPECT_TRUE(fs::exists(folder / ("NewFarm" + std::string(ending))));
    EXPECT_DOUBLE_EQ(m->CalibTempByWeek(1), 33);
    EXPECT_DOUBLE_EQ(m->WeekTemp(2), m->WeekTempDefault(2)) << "a week left at 0 takes the standard";
    EXPECT_EQ(g.gridCalibTemp.textMatrix(2, 1), "29");
    EXPECT_DOUBLE_EQ(m->DietEnergy(kFemales, 3), 3100);
    EXPECT_DOUBLE_EQ(m->GrowthParam(kMales, 0), m->OptPass(1)) << "the breed's standard curve";
    EXPECT_GT(m->GrowthParam(kMales, 0), 0);
    EXPECT_EQ(g.GridCalibFeed.fixedRows(), 0);

    // The location reads back.
    auto back = std::make_unique<DataModel>(*m);
    const LoadResult read = LoadLocation(*back, "NewFarm");
    EXPECT_TRUE(read.ok) << read.message;
}

}  // namespace
}  // namespace avistrel::core
