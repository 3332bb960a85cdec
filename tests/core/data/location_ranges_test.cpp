// A location file is held to the ranges of the boxes and cells that show its values: a value out of
// range refuses the file, naming it, the line, the value's field and its range, and the location in
// force stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/diet_file.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/location_load.h"
#include "core/data/text_file.h"
#include "core/formulation/restriction_file.h"
#include "support/temp_folder.h"

namespace avistrel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const fs::path kData = AVISTREL_DATA_DIR;
const fs::path kDamaged = fs::path(AVISTREL_FIXTURE_DIR) / "damaged";

// The demo location in a folder of its own, one of its files replaced by a fixture.
void demoWith(const TempFolder& dir, const char* fixture, const char* as) {
    for (const char* f : {"DemoFarm.clb", "DemoFarm.stg", "DemoFarm.crc", "DemoFarmMatrix.txt",
                          "DemoFarmrestrict.dat", "DemoFarm.cal", "DemoFarm.dts"})
        fs::copy_file(kData / f, dir / f);
    if (fixture) fs::copy_file(kDamaged / fixture, dir / as, fs::copy_options::overwrite_existing);
}

std::unique_ptr<DataModel> startedModel(const TempFolder& dir) {
    auto m = std::make_unique<DataModel>();
    m->setStartupDefaults();
    m->ProgramFolder = kData.string() + "/";
    EXPECT_TRUE(LoadLanguage(*m).loaded);
    SetSettingsLabels(*m);
    m->LocationFolder = dir.path().string() + "/";
    return m;
}

TEST(LocationRanges, AValueABoxWouldRefuseRefusesTheFile) {
    const struct {
        const char* fixture;
        const char* as;
        int line;
        const char* field;
    } cases[] = {
        {"range-chick-cost-negative.stg", "DemoFarm.stg", 45, "Price of a chick"},
        {"range-final-weight-negative.stg", "DemoFarm.stg", 5, "Live weight"},
        {"range-final-weight-1e15.stg", "DemoFarm.stg", 5, "Live weight"},
        {"range-end-ages-falling.stg", "DemoFarm.stg", 12, "lies before the end age of diet 1"},
        {"range-end-age-1e15.stg", "DemoFarm.stg", 12, "Diet end age"},
        {"range-feed-amount-negative.stg", "DemoFarm.stg", 17, "Feed amount"},
        {"range-flock-size-1e15.stg", "DemoFarm.stg", 44, "Flock size"},
        {"range-change-ages-falling.clb", "DemoFarm.clb", 7,
         "the end age 22 of diet 3 lies before the end age of diet 2"},
        {"range-week-temperature-1e15.stg", "DemoFarm.stg", 28, "Temperature"},
        {"range-week-temperature-1e15.clb", "DemoFarm.clb", 16, "Temperature"},
        {"range-growth-start-negative.clb", "DemoFarm.clb", 3, "B0"},
        {"range-energy-adjustment-1e15.clb", "DemoFarm.clb", 32, "Energy adjustment"},
        {"range-maize-protein-1e15Matrix.txt", "DemoFarmMatrix.txt", 50, "Crude Protein % of Maize"},
        {"range-maize-protein-150Matrix.txt", "DemoFarmMatrix.txt", 50, "Crude Protein % of Maize"},
        {"range-maize-protein-negativeMatrix.txt", "DemoFarmMatrix.txt", 50, "Crude Protein % of Maize"},
        {"range-part-factor-negative.crc", "DemoFarm.crc", 24,
         "Part calibration factor -0.5 lies outside its range 0 to 1000"},
        {"range-yield-factor-5000CarcCal.txt", "DemoFarmCarcCal.txt", 2,
         "Yield calibration factor 5000 lies outside its range 0 to 1000"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        demoWith(dir, nullptr, nullptr);
        auto m = startedModel(dir);
        ASSERT_TRUE(LoadLocation(*m, "DemoFarm").ok);
        m->FlockSize = 777;  // the location in force, as the user left it
        fs::copy_file(kDamaged / c.fixture, dir / c.as, fs::copy_options::overwrite_existing);
        const auto before = std::make_unique<DataModel>(*m);
        const LoadResult r = LoadLocation(*m, "DemoFarm");
        EXPECT_FALSE(r.ok) << c.fixture;
        const std::string where = c.as + std::string(", line ") + std::to_string(c.line) + ":";
        EXPECT_NE(r.message.find(where), std::string::npos) << c.fixture << ": " << r.message;
        EXPECT_NE(r.message.find(c.field), std::string::npos) << c.fixture << ": " << r.message;
        // Named once: no "line 30: line 30:".
        EXPECT_EQ(r.message.find("line", r.message.find(where) + where.size()), std::string::npos)
            << r.message;
        EXPECT_TRUE(*m == *before) << c.fixture;
    }
}

TEST(LocationRanges, ARestrictionFileWithANegativeLimitChangesNoLimit) {
    for (const char* fixture :
         {"range-ingredient-minimum-negativerestrict.dat", "range-nutrient-limit-negativerestrict.dat"}) {
        TempFolder dir;
        demoWith(dir, nullptr, nullptr);
        auto m = startedModel(dir);
        ASSERT_TRUE(LoadLocation(*m, "DemoFarm").ok);
        fs::copy_file(kDamaged / fixture, dir / "DemoFarmrestrict.dat", fs::copy_options::overwrite_existing);
        const auto before = std::make_unique<DataModel>(*m);
        try {
            LoadRestrictions(*m);
            ADD_FAILURE() << fixture << " was taken";
        } catch (const FileError& e) {
            EXPECT_GT(e.line, 0) << e.what();
            EXPECT_NE(e.message.find("range"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(*m == *before) << fixture;
    }
}

TEST(LocationRanges, TheDemoLocationAndItsFlockSizeLoadAsTheyAre) {
    TempFolder dir;
    demoWith(dir, nullptr, nullptr);
    auto m = startedModel(dir);
    const LoadResult r = LoadLocation(*m, "DemoFarm");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(m->FlockSize, 25000);
    EXPECT_TRUE(LoadRestrictions(*m).found);
    // A location saved before a flock size was given holds an empty line there, not 0 birds: it opens
    // with the flock size in force.
    m->FlockSize = 0;
    SettingsFlock flock;
    flock.liveWeightText = "2.8";
    const std::vector<std::string> lines = settingsFileLines(*m, flock);
    ASSERT_EQ(lines.at(43), "");
    writeTextLines(dir / "DemoFarm.stg", lines);
    m->FlockSize = 1000;
    const LoadResult again = LoadLocation(*m, "DemoFarm");
    ASSERT_TRUE(again.ok) << again.message;
    EXPECT_EQ(m->FlockSize, 1000);
    EXPECT_TRUE(again.notes.empty());
    // Earlier versions wrote " 0" there: such a location opens too, with the flock size in force and a
    // note naming the file, the line and the range.
    fs::copy_file(kDamaged / "range-flock-size-zero.stg", dir / "DemoFarm.stg",
                  fs::copy_options::overwrite_existing);
    const LoadResult old = LoadLocation(*m, "DemoFarm");
    ASSERT_TRUE(old.ok) << old.message;
    EXPECT_EQ(m->FlockSize, 1000);
    ASSERT_EQ(old.notes.size(), 1u);
    EXPECT_NE(old.notes[0].find("DemoFarm.stg, line 44: a flock size of 0 is read as none given, and the "
                                "flock size in force is kept (its range is 1 to 10000000)"),
              std::string::npos)
        << old.notes[0];
}

// A diet file's cost, amount, energy or nutrient that the diet grid's cell would refuse refuses the
// file, named by the file's own label of the line; the diets in force stay.
TEST(LocationRanges, ADietFileValueOutOfItsRangeRefusesTheDiets) {
    const struct {
        int line;  // 0: the fixture as it is
        const char* text;
        const char* says;
    } cases[] = {
        {0, nullptr, "line 6: Protein 150 lies outside its range 0 to 100"},
        {3, "Feed Cost\t-0.3", "line 3: Feed Cost -0.3 lies outside its range 0 to 100000"},
        {22, "Feed Amount\t 25", "line 22: Feed Amount 25 lies outside its range 0 to 20"},
        {41, "Energy\t99999", "line 41: Energy 99999 lies outside its range 0 to 10000"},
        {18, "Valine\t-1.0416", "line 18: Valine -1.0416 lies outside its range 0 to 100"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        demoWith(dir, nullptr, nullptr);
        auto m = startedModel(dir);
        ASSERT_TRUE(LoadLocation(*m, "DemoFarm").ok);
        ASSERT_TRUE(LoadDietFile(*m).read());
        if (c.line == 0) {
            fs::copy_file(kDamaged / "range-protein-150.dts", dir / "DemoFarm.dts",
                          fs::copy_options::overwrite_existing);
        } else {
            std::vector<std::string> lines = readTextLines(dir / "DemoFarm.dts");
            lines.at(static_cast<std::size_t>(c.line - 1)) = c.text;
            writeTextLines(dir / "DemoFarm.dts", lines);
        }
        const auto before = std::make_unique<DataModel>(*m);
        const DietFileResult r = LoadDietFile(*m);
        EXPECT_FALSE(r.read()) << c.says;
        EXPECT_NE(r.message.find("DemoFarm.dts, " + std::string(c.says)), std::string::npos) << r.message;
        EXPECT_TRUE(*m == *before) << c.says;
    }
}

TEST(LocationRanges, AFileCutShortNamesItsLastLine) {
    TempFolder dir;
    demoWith(dir, nullptr, nullptr);
    std::string clb = TempFolder::read(dir / "DemoFarm.clb");
    clb.resize(clb.find(" 1 \t 32"));  // ends after line 14
    dir.write("DemoFarm.clb", clb);
    auto m = startedModel(dir);
    const LoadResult r = LoadLocation(*m, "DemoFarm");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("DemoFarm.clb, line 14:"), std::string::npos) << r.message;
}

}  // namespace
}  // namespace avistrel
