// Names of a location's files and the split of a chosen path into folder and file name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/data/data_model.h"

namespace avistrel {

struct PathParts {
    std::string folder;  // up to and including the last "/" or "\"; empty for a bare name
    std::string name;    // the rest
};

// Splits a path at its last folder separator ("/", or "\" as older files store it).
PathParts SplitPathName(std::string_view path);

// Sets the names of the location's main files from LocationName (no separator between the name
// and the ending): ".mat", ".cal", "Matrix.txt", ".dts", ".clb", ".stg", "restrict.dat".
void SetLocationFileNames(DataModel& m);

// A file of the location folder; a name that holds a folder of its own, or an absolute path,
// keeps it.
std::filesystem::path locationFile(const DataModel& m, std::string_view name);

}  // namespace avistrel
