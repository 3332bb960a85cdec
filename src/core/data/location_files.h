// The location's calibration (".clb") and settings (".stg") files: their labels, writers and readers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/save_result.h"

namespace avistrel {
namespace core {
class Prompter;
}

// Fills SettingsLabels (calibration file) and SettingsLabels2 (settings file) from the current
// language, then refreshes the language's nutrient names.
void SetSettingsLabels(DataModel& m);

// The flock block of the settings file comes from the window's boxes: the calibration flock's or
// the current flock's, whichever tab is shown when the settings are saved.
struct SettingsFlock {
    bool currentFlock = true;
    // Calibration flock: the texts of its sex list, live-weight box and diet-count box, and the
    // feed amount of each diet (row 3 of the calibration feed grid, diets 1 on).
    std::string sexText;
    std::string liveWeightText;
    std::string dietCountText;
    std::vector<std::string> dietAmountTexts;
    // Current flock: the list position of its sex (0 mixed, 1 males, 2 females); its live weight
    // is liveWeightText; the diet count, end ages and amounts come from the data model.
    int sexIndex = 0;
};

// The lines of the two files exactly as they are written (without line ends).
std::vector<std::string> calibrationFileLines(const DataModel& m, const std::string& title);
std::vector<std::string> settingsFileLines(const DataModel& m, const SettingsFlock& flock);

// Writes the calibration file after asking for its name; the answer's folder becomes
// LocationFolder and its name CalibFileName. The calibrated set saved is the current growth curve.
SaveResult SaveCalibration(DataModel& m, core::Prompter& prompter, const std::string& title);

// Writes the settings file named name (".stg" added when missing) after asking for its name. The
// model's diet file stays as it is: a save that writes the location's diets names their file.
SaveResult SaveSettings(DataModel& m, core::Prompter& prompter, const std::string& name,
                        const SettingsFlock& flock);

// Writes the settings file from (a location's own) to the file to, with the costs of m (the price of a
// chick and the milling and hauling cost) in place of its own and every other line as from holds it:
// nothing else of the location changes. Lines a reader would refuse are not written (Failed, told).
SaveResult saveSettingsCosts(const DataModel& m, const std::filesystem::path& from,
                             const std::filesystem::path& to);

// The units, breeds, amino-acid basis and tissue coefficients of m, which the location's calibration
// file keeps, written into that file: from (the location's own calibration file) is written to to
// with those lines in place of its own and every other line (the growth curves, the calibration
// flock) as from holds it. When from already holds them and is to, nothing is written (Saved). Lines
// a reader would refuse are not written (Failed, told).
SaveResult saveCalibrationUnits(const DataModel& m, const std::filesystem::path& from,
                                const std::filesystem::path& to);

// The "Save New Location" file dialog. Returns the chosen file name (its folder becomes
// LocationFolder), or nothing when the dialog was cancelled.
std::optional<std::string> SaveNewLocationDialog(DataModel& m, core::Prompter& prompter,
                                                 const std::string& name);

// The flock sex a settings file's sex line stands for, or nothing when the text names none.
std::optional<int> flockSexFromText(const DataModel& m, const std::string& text);

// Reads a calibration file into m (FileError on a short or garbled file). The caller works on a
// copy of its model, so a failed read leaves nothing half loaded. Returns true when the file's
// female tissue coefficient marks a traditional breed (the breed label the window shows).
bool readCalibrationFile(DataModel& m, const std::filesystem::path& path);
// Reads a settings file into m, as readCalibrationFile. A flock size of 0, which earlier versions
// wrote for a location without one, keeps the flock size in force; the notes returned tell the user
// so, naming the file, the line and the range. Any other flock size out of its range refuses the file.
std::vector<std::string> readSettingsFile(DataModel& m, const std::filesystem::path& path);
// The same, of the settings file's lines as given (path names them in a message). millHaulLine, when
// given, receives the number of the line that holds the milling and hauling cost (from 1).
std::vector<std::string> readSettingsLines(DataModel& m, const std::filesystem::path& path,
                                           std::vector<std::string> lines, int* millHaulLine = nullptr);

// The weight unit the files of location `name` in folder keep their weights in, as opening the
// location takes it: its settings file's, or, when that cannot be read, its calibration file's.
// Nothing when neither can be read (no location of that name there yet).
std::optional<int> locationWeightUnit(const DataModel& m, const std::filesystem::path& folder,
                                      const std::string& name);

}  // namespace avistrel
