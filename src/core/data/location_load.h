// Loading a whole location: calibration, carcass set, settings, defaults and matrix, in that order.
#pragma once

#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/told.h"

namespace avistrel {

struct LoadResult {
    bool ok = false;
    // Why the location was not loaded (naming the file and line), or, for a location loaded
    // without a matrix file, a note saying so: in English, and told for the language in use to word
    // (toldText).
    std::string message;
    Told told;
    // The breed label of the calibration tab: "Traditional Breed" or "Lean Breed".
    std::string breedLabel;
    // Values of a loaded location that were out of range and gave way to the value in force, each
    // naming its file and line, for the user to be told.
    std::vector<std::string> notes;

    void tell(Told why) {
        message = inEnglish(why);
        told = std::move(why);
    }
};

// The matrix editor and the restriction editors work on the import side: it starts as an exact
// copy of the matrix just read (never a copy through the grids' number text, which would round
// every price) and of the ingredient limits in force.
void copyWorkingToImportSide(DataModel& m);

// Loads the location called name (its calibration file name + ".clb") from LocationFolder; a
// name that holds a folder loads from that folder. All or nothing: when any file is missing,
// short or garbled the model is left exactly as it was and the result says which file and line.
LoadResult LoadLocation(DataModel& m, const std::string& name);

// The same read straight into m, which a refused location leaves part read: for a caller that reads
// into a copy of its model already.
LoadResult LoadLocationInto(DataModel& m, const std::string& name);

}  // namespace avistrel
