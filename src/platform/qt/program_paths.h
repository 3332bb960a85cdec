// Where the installation keeps its read-only defaults and where the user's program folder lives.
#pragma once

#include <filesystem>

namespace avistrel::platform {

// The defaults folder: "data" beside the program (a build tree) or "share/avistrel" of the
// installation prefix. Empty when neither exists.
std::filesystem::path defaultsFolder();

// Names the application (before any folder is asked for).
void nameProgram();

// The user's writable program folder: the program's name once under the user's data folder
// (created when missing). Earlier versions kept it one level deeper, under the name twice; what
// is found there is moved up so that no location is lost.
std::filesystem::path userProgramFolder();

}  // namespace avistrel::platform
