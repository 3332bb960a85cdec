// Fuzz target: the location's sale-price file ("Price.txt").
#include <string>

#include "core/data/value_ranges.h"
#include "core/main_window/side_files.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Naming of the file and the unchanged model after a refusal are already checked when this
    // returns.
    const DataModel* m = &fuzz::readSideFileWith("Price.txt", core::priceIn, data, size);
    // Subtracting a value from itself gives 0 only if it is finite: infinity gives NaN. A price of
    // 0 passes here.
    if (!(m->BirdPrice >= 0) || !(m->BirdPrice - m->BirdPrice == 0))
        fuzz::fault("the sale price of a bird is below 0 or not finite");
    fuzz::requireInRange(m->BirdPrice, valueRange(ValueRange::BirdPrice), "the sale price of a bird");
    return 0;
}
