// The per-user program folder, seeded from the installation's read-only defaults.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace avistrel::core {

// Copies every file and folder of defaults that program does not hold yet into program (created
// when missing). The user's own files (the demo location, the lysine ratios and whatever the user
// saved) are never replaced; the program's own texts (the language files, the breed and translation
// database and the user guide), which the program never writes, are brought up to the installation's
// when they differ, so that a newer installation's texts reach a user who started an older one. Gives
// the names that could not be copied.
std::vector<std::string> seedProgramFolder(const std::filesystem::path& defaults,
                                           const std::filesystem::path& program);

// Moves everything in an earlier program folder (from) into the program folder (to), which may hold
// it, and removes the earlier folder once it is empty. A name to already holds is left where it is,
// so nothing of the user's is overwritten. Gives the names left in the earlier folder; nothing when
// it does not exist.
std::vector<std::string> moveProgramFolder(const std::filesystem::path& from,
                                           const std::filesystem::path& to);

// The folder as the program keeps it: with a separator at its end.
std::string folderText(const std::filesystem::path& folder);

}  // namespace avistrel::core
