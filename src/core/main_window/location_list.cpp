// The locations of a folder: their list, their file set, a new location's name, and the copy and
// deletion of one location's files.
#include "core/main_window/location_list.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>

#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/matrix_file.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/formulation/restriction_file.h"

namespace avistrel::core {

namespace fs = std::filesystem;

namespace {

// Folds the ASCII letters A to Z and nothing else, so the result does not depend on the locale,
// and the other bytes of a name, such as those of accented letters, pass unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Compares the folded names first and the exact spelling when those are equal: "Barn" and "barn"
// fold alike, and "Barn" comes first because 'B' sorts before 'b'. std::sort does not keep equal
// items in order, so without the tie-break two such names could swap places.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    const auto key = [](const std::string& s) {
        std::string k(s);
        for (char& c : k) c = lower(c);
        return k;
    };
    const std::string ka = key(a), kb = key(b);
    return ka != kb ? ka < kb : a < b;
}

// The file's name when it is the named location's file of one of the endings.
bool isFileOf(std::string_view file, std::string_view name, std::string_view ending) {
    // The name must match in letter case, the ending need not: for "Farm" and ".stg", "Farm.STG"
    // matches and "farm.stg" does not. The length test comes first because substr throws when its
    // start lies past the end, and it also rules out "Farm2.stg", nine characters against eight.
    return file.size() == name.size() + ending.size() && file.substr(0, name.size()) == name &&
           equalIgnoringCase(file.substr(name.size()), ending);
}

// Gives the time of the last change in local time, or an empty text when the file system cannot
// tell it, so that the location is still listed, without a date.
std::string changeDate(const fs::directory_entry& entry) {
    std::error_code ec;
    const auto written = entry.last_write_time(ec);
    if (ec) return {};
    // The file clock and the system clock differ only by a fixed offset.
    const auto when = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        written - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S", &local);
    return stamp;
}

// The order here, main endings before extras, is also the order in which locationFilesPresent
// returns files.
std::vector<std::string> endingsOf(bool withExtras) {
    std::vector<std::string> endings(kLocationFileEndings.begin(), kLocationFileEndings.end());
    if (withExtras) endings.insert(endings.end(), kLocationExtraEndings.begin(), kLocationExtraEndings.end());
    return endings;
}

}  // namespace

// LocationFiles counts from 1 and the ending table from 0, so ending 0 goes to place 1.
void setLocationFiles(DataModel& m) {
    for (std::size_t k = 0; k < kLocationFileEndings.size(); ++k)
        m.LocationFiles(static_cast<long>(k) + 1) = kLocationFileEndings[k];
}

// Rebuilds the location list from the .clb files in the folder. The sorted names are returned in
// full, while LocationList (row 0 the date, row 1 the name) takes as many as it has columns and
// has its remaining columns blanked.
std::vector<std::string> AddList1(DataModel& m) {
    struct Found {
        std::string name;
        std::string date;
    };
    std::vector<Found> found;
    // A save killed part way is finished or undone before its location is listed. The temporary
    // files of the others go only when every save that counted was finished.
    bool settled = true;
    // A returned fault means that this location's save could not be settled. The loop still goes
    // on to the others.
    for (const std::string& name : locationsWithSaveJournal(fs::path(m.LocationFolder)))
        if (settleLocationFiles(fs::path(m.LocationFolder), name)) settled = false;
    if (settled) removeStaleTempFiles(fs::path(m.LocationFolder), {}, endingsOf(true));
    std::error_code ec;
    // The error-code forms keep a missing or unreadable folder from throwing: the loop ends, and
    // with nothing found the list is blanked.
    for (auto it = fs::directory_iterator(fs::path(m.LocationFolder), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string file = it->path().filename().string();
        std::error_code e;
        // A file named just ".clb" has no location name and is passed over. The length test also
        // has to come before the subtraction, which would wrap round for shorter names. "Farm.CLB"
        // has eight characters and is listed as "Farm".
        if (file.size() <= 4 || !equalIgnoringCase(std::string_view(file).substr(file.size() - 4), ".clb") ||
            !it->is_regular_file(e))
            continue;
        found.push_back({file.substr(0, file.size() - 4), changeDate(*it)});
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return lessIgnoringCase(a.name, b.name); });

    std::vector<std::string> names;
    names.reserve(found.size());
    const long held = m.LocationList.upper(1);
    for (long k = 1; k <= held; ++k) {
        const bool listed = k <= static_cast<long>(found.size());
        m.LocationList(0, k) = listed ? found[k - 1].date : std::string();
        m.LocationList(1, k) = listed ? found[k - 1].name : std::string();
    }
    // The names are moved out of found, so this must come after the table has been filled from
    // them.
    for (Found& f : found) names.push_back(std::move(f.name));
    return names;
}

// Answers 0 when the name is not listed, 1 when the user accepts the listed name and 2 when the
// user declines. The comparison is exact, letter case included.
int CheckName(const DataModel& m, std::string_view name, const std::vector<std::string>& listed,
              Prompter& prompter) {
    int answer = 0;
    for (const std::string& item : listed) {
        if (item != name) continue;
        answer = prompter.askOkCancel(langText(m, kTextLocationNameExists)) ? 1 : 2;
        if (answer == 2) break;
    }
    return answer;
}

// Makes the typed name, without blanks, the model's location name, even when nothing is left of
// it. Unless LocationScratch is "NO", a name that is not empty also goes with its date into the
// first free column of LocationList; with no column free the list stays as it is.
std::string complexnamer(DataModel& m, std::string_view typed, std::string_view today) {
    std::string name(typed);
    RemoveBlanks(name);
    m.LocationName = name;
    if (name.empty() || m.LocationScratch == "NO") return name;
    for (long k = 1; k <= m.LocationList.upper(1); ++k) {
        if (!m.LocationList(1, k).empty()) continue;
        m.LocationList(1, k) = name;
        m.LocationList(0, k) = std::string(today);
        break;
    }
    return name;
}

// The name is joined to a folder to form file paths. A separator or a dot name would lead to
// another place than a file of that folder, and a NUL character would cut the path short in system
// calls.
bool isLocationName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Returns at most one file for each ending, in the order of endingsOf, and nothing for a name that
// isLocationName rejects. The folder is read once, and all endings are matched against that one
// reading.
std::vector<fs::path> locationFilesPresent(const fs::path& folder, std::string_view name, bool withExtras) {
    std::vector<fs::path> present;
    if (!isLocationName(name)) return present;
    std::vector<fs::path> entries;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::error_code e;
        if (it->is_regular_file(e)) entries.push_back(it->path());
    }
    for (const std::string& ending : endingsOf(withExtras)) {
        // The exact spelling first, so that one file is taken when two differ only in letter case.
        const fs::path exact = folder / (std::string(name) + ending);
        if (std::find(entries.begin(), entries.end(), exact) != entries.end()) {
            present.push_back(exact);
            continue;
        }
        for (const fs::path& p : entries) {
            if (isFileOf(p.filename().string(), name, ending)) {
                present.push_back(p);
                break;
            }
        }
    }
    return present;
}

// Finds the name the files carry for a listed name. "North Farm" gives "NorthFarm", unless files
// spelled "North Farm" are in the folder, in which case the listed spelling is kept. The lengths
// differ just when blanks were removed, so a name without blanks needs no look at the folder.
std::string locationFilesName(const fs::path& folder, std::string_view listed) {
    std::string plain(listed);
    RemoveBlanks(plain);
    if (plain.size() != listed.size() && isLocationName(listed) &&
        !locationFilesPresent(folder, listed).empty())
        return std::string(listed);
    return plain;
}

// Nothing returned means that no fault is left to tell, which includes a name that cannot be a
// location's. On a fault the temporary files stay in place, because the return comes before their
// removal.
std::optional<Told> settleLocationFiles(const fs::path& folder, std::string_view name) {
    if (!isLocationName(name)) return std::nullopt;
    const InterruptedSave save = finishInterruptedSave(folder, name);
    if (!save.error.empty()) return save.told;
    removeStaleTempFiles(folder, name, endingsOf(true));
    return std::nullopt;
}

// A refusal means that no file was touched. Otherwise each file is copied by itself: one that
// fails is noted in failed and the rest still follow, so a copy can be partly done.
LocationCopy copyLocationFiles(const DataModel& m, const fs::path& fromFolder, std::string_view from,
                               const fs::path& toFolder, std::string_view to) {
    LocationCopy result;
    if (!isLocationName(from)) {
        result.refused = langText(m, kTextNoLocationToCopy);
        return result;
    }
    if (!isLocationName(to)) {
        result.refused = langTextWith(m, kTextCannotNameLocation, {std::string(to)});
        return result;
    }
    std::error_code ec;
    // The same name in another folder is allowed. If the folders cannot be compared, equivalent
    // gives false and the copy goes ahead.
    if (from == to && fs::equivalent(fromFolder, toFolder, ec)) {
        result.refused = langText(m, kTextCopyOntoItself);
        return result;
    }
    for (const fs::path& source : locationFilesPresent(fromFolder, from, true)) {
        // The ending keeps the spelling of the source file: "Farm.STG" copied to "Hill" becomes
        // "Hill.STG".
        const std::string ending = source.filename().string().substr(from.size());
        const std::string target = std::string(to) + ending;
        // A copy over another location's file replaces it whole or not at all.
        try {
            // The first line of this file holds the location's name, so it is rewritten with the
            // new one; a plain copy would still carry the old name.
            if (equalIgnoringCase(ending, ".stg")) {
                std::vector<std::string> lines = readTextLines(source);
                if (!lines.empty()) lines.front() = std::string(to);
                writeTextLines(toFolder / target, lines);
            } else {
                copyFileReplacing(source, toFolder / target);
            }
            result.copied.push_back(target);
        } catch (const FileError& e) {
            result.failed.push_back(target + ": " + toldText(m, e.fault));
        }
    }
    return result;
}

LocationDeletion deleteLocationFiles(const fs::path& folder, std::string_view name) {
    LocationDeletion result;
    for (const fs::path& file : locationFilesPresent(folder, name, true)) {
        std::error_code e;
        // remove gives false without an error when the file is already gone. That case has no
        // system message, hence the program's own text below.
        if (fs::remove(file, e) && !e)
            result.deleted.push_back(file.filename().string());
        else
            result.failed.push_back(toldJoined({toldValue(file.filename().string() + ": "),
                                                e ? toldValue(e.message()) : told(kTextFileNotRemoved)}));
    }
    return result;
}

namespace {

std::string listedLines(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& i : items) text += "\n" + i;
    return text;
}

}  // namespace

std::optional<LocationCopy> CopyComplex(DataModel& m, Prompter& prompter) {
    if (m.LocationName.empty()) {
        prompter.message(langText(m, kTextOpenLocationToCopy));
        return std::nullopt;
    }
    m.StopFileFolder = m.LocationFolder;
    FileChoice choice;
    choice.title = langText(m, kTextSaveNewLocation);
    choice.folder = fs::path(m.LocationFolder);
    choice.fileName = langText(m, kTextNewNamePrompt);
    const auto chosen = prompter.chooseSaveFile(choice);
    // A file name left as the prompt text counts as a cancel, since no name was given.
    if (!chosen || chosen->filename() == choice.fileName) return std::nullopt;
    std::string name = chosen->filename().string();
    RemoveBlanks(name);
    const fs::path folder = chosen->parent_path();
    std::error_code ec;
    // Copying a location onto itself skips the replace question, because copyLocationFiles refuses
    // it and the refusal is shown below.
    const bool self = name == m.LocationName && fs::equivalent(folder, fs::path(m.StopFileFolder), ec);
    if (!self && isLocationName(name) && !locationFilesPresent(folder, name).empty() &&
        !prompter.askYesNo(langTextWith(m, kTextReplaceLocationFiles, {name})))
        return std::nullopt;
    LocationCopy copy = copyLocationFiles(m, fs::path(m.StopFileFolder), m.LocationName, folder, name);
    if (!copy.refused.empty())
        prompter.message(copy.refused);
    else if (!copy.failed.empty())
        prompter.message(langTextWith(m, kTextFilesNotWritten, {name}) + listedLines(copy.failed));
    return copy;
}

std::optional<LocationDeletion> deleteLocation(const DataModel& m, Prompter& prompter,
                                               std::string_view listed) {
    const std::string name = locationFilesName(fs::path(m.LocationFolder), listed);
    if (!isLocationName(name)) return std::nullopt;
    // The question shows the name as listed, while the files removed are those of the name found
    // by locationFilesName.
    if (!prompter.askYesNo(langTextWith(m, kTextDeleteAllFilesOf, {std::string(listed)})))
        return std::nullopt;
    LocationDeletion gone = deleteLocationFiles(fs::path(m.LocationFolder), name);
    if (!gone.failed.empty()) {
        std::vector<std::string> failed;
        for (const Told& f : gone.failed) failed.push_back(toldText(m, f));
        prompter.message(langTextWith(m, kTextFilesNotDeleted, {name}) + listedLines(failed));
    }
    return gone;
}

std::string locationFileListing(const DataModel& m, std::string_view name) {
    const std::string plain = locationFilesName(fs::path(m.LocationFolder), name);
    std::string listing;
    for (const fs::path& file : locationFilesPresent(fs::path(m.LocationFolder), plain))
        listing += file.filename().string() + '\n';
    return listing;
}

// The model must already hold the new name in LocationName; from is the name the files are copied
// from. Without written, or with an empty from, no file is copied or written and copied stays
// false.
void becomeNewLocation(Workspace& ws, const std::filesystem::path& fromFolder, const std::string& from,
                       bool written) {
    Change change(ws, nullptr);
    DataModel& m = ws.model();
    const std::string name = m.LocationName;
    bool copied = false;
    ModelParts wrote;
    if (written && !from.empty()) {
        const LocationCopy copy = copyLocationFiles(m, fromFolder, from, m.LocationFolder, name);
        try {
            // The matrix and the restrictions are written from the model after the copy, so that
            // the model's contents stand where the copy brought the same file.
            wrote |= writeMatrixFile(locationFile(m, m.MatrixFileName), m);
            wrote |= writeRestrictionFile(locationFile(m, name + "restrict.dat"), m, m.NutRestrict, false);
            // Reached when both writes succeeded. If either throws, copied stays false and the
            // parts gathered in wrote are not reported below.
            copied = copy.ok();
        } catch (const FileError& e) {
            ws.prompter().message(failureText(m, e));
        }
        if (!copy.refused.empty()) ws.prompter().message(copy.refused);
        for (const std::string& failed : copy.failed) ws.prompter().message(failed);
    }
    m.RestrictFileName = name + "restrict.dat";
    ws.changes().locationSavedAs(copied);
    // The pasted matrix and the restrictions that follow its names are the new location's own.
    if (copied) change.wrote(wrote);
}

}  // namespace avistrel::core
