// What a command that writes a file did: saved, cancelled by the user, or failed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/told.h"

namespace avistrel {

struct SaveResult {
    enum class Status { Saved, Cancelled, Failed };
    Status status = Status::Cancelled;
    std::filesystem::path path;  // the file written (or meant to be written)
    std::string message;         // why it failed, naming the file, in English
    Told told;                   // the same, told for the language in use to word (toldText)
    bool saved() const { return status == Status::Saved; }
    // The write failed, for the reason told.
    void fail(Told why) {
        status = Status::Failed;
        message = inEnglish(why);
        told = std::move(why);
    }
};

// Writes the lines as a location text file (Windows-1252, CR LF, replacing the old file only once
// the new one is complete) and says how it went.
SaveResult saveTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// A file that its own reader would refuse (fault: the reader's, naming the file and line) is not
// written: Failed, told as such. Within a save of several files (FileBatch), that save puts none of
// its files in place and tells this once, when it finishes.
SaveResult refusedSave(const std::filesystem::path& path, const Told& fault);

}  // namespace avistrel
