// What the open windows hear, through the real main window: a command's change once, by the window
// it ran in, even when the command wrote what it changed; the diet window made afresh takes the
// place of the one open, which asks about its edits first; a change of language once per window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/workspace/main_form.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/window_language.h"
#include "support/fresh_install.h"
#include "support/typing.h"
#include "ui/diets/diet_window.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/main_window/current_flock_commands.h"

namespace avistrel::ui {
namespace {

using core::ModelPart;
using core::ModelParts;
using testing::FreshInstall;

struct HeardChange {
    ModelParts parts;
    const void* by;
};

TEST(ChangeHearing, ACommandIsHeardOnceByItsWindowWithWhatItChangedWrittenOrNot) {
    struct Case {
        const char* what;
        bool saveAtOnce;
        ModelParts unsaved;
    };
    const Case cases[] = {
        {"a chick cost saved to the location at once", true, {}},
        {"a chick cost kept for the session", false, {ModelPart::Costs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInstall s("hearing");
        MainWindow& w = *s.window;
        core::Workspace& ws = s.workspace;
        DataModel& m = ws.model();
        s.choose("DemoFarm");
        std::vector<HeardChange> heard;
        const int listener = ws.listen([&](ModelParts parts, const void* by) {
            heard.push_back({parts, by});
        });

        s.prompter.expectInput(langTextWith(m, kTextEnterChickPrice, {showSig4(m, m.ChickCost)}),
                               std::string("0.47"));
        s.prompter.expectYesNo("The Chick Cost is 0.47.  Do you want to save this to this location ?",
                               c.saveAtOnce);
        const std::string settings = m.LocationFolder + "DemoFarm.stg";
        if (c.saveAtOnce) s.prompter.expectInput(langText(m, kTextFileWillBeReplaced) + settings, settings);
        w.ChickCost->trigger();
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        EXPECT_DOUBLE_EQ(m.ChickCost, 0.47);

        ASSERT_EQ(heard.size(), 1u) << "heard as the command ended";
        EXPECT_TRUE(heard[0].parts.has(ModelPart::Costs));
        EXPECT_EQ(heard[0].by, static_cast<const void*>(&w));
        EXPECT_EQ(ws.changes().unsaved(), c.unsaved);
        // Nothing is heard twice, whatever the program does while it waits for the user.
        QApplication::processEvents();
        EXPECT_EQ(heard.size(), 1u);
        ws.stopListening(listener);
    }
}

// Every user action, whatever its control (a typed cell, a typed box, a list, a button of a side
// window) and however many handlers its command sets off on the way, is one change: heard once, by
// the window it ran in, by the time its control is done with it; the program waiting afterwards
// tells nothing more.
TEST(ChangeHearing, EachUserActionIsHeardOnceByTheWindowItRanInAsItsControlIsDone) {
    FreshInstall s("hearing_actions");
    MainWindow& w = *s.window;
    core::Workspace& ws = s.workspace;
    DataModel& m = ws.model();
    w.show();
    s.choose("DemoFarm");
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    QApplication::processEvents();
    std::vector<HeardChange> heard;
    const int listener = ws.listen([&](ModelParts parts, const void* by) { heard.push_back({parts, by}); });

    struct Case {
        const char* what;
        std::function<const QWidget*()> act;  // the window the action ran in
        ModelPart part;
    };
    const Case cases[] = {
        // First, with no work to ask about: every handler the choice sets off is inside it.
        {"the location chosen again from its list",
         [&] {
             s.choose("DemoFarm");
             return &w;
         },
         ModelPart::Matrix},
        {"a temperature typed in its cell",
         [&] {
             testing::typeInCell(w.GridCurrTemp, 2, 1, "31");
             return &w;
         },
         ModelPart::WeekTemperatures},
        {"the flock size typed and left",
         [&] {
             testing::typeOverAndLeave(w.TextFlockSize, "30000", w.textCurrLivewt);
             return &w;
         },
         ModelPart::FlockSize},
        {"an ingredient's limit typed and saved in the restriction window",
         [&]() -> const QWidget* {
             w.CommandRest1->click();
             IngredientRestrictionWindow* limits = IngredientRestrictionWindow::instance();
             if (!limits) return nullptr;
             heard.clear();  // the window opened: a command of the main window's
             testing::typeInCell(limits->GridRestrict, 2, 2, "35");
             EXPECT_TRUE(heard.empty()) << "a cell of the window's own grid is no change of the model";
             limits->CommandSave->click();
             EXPECT_EQ(m.IngRestrict(1, kMax, 2), 35);
             return limits;
         },
         ModelPart::IngredientRestrictions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        const QWidget* by = c.act();
        ASSERT_NE(by, nullptr);
        ASSERT_EQ(heard.size(), 1u) << "heard once, as the control was done";
        EXPECT_TRUE(heard[0].parts.has(c.part));
        EXPECT_EQ(heard[0].by, static_cast<const void*>(by));
        QApplication::processEvents();
        EXPECT_EQ(heard.size(), 1u) << "told again as the program waits";
    }
    ws.stopListening(listener);
}

int dietWindowsShownNow() {
    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<DietWindow*>(top) && top->isVisible()) ++shown;
    return shown;
}

TEST(ChangeHearing, ADietWindowMadeAfreshTakesThePlaceOfTheOneOpenWhichAsksAboutItsEdits) {
    FreshInstall s("diet_afresh");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    w.show();
    s.choose("DemoFarm");
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command15->click();
    DietWindow* first = w.currentFlock->dietWindow();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->isVisible());
    EXPECT_TRUE(testing::editCell(first->Grid2, 2, 1, "3100"));
    ASSERT_TRUE(first->edited());

    // Cancel: the window stays with its edits, and the command leaves it at that.
    s.prompter.expectYesNoCancel(langText(m, kTextSaveYourChanges), core::YesNoCancel::Cancel);
    w.Command5->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(w.currentFlock->dietWindow(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->edited());

    // No: it goes, and the new one is the one the program keeps, even once the old one is deleted.
    s.prompter.expectYesNoCancel(langText(m, kTextSaveYourChanges), core::YesNoCancel::No);
    s.prompter.expectMessage(langText(m, kTextLeastCostNeedsLpCost));
    w.Command5->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DietWindow* second = w.currentFlock->dietWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(dietWindowsShownNow(), 1);

    // Open Diets shows that one again, not a third.
    w.Command15->click();
    EXPECT_EQ(w.currentFlock->dietWindow(), second);
    EXPECT_EQ(dietWindowsShownNow(), 1);
}

TEST(ChangeHearing, EachWindowHearsAChangeOfLanguageOnce) {
    FreshInstall s("language_once");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    w.show();
    s.choose("DemoFarm");
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command15->click();
    DietWindow* diets = w.currentFlock->dietWindow();
    ASSERT_NE(diets, nullptr);
    int mainHeard = 0, dietsHeard = 0;
    platform::followLanguage(w, m).retranslate([&] { ++mainHeard; });
    platform::followLanguage(*diets, m).retranslate([&] { ++dietsHeard; });
    for (QAction* language : {w.PortChoice, w.EnglishChoice}) {
        SCOPED_TRACE(language->text().toStdString());
        mainHeard = dietsHeard = 0;
        language->trigger();
        QApplication::processEvents();
        EXPECT_EQ(mainHeard, 1);
        EXPECT_EQ(dietsHeard, 1);
    }
}

}  // namespace
}  // namespace avistrel::ui
