// Saving a location from the main window: its calibration after Run Calibration, everything of the
// current flock to the same location or to a new one, and the price of a chick.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/calib_inputs_file.h"
#include "core/data/data_model.h"
#include "core/data/location_files.h"
#include "core/data/model_parts.h"
#include "core/data/number_field.h"
#include "core/data/save_result.h"
#include "core/data/text_file.h"
#include "core/grid/prompter.h"
#include "core/main_window/location_choice.h"
#include "core/main_window/run_calibration.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// The files of a location a save put in place. A part of the model kept in two files (the diet
// programme in the settings and the diets in the diet file, the units in the calibration and the
// settings files) is written only when both are.
struct LocationFilesWritten {
    bool calibration = false;   // ".clb": the growth curves, breeds and units
    bool inputs = false;        // ".cal": the calibration flock's inputs
    bool settings = false;      // ".stg": the flock, its programme, costs, flock size, temperatures, units
    bool diets = false;         // ".dts"
    bool matrix = false;        // the matrix file
    bool restrictions = false;  // "restrict.dat", which keeps the enzyme top-off's limits too
    // The calibration file holds the units, breeds and amino-acid basis in force, whether or not the
    // rest of it (the growth curves) was written.
    bool calibrationUnits = false;
    // The carcass set file (".crc") and the carcass yield calibration file ("CarcCal.txt") hold the
    // carcass set in force, as opening the location reads it.
    bool carcass = false;
    ModelParts parts() const;
};

// What "Save Calibration" did, file by file (a file not reached stays Cancelled).
struct CalibrationSave {
    SaveResult calibration;  // ".clb"
    SaveResult inputs;       // ".cal"
    SaveResult settings;     // ".stg"
    SaveResult diets;        // ".dts"
    bool matrix = false;     // the matrix and restrictions, when a matrix is loaded
    // Saved under another name or in another folder than the location in force: a new location,
    // which starts as a copy of that location's files (filesCopied).
    bool newLocation = false;
    bool filesCopied = false;
    // The current flock as the files saved hold it, now in force (flock.loaded), for the current
    // flock's boxes to show.
    LocationShown flock;
    // The parts of the location now in force whose files the save wrote (none when it saved
    // nothing): what they hold now is what those files hold.
    ModelParts wrote;
    bool saved() const { return calibration.saved() && inputs.saved() && settings.saved() && diets.saved(); }
};

// "Save Calibration": the location named in the tab (blanks removed; none refuses with its message)
// is saved where the "Save New Location" dialog says (a cancelled dialog saves nothing): its
// calibration (the growth curves in force), the calibration inputs with the flock's diets and
// temperatures, the settings from the calibration flock, the calibration diets as the diet file,
// and, when a matrix is loaded, the matrix and restrictions. sexText is the calibration sex list's
// text, today "mm/dd/yy". The temperature grid is rewritten in degrees C.
// inForce names the location whose files the model was read from (as the location list shows it;
// empty when none): saved under another name or folder, the new location first gets a copy of its
// files, so that it is as whole as the location it came from.
// The settings and diet files now hold the calibration flock as the location's flock: once saved,
// they are read back into the model and the current-diet grid (takeSavedFlock), so that the
// program works on the flock the location opens with.
CalibrationSave CommandSaveClick(DataModel& m, MainGrids& grids, Prompter& prompter, CalibrationTab& tab,
                                 const std::string& sexText, const std::string& today,
                                 std::string_view inForce = {});

// The current flock of the location in force as its settings and diet files hold it: the flock's
// sex, target weight, diet programme and diets read into the model, and the diets into the
// current-diet grid, as choosing the location reads them. A file that cannot be read leaves the
// model and the grids as they were (not loaded; notes says why).
LocationShown takeSavedFlock(DataModel& m, MainGrids& grids);

// The main window's state "Save All Current" reads and sets.
struct SaveAllCurrentBoxes {
    // The location in force, as the location list names it (its files carry the name
    // locationFilesName gives); empty when none is. The name typed for a new location is no location
    // in force.
    std::string inForce;
    std::string List1;     // the location list's text
    std::string TextBox2;  // the location name typed on the location tab
    SettingsFlock flock;   // the current flock's settings block
    // The calibration tab's inputs, written when the save makes the first location of the session.
    CalibInputsText calibInputs;
};

struct SaveAllCurrentResult {
    bool saved = false;                      // everything was written
    std::optional<std::string> newLocation;  // the location written to, when a new one
    bool continueWithNew = false;            // the user works on with the new location
    // There was no location in force: the new one is a whole location of its own (its calibration
    // file written too), which the program is to open as if the user had chosen it.
    bool firstLocation = false;
    std::string List1;  // what the location list shows afterwards
    // The new location began as a copy of the files of the location in force.
    bool filesCopied = false;
    // The parts of the location in force after the save whose files it wrote: nothing when the
    // location in force stays the old one, whose files the save left as they were.
    ModelParts wrote;
};

// "Save All Current": the settings, current diets, matrix and restrictions, the units, breeds and
// amino-acid basis (into the calibration file, whose growth curves stay as they are) and the carcass
// set (its parts, their values and the calibration factors), to the location shown
// (Yes to "Save to ...?") or to a new location (No): its name asked, its folder the same or chosen,
// the current location's files copied to it, then everything written under the new name. The old
// location's files are left exactly as they were. When the user works on with the new location it
// becomes the location in force; otherwise the location in force stays the old one.
SaveAllCurrentResult CommandSaveCurrClick(DataModel& m, MainGrids& grids, Prompter& prompter,
                                          const SaveAllCurrentBoxes& boxes);

// The matrix and the restrictions of the location in force (tab: the main window's tab), each marked
// in written when its file was written. With no matrix in force the location keeps an empty matrix
// file, so that it opens again as it was saved, without a matrix and without a message about one.
void saveMatrixAndRestrictions(DataModel& m, Prompter& prompter, int tab, const std::string& locationBox,
                               LocationFilesWritten& written);

// The carcass set in force written as the location name's own (in LocationFolder), where opening the
// location reads it: its carcass set file and, when it has yield factors or a file for them, its
// yield calibration file. A model without any carcass set writes nothing. written.carcass tells
// whether the location opened again holds the carcass set in force (a set switched off does not
// open so: a location with a carcass set file has its carcass value in use).
void saveCarcassSet(DataModel& m, Prompter& prompter, const std::string& name, LocationFilesWritten& written);

// A file of a save that failed: told at once, unless it was a write of a save of several files that
// failed, which the save tells once for all of its files when it finishes.
void tellSaveFailure(const DataModel& m, Prompter& prompter, const SaveResult& r);

// The end of a save of several files: every file put in place, or, when one could not be written,
// none (the user is told once, naming the folder and the cause, that the location's files are as they
// were). True when all were saved.
bool finishLocationSave(const DataModel& m, FileBatch& batch, Prompter& prompter, const std::string& name);

// Before a save of location name in folder: a save of it killed part way is finished or undone
// (settleLocationFiles). False, with the user told, when one could not be finished: saving over it
// would mix the two.
bool settleBeforeSave(const DataModel& m, Prompter& prompter, const std::filesystem::path& folder,
                      const std::string& name);

// The one question of a save about the files it replaces: asked when files of a location of that
// name are in folder (after settleBeforeSave, which may refuse). False when the user keeps them or
// the save is refused.
bool replaceLocationFiles(const DataModel& m, Prompter& prompter, const std::filesystem::path& folder,
                          const std::string& name);

// The location `name`'s files in m's folder that keep weights in the unit its calibration file names
// (the calibration inputs and the thinning plan), rewritten from weight unit `was` to the unit in force
// as the same weights. A file that cannot be read whole is left as it was and the result tells it.
// Without thinningPlan the thinning file is left to the caller (a save under a new name writes the
// plan in force in the unit in force). inputsFrom, when given, is the calibration-inputs file whose
// weights are written, converted, as name's (a location saved under a new name, whose copy of them is
// not in place yet). A thinning plan that is the one in force is written from m, which then holds
// it as the file gives it back.
SaveResult convertLocationWeights(DataModel& m, const std::string& name, int was, bool thinningPlan = true,
                                  const std::filesystem::path& inputsFrom = {});
// The thinning plan alone of convertLocationWeights.
SaveResult convertThinningPlan(DataModel& m, const std::string& name, int was);

// "Individual Chick Cost": asks the price of a chick with the present one offered. Cancel or an
// empty answer keeps it. A new price may be saved at once into the location in force.
enum class ChickCostEnd {
    Kept,     // the price is as it was
    Changed,  // a new price, not yet in the location's settings file
    Saved,    // a new price, written into the location's settings file
};
struct ChickCostResult {
    ChickCostEnd end = ChickCostEnd::Kept;
    ModelParts wrote;  // the parts of the location's files the save wrote
};
// An answer that is no price of its range is told and keeps the price. inForce names the location in
// force as the location list shows it (empty when none is; nothing is then offered to be saved).
// Saved, the location's settings file gets the costs in force (the price of a chick and the milling
// and hauling cost) and keeps everything else as it was, whatever name a new location has been given
// on the calibration tab.
ChickCostResult ChickCostClick(DataModel& m, Prompter& prompter, std::string_view inForce);
NumberField chickCostField();

}  // namespace avistrel::core
