// The feed-database import window opened from the main window's menu on a seeded program folder: a
// database read and closed without saving leaves the location in force untouched; read again,
// matched by a drop and double clicks, and saved, it becomes the program's matrix and diets.
#include "ui/matrix/feed_db_window.h"
#include "ui/requirements/requirements_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <iterator>
#include <string>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/main_window/current_calc.h"
#include "support/fresh_install.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/requirements/units_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;

fs::path fixture(const char* name) { return fs::path(AVISTREL_FIXTURE_DIR) / name; }

// Asked when a location is opened while restrictions are in force that are not those it saved.
const std::string kLoadRestrictions =
    "Restrictions are in force.  Load the restrictions saved with this location?  (No clears them and leaves "
    "none.)";

TEST(FeedDbWindowRoad, ReadCloseReadMatchAndSaveAsALocation) {
    testing::FreshInstall install("feeddb_" + std::to_string(getpid()));
    MainWindow& w = *install.window;
    core::ScriptedPrompter& prompter = install.prompter;
    DataModel& m = *install.model;
    install.choose("DemoFarm");
    ASSERT_EQ(m.LocationName, "DemoFarm");
    const std::string folder = m.LocationFolder;
    const auto matrix = m.NutMatrix;
    const auto names = m.IngName;
    const int ingredients = m.IngCount;
    const std::string feedGrid = w.grids.GridCurrFeed.saveText();

    ASSERT_TRUE(w.ImportOFM->isEnabled());
    auto read = [&](FeedDbWindow& window) {
        prompter.expectOpenFile("Select DataBase", fixture("feeddb.mdb"))
            .expectMessage("DataBase File Name is " + fixture("feeddb.mdb").string())
            .expectMessage(langText(m, kTextDatabaseRecordsLeftOut) + " 2");
        window.Command2->click();
    };

    // Read, then closed without saving.
    w.ImportOFM->trigger();
    ASSERT_NE(w.matrixCommands->feedDbWindow(), nullptr);
    FeedDbWindow* window = w.matrixCommands->feedDbWindow();
    EXPECT_TRUE(window->captionMisses().empty()) << ::testing::PrintToString(window->captionMisses());
    EXPECT_FALSE(window->Command3->isVisible());
    read(*window);
    EXPECT_TRUE(window->Command3->isVisible());
    EXPECT_EQ(window->state.Grid1.textMatrix(1, 0), "2 ME Poultry kcal/kg");
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(m.LocationName, "DemoFarm");
    EXPECT_EQ(m.LocationFolder, folder);
    EXPECT_EQ(m.IngCount, ingredients);
    EXPECT_TRUE(m.NutMatrix == matrix);
    EXPECT_TRUE(m.IngName == names);
    EXPECT_EQ(w.grids.GridCurrFeed.saveText(), feedGrid);
    EXPECT_EQ(w.List1->currentText().toStdString(), "DemoFarm");

    // Opened again: read, matched, saved.
    w.ImportOFM->trigger();
    window = w.matrixCommands->feedDbWindow();
    ASSERT_NE(window, nullptr);
    read(*window);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());

    // Energy and protein dropped together, as a drag from the database's nutrients brings them.
    window->GridTarget_Drop(2, "2 ME Poultry kcal/kg\r\n3 Crude protein %");
    EXPECT_EQ(window->state.GridTarget.textMatrix(3, 1), "3 Crude protein %");
    EXPECT_TRUE(window->Command3->styleSheet().isEmpty()) << "lysine is not matched yet";
    window->state.Grid1.setRow(5);  // 6 Lysine %
    emit window->GridTarget->cellDoubleClicked(6, 1);
    EXPECT_EQ(window->state.GridTarget.textMatrix(6, 1), "6 Lysine %");
    EXPECT_FALSE(window->Command3->styleSheet().isEmpty()) << "the save is the next step";
    window->grab().save("/tmp/feed_db_window.png");

    const std::string program = m.ProgramFolder;
    prompter.expectInput("Enter your Location Name", "Imported")
        .expectInput(langText(m, kTextMatrixFileLead) + langText(m, kTextFileWillBeCreated) +
                         (fs::path(program) / "ImportedMatrix.txt").string(),
                     (fs::path(program) / "ImportedMatrix.txt").string())
        .expectInput(
            langText(m, kTextFileWillBeCreated) + (fs::path(program) / "Importedrestrict.dat").string(),
            (fs::path(program) / "Importedrestrict.dat").string())
        .expectMessage(
            "The Matrix, Ingredient Restrictions and Nutrient Restrictions have been saved.  Diets have not, "
            "after calibration, save Calibration will save the diets");
    // The new location opens with the restrictions just saved with it: nothing is asked about them.
    window->Command3->click();
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(m.LocationName, "Imported");
    EXPECT_EQ(m.IngName(1), "Corn Yellow");
    EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, 1), 3000);
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(0, 1), "1Starter");
    EXPECT_EQ(w.Text2->text().toStdString(), "Imported");
    EXPECT_TRUE(fs::exists(fs::path(program) / "Imported.dts"));
    // The new location's units and breeds come next, on the units a database keeps.
    ASSERT_NE(w.requirementsCommands->unitsWindow(), nullptr);
    EXPECT_EQ(w.requirementsCommands->unitsWindow()->Combo4->currentIndex(), 1);
    EXPECT_EQ(w.requirementsCommands->unitsWindow()->Combo3->currentIndex(), 1);
    window->close();
}

// An import whose new location its own files then refuse (here the calibration inputs, copied from
// the location in force, were damaged on disk since it was opened): the user is told which file and
// line, and the program goes on with the location in force, its model, diets and boxes as they were,
// with nothing of the import taken for unsaved work.
TEST(FeedDbWindowRoad, AnImportedLocationItsFilesRefuseLeavesTheLocationInForce) {
    testing::FreshInstall install("feeddb_refused_" + std::to_string(getpid()));
    MainWindow& w = *install.window;
    core::ScriptedPrompter& prompter = install.prompter;
    DataModel& m = *install.model;
    install.choose("DemoFarm");
    ASSERT_EQ(m.LocationName, "DemoFarm");
    ASSERT_TRUE(w.workspace().changes().unsaved().empty());
    const DataModel before = m;
    const std::string feedGrid = w.grids.GridCurrFeed.saveText();
    const QString dietsShown = w.textCurrDiet->text();
    ASSERT_EQ(dietsShown.toStdString(), std::to_string(m.DietCount));

    const fs::path program = m.ProgramFolder;
    {
        std::ifstream in(program / "DemoFarm.cal", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::size_t weight = text.find("\n2.8\r\n");
        ASSERT_NE(weight, std::string::npos);
        text.replace(weight + 1, 3, "heavy");
        std::ofstream(program / "DemoFarm.cal", std::ios::binary) << text;
    }

    w.ImportOFM->trigger();
    FeedDbWindow* window = w.matrixCommands->feedDbWindow();
    ASSERT_NE(window, nullptr);
    prompter.expectOpenFile("Select DataBase", fixture("feeddb.mdb"))
        .expectMessage("DataBase File Name is " + fixture("feeddb.mdb").string())
        .expectMessage(langText(m, kTextDatabaseRecordsLeftOut) + " 2");
    window->Command2->click();
    window->GridTarget_Drop(2, "2 ME Poultry kcal/kg\r\n3 Crude protein %");
    prompter.expectInput("Enter your Location Name", "Imported")
        .expectInput(langText(m, kTextMatrixFileLead) + langText(m, kTextFileWillBeCreated) +
                         (program / "ImportedMatrix.txt").string(),
                     (program / "ImportedMatrix.txt").string())
        .expectInput(langText(m, kTextFileWillBeCreated) + (program / "Importedrestrict.dat").string(),
                     (program / "Importedrestrict.dat").string())
        .expectMessage(
            "The Matrix, Ingredient Restrictions and Nutrient Restrictions have been saved.  Diets have not, "
            "after calibration, save Calibration will save the diets");
    window->Command3->click();
    // The refusal comes last, naming the file and its line.
    ASSERT_FALSE(prompter.shown().empty());
    const std::string refusal = prompter.shown().back();
    EXPECT_NE(refusal.find("Imported.cal"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("line 2"), std::string::npos) << refusal;
    EXPECT_EQ(prompter.problems().size(), 1u) << ::testing::PrintToString(prompter.problems());
    prompter.forget();
    if (UnitsWindow* units = w.requirementsCommands->unitsWindow()) units->close();
    window->close();
    QApplication::processEvents();

    EXPECT_EQ(m.LocationName, "DemoFarm");
    EXPECT_EQ(m.LocationFolder, before.LocationFolder);
    EXPECT_EQ(m.DietCount, before.DietCount);
    EXPECT_EQ(m.IngCount, before.IngCount);
    EXPECT_TRUE(m.IngName == before.IngName);
    EXPECT_TRUE(m.NutMatrix == before.NutMatrix);
    EXPECT_TRUE(m.NutRestrict == before.NutRestrict);
    EXPECT_EQ(w.grids.GridCurrFeed.saveText(), feedGrid);
    EXPECT_EQ(w.textCurrDiet->text(), dietsShown);
    EXPECT_EQ(w.List1->currentText().toStdString(), "DemoFarm");
    EXPECT_EQ(w.Text2->text().toStdString(), "DemoFarm");
    EXPECT_GE(w.List1->findText("Imported"), 0) << "its files were written";
    EXPECT_TRUE(w.workspace().changes().unsaved().empty());
}

// The road of a new user with a feed database: the import matched (calcium, a nutrient of two
// letters, among the others), saved as a new location, which the main window then shows alone; the
// location is in the list, opens again from it with the same diets, and runs Current Calc.
TEST(FeedDbWindowRoad, ImportedLocationIsListedOpensAndRunsCurrentCalc) {
    testing::FreshInstall install("feeddb_road_" + std::to_string(getpid()));
    MainWindow& w = *install.window;
    core::ScriptedPrompter& prompter = install.prompter;
    DataModel& m = *install.model;
    install.choose("DemoFarm");
    ASSERT_EQ(m.DietCount, 4) << "the demo location has four diets";

    w.ImportOFM->trigger();
    FeedDbWindow* window = w.matrixCommands->feedDbWindow();
    ASSERT_NE(window, nullptr);
    prompter.expectOpenFile("Select DataBase", fixture("feeddb.mdb"))
        .expectMessage("DataBase File Name is " + fixture("feeddb.mdb").string())
        .expectMessage(langText(m, kTextDatabaseRecordsLeftOut) + " 2");
    window->Command2->click();
    ASSERT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());

    // Every nutrient of the database is offered, calcium's two letters as well.
    const core::Grid& offered = window->state.Grid1;
    int calcium = 0;
    for (int r = 1; r < offered.rows(); ++r)
        if (offered.textMatrix(r, 0).rfind("16 Ca", 0) == 0) calcium = r;
    ASSERT_GT(calcium, 0) << "calcium is not offered";
    // Energy, protein and lysine on their rows, calcium first of the user's own.
    const std::pair<int, const char*> matches[] = {
        {2, "2 ME Poultry kcal/kg"}, {3, "3 Crude protein %"}, {6, "6 Lysine %"}, {16, ""}};
    for (const auto& [row, label] : matches) {
        int at = calcium;
        for (int r = 1; r < offered.rows() && *label; ++r)
            if (offered.textMatrix(r, 0) == label) at = r;
        window->state.Grid1.setRow(at);
        emit window->GridTarget->cellDoubleClicked(row, 1);
    }
    EXPECT_EQ(window->state.GridTarget.textMatrix(16, 1), offered.textMatrix(calcium, 0));

    const fs::path program = m.ProgramFolder;
    prompter.expectInput("Enter your Location Name", "Imported")
        .expectInput(langText(m, kTextMatrixFileLead) + langText(m, kTextFileWillBeCreated) +
                         (program / "ImportedMatrix.txt").string(),
                     (program / "ImportedMatrix.txt").string())
        .expectInput(langText(m, kTextFileWillBeCreated) + (program / "Importedrestrict.dat").string(),
                     (program / "Importedrestrict.dat").string())
        .expectMessage(
            "The Matrix, Ingredient Restrictions and Nutrient Restrictions have been saved.  Diets have not, "
            "after calibration, save Calibration will save the diets");
    // The new location opens with the restrictions just saved with it: nothing is asked about them.
    window->Command3->click();
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems())
                                 << ::testing::PrintToString(prompter.shown());
    if (UnitsWindow* units = w.requirementsCommands->unitsWindow()) units->close();
    window->close();

    // The main window shows the new location alone: its name, its three diets and no fourth.
    EXPECT_EQ(m.LocationName, "Imported");
    EXPECT_EQ(w.List1->currentText().toStdString(), "Imported");
    EXPECT_GE(w.List1->findText("Imported"), 0) << "the location list holds the new location";
    EXPECT_EQ(w.textCurrDiet->text().toStdString(), "3");
    const core::Grid& feed = w.grids.GridCurrFeed;
    EXPECT_EQ(feed.textMatrix(0, 1), "1Starter");
    EXPECT_EQ(feed.textMatrix(0, 3), "3Finisher");
    for (int r = 0; r < feed.rows(); ++r) EXPECT_EQ(feed.textMatrix(r, 4), "") << "diet 4, row " << r;
    EXPECT_EQ(feed.textMatrix(18, 0), offered.textMatrix(calcium, 0)) << "calcium, matrix nutrient 16";
    const core::Grid shownFeed = feed;

    // Another location, then the imported one again from the list: the same diets.
    prompter.expectYesNo(kLoadRestrictions, true);
    install.choose("DemoFarm");
    EXPECT_EQ(m.LocationName, "DemoFarm");
    prompter.expectYesNo(kLoadRestrictions, true);
    install.choose("Imported");
    ASSERT_EQ(m.LocationName, "Imported");
    // The diet file holds the fixed nutrients.
    for (int r = 0; r <= 17; ++r)
        for (int d = 0; d <= kMaxDiet && d < feed.cols(); ++d)
            EXPECT_EQ(feed.textMatrix(r, d), shownFeed.textMatrix(r, d)) << r << ", " << d;
    // Calcium's limits come back with the restrictions, as a fresh start choosing the location
    // gives them.
    EXPECT_GT(m.NutRestrict(1, kMin, 15), 0);
    {
        core::ScriptedPrompter freshPrompter;
        platform::QtClipboard freshClipboard;
        core::Workspace fresh{freshPrompter, freshClipboard};
        MainWindow again(fresh, ProgramPaths{AVISTREL_DATA_DIR, install.program});
        ASSERT_TRUE(again.startUp());
        const int item = again.List1->findText("Imported");
        ASSERT_GE(item, 0);
        again.List1->setCurrentIndex(item);
        emit again.List1->activated(item);
        EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, 15), fresh.model().NutRestrict(1, kMin, 15));
    }

    // Current Calc on it grows the flock on the imported diets.
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command1->click();
    EXPECT_TRUE(w.currentFlock->lastCurrentCalc().completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_GT(TextToDouble(w.Text8->text().toStdString()), 0);
    EXPECT_EQ(m.IngName(1), "Corn Yellow");
}

}  // namespace
}  // namespace avistrel::ui
