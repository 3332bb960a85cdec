// Fuzz target: the window settings file, read at start-up.
#include <string>
#include <vector>

#include "core/data/value_ranges.h"
#include "core/main_window/window_settings.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratch() / "Window.txt";
    fuzz::writeInput(file, data, size);
    std::vector<Told> problems;
    const core::WindowSettings s = core::readWindowSettings(file, &problems);
    for (const Told& problem : problems) fuzz::requireNamed(inEnglish(problem), "Window.txt");
    // Every value taken lies in its range; a choice is a position in its list.
    for (const long size : {s.height, s.width})
        fuzz::requireInRange(static_cast<double>(size), valueRange(ValueRange::WindowTwips),
                             "the window size");
    for (const int width : {s.colWidthCurrFeed, s.colWidthFormula})
        fuzz::requireInRange(width, valueRange(ValueRange::ColumnTwips), "a column width");
    if (s.checkColor < 0 || s.checkColor > 1) fuzz::fault("colour marking " + std::to_string(s.checkColor));
    if (s.ratioOption < 0 || s.ratioOption > 2) fuzz::fault("ratio choice " + std::to_string(s.ratioOption));
    return 0;
}
