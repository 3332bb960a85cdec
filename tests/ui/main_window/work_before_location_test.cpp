// The unsaved work a start leaves, and the work typed before any location was chosen: a start holds
// nothing unsaved, whether it chose the demo itself, chose none, or the user then chose one; a value
// typed before any location is asked about when a location is chosen, as the close asks, and each
// answer does what it says (Save writes it as a new location, which a restart reads back); a Save
// given no name for the new location changes nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/language.h"
#include "core/data/model_parts.h"
#include "core/data/text_ids.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_form.h"
#include "core/workspace/model_changes.h"
#include "support/fresh_install.h"
#include "support/kept_fields.h"
#include "support/refused_location.h"
#include "support/restart.h"
#include "support/typing.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/number_boxes.h"

namespace avistrel::ui {
namespace {

using core::ModelPart;
using core::ModelParts;
using core::YesNoCancel;
using testing::FreshInstall;
using testing::Restart;

std::string partsText(ModelParts parts) {
    std::string text;
    for (int p = 0; p < core::kModelParts; ++p)
        if (parts.has(static_cast<ModelPart>(p))) text += " " + std::to_string(p);
    return text.empty() ? "none" : text;
}

struct StartCase {
    const char* name;
    bool firstStart;         // the start seeds the folder and opens the demo itself
    const char* thenChosen;  // the location the user then chooses, or none
};

class StartLeavesNothingUnsaved : public ::testing::TestWithParam<StartCase> {};

// Shown on the screen and left to the event loop, as the program is: nothing counts as unsaved, and
// the close asks nothing and ends the program.
TEST_P(StartLeavesNothingUnsaved, AndTheCloseAsksNothing) {
    const StartCase& c = GetParam();
    FreshInstall s(std::string("start_unsaved_") + c.name, c.firstStart);
    MainWindow& w = *s.window;
    w.show();
    QCoreApplication::processEvents();
    if (*c.thenChosen) s.choose(c.thenChosen);
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(s.model->LocationName, c.firstStart ? "DemoFarm" : c.thenChosen);
    s.workspace.notice();
    EXPECT_TRUE(s.workspace.changes().unsaved().empty()) << partsText(s.workspace.changes().unsaved());

    w.close();
    EXPECT_TRUE(w.ended());
    EXPECT_TRUE(s.prompter.shown().empty()) << ::testing::PrintToString(s.prompter.shown());
}

INSTANTIATE_TEST_SUITE_P(Starts, StartLeavesNothingUnsaved,
                         ::testing::Values(StartCase{"no_location", false, ""},
                                           StartCase{"first_start_demo", true, ""},
                                           StartCase{"demo_chosen", false, "DemoFarm"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    YesNoCancel answer;
};

class WorkBeforeAnyLocation : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(WorkBeforeAnyLocation, IsAskedAboutWhenALocationIsChosen) {
    const AnswerCase& c = GetParam();
    FreshInstall s(std::string("work_before_location_") + c.name);
    MainWindow& w = *s.window;
    const DataModel& m = *s.model;
    ASSERT_TRUE(m.LocationName.empty());

    // A flock size typed before any location was chosen is work to save.
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    testing::typeOverAndLeave(w.TextFlockSize, "33000", w.textCurrLivewt);
    ASSERT_TRUE(w.numberBoxes->allTaken());
    ASSERT_EQ(m.FlockSize, 33000);
    const ModelParts unsaved = s.workspace.changes().unsaved();
    ASSERT_EQ(unsaved, ModelParts{ModelPart::FlockSize}) << partsText(unsaved);

    s.prompter.expectYesNoCancel(core::unsavedWorkQuestion(m, unsaved, kTextSaveBeforeLocation), c.answer);
    // Save writes the work as a new location, named by the user, in the program's folder.
    if (c.answer == YesNoCancel::Yes)
        s.prompter.expectInput(langText(m, kTextEnterNewName), "TypedFarm")
            .expectYesNo(langText(m, kTextStoreInSameFolder), true);
    s.choose("DemoFarm");
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());

    if (c.answer == YesNoCancel::Cancel) {
        // The user stays where they were, with the work, and the list shows no location chosen.
        EXPECT_TRUE(m.LocationName.empty());
        EXPECT_EQ(w.List1->currentText(), "");
        EXPECT_EQ(m.FlockSize, 33000);
        EXPECT_EQ(w.TextFlockSize->text().trimmed(), "33000");
        EXPECT_EQ(s.workspace.changes().unsaved(), ModelParts{ModelPart::FlockSize});
        EXPECT_FALSE(std::filesystem::exists(s.program / "TypedFarm.stg"));
        return;
    }
    // Discarded or saved, the location chosen is as its files hold it.
    EXPECT_EQ(m.LocationName, "DemoFarm");
    EXPECT_EQ(w.List1->currentText(), "DemoFarm");
    EXPECT_EQ(m.FlockSize, 25000);
    EXPECT_TRUE(s.workspace.changes().unsaved().empty()) << partsText(s.workspace.changes().unsaved());
    if (c.answer == YesNoCancel::No) {
        EXPECT_FALSE(std::filesystem::exists(s.program / "TypedFarm.stg"));
        EXPECT_EQ(w.List1->findText("TypedFarm"), -1);
        return;
    }
    EXPECT_GE(w.List1->findText("TypedFarm"), 0) << "the new location is listed";
    s.window.reset();

    // Started again, the new location holds the flock size typed, and nothing is unsaved.
    Restart again(s.program);
    again.choose("TypedFarm");
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
    EXPECT_EQ(again.workspace.model().LocationName, "TypedFarm");
    EXPECT_EQ(again.workspace.model().FlockSize, 33000);
    EXPECT_EQ(again.window->TextFlockSize->text().trimmed(), "33000");
    EXPECT_TRUE(again.workspace.changes().unsaved().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, WorkBeforeAnyLocation,
                         ::testing::Values(AnswerCase{"save", YesNoCancel::Yes},
                                           AnswerCase{"discard", YesNoCancel::No},
                                           AnswerCase{"cancel", YesNoCancel::Cancel}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the user sees of the main window: every box's text and every list's choice, by name, in the
// order of their names.
std::vector<std::string> boxesOf(const MainWindow& w) {
    std::vector<std::string> shown;
    for (const QLineEdit* box : w.findChildren<QLineEdit*>())
        if (!box->objectName().isEmpty() && !qobject_cast<const QComboBox*>(box->parent()))
            shown.push_back(box->objectName().toStdString() + "=" + box->text().toStdString());
    for (const QComboBox* list : w.findChildren<QComboBox*>())
        shown.push_back(list->objectName().toStdString() + "=" + list->currentText().toStdString());
    std::sort(shown.begin(), shown.end());
    return shown;
}

// Work done before any location was chosen, then a location chosen (one the program opens, or one
// whose settings it refuses): Save to the question about the work, then no name given for the new
// location. Nothing was saved and nothing chosen: every box shows what it showed and the model holds
// what it held. Saved afterwards under a name, the new location opens again after a restart as the
// window showed it.
struct SaveCancelledCase {
    const char* name;
    bool sexChosen;  // the flock's sex chosen; otherwise a flock size typed
    const char* chosen;
};

class WorkBeforeAnyLocationSaveCancelled : public ::testing::TestWithParam<SaveCancelledCase> {};

TEST_P(WorkBeforeAnyLocationSaveCancelled, LeavesEveryBoxAndTheModelAsTheyWere) {
    const SaveCancelledCase& c = GetParam();
    FreshInstall s(std::string("save_cancelled_") + c.name);
    MainWindow& w = *s.window;
    const DataModel& m = *s.model;
    testing::writeRefusedLocation(s.program, s.program, "BadFarm");
    w.locationCommands->AddList1();

    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    if (c.sexChosen) {
        w.ComboCurrSex->setCurrentIndex(2);
        emit w.ComboCurrSex->activated(2);
    } else {
        testing::typeOverAndLeave(w.TextFlockSize, "33000", w.textCurrLivewt);
        ASSERT_TRUE(w.numberBoxes->allTaken());
    }
    const ModelParts unsaved = s.workspace.changes().unsaved();
    ASSERT_FALSE(unsaved.empty());
    const std::vector<std::string> shown = boxesOf(w);
    const auto before = std::make_unique<DataModel>(m);
    ASSERT_EQ(w.textCurrDiet->text(), "");

    s.prompter.expectYesNoCancel(core::unsavedWorkQuestion(m, unsaved, kTextSaveBeforeLocation), YesNoCancel::Yes)
        .expectInput(langText(m, kTextEnterNewName), std::nullopt);
    s.choose(c.chosen);
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_TRUE(m.LocationName.empty());
    EXPECT_EQ(boxesOf(w), shown);
    EXPECT_EQ(avistrel::testing::keptFieldsThatDiffer(*before, m), std::vector<std::string>{});
    EXPECT_EQ(s.workspace.changes().unsaved(), unsaved) << partsText(s.workspace.changes().unsaved());
    EXPECT_FALSE(std::filesystem::exists(s.program / "TypedFarm.stg"));

    // Saved under a name, the program stands on the new location; a restart choosing it shows the same.
    s.prompter.expectInput(langText(m, kTextEnterNewName), "TypedFarm")
        .expectYesNo(langText(m, kTextStoreInSameFolder), true);
    w.CommandSaveCurr->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    ASSERT_EQ(m.LocationName, "TypedFarm");
    EXPECT_EQ(w.textCurrDiet->text().trimmed().toStdString(), std::to_string(m.DietCount));
    const std::vector<std::string> saved = boxesOf(w);
    s.window.reset();

    Restart again(s.program);
    again.choose("TypedFarm");
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
    EXPECT_EQ(boxesOf(*again.window), saved);
    EXPECT_EQ(again.workspace.model().FlockSize, c.sexChosen ? before->FlockSize : 33000);
    EXPECT_EQ(again.workspace.model().FlockSex, c.sexChosen ? 2 : before->FlockSex);
}

INSTANTIATE_TEST_SUITE_P(
    Chosen, WorkBeforeAnyLocationSaveCancelled,
    ::testing::Values(SaveCancelledCase{"size_refused", false, "BadFarm"},
                      SaveCancelledCase{"sex_refused", true, "BadFarm"},
                      SaveCancelledCase{"size_demo", false, "DemoFarm"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace avistrel::ui
