// The program's first start on a fresh installation: the window fills the screen's free area and the
// demo location is chosen and read; a later start keeps the size of the last run and chooses nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/main_window/program_folder.h"
#include "core/main_window/window_settings.h"
#include "platform/qt/grid_view.h"
#include "support/fresh_install.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

TEST(FirstStartTest, TheWindowFillsTheFreeAreaWithTheDemoLocationLoaded) {
    FreshInstall s("first_start", true);
    MainWindow& w = *s.window;
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(w.size(), screen->availableGeometry().size());
    EXPECT_EQ(w.pos(), screen->availableGeometry().topLeft());

    EXPECT_TRUE(s.prompter.shown().empty()) << ::testing::PrintToString(s.prompter.shown());
    EXPECT_EQ(w.List1->currentText(), "DemoFarm");
    EXPECT_EQ(w.Text1->text(), "DemoFarm");
    EXPECT_EQ(s.model->LocationName, "DemoFarm");
    EXPECT_GT(s.model->DietCount, 0);
    EXPECT_FALSE(w.textCurrDiet->text().isEmpty()) << "the current flock tab shows the location's diets";
    EXPECT_FALSE(w.TextCalibDiet->text().isEmpty()) << "the calibration tab shows the location's diets";
    EXPECT_FALSE(w.Command15->isHidden()) << "the diet commands come with the location";
    EXPECT_TRUE(w.Command1->isEnabled()) << "Current Calc can run on the demo diets at once";

    // Chosen again from the list, the demo location opened by the start asks nothing: nothing is
    // unsaved, and the restrictions in force are those it saved, which it comes with again.
    const double protein = s.model->NutRestrict(1, kMin, 2);
    ASSERT_GT(protein, 0);
    s.choose("DemoFarm");
    EXPECT_TRUE(s.prompter.shown().empty()) << ::testing::PrintToString(s.prompter.shown());
    EXPECT_EQ(s.model->NutRestrict(1, kMin, 2), protein);
    EXPECT_EQ(s.model->LocationName, "DemoFarm");
}

TEST(FirstStartTest, ALaterStartTakesTheKeptSizeAndChoosesNoLocation) {
    const std::filesystem::path program =
        std::filesystem::temp_directory_path() / ("avistrel_ui_later_start_" + std::to_string(::getpid()));
    std::filesystem::remove_all(program);
    std::filesystem::create_directories(program);
    core::WindowSettings kept;
    kept.width = 9000;
    kept.height = 6000;
    core::writeWindowSettings(program / core::kWindowSettingsFileName, kept);

    core::ScriptedPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    {
        MainWindow w(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
        ASSERT_TRUE(w.startUp());
        const QSize wanted = QSize(platform::twipsToPixels(9000, &w), platform::twipsToPixels(6000, &w))
                                 .expandedTo(w.minimumSizeHint());
        const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
        EXPECT_EQ(w.size(), wanted.boundedTo(area)) << "the kept size, as far as the screen has room";
        EXPECT_TRUE(area.expandedTo(w.size()) == area) << "the window stays on the screen";
        EXPECT_EQ(w.List1->currentText(), "") << "a user who has started before chooses the location";
    }
    std::filesystem::remove_all(program);
}

TEST(FirstStartTest, ALaterStartWithoutAKeptSizeFillsTheFreeAreaAsTheFirstDid) {
    // A run that ended without closing (killed, or the session ended) keeps no size: the next start
    // is not the design size in a corner of the screen but the whole free area, as on the first.
    const std::filesystem::path program =
        std::filesystem::temp_directory_path() / ("avistrel_ui_no_kept_size_" + std::to_string(::getpid()));
    std::filesystem::remove_all(program);
    core::seedProgramFolder(AVISTREL_DATA_DIR, program);
    std::filesystem::remove(program / core::kWindowSettingsFileName);
    core::ScriptedPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    {
        MainWindow w(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
        ASSERT_TRUE(w.startUp());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(w.size(), area.size());
        EXPECT_EQ(w.pos(), area.topLeft());
        EXPECT_EQ(w.List1->currentText(), "") << "it is still a later start: nothing is chosen";
    }
    std::filesystem::remove_all(program);
}

TEST(FirstStartTest, ALaterStartPutsTheWindowBackWhereItWasAndKeepsItOnScreen) {
    const std::filesystem::path program =
        std::filesystem::temp_directory_path() / ("avistrel_ui_kept_place_" + std::to_string(::getpid()));
    std::filesystem::remove_all(program);
    core::seedProgramFolder(AVISTREL_DATA_DIR, program);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    core::ScriptedPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    QSize size;
    {
        MainWindow w(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
        ASSERT_TRUE(w.startUp());
        // Where the user left it: smaller than the screen, away from its top edge.
        size =
            w.minimumSizeHint().expandedTo(QSize(area.width() / 2, area.height() / 2)).boundedTo(area.size());
        w.resize(size);
        w.move(area.left() + 30, area.top() + 45);
        w.close();
    }
    {
        MainWindow w(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
        ASSERT_TRUE(w.startUp());
        EXPECT_EQ(w.size(), size);
        // (A layout as wide as the screen has no room to stand off its left edge.)
        EXPECT_EQ(w.pos(), QPoint(area.left() + std::min(30, area.width() - size.width()), area.top() + 45));
    }

    // Kept on a screen that is gone (far right and below), and larger than this one: the whole
    // window comes back into view.
    core::WindowSettings kept = core::readWindowSettings(program / core::kWindowSettingsFileName);
    ASSERT_TRUE(kept.placeKept);
    kept.left = kept.top = 400000;
    kept.width = kept.height = 90000;
    core::writeWindowSettings(program / core::kWindowSettingsFileName, kept);
    {
        MainWindow w(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
        ASSERT_TRUE(w.startUp());
        EXPECT_TRUE(area.contains(w.geometry()))
            << w.geometry().x() << "," << w.geometry().y() << " " << w.width() << "x" << w.height();
        EXPECT_EQ(w.size(), area.size());
    }
    std::filesystem::remove_all(program);
}

TEST(FirstStartTest, AtALaptopsSizeEveryDietColumnOfTheDemoLocationIsInView) {
    FreshInstall s("laptop_size", true);
    MainWindow& w = *s.window;
    w.resize(1366, 768);
    w.SSTab1->setCurrentIndex(1);
    w.show();
    QApplication::processEvents();
    const int needed = w.GridCurrFeed->widthForColumns(s.model->DietCount);
    EXPECT_GE(w.GridCurrFeed->width(), needed) << "diets: " << s.model->DietCount;
}

}  // namespace
}  // namespace avistrel::ui
