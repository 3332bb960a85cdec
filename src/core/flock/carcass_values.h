// The carcass values dialog: the location's customer parts with their value per kg and member cuts,
// carcass value on or off, and the yield calibration of the sixteen cuts to measured weights.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/save_result.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

inline constexpr int kDefinitionTab = 0;
inline constexpr int kPartCalibrationTab = 1;
inline constexpr int kCuts = 16;
// Back colour of the name of a cut that is a member of some customer part.
inline constexpr Colour kMemberCutColour = rgb(167, 192, 220);

// What the dialog shows, and what the model held when it opened: Cancel puts that back.
struct CarcassValuesDialog {
    Grid GridParts{"GridParts", 17, 8, 1, 0};
    Grid GridCalib{"GridCalib", 17, 5, 1, 0};
    bool valueChoice = false;          // ComboCarcValue shows "True"
    bool acceptShown = false;          // Accept and Cancel: only while the carcass composition is fixed
    bool calibrated = false;           // Run Calibration has run: Accept becomes visible
    bool calibrationMode = false;      // the member columns 5 and 6 hold the calibration captions
    std::vector<std::string> cutList;  // "" and the sixteen cut names, the members' choices
    double SavedA[kCuts + 1] = {};
    // The model when the dialog opened.
    Int<16, 6> savedDef;
    Str<16> savedNames;
    Dbl<16> savedValues;
    Dbl<2, 28> savedPartAdj;
    Dbl<16> savedCarcAdjFactor;
    Dbl<3, 2, kMaxPart> savedGompertz;
    bool savedValueOn = false;
    std::string savedCarcFileName;
};

// Form_Load. calibrationMode: the dialog's member columns 5 and 6 take their calibration captions.
void loadCarcassValues(DataModel& m, CarcassValuesDialog& d, bool calibrationMode);

// Fills GridParts from the part set.
void carcdef(DataModel& m, CarcassValuesDialog& d);

// Index 1..30 of the body part named `name`, as the model keeps it or as the windows show it in the
// language in use; nothing when no body part has that name.
std::optional<int> FnCarcPart(const DataModel& m, std::string_view name);

// Reads GridParts into the part set: rows without a name are dropped and the rest close up. A member
// name that is no body part refuses the whole grid with a message, and the part set stays as it was.
bool SaveCarcassData(DataModel& m, const CarcassValuesDialog& d, Prompter& prompter);

// "Run Calibration": "Run Current Calc First" without a current run (feedGainText empty); otherwise
// each measured cut's factor becomes its factor in force times actual over calculated weight, the
// flock is grown again and the new weights are shown. Cuts without a calculated weight are left as
// they were, with a message. Returns false when nothing was run.
bool runCutCalibration(DataModel& m, CarcassValuesDialog& d, std::string_view feedGainText,
                       Prompter& prompter);

// Writes the location's "CarcCal.txt" (SaveCalibData).
SaveResult SaveCalibData(const DataModel& m, Prompter& prompter);

// "Open": a carcass set file chosen by the user read into the part set, and the location's
// calibration reloaded. A missing or damaged file changes nothing (the user is told).
void openCarcassSet(DataModel& m, CarcassValuesDialog& d, Prompter& prompter);

// "Save to File": the calibration file on the calibration tab; on the definition tab the grid stored
// in the part set, the carcass set file written and the carcass value of the current bird. Returns
// true when the dialog closes.
bool CommandSave_Click(DataModel& m, CarcassValuesDialog& d, int tab, Prompter& prompter);
// "Save for Session": the grid stored in the part set without writing a file. True when it closes.
bool CommandTemp_Click(DataModel& m, CarcassValuesDialog& d, Prompter& prompter);
// "Accept": the calibration file on the calibration tab, carcass value on on the definition tab.
void CmdAccept_Click(DataModel& m, const CarcassValuesDialog& d, int tab, Prompter& prompter);
// "Cancel" and "Cancel and Close": everything the dialog changed is put back; "Cancel and Close" also
// stops an optimisation by carcass value.
void restoreCarcassValues(DataModel& m, const CarcassValuesDialog& d);
void CommandCancel_Click(DataModel& m, const CarcassValuesDialog& d);
// Closing the dialog otherwise: carcass value as the list shows it.
void closeCarcassValues(DataModel& m, const CarcassValuesDialog& d);

// The grids' headings and the cuts' names again, in the language in use; what the user typed stays.
void labelCarcassValues(const DataModel& m, CarcassValuesDialog& d);
// The line under the part grid naming the cuts a part can be made of, in the language in use.
std::string carcassCutsText(const DataModel& m, const CarcassValuesDialog& d);

// The instructions of "Show Instructions" on each tab.
std::string carcassValuesInstructions(const DataModel& m, int tab);

// The window's buttons, its label and its tabs.
const std::vector<Caption>& carcassValuesCaptions();

}  // namespace avistrel::core
