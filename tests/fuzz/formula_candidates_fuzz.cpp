// Fuzz target: the candidate formula file of "Calculate From Formulas".
#include <cmath>

#include "core/data/text_file.h"
#include "core/main_window/formula_batch.h"
#include "fuzz_support.h"

using namespace avistrel;

// A file ends in one of two ways: it is read and each value of A in the loops' ranges is finite,
// or it is refused with a FileError that names it. Any other exception escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratch() / "Candidates.txt";
    fuzz::writeInput(file, data, size);
    try {
        const auto candidates = core::readFormulaCandidates(file);
        // A is indexed from 1 in all three dimensions; isfinite turns down NaN and both
        // infinities.
        for (int k = 1; k <= 3; ++k)
            for (int p = 1; p <= core::kFormulaCandidates; ++p)
                for (int r = 1; r <= core::kFormulaRows; ++r)
                    if (!std::isfinite(candidates->A(k, p, r)))
                        fuzz::fault("a candidate file gave a value that is not a number");
    } catch (const FileError& e) {
        fuzz::requireNamed(e.what(), "Candidates.txt");
    }
    return 0;
}
