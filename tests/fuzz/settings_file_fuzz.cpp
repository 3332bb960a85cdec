// Fuzz target: the location's settings file (".stg"), read by the location loader over the location in force.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return avistrel::fuzz::loadLocationWith("FuzzFarm.stg", data, size);
}
