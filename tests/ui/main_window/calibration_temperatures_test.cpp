// The weekly temperatures of the current flock beside a calibration. A fit alone grows the calibration
// flock in the calibration's temperatures and leaves the current flock's as its grid shows them, for
// Save All Current to write; a calibration saved makes its flock the location's, temperatures too, and
// the current flock's grid shows them as the settings file holds them and the location reopens with
// them. Walked through the main window's own buttons, in English and in Portuguese with the decimal
// comma.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/workspace/model_changes.h"
#include "core/workspace/workspace.h"
#include "platform/qt/qt_clipboard.h"
#include "support/fresh_install.h"
#include "support/scripted_prompter.h"
#include "support/typing.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;

struct TemperatureCase {
    const char* name;
    int language;
    bool decimalComma;
    const char* weight;  // 3 kg as the user types it
};
const TemperatureCase kCases[] = {{"English", 0, false, "3.0"}, {"Portuguese", 1, true, "3,0"}};

constexpr int kWeek = 6;

double shownTemperature(const MainWindow& w, int week) {
    return TextToDouble(CommaToPoint(w.grids.GridCurrTemp.textMatrix(week, 1)));
}

// Current Calc's final age, feed to gain and cost per bird as the current flock's boxes show them.
std::vector<std::string> grownFigures(const MainWindow& w) {
    return {w.Text6->text().toStdString(), w.TextCurrFG->text().toStdString(), w.Text8->text().toStdString()};
}

// The weekly temperature the location's settings file holds.
double savedTemperature(const FreshInstall& s, int week) {
    auto read = std::make_unique<DataModel>(*s.model);
    readSettingsFile(*read, s.program / "DemoFarm.stg");
    return read->WeekTemp(week);
}

// The demo grown in the case's language, 24 degrees typed for week 6 of the current flock and saved
// with Save All Current, then a mixed flock of 3 kg calibrated in the calibration's own temperatures.
void typedTemperatureThenFit(FreshInstall& s, const TemperatureCase& c) {
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (c.language != 0) w.switchLanguage(c.language);
    s.model->DecimalComma = c.decimalComma ? 1 : 0;
    EXPECT_TRUE(testing::editCell(w.GridCurrTemp, kWeek, 1, "24"));
    s.prompter.expectYesNo(langTextWith(*s.model, kTextSaveToLocation, {"DemoFarm"}), true);
    w.CommandSaveCurr->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    ASSERT_EQ(savedTemperature(s, kWeek), 24);

    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    ASSERT_NE(TextToDouble(CommaToPoint(w.grids.gridCalibTemp.textMatrix(kWeek, 1))), 24)
        << "the calibration keeps temperatures of its own";
    w.comboCalibSex->setCurrentIndex(kMixed);
    emit w.comboCalibSex->activated(kMixed);
    w.Text3->setText(c.weight);
    w.Command4->click();
    ASSERT_EQ(w.calibration->lastRun().end, core::RunCalibrationEnd::Accepted)
        << ::testing::PrintToString(s.prompter.shown());
}

TEST(CalibrationTemperatures, AFitAloneLeavesTheCurrentFlocksTemperaturesForSaveAllCurrent) {
    for (const TemperatureCase& c : kCases) {
        SCOPED_TRACE(c.name);
        FreshInstall s(std::string("fit_temperatures_") + c.name);
        MainWindow& w = *s.window;
        typedTemperatureThenFit(s, c);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(s.model->WeekTemp(kWeek), 24);
        EXPECT_EQ(shownTemperature(w, kWeek), 24);
        EXPECT_FALSE(s.workspace.changes().unsaved().has(core::ModelPart::WeekTemperatures));

        s.prompter.expectYesNo(langTextWith(*s.model, kTextSaveToLocation, {"DemoFarm"}), true);
        w.CommandSaveCurr->click();
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        EXPECT_EQ(savedTemperature(s, kWeek), 24) << "written as the current flock's grid shows it";
    }
}

TEST(CalibrationTemperatures, ACalibrationSavedShowsItsTemperaturesAsTheLocationReopensWithThem) {
    for (const TemperatureCase& c : kCases) {
        SCOPED_TRACE(c.name);
        FreshInstall s(std::string("saved_temperatures_") + c.name);
        MainWindow& w = *s.window;
        typedTemperatureThenFit(s, c);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const double calibration = s.model->CalibTempByWeek(kWeek);

        s.prompter.expectSaveFile(langText(*s.model, kTextSaveNewLocation), s.program / "DemoFarm.clb");
        w.CommandSave->click();
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        EXPECT_EQ(savedTemperature(s, kWeek), calibration);
        EXPECT_EQ(s.model->WeekTemp(kWeek), calibration);
        EXPECT_EQ(shownTemperature(w, kWeek), calibration) << "the current flock shows what was saved";
        EXPECT_TRUE(s.workspace.changes().unsaved().empty());

        w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        w.Command1->click();
        ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
            << ::testing::PrintToString(s.prompter.shown());
        const std::vector<std::string> grown = grownFigures(w);
        EXPECT_NE(grown[2], "");
        s.window.reset();

        // Started again on the files, the location chosen grows the same flock in the same weeks.
        core::ScriptedPrompter prompter;
        platform::QtClipboard clipboard;
        core::Workspace workspace{prompter, clipboard};
        MainWindow again(workspace, ProgramPaths{AVISTREL_DATA_DIR, s.program});
        ASSERT_TRUE(again.startUp());
        if (c.language != 0) again.switchLanguage(c.language);
        workspace.model().DecimalComma = c.decimalComma ? 1 : 0;
        const int i = again.List1->findText("DemoFarm");
        ASSERT_GE(i, 0);
        again.List1->setCurrentIndex(i);
        emit again.List1->activated(i);
        EXPECT_EQ(shownTemperature(again, kWeek), calibration);
        again.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        again.Command1->click();
        ASSERT_TRUE(again.currentFlock->lastCurrentCalc().completed())
            << ::testing::PrintToString(prompter.shown());
        EXPECT_EQ(grownFigures(again), grown);
        EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    }
}

}  // namespace
}  // namespace avistrel::ui
