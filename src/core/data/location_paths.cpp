// Names of a location's files and the split of a chosen path into folder and file name.
#include "core/data/location_paths.h"

#include "core/data/text_file.h"

namespace avistrel {

PathParts SplitPathName(std::string_view path) {
    const auto p = path.find_last_of("/\\");
    if (p == std::string_view::npos) return {std::string(), std::string(path)};
    return {std::string(path.substr(0, p + 1)), std::string(path.substr(p + 1))};
}

void SetLocationFileNames(DataModel& m) {
    const std::string& n = m.LocationName;
    m.MatFileName = n + ".mat";
    m.CalFileName = n + ".cal";
    m.MatrixFileName = n + "Matrix.txt";
    m.DietFileName = n + ".dts";
    m.CalibFileName = n + ".clb";
    m.SettingsFileName = n + ".stg";
    m.RestrictFileName = n + "restrict.dat";
}

std::filesystem::path locationFile(const DataModel& m, std::string_view name) {
    const std::filesystem::path given(name);
    if (given.is_absolute()) return given;
    return std::filesystem::path(m.LocationFolder) / pathFromLegacyName(name);
}

}  // namespace avistrel
