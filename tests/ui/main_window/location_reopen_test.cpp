// A location saved by each of the main window's save commands, to its own name or a new one, and
// opened again after a restart of the program gives the Current Calc it was saved from; what the
// user set for a location (the sale price of a bird, observed weights, a copy's name) comes back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/main_window/location_list.h"
#include "support/fresh_install.h"
#include "support/restart.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/requirements/calib_numbers_window.h"
#include "ui/requirements/observed_weights_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;
using testing::Restart;

// The result boxes and the feed row of a Current Calc, as the window shows them.
std::vector<std::string> resultsOf(MainWindow& w) {
    std::vector<std::string> r;
    for (QLineEdit* box :
         {w.textCurrLivewt, w.TextCurrFG, w.Text8, w.Text6, w.TextCostperTon, w.TextProfitperBird})
        r.push_back(box->objectName().toStdString() + "=" + box->text().toStdString());
    for (int k = 1; k <= 4; ++k)
        r.push_back("feed" + std::to_string(k) + "=" + w.grids.GridCurrFeed.textMatrix(3, k));
    return r;
}

enum class Save { Calibration, WithoutCalibration, AllCurrent };

struct SaveCase {
    const char* name;
    Save command;
    bool newName;
};

class LocationReopenTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(LocationReopenTest, TheLocationOpenedAgainGivesTheCurrentCalcItWasSavedFrom) {
    const SaveCase& c = GetParam();
    FreshInstall s(std::string("reopen_") + c.name);
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    const std::vector<std::string> start = resultsOf(w);
    const std::string target = c.newName ? "HillFarm" : "DemoFarm";
    const fs::path stg = s.program / (target + ".stg");

    switch (c.command) {
        case Save::Calibration:
            w.SSTab1->setCurrentIndex(core::kCalibrationTab);
            w.Command4->click();
            ASSERT_EQ(w.calibration->lastRun().end, core::RunCalibrationEnd::Accepted);
            w.TextBox2->setText(QString::fromStdString(target));
            s.prompter.expectSaveFile("Save New Location", s.program / (target + ".clb"));
            w.CommandSave->click();
            break;
        case Save::WithoutCalibration:
            w.SSTab1->setCurrentIndex(core::kCalibrationTab);
            w.TextBox2->setText(QString::fromStdString(target));
            if (!c.newName)
                s.prompter.expectYesNo(
                    "A location named DemoFarm is already in that folder.  Replace its files?", true);
            w.CommandSAveNew->click();
            break;
        case Save::AllCurrent:
            s.prompter.expectYesNo("Save to DemoFarm?", !c.newName);
            if (c.newName) {
                s.prompter.expectInput("Enter the New Name", target)
                    .expectYesNo("Store in Same Directory?", true)
                    .expectYesNo("Continue to work with Location HillFarm not DemoFarm", true);
            }
            w.CommandSaveCurr->click();
            break;
    }
    // One question at most about the files a save replaces, none for each file it writes.
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    ASSERT_TRUE(fs::exists(stg));
    // Ages where ages belong: the programme's end ages of 10, 22 and 32 days, a whole growout last.
    const std::vector<std::string> lines = readTextLines(stg);
    EXPECT_EQ(lines.front(), target);
    for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
        if (lines[i] != "\"" + langText(*s.model, kTextDietEndAgeDays) + "\"") continue;
        EXPECT_EQ(lines[i + 1], " 10");
        EXPECT_EQ(lines[i + 2], " 22");
        EXPECT_EQ(lines[i + 3], " 32");
    }

    // The numbers the program gives now, with what was just saved in force.
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
        << ::testing::PrintToString(s.prompter.shown());
    const std::vector<std::string> saved = resultsOf(w);
    // Saving the current flock changes nothing of its numbers.
    if (c.command == Save::AllCurrent) {
        EXPECT_EQ(saved, start);
    }
    s.window.reset();

    Restart again(s.program);
    again.currentCalc(QString::fromStdString(target));
    EXPECT_EQ(resultsOf(*again.window), saved);
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
    // Nothing of the save was left half done.
    for (const auto& e : fs::directory_iterator(s.program))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(SaveCommands, LocationReopenTest,
                         ::testing::Values(SaveCase{"calibration_same", Save::Calibration, false},
                                           SaveCase{"calibration_new", Save::Calibration, true},
                                           SaveCase{"without_same", Save::WithoutCalibration, false},
                                           SaveCase{"without_new", Save::WithoutCalibration, true},
                                           SaveCase{"all_same", Save::AllCurrent, false},
                                           SaveCase{"all_new", Save::AllCurrent, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocationReopenRoad, WhatTheUserSetForALocationComesBackAfterARestart) {
    FreshInstall s("reopen_kept");
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    ASSERT_EQ(w.TextProfitperBird->text().trimmed(), "-");

    // The sale price of a bird.
    s.prompter.expectInput("Enter the Price Received on sale of the birds  -  0", "3.5");
    w.PricedeBird->trigger();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    w.Command1->click();
    const std::vector<std::string> priced = resultsOf(w);
    ASSERT_NE(w.TextProfitperBird->text().trimmed(), "-");

    // Observed weights for the calibration, saved and returned.
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    w.CommandCalibWts->click();
    ObservedWeightsWindow* weights = w.calibration->observedWeightsWindow();
    ASSERT_NE(weights, nullptr);
    const char* rows[][4] = {{"7", "0", "0.19", "0"}, {"14", "0", "0.52", "0"}, {"21", "0", "1.05", "0"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) weights->Grid1.setTextMatrix(r + 1, c, rows[r][c]);
    weights->Command1->click();
    ASSERT_EQ(s.model->ObservedCount, 3);

    // The growth curve edited in the calibration numbers window shows the same on the tab's grid.
    w.Command4->click();
    ASSERT_EQ(w.calibration->lastRun().end, core::RunCalibrationEnd::Accepted);
    w.CommandCalibNo->click();
    CalibNumbersWindow* numbers = w.calibration->calibNumbersWindow();
    ASSERT_NE(numbers, nullptr);
    numbers->TextWtMales->setText("40.0");
    numbers->Command1->click();
    EXPECT_EQ(s.model->GrowthParam(kMales, 0), 40.0);
    EXPECT_EQ(std::stod(w.grids.GridCalibNo.textMatrix(1, 1)), 40.0);
    // A double click on the tab's grid closes it: the edit stands.
    w.calibration->GridCalibNo_DblClick(1);
    EXPECT_EQ(s.model->GrowthParam(kMales, 0), 40.0);
    numbers->close();

    // Loading the saved calibration again discards the fit: nothing of it is left to save or shown.
    s.prompter.expectOpenFile(langText(*s.model, kTextLoadCalibValues), s.program / "DemoFarm.cal");
    w.CmdCalibReload->click();
    EXPECT_TRUE(w.CommandSave->styleSheet().isEmpty()) << "no fit left to save";
    EXPECT_EQ(std::stod(w.grids.GridCalibNo.textMatrix(1, 1)), s.model->GrowthParam(kMales, 0));
    EXPECT_NE(s.model->GrowthParam(kMales, 0), 40.0);

    // A copy of the location names itself in its settings.
    s.prompter.expectSaveFile("Save New Location", s.program / "FarmB");
    w.CopyComplex->trigger();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(readTextLines(s.program / "FarmB.stg").front(), "FarmB");
    s.window.reset();

    Restart again(s.program);
    again.currentCalc("DemoFarm");
    EXPECT_EQ(resultsOf(*again.window), priced) << "the sale price came back";
    EXPECT_EQ(again.workspace.model().BirdPrice, 3.5);
    const DataModel& m = again.workspace.model();
    ASSERT_EQ(m.ObservedCount, 3) << "the observed weights came back";
    EXPECT_EQ(m.ObservedAge(3), 21);
    EXPECT_EQ(m.ObservedWeights(kMales, 2), 0.52);
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
}

// A calibration of a flock of another sex than the current flock's, saved with the location: the
// current flock keeps its sex and programme meanwhile, the files keep the programme's change ages,
// and the location opened again (on the calibrated flock's sex, as saved) feeds every diet of the
// programme and grows to the figures it gave before the restart.
TEST(LocationReopenRoad, ACalibrationOfAnotherSexKeepsTheDietProgramme) {
    FreshInstall s("reopen_mixed_calibration");
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    const DataModel& m = *s.model;
    ASSERT_EQ(m.FlockSex, kMales);
    std::vector<double> ages;
    for (int k = 1; k <= 4; ++k) ages.push_back(m.DietEndAge(kMales, k));
    // Changes at 10, 22 and 32 days; the last diet ends with the growout.
    ASSERT_EQ(std::vector<double>(ages.begin(), ages.begin() + 3), (std::vector<double>{10, 22, 32}));
    ASSERT_EQ(ages[3], m.FinalAge);

    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    w.comboCalibSex->setCurrentIndex(kMixed);
    emit w.comboCalibSex->activated(kMixed);
    w.Command4->click();
    ASSERT_EQ(w.calibration->lastRun().end, core::RunCalibrationEnd::Accepted)
        << ::testing::PrintToString(s.prompter.shown());
    EXPECT_EQ(m.FlockSex, kMales);
    EXPECT_EQ(w.ComboCurrSex->currentIndex(), kMales);
    s.prompter.expectSaveFile("Save New Location", s.program / "DemoFarm.clb");
    w.CommandSave->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());

    // Both files hold the programme's change ages.
    const std::vector<std::string> stg = readTextLines(s.program / "DemoFarm.stg");
    const auto label = std::find(stg.begin(), stg.end(), "\"" + langText(m, kTextDietEndAgeDays) + "\"");
    ASSERT_NE(label, stg.end());
    ASSERT_GT(std::distance(label, stg.end()), 4);
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(std::stod(*(label + k)), ages[k - 1], 1e-9) << k;
    const std::vector<std::string> clb = readTextLines(s.program / "DemoFarm.clb");
    const auto line = std::find_if(
        clb.begin(), clb.end(), [](const std::string& l) { return l.starts_with("\"Change Age, days\""); });
    ASSERT_NE(line, clb.end());
    EXPECT_EQ(*line, "\"Change Age, days\"\t10.0\t22.0\t32.0\t" + FormatSig3(ages[3]) + " ");

    // The flock the location is saved with, on its programme, in this session.
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.ComboCurrSex->setCurrentIndex(kMixed);
    emit w.ComboCurrSex->activated(kMixed);
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
        << ::testing::PrintToString(s.prompter.shown());
    const std::vector<std::string> saved = resultsOf(w);
    for (int k = 1; k <= 4; ++k) EXPECT_GT(TextToDouble(w.grids.GridCurrFeed.textMatrix(3, k)), 0) << k;
    s.window.reset();

    Restart again(s.program);
    again.currentCalc("DemoFarm");
    EXPECT_EQ(resultsOf(*again.window), saved);
    const DataModel& back = again.workspace.model();
    EXPECT_EQ(back.FlockSex, kMixed);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(back.DietEndAge(kMixed, k), ages[k - 1]) << k;
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
}

// A restriction file that holds the limits of a diet past the location's programme (a fifth diet of
// a four-diet programme): the location chosen has them, Save All Current writes them again, and the
// program started again has them still.
TEST(LocationReopenRoad, TheLimitsOfADietPastTheProgrammeOutliveASave) {
    FreshInstall s("reopen_fifth_diet_limits");
    MainWindow& w = *s.window;
    const fs::path file = s.program / "DemoFarmrestrict.dat";
    std::vector<std::string> lines = readTextLines(file);
    // The nutrient minimums end at the first section's end, the maximums at the second's.
    std::vector<std::string> withFifth;
    int section = 0;
    for (const std::string& line : lines) {
        if (line.starts_with("0 ")) {
            if (section == 0) withFifth.push_back(" 5             2            20.000");
            if (section == 1) withFifth.push_back(" 5             2            22.000");
            ++section;
        }
        withFifth.push_back(line);
    }
    ASSERT_EQ(section, 4);
    std::string text;
    for (const std::string& line : withFifth) text += line + "\r\n";
    std::ofstream(file, std::ios::binary) << text;

    s.runDemoCurrentCalc();
    ASSERT_EQ(s.model->DietCount, 4);
    EXPECT_EQ(s.model->NutRestrict(5, kMin, 2), 20);
    EXPECT_EQ(s.model->NutRestrict(5, kMax, 2), 22);
    s.prompter.expectYesNo("Save to DemoFarm?", true);
    w.CommandSaveCurr->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    s.window.reset();

    Restart again(s.program);
    again.choose("DemoFarm");
    const DataModel& back = again.workspace.model();
    EXPECT_EQ(back.NutRestrict(5, kMin, 2), 20);
    EXPECT_EQ(back.NutRestrict(5, kMax, 2), 22);
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui

namespace avistrel::ui {
namespace {

TEST(LocationReopenRoad, TheFirstCurrentCalcAfterTheListWasRefilledRunsAtOnce) {
    FreshInstall s("reopen_first_calc");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    // The list refilled, as a save does; then the user leaves it for Current Calc.
    w.locationCommands->AddList1();
    emit w.List1->lineEdit()->editingFinished();
    ASSERT_TRUE(s.prompter.done()) << "leaving the list chose nothing: "
                                   << ::testing::PrintToString(s.prompter.problems());
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command1->click();
    EXPECT_TRUE(w.currentFlock->lastCurrentCalc().completed())
        << ::testing::PrintToString(s.prompter.shown());
    EXPECT_EQ(w.Text8->text(), "1.815");
}

}  // namespace
}  // namespace avistrel::ui
