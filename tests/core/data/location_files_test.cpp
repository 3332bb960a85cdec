// The calibration and settings files: exact bytes, round trips, prompts and the sex line.
#include "core/data/location_files.h"

#include <gtest/gtest.h>

#include "core/data/text_ids.h"
#include "support/location_fixture.h"
#include "support/scripted_prompter.h"

namespace avistrel {
namespace {

using testing::TempFolder;

std::string weeks(const char* const* temps) {
    std::string s;
    for (int w = 1; w <= 15; ++w) s += std::string(" ") + std::to_string(w) + " \t" + temps[w - 1] + "\r\n";
    return s;
}
const char* const kNorthTemps[15] = {" 33", " 29", " 25", " 22", " 21", " 21", " 21",  " 21",
                                     " 21", " 21", " 21", " 21", " 21", " 21", " 20.5"};

TEST(CalibrationFile, IsWrittenByteForByte) {
    TempFolder dir;
    auto m = testing::northModel(dir.path());
    const std::string path = (dir / "North.clb").string();
    core::ScriptedPrompter p;
    p.expectInput("Save as the new file " + path, path);

    const SaveResult r = SaveCalibration(*m, p, "North calibration");
    ASSERT_TRUE(r.saved()) << r.message;
    EXPECT_TRUE(p.done());
    EXPECT_EQ(p.titles().front(), "File Name");
    EXPECT_EQ(p.defaults().front(), path);

    const std::string expected =
        "North calibration\r\n"
        "\"Amino Acid Values are Total (0) or Avail (1)\"\t 1 \r\n"
        " 41.863\t .949\t 5.226\t .054\t .170893\r\n"
        " 42.941\t .955\t 4.833\t .054\t .22\r\n"
        "\"Number of Diets\"\t 3 \r\n"
        "\"Change on Age(0) or Wt (1)\"\t 0 \r\n"
        "\"Change Age, days\"\t10.0\t24.0\t42.0 \r\n"
        "\"Change wt, kg\"\t .3\t 1.45\t 4.5 \r\n"
        "\"Energy\"\t 3000\t 3100\t 3200 \r\n"
        "\"F E correction, Male\"\t0.050000\r\n"
        "\"F E correction, Female\"\t-0.012500\r\n"
        "\"Energy Choice\"              0 \r\n"
        "\"Weight Choice\"              0 \r\n"
        "\"Cost Choice\"  1 \r\n" +
        weeks(kNorthTemps) +
        " 11 \t 13 \r\n"
        " 0 \t .128 \r\n"
        " 0 \r\n";
    EXPECT_EQ(TempFolder::read(dir / "North.clb"), expected);
}

// A calibration file its own reader would refuse (diet end ages that fall, a value out of its range) is
// not written: the old file stays as it was, and the result tells what is wrong, naming file and line.
TEST(CalibrationFile, ASaveItsReaderWouldRefuseWritesNothing) {
    const struct {
        void (*spoil)(DataModel&);
        const char* says;
    } cases[] = {
        {[](DataModel& m) { m.DietEndAge(kMales, 2) = 5; },
         ", line 7: the end age 5 of diet 2 lies before the end age of diet 1"},
        // An age a run worked out is named with the two decimals the diet grids give it.
        {[](DataModel& m) { m.DietEndAge(kMales, 2) = 5.123456789012345; },
         ", line 7: the end age 5.12 of diet 2 lies before the end age of diet 1"},
        {[](DataModel& m) { m.DietEnergy(1, 3) = 6000; },
         ", line 9: Diet energy, kcal/kg 6000 lies outside its range 0 to 5000"},
        {[](DataModel& m) { m.MaintAdj(kFemales) = 50; },
         ", line 11: Maintenance adjustment 50 lies outside its range -0.99 to 10"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        auto m = testing::northModel(dir.path());
        const std::string path = (dir / "North.clb").string();
        dir.write("North.clb", "North as it was\r\n");
        c.spoil(*m);
        core::ScriptedPrompter p;
        p.expectInput("Replace the file " + path, path);
        const SaveResult r = SaveCalibration(*m, p, "North calibration");
        EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
        EXPECT_EQ(r.status, SaveResult::Status::Failed);
        EXPECT_EQ(r.message,
                  "The file is not saved: the program would refuse to read it back. " + path + c.says);
        EXPECT_EQ(TempFolder::read(dir / "North.clb"), "North as it was\r\n");
    }
}

// The same for the settings file: the end ages of the flock's diet programme that fall, or a chick
// cost beyond its box's range, leave the old file whole.
TEST(SettingsFile, ASaveItsReaderWouldRefuseWritesNothing) {
    const struct {
        void (*spoil)(DataModel&);
        const char* says;
    } cases[] = {
        {[](DataModel& m) { m.DietEndAge(m.FlockSex, 2) = 2; }, "the end age 2 of diet 2"},
        {[](DataModel& m) { m.FlockSize = 20000000; }, "20000000"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        auto m = testing::northModel(dir.path());
        const std::string path = (dir / "North.stg").string();
        dir.write("North.stg", "North as it was\r\n");
        c.spoil(*m);
        core::ScriptedPrompter p;
        p.expectInput("Replace the file " + path, path);
        SettingsFlock flock;
        flock.currentFlock = true;
        flock.sexIndex = kMales;
        flock.liveWeightText = "2.8";
        const SaveResult r = SaveSettings(*m, p, "North", flock);
        EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
        EXPECT_EQ(r.status, SaveResult::Status::Failed);
        EXPECT_EQ(
            r.message.rfind("The file is not saved: the program would refuse to read it back. " + path, 0),
            0u)
            << r.message;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_EQ(TempFolder::read(dir / "North.stg"), "North as it was\r\n");
    }
}

TEST(SettingsFile, IsWrittenByteForByteForTheCurrentFlock) {
    TempFolder dir;
    auto m = testing::northModel(dir.path());
    const std::string path = (dir / "North.stg").string();
    core::ScriptedPrompter p;
    p.expectInput("Save as the new file " + path, path);
    SettingsFlock flock;
    flock.currentFlock = true;
    flock.sexIndex = kMales;
    flock.liveWeightText = "2,8";

    const SaveResult r = SaveSettings(*m, p, "North", flock);
    ASSERT_TRUE(r.saved()) << r.message;
    EXPECT_EQ(m->SettingsFileName, "North.stg");
    EXPECT_EQ(m->DietFileName, "") << "the diets' file is named by the save that writes them";

    const std::string expected =
        "North\r\n"
        "\"Flock Sex\"\r\nM\r\n"
        "\"Final Live Weight\"\r\n2.8\r\n"
        "\"Number of Diets\"\r\n 3 \r\n"
        "\"Change on Age(0) or Wt (1)\"\r\n 0 \r\n"
        "\"Diet End Age, days\"\r\n 10\r\n 24\r\n 42\r\n"
        "\"Feed Weight\"\r\n .3\r\n 1.45\r\n 4.5\r\n"
        "\"Energy Choice\"\r\n 0 \r\n"
        "\"Weight Choice\"\r\n 0 \r\n"
        "\"Cost Choice\"\r\n 1 \r\n"
        "\"Temperature by week\"\r\n" +
        weeks(kNorthTemps) +
        "Mill Cost Choice\t 1 \r\n"
        "Mill Haul Cost\t 15\r\n"
        " 25000\r\n"
        " .4\r\n";
    EXPECT_EQ(TempFolder::read(dir / "North.stg"), expected);
}

// What a load of the two files puts in a fresh model.
std::unique_ptr<DataModel> readBack(const TempFolder& dir) {
    auto back = std::make_unique<DataModel>();
    testing::setLocationTexts(*back);
    readCalibrationFile(*back, dir / "North.clb");
    readSettingsFile(*back, dir / "North.stg");
    return back;
}

// The current flock of males grown to `liveWeight`, as the main window's boxes give it to a save.
SettingsFlock malesFlock(const char* liveWeight) {
    SettingsFlock flock;
    flock.sexIndex = kMales;
    flock.liveWeightText = liveWeight;
    return flock;
}

void saveBoth(DataModel& m, const TempFolder& dir, const SettingsFlock& flock) {
    core::ScriptedPrompter p;
    p.expectInput("Save as the new file " + (dir / "North.clb").string(), (dir / "North.clb").string());
    p.expectInput("Save as the new file " + (dir / "North.stg").string(), (dir / "North.stg").string());
    ASSERT_TRUE(SaveCalibration(m, p, "North calibration").saved());
    ASSERT_TRUE(SaveSettings(m, p, "North", flock).saved());
}

TEST(LocationFiles, RoundTripKeepsEveryValue) {
    TempFolder dir;
    auto m = testing::northModel(dir.path());
    // Values whose text needs all the digits a Double keeps.
    m->GrowthParam(kMales, 3) = 0.0537281946;
    m->MillHaulCost = 12.345678901234;
    m->ChickCost = 0.385;
    saveBoth(*m, dir, malesFlock("2.85"));

    auto back = readBack(dir);
    EXPECT_EQ(back->AABasis, 1);
    for (int s = kMales; s <= kFemales; ++s) {
        for (int p = 0; p <= 3; ++p) EXPECT_EQ(back->GrowthParam(s, p), m->GrowthParam(s, p)) << s << p;
        EXPECT_EQ(back->TissueParam(s, 1), m->TissueParam(s, 1));
        EXPECT_EQ(back->MaintAdj(s), m->MaintAdj(s));
        for (int p = 1; p <= 4; ++p) EXPECT_EQ(back->CalibParamSet(s, p), m->GrowthParam(s, p - 1));
    }
    EXPECT_EQ(back->PhaseColumns, 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(back->DietEnergy(0, k), m->DietEnergy(1, k));
        EXPECT_EQ(back->DietEnergy(2, k), m->DietEnergy(1, k));
        EXPECT_EQ(back->DietEndAge(kMales, k), m->DietEndAge(kMales, k));
        EXPECT_EQ(back->DietAmount(k), m->DietAmount(k));
    }
    for (int w = 1; w <= 15; ++w) {
        EXPECT_EQ(back->CalibTempByWeek(w), m->WeekTemp(w));
        EXPECT_EQ(back->WeekTemp(w), m->WeekTemp(w));
    }
    for (int u = 0; u <= 3; ++u) EXPECT_EQ(back->Units(u), m->Units(u));
    EXPECT_EQ(back->BreedMale, 11);
    EXPECT_EQ(back->BreedFemale, 13);
    EXPECT_EQ(back->BreedYieldAdj(13), 0.128);
    EXPECT_EQ(back->FlockSex, kMales);
    EXPECT_EQ(back->FinalWeight, 2.85);
    EXPECT_EQ(back->DietCount, 3);
    EXPECT_EQ(back->DietChangeBasis, 0);
    EXPECT_EQ(back->MillHaulCost, m->MillHaulCost);
    EXPECT_EQ(back->FlockSize, 25000);
    EXPECT_EQ(back->ChickCost, 0.385);
}

// The calibration flock's weekly temperatures and the current flock's are two things: each file
// keeps its own, so that both read back as they were, whichever the user changed last.
TEST(LocationFiles, CalibrationAndFlockTemperaturesReadBackEachAsItWas) {
    TempFolder dir;
    auto m = testing::northModel(dir.path());
    for (int w = 1; w <= 15; ++w) m->CalibTempByWeek(w) = m->WeekTemp(w);
    m->WeekTemp(6) = 23;         // typed for the current flock
    m->CalibTempByWeek(3) = 26;  // the calibration flock's, from a calibration run
    saveBoth(*m, dir, malesFlock("2.8"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    auto back = readBack(dir);
    for (int w = 1; w <= 15; ++w) {
        EXPECT_EQ(back->CalibTempByWeek(w), m->CalibTempByWeek(w)) << w;
        EXPECT_EQ(back->WeekTemp(w), m->WeekTemp(w)) << w;
    }
}

// A flock sold before its last diet starts ends that diet at the age it was sold, before the end of
// the diet it follows: both files are written and read back with that age, where a diet before the
// last that ends early is still refused.
TEST(LocationFiles, ALastDietNeverFedBecauseTheFlockWasSoldFirstReadsBack) {
    TempFolder dir;
    auto m = testing::northModel(dir.path());
    m->DietEndAge(kMales, 3) = 23.8378135051048;
    saveBoth(*m, dir, malesFlock("2.0"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    auto back = readBack(dir);
    EXPECT_EQ(back->DietCount, 3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(back->DietEndAge(kMales, k), m->DietEndAge(kMales, k)) << k;

    m->DietEndAge(kMales, 2) = 9;
    core::ScriptedPrompter p;
    const std::string stg = (dir / "North.stg").string();
    p.expectInput("Replace the file " + stg, stg);
    const SaveResult r = SaveSettings(*m, p, "North", malesFlock("2.0"));
    EXPECT_EQ(r.status, SaveResult::Status::Failed);
    EXPECT_NE(r.message.find("the end age 9 of diet 2 lies before the end age of diet 1"), std::string::npos)
        << r.message;
}

// The calibration flock can keep more diets than the current flock's programme, which a growout ends
// at its last diet with an energy, or which a flock sold early ends before its last diet starts: in both
// files written for the calibration flock the diets past the programme, never fed, end where it ended,
// whatever ages a longer programme left behind, and both files read back.
TEST(LocationFiles, CalibrationFlockFilesWithMoreDietsThanTheProgrammeReadBack) {
    const struct {
        int diets;          // of the current flock's programme
        double inModel[4];  // end ages of diets 1..4
        double written[4];
        const char* clbLine;  // the calibration file's end-age line
    } cases[] = {
        // Diets 3 and 4 left by a longer programme, diet 3 ending before diet 2.
        {2, {10, 24, 20, 50}, {10, 24, 24, 24}, "\"Change Age, days\"\t10.0\t24.0\t24.0\t24.0 \r\n"},
        // Sold before diet 2 started: diet 2 ends at the age sold, before diet 1.
        {2, {10, 8, 42, 50}, {10, 10, 10, 10}, "\"Change Age, days\"\t10.0\t10.0\t10.0\t10.0 \r\n"},
        {1, {10, 5, 3, 1}, {10, 10, 10, 10}, "\"Change Age, days\"\t10.0\t10.0\t10.0\t10.0 \r\n"},
        // A whole programme keeps its ages, and its last diet never fed ends at the age sold.
        {4, {10, 24, 42, 30}, {10, 24, 42, 30}, "\"Change Age, days\"\t10.0\t24.0\t42.0\t30.0 \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clbLine);
        TempFolder dir;
        auto m = testing::northModel(dir.path());
        m->PhaseColumns = 4;
        m->DietEnergy(1, 4) = 3300;
        m->DietCount = c.diets;
        for (int k = 1; k <= 4; ++k) m->DietEndAge(kMales, k) = c.inModel[k - 1];
        SettingsFlock flock;
        flock.currentFlock = false;
        flock.sexText = "Males";
        flock.liveWeightText = "2.45";
        flock.dietCountText = "4";
        flock.dietAmountTexts = {"0.35", "1.9", "3.3", "4.1"};
        saveBoth(*m, dir, flock);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_NE(TempFolder::read(dir / "North.clb").find(c.clbLine), std::string::npos)
            << TempFolder::read(dir / "North.clb");

        auto back = readBack(dir);
        EXPECT_EQ(back->PhaseColumns, 4);
        EXPECT_EQ(back->DietCount, 4);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(back->DietEnergy(1, k), m->DietEnergy(1, k)) << k;
            EXPECT_EQ(back->DietEndAge(kMales, k), c.written[k - 1]) << k;
        }
    }
}

TEST(LocationFiles, CalibrationTabSettingsWriteAsManyDietsAsTheirCount) {
    // The calibration tab's diet count and the programme in memory can differ; the per-diet
    // lines follow the count written, so everything after them still reads in place.
    TempFolder dir;
    auto m = testing::northModel(dir.path());
    m->DietCount = 5;
    for (int k = 4; k <= 5; ++k) m->DietEndAge(kMales, k) = 50 + k;
    SettingsFlock flock;
    flock.currentFlock = false;
    flock.sexText = "Females";
    flock.liveWeightText = "2,45";
    flock.dietCountText = "2";
    flock.dietAmountTexts = {"0,35", "1.9", "3.3"};
    saveBoth(*m, dir, flock);

    auto back = readBack(dir);
    EXPECT_EQ(back->FlockSex, kFemales);
    EXPECT_EQ(back->FinalWeight, 2.45);
    EXPECT_EQ(back->DietCount, 2);
    EXPECT_EQ(back->DietAmount(1), 0.35);
    EXPECT_EQ(back->DietAmount(2), 1.9);
    EXPECT_EQ(back->Units(2), 1);
    EXPECT_EQ(back->WeekTemp(15), 20.5);
    EXPECT_EQ(back->MillHaulCost, 15);
}

// The calibration flock's feed amounts are kept in the weight unit the file names after them, as the
// final weight is: in grams or pounds they read back as written, and one beyond the range in that unit
// refuses the save, naming its line.
TEST(LocationFiles, FeedAmountsReadBackInTheWeightUnitTheFileKeeps) {
    struct Case {
        int weightUnit;
        const char* amounts[2];
        double back[2];
    };
    const Case cases[] = {
        {2, {"261", "1450"}, {261, 1450}},        // grams
        {1, {"0.575", "3.2"}, {0.575, 3.2}},     // pounds
        {0, {"0.261", "1.45"}, {0.261, 1.45}},   // kilograms
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weightUnit);
        TempFolder dir;
        auto m = testing::northModel(dir.path());
        m->Units(1) = c.weightUnit;
        SettingsFlock flock;
        flock.currentFlock = false;
        flock.sexText = "Males";
        flock.liveWeightText = c.weightUnit == 2 ? "2800" : "2.8";
        flock.dietCountText = "2";
        flock.dietAmountTexts = {c.amounts[0], c.amounts[1]};
        saveBoth(*m, dir, flock);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        auto back = readBack(dir);
        EXPECT_EQ(back->Units(1), c.weightUnit);
        EXPECT_DOUBLE_EQ(back->DietAmount(1), c.back[0]);
        EXPECT_DOUBLE_EQ(back->DietAmount(2), c.back[1]);
    }
    TempFolder dir;
    auto m = testing::northModel(dir.path());
    m->Units(1) = 2;
    SettingsFlock flock;
    flock.currentFlock = false;
    flock.sexText = "Males";
    flock.liveWeightText = "2800";
    flock.dietCountText = "2";
    flock.dietAmountTexts = {"261", "25000"};
    core::ScriptedPrompter p;
    const std::string stg = (dir / "North.stg").string();
    p.expectInput("Save as the new file " + stg, stg);
    const SaveResult r = SaveSettings(*m, p, "North", flock);
    EXPECT_EQ(r.status, SaveResult::Status::Failed);
    EXPECT_NE(r.message.find("25000"), std::string::npos) << r.message;
}

TEST(LocationFiles, SettingsOfAnOlderWriterWithMoreDietLinesThanTheirCountStillRead) {
    TempFolder dir;
    auto m = testing::northModel(dir.path());
    SettingsFlock flock;
    flock.sexIndex = kMales;
    saveBoth(*m, dir, flock);
    // An older version wrote the calibration box's count (2) but the lines of all three diets.
    std::string text = TempFolder::read(dir / "North.stg");
    text.replace(text.find(" 3 \r\n"), 5, "2\r\n");
    dir.write("North.stg", text);

    auto back = readBack(dir);
    EXPECT_EQ(back->DietCount, 2);
    EXPECT_EQ(back->DietEndAge(kMales, 2), 24);
    EXPECT_EQ(back->DietAmount(2), 1.45);
    EXPECT_EQ(back->Units(2), 1);
    EXPECT_EQ(back->MillHaulCost, 15);
    EXPECT_EQ(back->ChickCost, 0.4);
}

TEST(LocationFiles, SettingsWithoutFlockSizeAndChickPriceKeepTheEarlierOnes) {
    TempFolder dir;
    auto m = testing::northModel(dir.path());
    saveBoth(*m, dir, SettingsFlock{});
    std::string text = TempFolder::read(dir / "North.stg");
    text.erase(text.find(" 25000\r\n"));
    dir.write("North.stg", text);

    auto back = std::make_unique<DataModel>();
    back->FlockSize = 9000;
    back->ChickCost = 0.31;
    readSettingsFile(*back, dir / "North.stg");
    EXPECT_EQ(back->FlockSize, 9000);
    EXPECT_EQ(back->ChickCost, 0.31);
    EXPECT_EQ(back->MillHaulCost, 15);
}

TEST(LocationFiles, TheSexLineNamesTheFlockByCodeOrCaption) {
    auto m = std::make_unique<DataModel>();
    testing::setLocationTexts(*m);
    m->Lingafranca(1, 161) = "Fêmeas";
    m->Lingafranca(1, 247) = "Machos";
    m->Lingafranca(1, 261) = "Misto";
    const struct {
        const char* text;
        int sex;  // -1: no sex named
    } cases[] = {
        {"M", kMales},
        {"F", kFemales},
        {"X", kMixed},
        {"Males", kMales},
        {"Females", kFemales},
        {"Female", kFemales},
        {"Mixed", kMixed},
        {"Fêmeas", kFemales},
        {"Machos", kMales},
        {"Misto", kMixed},
        {"Male broilers", kMales},
        {"Mixed sexes", kMixed},
        {"", -1},
        {"Capons", -1},
    };
    for (const auto& c : cases) {
        const auto sex = flockSexFromText(*m, c.text);
        EXPECT_EQ(sex.value_or(-1), c.sex) << c.text;
    }
}

TEST(LocationFiles, SavesAskForTheNameAndCancelWithoutWriting) {
    TempFolder dir;
    auto m = testing::northModel(dir.path());
    const std::string clb = (dir / "North.clb").string();
    const std::string stg = (dir / "North.stg").string();
    // The files the location was read from stay the ones in force whatever a cancelled save proposed.
    m->CalibFileName = "Older.clb";
    m->SettingsFileName = "Older.stg";
    core::ScriptedPrompter p;
    p.expectInput("Save as the new file " + clb, std::nullopt);
    p.expectInput("Save as the new file " + clb, "");
    p.expectInput("Save as the new file " + stg, "N.s");
    p.expectInput("Save as the new file " + stg, std::nullopt);
    EXPECT_EQ(SaveCalibration(*m, p, "t").status, SaveResult::Status::Cancelled);
    EXPECT_EQ(SaveCalibration(*m, p, "t").status, SaveResult::Status::Cancelled);
    EXPECT_EQ(SaveSettings(*m, p, "North", SettingsFlock{}).status, SaveResult::Status::Cancelled);
    EXPECT_EQ(SaveSettings(*m, p, "North", SettingsFlock{}).status, SaveResult::Status::Cancelled);
    EXPECT_TRUE(p.done());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_EQ(m->CalibFileName, "Older.clb");
    EXPECT_EQ(m->SettingsFileName, "Older.stg");

    // An existing file is offered for replacing; a bare name answered lands in the location folder.
    dir.write("North.stg", "old");
    p.expectInput("Replace the file " + stg, "South.stg");
    ASSERT_TRUE(SaveSettings(*m, p, "North.stg", SettingsFlock{}).saved());
    EXPECT_TRUE(std::filesystem::exists(dir / "South.stg"));
    EXPECT_EQ(m->DietFileName, "") << "no diet file is named after a settings file";
}

TEST(LocationFiles, SaveNewLocationDialogGivesTheChosenNameAndFolder) {
    auto m = std::make_unique<DataModel>();
    m->LocationFolder = "/farms/";
    m->Lingafranca(0, kTextSaveNewLocation) = "Save New Location";
    core::ScriptedPrompter p;
    p.expectSaveFile("Save New Location", std::filesystem::path("/elsewhere/West.clb"));
    p.expectSaveFile("Save New Location", std::filesystem::path("/farms/*.clb"));
    p.expectSaveFile("Save New Location", std::nullopt);
    EXPECT_EQ(SaveNewLocationDialog(*m, p, "West"), "West.clb");
    EXPECT_EQ(m->LocationFolder, "/elsewhere/");
    EXPECT_EQ(SaveNewLocationDialog(*m, p, "West"), "");
    EXPECT_EQ(SaveNewLocationDialog(*m, p, "West"), std::nullopt);
    EXPECT_EQ(m->LocationFolder, "/elsewhere/");
    EXPECT_TRUE(p.done());
}

TEST(LocationFiles, CalibrationSaveWritesTheCurveInUseAndKeepsItAsTheCalibratedSet) {
    TempFolder dir;
    auto m = testing::northModel(dir.path());
    // A set kept from an earlier save (another location, or before a new fit) is not written.
    m->CalibParamSet(kMales, 1) = 39.0;
    m->CalibParamSet(kMales, 4) = 0.0614;
    const std::string clb = (dir / "North.clb").string();
    core::ScriptedPrompter p;
    p.expectInput("Save as the new file " + clb, clb);
    ASSERT_TRUE(SaveCalibration(*m, p, "t").saved());
    EXPECT_EQ(m->CalibParamSet(kMales, 1), 41.863);
    EXPECT_EQ(m->CalibParamSet(kMales, 4), 0.054);
    EXPECT_EQ(m->CalibParamSet(kFemales, 5), 0.22);
    auto back = std::make_unique<DataModel>();
    readCalibrationFile(*back, dir / "North.clb");
    EXPECT_EQ(back->GrowthParam(kMales, 0), 41.863);
}

}  // namespace
}  // namespace avistrel
