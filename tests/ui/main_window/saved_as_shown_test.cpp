// What a save writes is what the main window shows, and the program started again on the saved files
// shows it again: the calibration flock saved with its calibration is the current flock from then on
// and under a new name the location is whole; the optimum carried to the current diets is saved with
// its own prices, on closing too; saving keeps the diet grid's captions. Walked through the main
// window's own buttons, in English and in Portuguese with the decimal comma.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/main_window/location_list.h"
#include "core/main_window/run_optimisation.h"
#include "core/workspace/model_changes.h"
#include "support/english_texts.h"
#include "support/fresh_install.h"
#include "ui/main_window/box_commands.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/optimisation_commands.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;

// The current flock's boxes, its Current Calc figures and its diets as the window shows them.
std::vector<std::string> currentFlockShown(MainWindow& w) {
    std::vector<std::string> r;
    r.push_back("sex=" + std::to_string(w.ComboCurrSex->currentIndex()));
    for (QLineEdit* box :
         {w.textCurrLivewt, w.textCurrDiet, w.TextCurrFG, w.Text8, w.Text6, w.TextCostperTon})
        r.push_back(box->objectName().toStdString() + "=" + box->text().toStdString());
    const core::Grid& feed = w.grids.GridCurrFeed;
    for (int k = 1; k <= w.model().DietCount; ++k)
        for (int row = 0; row <= 4; ++row)
            r.push_back("diet" + std::to_string(k) + "." + std::to_string(row) + "=" +
                        feed.textMatrix(row, k));
    return r;
}

void growCurrentFlock(MainWindow& w, FreshInstall& s) {
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
        << ::testing::PrintToString(s.prompter.shown());
}

// The program started again over the same folder, in the language it was left in: the location
// chosen from the list and grown on its diets, as a user would.
std::vector<std::string> shownAfterRestart(const fs::path& program, const QString& location, int language,
                                           bool decimalComma) {
    core::ScriptedPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    MainWindow w(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
    EXPECT_TRUE(w.startUp());
    if (language != 0) w.switchLanguage(language);
    workspace.model().DecimalComma = decimalComma ? 1 : 0;
    const int i = w.List1->findText(location);
    EXPECT_GE(i, 0) << location.toStdString();
    w.List1->setCurrentIndex(i);
    emit w.List1->activated(i);
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command15->click();
    if (!w.currentFlock->dietWindow()) {
        ADD_FAILURE() << "no diet window";
        return {};
    }
    w.currentFlock->dietWindow()->Command4->click();
    w.Command1->click();
    EXPECT_TRUE(w.currentFlock->lastCurrentCalc().completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    return currentFlockShown(w);
}

struct SavingLanguage {
    const char* name;
    int language;
    bool decimalComma;
    const char* weight;  // 3 kg as the user types it
};
const SavingLanguage kSavingLanguages[] = {{"English", 0, false, "3.0"}, {"Portuguese", 1, true, "3,0"}};

// The demo location grown, in the language and number format of the case.
void growDemoIn(FreshInstall& s, const SavingLanguage& l) {
    s.runDemoCurrentCalc();
    if (l.language != 0) s.window->switchLanguage(l.language);
    s.model->DecimalComma = l.decimalComma ? 1 : 0;
}

// A mixed flock of 3 kg calibrated beside the demo's males of 2.8 kg.
void calibrateMixedFlock(FreshInstall& s, const SavingLanguage& l) {
    MainWindow& w = *s.window;
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    w.comboCalibSex->setCurrentIndex(kMixed);
    emit w.comboCalibSex->activated(kMixed);
    w.Text3->setText(l.weight);
    w.Text5->setText("42");
    w.Text4->setText(l.decimalComma ? "1,72" : "1.72");
    w.Command4->click();
    ASSERT_EQ(w.calibration->lastRun().end, core::RunCalibrationEnd::Accepted)
        << ::testing::PrintToString(s.prompter.shown());
}

// The calibration flock saved with its calibration is the location's flock from then on: the current
// flock's boxes show it at once, Current Calc grows it, nothing is left unsaved, and the program
// started again on the files grows the same flock on the same diets to the same figures.
TEST(SavedAsShownRoad, TheFlockSavedWithACalibrationIsTheFlockShown) {
    for (const SavingLanguage& l : kSavingLanguages) {
        SCOPED_TRACE(l.name);
        FreshInstall s(std::string("shown_calibration_") + l.name);
        MainWindow& w = *s.window;
        growDemoIn(s, l);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const std::string grownBefore = w.Text8->text().toStdString();
        calibrateMixedFlock(s, l);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(w.ComboCurrSex->currentIndex(), kMales) << "a fit alone changes no current flock";

        s.prompter.expectSaveFile(langText(*s.model, kTextSaveNewLocation), s.program / "DemoFarm.clb");
        w.CommandSave->click();
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        const std::vector<std::string> stg = readTextLines(s.program / "DemoFarm.stg");
        ASSERT_GT(stg.size(), 5u);
        EXPECT_EQ(flockSexFromText(*s.model, stg[2]), std::optional<int>(kMixed)) << stg[2];
        EXPECT_EQ(stg[4], "3.0");

        // Shown as saved: the mixed flock of 3 kg, none of the males' figures beside it.
        EXPECT_EQ(w.ComboCurrSex->currentIndex(), kMixed);
        EXPECT_EQ(TextToDouble(CommaToPoint(w.textCurrLivewt->text().toStdString())), 3.0)
            << w.textCurrLivewt->text().toStdString();
        EXPECT_EQ(w.Text8->text().toStdString(), "") << "the males' cost per bird " << grownBefore;
        EXPECT_TRUE(s.workspace.changes().unsaved().empty());

        growCurrentFlock(w, s);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const std::vector<std::string> shown = currentFlockShown(w);
        EXPECT_NE(w.Text8->text().toStdString(), grownBefore);
        s.window.reset();
        EXPECT_EQ(shownAfterRestart(s.program, "DemoFarm", l.language, l.decimalComma), shown);
    }
}

// Saved under a new name typed in the location box, the calibration makes a whole location: every
// file the location in force has, its carcass set and the sale price of its birds among them, and
// the save's own files; the location list shows it, and it opens again as it was shown.
TEST(SavedAsShownRoad, ACalibrationSavedUnderANewNameIsAWholeLocation) {
    const SavingLanguage& l = kSavingLanguages[0];
    FreshInstall s("shown_calibration_new");
    MainWindow& w = *s.window;
    growDemoIn(s, l);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.prompter.expectInput("Enter the Price Received on sale of the birds  -  0", "3.5");
    w.PricedeBird->trigger();
    ASSERT_TRUE(fs::exists(s.program / "DemoFarmPrice.txt"));
    calibrateMixedFlock(s, l);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The name typed and the box left, as the user does on the way to the button.
    w.TextBox2->setText("HillFarm");
    w.boxCommands->TextBox2_LostFocus();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &w && top->isVisible()) top->close();  // the new name's units are as they are
    s.prompter.expectSaveFile(langText(*s.model, kTextSaveNewLocation), s.program / "HillFarm.clb");
    w.CommandSave->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());

    std::set<std::string> demoEndings, hillEndings;
    for (const fs::path& f : core::locationFilesPresent(s.program, "DemoFarm", true))
        demoEndings.insert(f.filename().string().substr(8));
    for (const fs::path& f : core::locationFilesPresent(s.program, "HillFarm", true))
        hillEndings.insert(f.filename().string().substr(8));
    EXPECT_EQ(hillEndings, demoEndings);
    for (const char* ending : {".crc", "Price.txt"})
        EXPECT_EQ(readTextLines(s.program / (std::string("HillFarm") + ending)),
                  readTextLines(s.program / (std::string("DemoFarm") + ending)))
            << ending;
    EXPECT_EQ(w.List1->currentText(), "HillFarm");
    EXPECT_EQ(w.Text1->text(), "HillFarm");
    EXPECT_TRUE(s.workspace.changes().unsaved().empty());

    growCurrentFlock(w, s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::vector<std::string> shown = currentFlockShown(w);
    const std::string profit = w.TextProfitperBird->text().toStdString();
    EXPECT_NE(profit.find_first_of("0123456789"), std::string::npos) << "priced birds: " << profit;
    s.window.reset();
    EXPECT_EQ(shownAfterRestart(s.program, "HillFarm", 0, false), shown);
}

const char* const kProposeRanges =
    "Do you want the program to create a set of min and max values? Click no if you have saved a set.  "
    "Be sure to adjust what is created to suit your own needs!";

// The optimum carried to the current diets without a Current Calc, saved on closing: the diet file
// holds the answer's prices beside its contents, as the diet grid shows them; the grid keeps its
// captions; and the program started again grows the answer.
TEST(SavedAsShownRoad, TheOptimumSavedOnClosingIsTheAnswerShown) {
    FreshInstall s("shown_transfer");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const core::Grid& feed = w.grids.GridCurrFeed;
    std::vector<std::string> captions;
    for (int r = 0; r < feed.rows(); ++r) captions.push_back(feed.textMatrix(r, 0));
    const std::string priceBefore = feed.textMatrix(2, 1);

    w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    s.prompter.expectYesNo(kProposeRanges, true);
    w.Command12->click();
    w.CommandOpt->click();
    const core::RunOptimisationResult answer = w.optimisation->lastRun();
    ASSERT_EQ(answer.end, core::RunOptimisationEnd::Accepted) << ::testing::PrintToString(s.prompter.shown());
    const core::Grid& report = w.optimisation->reportTables().Grid3;
    const std::string feedGain = report.textMatrix(1, 2);
    const double age = TextToDouble(report.textMatrix(1, 3));
    s.prompter.expectInput(langText(m, 16), "ALL Diets");
    w.CmdTrans->click();
    // Each diet at the price of the answer's formula, the Starter's cheaper than before.
    for (int k = 1; k <= m.DietCount; ++k)
        EXPECT_EQ(feed.textMatrix(2, k), showSig5(m, m.OptDietNutValue(k, 0))) << k;
    EXPECT_LT(TextToDouble(feed.textMatrix(2, 1)), TextToDouble(priceBefore));
    std::vector<std::string> diets;
    for (int k = 1; k <= m.DietCount; ++k)
        for (int r = 2; r <= 17; ++r) diets.push_back(CommaToPoint(feed.textMatrix(r, k)));
    s.prompter.expectYesNoCancel(core::unsavedWorkQuestion(m, s.workspace.changes().unsaved()),
                                 core::YesNoCancel::Yes);
    s.prompter.expectYesNo("Save to DemoFarm?", true);
    w.close();
    ASSERT_TRUE(w.ended());
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    for (int r = 0; r < feed.rows(); ++r) EXPECT_EQ(feed.textMatrix(r, 0), captions[r]) << r;
    // The diet file holds the diets as shown, price and contents alike.
    const std::vector<std::string> lines = readTextLines(s.program / "DemoFarm.dts");
    std::vector<std::string> saved;
    for (int k = 1; k <= m.DietCount; ++k)
        for (int r = 2; r <= 17; ++r) {
            const std::string& line = lines.at(static_cast<std::size_t>(18 * (k - 1) + r));
            saved.push_back(line.substr(line.find('\t') + 1));
        }
    EXPECT_EQ(saved, diets);
    s.window.reset();

    const std::vector<std::string> again = shownAfterRestart(s.program, "DemoFarm", 0, false);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again[3], "TextCurrFG=" + feedGain);
    EXPECT_EQ(again[4], "Text8=" + FormatSig4(answer.bestCost));
    EXPECT_NEAR(TextToDouble(again[5].substr(6)), age, 0.05) << again[5];
}

// Saving everything of the current flock leaves the diet grid's captions as the window names them,
// in either language.
TEST(SavedAsShownRoad, SaveAllCurrentKeepsTheDietGridCaptions) {
    for (const SavingLanguage& l : kSavingLanguages) {
        SCOPED_TRACE(l.name);
        FreshInstall s(std::string("shown_captions_") + l.name);
        MainWindow& w = *s.window;
        growDemoIn(s, l);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const core::Grid& feed = w.grids.GridCurrFeed;
        std::vector<std::string> captions;
        for (int r = 0; r < feed.rows(); ++r) captions.push_back(feed.textMatrix(r, 0));
        EXPECT_NE(captions[4], s.model->NutShortNames(5)) << "the energy row as the window names it";
        s.prompter.expectYesNo(langTextWith(*s.model, kTextSaveToLocation, {"DemoFarm"}), true);
        w.CommandSaveCurr->click();
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        std::vector<std::string> after;
        for (int r = 0; r < feed.rows(); ++r) after.push_back(feed.textMatrix(r, 0));
        EXPECT_EQ(after, captions);
        // The file keeps its own labels.
        const std::string energy = readTextLines(s.program / "DemoFarm.dts").at(4);
        EXPECT_EQ(energy.substr(0, energy.find('\t')), s.model->NutShortNames(5));
    }
}

}  // namespace
}  // namespace avistrel::ui
