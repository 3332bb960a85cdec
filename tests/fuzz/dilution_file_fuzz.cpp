// Fuzz target: the location's feed-dilution side file (".dil").
#include "core/main_window/side_files.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DataModel* m = &fuzz::readSideFileWith(".dil", core::dilutin, data, size);
    if (m->DilutionOn) fuzz::fault("loading a location turned dilution on");
    if (m->DilutionIng < 0 || m->DilutionIng > m->IngCount)
        fuzz::fault("diluting ingredient " + std::to_string(m->DilutionIng));
    fuzz::requireFinite(m->Dilution, "Dilution");
    return 0;
}
