// The locations of a folder: their list, their file set, a new location's name, and the copy and
// deletion of one location's files.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/told.h"
#include "core/grid/prompter.h"
#include "core/workspace/workspace.h"

namespace avistrel::core {

// The endings of a location's files, in the order the program lists and copies them: the file of
// ending k is the location name followed by the ending.
inline constexpr std::array<const char*, 17> kLocationFileEndings = {
    "Matrix.txt",   ".mat", ".dts", "restrict.dat", "CARCDATA.TXT", "Daily.txt",
    "DietPlot.txt", ".clb", ".cal", ".stg",         ".nut",         ".den",
    ".dil",         ".opd", ".val", ".crc",         "CarcCal.txt"};

// Further files named after a location that belong to it alone and go when it is deleted.
inline constexpr std::array<const char*, 4> kLocationExtraEndings = {".thn", "Price.txt", ".rst", ".shd"};

// LocationFiles(1..17) := the endings above.
void setLocationFiles(DataModel& m);

// The location names of LocationFolder: every "*.clb" file's name before ".clb", sorted by name
// (letter case ignored). Every location of the folder is listed; LocationList keeps the name and
// change date of as many as it holds, from entry 1, and its later entries are emptied.
// A save killed part way in the folder is finished or undone first (settleLocationFiles).
std::vector<std::string> AddList1(DataModel& m);

// A name typed for a new location, checked against the names listed (exact spelling, letter case
// counting): 0 when it is new; otherwise the answer to the warning, 1 OK (use it anyway) or
// 2 Cancel, which ends the check.
int CheckName(const DataModel& m, std::string_view name, const std::vector<std::string>& listed,
              Prompter& prompter);

// LocationName := the new location's name typed (every blank removed); unless LocationScratch is
// "NO", the name and today's date ("mm/dd/yy") go to the first free entry of LocationList.
std::string complexnamer(DataModel& m, std::string_view typed, std::string_view today);

// True when name can name a location's files: not empty, and neither a folder separator nor a name
// that steps out of the folder.
bool isLocationName(std::string_view name);

// The name the files of a location carry, for its name as the location list shows it: the name as it
// stands when folder holds the location's files under it (a location saved before names lost their
// blanks), otherwise the name without its blanks, as every location is saved now.
std::string locationFilesName(const std::filesystem::path& folder, std::string_view listed);

// The existing files of the location name in folder (the name exactly, the ending in any letter
// case), in the order of the endings.
std::vector<std::filesystem::path> locationFilesPresent(const std::filesystem::path& folder,
                                                        std::string_view name, bool withExtras = false);

// Settles the files of location name in folder after a save killed part way: a save whose journal
// was written is finished, and the temporary files of any other go (the program's own files only),
// so that the location holds one save whole. Returns, naming the file, why a save whose journal was
// written could not be finished (its files then stay as they are), or nothing.
std::optional<Told> settleLocationFiles(const std::filesystem::path& folder, std::string_view name);

struct LocationCopy {
    std::vector<std::string> copied;  // file names written
    std::vector<std::string> failed;  // "name: reason" of every file that could not be copied
    std::string refused;              // why nothing was copied, when the copy was refused
    bool ok() const { return refused.empty() && failed.empty(); }
};

// Copies every existing file of location from (in fromFolder), its extra files included, to the
// location to (in toFolder), replacing files of that name. A copy onto itself and names that cannot
// name a location are refused; missing files are skipped. The copy's settings file names the new
// location on its first line, as a settings file saved under that name does. A refusal is told in
// m's language.
LocationCopy copyLocationFiles(const DataModel& m, const std::filesystem::path& fromFolder,
                               std::string_view from, const std::filesystem::path& toFolder,
                               std::string_view to);

// The model, its matrix just saved under the name of no location of its folder (the paste-and-sort
// window's Save Matrix), becomes that new location: it starts as a copy of the files of the location
// from (in fromFolder) with the model's matrix and the restrictions that follow its nutrients, so
// that it is whole on disk and opens again as it is. Every window shows it afresh; what was not
// saved in the location before is not saved in the new one either (nothing is, when written is
// false: the matrix was not saved, or no files could be copied). What could not be copied is told.
void becomeNewLocation(Workspace& ws, const std::filesystem::path& fromFolder, const std::string& from,
                       bool written);

struct LocationDeletion {
    std::vector<std::string> deleted;
    std::vector<Told> failed;  // "name: reason", for the language in use to word
};

// Deletes the files of one location from folder: its own file set and the extra files named after
// it, nothing else (another location whose name begins with this one keeps its files). An empty
// name, or one that cannot name a location, deletes nothing.
LocationDeletion deleteLocationFiles(const std::filesystem::path& folder, std::string_view name);

// "Copy a location to new location": the open location's files copied under a name the user gives
// in the save dialog (its folder is where the copy goes; blanks are dropped from the name). Asks
// before replacing another location's files. The location folder stays as it is. Nothing when no
// location is open (the user is told), or the user cancels.
std::optional<LocationCopy> CopyComplex(DataModel& m, Prompter& prompter);

// Asks "Delete All Files of " and the listed name; on Yes deletes the files of that location (those
// locationFilesName names) from LocationFolder and tells the user of any file that stayed. Nothing when
// the user answers No or no location is named.
std::optional<LocationDeletion> deleteLocation(const DataModel& m, Prompter& prompter,
                                               std::string_view listed);

// The list of a location's files that exist, one "name + ending" per line, each ended by a line
// feed; empty when none exists. name is the location as listed; its files carry the name
// locationFilesName gives.
std::string locationFileListing(const DataModel& m, std::string_view name);

}  // namespace avistrel::core
