// The locations of a folder: the list, a new name's check and record, and the copy, deletion and
// listing of one location's files, which never reach another location's files.
#include "core/main_window/location_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "core/data/language.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

namespace fs = std::filesystem;
using avistrel::testing::TempFolder;

// The trailing slash on LocationFolder matters to a caller that builds a file name by appending to
// it as text. The model comes back with no location open, so a test that needs one sets
// LocationName itself.
std::unique_ptr<DataModel> modelIn(const TempFolder& folder) {
    auto m = std::make_unique<DataModel>();
    m->ProgramFolder = AVISTREL_DATA_DIR;
    // An ASSERT would not compile here, since it returns without a value and this function returns
    // a pointer.
    EXPECT_TRUE(LoadLanguage(*m).loaded);
    m->LocationFolder = folder.path().string() + "/";
    // Set after LoadLanguage so that nothing the load writes can replace it. The CheckName test
    // scripts its questions from this same entry.
    m->Lingafranca(0, 393) = "A location of this name exists. Use the name anyway?";
    return m;
}

// A sorted set, because directory_iterator gives no fixed order. Subfolders are named too, but not
// entered.
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

TEST(LocationList, ListsEveryCalibrationFileSortedByName) {
    TempFolder folder;
    // Farm.CLB must be listed despite its capitals, while Old.clb.bak must not, since its last
    // extension is .bak.
    for (const char* f :
         {"North.clb", "east.clb", "Farm2.clb", "Farm.CLB", "Old.clb.bak", "North.stg", "x.txt"})
        folder.write(f, "1\r\n");
    // A folder carries the right extension too, but only files count as locations.
    fs::create_directory(folder / "Sub.clb");
    auto m = modelIn(folder);
    // Left in an entry beyond the four names this folder yields, to show that a new listing clears
    // what an earlier one wrote.
    m->LocationList(1, 7) = "stale";

    // The order ignores letter case: by byte value "east" would come last, because lower-case
    // letters follow the capitals.
    EXPECT_EQ(AddList1(*m), (std::vector<std::string>{"east", "Farm", "Farm2", "North"}));
    EXPECT_EQ(m->LocationList(1, 1), "east");
    EXPECT_EQ(m->LocationList(1, 4), "North");
    // Row 0 holds the file's time and row 1 its name. The time itself varies from run to run, so
    // just its length is checked: 10 for the date, 1 blank and 8 for the time make 19.
    EXPECT_EQ(m->LocationList(0, 1).size(), 19u) << "mm/dd/yyyy hh:mm:ss";
    EXPECT_EQ(m->LocationList(1, 7), "") << "entries past the folder's locations are emptied";

    fs::create_directory(folder / "empty");
    m->LocationFolder = (folder / "empty").string() + "/";
    EXPECT_TRUE(AddList1(*m).empty());
}

TEST(LocationList, AFolderWithMoreLocationsThanTheTableHoldsListsThemAll) {
    TempFolder folder;
    // Five more than the table has entries, so the returned list and the model's table must differ
    // in length.
    const int count = kMaxLocations + 5;
    // Numbering from 1000 keeps the digits equally wide, so order by name is also order by number.
    // The files are empty: a location is listed by its file name alone.
    for (int k = 0; k < count; ++k) folder.write("Loc" + std::to_string(1000 + k) + ".clb", "");
    auto m = modelIn(folder);
    const std::vector<std::string> names = AddList1(*m);
    ASSERT_EQ(names.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(names.back(), "Loc" + std::to_string(1000 + count - 1));
    // Table entries count from 1 and k from 0, so the last entry holds the location with k =
    // kMaxLocations - 1.
    EXPECT_EQ(m->LocationList(1, kMaxLocations), "Loc" + std::to_string(1000 + kMaxLocations - 1));
    // A full table records no new name, and nothing breaks.
    EXPECT_EQ(complexnamer(*m, "New One", "06/01/25"), "NewOne");
    EXPECT_EQ(m->LocationList(1, kMaxLocations), "Loc" + std::to_string(1000 + kMaxLocations - 1));
}

TEST(LocationList, ANewNameIsCheckedAgainstTheListWithItsExactSpelling) {
    TempFolder folder;
    auto m = modelIn(folder);
    // North stands twice because the check asks once for each equal item, not once for each name.
    const std::vector<std::string> listed = {"North", "South", "North"};
    struct Case {
        const char* typed;
        int prompts;  // answers given: 0 none asked
        bool ok;
        // 0 when no listed name equals the typed one, 1 when the user accepts the name, 2 when the
        // user cancels.
        int answer;
    };
    // "north" differs from "North" in case and so raises no question. In the last case Cancel ends
    // the check at the first North, so the second is not asked about.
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
    // Takes the first entry, so the next recorded name belongs in entry 2 and the one after that
    // in entry 3.
    m->LocationList(1, 1) = "North";
    EXPECT_EQ(complexnamer(*m, " My  Farm ", "06/01/25"), "MyFarm");
    EXPECT_EQ(m->LocationName, "MyFarm");
    EXPECT_EQ(m->LocationList(1, 2), "MyFarm");
    EXPECT_EQ(m->LocationList(0, 2), "06/01/25");

    // Nothing is left once the blanks go: the model's name is emptied as well, and entry 3 stays
    // free.
    EXPECT_EQ(complexnamer(*m, "   ", "06/01/25"), "");
    EXPECT_EQ(m->LocationName, "");
    EXPECT_EQ(m->LocationList(1, 3), "");

    // With this value the name still becomes the model's LocationName, but entry 3 stays empty.
    m->LocationScratch = "NO";
    complexnamer(*m, "Other", "06/01/25");
    EXPECT_EQ(m->LocationName, "Other");
    EXPECT_EQ(m->LocationList(1, 3), "");
}

// Two locations whose names share a beginning, a file of neither, and a location whose name differs
// from one of them only in letter case.
void writeFarms(const TempFolder& folder) {
    // Fifteen files: nine of Farm, four of Farm2 and two that belong to neither. Later counts rest
    // on these numbers. Each file holds its own name, so its content shows where a copy came from.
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

    const auto m = modelIn(folder);
    const LocationCopy copy = copyLocationFiles(*m, folder.path(), "Farm", other, "NewFarm");
    EXPECT_TRUE(copy.ok()) << ::testing::PrintToString(copy.failed) << copy.refused;
    // The whole folder is compared, so a Farm2 file taken along by its shared beginning would show
    // up as an extra name.
    EXPECT_EQ(filesIn(other),
              (std::set<std::string>{"NewFarmMatrix.txt", "NewFarm.dts", "NewFarmrestrict.dat",
                                     "NewFarmCARCDATA.TXT", "NewFarm.clb", "NewFarm.cal", "NewFarm.stg",
                                     "NewFarm.thn", "NewFarmPrice.txt"}));
    EXPECT_EQ(TempFolder::read(other / "NewFarm.clb"), "Farm.clb\r\n") << "an existing file is replaced";
    EXPECT_EQ(copy.copied.front(), "NewFarmMatrix.txt") << "in the order of the file set";

    // The added "." spells the same folder differently, so comparing the path texts would miss
    // that source and target are one.
    EXPECT_EQ(copyLocationFiles(*m, folder.path(), "Farm", folder.path() / ".", "Farm").refused,
              "A location cannot be copied onto itself.");
    EXPECT_EQ(copyLocationFiles(*m, folder.path(), "", other, "X").refused, "No location is open to copy.");
    EXPECT_EQ(copyLocationFiles(*m, folder.path(), "Farm", other, "../X").refused,
              "'../X' cannot name a location.");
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

    // An empty name begins every file name, and the others hold path parts or a wildcard. None may
    // delete anything, so the six files left from fifteen remain.
    for (const char* name : {"", "..", "Farm2/", "*"}) {
        EXPECT_TRUE(deleteLocationFiles(folder.path(), name).deleted.empty()) << name;
        EXPECT_EQ(filesIn(folder.path()).size(), 6u) << name;
    }
}

TEST(LocationList, CopyingTheOpenLocationAsksForTheNewNameAndBeforeReplacing) {
    TempFolder folder;
    writeFarms(folder);
    auto m = modelIn(folder);
    const std::string folderText = m->LocationFolder;

    // LocationName is still empty here, so the user gets a message and no file dialog.
    ScriptedPrompter none;
    none.expectMessage("Copies Current Location to another Name of Your Choice, Please Open the Location");
    EXPECT_FALSE(CopyComplex(*m, none));
    EXPECT_TRUE(none.done());

    m->LocationName = "Farm";
    ScriptedPrompter p;
    // One script serves the five calls below in order: a cancelled dialog, the name "New Name
    // Here", which copies nothing, a real copy, a declined replacement, and a copy onto itself.
    p.expectSaveFile("Save New Location", std::nullopt)
        .expectSaveFile("Save New Location", folder / "New Name Here")
        .expectSaveFile("Save New Location", folder / "Farm Copy")
        .expectSaveFile("Save New Location", folder / "Farm2")
        .expectYesNo("A location named Farm2 is already in that folder.  Replace its files?", false)
        .expectSaveFile("Save New Location", folder / "Farm")
        .expectMessage("A location cannot be copied onto itself.");
    EXPECT_FALSE(CopyComplex(*m, p));
    EXPECT_FALSE(CopyComplex(*m, p));
    const auto copy = CopyComplex(*m, p);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->copied.size(), 9u);
    // The chosen "Farm Copy" loses its blank, as a new location's name does.
    EXPECT_TRUE(fs::exists(folder / "FarmCopy.stg"));
    EXPECT_FALSE(CopyComplex(*m, p)) << "Farm2 is kept";
    EXPECT_EQ(TempFolder::read(folder / "Farm2.clb"), "Farm2.clb\r\n");
    // A refused copy still returns a result, unlike a cancelled or declined one, so a returned
    // value alone does not mean that files were copied.
    ASSERT_TRUE(CopyComplex(*m, p));
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    EXPECT_EQ(m->LocationFolder, folderText);
    EXPECT_EQ(m->LocationName, "Farm");
}

TEST(LocationList, DeletingAsksFirstAndTakesOnlyThatLocation) {
    TempFolder folder;
    writeFarms(folder);
    auto m = modelIn(folder);
    ScriptedPrompter p;
    // Two answers for three calls: the call with a blank name must return without using up the Yes
    // meant for the last one.
    p.expectYesNo("Delete All Files of Farm", false).expectYesNo("Delete All Files of Farm", true);
    EXPECT_FALSE(deleteLocation(*m, p, "Farm"));
    EXPECT_EQ(filesIn(folder.path()).size(), 15u);
    EXPECT_FALSE(deleteLocation(*m, p, "  ")) << "no question for an empty name";
    const auto gone = deleteLocation(*m, p, "Farm");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->deleted.size(), 9u);
    EXPECT_TRUE(fs::exists(folder / "Farm2.clb"));
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
}

// A listed name names the files that carry it, blanks and all (a location saved before names lost
// their blanks); without such files, those of the name without its blanks, as locations are saved now.
TEST(LocationList, TheFileListingNamesTheFilesThatExist) {
    TempFolder folder;
    for (const char* f : {"Old Farm.clb", "Old Farm.stg", "OldFarm.clb", "MyFarm.clb", "MyFarm.cal",
                          "MyFarm.stg", "MyFarm2.dts"})
        folder.write(f, "");
    auto m = modelIn(folder);
    const struct {
        const char* listed;
        const char* files;  // the name they carry
        // One file per line in the order .clb, .cal, .stg, which is not alphabetical. MyFarm2.dts
        // must stay out of MyFarm's listing, and a name without files gives an empty text.
        const char* listing;
    } cases[] = {{"Old Farm", "Old Farm", "Old Farm.clb\nOld Farm.stg\n"},
                 {"OldFarm", "OldFarm", "OldFarm.clb\n"},
                 {"My Farm", "MyFarm", "MyFarm.clb\nMyFarm.cal\nMyFarm.stg\n"},
                 {"MyFarm", "MyFarm", "MyFarm.clb\nMyFarm.cal\nMyFarm.stg\n"},
                 {"Nowhere", "Nowhere", ""}};
    for (const auto& c : cases) {
        // "Old Farm" keeps its blank because files carry it, although OldFarm.clb exists too. "My
        // Farm" has none and falls back to MyFarm.
        EXPECT_EQ(locationFilesName(folder.path(), c.listed), c.files) << c.listed;
        EXPECT_EQ(locationFileListing(*m, c.listed), c.listing) << c.listed;
    }
}

}  // namespace
}  // namespace avistrel::core
