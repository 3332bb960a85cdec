// A main window started on a fresh installation: a program folder of its own, seeded from the data
// folder, and a scripted prompter for its messages.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/data/data_model.h"
#include "core/data/language.h"
#include "core/data/model_parts.h"
#include "core/data/text_ids.h"
#include "core/main_window/program_folder.h"
#include "core/workspace/model_changes.h"
#include "core/workspace/workspace.h"
#include "platform/qt/qt_clipboard.h"
#include "support/scripted_prompter.h"
#include "ui/diets/diet_window.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui::testing {

// Saves what a window shows when AVISTREL_SHOTS names a folder, to look at.
inline void shot(QWidget& widget, const char* name) {
    if (const char* folder = std::getenv("AVISTREL_SHOTS"))
        widget.grab().save(QString::fromStdString((std::filesystem::path(folder) / name).string()));
}

// The location in force (or, before any, the work typed since the start) is about to be left
// without saving the session's work: the question about that work, when there is any, is answered No.
inline void expectWorkDropped(core::ScriptedPrompter& prompter, core::Workspace& workspace) {
    const core::ModelParts unsaved = workspace.changes().unsaved();
    if (unsaved.empty()) return;
    prompter.expectYesNoCancel(core::unsavedWorkQuestion(workspace.model(), unsaved, kTextSaveBeforeLocation),
                               core::YesNoCancel::No);
}

// The restrictions the files of the location in force hold, as a road follows them: those in force
// whenever neither the nutrient nor the ingredient restrictions are unsaved work.
class FiledRestrictions {
  public:
    void follow(const core::Workspace& workspace) {
        const core::ModelParts unsaved = workspace.changes().unsaved();
        if (unsaved.has(core::ModelPart::NutrientRestrictions) ||
            unsaved.has(core::ModelPart::IngredientRestrictions))
            return;
        nut_ = workspace.model().NutRestrict;
        ing_ = workspace.model().IngRestrict;
    }
    // The limits of some diet, nutrient or ingredient in force are not those filed.
    bool differFrom(const DataModel& m) const {
        for (int d = 1; d <= kMaxDiet; ++d)
            for (int k = kMin; k <= kMax; ++k) {
                for (int n = 1; n <= kMaxNut; ++n)
                    if (m.NutRestrict(d, k, n) != nut_(d, k, n)) return true;
                for (int i = 1; i <= kMaxIng; ++i)
                    if (m.IngRestrict(d, k, i) != ing_(d, k, i)) return true;
            }
        return false;
    }

  private:
    decltype(DataModel::NutRestrict) nut_;
    decltype(DataModel::IngRestrict) ing_;
};

// The location in force chosen again, its unsaved work dropped: the question about that work, then,
// with restrictions in force that are not those its files hold, the question whether to take the
// restrictions it saved, answered `take`. Restrictions in force as the location saved them come with
// it unasked.
inline void expectChosenAgainDroppingWork(core::ScriptedPrompter& prompter, core::Workspace& workspace,
                                          FiledRestrictions& filed, bool take = true) {
    filed.follow(workspace);
    const DataModel& m = workspace.model();
    expectWorkDropped(prompter, workspace);
    if (m.NutRestrict(1, kMin, 2) > 0 && filed.differFrom(m))
        prompter.expectYesNo(langText(m, kTextLoadSavedRestrictions), take);
}

struct FreshInstall {
    std::filesystem::path program;
    core::ScriptedPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    DataModel* model = &workspace.model();
    std::unique_ptr<MainWindow> window;

    // By default the folder was seeded by an earlier start, so the window opens at its kept size
    // with no location chosen and the test walks the user's road from there; firstStart leaves the
    // folder to this start, which opens the demo location itself.
    explicit FreshInstall(const std::string& name, bool firstStart = false) {
        std::string folder = "avistrel_ui_";
        folder.append(name).append(1, '_').append(std::to_string(::getpid()));
        program = std::filesystem::temp_directory_path() / folder;
        std::filesystem::remove_all(program);
        if (!firstStart) core::seedProgramFolder(AVISTREL_DATA_DIR, program);
        window = std::make_unique<MainWindow>(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
        EXPECT_TRUE(window->startUp());
    }
    ~FreshInstall() {
        window.reset();
        std::filesystem::remove_all(program);
    }
    void choose(const QString& item) {
        const int i = window->List1->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        window->List1->setCurrentIndex(i);
        emit window->List1->activated(i);
    }
    // The demo location chosen, its diets taken in order from the diet window and Current Calc run
    // on them; fails the test when the run does not complete.
    void runDemoCurrentCalc() {
        MainWindow& w = *window;
        choose("DemoFarm");
        w.SSTab1->setCurrentIndex(1);
        w.Command15->click();
        ASSERT_NE(w.currentFlock->dietWindow(), nullptr);
        w.currentFlock->dietWindow()->Command4->click();
        w.Command1->click();
        ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
            << ::testing::PrintToString(prompter.shown());
    }
};

}  // namespace avistrel::ui::testing
