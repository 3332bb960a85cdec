// Fuzz target: the location's feed-dilution side file (".dil").
#include <string>

#include "core/main_window/side_files.h"
#include "core/requirements/dilution.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DataModel* m = &fuzz::readSideFileWith(".dil", core::dilutin, data, size);
    if (m->DilutionOn) fuzz::fault("loading a location turned dilution on");
    if (m->DilutionIng < 0 || m->DilutionIng > m->IngCount)
        fuzz::fault("diluting ingredient " + std::to_string(m->DilutionIng));
    fuzz::requireFinite(m->Dilution, "Dilution");
    // Maximum, initial dose and daily increase within the ranges of the dilution grid's columns 3, 1, 2.
    static constexpr int kColumn[3] = {3, 1, 2};
    for (int d = 1; d <= kMaxDiet; ++d)
        for (int c = 0; c <= 2; ++c)
            fuzz::requireInRange(m->Dilution(d, c), core::dilutionCellField(kColumn[c]),
                                 "dilution of diet " + std::to_string(d));
    return 0;
}
