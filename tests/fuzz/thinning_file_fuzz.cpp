// Fuzz target: the location's thinning-plan side file (".thn").
#include "core/main_window/side_files.h"
#include "core/model/thinning.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DataModel* m = &fuzz::readSideFileWith(".thn", core::thinin, data, size);
    if (m->ThinType < 0 || m->ThinType > 2) fuzz::fault("thinning type " + std::to_string(m->ThinType));
    if (m->ThinType > 0 && (m->NumThin < 1 || m->NumThin > kMaxThin - 1))
        fuzz::fault("thinnings " + std::to_string(m->NumThin));
    fuzz::requireFinite(m->ThinPlan, "ThinPlan");
    fuzz::requireFinite(m->ThinLiveWt, "ThinLiveWt");
    // A plan in force catches shares of 0 to 100 per cent, of which 0 to 100 per cent males, at live
    // weights of their range, and leaves birds for the final sale.
    if (m->ThinType > 0) {
        double removed = 0;
        for (int k = 1; k <= m->NumThin; ++k) {
            const std::string row = "thinning " + std::to_string(k);
            fuzz::requireInRange(m->ThinPlan(k, 0), thinningField(ThinValue::Removed), row);
            fuzz::requireInRange(m->ThinPlan(k, 1), thinningField(ThinValue::Males), row);
            for (int s = kMixed; s <= kFemales; ++s)
                fuzz::requireInRange(m->ThinLiveWt(k, s), thinningField(ThinValue::LiveWeightKg), row);
            removed += m->ThinPlan(k, 0);
        }
        if (!(removed < 100)) fuzz::fault("the plan catches " + std::to_string(removed) + " per cent");
    }
    return 0;
}
