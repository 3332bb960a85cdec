// Fuzz target: the location's diet file (".dts"), read over the diets in force.
#include <string>

#include "core/data/diet_file.h"
#include "core/data/value_ranges.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeInput(fuzz::demo().folder / "FuzzFarm.dts", data, size);
    DataModel* m = &fuzz::modelInForce();
    m->DietFileName = "FuzzFarm.dts";
    const DataModel* before = &fuzz::copyOf(*m, 2);
    const DietFileResult r = LoadDietFile(*m);
    if (!r.read()) {
        fuzz::requireNamed(r.message, "FuzzFarm.dts");
        fuzz::requireUnchanged(*before, *m, "a refused diet file");
        return 0;
    }
    if (r.dietCount < 1 || r.dietCount > kMaxDietFileDiets)
        fuzz::fault("diet count " + std::to_string(r.dietCount));
    fuzz::requireFinite(m->DietFileValues, "DietFileValues");
    // Each value within the range of the diet grid's cell that shows it: cost, amount, energy, nutrients.
    for (int k = 1; k <= r.dietCount; ++k)
        for (int v = 0; v < kDietBlockLines - 2; ++v)
            fuzz::requireInRange(m->DietFileValues(k, v),
                                 valueRange(v == 0   ? ValueRange::IngredientPrice
                                            : v == 1 ? ValueRange::DietAmountKg
                                            : v == 2 ? ValueRange::NutrientEnergy
                                                     : ValueRange::NutrientPercent),
                                 "diet " + std::to_string(k) + " value " + std::to_string(v));
    return 0;
}
