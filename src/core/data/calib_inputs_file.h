// The calibration-inputs file (".cal"): the calibration flock's boxes, one value a line, then the
// flock's diets and weekly house temperatures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/number_field.h"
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
    // The flock's diets and house temperatures, when known: per diet the texts of rows 0..17 of its
    // column of the calibration feed grid (name, date, price, feed amount, energy, nutrients 2..14),
    // and the temperatures of weeks 1..15 as shown.
    std::vector<std::vector<std::string>> diets = {};
    std::vector<std::string> temperatures = {};
    // The observed live weights by age entered for the fit, one row each: age, mixed, males, females.
    struct Observed {
        int age = 0;
        double weights[3] = {};
        bool operator==(const Observed&) const = default;
    };
    std::vector<Observed> observed = {};
    bool operator==(const CalibInputsText&) const = default;
};

// Rows of a calibration diet kept in the file, and weeks of temperature.
inline constexpr int kCalibDietRows = 18;
inline constexpr int kCalibTempWeeks = 15;

// The range of row 2..17 of a calibration diet, as a diet file holds the same rows: the feed cost,
// the feed amount, the energy, then nutrients in % of the diet (rows 0 and 1, name and date, are text).
const NumberField& calibDietRowRange(int row);

// Writes the file LocationFolder + name: the six values, then, when there are any, the diets (a
// labelled block, one line a diet, its cells Tab-separated), the temperatures (a labelled block,
// one a line) and the observed weights of the model (ObservedCount rows of ObservedAge and
// ObservedWeights; a labelled block, one row a line, Tab-separated). A program that reads the six
// values alone reads the file as before.
SaveResult calibstore(const DataModel& m, const std::string& name, const CalibInputsText& inputs);

// The observed weights of a calibration-inputs file become the model's table (none: an empty one).
void takeObservedWeights(DataModel& m, const CalibInputsText& inputs);

// The calibration-inputs file `from`, whose weights are in weight unit `was`, written as m's file
// `name` (calibstore) with the same weights in m's weight unit: the final weight, the diets' feed
// amounts and the observed weights, which are the file's, not m's. A file that cannot be read whole
// is written nowhere and the result tells it.
SaveResult storeCalibInputsInUnit(const DataModel& m, const std::filesystem::path& from, const std::string& name,
                                  int was);

// Keeps the model's observed weights in the location's calibration-inputs file, the rest of the file
// as it was. A location without that file has nowhere to keep them: Cancelled.
SaveResult storeObservedWeights(const DataModel& m);

// Reads a calibration-inputs file, with its diets and temperatures when it holds them. Throws
// FileError when the file is missing, short or garbled, or holds a number beyond the range of numbers
// or an observed age outside 1 to the last day of a growout.
CalibInputsText readCalibInputs(const std::filesystem::path& path);
// The same, each observed weight held to the range the observed-weights grid takes in m's weight unit
// (the unit the file's weights are kept in): a file the grid would refuse throws FileError naming
// the file, line and field.
CalibInputsText readCalibInputs(const std::filesystem::path& path, const DataModel& m);

// The location a calibration-inputs file belongs to: its path without the ".cal" ending, which
// LoadLocation takes as the location's folder and name.
std::string locationOfCalibInputs(const std::filesystem::path& path);

}  // namespace avistrel
