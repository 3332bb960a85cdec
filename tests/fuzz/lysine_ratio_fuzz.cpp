// Fuzz target: the program's lysine-ratio file, read over the ratio sets in force.
#include <string>

#include "core/data/value_ranges.h"
#include "core/main_window/side_files.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratch() / core::kLysineRatioFileName;
    fuzz::writeInput(file, data, size);
    DataModel* m = &fuzz::modelInForce();
    // Taken before the read and in another slot than m, which would otherwise be compared with
    // itself.
    const DataModel* before = &fuzz::copyOf(*m, 2);
    bool taken = true;
    for (const std::string& problem : core::ReadLysineRatio(*m, file)) {
        fuzz::requireNamed(problem, core::kLysineRatioFileName);
        // Other problems may be reported for a file that is still taken, so only this ending asks
        // for an unchanged model.
        if (problem.ends_with(core::kSideFileNotTaken)) taken = false;
    }
    if (!taken) fuzz::requireUnchanged(*before, *m, "a ratio file not taken");
    fuzz::requireFinite(m->LysRatio, "LysRatio");
    // Runs whether the file was taken or not, so the ratios already in force must lie in the range
    // as well.
    for (const double ratio : m->LysRatio)
        fuzz::requireInRange(ratio, valueRange(ValueRange::LysineRatio), "a ratio to lysine");
    return 0;
}
