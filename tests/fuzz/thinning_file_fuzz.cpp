// Fuzz target: the location's thinning-plan side file (".thn").
#include "core/main_window/side_files.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DataModel* m = &fuzz::readSideFileWith(".thn", core::thinin, data, size);
    if (m->ThinType < 0 || m->ThinType > 2) fuzz::fault("thinning type " + std::to_string(m->ThinType));
    if (m->ThinType > 0 && (m->NumThin < 1 || m->NumThin > kMaxThin - 1))
        fuzz::fault("thinnings " + std::to_string(m->NumThin));
    fuzz::requireFinite(m->ThinPlan, "ThinPlan");
    fuzz::requireFinite(m->ThinLiveWt, "ThinLiveWt");
    return 0;
}
