// Every side window is kept one way: asked for twice it is one window; closed, the program holds no
// pointer to it (not even before Qt deletes it), and asked for again it is a new one; while it is
// open, a change of language reaches it once, as it reaches the main window once.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/grid_view.h"
#include "platform/qt/window_language.h"
#include "platform/qt/window_opening.h"
#include "support/fresh_install.h"
#include "ui/diets/breakdown_window.h"
#include "ui/diets/diet_window.h"
#include "ui/diets/diets_commands.h"
#include "ui/diets/enzyme_set_up_window.h"
#include "ui/diets/ingredient_list_window.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/diets/shadow_window.h"
#include "ui/flock/carcass_data_window.h"
#include "ui/flock/carcass_values_window.h"
#include "ui/flock/flock_commands.h"
#include "ui/flock/flock_definition_window.h"
#include "ui/flock/optimisation_limits_windows.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/location_delete_dialog.h"
#include "ui/main_window/menu_commands.h"
#include "ui/main_window/optimisation_commands.h"
#include "ui/matrix/feed_db_window.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/matrix/matrix_window.h"
#include "ui/matrix/sort_matrix_window.h"
#include "ui/print/print_setup.h"
#include "ui/reports/about_window.h"
#include "ui/reports/intake_plot_window.h"
#include "ui/reports/plot_range_window.h"
#include "ui/reports/report_commands.h"
#include "ui/reports/report_window.h"
#include "ui/reports/response_plot_commands.h"
#include "ui/reports/run_comparison_window.h"
#include "ui/requirements/amino_ignore_window.h"
#include "ui/requirements/amino_impact_window.h"
#include "ui/requirements/amino_needs_window.h"
#include "ui/requirements/calib_numbers_window.h"
#include "ui/requirements/dilution_window.h"
#include "ui/requirements/observed_weights_window.h"
#include "ui/requirements/ratio_windows.h"
#include "ui/requirements/requirements_commands.h"
#include "ui/requirements/units_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

// One kind of side window: how the user asks for it, and the program's one window of that kind.
struct Kind {
    // Printed through SCOPED_TRACE in the loop below, so a failed check names the kind it failed
    // on.
    std::string what;
    // The closures hold the test's main window by reference, so a Kind must not outlive the
    // install that owns that window.
    std::function<void()> ask;
    // The program's own answer to "which window of this kind is open", null when it holds none.
    std::function<QWidget*()> held;
    // Counted from Qt's list of windows and not from the program's pointer, so a second window the
    // program had lost track of would still be counted.
    std::function<int()> shown;
};

// Builds a Kind from the window's class alone: W is fixed at compile time, so neither lambda
// captures anything, and the pointer the program holds and the count on the screen are bound to
// speak of the same class.
template <typename W>
Kind kind(std::string what, std::function<void()> ask) {
    // The cast lets windows of unrelated classes share one table; a null pointer stays null
    // through it, which the checks after closing rely on.
    return {std::move(what), std::move(ask),
            [] { return static_cast<QWidget*>(platform::openWindowOf<W>()); },
            [] {
                // Hidden windows are left out, so a window that is closed but not yet deleted
                // counts as 0, while two open ones count as 2.
                int n = 0;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (dynamic_cast<W*>(w) && w->isVisible()) ++n;
                return n;
            }};
}

// The followers that carry the window's words.
std::vector<platform::WindowLanguage*> followersOf(QWidget& window) {
    // Looks at direct children only. A side window parented to the main window has its follower
    // one level further down, so that follower is not taken for one of the main window's own.
    std::vector<platform::WindowLanguage*> found;
    for (QObject* child : window.children())
        if (auto* follower = dynamic_cast<platform::WindowLanguage*>(child)) found.push_back(follower);
    // The pointers belong to the window as its children, and must not be used after it is deleted.
    return found;
}

// Takes each kind through the same round: ask twice, switch the language, close, deliver the
// deletion, ask again, close. All kinds share one install, so a round has to end with no window of
// its kind left, or a later count could be wrong.
TEST(WindowKeeping, EverySideWindowIsOneWindowGoneWhenClosedAndHearsALanguageChangeOnce) {
    FreshInstall s("keeping");
    s.runDemoCurrentCalc();
    MainWindow& w = *s.window;
    // Requests go through the button, menu action or grid signal, or straight to the command's
    // handler. A disabled button or action ignores click() and trigger(), so a request that is not
    // available shows up as a null window at the first check.
    const std::vector<Kind> kinds = {
        kind<DietWindow>("diets", [&] { w.Command15->click(); }),
        kind<NutrientEditorWindow>("nutrient restrictions", [&] { w.CmdDiet1->click(); }),
        kind<IngredientRestrictionWindow>("ingredient restrictions", [&] { w.CommandRest1->click(); }),
        kind<EnzymeSetUpWindow>("enzyme set-up", [&] { w.CommandEnzyme2->click(); }),
        kind<ShadowWindow>("shadow prices", [&] { w.commandShadow->click(); }),
        kind<IngredientListWindow>("ingredient list", [&] { w.dietsCommands->Command18_Click(); }),
        kind<BreakdownWindow>("cost breakdown", [&] { emit w.GridCurrFeed->cellDoubleClicked(2, 1); }),
        kind<MatrixWindow>("ingredient matrix", [&] { w.CmdIng->click(); }),
        kind<SortMatrixWindow>("paste and sort", [&] { w.MatCopy->trigger(); }),
        kind<FeedDbWindow>("feed data base", [&] { w.matrixCommands->ImportOFM_Click(); }),
        kind<CarcassValuesWindow>("carcass values", [&] { w.CarcValue->trigger(); }),
        kind<CarcassDataWindow>("carcass data", [&] { w.flockCommands->openCarcassData(0, false); }),
        kind<MillHaulWindow>("milling and hauling", [&] { w.MillHaul->trigger(); }),
        kind<FlockDefinitionWindow>("flock definition", [&] { w.SplitThin->trigger(); }),
        kind<UnitsWindow>("units and breeds", [&] { w.EnAAPr->trigger(); }),
        kind<AminoIgnoreWindow>("amino acids ignored", [&] { w.requirementsCommands->AAIgnore_Click(); }),
        kind<LysineRatioWindow>("lysine ratios", [&] { w.requirementsCommands->SeeRatio_Click(); }),
        kind<AARatioWindow>("ratio sets", [&] { w.requirementsCommands->SetRatio_Click(); }),
        kind<DilutionWindow>("farm dilution", [&] { w.requirementsCommands->DietDilution_Click(); }),
        kind<LimitingAAWindow>("amino acid minimums", [&] { w.requirementsCommands->AALimit_Click(); }),
        kind<AminoImpactWindow>("amino acid impacts", [&] { w.requirementsCommands->AAImpact_Click(); }),
        kind<AANeedsWindow>("amino acid needs", [&] { w.requirementsCommands->showNeeds(); }),
        kind<ObservedWeightsWindow>("observed weights", [&] { w.calibration->CommandCalibWts_Click(); }),
        kind<CalibNumbersWindow>("calibration numbers", [&] { w.calibration->CommandCalibNo_Click(); }),
        kind<ReportWindow>("report", [&] { w.CMDReport->click(); }),
        kind<RunComparisonWindow>("keep track", [&] { w.CmdKeepTrack->click(); }),
        kind<AboutWindow>("about", [&] { w.About->trigger(); }),
        kind<PlotRangeWindow>("plot ranges", [&] { w.responsePlots->PlotRange_Click(); }),
        kind<IntakePlotWindow>("intake plot", [&] { w.responsePlots->CmdPlot1_Click(); }),
        kind<AgeLimitWindow>("age limits", [&] { w.optimisation->CheckAge_Click(true); }),
        kind<FeedGainWindow>("feed to gain limits", [&] { w.optimisation->Checkkvo_Click(true); }),
        kind<LocationDeleteDialog>("delete a location", [&] { w.Deletefile->trigger(); }),
        kind<PrintSetup>("print", [&] { w.menuCommands->showPrint(); }),
    };
    // Asserted and not merely expected, because front() on an empty vector is undefined.
    ASSERT_EQ(followersOf(w).size(), 1u) << "the main window follows the language as the others do";
    // Fetched once, as the main window stays alive through every round, unlike the side windows'
    // followers, which are looked up anew each time.
    const platform::WindowLanguage* mainWords = followersOf(w).front();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        k.ask();
        // A QPointer turns null by itself if the window is deleted, where a plain pointer would
        // dangle.
        QPointer<QWidget> first = k.held();
        ASSERT_NE(first, nullptr);
        k.ask();
        // A second request that built another window instead of reusing the open one would give 2
        // here.
        EXPECT_EQ(k.shown(), 1) << "asked for twice, one window shows";
        // Ends the test on null, since the next step dereferences the pointer.
        ASSERT_NE(k.held(), nullptr);

        // A change of language reaches the window once, and the main window once.
        QWidget& open = *k.held();
        const std::vector<platform::WindowLanguage*> words = followersOf(open);
        ASSERT_EQ(words.size(), 1u);
        // The counts so far are only a baseline: the main window's grows with each round, so just
        // the difference means anything.
        const int heard = words.front()->applied();
        const int mainHeard = mainWords->applied();
        // Two switches, there and back, so every later round starts from the same language.
        w.switchLanguage(1);
        w.switchLanguage(0);
        // From a baseline of 1 the count must reach 3. A follower told twice per switch would
        // reach 5, and one that was not told would stay at 1.
        EXPECT_EQ(words.front()->applied(), heard + 2);
        EXPECT_EQ(mainWords->applied(), mainHeard + 2);

        // Closed, it is gone for the program at once; deleted once Qt gets to it.
        QPointer<QWidget> closed = k.held();
        closed->close();
        // Checked before any posted event is delivered, while the object may still exist, so the
        // pointer has to be dropped by the closing itself and not by the later deletion.
        EXPECT_EQ(k.held(), nullptr) << "no pointer to a closed window";
        EXPECT_EQ(k.shown(), 0);
        // Deferred deletions wait for an event loop, which this test does not run, so they are
        // delivered by hand; the null receiver means for all objects.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closed.isNull()) << "deleted when closed";

        // Asked for again: a new window, the one of its kind.
        k.ask();
        // Counts 1 and not 2, as the earlier window of this kind is already deleted.
        EXPECT_EQ(k.shown(), 1);
        ASSERT_NE(k.held(), nullptr);
        // Closes and deletes the new window too, leaving the next kind a clean start.
        k.held()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(k.shown(), 0);
    }
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// A window closed and asked for again before Qt deleted it is a new one, never the closing one (which
// would vanish under the user's eyes).
TEST(WindowKeeping, AWindowAskedForWhileItsDeletionIsPendingIsANewOne) {
    FreshInstall s("keeping_pending");
    s.choose("DemoFarm");
    MainWindow& w = *s.window;
    w.CarcValue->trigger();
    QPointer<CarcassValuesWindow> first = platform::openWindowOf<CarcassValuesWindow>();
    ASSERT_NE(first, nullptr);
    // Nothing delivers events between this close and the next request, so the first window is
    // still waiting for its deletion when the second is asked for.
    first->close();
    w.CarcValue->trigger();
    QPointer<CarcassValuesWindow> second = platform::openWindowOf<CarcassValuesWindow>();
    ASSERT_NE(second, nullptr);
    // The addresses can be compared because the first object has not been deleted yet: its memory
    // cannot have been given to the second.
    EXPECT_NE(second, first);
    // Deletes the first window only; the second has not been closed, so no deletion is pending for
    // it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull()) << "the new window stays";
    EXPECT_TRUE(second->isVisible());
    // The late end of the first window must not clear what the program holds for the second.
    EXPECT_EQ(platform::openWindowOf<CarcassValuesWindow>(), second.data());
    second->close();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
