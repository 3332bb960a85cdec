// Fuzz target: the location's side file of the amino acids left out of the growth run (".val").
#include "core/main_window/side_files.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DataModel* m = &fuzz::readSideFileWith(".val", core::readvalues, data, size);
    for (const int flag : m->AAIgnore)
        if (flag != 0 && flag != 1) fuzz::fault("amino-acid flag " + std::to_string(flag));
    return 0;
}
