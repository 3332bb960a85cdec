// Loading a whole location: what it replaces, the defaults it sets, and all-or-nothing failures.
#include "core/data/location_load.h"

#include <gtest/gtest.h>

#include "core/data/location_paths.h"
#include "support/english_texts.h"
#include "support/location_fixture.h"
#include "support/scripted_prompter.h"

namespace avistrel {
namespace {

using testing::TempFolder;

// A matrix of two ingredients and three stored nutrients.
constexpr const char* kMatrix =
    " 2            4 \r\n"
    "Corn\r\nSoybean meal\r\n"
    "Energy\r\nProtein\r\nArginine\r\n"
    "245.37\tCost\tCorn\r\n3350.0\tEnergy\tCorn\r\n8.5000\tProtein\tCorn\r\n0.3800\tArginine\tCorn\r\n"
    "412.8\tCost\tSoybean meal\r\n2440.0\tEnergy\tSoybean meal\r\n47.500\tProtein\tSoybean meal\r\n"
    "3.4800\tArginine\tSoybean meal\r\n";

// Writes North's calibration, settings and matrix files into dir.
void writeNorth(DataModel& m, const TempFolder& dir) {
    // The script holds one entry for each save below and in the same order, calibration before
    // settings. Both entries carry the full path inside dir, so the files land in the test's own
    // folder.
    core::ScriptedPrompter p;
    p.expectInput("Save as the new file " + (dir / "North.clb").string(), (dir / "North.clb").string());
    p.expectInput("Save as the new file " + (dir / "North.stg").string(), (dir / "North.stg").string());
    // A failing ASSERT returns from this helper only, not from the test that called it, and gtest
    // allows it here because the helper returns void.
    ASSERT_TRUE(SaveCalibration(m, p, "North calibration").saved());
    SettingsFlock flock;
    // Males and 2.8 differ from what previousLocation holds or leaves unset, so finding them after
    // a load shows that the settings file was read.
    flock.sexIndex = kMales;
    flock.liveWeightText = "2.8";
    ASSERT_TRUE(SaveSettings(m, p, "North", flock).saved());
    dir.write("NorthMatrix.txt", kMatrix);
}

// A model that holds another location: every value the load must replace is set.
std::unique_ptr<DataModel> previousLocation(const TempFolder& dir) {
    auto m = std::make_unique<DataModel>();
    m->setStartupDefaults();
    testing::setLocationTexts(*m);
    testing::useShippedEnglish(*m);
    m->LocationFolder = dir.path().string() + "/";
    m->LocationName = "South";
    // The file names are built from LocationName, so this call has to come after the name is set.
    SetLocationFileNames(*m);
    m->CalibFileName = "South.clb";
    m->TraditionalBreed = true;
    // 0.26 lies on the traditional side of the breed split, in step with the flag set above; the
    // cases further down expect "Traditional Breeds" for this value.
    m->TissueParam(kFemales, 1) = 0.26;
    m->PartAdj(1, 12) = 1.05;
    m->CarcAdjFactor(1) = 1.1;
    // A third ingredient is set because kMatrix has only two. A load that merely overwrote the
    // first two would leave Wheat, its price and its energy of 3150 behind in column 3.
    m->IngCount = 3;
    m->IngName(3) = "Wheat";
    m->IngPrice(3) = 199;
    m->NutMatrix(2, 3) = 3150;
    m->GrowthParam(kMales, 0) = 39.0665;
    m->FlockSex = kFemales;
    m->DietCount = 4;
    m->FlockSize = 9000;
    return m;
}

TEST(LoadLocation, ReplacesThePreviousLocationWhole) {
    TempFolder dir;
    writeNorth(*testing::northModel(dir.path()), dir);
    auto m = previousLocation(dir);

    const LoadResult r = LoadLocation(*m, "North");
    ASSERT_TRUE(r.ok) << r.message;
    // The message stays empty only because the matrix file is there; a load without it also
    // succeeds but says so in the message.
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.breedLabel, "Lean Breeds");
    EXPECT_EQ(m->LocationName, "North");
    EXPECT_EQ(m->CalibFileName, "North.clb");
    EXPECT_FALSE(m->TraditionalBreed);
    // The old location's factors, 1.05 and 1.1, must not carry over: the part adjustment goes to
    // 1.0 and the carcass factor to 0.0.
    EXPECT_EQ(m->PartAdj(1, 12), 1.0);
    EXPECT_EQ(m->CarcAdjFactor(1), 0.0);
    EXPECT_EQ(m->GrowthParam(kMales, 0), 41.863);
    EXPECT_EQ(m->FlockSex, kMales);
    EXPECT_EQ(m->DietCount, 3);
    EXPECT_EQ(m->FinalWeight, 2.8);
    EXPECT_EQ(m->FlockSize, 25000);
    // The week's own temperature and its default are separate values: 33 is in use for week 1
    // while the default stays 35, the figure that applies when no temperatures were set.
    EXPECT_EQ(m->WeekTemp(1), 33);
    EXPECT_EQ(m->WeekTempDefault(1), 35);
    // Available amino acids.
    EXPECT_EQ(m->EffA, 1.0);
    EXPECT_EQ(m->EffB, 0.85);

    // The matrix replaces the old one, and its import-side copy keeps the prices exactly.
    EXPECT_EQ(m->IngCount, 2);
    // Slots beyond the new count are cleared too, so raising IngCount later can't bring Wheat
    // back.
    EXPECT_EQ(m->IngName(3), "");
    EXPECT_EQ(m->NutMatrix(2, 3), 0);
    EXPECT_EQ(m->IngPrice(1), 245.37);
    EXPECT_EQ(m->ImpIngCount, 2);
    EXPECT_EQ(m->ImpIngName(2), "Soybean meal");
    EXPECT_EQ(m->ImpIngPrice(1), 245.37);
    EXPECT_EQ(m->ImpIngPrice(2), 412.8);
    // Cost takes nutrient row 1, so the three stored nutrients follow as Energy 2, Protein 3 and
    // Arginine 4. Row 4, column 2 is therefore the arginine of Soybean meal, written 3.4800 in the
    // file.
    EXPECT_EQ(m->ImpNutMatrix(4, 2), 3.48);
    EXPECT_EQ(m->ImpNutName(3), "Protein");
}

TEST(LoadLocation, BreedTypeAndDefaultTemperaturesFollowTheFiles) {
    const struct {
        double femaleTissue;
        int language;
        const char* label;  // in the language in use
    } cases[] = {{0.22, 0, "Lean Breeds"},
                 {0.24, 0, "Lean Breeds"},
                 {0.26, 0, "Traditional Breeds"},
                 {0.26, 1, "Linhagens Tradicionais"}};
    for (const auto& c : cases) {
        TempFolder dir;
        auto north = testing::northModel(dir.path());
        north->TissueParam(kFemales, 1) = c.femaleTissue;
        // The zero has to be set before writeNorth, since it must reach the saved files for the
        // load to find it there.
        north->WeekTemp(1) = 0;
        writeNorth(*north, dir);
        auto m = previousLocation(dir);
        // Both languages' texts are in the model now, and Language picks between them: 0 gives the
        // English label and 1 the Portuguese one.
        testing::useShippedPortuguese(*m);
        m->Language = c.language;
        ASSERT_TRUE(LoadLocation(*m, "North").ok);
        EXPECT_EQ(m->TissueParam(kFemales, 1), c.femaleTissue);
        // This second load starts from a model that already holds North, so the label must also
        // come out right when a location is loaded over itself.
        EXPECT_EQ(LoadLocation(*m, "North").breedLabel, c.label) << c.femaleTissue;
        // The flag is checked for 0.22 and 0.26 only. 0.24 meets neither condition, so that case
        // rests on its label and tissue value.
        if (c.femaleTissue > 0.25) {
            EXPECT_TRUE(m->TraditionalBreed);
        }
        if (c.femaleTissue < 0.23) {
            EXPECT_FALSE(m->TraditionalBreed);
        }
        // A first week of 0 means no temperatures were set: the reference ones hold.
        const double expected[] = {0, 35, 29, 23, 20, 20};
        // The leading 0 in expected is a filler that lets the 1-based week serve as the index.
        for (int w = 1; w <= 5; ++w) EXPECT_EQ(m->WeekTemp(w), expected[w]) << w;
        EXPECT_EQ(m->WeekTemp(15), 20);
    }
}

TEST(LoadLocation, ANameWithAFolderLoadsFromThatFolder) {
    TempFolder dir;
    writeNorth(*testing::northModel(dir.path()), dir);
    auto m = previousLocation(dir);
    // This folder can't supply the files, so the load succeeds only if it takes the folder from
    // the name it is given.
    m->LocationFolder = "/nowhere/";
    const LoadResult r = LoadLocation(*m, (dir / "North").string());
    ASSERT_TRUE(r.ok) << r.message;
    // Appending an empty name gives the path a trailing separator, which LocationFolder is
    // expected to end with.
    EXPECT_EQ(std::filesystem::path(m->LocationFolder), dir.path() / "");
    EXPECT_EQ(m->LocationName, "North");
}

// Unlike the calibration and settings files, whose absence fails the load, a missing matrix leaves
// ok true. The old ingredients still go, so none of South's are mixed into North.
TEST(LoadLocation, WithoutAMatrixFileStartsEmptyAndSaysSo) {
    TempFolder dir;
    writeNorth(*testing::northModel(dir.path()), dir);
    std::filesystem::remove(dir / "NorthMatrix.txt");
    auto m = previousLocation(dir);
    const LoadResult r = LoadLocation(*m, "North");
    ASSERT_TRUE(r.ok);
    EXPECT_NE(r.message.find("matrix"), std::string::npos);
    EXPECT_EQ(m->IngCount, 0);
    EXPECT_EQ(m->IngName(3), "");
}

// The values a failed load must leave as they were.
struct Snapshot {
    explicit Snapshot(const DataModel& m)
        : name(m.LocationName),
          folder(m.LocationFolder),
          calibFile(m.CalibFileName),
          growth(m.GrowthParam),
          tissue(m.TissueParam),
          units(m.Units),
          temps(m.WeekTemp),
          calibTemps(m.CalibTempByWeek),
          partAdj(m.PartAdj),
          carcFactor(m.CarcAdjFactor),
          parts(m.CustPartDef),
          matrix(m.NutMatrix),
          prices(m.IngPrice),
          traditional(m.TraditionalBreed),
          sex(m.FlockSex),
          diets(m.DietCount),
          ingredients(m.IngCount),
          flockSize(m.FlockSize) {}
    // The defaulted comparison covers every member, so a field added to the struct and its
    // constructor is compared without further work.
    bool operator==(const Snapshot&) const = default;

    std::string name, folder, calibFile;
    // Taking the types from DataModel keeps these copies in step when an array there changes its
    // size or element type.
    decltype(DataModel::GrowthParam) growth;
    decltype(DataModel::TissueParam) tissue;
    decltype(DataModel::Units) units;
    decltype(DataModel::WeekTemp) temps, calibTemps;
    decltype(DataModel::PartAdj) partAdj;
    decltype(DataModel::CarcAdjFactor) carcFactor;
    decltype(DataModel::CustPartDef) parts;
    decltype(DataModel::NutMatrix) matrix;
    decltype(DataModel::IngPrice) prices;
    bool traditional;
    int sex, diets, ingredients;
    long flockSize;
};

// Replaces line `line` (1-based) of a file, or cuts the file before it when text is null.
void editLine(const TempFolder& dir, const char* file, int line, const char* text) {
    std::string s = TempFolder::read(dir / file);
    std::size_t start = 0;
    for (int l = 1; l < line; ++l) start = s.find("\r\n", start) + 2;
    if (!text) {
        s.erase(start);
    } else {
        // The end excludes the CRLF, so the line keeps its break and the lines after it keep their
        // numbers.
        const std::size_t end = s.find("\r\n", start);
        s.replace(start, end - start, text);
    }
    dir.write(file, s);
}

TEST(LoadLocation, ABadFileIsNamedAndNothingIsLoaded) {
    const struct {
        const char* file;
        int line;          // 0: remove the file; -1: the file becomes text
        const char* text;  // null: cut the file before the line
        const char* says;  // what the message must hold besides the file name
    } cases[] = {
        {"North.clb", 0, nullptr, "Can not find the file "},
        {"North.clb", 21, nullptr, ""},
        {"North.clb", 3, " 41.863\tabc\t 5.226\t .054\t .17", "line 3"},
        {"North.clb", 9, "\"Energy\"\t 3000 ", "line 9"},
        {"North.clb", 7, "\"Change Age, days\"\t1\t2\t3\t4\t5\t6 ", "line 7"},
        {"North.clb", 12, "\"Energy Choice\"              9 ", "line 12"},
        {"North.clb", 30, " 11 \t 99 ", "line 30"},
        {"North.stg", 0, nullptr, "Can not find the file "},
        {"North.stg", 26, nullptr, ""},
        {"North.stg", 5, "heavy", "line 5"},
        {"North.stg", 7, " 7 ", "line 7"},
        {"North.stg", 10, "Diet End Age", "line 10"},
        {"NorthMatrix.txt", 9, nullptr, "Matrix.txt, line "},
        {"North.crc", -1, " 1\r\nBreast\t4.5\t 1\r\n40\r\n", "line 3"},
        {"NorthCarcCal.txt", -1, "1\t1.05\r\n17\t0.9\r\n", "line 2"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        writeNorth(*testing::northModel(dir.path()), dir);
        if (c.line == 0)
            std::filesystem::remove(dir / c.file);
        else if (c.line < 0)
            dir.write(c.file, c.text);
        else
            editLine(dir, c.file, c.line, c.text);
        // This case needs two files: a North.crc holding just 0 goes beside the yield factors, and
        // the message must still name NorthCarcCal.txt.
        if (std::string_view(c.file) == "NorthCarcCal.txt") dir.write("North.crc", " 0\r\n");
        auto m = previousLocation(dir);
        const Snapshot before(*m);
        // The full copy must be taken before the load, as LoadLocation works on the model in
        // place.
        const auto wholeBefore = std::make_unique<DataModel>(*m);

        const LoadResult r = LoadLocation(*m, "North");
        EXPECT_FALSE(r.ok) << c.file << " " << c.line;
        EXPECT_NE(r.message.find(c.file), std::string::npos) << r.message;
        // An empty `says` is found in any string, so those rows check the file name alone.
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_TRUE(Snapshot(*m) == before) << c.file << " " << c.line;
        // Not one value of the model moved, not only those above.
        EXPECT_TRUE(*m == *wholeBefore) << c.file << " " << c.line;
    }
}

}  // namespace
}  // namespace avistrel
