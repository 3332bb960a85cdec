// The grids of the Current Flock tab for a location: the first start, which opens the demo location
// itself, and a later start on the same folder, where the user opens the tab and then chooses the
// location, show the same grids at the same widths.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QString>
#include <QTabWidget>
#include <filesystem>
#include <ostream>
#include <string>

#include "core/workspace/main_form.h"
#include "platform/qt/grid_view.h"
#include "support/fresh_install.h"
#include "support/restart.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;
using testing::Restart;

struct CurrentGrids {
    bool temperatures = false;
    bool formulas = false;
    int diets = 0;  // the diet grid's width
    bool operator==(const CurrentGrids&) const = default;
};

void PrintTo(const CurrentGrids& g, std::ostream* os) {
    *os << "temperatures " << g.temperatures << ", formulas " << g.formulas << ", diet grid " << g.diets;
}

// The window on screen, as the user has it before touching anything.
void showOnScreen(MainWindow& w) {
    w.show();
    w.resize(1300, 700);
    QApplication::processEvents();
}

CurrentGrids currentGrids(MainWindow& w) {
    QApplication::processEvents();
    return {!w.GridCurrTemp->isHidden(), !w.Gridformula->isHidden(), w.GridCurrFeed->width()};
}

TEST(CurrentGridsRoad, ALocationShowsTheSameGridsHoweverItWasOpened) {
    FreshInstall first("current_grids", true);
    showOnScreen(*first.window);
    first.window->SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    const CurrentGrids opened = currentGrids(*first.window);
    // The demo location keeps its temperatures on show: they, not the formulas, stand beside its
    // diets.
    ASSERT_TRUE(first.window->CheckTemp->isChecked());
    EXPECT_TRUE(opened.temperatures);
    EXPECT_FALSE(opened.formulas);
    first.window->close();
    first.window.reset();

    // Started again with no location: the tab opened first shows the formulas beside the diets, as
    // the box says; the location chosen then shows what it showed on the first start.
    Restart again(first.program);
    MainWindow& w = *again.window;
    showOnScreen(w);
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    ASSERT_FALSE(w.CheckTemp->isChecked());
    EXPECT_FALSE(w.Gridformula->isHidden());
    EXPECT_TRUE(w.GridCurrTemp->isHidden());
    again.choose("DemoFarm");
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
    EXPECT_EQ(currentGrids(w), opened);

    // Unticking the box gives the formulas their place again, and ticking it the temperatures.
    w.CheckTemp->setChecked(false);
    EXPECT_FALSE(w.Gridformula->isHidden());
    EXPECT_TRUE(w.GridCurrTemp->isHidden());
    w.CheckTemp->setChecked(true);
    EXPECT_EQ(currentGrids(w), opened);
    w.close();
}

}  // namespace
}  // namespace avistrel::ui
