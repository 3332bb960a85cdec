// Moving an earlier program folder into the current one: nothing of the user's is lost or overwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/main_window/program_folder.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ProgramFolderMove, EarlierFolderInsideTheCurrentOneIsEmptiedIntoIt) {
    testing::TempFolder t;
    const fs::path folder = t / "Avistrel";
    const fs::path earlier = folder / "Avistrel";
    fs::create_directories(earlier / "sub");
    std::ofstream(earlier / "Barn7.dts") << "mine";
    std::ofstream(earlier / "sub" / "x.txt") << "x";

    EXPECT_TRUE(moveProgramFolder(earlier, folder).empty());
    EXPECT_EQ(contentOf(folder / "Barn7.dts"), "mine");
    EXPECT_EQ(contentOf(folder / "sub" / "x.txt"), "x");
    EXPECT_FALSE(fs::exists(earlier));
}

TEST(ProgramFolderMove, NameAlreadyInTheCurrentFolderStaysInBoth) {
    testing::TempFolder t;
    const fs::path folder = t / "Avistrel";
    const fs::path earlier = t / "old";
    fs::create_directories(earlier);
    fs::create_directories(folder);
    std::ofstream(earlier / "Barn7.dts") << "old";
    std::ofstream(earlier / "Barn8.dts") << "eight";
    std::ofstream(folder / "Barn7.dts") << "new";

    EXPECT_EQ(moveProgramFolder(earlier, folder), std::vector<std::string>{"Barn7.dts"});
    EXPECT_EQ(contentOf(folder / "Barn7.dts"), "new");
    EXPECT_EQ(contentOf(earlier / "Barn7.dts"), "old");
    EXPECT_EQ(contentOf(folder / "Barn8.dts"), "eight");
}

TEST(ProgramFolderMove, NoEarlierFolderChangesNothing) {
    testing::TempFolder t;
    EXPECT_TRUE(moveProgramFolder(t / "none", t / "Avistrel").empty());
    EXPECT_FALSE(fs::exists(t / "Avistrel"));
}

}  // namespace
}  // namespace avistrel::core
