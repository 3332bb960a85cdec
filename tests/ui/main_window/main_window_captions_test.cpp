// The main window's caption tables: every caption, tool tip, box text and tab caption finds its
// control, in each language the window switches to.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>

#include "core/workspace/workspace.h"
#include "platform/qt/qt_clipboard.h"
#include "support/scripted_prompter.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;

TEST(MainWindowCaptionsTest, EveryCaptionFindsItsControl) {
    const fs::path program = fs::temp_directory_path() / "avistrel_ui_captions";
    fs::remove_all(program);
    core::ScriptedPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace(prompter, clipboard);
    {
        MainWindow window(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
        ASSERT_TRUE(window.startUp()) << ::testing::PrintToString(prompter.shown());
        EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
        // The language menu captions the window again.
        window.EnglishChoice->trigger();
        EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
    }
    fs::remove_all(program);
}

}  // namespace
}  // namespace avistrel::ui
