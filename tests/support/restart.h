// The program started again over the program folder of an earlier start, as the user finds it when
// opening it again: a new workspace and window, a scripted prompter of their own.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <filesystem>
#include <memory>

#include "core/main_window/current_calc.h"
#include "core/workspace/main_form.h"
#include "core/workspace/workspace.h"
#include "platform/qt/qt_clipboard.h"
#include "support/scripted_prompter.h"
#include "ui/diets/diet_window.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui::testing {

// Current Calc on the diets of the location in force in their order, as the user runs it after
// choosing a location: the diet window takes them, then Current Calc; fails the test when the run
// does not complete.
inline void currentCalcOnItsDiets(MainWindow& w, const core::ScriptedPrompter& prompter) {
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command15->click();
    ASSERT_NE(w.currentFlock->dietWindow(), nullptr);
    w.currentFlock->dietWindow()->Command4->click();
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed()) << ::testing::PrintToString(prompter.shown());
}

struct Restart {
    core::ScriptedPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    std::unique_ptr<MainWindow> window;

    explicit Restart(const std::filesystem::path& program) {
        window = std::make_unique<MainWindow>(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
        EXPECT_TRUE(window->startUp());
    }
    // The location chosen from the list, as the user does.
    void choose(const QString& item) {
        const int i = window->List1->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        window->List1->setCurrentIndex(i);
        emit window->List1->activated(i);
    }
    // The location chosen and Current Calc run on its diets.
    void currentCalc(const QString& item) {
        ASSERT_NO_FATAL_FAILURE(choose(item));
        currentCalcOnItsDiets(*window, prompter);
    }
};

}  // namespace avistrel::ui::testing
