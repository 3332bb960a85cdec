// Fuzz target: the location's stocking-density side file (".den").
#include "core/flock/stocking_density.h"
#include "core/main_window/side_files.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DataModel* m = &fuzz::readSideFileWith(".den", core::DensityIn, data, size);
    fuzz::requireFinite(m->Density, "Density");
    // What the file gave lies within the ranges of the economics tab's boxes.
    const struct {
        double value;
        core::DensityBox box;
    } read[] = {{m->Density(1), core::DensityBox::Birds},
                {m->Density(2), core::DensityBox::DaysOpen},
                {m->Density(3), core::DensityBox::BirdValue},
                {m->DensityAddedCost, core::DensityBox::AddedCost},
                {m->Density(6), core::DensityBox::Step}};
    for (const auto& r : read) {
        const NumberField& field = core::densityBoxField(r.box);
        fuzz::requireInRange(r.value, field, field.name);
    }
    return 0;
}
