// Location file names and the split of chosen paths.
#include "core/data/location_paths.h"

#include <gtest/gtest.h>

#include <memory>

namespace avistrel {
namespace {

// The separator stays with the folder, so folder and name joined give back the path. In the mixed
// path the slash comes last and wins over the backslash. Without a separator the folder is empty,
// and after a trailing one the name is.
TEST(LocationPaths, SplitsAtTheLastSeparatorOfEitherKind) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/home/farm/North.clb", "/home/farm/", "North.clb"},
        {"C:\\Avistrel\\North.clb", "C:\\Avistrel\\", "North.clb"},
        {"data\\old/North.stg", "data\\old/", "North.stg"},
        {"North.clb", "", "North.clb"},
        {"/farm/", "/farm/", ""},
    };
    for (const Case& c : cases) {
        const PathParts p = SplitPathName(c.path);
        EXPECT_EQ(p.folder, c.folder) << c.path;
        EXPECT_EQ(p.name, c.name) << c.path;
    }
}

// The suffix is joined straight to the name, so "North" gives "Northrestrict.dat". Changing
// LocationName afterwards calls for another SetLocationFileNames.
TEST(LocationPaths, FileNamesFollowTheLocationNameWithoutSeparator) {
    auto m = std::make_unique<DataModel>();
    m->LocationName = "North";
    SetLocationFileNames(*m);
    EXPECT_EQ(m->MatFileName, "North.mat");
    EXPECT_EQ(m->CalFileName, "North.cal");
    EXPECT_EQ(m->MatrixFileName, "NorthMatrix.txt");
    EXPECT_EQ(m->DietFileName, "North.dts");
    EXPECT_EQ(m->CalibFileName, "North.clb");
    EXPECT_EQ(m->SettingsFileName, "North.stg");
    EXPECT_EQ(m->RestrictFileName, "Northrestrict.dat");
}

TEST(LocationPaths, LocationFileResolvesRelativeNamesInTheLocationFolder) {
    auto m = std::make_unique<DataModel>();
    m->LocationFolder = "/data/farms/";
    EXPECT_EQ(locationFile(*m, "North.clb"), std::filesystem::path("/data/farms/North.clb"));
    // A backslash in the name counts as a folder separator, so "old\North.clb" resolves to the
    // subfolder old.
    EXPECT_EQ(locationFile(*m, "old\\North.clb"), std::filesystem::path("/data/farms/old/North.clb"));
    // An absolute name is kept as it is, and LocationFolder plays no part.
    EXPECT_EQ(locationFile(*m, "/elsewhere/North.clb"), std::filesystem::path("/elsewhere/North.clb"));
}

}  // namespace
}  // namespace avistrel
