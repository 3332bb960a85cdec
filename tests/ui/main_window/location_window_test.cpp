// The main window's location commands on a fresh installation: the demo farm listed and loaded into
// the window, listed with its files, and deleted through the delete dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "support/fresh_install.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/location_delete_dialog.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;

TEST(LocationWindowTest, ChoosingTheDemoFarmShowsItsDietsTemperaturesAndTarget) {
    FreshInstall s("choose_demo");
    MainWindow& w = *s.window;
    ASSERT_GE(w.List1->count(), 2);
    EXPECT_EQ(w.List1->itemText(w.List1->count() - 1).toStdString(), langText(*s.model, 337));
    EXPECT_EQ(w.List1->currentText(), "") << "no location is chosen before the user picks one";
    EXPECT_TRUE(w.Command15->isHidden()) << "the diet commands wait for a location";
    // The weight unit beside the flock weights reads as every weight is told, in either language,
    // before a location is chosen and after.
    for (int language : {0, 1, 0}) {
        w.switchLanguage(language);
        EXPECT_EQ(w.Label6->text(), QString::fromUtf8(weightUnitLabel(*s.model))) << language;
        EXPECT_EQ(w.Label10->text(), w.Label6->text()) << language;
    }
    EXPECT_EQ(w.Label6->text(), " kg");

    s.choose("DemoFarm");
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(w.Text1->text(), "DemoFarm");
    EXPECT_EQ(s.model->LocationName, "DemoFarm");
    EXPECT_EQ(w.textCurrLivewt->text(), "2.800") << "the digits Current Calc gives the weight";
    EXPECT_EQ(w.textCurrDiet->text(), "4");
    EXPECT_EQ(w.ComboCurrSex->currentIndex(), kMales);
    EXPECT_EQ(w.Label6->text(), " kg");
    EXPECT_EQ(w.Label10->text(), " kg");
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(0, 1), "Starter");
    EXPECT_EQ(w.grids.GridCurrTemp.textMatrix(2, 1), "29");
    EXPECT_FALSE(w.LabelRestrict->isHidden());
    EXPECT_FALSE(w.Command15->isHidden());

    // Chosen again, with the demo's restrictions in force as it saved them: nothing is asked, and
    // they stay in force.
    const double protein = s.model->NutRestrict(1, kMin, 2);
    ASSERT_GT(protein, 0);
    const std::size_t shownBefore = s.prompter.shown().size();
    s.choose("DemoFarm");
    EXPECT_EQ(s.prompter.shown().size(), shownBefore) << ::testing::PrintToString(s.prompter.shown());
    EXPECT_EQ(s.model->NutRestrict(1, kMin, 2), protein);
}

TEST(LocationWindowTest, AMissingSettingsFileIsNamedAndNothingLoads) {
    FreshInstall s("choose_incomplete");
    fs::remove(s.program / "DemoFarm.stg");
    s.prompter.expectMessage(
        "The data for this location are not complete.  The File named DemoFarm.stg is missing");
    s.choose("DemoFarm");
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(s.model->LocationName, "");
    EXPECT_EQ(s.window->grids.GridCurrFeed.textMatrix(0, 1), "");
}

// A location whose diet file is damaged is chosen from the list after a Current Calc on the demo: it
// does not open, the message names the file and line, and the demo stays in force with its numbers,
// its diets and Current Calc.
TEST(LocationWindowTest, ALocationWithADamagedDietFileLeavesTheLocationInForce) {
    FreshInstall s("choose_damaged_diets");
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    const QString costPerBird = w.Text8->text();
    const QString target = w.textCurrLivewt->text();
    ASSERT_FALSE(costPerBird.isEmpty());

    // Damaged: the demo with another target weight and a word for diet 2's protein.
    for (const auto& e : fs::directory_iterator(s.program)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("DemoFarm", 0) == 0) fs::copy_file(e.path(), s.program / ("Damaged" + name.substr(8)));
    }
    std::string settings = avistrel::testing::TempFolder::read(s.program / "Damaged.stg");
    settings.replace(settings.find("\r\n2.8\r\n"), 7, "\r\n3.1\r\n");
    std::ofstream(s.program / "Damaged.stg", std::ios::binary) << settings;
    fs::copy_file(fs::path(AVISTREL_FIXTURE_DIR) / "damaged" / "dts-words-for-protein.dts",
                  s.program / "Damaged.dts", fs::copy_options::overwrite_existing);
    w.locationCommands->AddList1();
    const auto before = std::make_unique<DataModel>(*s.model);
    const core::Grid dietsBefore = w.grids.GridCurrFeed;

    s.prompter.expectYesNo(langText(*s.model, 237), true);
    s.choose("Damaged");
    ASSERT_FALSE(s.prompter.shown().empty());
    const std::string said = s.prompter.shown().back();
    EXPECT_NE(said.find((s.program / "Damaged.dts").string() + ", line 24"), std::string::npos) << said;
    EXPECT_NE(said.find(langTextWith(*s.model, kTextLocationNotOpened, {"Damaged"})), std::string::npos)
        << said;

    EXPECT_TRUE(*s.model == *before) << "the model of the demo changed";
    for (int r = 0; r < dietsBefore.rows(); ++r)
        for (int c = 0; c < dietsBefore.cols(); ++c)
            EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(r, c), dietsBefore.textMatrix(r, c)) << r << " " << c;
    EXPECT_EQ(w.Text1->text(), "DemoFarm");
    EXPECT_EQ(w.List1->currentText(), "DemoFarm");
    EXPECT_EQ(w.textCurrLivewt->text(), target);
    EXPECT_EQ(w.Text8->text(), costPerBird);
    EXPECT_TRUE(w.Command1->isEnabled()) << "Current Calc still works on the demo's diets";
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
        << ::testing::PrintToString(s.prompter.shown());
    EXPECT_EQ(w.Text8->text(), costPerBird);
}

TEST(LocationWindowTest, TheFilesAreListedAndTheDeleteDialogRemovesTheLocation) {
    FreshInstall s("delete_demo");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    s.prompter.expectMessage(
        "DemoFarmMatrix.txt\nDemoFarm.dts\nDemoFarmrestrict.dat\nDemoFarm.clb\nDemoFarm.cal\nDemoFarm.stg\n"
        "DemoFarm.crc\n");
    w.ShowFiles->trigger();

    LocationDeleteDialog dialog(*s.model, s.prompter, w.List1, &w);
    ASSERT_EQ(dialog.List1->count(), w.List1->count() - 1);
    // One button deletes, one closes; Delete waits for a location.
    EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), 2);
    EXPECT_FALSE(dialog.Delete->isEnabled());
    const int k = w.List1->findText("DemoFarm");
    dialog.List1->setCurrentRow(k);
    // A location copied while the dialog is open comes first in the main list.
    fs::copy_file(s.program / "DemoFarm.clb", s.program / "Alpha.clb");
    w.locationCommands->AddList1();
    ASSERT_EQ(w.List1->findText("Alpha"), 0);
    s.prompter.expectYesNo("Delete All Files of DemoFarm", false);
    dialog.Delete_Click();
    EXPECT_TRUE(fs::exists(s.program / "DemoFarm.clb"));
    s.prompter.expectYesNo("Delete All Files of DemoFarm", true);
    dialog.Delete_Click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_FALSE(fs::exists(s.program / "DemoFarm.clb"));
    EXPECT_FALSE(fs::exists(s.program / "DemoFarm.dts"));
    EXPECT_TRUE(fs::exists(s.program / "English.txt"));
    EXPECT_EQ(w.List1->findText("DemoFarm"), -1);
    EXPECT_EQ(w.List1->findText("Alpha"), 0) << "the other location stays listed";
    EXPECT_FALSE(dialog.Delete->isEnabled()) << "nothing is chosen once the location is gone";
}

}  // namespace
}  // namespace avistrel::ui
