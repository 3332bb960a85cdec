// A location chosen after any work holds what a fresh start choosing it holds, field for field, and
// gives the same Current Calc; a choice refused leaves the program on the location it had, or on
// none, and a later save asks for a name; what the user types on the current flock is saved and is
// work to save; diets cleared from the grid are too.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/main_window/diet_grid.h"
#include "core/workspace/model_changes.h"
#include "platform/qt/window_opening.h"
#include "support/fresh_install.h"
#include "support/model_diff.h"
#include "support/refused_location.h"
#include "support/restart.h"
#include "support/typing.h"
#include "ui/diets/diet_window.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/flock/flock_definition_window.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/number_boxes.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using core::ModelPart;
using core::ModelParts;
using testing::currentCalcOnItsDiets;
using testing::FreshInstall;
using testing::Restart;
using testing::writeRefusedLocation;

// What the window shows of a Current Calc: the result boxes and the feed row.
std::vector<std::string> results(MainWindow& w) {
    std::vector<std::string> r;
    for (QLineEdit* box : {w.textCurrLivewt, w.TextCurrFG, w.Text8, w.Text6, w.TextCostperTon})
        r.push_back(box->objectName().toStdString() + "=" + box->text().toStdString());
    for (int k = 1; k <= 4; ++k) r.push_back("feed=" + w.grids.GridCurrFeed.textMatrix(core::kFeedRow, k));
    return r;
}

// Every cell of a grid, text and back colour, as a list that a failure shows.
std::vector<std::string> cellsOf(const core::Grid& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            out.push_back(std::to_string(r) + "," + std::to_string(c) + " " + g.textMatrix(r, c) + " #" +
                          std::to_string(g.cellBackColour(r, c)));
    return out;
}

void closeOtherWindows(const QWidget& main) {
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != &main && other->isVisible() && other->isWindow()) other->close();
    QApplication::processEvents();
}

// The files of a folder, by name.
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// Types over a box as the user does; the box is taken when the next command checks it.
void typeOver(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The density sweep of the issue tried on the flock-density window and cancelled: the Current Calc
// after it, and DemoFarm chosen again after a session of other work, give what they gave before.
TEST(LocationFreshRoad, ALocationChosenAfterASessionIsWhatAFreshStartChoosingItGives) {
    FreshInstall s("fresh_session");
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    const std::vector<std::string> first = results(w);
    EXPECT_EQ(w.Text6->text().trimmed().toStdString(), "38.9");

    // Flock Density: 12 birds a square metre, Evaluate Density, Cancel.
    w.FlockDensity->trigger();
    auto* density = platform::openWindowOf<FlockDefinitionWindow>();
    ASSERT_NE(density, nullptr);
    const double birdsBefore = s.model->Density(1);
    density->txtBirdNo->setText("12");
    density->txtDaysOpen->setText("10");
    density->txtBVal->setText("2.5");
    density->TextAddcost->setText("0.4");
    density->TextNoBirds->setText("2");
    density->Evaluate->click();
    ASSERT_DOUBLE_EQ(s.model->Density(1), 12) << "the sweep ran at the density typed";
    density->CmdCancel->click();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(s.model->Density(1), birdsBefore) << "Cancel puts the calibration density back";
    w.Command1->click();
    EXPECT_EQ(results(w), first) << "the Current Calc after Cancel is the one before";

    // More work of the session that no file keeps: another sex, a temperature, a flock size.
    w.ComboCurrSex->setCurrentIndex(kMixed);
    EXPECT_TRUE(testing::editCell(w.GridCurrTemp, 2, 1, "31"));
    typeOver(w.TextFlockSize, "30000");
    w.Command1->click();

    // DemoFarm chosen again without saving that work. The restrictions in force are those it
    // saved: nothing is asked about them, and they come with it.
    s.prompter.expectYesNoCancel(
        core::unsavedWorkQuestion(*s.model, s.workspace.changes().unsaved(), kTextSaveBeforeLocation),
        core::YesNoCancel::No);
    s.choose("DemoFarm");
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_TRUE(s.workspace.changes().unsaved().empty());

    // A fresh start over the same folder, choosing DemoFarm at once.
    Restart fresh(s.program);
    fresh.choose("DemoFarm");
    ASSERT_TRUE(fresh.prompter.done()) << ::testing::PrintToString(fresh.prompter.problems());
    // The session's report goes on; nothing else of the session comes along.
    fresh.workspace.model().ReportText = s.model->ReportText;
    EXPECT_EQ(avistrel::testing::fieldsThatDiffer(*s.model, fresh.workspace.model()),
              std::vector<std::string>{});
    EXPECT_EQ(cellsOf(w.grids.GridCurrFeed), cellsOf(fresh.window->grids.GridCurrFeed))
        << "the diet grid shows nothing of the location before";
    EXPECT_EQ(cellsOf(w.grids.GridCurrTemp), cellsOf(fresh.window->grids.GridCurrTemp));
    EXPECT_EQ(w.TextFlockSize->text(), fresh.window->TextFlockSize->text());
    EXPECT_EQ(w.ComboCurrSex->currentIndex(), fresh.window->ComboCurrSex->currentIndex());

    // And the same figures: the demo's own, 38.9 days.
    currentCalcOnItsDiets(w, s.prompter);
    currentCalcOnItsDiets(*fresh.window, fresh.prompter);
    EXPECT_EQ(results(w), results(*fresh.window));
    EXPECT_EQ(results(w), first);
}

// A location whose settings file is refused (a flock of 10000001 birds), chosen first in a session or
// after another location, in either language.
struct RefusedCase {
    const char* name;
    int language;
    bool demoFirst;
};

class RefusedChoiceRoad : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedChoiceRoad, LeavesTheProgramOnTheLocationItHadAndASaveAsksForAName) {
    const RefusedCase& c = GetParam();
    FreshInstall s(std::string("refused_") + c.name);
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    writeRefusedLocation(s.program, s.program, "BadFarm");
    w.locationCommands->AddList1();
    if (c.language == 1) w.switchLanguage(1);
    if (c.demoFirst) {
        s.choose("DemoFarm");
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    }
    const QString listed = w.List1->currentText();
    const auto before = std::make_unique<DataModel>(m);
    const std::set<std::string> filesBefore = filesIn(s.program);

    s.choose("BadFarm");
    // The one message says why, naming the flock size.
    const std::vector<std::string> problems = s.prompter.problems();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems.front().find("10000001"), std::string::npos) << problems.front();
    s.prompter.forget();
    EXPECT_EQ(avistrel::testing::fieldsThatDiffer(*before, m), std::vector<std::string>{});
    EXPECT_EQ(w.List1->currentText(), listed);
    // The user leaves the list for another control: the list names no new location.
    QFocusEvent left(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(w.List1, &left);
    EXPECT_EQ(m.LocationName, before->LocationName);

    if (c.demoFirst) {
        s.prompter.expectYesNo(langTextWith(m, kTextSaveToLocation, {"DemoFarm"}), true);
    } else {
        // The new location is then opened as a choice of it would open it: with no matrix in force
        // it was saved with an empty one, and opens without a message.
        s.prompter.expectInput(langText(m, kTextEnterNewName), "NewFarm")
            .expectYesNo(langText(m, kTextStoreInSameFolder), true);
    }
    w.CommandSaveCurr->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    // No file appears that the user did not name.
    for (const std::string& f : filesIn(s.program)) {
        if (filesBefore.count(f)) continue;
        EXPECT_EQ(f.rfind(c.demoFirst ? "DemoFarm" : "NewFarm", 0), 0u) << f;
    }
    if (!c.demoFirst) {
        EXPECT_TRUE(fs::exists(s.program / "NewFarm.stg"));
        EXPECT_EQ(m.LocationName, "NewFarm");
    }
}

INSTANTIATE_TEST_SUITE_P(Refused, RefusedChoiceRoad,
                         ::testing::Values(RefusedCase{"first", 0, false}, RefusedCase{"first_pt", 1, false},
                                           RefusedCase{"after_demo", 0, true},
                                           RefusedCase{"after_demo_pt", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A flock size typed, or a weekly temperature, is work to save at once and Save All Current writes
// it without a Current Calc: the location opened again after a restart has the flock size.
TEST(FlockTypedRoad, AFlockSizeOrATemperatureTypedIsSavedWithoutACurrentCalc) {
    FreshInstall s("flock_typed");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());

    typeOver(w.TextFlockSize, "30000");
    ASSERT_TRUE(w.numberBoxes->allTaken());  // as the next click does
    EXPECT_EQ(s.workspace.changes().unsaved(), ModelParts{ModelPart::FlockSize});

    EXPECT_TRUE(testing::editCell(w.GridCurrTemp, 3, 1, "27"));
    EXPECT_EQ(s.workspace.changes().unsaved(),
              (ModelParts{ModelPart::FlockSize, ModelPart::WeekTemperatures}));

    s.prompter.expectYesNo("Save to DemoFarm?", true);
    w.CommandSaveCurr->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_TRUE(s.workspace.changes().unsaved().empty());

    Restart again(s.program);
    again.choose("DemoFarm");
    EXPECT_EQ(again.workspace.model().FlockSize, 30000);
    EXPECT_EQ(again.window->TextFlockSize->text().trimmed().toStdString(), "30000");
    // The temperature typed comes back, and the weeks not typed keep the calibration flock's.
    const DataModel& reopened = again.workspace.model();
    EXPECT_EQ(reopened.WeekTemp(3), 27);
    EXPECT_EQ(QString::fromStdString(again.window->grids.GridCurrTemp.textMatrix(3, 1)).trimmed(), "27");
    EXPECT_EQ(reopened.WeekTemp(1), reopened.CalibTempByWeek(1));
    EXPECT_EQ(reopened.WeekTemp(5), reopened.CalibTempByWeek(5));
    EXPECT_TRUE(again.workspace.changes().unsaved().empty());
}

// Diets cleared from the main window's grid are work to save: Save All Current would write them so.
TEST(UnsavedWorkRoad, DietsClearedOnTheMainFormAreWorkToSave) {
    FreshInstall s("diets_cleared");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    currentCalcOnItsDiets(w, s.prompter);
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command15->click();
    ASSERT_NE(w.currentFlock->dietWindow(), nullptr);
    const core::Grid& feed = s.workspace.grids().GridCurrFeed;
    ASSERT_NE(feed.cellBackColour(5, 1), core::kDefaultColour);  // the run coloured the limits met
    w.currentFlock->dietWindow()->CmdClear->click();
    for (int r = 1; r < feed.rows(); ++r)
        for (int c = 1; c < feed.cols(); ++c) {
            EXPECT_EQ(feed.textMatrix(r, c), "") << r << "," << c;
            EXPECT_EQ(feed.cellBackColour(r, c), core::kDefaultColour) << r << "," << c;
        }
    EXPECT_EQ(s.workspace.changes().unsaved(), ModelParts{ModelPart::Diets});
    closeOtherWindows(w);
    s.prompter.expectYesNoCancel(core::unsavedWorkQuestion(*s.model, {ModelPart::Diets}),
                                 core::YesNoCancel::No);
    w.close();
    EXPECT_TRUE(w.ended());
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// On a second start with no location chosen, the nutrient specifications looked at and left with
// Exit change nothing: Files > Exit ends the program without a question.
TEST(UnsavedWorkRoad, NutrientSpecsLookedAtWithNoLocationAreNoWorkToSave) {
    FreshInstall s("specs_looked_at");
    MainWindow& w = *s.window;
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.CmdDiet1->click();
    NutrientEditorWindow* specs = NutrientEditorWindow::instance();
    ASSERT_NE(specs, nullptr);
    ASSERT_TRUE(specs->isVisible());
    specs->Command5->click();
    QApplication::processEvents();
    EXPECT_EQ(s.workspace.changes().unsaved(), ModelParts{});
    w.BailOut->trigger();
    EXPECT_TRUE(w.ended());
    EXPECT_TRUE(s.prompter.shown().empty()) << ::testing::PrintToString(s.prompter.shown());
}

}  // namespace
}  // namespace avistrel::ui
