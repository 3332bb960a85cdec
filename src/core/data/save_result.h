// What a command that writes a file did: saved, cancelled by the user, or failed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace avistrel {

struct SaveResult {
    enum class Status { Saved, Cancelled, Failed };
    Status status = Status::Cancelled;
    std::filesystem::path path;  // the file written (or meant to be written)
    std::string message;         // why it failed, naming the file
    bool saved() const { return status == Status::Saved; }
};

// Writes the lines as a location text file (Windows-1252, CR LF, replacing the old file only once
// the new one is complete) and says how it went.
SaveResult saveTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace avistrel
