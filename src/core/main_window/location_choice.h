// Choosing a location: every file of it read into the data model and the main window's grids, in a
// fixed order; and the restriction file or calibration file the user picks from any folder.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/location_paths.h"
#include "core/data/model_parts.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// The main window's boxes and marks after a location was chosen.
struct LocationShown {
    bool loaded = false;
    std::string breedLabel;
    std::string textCurrDiet;    // number of current diets
    int sexIndex = 0;            // ComboCurrSex and comboCalibSex
    std::string TextCalibDiet;   // number of calibration diets
    std::string textCurrLivewt;  // the target live weight
    std::string LabelCostperTon;
    std::string Label6;  // the weight unit after the live weight
    std::string TextFlockSize;
    bool fourDiets = false;         // four diets: the window widens to show them with the formulas
    bool showTemperatures = false;  // the flock's or the calibration's temperatures differ from the standard
    bool thinning = false;          // a split or thinning plan came with the location
    bool dietsRead = false;         // the location's diet file was read and its diets shown
    // What the window shows once the load is done: faults of the side files, a location without a
    // matrix, a restriction file that could not be read.
    std::vector<std::string> notes;
};

// The message when a file the location cannot do without is missing.
std::string incompleteLocationText(const DataModel& m, const std::string& fileName);

// The model a location is read into: the model as the program held it when it had started, before
// any location was read (started), with what the user has set of the program itself since, as the
// model in use holds it: the language, the program and location folders and the location list, the
// window's options and ratio boxes, the nutrient-name file, the lysine-ratio sets and the breed
// table (kept in the program folder), and the report of the session. Nothing else of the model in use comes
// along, so that a location chosen after any work holds what a fresh start choosing it holds.
std::unique_ptr<DataModel> modelForLocation(const DataModel& started, const DataModel& inUse);

// Loads the location listed as listText (its files carry the name without blanks) from
// LocationFolder. reload is true when the location shown is chosen again. In order: the settings
// and calibration-input files must exist (else the message and nothing changes); a save of the
// location killed part way is finished or undone; the calibration, carcass set, settings and
// matrix; the thinning, dilution, density and amino-acid side files; the temperature and formula
// grid headings; the restrictions (when some are in force: cleared, and the location's own read on
// Yes); then the diet file, whose diets fill the current-diet grid with their limits. All or
// nothing: a refused calibration, settings, matrix or diet file is told (file and line) and leaves
// the model and the grids exactly as they were; faults of the side files are notes.
// The location is read into modelForLocation(*started, m), never into a copy of the model in use;
// without started the model in use stands for the model the program started with. The current
// diets' grid keeps nothing of the location before: its diet cells are emptied and uncoloured
// before the location's diets are shown.
// justSaved: the location was saved from the model in force a moment ago, its restrictions with it:
// it takes its own without a question.
LocationShown chooseLocation(DataModel& m, MainGrids& grids, Prompter& prompter, std::string_view listText,
                             bool reload, std::string_view flockSizeText, const DataModel* started = nullptr,
                             bool justSaved = false);

// The location's diet file read and its diets put into the current-diet grid, with the location's
// restrictions in force unless takeLimits, asked with the model holding them, says no (without it they
// are taken). False when there is no diet file or it could not be read (notes says why).
bool openLocationDiets(DataModel& m, MainGrids& grids, LocationShown& shown,
                       const std::function<bool(const DataModel&)>& takeLimits = {});

// The current flock's weekly temperatures (WeekTemp) in its temperature grid, under its headings.
void showTemperatures(const DataModel& m, Grid& temps);

// Every diet cell of the current-diet grid emptied and uncoloured: a diet the location's file does
// not fill, or a nutrient its diets leave blank, shows nothing of the location before.
void clearDietCells(Grid& feed);

// A calibration file chosen in any folder: its folder and location name, or nothing when the user
// cancels.
std::optional<PathParts> chooseCalibrationFile(const DataModel& m, Prompter& prompter);

// Reads a file chosen in any folder with a reader that looks in the outside folder (DietFileFolder)
// for the file that fileName (the reader's own file-name variable) names. During the read fileName
// names the chosen file; afterwards it names the location's own file again (the chosen one while no
// location is open). The location folder stays as it is, and so does the outside folder once the
// read is over. Returns what read returns.
template <typename Read>
auto readChosenFile(DataModel& m, const std::filesystem::path& chosen, std::string& fileName, Read read) {
    const PathParts parts = SplitPathName(chosen.string());
    const std::string own = fileName;
    const std::string ownFolder = m.DietFileFolder;
    std::error_code ec;
    m.DietFileFolder = parts.folder;
    m.UseDietFileFolder = std::filesystem::equivalent(std::filesystem::path(parts.folder),
                                                      std::filesystem::path(m.LocationFolder), ec)
                              ? 0
                              : 1;
    fileName = parts.name;
    const auto restore = [&] {
        m.UseDietFileFolder = 0;
        m.DietFileFolder = ownFolder;
        fileName = m.LocationName.empty() ? parts.name : own;
    };
    try {
        auto result = read();
        restore();
        return result;
    } catch (...) {
        restore();
        throw;
    }
}

// Reads a restriction file the user chooses in any folder into the nutrient limits of the five
// diets (ingredient limits as the file gives them). The location folder and the location's own
// restriction file name stay as they were. Nothing when the user cancels or the file cannot be read
// (the user is told why); otherwise the parts that now hold what the location's files hold: the
// restrictions when the file read is the location's own restriction file, none for any other file,
// whose limits are the user's to save to the location.
std::optional<ModelParts> OpenRestrict(DataModel& m, Prompter& prompter);

}  // namespace avistrel::core
