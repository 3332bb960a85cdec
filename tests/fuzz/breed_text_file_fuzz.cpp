// Fuzz target: the breed text file ("BrdData.Txt") read at start-up when there is no breed database.
#include <string>

#include "core/data/breeds.h"
#include "core/data/value_ranges.h"
#include "fuzz_support.h"

using namespace avistrel;

// Writes the input as the breed text file in a scratch folder and runs the start-up load on a copy
// of the start-up model. Problems reported must name the file, and the breed count and parameters
// are checked whatever the source; growth curves are checked only when the text file was the
// source.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Prepared once per process: copy_file without options fails when its target exists, so a
    // second run of this block would throw.
    static const auto folder = [] {
        const auto f = fuzz::scratch() / "breeds";
        std::filesystem::create_directories(f);
        std::filesystem::copy_file(std::filesystem::path(AVISTREL_DATA_DIR) / "English.txt",
                                   f / "English.txt");
        return f;
    }();
    fuzz::writeInput(folder / kBreedTextFileName, data, size);
    DataModel* m = &fuzz::copyOf(fuzz::startModel(), 0);
    m->ProgramFolder = folder.string() + "/";
    const BreedLoad r = LoadBreeds(*m);
    for (const std::string& problem : r.problems) fuzz::requireNamed(problem, kBreedTextFileName);
    if (r.source == BreedSource::Database) fuzz::fault("a database was read where there is none");
    if (m->BreedCount < 0 || m->BreedCount > decltype(m->BreedNames)::upper())
        fuzz::fault("breed count " + std::to_string(m->BreedCount));
    fuzz::requireFinite(m->BreedParams, "BreedParams");
    // A breed read has a growth curve in the calibration numbers' ranges, or none (four zeros).
    if (r.source == BreedSource::TextFile) {
        static constexpr ValueRange kCurve[4] = {ValueRange::GrowthStartWeight, ValueRange::GrowthRate,
                                                 ValueRange::GrowthShape, ValueRange::GrowthMaturity};
        // Breed 0 counts too: a BreedCount of 2 has three breeds checked.
        for (int b = 0; b <= m->BreedCount; ++b)
            for (const int sex : {kMales, kFemales}) {
                bool none = true;
                // One nonzero number makes it a curve: 0, 0, 0, 5 is checked in full, zeros
                // included.
                for (int p = 0; p <= 3; ++p) none = none && m->BreedParams(p, sex, b) == 0;
                if (none) continue;
                for (int p = 0; p <= 3; ++p)
                    fuzz::requireInRange(m->BreedParams(p, sex, b), valueRange(kCurve[p]),
                                         "breed " + std::to_string(b) + "'s curve");
            }
    }
    return 0;
}
