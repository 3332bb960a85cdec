// Fuzz target: the plot range file ("plotdat.dat"), read for the steps of the response scan.
#include "core/main_window/response_scan.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratch() / "plotdat.dat";
    fuzz::writeInput(file, data, size);
    // Any file reads as two factors within their ranges or as no file, which is told naming the file;
    // it never throws.
    Told problem;
    const auto factors = core::readPlotFactors(file, &problem);
    if (factors) {
        fuzz::requireInRange(factors->energy, core::plotFactorField(core::PlotFactor::Energy),
                             "the energy factor");
        fuzz::requireInRange(factors->lysine, core::plotFactorField(core::PlotFactor::Lysine),
                             "the lysine factor");
    } else {
        fuzz::requireNamed(inEnglish(problem), "plotdat.dat");
    }
    return 0;
}
