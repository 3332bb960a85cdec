// The calibration tab on a fresh installation, driven through the window's own handlers: the demo
// location fills the tab from its calibration inputs, Run Calibration shows what the core's fit
// comes to with its verdict, and a calibration saved to a new location reloads to the same numbers.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/main_window/location_list.h"
#include "core/main_window/run_calibration.h"
#include "core/workspace/model_changes.h"
#include "support/fresh_install.h"
#include "ui/main_window/calibration_commands.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;

std::string fileText(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> filesOf(const fs::path& folder, const std::string& name) {
    std::map<std::string, std::string> files;
    for (const fs::path& f : core::locationFilesPresent(folder, name, true))
        files[f.filename().string()] = fileText(f);
    return files;
}

// The fitted numbers the tab shows: the two result boxes and the calibration-number grid.
struct Shown {
    std::string Text7, TextFinalAge;
    std::vector<std::string> calibNo;
    bool operator==(const Shown&) const = default;
};

Shown shownOf(const MainWindow& w) {
    Shown s{w.Text7->text().toStdString(), w.TextFinalAge->text().toStdString(), {}};
    for (int r = 1; r <= 5; ++r)
        for (int c = 0; c <= 2; ++c) s.calibNo.push_back(w.grids.GridCalibNo.textMatrix(r, c));
    return s;
}

TEST(CalibrationWindowTest, DemoFarmFillsTheTabAndRunCalibrationShowsTheCoresFit) {
    FreshInstall s("calibration_run");
    MainWindow& w = *s.window;
    EXPECT_FALSE(w.Command4->isEnabled()) << "Run Calibration waits for a flock";

    s.choose("DemoFarm");
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    // The demo's calibration flock is on the tab, ready to run.
    EXPECT_EQ(w.TextBox2->text(), "DemoFarm");
    EXPECT_EQ(w.Text3->text(), "2.8");
    EXPECT_EQ(w.Text4->text(), "1.53");
    EXPECT_EQ(w.Text5->text(), "39");
    EXPECT_EQ(w.TextCalibDiet->text(), "4");
    EXPECT_EQ(w.comboCalibSex->currentIndex(), kMales);
    EXPECT_EQ(w.grids.GridCalibFeed.textMatrix(0, 1), "Starter");
    EXPECT_EQ(w.grids.GridCalibFeed.textMatrix(4, 4), "3175");
    EXPECT_EQ(w.grids.gridCalibTemp.textMatrix(1, 1), "32");
    EXPECT_TRUE(w.Command4->isEnabled());
    EXPECT_TRUE(w.Command4->styleSheet().contains("80ff80", Qt::CaseInsensitive)) << "ready to run";

    // The core's own fit of the same flock, on a copy of everything the window holds.
    auto model = std::make_unique<DataModel>(*s.model);
    core::MainGrids grids = w.grids;
    core::CalibrationTab tab = w.calibration->tab();
    tab.Text3 = "2.8", tab.Text4 = "1.53", tab.Text5 = "39", tab.TextCalibDiet = "4";
    tab.comboCalibSex = kMales, tab.TextBox2 = "DemoFarm";
    core::ScriptedPrompter quiet;
    const core::RunCalibrationResult expected = core::RunCalibration(*model, grids, quiet, tab);
    ASSERT_EQ(expected.end, core::RunCalibrationEnd::Accepted) << tab.verdict;

    w.Command4->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    const core::RunCalibrationResult& run = w.calibration->lastRun();
    EXPECT_EQ(run.end, core::RunCalibrationEnd::Accepted);
    EXPECT_EQ(w.Text7->text().toStdString(), tab.Text7);
    EXPECT_EQ(w.TextFinalAge->text().toStdString(), tab.TextFinalAge);
    for (int r = 1; r <= 5; ++r)
        for (int c = 0; c <= 2; ++c)
            EXPECT_EQ(w.grids.GridCalibNo.textMatrix(r, c), grids.GridCalibNo.textMatrix(r, c))
                << r << "," << c;
    for (int sex : {kMales, kFemales})
        for (int p = 0; p <= 3; ++p) EXPECT_EQ(s.model->GrowthParam(sex, p), model->GrowthParam(sex, p));
    // Accepted, shown plainly; the stages are over.
    EXPECT_FALSE(w.LabelCalibVerdict->isHidden());
    EXPECT_EQ(w.LabelCalibVerdict->text().toStdString(), langText(*s.model, kTextCalibAccepted));
    EXPECT_FALSE(w.GridCalibNo->isHidden());
    EXPECT_TRUE(w.Label32->isHidden()) << "Working is hidden at the end";
    EXPECT_TRUE(w.Command4->styleSheet().isEmpty()) << "Run Calibration back to the button face";
    EXPECT_TRUE(w.CommandSave->styleSheet().contains("80ff80", Qt::CaseInsensitive))
        << "Save Calibration lit";

    // The double click on the final age names the fit's weights and feed-to-gain of each sex.
    s.prompter.expectMessage(core::finalAgeSummary(*s.model));
    w.calibration->TextFinalAge_DblClick();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// The tip the calibration numbers show under the pointer.
std::string tipShown(MainWindow& w) {
    QToolTip::hideText();
    QWidget* cells = w.GridCalibNo->viewport();
    const QPoint at(5, 5);
    QHelpEvent help(QEvent::ToolTip, at, cells->mapToGlobal(at));
    QApplication::sendEvent(cells, &help);
    return QToolTip::text().toStdString();
}

// The fit's numbers tell how to close them, in the language chosen when the fit ran and in each
// language chosen after it.
TEST(CalibrationWindowTest, TheFittedNumbersTipFollowsTheLanguage) {
    FreshInstall s("calibration_tip");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    EXPECT_EQ(tipShown(w), "") << "no tip before a fit";
    w.Command4->click();
    ASSERT_EQ(w.calibration->lastRun().end, core::RunCalibrationEnd::Accepted);
    EXPECT_EQ(tipShown(w), "Double Click to Close");
    w.PortChoice->trigger();
    EXPECT_EQ(tipShown(w), "Clique duas vezes para Fechar");
    w.EnglishChoice->trigger();
    EXPECT_EQ(tipShown(w), "Double Click to Close");
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

TEST(CalibrationWindowTest, ACalibrationSavedToANewLocationReloadsToTheSameNumbers) {
    FreshInstall s("calibration_save");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    w.Command4->click();
    ASSERT_EQ(w.calibration->lastRun().end, core::RunCalibrationEnd::Accepted);
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    const Shown fitted = shownOf(w);
    double params[3][4];
    for (int sex : {kMales, kFemales})
        for (int p = 0; p <= 3; ++p) params[sex][p] = s.model->GrowthParam(sex, p);
    const auto demoBefore = filesOf(s.program, "DemoFarm");

    w.TextBox2->setText("Hill Farm");
    // The dialog is the one question of the save: none follows for each file written.
    s.prompter.expectSaveFile("Save New Location", s.program / "HillFarm.clb");
    w.CommandSave->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(w.TextBox2->text(), "HillFarm") << "the name the dialog chose";
    EXPECT_TRUE(w.CommandSave->styleSheet().isEmpty()) << "Save Calibration back to the button face";
    ASSERT_GE(w.List1->findText("HillFarm"), 0) << "the new location is listed";
    EXPECT_EQ(filesOf(s.program, "DemoFarm"), demoBefore) << "the demo location is left as it was";

    // Another location in between, so that nothing of the fit is left in memory: cleared by hand, as
    // one change of the session's work.
    core::Change byHand(s.workspace, nullptr);
    for (int sex : {kMales, kFemales})
        for (int p = 0; p <= 3; ++p) s.model->GrowthParam(sex, p) = 0;
    w.Text3->clear();
    w.Text7->clear();
    w.TextFinalAge->clear();
    w.grids.GridCalibFeed.setTextMatrix(4, 2, "");
    byHand.commit();

    // The growth numbers cleared by hand are the session's work: left unsaved. HillFarm was saved
    // with the restrictions in force, which it comes with unasked.
    s.prompter.expectYesNoCancel(
        core::unsavedWorkQuestion(*s.model, s.workspace.changes().unsaved(), kTextSaveBeforeLocation),
        core::YesNoCancel::No);
    s.choose("HillFarm");
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(s.model->LocationName, "HillFarm");
    EXPECT_EQ(w.TextBox2->text(), "HillFarm");
    EXPECT_EQ(w.Text3->text(), "2.8");
    EXPECT_EQ(w.TextFinalAge->text().toStdString(), fitted.TextFinalAge);
    EXPECT_EQ(w.grids.GridCalibFeed.textMatrix(4, 2), "3075");
    for (int sex : {kMales, kFemales})
        for (int p = 0; p <= 3; ++p)
            EXPECT_NEAR(s.model->GrowthParam(sex, p), params[sex][p], 1e-9 * std::abs(params[sex][p]))
                << "sex " << sex << ", parameter " << p;
    EXPECT_TRUE(w.Command4->isEnabled());
}

// Save Calibration with a value its own reader would refuse (protein 150 % in a calibration diet, which
// the diet's cell lets through) writes nothing: one message names the file, line and field, the new
// location is not made, and the location in force keeps its files and stays the one in force.
TEST(CalibrationWindowTest, ASaveItsReadersWouldRefuseWritesNothing) {
    FreshInstall s("calibration_refused");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    w.Command4->click();
    ASSERT_EQ(w.calibration->lastRun().end, core::RunCalibrationEnd::Accepted);
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    const auto demoBefore = filesOf(s.program, "DemoFarm");

    w.grids.GridCalibFeed.setTextMatrix(5, 2, "150");
    w.TextBox2->setText("Hill Farm");
    s.prompter.expectSaveFile("Save New Location", s.program / "HillFarm.clb");
    s.prompter.expectMessage("The file is not saved: the program would refuse to read it back. " +
                             (s.program / "HillFarm.cal").string() +
                             ", line 9: diet 2, Protein 150 lies outside its range 0 to 100\n"
                             "Nothing of HillFarm was saved: its files are as they were.");
    w.CommandSave->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_TRUE(filesOf(s.program, "HillFarm").empty()) << "no file of the new location";
    EXPECT_LT(w.List1->findText("HillFarm"), 0) << "no new location listed";
    EXPECT_EQ(filesOf(s.program, "DemoFarm"), demoBefore) << "the demo location is left as it was";
    EXPECT_EQ(s.model->LocationName, "DemoFarm") << "the program goes on with the location it had";
    EXPECT_EQ(s.model->CalibFileName, "DemoFarm.clb");
}

// The calibration diets' cells take what their calibration-inputs file takes, row by row (the grid
// names its nutrients without a unit, so the row says what a value is): what the save would refuse,
// the cell refuses as it is typed, keeping what it held.
TEST(CalibrationWindowTest, DietCellsRefuseWhatTheSaveWouldRefuse) {
    FreshInstall s("calibration_cells");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    core::Grid& feed = w.grids.GridCalibFeed;
    struct Case {
        int row;
        const char* typed;
        bool taken;
    };
    const Case cases[] = {
        {2, "-0.1", false},   // feed cost
        {3, "25", false},     // feed amount, kg
        {4, "20000", false},  // energy, kcal/kg
        {4, "3000", true},    //
        {5, "150", false},    // protein, %
        {5, "22.5", true},    //
        {17, "101", false},   // valine, %
        {17, "", true},       // an empty cell is no value
    };
    for (const Case& c : cases) {
        feed.setTextMatrix(c.row, 2, "7");
        const std::size_t told = s.prompter.shown().size();
        // Through the cell editor's door, so that the grid's check of a typed value applies.
        QAbstractItemModel* cells = w.GridCalibFeed->model();
        cells->setData(cells->index(c.row - feed.fixedRows(), 2), QString::fromUtf8(c.typed), Qt::EditRole);
        s.prompter.forget();  // the refusal is the message the cell gives
        EXPECT_EQ(s.prompter.shown().size() - told, c.taken ? 0u : 1u) << c.row << " " << c.typed;
        if (c.taken)
            EXPECT_NE(feed.textMatrix(c.row, 2), "7") << c.row << " " << c.typed;
        else
            EXPECT_EQ(feed.textMatrix(c.row, 2), "7") << c.row << " " << c.typed;
    }
}

}  // namespace
}  // namespace avistrel::ui
