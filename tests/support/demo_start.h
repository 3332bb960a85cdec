// A model as the program holds it once started on the shipped data folder, and the main window's
// boxes as they stand over the demo location when Save All Current is clicked.
#pragma once

#include <string>

#include "core/data/breeds.h"
#include "core/data/data_model.h"
#include "core/data/language.h"
#include "core/main_window/location_save.h"

namespace avistrel::testing {

// The program's defaults, the language texts, the settings labels and the breeds from the shipped
// data folder; locations are looked for in `locationFolder` (ending in a slash). False when the
// language texts could not be read.
inline bool startOnShippedData(DataModel& m, const std::string& locationFolder) {
    m.setStartupDefaults();
    m.ProgramFolder = AVISTREL_DATA_DIR "/";
    const bool texts = LoadLanguage(m).loaded;
    SetSettingsLabels(m);
    LoadBreeds(m);
    m.LocationFolder = locationFolder;
    return texts;
}

// The demo location in force and chosen in the list, saved under its own name, its males flock
// grown to `liveWeight` kg.
inline core::SaveAllCurrentBoxes demoSaveBoxes(const std::string& liveWeight = "2.8") {
    core::SaveAllCurrentBoxes boxes;
    boxes.inForce = "DemoFarm";
    boxes.List1 = "DemoFarm";
    boxes.TextBox2 = "DemoFarm";
    boxes.flock.sexIndex = kMales;
    boxes.flock.liveWeightText = liveWeight;
    return boxes;
}

}  // namespace avistrel::testing
