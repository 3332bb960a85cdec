// Fuzz target: the nutrient-name file (".nut"): the user's names and order of the nutrients.
#include "core/data/nutrient_name_file.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratch() / "Fuzz.nut";
    fuzz::writeInput(file, data, size);
    DataModel* m = &fuzz::modelInForce();
    // The reader finds its file through this field. It is set before the copy below, so that the
    // comparison sees no difference in it.
    m->NutNameFile = file.string();
    const DataModel* before = &fuzz::copyOf(*m, 2);
    const NutrientNameRead r = readNutrientNameFile(*m);
    if (!r.error.empty()) {
        fuzz::requireNamed(r.error, "Fuzz.nut");
        // There is no return after this, so the record count is checked for a refused file too.
        fuzz::requireUnchanged(*before, *m, "a refused nutrient-name file");
    }
    if (r.records < 0 || r.records > 121)
        fuzz::fault("a nutrient-name file gave a record count outside 0..121");
    return 0;
}
