// The location list asks for a first choice in its own colour until a location is opened: a choice
// that is cancelled or refused leaves that colour as it leaves the rest of the window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTabWidget>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/workspace/main_form.h"
#include "platform/qt/qt_helpers.h"
#include "support/fresh_install.h"
#include "support/refused_location.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;
using testing::writeRefusedLocation;

void pick(MainWindow& w, const QString& item) {
    const int i = w.List1->findText(item);
    ASSERT_GE(i, 0) << item.toStdString();
    w.List1->setCurrentIndex(i);
    emit w.List1->activated(i);
}

// The one message of a refused choice, which names the flock size.
void refusedOnce(core::ScriptedPrompter& prompter) {
    const std::vector<std::string> problems = prompter.problems();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems.front().find("10000001"), std::string::npos) << problems.front();
    prompter.forget();
}

class LocationListLook : public ::testing::TestWithParam<int> {};

TEST_P(LocationListLook, KeepsItsFirstChoiceColourThroughChoicesCancelledOrRefused) {
    FreshInstall s(std::string("list_look_") + std::to_string(GetParam()));
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    writeRefusedLocation(s.program, s.program, "BadFarm");
    const fs::path elsewhere = s.program / "elsewhere";
    writeRefusedLocation(s.program, elsewhere, "FarAway");
    w.locationCommands->AddList1();
    if (GetParam() == 1) w.switchLanguage(1);
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    const std::string firstChoice = w.List1->styleSheet().toStdString();
    ASSERT_FALSE(firstChoice.empty()) << "no location chosen yet, the list asks for one";
    const QString prompt = w.Text1->text();
    const QString otherFolder = platform::qs(langText(m, kTextOpenLocationElsewhere));

    // Refused from the list, from another folder, and another folder's file choice cancelled.
    pick(w, "BadFarm");
    refusedOnce(s.prompter);
    EXPECT_EQ(w.List1->styleSheet().toStdString(), firstChoice);
    s.prompter.expectOpenFile(langText(m, kTextCalibrationFile), elsewhere / "FarAway.clb");
    pick(w, otherFolder);
    refusedOnce(s.prompter);
    EXPECT_EQ(w.List1->styleSheet().toStdString(), firstChoice);
    s.prompter.expectOpenFile(langText(m, kTextCalibrationFile), std::nullopt);
    pick(w, otherFolder);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(w.List1->styleSheet().toStdString(), firstChoice);
    EXPECT_EQ(w.Text1->text().toStdString(), prompt.toStdString());
    EXPECT_TRUE(m.LocationName.empty());

    // A location opened takes the colour away, and a refused choice after it does not bring it back.
    pick(w, "DemoFarm");
    ASSERT_EQ(m.LocationName, "DemoFarm") << ::testing::PrintToString(s.prompter.shown());
    s.prompter.forget();
    EXPECT_EQ(w.List1->styleSheet().toStdString(), "");
    pick(w, "BadFarm");
    refusedOnce(s.prompter);
    EXPECT_EQ(w.List1->styleSheet().toStdString(), "");
    EXPECT_EQ(w.List1->currentText().toStdString(), "DemoFarm");
}

INSTANTIATE_TEST_SUITE_P(InEitherLanguage, LocationListLook, ::testing::Values(0, 1));

}  // namespace
}  // namespace avistrel::ui
