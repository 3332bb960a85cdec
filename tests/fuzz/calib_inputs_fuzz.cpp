// Fuzz target: the calibration-inputs file (".cal"); what it reads, saved again, reads back the same.
#include <filesystem>
#include <memory>

#include "core/data/calib_inputs_file.h"
#include "core/data/number_field.h"
#include "core/data/text_file.h"
#include "core/data/value_ranges.h"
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
    // The observed weights read are within their ranges.
    for (const CalibInputsText::Observed& row : boxes.observed) {
        if (row.age < 1 || row.age > kMaxDay)
            fuzz::fault("an observed age outside a growout's days was read");
        for (const double w : row.weights)
            if (!(w >= 0) || !(w - w == 0)) fuzz::fault("an observed weight below 0 or not finite was read");
    }
    // Read in a weight unit, they lie in the range the observed-weights grid takes in that unit.
    static const auto inGrams = [] {
        auto m = std::make_unique<DataModel>();
        m->Units(1) = 2;
        return m;
    }();
    try {
        const NumberField grid = fileWeightRange(*inGrams, ValueRange::ObservedWeightKg);
        for (const CalibInputsText::Observed& row : readCalibInputs(file, *inGrams).observed)
            for (const double w : row.weights) fuzz::requireInRange(w, grid, "an observed weight in grams");
    } catch (const FileError& e) {
        fuzz::requireNamed(e.what(), "Fuzz.cal");
    }
    // What was read is saved so that it reads back: the diet-count box as it stands (in Windows-1252,
    // which holds every character of plain text), the number boxes after CommaToPoint, as the writer
    // takes them.
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] >= 0x80 || (data[i] < 32 && data[i] != '\t' && data[i] != '\r' && data[i] != '\n'))
            return 0;
    static const auto model = [] {
        auto m = std::make_unique<DataModel>();
        m->LocationFolder = fuzz::scratch().string() + "/";
        return m;
    }();
    DataModel& m = *model;
    takeObservedWeights(m, boxes);
    // Inputs the reader takes in the model's units are saved so that they read back; inputs it refuses
    // are not written at all.
    bool readable = true;
    try {
        readCalibInputs(file, m);
    } catch (const FileError&) {
        readable = false;
    }
    const auto saved = fuzz::scratch() / "Saved.cal";
    std::filesystem::remove(saved);
    auto saveAndRead = [&](const CalibInputsText& inputs) {
        if (!calibstore(m, "Saved.cal", inputs).saved()) fuzz::fault("the inputs could not be saved");
        try {
            return readCalibInputs(saved, m);
        } catch (const FileError& e) {
            fuzz::fault(std::string("saved inputs do not read back: ") + e.what());
        }
    };
    if (!readable) {
        if (calibstore(m, "Saved.cal", boxes).saved()) {
            try {
                readCalibInputs(saved, m);
            } catch (const FileError& e) {
                fuzz::fault(std::string("inputs were saved that do not read back: ") + e.what());
            }
        } else if (std::filesystem::exists(saved)) {
            fuzz::fault("refused inputs were written");
        }
        return 0;
    }
    const CalibInputsText once = saveAndRead(boxes);
    saveAndRead(once);
    if (once.observed != boxes.observed) fuzz::fault("the observed weights did not read back the same");
    if (boxes.dietCount.find('"') == std::string::npos && once.dietCount != boxes.dietCount)
        fuzz::fault("the diet count \"" + boxes.dietCount + "\" read back as \"" + once.dietCount + "\"");
    return 0;
}
