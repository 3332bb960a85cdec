// Whole-file text reading and writing in the encodings and line ends of location folders, and the
// lookup of file names stored by older versions of the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/told.h"

namespace avistrel {

// A file that cannot be opened, read or written, or whose content is not what its reader expects.
// line is 1-based; 0 when the fault is not tied to a line. what() names the file and the line in
// English; told() is the same message for the language in use to word.
struct FileError : std::runtime_error {
    // A fault told as a text of the language table.
    FileError(std::filesystem::path path, int line, Told fault);
    // A fault worded in English only (the system's own words for a failed write, say).
    FileError(std::filesystem::path path, int line, const std::string& message);

    // The whole message: file, line and fault.
    Told told() const;

    std::filesystem::path path;
    int line = 0;
    std::string message;  // the fault alone, without file and line, in English
    Told fault;           // the fault alone, as told
};

// "file, line n: fault", or "file: fault" for a fault not tied to a line (line 0): what a FileError
// tells, for a note on a file that is not refused.
Told toldAtLine(const std::filesystem::path& path, int line, const Told& fault);

// "file: fault", for a fault of a whole file told outside a FileError.
Told fileFault(const std::filesystem::path& path, Told fault);

// How large a text file of each kind can be. A reader takes a file only up to the size of its kind,
// so that a file far larger than any of that kind (a wrong file chosen, a damaged disk) is refused at
// once, before it is read, rather than filling the memory for minutes. Each size leaves wide room
// above the largest real file of the kind.
enum class TextFileKind {
    // A location's settings, calibration, carcass, restriction, diet and side files and the program's
    // own small files (the language file, the window settings): the largest real one, a restriction
    // file holding every limit of five diets over the fullest matrix, is about 80 KB.
    Location,
    // A matrix, a list of feeds, a table of feeds to import, a report to print: the fullest matrix
    // (100 ingredients by 121 nutrients, a line for each value with names of 40 characters) is 1.1 MB.
    Table,
};
std::uintmax_t largestTextFile(TextFileKind kind);

// Reads a whole text file as lines, without their line-end characters. Lines may end in CR LF or
// LF; a last line without a line end counts as a line, a final line end does not start one.
// A file that is valid UTF-8 is taken as UTF-8 (a leading byte-order mark is dropped); any other
// file is taken as Windows-1252 and converted. Throws FileError when the file cannot be read, or is
// larger than a file of its kind can be (largestTextFile), telling its size.
std::vector<std::string> readTextLines(const std::filesystem::path& path,
                                       TextFileKind kind = TextFileKind::Location);
// The same for the bytes of a whole file.
std::vector<std::string> textLines(std::string_view bytes);

// Writes lines (UTF-8) as Windows-1252 with CR LF after every line. Characters that Windows-1252
// cannot hold become "?". The text goes to a temporary file in the same folder that then replaces
// the old file, so a failed write never leaves a half-written file behind. Throws FileError.
void writeTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// Writes bytes as the whole of a file the same way: a temporary file in the same folder, written and
// flushed to the disk, then renamed over the old file, which a failed write (a read-only folder, a
// full disk) leaves as it was. The temporary file does not stay behind. Throws FileError.
void writeFileBytes(const std::filesystem::path& path, std::string_view bytes);

// Copies a file over another (or to a new one) the same way. Throws FileError.
void copyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// A save that writes several files of a location replaces all of them or none, even when the
// program is killed part way. While a batch lives, every file written (writeFileBytes and all that
// use it) goes to a temporary file beside its own, written through to the disk, and a write that
// fails marks the batch failed. commit() then writes the save's journal (which temporary file
// becomes which file) in the batch's folder: that one step makes the save count. It then puts every
// file in place and removes the journal. A batch that failed, or that ends without commit(), removes
// its temporary files, so that the location keeps the files it had, whole. After a kill,
// finishInterruptedSave() at the next open puts in place what a journal names; the temporary files
// of a save killed before its journal was written are removed (removeStaleTempFiles).
// The file-name questions of the writers are not asked while a batch lives: the command that saves
// asks once about the files it replaces.
class FileBatch {
  public:
    // The save of the location name whose files lie in folder (the journal goes there).
    FileBatch(std::filesystem::path folder, std::string name);
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    bool failed() const { return failed_; }
    // Puts every file in place; false when a write of the batch failed, or when the journal could
    // not be written (error names the file, in English; why is the same told), and then nothing is
    // replaced. Also false, with finishedLater() true, when a file could not be put in place after
    // the journal was written: the next open of the location finishes the save.
    bool commit(std::string* error = nullptr, Told* why = nullptr);
    bool finishedLater() const { return finishedLater_; }
    // The batch of this thread's save, or nullptr.
    static FileBatch* current();

    // Used by the writers.
    void stage(std::filesystem::path temp, std::filesystem::path target);
    void markFailed() { failed_ = true; }
    // A file of the save refused before it was written (why, naming it): nothing of the save is put
    // in place, and commit tells why, once for the whole save.
    void refuse(Told why);
    // True when target is among the files this batch will write.
    bool writes(const std::filesystem::path& target) const;

  private:
    struct Staged {
        std::filesystem::path temp, target;
    };
    void removeTemps();
    std::filesystem::path folder_;
    std::string name_;
    std::vector<Staged> staged_;
    bool failed_ = false;
    bool done_ = false;
    bool finishedLater_ = false;
    FileBatch* outer_ = nullptr;
};

// The journal of a save of the location name in folder while its files are put in place.
std::filesystem::path saveJournalPath(const std::filesystem::path& folder, std::string_view name);

// What finishInterruptedSave did.
struct InterruptedSave {
    bool found = false;     // a journal was there
    bool finished = false;  // its files are in place and it is gone
    std::string error;      // a file it names that could not be put in place (the journal stays)
    Told told;              // the same error, told for the language in use to word
    void setError(Told why) {
        error = inEnglish(why);
        told = std::move(why);
    }
};

// A save of the location name in folder killed after its journal was written is finished: every
// temporary file the journal names that is still there replaces its file, then the journal goes.
// A journal never completed (killed while it was written) goes with nothing put in place. The
// temporary files of a save killed earlier are left to removeStaleTempFiles, which must run only
// once this returns without an error.
InterruptedSave finishInterruptedSave(const std::filesystem::path& folder, std::string_view name);

// The names of the locations of folder that hold a journal of a save killed part way.
std::vector<std::string> locationsWithSaveJournal(const std::filesystem::path& folder);

// Removes the temporary files that a save killed part way left beside the files of the location
// name in folder (".<file>.tmp<digits>", for the file endings given), or beside the files of every
// location when name is empty. Returns how many went.
int removeStaleTempFiles(const std::filesystem::path& folder, std::string_view name,
                         const std::vector<std::string>& endings);

// For tests of a save killed part way: hook(1), hook(2), ... is called after every step of a save
// that leaves the disk in another state (a temporary file made or written, the journal written or in
// place, a file put in place, the journal gone). nullptr, the default, calls nothing.
void setSaveStepHook(void (*hook)(int step));

// Conversions between UTF-8 and Windows-1252 used by the two functions above.
std::string windows1252ToUtf8(std::string_view bytes);
std::string utf8ToWindows1252(std::string_view utf8);
bool isValidUtf8(std::string_view bytes);

// Number of characters (not bytes) of a UTF-8 text.
std::size_t utf8Length(std::string_view utf8);

// True when path names a file that can be opened (a folder is not one). Every reader tests its file
// with this before opening it.
bool FileExists(const std::filesystem::path& path);

// A file name as older versions stored it, with "\" between folders, as a relative path.
std::filesystem::path pathFromLegacyName(std::string_view name);

// folder / name when it exists; otherwise the existing entry whose name matches, ignoring letter
// case, each step of name (which may hold "\" or "/" between folders); otherwise folder / name
// unchanged, so that the caller can report the name it looked for.
std::filesystem::path findFileCaseInsensitive(const std::filesystem::path& folder, std::string_view name);

}  // namespace avistrel
