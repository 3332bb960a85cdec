// Fuzz target: the plot range file ("plotdat.dat"), read for the steps of the response scan.
#include <cmath>

#include "core/main_window/response_scan.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratch() / "plotdat.dat";
    fuzz::writeInput(file, data, size);
    // Any file reads as two finite factors or as no file; it never throws.
    const auto factors = core::readPlotFactors(file);
    if (factors && (!std::isfinite(factors->energy) || !std::isfinite(factors->lysine)))
        fuzz::fault("a plot range file gave a factor that is not a number");
    return 0;
}
