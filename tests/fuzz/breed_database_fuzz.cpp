// Fuzz target: the breed and translation database ("KvoData1.mdb"), read through the Jet reader.
#include "core/data/breeds.h"
#include "fuzz_support.h"

using namespace avistrel;

// Writes the input as the database in a scratch folder, points a copy of the start-up model at
// that folder and loads it. A refusal must name the file and leave the model unchanged; a database
// that loads must give a breed count within the name table and finite numbers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto folder = [] {
        const auto f = fuzz::scratch() / "database";
        std::filesystem::create_directories(f);
        return f;
    }();
    fuzz::writeInput(folder / kBreedDatabaseName, data, size);
    DataModel* m = &fuzz::copyOf(fuzz::startModel(), 0);
    m->ProgramFolder = folder.string() + "/";
    // Copied once ProgramFolder is set, so that setting it does not show up as a change made by
    // the load.
    const DataModel* before = &fuzz::copyOf(*m, 2);
    const BreedDatabaseRead r = LoadBreedsFromDatabase(*m);
    if (!r.ok) {
        fuzz::requireNamed(r.error, kBreedDatabaseName);
        fuzz::requireUnchanged(*before, *m, "a refused breed database");
        return 0;
    }
    if (m->BreedCount < 0 || m->BreedCount > decltype(m->BreedNames)::upper())
        fuzz::fault("breed count " + std::to_string(m->BreedCount));
    fuzz::requireFinite(m->BreedParams, "BreedParams");
    fuzz::requireFinite(m->BreedYieldAdj, "BreedYieldAdj");
    return 0;
}
