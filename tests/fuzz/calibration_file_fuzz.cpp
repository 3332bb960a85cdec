// Fuzz target: the location's calibration file (".clb"), read by the location loader over the location in
// force.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return avistrel::fuzz::loadLocationWith("FuzzFarm.clb", data, size);
}
