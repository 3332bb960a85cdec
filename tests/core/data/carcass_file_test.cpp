// The carcass set file and the carcass yield calibration file of a location.
#include "core/data/carcass_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/text_file.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel {
namespace {

using testing::TempFolder;

// Gives a model whose location is Farm1 in the temp folder, so the loaders under test look there
// for Farm1.crc and Farm1CarcCal.txt. PartAdj is filled with 1.0 because that is the factor that
// changes nothing, and WriteCarcassFile leaves such factors out.
std::unique_ptr<DataModel> locationIn(const TempFolder& folder) {
    auto m = std::make_unique<DataModel>();
    m->LocationFolder = folder.path().string();
    m->LocationName = "Farm1";
    m->PartAdj.fill(1.0);
    return m;
}

// Row p of CustPartDef holds the member count in column 0 and the members from column 1 on: part 1
// with {12, 13} becomes 2, 12, 13. Cell (0, 0) holds the highest part number, and taking the
// maximum lets parts be added in any order.
void addPart(DataModel& m, int p, const std::string& name, double value, std::vector<int> members) {
    m.CustPartDef(0, 0) = std::max(m.CustPartDef(0, 0), p);
    m.CustPartNames(p) = name;
    m.CustPartValue(p) = value;
    m.CustPartDef(p, 0) = static_cast<int>(members.size());
    for (std::size_t j = 0; j < members.size(); ++j) m.CustPartDef(p, static_cast<int>(j) + 1) = members[j];
}

TEST(CarcassFileTest, SavedSetReadsBackAsWritten) {
    TempFolder folder;
    auto m = locationIn(folder);
    addPart(*m, 1, "Peito sem osso (filé)", 4.12345, {12, 13});
    addPart(*m, 2, "Wings", 12.3456, {20});
    addPart(*m, 3, "Nothing yet", 0, {});
    m->PartAdj(kFemales, 3) = 0.5;
    m->PartAdj(kMales, 12) = 1.23456;
    m->PartAdj(kFemales, 12) = 0.987;
    m->PartAdj(kMixed, 5) = 2.0;  // the mixed flock's factors are not kept
    WriteCarcassFile(*m, folder / "Farm1.crc");

    // Values are written with four significant digits (4.12345 as 4.123, 12.3456 as 12.35) and
    // factors with two decimals (0.987 as 0.99). Factor lines run by part, then by sex, and only
    // factors other than 1.0 get one.
    EXPECT_EQ(
        readTextLines(folder / "Farm1.crc"),
        (std::vector<std::string>{" 3 ", "Peito sem osso (filé)\t4.123\t2", " 12 ", " 13 ", "Wings\t12.35\t1",
                                  " 20 ", "Nothing yet\t0\t0", "3\t2\t0.50", "12\t1\t1.23", "12\t2\t0.99"}));
    // The raw bytes are compared as well, because the lines above carry no line ends and so cannot
    // show that the file uses CR LF.
    EXPECT_EQ(TempFolder::read(folder / "Farm1.crc").substr(0, 7), " 3 \r\nPe");

    // One factor has a decimal point and the other a decimal comma; both must be read, 0,95 as
    // 0.95.
    folder.write("Farm1CarcCal.txt", "1\t1.1\r\n3\t0,95\r\n");
    auto back = locationIn(folder);
    // Stale values prove that loading resets what the files do not mention: part factors must
    // return to 1.0 and calibration factors to 0.
    back->PartAdj.fill(7.0);  // left from another location
    back->CarcAdjFactor(5) = 3.0;
    ASSERT_TRUE(LoadCarcassSet(*back));
    EXPECT_TRUE(back->CarcValueOn);
    EXPECT_EQ(back->CarcFileName, (folder / "Farm1.crc").string());
    EXPECT_EQ(back->CustPartDef, m->CustPartDef);
    EXPECT_EQ(back->CustPartNames, m->CustPartNames);
    // The value expected is the rounded one from the file, not the 4.12345 held by the model that
    // was saved.
    EXPECT_DOUBLE_EQ(back->CustPartValue(1), 4.123);
    EXPECT_DOUBLE_EQ(back->CustPartValue(2), 12.35);
    EXPECT_DOUBLE_EQ(back->PartAdj(kFemales, 3), 0.5);
    EXPECT_DOUBLE_EQ(back->PartAdj(kMales, 12), 1.23);
    EXPECT_DOUBLE_EQ(back->PartAdj(kFemales, 12), 0.99);
    EXPECT_DOUBLE_EQ(back->PartAdj(kMixed, 5), 1.0);
    EXPECT_DOUBLE_EQ(back->PartAdj(kMales, 3), 1.0);
    EXPECT_DOUBLE_EQ(back->CarcAdjFactor(1), 1.1);
    EXPECT_DOUBLE_EQ(back->CarcAdjFactor(3), 0.95);
    EXPECT_DOUBLE_EQ(back->CarcAdjFactor(5), 0);
    EXPECT_EQ(carcassMenuCaption(true), "Carcass Yield-Values Set");
}

// With every factor at 1.0 the file ends at the last member line, without an empty section or a
// closing mark.
TEST(CarcassFileTest, UncalibratedPartsWriteNothingAfterTheParts) {
    TempFolder folder;
    auto m = locationIn(folder);
    addPart(*m, 1, "Legs", 2.5, {14});
    WriteCarcassFile(*m, folder / "Farm1.crc");
    EXPECT_EQ(readTextLines(folder / "Farm1.crc"),
              (std::vector<std::string>{" 1 ", "Legs\t2.500\t1", " 14 "}));
}

TEST(CarcassFileTest, SavingAsksForTheNameAndWritesInTheLocationFolder) {
    TempFolder folder;
    auto m = locationIn(folder);
    m->Lingafranca(0, 50) = "Save File";
    m->Lingafranca(0, 164) = "Replace ";
    m->Lingafranca(0, 165) = "New ";
    addPart(*m, 1, "Legs", 2.5, {14});
    const auto proposed = folder / "Farm1.crc";

    core::ScriptedPrompter cancel;
    // No answer at all means cancelled, which differs from the empty answer further down: nothing
    // may be written and no name taken.
    cancel.expectInput("New " + proposed.string(), std::nullopt);
    EXPECT_EQ(SaveCarcassFile(*m, cancel).status, SaveResult::Status::Cancelled);
    EXPECT_TRUE(cancel.done());
    EXPECT_FALSE(std::filesystem::exists(proposed));

    core::ScriptedPrompter keep;
    keep.expectInput("New " + proposed.string(), "");  // an empty answer keeps the name proposed
    const SaveResult first = SaveCarcassFile(*m, keep);
    EXPECT_TRUE(first.saved());
    EXPECT_EQ(first.path, proposed);
    EXPECT_EQ(keep.titles(), (std::vector<std::string>{"Save File"}));
    EXPECT_EQ(keep.defaults(), (std::vector<std::string>{"Farm1.crc"}));
    // Saving stores the bare file name, whereas LoadCarcassSet leaves the full path in the same
    // field.
    EXPECT_EQ(m->CarcFileName, "Farm1.crc");

    core::ScriptedPrompter other;
    // Farm1.crc exists by now, so the prompt opens with Replace. The answer is a bare name and
    // must land in the location folder.
    other.expectInput("Replace " + proposed.string(), "Spring.crc");
    EXPECT_EQ(SaveCarcassFile(*m, other).path, folder / "Spring.crc");
    EXPECT_TRUE(other.done());
    EXPECT_EQ(readTextLines(folder / "Spring.crc"), readTextLines(proposed));

    // A set that cannot be written (a folder holds its name) is told, naming the file.
    std::filesystem::create_directory(folder / "Autumn.crc");
    core::ScriptedPrompter blocked;
    // The proposal is still Farm1.crc although the last save went to Spring.crc, so it does not
    // follow the name last used.
    blocked.expectInput("Replace " + proposed.string(), "Autumn.crc");
    EXPECT_EQ(SaveCarcassFile(*m, blocked).status, SaveResult::Status::Failed)
        << ::testing::PrintToString(blocked.problems());
    // The first text shown is the input prompt and the second the failure message. The count is
    // asserted because index 1 is read next.
    ASSERT_EQ(blocked.shown().size(), 2u);
    EXPECT_NE(blocked.shown()[1].find((folder / "Autumn.crc").string()), std::string::npos)
        << blocked.shown()[1];
}

TEST(CarcassFileTest, ALocationWithoutASetKeepsNothingOfThePreviousOne) {
    TempFolder folder;
    auto m = locationIn(folder);
    addPart(*m, 1, "Legs", 2.5, {14});
    m->PartAdj(kMales, 14) = 1.4;
    m->CarcAdjFactor(2) = 1.2;
    m->CarcValueOn = true;
    folder.write("Farm1CarcCal.txt", "2\t1.3\r\n");  // read only with a carcass set
    // Without Farm1.crc the load returns false and clears the set. CarcAdjFactor(2) must end at 0,
    // neither the old 1.2 nor the 1.3 waiting in the calibration file.
    EXPECT_FALSE(LoadCarcassSet(*m));
    EXPECT_EQ(m->CustPartDef(0, 0), 0);
    EXPECT_EQ(m->CustPartDef(1, 1), 0);
    EXPECT_EQ(m->CustPartNames(1), "");
    EXPECT_DOUBLE_EQ(m->PartAdj(kMales, 14), 1.0);
    EXPECT_DOUBLE_EQ(m->CarcAdjFactor(2), 0);
    EXPECT_FALSE(m->CarcValueOn);
    EXPECT_EQ(carcassMenuCaption(false), "Carcass Yield");
}

TEST(CarcassFileTest, ABadFileNamesItsLineAndChangesNothing) {
    struct Case {
        std::string crc, carcCal;
        int line;
    };
    const std::string good = " 1 \r\nLegs\t2.5\t2\r\n 14 \r\n 15 \r\n";
    // The limits tried are the part count (17), the member count (7), the member number (31), the
    // factor's part (29) and sex (3), and the calibration number (17). The others lack Tabs or
    // fields, or end before the second part announced, which is reported at the last line.
    const std::vector<Case> cases = {
        {" 17 \r\n", "", 1},
        {" 1 \r\nLegs\t2.5\t7\r\n", "", 2},
        {" 1 \r\nLegs 2.5 1\r\n 14 \r\n", "", 2},
        {" 1 \r\nLegs\t2.5\t1\r\n 31 \r\n", "", 3},
        {" 2 \r\nLegs\t2.5\t1\r\n 14 \r\n", "", 3},
        {good + "29\t1\t1.5\r\n", "", 5},
        {good + "12\t3\t1.5\r\n", "", 5},
        {good + "12\t1\r\n", "", 5},
        {good, "1\t1.1\r\n17\t1.2\r\n", 2},
        {good, "1 1.1\r\n", 1},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        auto m = locationIn(folder);
        addPart(*m, 1, "Breast", 4.0, {12});
        m->PartAdj(kMales, 12) = 1.1;
        m->CarcAdjFactor(1) = 0.9;
        m->CarcFileName = "Old.crc";
        // Copied after the old set is in place and before the load, so any cell touched by a
        // refused load shows up below.
        const auto before = std::make_unique<DataModel>(*m);
        folder.write("Farm1.crc", c.crc);
        if (!c.carcCal.empty()) folder.write("Farm1CarcCal.txt", c.carcCal);
        try {
            LoadCarcassSet(*m);
            ADD_FAILURE() << "no error for " << c.crc << c.carcCal;
        } catch (const FileError& e) {
            EXPECT_EQ(e.line, c.line) << e.what();
            EXPECT_EQ(e.path.filename(), c.carcCal.empty() ? "Farm1.crc" : "Farm1CarcCal.txt");
            EXPECT_NE(std::string(e.what()).find(std::to_string(c.line)), std::string::npos) << e.what();
        }
        // In the calibration cases the set file itself is good, so these checks also require that
        // nothing from it is stored before both files have been read.
        EXPECT_EQ(m->CustPartDef, before->CustPartDef);
        EXPECT_EQ(m->CustPartNames, before->CustPartNames);
        EXPECT_EQ(m->PartAdj, before->PartAdj);
        EXPECT_EQ(m->CarcAdjFactor, before->CarcAdjFactor);
        EXPECT_EQ(m->CarcFileName, "Old.crc");
    }
}

TEST(CarcassFileTest, CalibrationLinesSetOnlyTheirOwnFactor) {
    TempFolder folder;
    auto m = locationIn(folder);
    m->CarcAdjFactor(4) = 1.05;
    // Called directly, the calibration reader resets nothing: an absent file leaves 1.05 in place,
    // and so does a file without a line for factor 4.
    LoadCarcassCalibration(*m);  // no file yet
    EXPECT_DOUBLE_EQ(m->CarcAdjFactor(4), 1.05);

    // A blank line is passed over, a third field is ignored and a bare LF ends a line as well as
    // CR LF.
    folder.write("Farm1CarcCal.txt", "1\t1.1\r\n\r\n16\t0.8\tcomment\n");
    LoadCarcassCalibration(*m);
    EXPECT_DOUBLE_EQ(m->CarcAdjFactor(1), 1.1);
    EXPECT_DOUBLE_EQ(m->CarcAdjFactor(4), 1.05);
    EXPECT_DOUBLE_EQ(m->CarcAdjFactor(16), 0.8);
}

}  // namespace
}  // namespace avistrel
