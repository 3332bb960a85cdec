// Fuzz target: the calibration-inputs file (".cal"); what it reads, saved again, reads back the same.
#include "core/data/calib_inputs_file.h"
#include "core/data/text_file.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratch() / "Fuzz.cal";
    fuzz::writeInput(file, data, size);
    CalibInputsText boxes;
    try {
        boxes = readCalibInputs(file);
    } catch (const FileError& e) {
        fuzz::requireNamed(e.what(), "Fuzz.cal");
        return 0;
    }
    // The file is written in Windows-1252, which holds every character of plain text: those boxes
    // must come back exactly.
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] >= 0x80 || (data[i] < 32 && data[i] != '\t' && data[i] != '\r' && data[i] != '\n'))
            return 0;
    DataModel m;
    m.LocationFolder = fuzz::scratch().string() + "/";
    if (!calibstore(m, "Saved.cal", boxes).saved()) fuzz::fault("the inputs could not be saved");
    CalibInputsText back;
    try {
        back = readCalibInputs(fuzz::scratch() / "Saved.cal");
    } catch (const FileError& e) {
        fuzz::fault(std::string("saved inputs do not read back: ") + e.what());
    }
    if (!(back == boxes)) fuzz::fault("saved inputs read back otherwise");
    return 0;
}
