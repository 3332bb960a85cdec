// The order in which the program starts: its defaults, the user's program folder, the breeds and
// texts, the enzyme table, the settings of the last run, the location list and the main grids, with
// the main window's own steps called at their places.
#pragma once

#include <filesystem>
#include <string>

#include "core/main_window/window_settings.h"
#include "core/workspace/workspace.h"

namespace avistrel::core {

// The main window's part of start-up. startProgram calls these in the order listed; each runs at
// most once, and none after a step that stops the start.
class StartUpWindow {
  public:
    virtual ~StartUpWindow() = default;
    // First of all: hides the controls that wait for a location, a run or a state that is off.
    virtual void showStartLook() = 0;
    // A problem that does not stop the start (a file not copied or read in part), shown for a few
    // seconds.
    virtual void note(const std::string& text, int seconds) = 0;
    // The texts are loaded: captions, tool tips and lists in the language in use.
    virtual void applyLanguage() = 0;
    // The settings kept from the last run: colour marking, the ratio choice and the column widths.
    virtual void applySettings(const WindowSettings& settings) = 0;
    // The location list from the location folder; no location is chosen.
    virtual void listLocations() = 0;
    // The main grids are set up: the window shows them as it opens.
    virtual void showGrids() = 0;
    // Last: the diet-change list, the column widths kept, the window's size and place.
    virtual void finish() = 0;
};

// Where the program finds its files and how the desktop writes dates and numbers.
struct StartUpPlace {
    std::filesystem::path defaults;  // the installation's read-only data folder; empty seeds nothing
    std::filesystem::path program;   // the user's writable program folder
    std::string localeName;          // the desktop's language, as it names itself
    std::string shortDateFormat;     // empty keeps the program's own
    char decimalPoint = '.';         // the desktop's decimal separator
};

// Starts the program on the workspace. False when it cannot go on (no language texts): the user was
// told why through the workspace's prompter, and the caller ends the program.
bool startProgram(Workspace& workspace, const StartUpPlace& place, StartUpWindow& window);

}  // namespace avistrel::core
