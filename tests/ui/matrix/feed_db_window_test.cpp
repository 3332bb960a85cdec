// The feed-database import window opened from the main window's menu on a seeded program folder: a
// database read and closed without saving leaves the location in force untouched; read again,
// matched by a drop and double clicks, and saved, it becomes the program's matrix and diets.
#include "ui/matrix/feed_db_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "support/fresh_install.h"
#include "ui/matrix/matrix_commands.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;

fs::path fixture(const char* name) { return fs::path(AVISTREL_FIXTURE_DIR) / name; }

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
        .expectInput("Matrix " + langText(m, kTextFileWillBeCreated) +
                         (fs::path(program) / "ImportedMatrix.txt").string(),
                     (fs::path(program) / "ImportedMatrix.txt").string())
        .expectInput(
            langText(m, kTextFileWillBeCreated) + (fs::path(program) / "Importedrestrict.dat").string(),
            (fs::path(program) / "Importedrestrict.dat").string())
        .expectMessage(
            "The Matrix, Ingredient Restrictions and Nutrient Restrictions have been saved.  Diets have not, "
            "after calibration, save Calibration will save the diets");
    window->Command3->click();
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(m.LocationName, "Imported");
    EXPECT_EQ(m.IngName(1), "Corn Yellow");
    EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, 1), 3000);
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(0, 1), "1Starter");
    EXPECT_EQ(w.Text2->text().toStdString(), "Imported");
    EXPECT_TRUE(fs::exists(fs::path(program) / "Imported.dts"));
    window->close();
}

}  // namespace
}  // namespace avistrel::ui
