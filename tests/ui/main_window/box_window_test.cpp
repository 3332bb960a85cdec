// The main window's diet-count boxes and spin bars, and the optimisation tab as it opens on the demo
// farm.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

#include "platform/qt/command_dispatch.h"
#include "support/fresh_install.h"
#include "ui/main_window/box_commands.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

TEST(BoxWindowTest, DietCountsStayWithinTheFiveDiets) {
    FreshInstall s("diet_counts");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    ASSERT_EQ(s.model->DietCount, 4);

    // A typed 6 is held to 5.
    platform::runCommandOf(&w, [&] {
        w.textCurrDiet->setText("6");
        w.boxCommands->textCurrDiet_LostFocus();
    });
    EXPECT_EQ(s.model->DietCount, 5);
    EXPECT_EQ(w.textCurrDiet->text(), "5");
    EXPECT_EQ(w.TextOptDiet->text(), "5");

    // The upper arrow past 5 stays at 5; two steps down empty the columns of diets 4 and 5.
    w.ScrollCurrDiet->setValue(-1);
    EXPECT_EQ(w.textCurrDiet->text(), "5");
    EXPECT_EQ(w.ScrollCurrDiet->value(), 0);
    w.ScrollCurrDiet->setValue(1);
    w.ScrollCurrDiet->setValue(1);
    EXPECT_EQ(s.model->DietCount, 3);
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(0, 3), "Finisher");
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(0, 4), "");
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(4, 4), "");
    for (int k = 0; k < 4; ++k) w.ScrollCalibDiet->setValue(1);
    EXPECT_EQ(w.TextCalibDiet->text(), "1");
    EXPECT_EQ(s.model->PhaseColumns, 1);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

TEST(BoxWindowTest, TheOptimisationTabTakesTheCurrentFlocksTargetAndDiets) {
    FreshInstall s("opt_tab");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    w.combotarget->setCurrentIndex(2);
    w.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(w.combotarget->currentIndex(), 0) << "every tab change returns to the live-weight target";
    EXPECT_EQ(w.Text9->text(), w.textCurrLivewt->text());
    EXPECT_EQ(w.TextOptDiet->text(), "4");
    EXPECT_EQ(w.Text2->text(), "DemoFarm");
    EXPECT_EQ(w.grids.GridOpt.textMatrix(2, 1), s.model->NutName(2));

    // The F key on the tab strip takes the test tab away and gives it back.
    QKeyEvent f(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, "f");
    QCoreApplication::sendEvent(w.SSTab1->tabBar(), &f);
    EXPECT_FALSE(w.SSTab1->isTabEnabled(3));
    QCoreApplication::sendEvent(w.SSTab1->tabBar(), &f);
    EXPECT_TRUE(w.SSTab1->isTabEnabled(3));
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// The wheel moves a grid's top row by one; over the temperature grid, and anywhere on the
// optimisation tab, it moves nothing.
TEST(BoxWindowTest, TheWheelScrollsTheGridsButNotTheTemperaturesNorOnTheOptimisationTab) {
    FreshInstall s("wheel");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    auto turn = [](platform::GridView* view) {
        QWheelEvent e(QPointF(5, 5), view->viewport()->mapToGlobal(QPointF(5, 5)), {}, {0, -120},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &e);
    };
    w.SSTab1->setCurrentIndex(1);
    w.grids.GridCurrFeed.setTopRow(1);
    turn(w.GridCurrFeed);
    EXPECT_EQ(w.grids.GridCurrFeed.topRow(), 2);
    w.grids.GridCurrTemp.setTopRow(1);
    turn(w.GridCurrTemp);
    EXPECT_EQ(w.grids.GridCurrTemp.topRow(), 1);
    w.SSTab1->setCurrentIndex(2);
    w.grids.GridOpt.setTopRow(1);
    turn(w.GridOpt);
    EXPECT_EQ(w.grids.GridOpt.topRow(), 1);
}

}  // namespace
}  // namespace avistrel::ui
