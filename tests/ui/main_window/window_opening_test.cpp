// Every window opens one way: one of each kind at a time (a second request brings the open one to the
// front), over the window that opened it; and a window closed with typed data asks first.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/workspace/model_changes.h"
#include "platform/qt/window_opening.h"
#include "support/english_texts.h"
#include "support/fresh_install.h"
#include "ui/diets/enzyme_set_up_window.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/diets/shadow_window.h"
#include "ui/flock/carcass_values_window.h"
#include "ui/flock/flock_definition_window.h"
#include "ui/flock/optimisation_limits_windows.h"
#include "ui/main_window/location_delete_dialog.h"
#include "ui/matrix/matrix_window.h"
#include "ui/reports/about_window.h"
#include "ui/reports/report_window.h"
#include "ui/reports/run_comparison_window.h"
#include "ui/requirements/ratio_windows.h"
#include "ui/requirements/requirements_commands.h"
#include "ui/requirements/units_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

// Kept above `opener` as a window manager keeps a window above another: a dialog of it. A plain
// top-level window with a parent is free to fall behind it once the user clicks it.
::testing::AssertionResult keptAbove(const QWidget& window, const QWidget& opener) {
    // Three conditions are needed together, and each failure gives its own message: the parent
    // alone does not keep a window in front, so its type and its native link are checked as well.
    if (window.parentWidget() != &opener) return ::testing::AssertionFailure() << "another parent";
    // windowType() gives the type without the hint flags, so differences in title bar buttons do
    // not matter.
    if (window.windowType() != Qt::Dialog)
        return ::testing::AssertionFailure() << "not a dialog of its opener";
    // The native handle exists only once the window has been created on the platform, so it is
    // tested before it is dereferenced. The transient parent is what a window manager goes by when
    // it stacks windows.
    if (!window.windowHandle() || window.windowHandle()->transientParent() != opener.windowHandle())
        return ::testing::AssertionFailure() << "not transient for its opener";
    return ::testing::AssertionSuccess();
}

// A plain function with no arguments, so that openCount<UnitsWindow> can be put straight into a
// table of cases.
template <typename W>
int openCount() {
    // Only visible windows count, so a closed one awaiting deletion gives 0 at once, without
    // events being delivered.
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<W*>(w) && w->isVisible()) ++n;
    return n;
}

TEST(WindowOpening, ASecondRequestBringsTheOpenWindowForwardAndMakesNoOther) {
    FreshInstall s("opening");
    s.choose("DemoFarm");
    MainWindow& w = *s.window;
    // The action belongs to the main window; a case only points to it.
    struct Case {
        const char* what;
        QAction* action;
        std::function<int()> count;
    };
    const std::vector<Case> cases = {
        {"carcass values", w.CarcValue, openCount<CarcassValuesWindow>},
        {"milling and hauling", w.MillHaul, openCount<MillHaulWindow>},
        {"flock definition", w.SplitThin, openCount<FlockDefinitionWindow>},
        {"units and breeds", w.EnAAPr, openCount<UnitsWindow>},
    };
    // Each round closes what it opened, so the next round's loop over the top-level windows meets
    // its own window only.
    for (const Case& c : cases) {
        c.action->trigger();
        c.action->trigger();
        EXPECT_EQ(c.count(), 1) << c.what;
        // The list is a copy, so closing windows while going through it is sound, and the main
        // window is skipped because closing it would end the round for the others.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible()) {
                // Checked while the window is still open, before the close on the next line.
                EXPECT_TRUE(keptAbove(*top, w)) << c.what << ": kept above the window that opened it";
                top->close();
            }
        EXPECT_EQ(c.count(), 0) << c.what;
    }
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// The windows the program keeps for the next request, and the editors it opens one at a time: asked
// for twice, one shows, over the main window, the last one asked for in front.
TEST(WindowOpening, AKeptWindowAskedForAgainIsTheOneInFrontOverTheMainWindow) {
    FreshInstall s("opening_kept");
    s.runDemoCurrentCalc();
    MainWindow& w = *s.window;
    // Gives the main window a known, ample size, as the check below asks whether another window's
    // centre falls inside its frame.
    w.resize(1200, 700);
    // Holds a function instead of an action, because these windows are reached by buttons as well
    // as by menu entries.
    struct Case {
        const char* what;
        std::function<void()> ask;
        std::function<int()> count;
    };
    const std::vector<Case> cases = {
        {"report", [&] { w.CMDReport->click(); }, openCount<ReportWindow>},
        {"keep track", [&] { w.CmdKeepTrack->click(); }, openCount<RunComparisonWindow>},
        {"about", [&] { w.About->trigger(); }, openCount<AboutWindow>},
        {"shadow prices", [&] { w.commandShadow->click(); }, openCount<ShadowWindow>},
        {"nutrient restrictions", [&] { w.CmdDiet1->click(); }, openCount<NutrientEditorWindow>},
        {"ingredient restrictions", [&] { w.CommandRest1->click(); }, openCount<IngredientRestrictionWindow>},
        {"enzyme set-up", [&] { w.CommandEnzyme2->click(); }, openCount<EnzymeSetUpWindow>},
        {"ingredient matrix", [&] { w.CmdIng->click(); }, openCount<MatrixWindow>},
        {"delete a location", [&] { w.Deletefile->trigger(); }, openCount<LocationDeleteDialog>},
    };
    for (const Case& c : cases) {
        c.ask();
        c.ask();
        EXPECT_EQ(c.count(), 1) << c.what;
        // Any visible top-level window other than the main one is taken, which points to the right
        // window only because the previous round closed its own.
        QWidget* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible()) shown = top;
        ASSERT_NE(shown, nullptr) << c.what;
        EXPECT_TRUE(shown->isWindow()) << c.what;
        EXPECT_TRUE(keptAbove(*shown, w)) << c.what << ": kept above the main window";
        // The centre is compared, not the whole frame, so a window larger than the main one still
        // passes when it lies over it. Both frames are in screen coordinates.
        EXPECT_TRUE(w.frameGeometry().contains(shown->frameGeometry().center()))
            << c.what << ": shown over the main window";
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible()) top->close();
    }
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// A window taller than the screen opens within it, its buttons in reach.
TEST(WindowOpening, AWindowTallerThanTheScreenOpensWithinIt) {
    FreshInstall s("taller_than_screen");
    s.choose("DemoFarm");
    MainWindow& w = *s.window;
    w.show();
    // The available area leaves out what the desktop reserves, such as a task bar, so it can be
    // lower than the screen itself.
    const QRect free = w.screen()->availableGeometry();
    w.requirementsCommands->SetRatio_Click();
    // Lets pending layout, resize and move events run, so the geometry read below is the settled
    // one.
    QApplication::processEvents();
    AARatioWindow* ratios = platform::openWindowOf<AARatioWindow>();
    ASSERT_NE(ratios, nullptr);
    // Stops the test where it would prove nothing: with 800 free pixels 820 is greater and it goes
    // on, with 1040 it fails here and does not pass for lack of a low screen.
    ASSERT_GT(820, free.height()) << "the test screen must be lower than the window asks";
    // The frame includes the title bar and borders, and the whole of it must lie inside: with 800
    // free pixels a frame 820 high cannot pass.
    EXPECT_TRUE(free.contains(ratios->frameGeometry()))
        << ratios->frameGeometry().x() << "," << ratios->frameGeometry().y() << " "
        << ratios->frameGeometry().width() << "x" << ratios->frameGeometry().height() << " on a screen of "
        << free.x() << "," << free.y() << " " << free.width() << "x" << free.height();
    // A window cut down to fit could still have its lower content pushed out of sight, so the
    // button's top left corner is checked in screen coordinates too.
    EXPECT_TRUE(free.contains(ratios->Command2->mapToGlobal(QPoint(0, 0)))) << "its Exit button in reach";
    ratios->close();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// Closes the window untouched, then with typing answered by Cancel and by No, and then once more
// in the other language. Each answer is queued before close(), because the question is asked
// during that call.
TEST(WindowOpening, AWindowClosedWithTypedDataAsksSaveDiscardOrCancel) {
    FreshInstall s("typed_close");
    s.choose("DemoFarm");
    MainWindow& w = *s.window;
    w.SplitThin->trigger();
    FlockDefinitionWindow* flock = platform::openWindowOf<FlockDefinitionWindow>();
    ASSERT_NE(flock, nullptr);
    // Nothing typed: it closes without a question.
    flock->close();
    EXPECT_EQ(platform::openWindowOf<FlockDefinitionWindow>(), nullptr);

    w.SplitThin->trigger();
    // Fetched again, since the pointer from before belongs to the window that was closed.
    flock = platform::openWindowOf<FlockDefinitionWindow>();
    ASSERT_NE(flock, nullptr);
    // The box typed into is on the second tab, so that tab is brought up first.
    flock->SSTab1->setCurrentIndex(1);
    // Key events go through the box as a user's typing does and raise its edit signals, which
    // setText() would not do for textEdited.
    QTest::keyClicks(flock->txtBirdNo, "7");
    s.prompter.expectYesNoCancel(avistrel::testing::kSaveChangesQuestion, core::YesNoCancel::Cancel);
    flock->close();
    // The refused close leaves the same object open, so the pointer stays good for the checks and
    // the second close.
    EXPECT_TRUE(flock->isVisible()) << "Cancel keeps the window open with what was typed";
    // Only the ending is compared, as the box may have held text before the 7 was typed.
    EXPECT_TRUE(flock->txtBirdNo->text().endsWith("7"));
    // The same question is due again: answering Cancel must not make the window forget that it
    // holds unsaved typing.
    s.prompter.expectYesNoCancel(avistrel::testing::kSaveChangesQuestion, core::YesNoCancel::No);
    flock->close();
    EXPECT_EQ(platform::openWindowOf<FlockDefinitionWindow>(), nullptr);

    // In Portuguese the question is asked in Portuguese.
    w.switchLanguage(1);
    w.SplitThin->trigger();
    flock = platform::openWindowOf<FlockDefinitionWindow>();
    ASSERT_NE(flock, nullptr);
    flock->SSTab1->setCurrentIndex(1);
    QTest::keyClicks(flock->txtBirdNo, "7");
    // Read from the program's own texts in the language now in force, so the test carries no copy
    // of the wording.
    const std::string portuguese = langText(*s.model, kTextSaveYourChanges);
    // Without this, a text that was still the English one would satisfy the expectation below and
    // the switch of language would go untested.
    EXPECT_NE(portuguese, avistrel::testing::kSaveChangesQuestion);
    s.prompter.expectYesNoCancel(portuguese, core::YesNoCancel::No);
    flock->close();
    w.switchLanguage(0);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
