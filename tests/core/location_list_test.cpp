// The locations of a folder: the list, a new name's check and record, and the copy, deletion and
// listing of one location's files, which never reach another location's files.
#include "core/main_window/location_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "core/grid/scripted_prompter.h"
#include "temp_folder.h"

namespace avistrel::core {
namespace {

namespace fs = std::filesystem;
using avistrel::testing::TempFolder;

std::unique_ptr<DataModel> modelIn(const TempFolder& folder) {
    auto m = std::make_unique<DataModel>();
    m->LocationFolder = folder.path().string() + "/";
    m->Lingafranca(0, 393) = "A location of this name exists. Use the name anyway?";
    return m;
}

std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

TEST(LocationList, ListsEveryCalibrationFileSortedByName) {
    TempFolder folder;
    for (const char* f :
         {"North.clb", "east.clb", "Farm2.clb", "Farm.CLB", "Old.clb.bak", "North.stg", "x.txt"})
        folder.write(f, "1\r\n");
    fs::create_directory(folder / "Sub.clb");
    auto m = modelIn(folder);
    m->LocationList(1, 7) = "stale";

    EXPECT_EQ(AddList1(*m), (std::vector<std::string>{"east", "Farm", "Farm2", "North"}));
    EXPECT_EQ(m->LocationList(1, 1), "east");
    EXPECT_EQ(m->LocationList(1, 4), "North");
    EXPECT_EQ(m->LocationList(0, 1).size(), 19u) << "mm/dd/yyyy hh:mm:ss";
    EXPECT_EQ(m->LocationList(1, 7), "") << "entries past the folder's locations are emptied";

    fs::create_directory(folder / "empty");
    m->LocationFolder = (folder / "empty").string() + "/";
    EXPECT_TRUE(AddList1(*m).empty());
}

TEST(LocationList, AFolderWithMoreLocationsThanTheTableHoldsListsThemAll) {
    TempFolder folder;
    const int count = kMaxLocations + 5;
    for (int k = 0; k < count; ++k) folder.write("Loc" + std::to_string(1000 + k) + ".clb", "");
    auto m = modelIn(folder);
    const std::vector<std::string> names = AddList1(*m);
    ASSERT_EQ(names.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(names.back(), "Loc" + std::to_string(1000 + count - 1));
    EXPECT_EQ(m->LocationList(1, kMaxLocations), "Loc" + std::to_string(1000 + kMaxLocations - 1));
    // A full table records no new name, and nothing breaks.
    EXPECT_EQ(complexnamer(*m, "New One", "06/01/25"), "NewOne");
    EXPECT_EQ(m->LocationList(1, kMaxLocations), "Loc" + std::to_string(1000 + kMaxLocations - 1));
}

TEST(LocationList, ANewNameIsCheckedAgainstTheListWithItsExactSpelling) {
    TempFolder folder;
    auto m = modelIn(folder);
    const std::vector<std::string> listed = {"North", "South", "North"};
    struct Case {
        const char* typed;
        int prompts;  // answers given: 0 none asked
        bool ok;
        int answer;
    };
    for (const Case& c : {Case{"East", 0, false, 0}, Case{"north", 0, false, 0}, Case{"South", 1, true, 1},
                          Case{"North", 1, false, 2}}) {
        ScriptedPrompter p;
        for (int k = 0; k < c.prompts; ++k) p.expectOkCancel(m->Lingafranca(0, 393), c.ok);
        EXPECT_EQ(CheckName(*m, c.typed, listed, p), c.answer) << c.typed;
        EXPECT_TRUE(p.done()) << c.typed << ::testing::PrintToString(p.problems());
    }
    // OK goes on to the next equal item and asks again.
    ScriptedPrompter twice;
    twice.expectOkCancel(m->Lingafranca(0, 393), true).expectOkCancel(m->Lingafranca(0, 393), true);
    EXPECT_EQ(CheckName(*m, "North", listed, twice), 1);
    EXPECT_TRUE(twice.done());
}

TEST(LocationList, ANewNameLosesItsBlanksAndIsRecordedUnlessRefused) {
    TempFolder folder;
    auto m = modelIn(folder);
    m->LocationList(1, 1) = "North";
    EXPECT_EQ(complexnamer(*m, " My  Farm ", "06/01/25"), "MyFarm");
    EXPECT_EQ(m->LocationName, "MyFarm");
    EXPECT_EQ(m->LocationList(1, 2), "MyFarm");
    EXPECT_EQ(m->LocationList(0, 2), "06/01/25");

    EXPECT_EQ(complexnamer(*m, "   ", "06/01/25"), "");
    EXPECT_EQ(m->LocationName, "");
    EXPECT_EQ(m->LocationList(1, 3), "");

    m->LocationScratch = "NO";
    complexnamer(*m, "Other", "06/01/25");
    EXPECT_EQ(m->LocationName, "Other");
    EXPECT_EQ(m->LocationList(1, 3), "");
}

// Two locations whose names share a beginning, a file of neither, and a location whose name differs
// from one of them only in letter case.
void writeFarms(const TempFolder& folder) {
    for (const char* f : {"Farm.clb", "Farm.cal", "Farm.stg", "FarmMatrix.txt", "Farmrestrict.dat",
                          "Farm.dts", "FarmCARCDATA.TXT", "Farm.thn", "FarmPrice.txt", "Farm2.clb",
                          "Farm2.cal", "Farm2.stg", "Farm2Matrix.txt", "Farm notes.txt", "farm.val"})
        folder.write(f, std::string(f) + "\r\n");
}

TEST(LocationList, CopyTakesEveryFileOfTheLocationAndOnlyItsOwn) {
    TempFolder folder;
    writeFarms(folder);
    const fs::path other = folder / "other";
    fs::create_directory(other);
    folder.write("other/NewFarm.clb", "old\r\n");

    const LocationCopy copy = copyLocationFiles(folder.path(), "Farm", other, "NewFarm");
    EXPECT_TRUE(copy.ok()) << ::testing::PrintToString(copy.failed) << copy.refused;
    EXPECT_EQ(filesIn(other),
              (std::set<std::string>{"NewFarmMatrix.txt", "NewFarm.dts", "NewFarmrestrict.dat",
                                     "NewFarmCARCDATA.TXT", "NewFarm.clb", "NewFarm.cal", "NewFarm.stg"}));
    EXPECT_EQ(TempFolder::read(other / "NewFarm.clb"), "Farm.clb\r\n") << "an existing file is replaced";
    EXPECT_EQ(copy.copied.front(), "NewFarmMatrix.txt") << "in the order of the file set";

    EXPECT_FALSE(copyLocationFiles(folder.path(), "Farm", folder.path() / ".", "Farm").refused.empty());
    EXPECT_FALSE(copyLocationFiles(folder.path(), "", other, "X").refused.empty());
    EXPECT_FALSE(copyLocationFiles(folder.path(), "Farm", other, "../X").refused.empty());
}

TEST(LocationList, DeleteRemovesExactlyTheChosenLocationsFiles) {
    TempFolder folder;
    writeFarms(folder);
    const LocationDeletion gone = deleteLocationFiles(folder.path(), "Farm");
    EXPECT_TRUE(gone.failed.empty());
    EXPECT_EQ(gone.deleted.size(), 9u);
    EXPECT_EQ(filesIn(folder.path()),
              (std::set<std::string>{"Farm2.clb", "Farm2.cal", "Farm2.stg", "Farm2Matrix.txt",
                                     "Farm notes.txt", "farm.val"}));

    for (const char* name : {"", "..", "Farm2/", "*"}) {
        EXPECT_TRUE(deleteLocationFiles(folder.path(), name).deleted.empty()) << name;
        EXPECT_EQ(filesIn(folder.path()).size(), 6u) << name;
    }
}

TEST(LocationList, TheFileListingNamesTheFilesThatExist) {
    TempFolder folder;
    for (const char* f : {"My Farm.clb", "MyFarm.clb", "MyFarm.cal", "MyFarm.stg", "MyFarm2.dts"})
        folder.write(f, "");
    auto m = modelIn(folder);
    EXPECT_EQ(locationFileListing(*m, "My Farm"), "MyFarm.clb\nMyFarm.cal\nMyFarm.stg\n");
    EXPECT_EQ(locationFileListing(*m, "Nowhere"), "");
}

}  // namespace
}  // namespace avistrel::core
