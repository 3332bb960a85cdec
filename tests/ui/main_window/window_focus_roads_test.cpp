// Which window is in front and takes the keys after the matrix editor's commands and after a
// command's messages: the window the user works in stays in front and active, and a new column goes
// where the user clicked its heading.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_prompter.h"
#include "platform/qt/window_opening.h"
#include "support/fresh_install.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/main_window/location_commands.h"
#include "ui/matrix/feed_db_window.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/matrix/matrix_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

const char* const kNewIngredientAtBottom =
    "The Ingredient Name will be put at the bottom and copy in the matrix values, then save for session "
    "or to file";

// The demo's matrix in the editor, as the ingredient matrix command opens it.
struct MatrixEditorOpen {
    FreshInstall s;
    MainWindow& w;
    MatrixWindow* editor = nullptr;

    explicit MatrixEditorOpen(const std::string& name) : s(name), w(*s.window) {
        w.show();
        s.choose("DemoFarm");
        w.matrixCommands->CmdIng_Click();
        editor = w.matrixCommands->editor();
        QApplication::processEvents();
    }
    void addIngredient(const std::string& name) {
        s.prompter.expectOkCancel(kNewIngredientAtBottom, true);
        s.prompter.expectInput("What is the name of the new Ingredient?", name);
        editor->Command4->click();
        QApplication::processEvents();
    }
    // The row of the restriction window's grid that holds `name`, or -1.
    static int rowOf(const IngredientRestrictionWindow& restrictions, const std::string& name) {
        const core::Grid& g = restrictions.editor.GridRestrict;
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, 0) == name) return r;
        return -1;
    }
};

// "Add an Ing." lists the new ingredient in the restriction window while the editor, where the user
// fills the new row, stays in front and active: an open restriction window is the same window, listed
// again where it stands; a closed one opens behind the editor.
TEST(WindowFocusRoads, AnIngredientAddedLeavesTheMatrixEditorInFrontAndActive) {
    MatrixEditorOpen road("add_ingredient_focus");
    MatrixWindow& editor = *road.editor;
    const QPointer<IngredientRestrictionWindow> open = &editor.Command2_Click();
    QApplication::processEvents();
    platform::bringToFront(editor);
    QApplication::processEvents();

    road.addIngredient("Triticale");
    EXPECT_EQ(IngredientRestrictionWindow::instance(), open.data()) << "the open window was made anew";
    ASSERT_TRUE(open);
    EXPECT_GT(MatrixEditorOpen::rowOf(*open, "Triticale"), 0) << "the new ingredient is not listed";
    EXPECT_EQ(QApplication::activeWindow(), &editor);

    open->close();
    QApplication::processEvents();
    ASSERT_EQ(IngredientRestrictionWindow::instance(), nullptr);
    road.addIngredient("Oats");
    IngredientRestrictionWindow* reopened = IngredientRestrictionWindow::instance();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->isVisible());
    EXPECT_GT(MatrixEditorOpen::rowOf(*reopened, "Oats"), 0);
    EXPECT_EQ(QApplication::activeWindow(), &editor);
    EXPECT_TRUE(road.s.prompter.done()) << ::testing::PrintToString(road.s.prompter.problems());
    reopened->close();
}

// "Add a Nutrient": a click on a column's heading selects that column, and the new nutrient goes there
// and is the column selected; left of the movable columns the message names the last fixed column by
// its heading, as the grid shows it.
TEST(WindowFocusRoads, ANutrientGoesWhereItsColumnHeadingWasClicked) {
    MatrixEditorOpen road("add_nutrient_heading");
    MatrixWindow& editor = *road.editor;
    QHeaderView* headings = editor.GridImport->horizontalHeader();
    const QAbstractItemModel* cells = editor.GridImport->model();
    const auto heading = [&](int c) { return cells->headerData(c, Qt::Horizontal).toString().toStdString(); };
    const auto clickHeading = [&](int c) {
        QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                          QPoint(headings->sectionViewportPosition(c) + headings->sectionSize(c) / 2,
                                 headings->height() / 2));
        QApplication::processEvents();
    };
    const int fixedLast = core::kFirstMovableNutrient - 1;
    const std::string before = heading(fixedLast + 2);

    clickHeading(5);
    EXPECT_EQ(editor.editor.GridImport.col(), 5) << "the heading's click did not select its column";
    road.s.prompter.expectMessage("New nutrients go after " + heading(fixedLast) +
                                  ": click the heading of the column where the new nutrient goes, then "
                                  "click 'Add a Nutrient'.");
    editor.Command5->click();

    editor.GridImport->scrollTo(cells->index(0, fixedLast + 2));
    QApplication::processEvents();
    clickHeading(fixedLast + 2);
    road.s.prompter.expectInput("What is the name of the new Nutrient?", "Choline");
    editor.Command5->click();
    QApplication::processEvents();
    EXPECT_EQ(heading(fixedLast + 2), "Choline");
    EXPECT_EQ(heading(fixedLast + 3), before);
    EXPECT_EQ(editor.editor.GridImport.col(), fixedLast + 2) << "the new column is not the one selected";
    EXPECT_TRUE(road.s.prompter.done()) << ::testing::PrintToString(road.s.prompter.problems());
}

// The window a message of a command is asked over, read while it waits; the message is then closed.
QWidget* windowAskedOver(platform::QtPrompter& prompter, const std::string& text) {
    QWidget* over = nullptr;
    QTimer::singleShot(0, [&over] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        over = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        box->button(QMessageBox::Ok)->click();
    });
    prompter.message(text);
    return over;
}

// The feed data base window's messages, one after the other: when the window manager gives the focus to
// the main window below as a message goes (or none yet), the next message still comes up over the feed
// data base window, and that window is the active one after them, where the user's keys go.
TEST(WindowFocusRoads, MessagesOneAfterAnotherHandTheUserBackToTheFeedDataBaseWindow) {
    FreshInstall s("feed_db_focus");
    MainWindow& w = *s.window;
    platform::QtPrompter prompter(&w);
    w.show();
    FeedDbWindow& feedDb = w.matrixCommands->ImportOFM_Click();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &feedDb);

    for (QWidget* fallenTo : {static_cast<QWidget*>(&w), static_cast<QWidget*>(nullptr)}) {
        EXPECT_EQ(windowAskedOver(prompter, "The database file is feeddb.mdb"), &feedDb);
        QApplication::setActiveWindow(fallenTo);
        EXPECT_EQ(windowAskedOver(prompter, "This database cannot be imported"), &feedDb)
            << (fallenTo ? "over the main window" : "over no window");
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &feedDb);
    }
    feedDb.close();
}

// A command that brings a window forward and then tells something (the response plot and where its
// results are): the message comes up over that window even while the window manager still has the
// window below active, and the window brought forward has the keys when the message has gone.
TEST(WindowFocusRoads, AMessageRightAfterAWindowIsBroughtForwardAsksOverIt) {
    FreshInstall s("present_then_message");
    MainWindow& w = *s.window;
    platform::QtPrompter prompter(&w);
    w.show();
    QApplication::processEvents();
    QWidget* plot = new QWidget(&w, Qt::Window);
    plot->setAttribute(Qt::WA_DeleteOnClose);
    plot->resize(300, 200);
    for (const bool shownBefore : {false, true}) {
        platform::present(*plot, &w);
        QApplication::setActiveWindow(&w);  // the window manager has not caught up yet
        EXPECT_EQ(windowAskedOver(prompter, "The results are in Plot.txt"), plot)
            << (shownBefore ? "brought forward again" : "first shown");
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), plot);
    }
    // Once the program has waited for the user, a message asks over the window the user works in.
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    EXPECT_EQ(windowAskedOver(prompter, "Saved"), &w);
    plot->close();
}

}  // namespace
}  // namespace avistrel::ui
