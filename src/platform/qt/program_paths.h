// Where the installation keeps its read-only defaults and where the user's program folder lives.
#pragma once

#include <filesystem>

namespace avistrel::platform {

// The defaults folder: "data" beside the program (a build tree) or "share/avistrel" of the
// installation prefix. Empty when neither exists.
std::filesystem::path defaultsFolder();

// The user's writable program folder (created when missing).
std::filesystem::path userProgramFolder();

}  // namespace avistrel::platform
