// The program folder: seeded from the installation, where a newer installation's texts replace an older
// one's and the user's own files stay, and an earlier folder moved into the current one with nothing of
// the user's lost or overwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/main_window/program_folder.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

namespace fs = std::filesystem;

// Seeds and moves program folders made of real files under a temporary folder, then compares what
// is on disk. The seed test seeds twice from one installation, so the second call meets a folder
// where each name already exists. The move tests check the returned names together with the
// contents on both sides. Files are read back through contentOf, which opens them in binary so
// that line endings are not converted; a file that cannot be opened reads as an empty string.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ProgramFolderSeed, ANewerInstallationsTextsReplaceTheOlderOnesAndTheUsersFilesStay) {
    testing::TempFolder t;
    const fs::path defaults = t / "install";
    const fs::path program = t / "user";
    fs::create_directories(defaults / "help");
    // Every text carries the version, so a file's content tells which install wrote it. Each
    // temporary stream closes its file at the end of its statement, before seeding reads it.
    const auto install = [&](const std::string& version) {
        std::ofstream(defaults / "English.txt") << "texts " << version;
        std::ofstream(defaults / "Portug.txt") << "textos " << version;
        std::ofstream(defaults / "KvoData1.mdb") << "breeds " << version;
        std::ofstream(defaults / "help" / "index.html") << "guide " << version;
        std::ofstream(defaults / "DemoFarm.stg") << "demo " << version;
        std::ofstream(defaults / "LysineRatio.txt") << "ratios " << version;
    };
    install("1");
    ASSERT_TRUE(seedProgramFolder(defaults, program).empty());
    EXPECT_EQ(contentOf(program / "English.txt"), "texts 1");
    // The user saves the demo location and the ratios, then installs a newer version.
    std::ofstream(program / "DemoFarm.stg") << "the user's demo";
    std::ofstream(program / "LysineRatio.txt") << "the user's ratios";
    // The longer version text makes the new files differ from the seeded copies in size as well as
    // in content.
    install("2 with more texts");

    ASSERT_TRUE(seedProgramFolder(defaults, program).empty());
    EXPECT_EQ(contentOf(program / "English.txt"), "texts 2 with more texts");
    EXPECT_EQ(contentOf(program / "Portug.txt"), "textos 2 with more texts");
    EXPECT_EQ(contentOf(program / "KvoData1.mdb"), "breeds 2 with more texts");
    EXPECT_EQ(contentOf(program / "help" / "index.html"), "guide 2 with more texts");
    EXPECT_EQ(contentOf(program / "DemoFarm.stg"), "the user's demo");
    EXPECT_EQ(contentOf(program / "LysineRatio.txt"), "the user's ratios");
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

    // Barn7.dts exists on both sides, so its name is returned and neither copy changes; Barn8.dts
    // meets no namesake and moves.
    EXPECT_EQ(moveProgramFolder(earlier, folder), std::vector<std::string>{"Barn7.dts"});
    EXPECT_EQ(contentOf(folder / "Barn7.dts"), "new");
    EXPECT_EQ(contentOf(earlier / "Barn7.dts"), "old");
    EXPECT_EQ(contentOf(folder / "Barn8.dts"), "eight");
}

TEST(ProgramFolderMove, NoEarlierFolderChangesNothing) {
    testing::TempFolder t;
    // An empty list is also what a complete move returns, so the next check is needed to show that
    // no folder was created.
    EXPECT_TRUE(moveProgramFolder(t / "none", t / "Avistrel").empty());
    EXPECT_FALSE(fs::exists(t / "Avistrel"));
}

}  // namespace
}  // namespace avistrel::core
