// The flock-density window open beside the main window: a chick cost set from the main window's menu,
// saved to the location or kept for the session, shows in the window's note at once, and the
// question names the price in the number format in force.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <string>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "platform/qt/window_opening.h"
#include "support/fresh_install.h"
#include "ui/flock/flock_definition_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

TEST(ChickCostNote, TheDensityWindowsNoteFollowsAChickCostSetInTheMainWindow) {
    FreshInstall s("chick_note");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.choose("DemoFarm");
    ASSERT_GT(m.ChickCost, 0) << "the demo's flock carries a chick cost";
    w.FlockDensity->trigger();
    auto* density = platform::openWindowOf<FlockDefinitionWindow>();
    ASSERT_NE(density, nullptr);
    const std::string added = langText(m, kTextDensityCostsChickCostAdded);
    const std::string addOne = langText(m, kTextDensityCostsAddChickCost);
    ASSERT_NE(added, addOne);
    EXPECT_EQ(density->Label5->text().toStdString(), added);

    struct Case {
        int decimalComma;  // the number format in force
        const char* typed;
        const char* asSaved;  // the price as the question names it
        bool saveAtOnce;
        const std::string& note;
    };
    const Case cases[] = {
        {0, "0", "0", true, addOne},        // no chick cost, written to the location's settings
        {0, "0.47", "0.47", false, added},  // a chick cost again, kept for the session
        {1, "0", "0", false, addOne},
        {1, "0,5", "0,5", false, added},  // named with the decimal comma it was typed with
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m.DecimalComma = c.decimalComma;
        s.prompter.expectInput(langTextWith(m, kTextEnterChickPrice, {showSig4(m, m.ChickCost)}),
                               std::string(c.typed));
        s.prompter.expectYesNo(langTextWith(m, kTextSaveChickCost, {c.asSaved}), c.saveAtOnce);
        const std::string settings = m.LocationFolder + "DemoFarm.stg";
        if (c.saveAtOnce) s.prompter.expectInput(langText(m, kTextFileWillBeReplaced) + settings, settings);
        w.ChickCost->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        EXPECT_EQ(density->Label5->text().toStdString(), c.note);
    }
    density->CmdCancel->click();
}

}  // namespace
}  // namespace avistrel::ui
