// The window settings file: window size and place, colour marking, amino-acid ratio choice, column widths and
// the nutrient-name file, kept from one run of the program to the next.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/told.h"

namespace avistrel::core {

inline constexpr const char* kWindowSettingsFileName = "ZedodorAdad.txt";

struct WindowSettings {
    long height = 10100;       // twips, frame included
    long width = 16000;        // twips, frame included
    bool sizeKept = false;     // the size came from the file, not from the defaults
    long checkColor = 0;       // changed cells marked in colour (1) or not (0)
    long ratioOption = 0;      // 0 none, 1 amino acids follow protein, 2 they follow lysine
    int colWidthCurrFeed = 0;  // twips; 0 = none saved
    int colWidthFormula = 0;   // twips; 0 = none saved
    std::string nutNameFile;
    // The window's top-left corner, twips from the desktop's; files older than the place keep none.
    bool placeKept = false;
    long left = 0;
    long top = 0;
};

// A rectangle on the desktop, pixels.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Reads the file. A missing file, or one holding only its first line, gives the defaults; a height
// or width of 0 gives the default size; later groups of lines (3-4, 5-6, 7) are read only while the
// file has them, and the place (lines 8-9) only when both lines hold a number. A line that does not hold a
// number, or holds one outside its range (a size or column width outside the table of ranges, a choice
// outside its list), keeps the default of its value and is reported in problems (when given) with its
// line number, for the language in use to word.
WindowSettings readWindowSettings(const std::filesystem::path& file, std::vector<Told>* problems = nullptr);

// Writes the file, one value per line: six lines, a seventh with the nutrient-name file when there is
// one, and, when the place is kept, the seventh (empty without a nutrient-name file), then the left
// and the top edge. Throws FileError when the file cannot be written.
void writeWindowSettings(const std::filesystem::path& file, const WindowSettings& settings);

// The window at its kept place and size, brought whole into the screen's free area: made no larger
// than the area, then moved in from whichever edge it passes.
ScreenRect keptOnScreen(ScreenRect window, const ScreenRect& area);

// The ratio choice of the two check boxes; the lysine box wins when both are ticked.
long ratioOptionOf(bool proteinRatio, bool lysineRatio);

}  // namespace avistrel::core
