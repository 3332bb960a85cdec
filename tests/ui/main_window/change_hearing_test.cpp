// What the open windows hear, through the real main window: a change of language once per window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/workspace/main_form.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/window_language.h"
#include "support/fresh_install.h"
#include "ui/diets/diet_window.h"
#include "ui/main_window/current_flock_commands.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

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
