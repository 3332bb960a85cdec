// Whole-file text reading and writing in the encodings and line ends of location folders, and the
// lookup of file names stored by older versions of the program.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace avistrel {

// A file that cannot be opened, read or written, or whose content is not what its reader expects.
// line is 1-based; 0 when the fault is not tied to a line. what() names the file and the line.
struct FileError : std::runtime_error {
    FileError(std::filesystem::path path, int line, const std::string& message);

    std::filesystem::path path;
    int line = 0;
    std::string message;  // the fault alone, without file and line
};

// Reads a whole text file as lines, without their line-end characters. Lines may end in CR LF or
// LF; a last line without a line end counts as a line, a final line end does not start one.
// A file that is valid UTF-8 is taken as UTF-8 (a leading byte-order mark is dropped); any other
// file is taken as Windows-1252 and converted. Throws FileError when the file cannot be read.
std::vector<std::string> readTextLines(const std::filesystem::path& path);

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

// A save that writes several files of a location replaces none of them until all are written.
// While a batch lives, every file written (writeFileBytes and all that use it) goes to its temporary
// file only, and a write that fails marks the batch failed. commit() then puts every file in place;
// a batch that failed, or that ends without commit(), removes its temporary files, so that the
// location keeps the files it had, whole. The file-name questions of the writers are not asked while
// a batch lives: the command that saves asks once about the files it replaces.
class FileBatch {
  public:
    FileBatch();
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    bool failed() const { return failed_; }
    // Puts every file in place; false (and nothing replaced) when a write of the batch failed, or
    // when a file could not be put in place (error names it).
    bool commit(std::string* error = nullptr);
    // The batch of this thread's save, or nullptr.
    static FileBatch* current();

    // Used by the writers.
    void stage(std::filesystem::path temp, std::filesystem::path target);
    void markFailed() { failed_ = true; }
    // True when target is among the files this batch will write.
    bool writes(const std::filesystem::path& target) const;

  private:
    struct Staged {
        std::filesystem::path temp, target;
    };
    std::vector<Staged> staged_;
    bool failed_ = false;
    bool done_ = false;
    FileBatch* outer_ = nullptr;
};

// Removes the temporary files that a save killed part way left beside the files of the location
// name in folder (".<file>.tmp<digits>", for the file endings given). Returns how many went.
int removeStaleTempFiles(const std::filesystem::path& folder, std::string_view name,
                         const std::vector<std::string>& endings);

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
