// A location the program refuses to open: DemoFarm's files under another name, with a flock size no
// box would take.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/text_file.h"

namespace avistrel::ui::testing {

// Copies DemoFarm's files from `from` into `folder` as the location `name`, its flock size beyond
// the box's range.
inline void writeRefusedLocation(const std::filesystem::path& from, const std::filesystem::path& folder,
                                 const std::string& name) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    for (const char* ending : {".cal", ".clb", ".crc", ".dts", ".stg", "Matrix.txt", "restrict.dat"})
        fs::copy_file(from / (std::string("DemoFarm") + ending), folder / (name + ending),
                      fs::copy_options::overwrite_existing);
    std::vector<std::string> lines = readTextLines(folder / (name + ".stg"));
    bool sizeFound = false;
    for (std::string& line : lines)
        if (line.find("25000") != std::string::npos) {
            line = " 10000001 ";
            sizeFound = true;
        }
    ASSERT_TRUE(sizeFound);
    writeTextLines(folder / (name + ".stg"), lines);
}

}  // namespace avistrel::ui::testing
