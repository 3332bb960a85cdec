// Fuzz target: the location's restriction file, read over the limits of the location in force.
#include "core/data/text_file.h"
#include "core/formulation/restriction_file.h"
#include "fuzz_support.h"

using namespace avistrel;

// Loads the input bytes over a model in force and accepts two outcomes: a FileError that names the
// file and leaves the model as it was, or a load that keeps the counts, finite values and ordered
// limits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeInput(fuzz::demo().folder / "FuzzFarmrestrict.dat", data, size);
    DataModel* m = &fuzz::modelInForce();
    m->RestrictFileName = "FuzzFarmrestrict.dat";
    // Copied after RestrictFileName is set, so that this assignment does not count as a change
    // made by the load.
    const DataModel* before = &fuzz::copyOf(*m, 2);
    try {
        LoadRestrictions(*m);
    } catch (const FileError& e) {
        fuzz::requireNamed(e.what(), "FuzzFarmrestrict.dat");
        fuzz::requireUnchanged(*before, *m, "a refused restriction file");
        return 0;
    }
    if (m->NutCount != before->NutCount || m->IngCount != before->IngCount)
        fuzz::fault("the restriction file changed the matrix's counts");
    fuzz::requireFinite(m->NutRestrictEdit, "NutRestrictEdit");
    fuzz::requireFinite(m->IngRestrict, "IngRestrict");
    fuzz::requireLimitsInOrder(*m);
    // Ingredients count from 1: with an IngCount of 5 the scan starts at 6.
    for (int d = 1; d <= kMaxDiet; ++d)
        for (int k = kMin; k <= kMax; ++k)
            for (int i = m->IngCount + 1; i <= kMaxIng; ++i)
                if (m->IngRestrict(d, k, i) != 0) fuzz::fault("a limit on an ingredient beyond the matrix");
    return 0;
}
