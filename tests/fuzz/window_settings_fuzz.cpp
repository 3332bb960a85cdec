// Fuzz target: the window settings file, read at start-up.
#include "core/main_window/window_settings.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratch() / "Window.txt";
    fuzz::writeInput(file, data, size);
    std::vector<Told> problems;
    core::readWindowSettings(file, &problems);
    for (const Told& problem : problems) fuzz::requireNamed(inEnglish(problem), "Window.txt");
    return 0;
}
