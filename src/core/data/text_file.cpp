// Whole-file text reading and writing in the encodings and line ends of location folders, and the
// lookup of file names stored by older versions of the program.
#include "core/data/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "core/data/text_ids.h"

namespace avistrel {

namespace fs = std::filesystem;

// Turns whole files into UTF-8 lines and back, and replaces a file only when its new content is
// complete. New content goes to a temporary file beside its target, which is renamed at once or,
// while a FileBatch is current on the thread, staged for commit. The commit puts a journal of the
// staged pairs in force, renames the files and removes the journal; finishInterruptedSave does the
// renames still open when a journal was left behind. Further helpers clear leftover temporary
// files and find files whose stored names differ in separators or case.
class FileBatch;
void writeFileBytesNow(const fs::path& path, std::string_view bytes, FileBatch* batch);

namespace {

// Code points of Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves unassigned map to
// the control characters of the same number, so that they survive a read and a write.
constexpr std::array<char32_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The lead byte tells the length and each further byte carries six bits: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when the bytes there are not valid
// UTF-8 (overlong forms, surrogates and values above U+10FFFF included).
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    std::size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop, so a sequence cut off by the end of the text is refused without
    // reading past it.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    // min is the smallest value that needs this length: C0 80 decodes to 0, which is below 0x80,
    // and is refused as overlong. On a return of 0, c may hold a partial value and must not be
    // used.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return len;
}

char toWindows1252(char32_t c) {
    // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point. The others are looked up by
    // position: U+20AC stands at index 0 and becomes 0x80. What is not in the table becomes a
    // question mark.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t k = 0; k < kHigh1252.size(); ++k)
        if (kHigh1252[k] == c) return static_cast<char>(0x80 + k);
    return '?';
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds only A to Z, whatever the locale; the bytes of accented letters must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

}  // namespace

// The base is initialised before the members, so its text is built while p and f are still whole.
// message also reads f before fault moves it away, which needs message to be declared ahead of
// fault in the class.
FileError::FileError(fs::path p, int l, Told f)
    : std::runtime_error(inEnglish(toldAtLine(p, l, f))),
      path(std::move(p)),
      line(l),
      message(inEnglish(f)),
      fault(std::move(f)) {}

FileError::FileError(fs::path p, int l, const std::string& m) : FileError(std::move(p), l, toldValue(m)) {}

Told FileError::told() const { return toldAtLine(path, line, fault); }

Told toldAtLine(const fs::path& path, int line, const Told& fault) {
    if (line > 0)
        return toldJoined({toldValue(path.string() + ", "), told(kTextFileLine), toldValue(" "),
                           toldNumber(line), toldValue(": "), fault});
    return fileFault(path, fault);
}

Told fileFault(const fs::path& path, Told fault) {
    return toldJoined({toldValue(path.string() + ": "), std::move(fault)});
}

// Plain ASCII always passes; only bytes from 0x80 up can make a text fail.
bool isValidUtf8(std::string_view bytes) {
    char32_t c;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t len = decodeUtf8(bytes, i, c);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::size_t utf8Length(std::string_view utf8) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted, so C3 A9 is one character.
    for (char ch : utf8)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh1252[b - 0x80] : char32_t{b});
    }
    return out;
}

std::string utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c;
        const std::size_t len = decodeUtf8(utf8, i, c);
        if (len == 0) {
            // Not UTF-8 after all: most likely a byte that is already Windows-1252; keep it.
            out += utf8[i++];
            continue;
        }
        out += toWindows1252(c);
        i += len;
    }
    return out;
}

std::uintmax_t largestTextFile(TextFileKind kind) {
    constexpr std::uintmax_t kMegabyte = 1024 * 1024;
    return kind == TextFileKind::Table ? 16 * kMegabyte : 2 * kMegabyte;
}

namespace {

// A size in megabytes with one decimal, for a message.
Told toldMegabytes(std::uintmax_t bytes) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return toldNumber(text.data());
}

}  // namespace

std::vector<std::string> readTextLines(const fs::path& path, TextFileKind kind) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    // If the size cannot be had the limit is not applied, and the open below decides.
    if (!error && size > largestTextFile(kind))
        throw FileError(path, 0,
                        told(kTextFileTooLarge, {toldMegabytes(size), toldMegabytes(largestTextFile(kind))}));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError(path, 0, told(kTextCannotOpenFile));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FileError(path, 0, told(kTextCannotReadFile));
    return textLines(bytes);
}

std::vector<std::string> textLines(std::string_view bytes) {
    std::string_view view(bytes);
    std::string converted;
    // The choice holds for the whole text: a single invalid sequence makes every byte count as
    // Windows-1252. The byte order mark is dropped only from UTF-8.
    if (isValidUtf8(view)) {
        if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
    } else {
        converted = windows1252ToUtf8(view);
        view = converted;
    }

    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line end closes a line and does not open another: "a\r\nb\r\n" gives two lines, "a\n\n"
    // gives "a" and an empty one. A last line without a line end is kept.
    while (start < view.size()) {
        std::size_t end = view.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? view.size() : end + 1;
        if (end == std::string_view::npos) end = view.size();
        std::size_t stop = end;
        // Only the one CR right before the line end is dropped; a CR elsewhere stays in the line.
        if (stop > start && view[stop - 1] == '\r') --stop;
        lines.emplace_back(view.substr(start, stop - start));
        start = next;
    }
    return lines;
}

void writeTextLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::string bytes;
    // The last line gets its CR LF too, so textLines gives back the same number of lines, empty
    // ones at the end included.
    for (const auto& line : lines) {
        bytes += utf8ToWindows1252(line);
        bytes += "\r\n";
    }
    writeFileBytes(path, bytes);
}

// The bytes are copied without conversion and read in full before the write starts. Within a batch
// the copy is only staged, so the target changes at commit.
void copyFileReplacing(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) throw FileError(from, 0, told(kTextCannotOpenFile));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FileError(from, 0, told(kTextCannotReadFile));
    writeFileBytes(to, bytes);
}

namespace {

// The innermost batch of this thread, or null when a write takes effect at once. Each batch keeps
// the one before it in outer_.
thread_local FileBatch* currentBatch = nullptr;
// The hook and its counter are shared by all threads, unlike the batch, so the hook is to be set
// while no save runs.
void (*saveStepHook)(int) = nullptr;
int saveStep = 0;

// The first write fault of each batch of this thread that has one: the folder and the cause.
thread_local std::vector<std::pair<const FileBatch*, Told>> writeFaults;

// The pointer leads into writeFaults and holds only until an entry is added or removed.
const Told* writeFault(const FileBatch* batch) {
    for (const auto& [b, fault] : writeFaults)
        if (b == batch) return &fault;
    return nullptr;
}

void noteWriteFault(FileBatch* batch, const fs::path& file, Told cause) {
    // Every fault marks the batch as failed, but only the first is kept, so the message names the
    // file where the trouble began.
    batch->markFailed();
    if (!writeFault(batch)) {
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        writeFaults.emplace_back(
            batch, told(kTextFolderNotWritten,
                        {toldValue(folder.string()), std::move(cause), toldValue(file.filename().string())}));
    }
}

// Entries are found by the address of the batch, so they must go with it; otherwise a later batch
// at the same address would inherit the fault.
void forgetWriteFault(const FileBatch* batch) {
    std::erase_if(writeFaults, [&](const auto& f) { return f.first == batch; });
}

void stepDone() {
    if (saveStepHook) saveStepHook(++saveStep);
}

// Both marks are written by commit and looked for by finishInterruptedSave. If they change,
// journals already on a disk are no longer recognised.
constexpr std::string_view kJournalHead = "Avistrel save journal";
constexpr std::string_view kJournalEnd = "end";

// Puts a folder's entries (new names, renames) on the disk; a folder that cannot be synced is left
// to the system, as a file system without the call does.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // This needs folders that exist; otherwise the paths are compared as text, where the empty
    // last part makes "a" and "a/" equal.
    if (fs::equivalent(a, b, ec)) return true;
    return (a / "").lexically_normal() == (b / "").lexically_normal();
}

// A path in the journal: by name alone in the journal's folder, whole elsewhere; "%", Tab, CR and LF
// escaped so that every entry stays one line.
std::string journalText(const fs::path& path, const fs::path& folder) {
    // A name without its folder still fits after the folder has been moved, as journalPath puts it
    // under the folder it is given.
    const std::string raw =
        sameFolder(folderOf(path), folder) ? path.filename().string() : fs::absolute(path).string();
    std::string out;
    for (char c : raw) {
        if (c == '%' || c == '\t' || c == '\r' || c == '\n') {
            char code[4];
            // A Tab becomes %09. The percent sign is escaped as well, so journalPath can tell an
            // escape from a percent sign in a name.
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes journalText. An escape cut short or with wrong digits, or an empty path, gives no value,
// and the caller then treats the journal as not whole.
std::optional<fs::path> journalPath(std::string_view text, const fs::path& folder) {
    std::string raw;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            raw += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const std::string hex(text.substr(i + 1, 2));
        // Tested before stoi, which would throw on text without digits and would accept a sign or
        // a leading blank.
        if (hex.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) return std::nullopt;
        raw += static_cast<char>(std::stoi(hex, nullptr, 16));
        i += 2;
    }
    if (raw.empty()) return std::nullopt;
    const fs::path p(raw);
    return p.is_absolute() ? p : folder / p;
}

// Writes bytes to the open file and through to the disk (a full disk may show only when the data are
// flushed), then closes it; 0 or the error number.
int writeThroughAndClose(int fd, std::string_view bytes) {
    int error = 0;
    std::size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        // One write may take only part of the bytes, so the loop goes on from done. An interrupted
        // call is repeated, and a write of 0 bytes counts as a full disk, which keeps the loop
        // from running for ever.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            error = errno;
        else if (n == 0)
            error = ENOSPC;
        else
            done += static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // The file is closed after a fault too, and an error of the close counts only if none came
    // before it.
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Writes bytes to path and through to the disk; 0 or the error number.
int writeThrough(const fs::path& path, std::string_view bytes) {
    // Unlike the temporary files, this one may already exist: what an earlier save left under the
    // name is emptied and written over.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    return writeThroughAndClose(fd, bytes);
}

// Puts temp in place of target, which keeps the permissions it had.
void putInPlace(const fs::path& temp, const fs::path& target, std::error_code& ec) {
    const auto old = fs::status(target, ec);
    if (!ec && fs::exists(old)) fs::permissions(temp, old.permissions(), ec);
    // Permissions that could not be read or set do not stop the replacement; the caller learns
    // only how the rename went.
    ec.clear();
    fs::rename(temp, target, ec);
}

std::string journalNewName(std::string_view name) {
    std::string file = ".";  // built step by step: "." + string trips a false warning of GCC 12
    file += name;
    file += ".journal.new";
    return file;
}

}  // namespace

fs::path saveJournalPath(const fs::path& folder, std::string_view name) {
    std::string file = ".";
    file += name;
    file += ".journal";
    return folder / file;
}

// Setting a hook also starts the count again, so the first step it is told is 1; null turns it
// off.
void setSaveStepHook(void (*hook)(int step)) {
    saveStepHook = hook;
    saveStep = 0;
}

// Until this batch ends, writeFileBytes on this thread stages into it. Batches must end in the
// reverse order of their start, since the destructor puts outer_ back as the current one.
FileBatch::FileBatch(fs::path folder, std::string name)
    : folder_(folder.empty() ? fs::path(".") : std::move(folder)),
      name_(std::move(name)),
      outer_(currentBatch) {
    currentBatch = this;
}

FileBatch::~FileBatch() {
    forgetWriteFault(this);
    currentBatch = outer_;
    // Once done_ is set with files staged, the journal is in force and may still need the
    // temporary files, so they are left alone.
    if (!done_) removeTemps();
}

void FileBatch::removeTemps() {
    for (const Staged& s : staged_) {
        std::error_code ignored;
        fs::remove(s.temp, ignored);
    }
}

FileBatch* FileBatch::current() { return currentBatch; }

// A refused file makes commit fail for the whole batch, and its reason is kept unless an earlier
// fault is there already.
void FileBatch::refuse(Told why) {
    failed_ = true;
    if (!writeFault(this)) writeFaults.emplace_back(this, std::move(why));
}

void FileBatch::stage(fs::path temp, fs::path target) {
    staged_.push_back({std::move(temp), std::move(target)});
}

bool FileBatch::writes(const fs::path& target) const {
    // Paths are compared as written, with "." and ".." folded, and not looked up on the disk,
    // where the target need not exist yet.
    for (const Staged& s : staged_)
        if (s.target.lexically_normal() == target.lexically_normal()) return true;
    return false;
}

// The order of the steps is what protects the files: temporary files, then the journal, then its
// rename, then the targets. Stopped before the journal's rename, every target is as it was;
// stopped after it, the journal names all that is left to do.
bool FileBatch::commit(std::string* error, Told* why) {
    const auto fail = [&](const Told& text) {
        if (error) *error = inEnglish(text);
        if (why) *why = text;
        failed_ = true;
        return false;
    };
    // A write of the save that failed is told once for all its files: the folder and the cause.
    if (const Told* fault = writeFault(this); failed_ && fault) return fail(*fault);
    // A repeated call does no work: true after a commit that went through, false after one that
    // failed.
    if (failed_ || done_) return !failed_;
    // A file that a folder stands in place of could never be put there: nothing is replaced.
    for (const Staged& s : staged_) {
        // All targets are tested before the journal exists, because a file cannot be renamed over
        // a folder and the fault would otherwise show with some files already replaced.
        std::error_code ec;
        if (fs::is_directory(s.target, ec)) return fail(fileFault(s.target, told(kTextCannotReplaceFolder)));
    }
    if (staged_.empty()) {
        done_ = true;
        return true;
    }
    // The temporary files' names on the disk before the journal that names them.
    std::vector<fs::path> folders;
    for (const Staged& s : staged_) {
        const fs::path f = folderOf(s.temp);
        if (std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
    }
    for (const fs::path& f : folders) syncFolder(f);
    stepDone();

    // One line for the head, one per file with the temporary path, a Tab and the target, and one
    // for the end. Without the end line a reader knows that the journal was cut short.
    std::string journal(kJournalHead);
    journal += '\n';
    for (const Staged& s : staged_)
        journal += journalText(s.temp, folder_) + '\t' + journalText(s.target, folder_) + '\n';
    journal += kJournalEnd;
    journal += '\n';
    const fs::path written = folder_ / journalNewName(name_);
    const fs::path journalFile = saveJournalPath(folder_, name_);
    // Written and flushed under the .journal.new name, so the name that counts never stands for a
    // journal half written.
    if (const int e = writeThrough(written, journal); e != 0) {
        std::error_code ignored;
        fs::remove(written, ignored);
        return fail(fileFault(journalFile, told(kTextCannotWriteFile, {toldValue(std::strerror(e))})));
    }
    stepDone();
    std::error_code ec;
    fs::rename(written, journalFile, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(written, ignored);
        return fail(fileFault(journalFile, told(kTextCannotWriteFile, {toldValue(ec.message())})));
    }
    // The journal's name must be on the disk before the first target is replaced, or a power cut
    // could leave some files new and nothing to finish the rest.
    syncFolder(folder_);
    // From here the save counts: a kill leaves it to the next open to finish.
    done_ = true;
    stepDone();

    std::optional<Told> firstError;
    // A file that fails does not stop the others; the first error is the one reported.
    for (const Staged& s : staged_) {
        putInPlace(s.temp, s.target, ec);
        if (ec && !firstError)
            firstError = fileFault(s.target, told(kTextCannotReplaceFile, {toldValue(ec.message())}));
        stepDone();
    }
    if (firstError) {
        // The journal stays: the next open puts the rest in place.
        finishedLater_ = true;
        return fail(*firstError);
    }
    // Each temporary file lies in its target's folder, so the same list covers the renames. They
    // must be on the disk before the journal goes.
    for (const fs::path& f : folders) syncFolder(f);
    // A journal that cannot be removed does not fail the save: its temporary files are gone, so
    // finishInterruptedSave passes over its entries.
    fs::remove(journalFile, ec);
    stepDone();
    return true;
}

InterruptedSave finishInterruptedSave(const fs::path& folder, std::string_view name) {
    InterruptedSave result;
    std::error_code ec;
    // A journal still under this name was never in force, so it is dropped unread. This must not
    // run while a save of the same name is under way.
    fs::remove(folder / journalNewName(name), ec);
    const fs::path journalFile = saveJournalPath(folder, name);
    if (!fs::is_regular_file(journalFile, ec)) return result;
    std::ifstream in(journalFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file of that name that this program did not write is none of its business.
    if (!text.starts_with(std::string(kJournalHead) + '\n')) return result;
    result.found = true;
    // All entries are gathered before the first rename, so a journal that proves cut short changes
    // no target.
    std::vector<std::pair<fs::path, fs::path>> entries;
    bool complete = false;
    bool first = true;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) break;  // a line cut short: the journal is not whole
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (first) {
            if (line != kJournalHead) break;
            first = false;
            continue;
        }
        if (line == kJournalEnd) {
            // The end mark counts only as the very last line; text after it makes the journal not
            // whole.
            complete = start == text.size();
            break;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) break;
        const auto temp = journalPath(line.substr(0, tab), folder);
        const auto target = journalPath(line.substr(tab + 1), folder);
        if (!temp || !target) break;
        entries.emplace_back(*temp, *target);
    }
    if (complete) {
        for (const auto& [temp, target] : entries) {
            if (!fs::exists(fs::symlink_status(temp, ec))) continue;  // already in place
            putInPlace(temp, target, ec);
            if (ec && result.error.empty())
                result.setError(fileFault(target, told(kTextCannotReplaceFile, {toldValue(ec.message())})));
        }
        // The journal stays after a fault, so a later call can try again; entries already done are
        // skipped then.
        if (!result.error.empty()) return result;
        syncFolder(folder);
    } else {
        // Never written whole, so never the step that made its save count: its temporary files go
        // with the others of a save stopped before that step.
    }
    fs::remove(journalFile, ec);
    if (ec) {
        result.setError(fileFault(journalFile, told(kTextCannotRemoveFile, {toldValue(ec.message())})));
        return result;
    }
    // A journal cut short is removed as well but gives found without finished, as none of its
    // files were put in place.
    result.finished = complete;
    return result;
}

std::vector<std::string> locationsWithSaveJournal(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be read ends the loop at once and gives an empty list.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // .Loc1.journal loses 1 + 8 characters and .Loc1.journal.new loses 1 + 12, the 13 below;
        // both give Loc1. A location with both files is listed twice until the sort and unique
        // below.
        constexpr std::string_view ending = ".journal";
        if (file.size() > 1 + ending.size() && file.front() == '.' && file.ends_with(ending))
            names.push_back(file.substr(1, file.size() - 1 - ending.size()));
        else if (file.size() > 13 && file.front() == '.' && file.ends_with(".journal.new"))
            names.push_back(file.substr(1, file.size() - 13));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// To be run after finishInterruptedSave and while no save is under way: a journal in force still
// needs its temporary files, and these are told by their names alone.
int removeStaleTempFiles(const fs::path& folder, std::string_view name,
                         const std::vector<std::string>& endings) {
    int removed = 0;
    std::error_code ec;
    // The files are removed after the walk, as removing entries during it may change what the
    // iterator meets.
    std::vector<fs::path> stale;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        // ".<file>.tmp<digits>", as writeFileBytes names them.
        const std::string file = it->path().filename().string();
        // The last ".tmp" counts, so a target may hold one itself. In .Loc1.thn.tmp48213 it is at
        // 9, which gives the 8 characters Loc1.thn as the target. At least one digit must follow.
        const std::size_t tmp = file.rfind(".tmp");
        if (file.size() < 2 || file.front() != '.' || tmp == std::string::npos || tmp < 2 ||
            file.size() == tmp + 4 || file.find_first_not_of("0123456789", tmp + 4) != std::string::npos)
            continue;
        const std::string_view target = std::string_view(file).substr(1, tmp - 1);
        for (const std::string& ending : endings) {
            // With a name the target must be exactly name and ending, so Loc1 does not take the
            // files of Loc12. Without one, any target that is longer than the ending and closes
            // with it fits.
            const bool ours =
                name.empty() ? target.size() > ending.size() &&
                                   equalsIgnoringCase(target.substr(target.size() - ending.size()), ending)
                             : target.size() == name.size() + ending.size() &&
                                   equalsIgnoringCase(target.substr(0, name.size()), name) &&
                                   equalsIgnoringCase(target.substr(name.size()), ending);
            if (!ours) continue;
            stale.push_back(it->path());
            break;
        }
    }
    for (const fs::path& p : stale) {
        std::error_code e;
        if (fs::remove(p, e)) ++removed;
    }
    return removed;
}

void writeFileBytes(const fs::path& path, std::string_view bytes) {
    FileBatch* batch = FileBatch::current();
    try {
        writeFileBytesNow(path, bytes, batch);
    } catch (const FileError&) {
        // Marked before the exception goes on, so commit still refuses if a caller handles the
        // fault itself, as saveTextLines does.
        if (batch) batch->markFailed();
        throw;
    }
}

void writeFileBytesNow(const fs::path& path, std::string_view bytes, FileBatch* batch) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::random_device seed;
    fs::path temp;
    int fd = -1;
    // A name another save chose at the same moment is taken again under another number.
    for (int attempt = 0; fd < 0 && attempt < 10; ++attempt) {
        std::string name = ".";  // built step by step: "." + string trips a false warning of GCC 12
        name += path.filename().string();
        name += ".tmp";
        name += std::to_string(seed() % 1000000);
        // In the target's own folder, so that the later rename stays within one file system.
        temp = folder / name;
        // O_EXCL makes the open fail on a name already there, so a file of another save is never
        // written over. Only that error is worth another number; the rest end the loop.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        // Taken before the calls below can change errno.
        const int e = errno;
        if (batch) noteWriteFault(batch, path, toldValue(std::strerror(e)));
        throw FileError(path, 0, told(kTextCannotCreateFile, {toldValue(std::strerror(e))}));
    }
    if (batch) stepDone();

    const int error = writeThroughAndClose(fd, bytes);
    if (error != 0) {
        std::error_code ignored;
        // Not staged yet, so the batch does not know this file and would not remove it.
        fs::remove(temp, ignored);
        if (batch) noteWriteFault(batch, path, toldValue(std::strerror(error)));
        throw FileError(path, 0, told(kTextCannotWriteFile, {toldValue(std::strerror(error))}));
    }

    if (batch) {
        // The target is untouched until commit, so a read before then still gets the old content.
        batch->stage(temp, path);
        stepDone();
        return;
    }
    std::error_code ec;
    // A replaced file keeps the permissions it had.
    const auto old = fs::status(path, ec);
    if (!ec && fs::exists(old)) fs::permissions(temp, old.permissions(), ec);
    // The rename sets ec anew, so permissions that could not be carried over do not count as a
    // fault.
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw FileError(path, 0, told(kTextCannotReplaceFile, {toldValue(ec.message())}));
    }
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    // A folder, an empty path and a path that cannot be looked up all give false.
    return !path.empty() && fs::is_regular_file(path, ec);
}

fs::path pathFromLegacyName(std::string_view name) {
    fs::path result;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = name.size();
        // Empty pieces are left out, so separators at the start or doubled vanish and the result
        // is always relative: "\Data\\Loc1.thn" becomes Data/Loc1.thn.
        if (end > start) result /= std::string(name.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

fs::path findFileCaseInsensitive(const fs::path& folder, std::string_view name) {
    const fs::path wanted = pathFromLegacyName(name);
    std::error_code ec;
    // The exact spelling wins and saves the walk through the folders. An empty name gives the
    // folder itself.
    if (fs::exists(folder / wanted, ec)) return folder / wanted;

    fs::path found = folder;
    for (const auto& step : wanted) {
        const std::string stepName = step.string();
        // Each step is tried as spelt before the folder is listed, so case is ignored only where
        // it has to be. If several entries differ only in case, the first one listed is taken.
        if (fs::exists(found / step, ec)) {
            found /= step;
            continue;
        }
        bool matched = false;
        for (fs::directory_iterator it(found, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            if (equalsIgnoringCase(entry, stepName)) {
                found /= entry;
                matched = true;
                break;
            }
        }
        // The path comes back as asked for when a step has no match, so the result may not exist
        // and the caller must be ready for that.
        if (!matched) return folder / wanted;
    }
    return found;
}

}  // namespace avistrel
