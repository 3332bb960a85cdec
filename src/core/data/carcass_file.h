// The location's carcass set file (".crc"): customer parts and part calibration factors, and the
// carcass yield calibration file ("CarcCal.txt").
#pragma once

#include <filesystem>
#include <string_view>

#include "core/data/data_model.h"
#include "core/data/number_field.h"
#include "core/data/save_result.h"

namespace avistrel {
namespace core {
class Prompter;
}

// The range of a customer part's value per kg, for the carcass set file and the carcass values
// window alike: 0 to 1000000.
const NumberField& carcassPartValueField();

// Reads the carcass set of the location (LocationFolder, LocationName + ".crc") into CustPartDef,
// CustPartNames, CustPartValue and PartAdj, then the location's carcass yield calibration, and sets
// CarcFileName. Every part factor starts at 1.0 and every yield factor at 0, so nothing of the
// previous location's calibration survives. Returns false, with no customer parts and CarcValueOn
// false, when the location has no carcass set; true, with CarcValueOn set, when it was read.
// A file that breaks the set's limits (16 parts of 6 members, sub-parts 0..30, part factors of
// parts 0..28 and sexes 0..2) or holds a part value, a part factor or a yield factor outside its
// range throws FileError naming the file, line and field, and the model is left as it was.
bool LoadCarcassSet(DataModel& m);

// Reads the location's "CarcCal.txt" (LocationFolder, LocationName + "CarcCal.txt"): lines of an
// index 0..16, a Tab and a factor into CarcAdjFactor(index); indexes without a line keep their
// factor. A missing file changes nothing. A line without a Tab, with an index outside 0..16 or a
// factor outside its range throws FileError naming the file and line, and no factor is changed.
void LoadCarcassCalibration(DataModel& m);

// Reads the carcass set file `path` (chosen by the user) into CustPartDef, CustPartNames,
// CustPartValue and PartAdj; factors without a line keep their value. A file that breaks the set's
// limits throws FileError naming the file and line, and the model is left as it was.
void ReadCarcassSetFile(DataModel& m, const std::filesystem::path& path);

// The location's carcass yield calibration file: LocationFolder, LocationName + "CarcCal.txt".
std::filesystem::path carcassCalibrationPath(const DataModel& m);

// Writes the yield calibration: a line per cut 1..16 whose factor is above 0, the cut number between
// blanks, a Tab and the factor with three significant figures and "." as the decimal point. Throws
// FileError when the file cannot be written.
void WriteCarcassCalibration(const DataModel& m, const std::filesystem::path& path);

// The carcass set written to `path` (Windows-1252, CR LF): the part count, a line per part (name,
// Tab, value per kg, Tab, member count) followed by one line per member, then a line "part, Tab,
// sex, Tab, factor" for every PartAdj of parts 1..28 and sexes 1..2 other than 1.0. Throws
// FileError when the file cannot be written.
void WriteCarcassFile(const DataModel& m, const std::filesystem::path& path);

// Saves the carcass set after asking for the file name. The name proposed is CarcFileName, which
// becomes LocationName + ".crc" when it is shorter than 4 characters; an empty answer keeps it,
// Cancel saves nothing. A name without a folder is saved in LocationFolder. An existing file is
// replaced without a further question.
SaveResult SaveCarcassFile(DataModel& m, core::Prompter& prompter);

// Caption of the main window's carcass menu item: whether the location has a carcass set.
std::string_view carcassMenuCaption(bool carcassSetLoaded);

}  // namespace avistrel
