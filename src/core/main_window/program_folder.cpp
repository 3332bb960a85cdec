// The per-user program folder, seeded from the installation's read-only defaults.
#include "core/main_window/program_folder.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "core/data/text_file.h"

namespace avistrel::core {

namespace fs = std::filesystem;

namespace {

// The installation's own files among the defaults: the user never edits them and the program never
// writes them, so a copy that differs is an older installation's.
bool programOwnFile(const fs::path& relative) {
    // The first component decides, so everything below "help" counts, however deep: "help/a/b.htm"
    // gives "help". relative must not be empty, since its first component is read unchecked;
    // entries found below defaults have at least one.
    const std::string first = relative.begin()->string();
    if (first == "help") return true;
    const std::string name = relative.filename().string();
    // These names count only at the top level; a file called "English.txt" in a subfolder has a
    // parent path and is kept as the user's.
    return relative.has_parent_path() == false &&
           (name == "English.txt" || name == "Portug.txt" || name == "KvoData1.mdb");
}

bool sameContents(const fs::path& a, const fs::path& b) {
    std::error_code e;
    const auto size = fs::file_size(a, e);
    // Different sizes settle it without reading. The second test of e catches a failure on b,
    // which the first one comes too early to see.
    if (e || size != fs::file_size(b, e) || e) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::array<char, 8192> bx{}, by{};
    while (x && y) {
        x.read(bx.data(), bx.size());
        y.read(by.data(), by.size());
        // Only the part just read is compared. With 10000 bytes the rounds hold 8192 and 1808, and
        // the short read ends the loop.
        if (x.gcount() != y.gcount() ||
            !std::equal(bx.begin(), bx.begin() + x.gcount(), by.begin()))
            return false;
    }
    // Both files must have been read to their end. One that could not be opened never reaches eof,
    // so it counts as different.
    return !x.bad() && !y.bad() && x.eof() && y.eof();
}

}  // namespace

std::vector<std::string> seedProgramFolder(const fs::path& defaults, const fs::path& program) {
    std::vector<std::string> failed;
    std::error_code ec;
    fs::create_directories(program, ec);
    if (ec) return {program.string()};
    // A folder is visited before its contents, so the target's parent has been dealt with when a
    // file is copied.
    for (auto it = fs::recursive_directory_iterator(defaults, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path relative = fs::relative(it->path(), defaults);
        const fs::path target = program / relative;
        // Each entry has its own error code, because ec ends the loop and one failed copy must not
        // stop the others.
        std::error_code e;
        if (it->is_directory(e)) {
            fs::create_directories(target, e);
        } else if (!fs::exists(target, e) || (programOwnFile(relative) && !sameContents(it->path(), target))) {
            // Copied whole or not at all: a file cut short by a full disk would never be seeded again.
            try {
                copyFileReplacing(it->path(), target);
            } catch (const FileError&) {
                e = std::make_error_code(std::errc::io_error);
            }
        }
        if (e) failed.push_back(target.string());
    }
    if (ec) failed.push_back(defaults.string());
    return failed;
}

std::vector<std::string> moveProgramFolder(const fs::path& from, const fs::path& to) {
    std::vector<std::string> left;
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return left;
    fs::create_directories(to, ec);
    std::vector<fs::path> entries;
    // The names are gathered first, since renaming entries during the walk could change what the
    // iterator still finds.
    for (auto it = fs::directory_iterator(from, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        entries.push_back(it->path());
    if (ec) return {from.string()};
    for (const fs::path& entry : entries) {
        const fs::path target = to / entry.filename();
        std::error_code e;
        // A folder that exists on both sides stays behind whole; its contents are not merged. A
        // target that cannot be examined counts as taken.
        if (fs::exists(target, e) || e) {
            left.push_back(entry.filename().string());
            continue;
        }
        fs::rename(entry, target, e);
        if (e) left.push_back(entry.filename().string());
    }
    // remove deletes a folder only when it is empty, so an entry that arrived in the meantime is
    // kept.
    if (left.empty()) fs::remove(from, ec);
    return left;
}

std::string folderText(const fs::path& folder) {
    std::string s = folder.string();
    // A separator already there is not doubled, and an empty path becomes a lone separator.
    if (s.empty() || s.back() != fs::path::preferred_separator) s.push_back(fs::path::preferred_separator);
    return s;
}

}  // namespace avistrel::core
