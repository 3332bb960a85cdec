// The study and enzyme buttons that change nothing on the screen say what they did and where their
// result is, or why they did nothing, in the language chosen; the outcome grid plot shows all its
// rows on a laptop's screen, a caption on every option and the heading of what it draws.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <filesystem>
#include <string>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/main_window/response_scan.h"
#include "core/reports/grid_plot.h"
#include "support/fresh_install.h"
#include "ui/main_window/main_window.h"
#include "ui/reports/grid_plot_window.h"
#include "ui/reports/plot_range_window.h"
#include "ui/reports/response_plot_commands.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

std::string breedDatabase(const DataModel& m) {
    return (std::filesystem::path(m.ProgramFolder) / "KvoData1.mdb").string();
}

TEST(IdleControlsTest, EnzymeButtonsAndTheCalibrationDietsOptionSayWhatTheyDid) {
    FreshInstall s("idle_enzyme");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.choose("DemoFarm");

    w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    const std::string breed = m.BreedNames(1);
    m.BreedNames(1) = "changed";
    s.prompter.expectMessage("The breed table and the language texts were read again from " +
                             breedDatabase(m) + ".");
    w.Command16->click();
    EXPECT_EQ(m.BreedNames(1), breed);

    // No enzyme on top: nothing runs, the user learns why and how to turn one on; the button goes.
    ASSERT_FALSE(m.EnzymeAddOn);
    ASSERT_FALSE(w.CommandEnzymeRun->isHidden());
    s.prompter.expectMessage(
        "No enzyme is on, so no enzyme analysis was run: the breed table and the language "
        "texts were read again from " +
        breedDatabase(m) +
        " instead. Turn an enzyme on with Enzyme Top Off first. This button stays hidden "
        "until the program starts again.");
    w.CommandEnzymeRun->click();
    EXPECT_TRUE(w.CommandEnzymeRun->isHidden());

    // The calibration tab's option names the button that brings the current diets over, in
    // Portuguese after Português.
    w.PortChoice->trigger();
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    s.prompter.expectMessage(
        langTextWith(m, kTextCalibrationDietsFrom, {langText(m, kTextSelectDietsFromExisting)}));
    w.Option2->click();
    EXPECT_FALSE(w.Option2->isChecked());
    EXPECT_EQ(m.DataExt, ".dts");
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    ASSERT_EQ(m.Language, 1);
    EXPECT_NE(s.prompter.shown().back().find("Escolher Dietas das Existentes"), std::string::npos)
        << s.prompter.shown().back();
}

TEST(IdleControlsTest, FeedIntakeEffectThenPlotCurrentFeedTellsWhatTheScanVaried) {
    FreshInstall s("idle_feed_intake");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;

    // Before a Current Calc there is no cost per bird to study against.
    s.prompter.expectMessage("Run the Current Calc first");
    w.cmdPlotFeed->click();
    EXPECT_EQ(w.responsePlots->plotRangeWindow(), nullptr);

    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    w.cmdPlotFeed->click();
    ASSERT_NE(w.responsePlots->plotRangeWindow(), nullptr);
    w.responsePlots->plotRangeWindow()->close();

    const std::filesystem::path folder(m.LocationFolder);
    const std::string files = "Every point of the plot is in " + (folder / "DemoFarmDietPlot.txt").string() +
                              "; the points that beat the last Current Calc are in " +
                              (folder / "DemoFarmPlot.txt").string() + ".";
    s.prompter.expectYesNo("This will take a little time, ok?", true);
    s.prompter.expectMessage(
        "The plot varies only each diet's energy and protein (or lysine): the amount of feed "
        "is not varied and no FeedData.txt is written.\n" +
        files);
    w.cmdPlotFeed1->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_TRUE(FileExists(folder / "DemoFarmDietPlot.txt"));

    // The study is forgotten once done: the next scan only notes where its files are.
    s.prompter.expectYesNo("This will take a little time, ok?", true);
    w.cmdPlotFeed1->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(w.statusBar()->currentMessage().toStdString(), files);

    // The outcome grid plot: a caption on every option, the heading of what is drawn.
    GridPlotWindow* plot = w.responsePlots->gridPlotWindow();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->captionMisses().empty()) << ::testing::PrintToString(plot->captionMisses());
    for (QRadioButton* option : plot->Option1) EXPECT_FALSE(option->text().trimmed().isEmpty());
    plot->Option1[core::kPlotAge]->click();
    EXPECT_TRUE(plot->Label5->text().startsWith("Age, days, to reach "))
        << plot->Label5->text().toStdString();
    plot->Option1[core::kPlotChart]->click();
    EXPECT_TRUE(plot->Label5->text().startsWith("Predicted outcomes to reach "))
        << plot->Label5->text().toStdString();
    plot->Option1[core::kPlotCost]->click();
    EXPECT_TRUE(plot->Label5->text().startsWith("Cost per bird to reach "))
        << plot->Label5->text().toStdString();

    // On a laptop's screen (1366 x 768 less the title bar and a panel) all 21 rows show; on a
    // smaller one the grid scrolls.
    const auto rowsInView = [&] {
        QApplication::processEvents();
        const QTableWidget* g = plot->Gridplot;
        int shown = 0;
        for (int r = 0; r < 21; ++r)
            if (g->rowViewportPosition(r) >= 0 &&
                g->rowViewportPosition(r) + g->rowHeight(r) <= g->viewport()->height())
                ++shown;
        return shown;
    };
    plot->resize(1366, 700);
    EXPECT_EQ(rowsInView(), 21);
    testing::shot(*plot, "grid_plot_1366x768.png");
    plot->resize(900, 450);
    EXPECT_LT(rowsInView(), 21);
    EXPECT_TRUE(plot->Gridplot->verticalScrollBar()->isVisible());
}

}  // namespace
}  // namespace avistrel::ui
