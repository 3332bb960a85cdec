// Run Calibration on the calibration tab: the checks of the calibration flock, its diets and
// temperatures, the fit, and what the tab shows of the fitted growth curves and whether they were
// accepted, in the user's terms; with the tab's small procedures (the button's readiness, the
// calibration-inputs file reloaded, edited numbers taken back, the per-sex summary). The bound check
// of the optimisation grid, checkmax, is with the grid events.
#pragma once

#include <optional>
#include <string>

#include "core/data/calib_inputs_file.h"
#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/model/calibration.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// Back colours of the Run Calibration button by stage (0xRRGGBB, as CalibrationColour takes them):
// inputs prepared, fit starting; the fit adds its own stages; the button face when done.
inline constexpr int kCalibColourPreparing = 0x008000;
inline constexpr int kCalibColourFitting = 0x403C93;
inline constexpr int kCalibColourButtonFace = 0xF0F0F0;
// Run Calibration ready to run, and Save Calibration after an accepted fit.
inline constexpr int kCalibColourReady = 0x80FF80;

// The calibration tab as the window shows it: the boxes the commands read, and what they show.
struct CalibrationTab {
    std::string Text3;          // final live weight, display weight unit
    std::string Text4;          // feed-to-gain
    std::string Text5;          // final age, days
    std::string TextCalibDiet;  // number of calibration diets
    int comboCalibSex = -1;     // 0 mixed, 1 males, 2 females, -1 none chosen
    std::string TextBox2;       // location name
    std::string Text7;          // predicted feed-to-gain of the fitted curves
    std::string TextFinalAge;   // final age of the fitted curves
    std::string Label38;        // breed label
    bool Label32 = false;       // "Working" shown
    bool Command4Enabled = false;
    int Command4Colour = kCalibColourButtonFace;
    bool CommandSaveVisible = false;
    int CommandSaveColour = kCalibColourButtonFace;
    // The fit's verdict: "accepted", or why not (calibrationVerdict). Empty before a fit.
    std::string verdict;
    bool accepted = false;
};

// calibgo: Run Calibration is enabled when the weight, feed-to-gain and age are above 0, and
// coloured ready when the diet count is above 0 as well. Nothing is disabled or reset otherwise.
void calibgo(CalibrationTab& tab);

enum class RunCalibrationEnd {
    Accepted,     // the fitted curves are in place and shown; Save Calibration is lit
    NotAccepted,  // the location's curves are as they were; the user was told why
    Refused,      // a check stopped it (the user was told why) or the user said No
    Failed,       // the fit's growouts failed; the user was told
};

struct RunCalibrationResult {
    RunCalibrationEnd end = RunCalibrationEnd::Refused;
    CalibrationResult fit;  // what the fit came to, when it ran
};

// "Run Calibration": checks the calibration flock (age, diets, sex, location name, weight,
// feed-to-gain), prepares its diets and temperatures from GridCalibFeed and gridCalibTemp (which it
// rewrites as the user's decimal separator and unit show them), sets the targets, runs the fit and
// shows its numbers in the tab and in GridCalibNo (with its tip). colour is told every colour of the Run
// Calibration button; whatever the end, the button returns to the button face and "Working" is hidden. A fit
// that is not accepted leaves the location's growth curves and maintenance as they were. FinalWeight
// is left in kilograms, as everything else reads it.
RunCalibrationResult RunCalibration(DataModel& m, MainGrids& grids, Prompter& prompter, CalibrationTab& tab,
                                    CalibrationColour colour = {});

// The target feed per bird (kg) of males, females and the mixed flock from that of the calibration
// sex (x), into FeedIntake(s, 100).
void calibrationFeedTargets(DataModel& m, int sex, double x);

// What the fit says of itself, for the tab's verdict: "accepted", or why not: the target missed and
// by how much, and, for each sex of the flock, the growth parameter the fit left on a limit of its
// search with what that means for the flock and what to check. One sentence a line.
std::string calibrationVerdict(const DataModel& m, const CalibrationResult& r);

// Growth number row (1..4 the growth curve's parameters, 5 the maintenance adjustment) of sex as
// GridCalibNo shows it, with the digits the calibration numbers window gives it.
std::string calibNumberShown(const DataModel& m, int row, int sex);
// GridCalibNo's columns wide enough for its names and both sexes' numbers.
void sizeCalibNumbers(Grid& calibNo);

// GridCalibNo after a fit: "Calib 1".."Calib 5" in column 0, the growth-curve parameters of males
// (column 1) and females (column 2) in rows 1..4, their maintenance adjustments in row 5.
void showFittedNumbers(Grid& calibNo, const DataModel& m);

// GridCalibNo shows the growth curves in force again, in the layout it holds, when it holds any
// numbers: after they were edited elsewhere or another calibration was loaded.
void refreshCalibNumbers(Grid& calibNo, const DataModel& m);

// savegomp: the numbers of GridCalibNo become the growth curves (rows 1..4) and maintenance
// adjustments (row 5) of males (column 1) and females (column 2). Only cells that hold a number are
// taken: an empty grid changes nothing; a cell that still shows the value in force keeps it whole.
// Returns the number of values taken.
int savegomp(DataModel& m, const Grid& calibNo);

// The two lines shown on a double click of the fitted final age: the calibration weights and
// feed-to-gain of males and females, in the display weight unit.
std::string finalAgeSummary(const DataModel& m);

// The calibration tab's inputs as the calibration-inputs file keeps them: the boxes, the diets of
// GridCalibFeed (diets 1.. while one has an energy) and the temperatures of gridCalibTemp.
CalibInputsText calibInputsOf(const CalibrationTab& tab, const MainGrids& grids);

// Shows a calibration-inputs file's values in the tab, its diets in GridCalibFeed and its
// temperatures in gridCalibTemp (those it holds; the others stay as they were).
void showCalibInputs(const DataModel& m, const CalibInputsText& inputs, CalibrationTab& tab,
                     MainGrids& grids);

// The calibration tab of the location just chosen: the inputs of its calibration-inputs file in the
// boxes and grids, its name in the location box, and Run Calibration made ready as the boxes allow.
// A file that cannot be read whole leaves the tab as it was; its message is returned.
std::optional<std::string> showLocationCalibInputs(DataModel& m, MainGrids& grids, CalibrationTab& tab);

// "Load Existing Calib. Values": a calibration-inputs file chosen in the file dialog is read whole
// (a missing, short or garbled file changes nothing and the user is told which file and line), its
// location (the chosen folder, the name before the ".cal" ending) is loaded, and the tab shows the
// file's values. Returns the location's name, or nothing when cancelled or nothing could be loaded.
std::optional<std::string> CmdCalibReload(DataModel& m, MainGrids& grids, Prompter& prompter,
                                          CalibrationTab& tab);

}  // namespace avistrel::core
