// The main window's caption tables: every caption, tool tip, box text and tab caption finds its
// control, in each language the window switches to.
#include <gtest/gtest.h>
#include <string>

#include <unistd.h>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/workspace/workspace.h"
#include "platform/qt/qt_clipboard.h"
#include "support/scripted_prompter.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;

TEST(MainWindowCaptionsTest, EveryCaptionFindsItsControl) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    const fs::path program =
        fs::temp_directory_path() / ("avistrel_ui_captions_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left; a path that does not exist is
    // no error. The folder is not created again here, so start-up is given a path with nothing at
    // it.
    fs::remove_all(program);
    core::ScriptedPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace(prompter, clipboard);
    {
        // The inner block destroys the window before the workspace it was built on and before its
        // program folder is removed.
        MainWindow window(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
        ASSERT_TRUE(window.startUp()) << ::testing::PrintToString(prompter.shown());
        EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
        // The language menu captions the window again.
        window.EnglishChoice->trigger();
        EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
    }
    fs::remove_all(program);
}

// Tool tips come from the language table and follow the language menu; the tip the calibration's
// feed-to-gain box takes while the flock is thinned stays that tip in the language chosen.
TEST(MainWindowCaptionsTest, ToolTipsFollowTheLanguageAndTheThinningTipStays) {
    const fs::path program =
        fs::temp_directory_path() / ("avistrel_ui_tool_tips_" + std::to_string(::getpid()));
    fs::remove_all(program);
    core::ScriptedPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace(prompter, clipboard);
    {
        MainWindow window(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
        ASSERT_TRUE(window.startUp()) << ::testing::PrintToString(prompter.shown());
        // A reference, so what the test sets here is set in the workspace's own model.
        DataModel& m = workspace.model();
        EXPECT_EQ(window.CommandSaveCurr->toolTip().toStdString(), "Saves All Changes to File");
        EXPECT_EQ(window.Text4->toolTip().toStdString(), "Kestovarn will be within 0.002 of given");
        m.ThinType = 1;
        // A tab widget signals only a change of index. Going to tab 0 first makes the move to tab
        // 1 a real change whichever tab was current, and the tip is read after it.
        window.SSTab1->setCurrentIndex(0);
        window.SSTab1->setCurrentIndex(1);
        const std::string thinning = window.Text4->toolTip().toStdString();
        EXPECT_EQ(thinning, langText(m, kTextTipThinningFeedConversion));

        window.PortChoice->trigger();
        // The checks below compare with the model's current language, so they mean nothing unless
        // the menu has switched it.
        ASSERT_EQ(m.Language, 1);
        // The last two rows share one text: with ThinType still 1, the box must carry the same tip
        // as the thinning label, not its usual one.
        const struct {
            QWidget* control;
            int text;
        } tips[] = {
            {window.CommandSaveCurr, kTextTipSaveAllChanges},
            {window.Text1, kTextTipLocationInUse},
            {window.Text3, kTextTipFinalWeightOfFlock},
            {window.LabelCalibTHIN, kTextTipThinningFeedConversion},
            {window.Text4, kTextTipThinningFeedConversion},
        };
        for (const auto& t : tips) {
            EXPECT_EQ(t.control->toolTip().toStdString(), langText(m, t.text))
                << t.control->objectName().toStdString();
            // The check above would also pass if the table held the English words under both
            // languages; this one rules that out.
            EXPECT_NE(t.control->toolTip().toStdString(), m.Lingafranca(0, t.text))
                << t.control->objectName().toStdString() << " stays English";
        }
        EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
    }
    fs::remove_all(program);
}

// The standard buttons of the messages follow the language menu as the program's own words do.
TEST(MainWindowCaptionsTest, MessageButtonsFollowTheLanguageMenu) {
    // Builds a new box on each call, so the captions are those a message opened at that moment
    // would get. The box is never shown.
    const auto buttons = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QString captions;
        // Reads the buttons in this fixed order, not the order the platform lays them out in, and
        // drops the & that marks a shortcut key.
        for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            captions += box.button(b)->text().remove('&') + "|";
        return captions.toStdString();
    };
    const fs::path program =
        fs::temp_directory_path() / ("avistrel_ui_message_buttons_" + std::to_string(::getpid()));
    fs::remove_all(program);
    core::ScriptedPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace(prompter, clipboard);
    {
        MainWindow window(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
        ASSERT_TRUE(window.startUp()) << ::testing::PrintToString(prompter.shown());
        // Taken from the running program, so the return to English is checked without fixing the
        // English wording here.
        const std::string before = buttons();
        window.PortChoice->trigger();
        EXPECT_EQ(buttons(), "Sim|Não|Cancelar|");
        window.EnglishChoice->trigger();
        EXPECT_EQ(buttons(), before);
    }
    fs::remove_all(program);
}

}  // namespace
}  // namespace avistrel::ui
