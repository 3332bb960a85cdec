// The demo location chosen in a main window, its diets taken in order from the diet window and
// Current Calc run on them: the starting point of the window tests that work on a run's results.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/data/location_load.h"
#include "core/data/number_text.h"
#include "core/workspace/main_form.h"
#include "ui/diets/diet_window.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui::testing {

// Until the location list loads a location itself, the location is loaded here as the list's choice
// does it. Fails the test when the first diet does not formulate.
inline void runDemoCurrentCalc(MainWindow& w, DataModel& m) {
    const int at = w.List1->findText("DemoFarm");
    ASSERT_GE(at, 0);
    w.List1->setCurrentIndex(at);
    emit w.List1->activated(at);
    if (m.IngCount == 0) {
        ASSERT_TRUE(LoadLocation(m, "DemoFarm").ok);
        w.textCurrLivewt->setText(QString::fromStdString(FormatSig4(m.FinalWeight)));
        w.TextFlockSize->setText(QString::number(m.FlockSize));
        w.textCurrDiet->setText(QString::number(m.DietCount));
    }
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command15->click();
    w.currentFlock->dietWindow()->Command4->click();
    w.Command1->click();
    ASSERT_EQ(m.LPErrorsByDiet(1), 0);
}

}  // namespace avistrel::ui::testing
