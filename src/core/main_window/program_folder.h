// The per-user program folder, seeded from the installation's read-only defaults.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace avistrel::core {

// Copies every file and folder of defaults that program does not hold yet into program (created
// when missing). Files the user already has are never replaced. Gives the names that could not be
// copied.
std::vector<std::string> seedProgramFolder(const std::filesystem::path& defaults,
                                           const std::filesystem::path& program);

// The folder as the program keeps it: with a separator at its end.
std::string folderText(const std::filesystem::path& folder);

}  // namespace avistrel::core
