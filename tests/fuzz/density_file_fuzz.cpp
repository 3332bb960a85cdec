// Fuzz target: the location's stocking-density side file (".den").
#include "core/main_window/side_files.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DataModel* m = &fuzz::readSideFileWith(".den", core::DensityIn, data, size);
    fuzz::requireFinite(m->Density, "Density");
    return 0;
}
