// The calibration-inputs file (".cal"): the calibration flock's boxes, one value a line.
#pragma once

#include <filesystem>
#include <string>

#include "core/data/data_model.h"
#include "core/data/save_result.h"

namespace avistrel {

// The calibration tab's inputs as their boxes hold them.
struct CalibInputsText {
    int sexIndex = -1;       // list position of the calibration sex (0 mixed, 1 males, 2 females, -1 none)
    std::string liveWeight;  // final live weight, display unit
    std::string feedGain;    // feed-to-gain
    std::string age;         // final age, days
    std::string dietCount;   // number of calibration diets
    std::string fittedAge;   // final age of the fitted growth curve, days
    bool operator==(const CalibInputsText&) const = default;
};

// Writes the file LocationFolder + name, each box's text so that readCalibInputs gives it back.
SaveResult calibstore(const DataModel& m, const std::string& name, const CalibInputsText& inputs);

// Reads a calibration-inputs file. Throws FileError when the file is missing, short or garbled, or
// holds a number beyond the range of numbers.
CalibInputsText readCalibInputs(const std::filesystem::path& path);

// The location a calibration-inputs file belongs to: its path without the ".cal" ending, which
// LoadLocation takes as the location's folder and name.
std::string locationOfCalibInputs(const std::filesystem::path& path);

}  // namespace avistrel
