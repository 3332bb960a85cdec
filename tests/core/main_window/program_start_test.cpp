// The program's start: the user's folder seeded, the texts, settings, location list and grids ready
// with the window's steps called in their order, and a start without texts stopped with its message.
#include "core/main_window/program_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/main_window/program_folder.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"

namespace avistrel::core {
namespace {

namespace fs = std::filesystem;

// A window that records its steps and what the model held when each ran.
struct RecordingWindow : StartUpWindow {
    // A reference, so each step looks at the workspace as it is at that moment. The workspace has
    // to outlive the window, so the tests declare it first.
    Workspace& ws;
    std::vector<std::string> steps;
    std::vector<std::string> notes;
    WindowSettings settings;
    explicit RecordingWindow(Workspace& w) : ws(w) {}

    void showStartLook() override { steps.push_back("look"); }
    // Notes are kept apart from the steps, so the compared order does not depend on how many texts
    // are noted in between.
    void note(const std::string& text, int) override { notes.push_back(text); }
    void applyLanguage() override {
        // The captions need the texts.
        steps.push_back(langText(ws.model(), kTextFlockAge).empty() ? "language without texts" : "language");
    }
    void applySettings(const WindowSettings& s) override {
        steps.push_back("settings");
        settings = s;
    }
    void listLocations() override {
        steps.push_back(ws.model().LocationFolder.empty() ? "locations without folder" : "locations");
    }
    // Cell (0, 2) stands for the whole set-up: if it is still empty, the step gets another name
    // and the comparison of the steps fails.
    void showGrids() override {
        steps.push_back(ws.grids().GridOpt.textMatrix(0, 2).empty() ? "grids not set up" : "grids");
    }
    void finish() override { steps.push_back("finish"); }
};

// A path under the system's temporary folder, cleared at construction in case an earlier run left
// files there, and again at the end. The folder itself is not created; a test that needs it calls
// create_directories. Two objects alive together need different names, or one would delete the
// other's files.
struct Folder {
    fs::path path;
    explicit Folder(const std::string& name) : path(fs::temp_directory_path() / ("avistrel_start_" + name)) {
        fs::remove_all(path);
    }
    ~Folder() { fs::remove_all(path); }
};

TEST(ProgramStartTest, FirstStartSeedsTheFolderAndRunsTheWindowStepsInOrder) {
    Folder program("first");
    ScriptedPrompter prompter;
    MemoryClipboard clipboard;
    Workspace ws(prompter, clipboard);
    RecordingWindow window(ws);
    // The comma as decimal separator is what makes DecimalComma 1 below; the settings test passes
    // a dot and expects 0.
    const StartUpPlace place{AVISTREL_DATA_DIR, program.path, "English", "dd/MM/yyyy", ','};

    ASSERT_TRUE(startProgram(ws, place, window)) << ::testing::PrintToString(prompter.shown());
    EXPECT_EQ(window.steps,
              (std::vector<std::string>{"look", "language", "settings", "locations", "grids", "finish"}));
    EXPECT_TRUE(fs::exists(program.path / "English.txt"));
    const DataModel& m = ws.model();
    EXPECT_EQ(m.ProgramFolder, folderText(program.path));
    EXPECT_EQ(m.LocationFolder, m.ProgramFolder);
    EXPECT_EQ(m.ShortDateFormat, "dd/MM/yyyy");
    EXPECT_EQ(m.DecimalComma, 1);
    EXPECT_EQ(m.DataExt, ".dts");
    EXPECT_EQ(window.settings.colWidthCurrFeed, 0) << "no settings kept yet";
    EXPECT_TRUE(prompter.shown().empty());
}

TEST(ProgramStartTest, SettingsOfTheLastRunReachTheModelAndTheWindow) {
    Folder program("settings");
    fs::create_directories(program.path);
    WindowSettings kept;
    kept.checkColor = 1;
    kept.ratioOption = 2;
    kept.colWidthCurrFeed = 2200;
    kept.nutNameFile = "/data/names.nut";
    writeWindowSettings(program.path / kWindowSettingsFileName, kept);
    ScriptedPrompter prompter;
    MemoryClipboard clipboard;
    Workspace ws(prompter, clipboard);
    RecordingWindow window(ws);

    ASSERT_TRUE(startProgram(ws, {AVISTREL_DATA_DIR, program.path, "English", "", '.'}, window));
    // The kept values take two ways: checkColor and ratioOption land in WindowOptions 1 and 2 of
    // the model, the column width arrives through applySettings.
    EXPECT_EQ(ws.model().WindowOptions(1), 1);
    EXPECT_EQ(ws.model().WindowOptions(2), 2);
    EXPECT_EQ(ws.model().NutNameFile, "/data/names.nut");
    EXPECT_EQ(ws.model().DecimalComma, 0);
    EXPECT_EQ(window.settings.colWidthCurrFeed, 2200);
}

TEST(ProgramStartTest, NoLanguageFileStopsWithItsMessageBeforeAnyOtherWindowStep) {
    Folder program("nolanguage");
    Folder defaults("nodefaults");
    // The installation folder exists but is empty, so neither folder can supply English.txt.
    fs::create_directories(defaults.path);
    ScriptedPrompter prompter;
    MemoryClipboard clipboard;
    Workspace ws(prompter, clipboard);
    RecordingWindow window(ws);

    EXPECT_FALSE(startProgram(ws, {defaults.path, program.path, "English", "", '.'}, window));
    ASSERT_EQ(prompter.shown().size(), 1u);
    // rfind from position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(prompter.shown()[0].rfind("Cannot find English.txt file.", 0), 0u) << prompter.shown()[0];
    EXPECT_EQ(window.steps, std::vector<std::string>{"look"});
}

}  // namespace
}  // namespace avistrel::core
