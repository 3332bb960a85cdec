// Fuzz target: the location's carcass set file (".crc"), read by the location loader over the location in
// force.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return avistrel::fuzz::loadLocationWith("FuzzFarm.crc", data, size);
}
