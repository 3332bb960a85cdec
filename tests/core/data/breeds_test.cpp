// The breed table from the breed database, the breed text file or the built-in list; the breed
// type of a location's breeds; Tab-separated number lines.
#include "core/data/breeds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/temp_folder.h"

namespace avistrel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const fs::path kFixtures = AVISTREL_FIXTURE_DIR;

// A model whose program folder is `folder`, holding the language file.
std::unique_ptr<DataModel> modelIn(const TempFolder& folder) {
    fs::copy_file(fs::path(AVISTREL_DATA_DIR) / "English.txt", folder / "English.txt");
    auto m = std::make_unique<DataModel>();
    m->ProgramFolder = folder.path().string();
    return m;
}

// The four curve parameters of one sex of a breed.
std::array<double, 4> curve(const DataModel& m, int sex, int breed) {
    return {m.BreedParams(0, sex, breed), m.BreedParams(1, sex, breed), m.BreedParams(2, sex, breed),
            m.BreedParams(3, sex, breed)};
}

TEST(BreedLoad, DatabaseGivesTheBreedsAndBothLanguagesTexts) {
    TempFolder folder;
    auto m = modelIn(folder);
    // Found whatever the letter case of its name.
    fs::copy_file(kFixtures / "breeds.mdb", folder / "kvodata1.MDB");
    const BreedLoad load = LoadBreeds(*m);
    EXPECT_EQ(load.source, BreedSource::Database);
    EXPECT_TRUE(load.problems.empty());
    EXPECT_FALSE(load.language.has_value()) << "the database brings the texts";

    EXPECT_EQ(curve(*m, kMales, 1), (std::array<double, 4>{41.5, 0.9, 5.4, 0.061}));
    EXPECT_EQ(curve(*m, kFemales, 1), (std::array<double, 4>{40.25, 0.88, 5.1, 0.066}));
    EXPECT_EQ(m->BreedNames(1), "Test Lean Line");
    EXPECT_EQ(m->BreedCount, 2);
    EXPECT_EQ(m->BreedYieldAdj(2), 0.128);
    // The built-in breast-meat breeds are not marked over the database's own values.
    EXPECT_EQ(m->BreedYieldAdj(3), 0);
    EXPECT_EQ(m->BreedYieldAdj(13), 0);

    EXPECT_EQ(m->Lingafranca(0, 312), "Protein");
    EXPECT_EQ(m->Lingafranca(1, 312), "Proteína");
    EXPECT_NE(m->Lingafranca(1, 337).find("localização"), std::string::npos);
    EXPECT_EQ(m->Lingafranca(1, 800), "Último texto");
}

// The breed database with its text table renamed: the breeds read, then the texts are missing.
std::string databaseWithoutTexts() {
    std::string bytes = TempFolder::read(kFixtures / "breeds.mdb");
    const std::string trans("T\0r\0a\0n\0s\0", 10);
    const auto at = bytes.find(trans);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) bytes[at + 8] = 'x';
    return bytes;
}

TEST(BreedLoad, DatabaseThatFailsPartWayChangesNothing) {
    TempFolder folder;
    auto m = modelIn(folder);
    folder.write("KvoData1.mdb", databaseWithoutTexts());
    SetBreedNames(*m);
    const auto before = std::make_unique<DataModel>(*m);
    const BreedDatabaseRead read = LoadBreedsFromDatabase(*m);
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("KvoData1.mdb"), std::string::npos) << read.error;
    EXPECT_EQ(m->BreedNames, before->BreedNames);
    EXPECT_EQ(m->BreedParams, before->BreedParams);
    EXPECT_EQ(m->BreedYieldAdj, before->BreedYieldAdj);
    EXPECT_EQ(m->BreedCount, 14);

    // The same database replaced by a sound one reads on demand.
    fs::copy_file(kFixtures / "breeds.mdb", folder / "KvoData1.mdb", fs::copy_options::overwrite_existing);
    EXPECT_TRUE(ReloadBreedData(*m).ok);
    EXPECT_EQ(m->BreedCount, 2);
    EXPECT_EQ(m->Lingafranca(1, 800), "Último texto");
}

// A growth curve or breast-yield adjustment the calibration numbers would refuse refuses the
// database, naming its table, record and field, and nothing of it is taken.
TEST(BreedLoad, DatabaseWithAValueOutOfItsRangeChangesNothing) {
    TempFolder folder;
    auto m = modelIn(folder);
    std::string bytes = TempFolder::read(kFixtures / "breeds.mdb");
    const double w0 = 41.5;  // the males' start weight of breed 1, made negative
    std::string sought(sizeof w0, '\0');
    std::memcpy(sought.data(), &w0, sizeof w0);
    const auto at = bytes.find(sought);
    ASSERT_NE(at, std::string::npos);
    const double negative = -w0;
    std::memcpy(bytes.data() + at, &negative, sizeof negative);
    folder.write("KvoData1.mdb", bytes);
    SetBreedNames(*m);
    const auto before = std::make_unique<DataModel>(*m);
    const BreedDatabaseRead read = LoadBreedsFromDatabase(*m);
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("KvoData1.mdb: table BreedData, record "), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(": B0, start weight in g -41.5 lies outside its range 0.1 to 1000"),
              std::string::npos)
        << read.error;
    EXPECT_EQ(m->BreedNames, before->BreedNames);
    EXPECT_EQ(m->BreedParams, before->BreedParams);
    EXPECT_EQ(m->BreedYieldAdj, before->BreedYieldAdj);
}

TEST(BreedLoad, UnreadableDatabaseFallsBackToTheTextFile) {
    TempFolder folder;
    auto m = modelIn(folder);
    folder.write("KvoData1.mdb", std::string(8192, 'x'));
    folder.write("BrdData.Txt",
                 "\"General\",43.356,0.797,6.472,0.078\r\n\"General\",45.168,0.823,5.991,0.073\r\n"
                 "\"Line A, lean\",40,0.9,5.3,0.06\r\n\"Line A, lean\",41,0.91,5.2,0.061\r\n"
                 "Line B,39,0.8,5.1,0.05\r\nLine B,38,0.81,5,0.052\r\n");
    const BreedLoad load = LoadBreeds(*m);
    EXPECT_EQ(load.source, BreedSource::TextFile);
    ASSERT_EQ(load.problems.size(), 1u);
    EXPECT_NE(load.problems[0].find("KvoData1.mdb"), std::string::npos);
    ASSERT_TRUE(load.language.has_value());
    EXPECT_TRUE(load.language->loaded);

    EXPECT_EQ(m->BreedCount, 2);
    EXPECT_EQ(m->BreedNames(1), "Line A, lean");
    EXPECT_EQ(m->BreedNames(2), "Line B");
    EXPECT_EQ(curve(*m, kMales, 1), (std::array<double, 4>{40, 0.9, 5.3, 0.06}));
    EXPECT_EQ(curve(*m, kFemales, 2), (std::array<double, 4>{38, 0.81, 5, 0.052}));
    for (int b : {3, 7, 13}) EXPECT_EQ(m->BreedYieldAdj(b), 0.128) << b;
}

TEST(BreedLoad, TextFileKeepsItsCompleteBreeds) {
    auto breed = [](int i) {
        const std::string name = "\"Breed " + std::to_string(i) + "\"";
        return name + ",40,0.9,5.3,0.06\r\n" + name + ",41,0.91,5.2,0.061\r\n";
    };
    std::string many;
    for (int i = 0; i < 40; ++i) many += breed(i);
    const struct {
        const char* what;
        std::string text;
        BreedSource source;
        int count;
        bool problem;
        const char* says = nullptr;  // what the problem says, when it matters
    } cases[] = {
        {"cut inside the third breed", breed(0) + breed(1) + "\"Breed 2\",40,0.9", BreedSource::TextFile, 1,
         true},
        {"a number that is none", breed(0) + "\"Breed 1\",4x,0.9,5.3,0.06\r\n", BreedSource::TextFile, 0,
         true},
        {"more breeds than the table holds", many, BreedSource::TextFile, 35, true},
        {"empty", "", BreedSource::BuiltIn, 14, false},
        {"not even one breed", "\"Breed 0\",40,0.9\r\n", BreedSource::BuiltIn, 14, true},
        // A curve held to the calibration numbers' ranges; four zeros are a sex without a curve.
        {"a curve out of its range",
         breed(0) + "\"Breed 1\",40,0.9,5.3,-0.06\r\n\"Breed 1\",41,0.91,5.2,0.06\r\n", BreedSource::TextFile,
         0, true, "BrdData.Txt, line 3: B3 -0.06 lies outside its range"},
        {"a breed without a female curve",
         breed(0) + "\"Breed 1\",40,0.9,5.3,0.06\r\n\"Breed 1\",0,0,0,0\r\n", BreedSource::TextFile, 1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        auto m = modelIn(folder);
        folder.write("BrdData.Txt", c.text);
        const BreedLoad load = LoadBreeds(*m);
        EXPECT_EQ(load.source, c.source);
        EXPECT_EQ(m->BreedCount, c.count);
        EXPECT_EQ(!load.problems.empty(), c.problem);
        if (c.says) {
            ASSERT_FALSE(load.problems.empty());
            EXPECT_NE(load.problems[0].find(c.says), std::string::npos) << load.problems[0];
        }
        if (c.source == BreedSource::TextFile) {
            EXPECT_EQ(m->BreedNames(c.count), "Breed " + std::to_string(c.count));
        }
    }
}

TEST(BreedLoad, BuiltInTableWhenNothingIsInTheFolder) {
    TempFolder folder;
    auto m = std::make_unique<DataModel>();
    m->ProgramFolder = folder.path().string();
    const BreedLoad load = LoadBreeds(*m);
    EXPECT_EQ(load.source, BreedSource::BuiltIn);
    EXPECT_TRUE(load.problems.empty());
    // Without a language file the window must be told so.
    ASSERT_TRUE(load.language.has_value());
    EXPECT_FALSE(load.language->loaded);

    EXPECT_EQ(m->BreedCount, 14);
    EXPECT_EQ(m->BreedParams(0, kMales, 4), 42);
    EXPECT_EQ(m->BreedParams(0, kFemales, 4), 42);
    EXPECT_EQ(m->BreedYieldAdj(13), 0.128);
    EXPECT_EQ(m->BreedYieldAdj(12), 0);
    EXPECT_EQ(curve(*m, kMales, 7), (std::array<double, 4>{40.876, 0.842, 5.065, 0.073}));
    EXPECT_EQ(curve(*m, kFemales, 7), curve(*m, kMales, 6));
    EXPECT_EQ(curve(*m, kMales, 14), (std::array<double, 4>{43.7046, 0.8603, 5.0202, 0.07}));
    EXPECT_EQ(m->BreedNames(0), "General");
    EXPECT_EQ(m->BreedNames(13), "Arbor Acres Plus");
}

TEST(BreedLoad, ReloadWithoutADatabaseChangesNothing) {
    TempFolder folder;
    auto m = modelIn(folder);
    LoadBreeds(*m);
    const auto before = std::make_unique<DataModel>(*m);
    const BreedDatabaseRead read = ReloadBreedData(*m);
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.error.empty());
    EXPECT_EQ(m->BreedParams, before->BreedParams);
    EXPECT_EQ(m->BreedCount, before->BreedCount);
}

TEST(TabLine, CountsTheTabsAndRoundsTheNumbersAfterThem) {
    const struct {
        const char* line;
        int count;
        std::vector<int> fields;
    } cases[] = {
        {"Diets\t3\t5", 2, {3, 5}}, {"  Ages\t2.5\t3.5\t7,6\t-1.5  ", 4, {2, 4, 8, -2}},
        {"\t\t12", 2, {0, 12}},     {"One\t1\t2\t3\t4\t5\t6\t7\t8", 6, {1, 2, 3, 4, 5, 6}},
        {"No numbers", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto m = std::make_unique<DataModel>();
        m->PhaseColumns = 3;
        EXPECT_EQ(ParseTabLine(*m, c.line), c.count);
        EXPECT_EQ(m->PhaseColumns, c.count);
        for (std::size_t k = 0; k < c.fields.size(); ++k) EXPECT_EQ(m->TabFieldCount(k), c.fields[k]) << k;
    }
    auto m = std::make_unique<DataModel>();
    EXPECT_THROW(ParseTabLine(*m, "Ages\t1E+20"), std::out_of_range);
}

TEST(BreedType, BreedsFillAMissingTissueCoefficientAndMarkTraditionalBreeds) {
    const struct {
        int male, female;
        double tissue;     // the location's female coefficient, 0 when it gave none
        double expected;   // the coefficient afterwards
        bool traditional;  // the mark afterwards
    } cases[] = {
        {3, 5, 0, 0.24, true},        // one lean and one traditional breed: their mean
        {11, 13, 0, 0.22, false},     // both lean
        {0, 5, 0, 0.26, true},        // both traditional
        {11, 11, 0.22, 0.22, false},  // the location's own coefficient stays
        {11, 11, 0.25, 0.25, true},
    };
    for (const auto& c : cases) {
        auto m = std::make_unique<DataModel>();
        m->BreedMale = c.male;
        m->BreedFemale = c.female;
        m->TissueParam(kFemales, 1) = c.tissue;
        SetBreedTypeCoefficients(*m);
        EXPECT_DOUBLE_EQ(m->TissueParam(kFemales, 1), c.expected) << c.male << "/" << c.female;
        EXPECT_EQ(m->TraditionalBreed, c.traditional) << c.male << "/" << c.female;
    }
}

TEST(BreedType, BreastYieldAdjustmentGoesToTheChosenBreedsThatCarryOne) {
    auto m = std::make_unique<DataModel>();
    m->BreedMale = 12;
    m->BreedFemale = 7;
    SetBreedTypeCoefficients(*m);
    EXPECT_EQ(m->BreedYieldAdj(12), 0.128);
    EXPECT_EQ(m->BreedYieldAdj(7), 0.128);
    EXPECT_EQ(m->BreedYieldAdj(3), 0);
}

}  // namespace
}  // namespace avistrel
