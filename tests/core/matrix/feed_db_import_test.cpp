// The feed-formulation database import: the database read by nutrient number, databases refused,
// the matching and its file, and the import saved as a location that loads and runs Current Calc.
#include "core/matrix/feed_db_import.h"

#include <gtest/gtest.h>

#include "core/data/location_files.h"
#include "core/data/location_load.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/formulation/restriction_file.h"
#include "support/current_calc_fixture.h"
#include "support/english_texts.h"
#include "support/feed_db_fixture.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

namespace fs = std::filesystem;
using platform::JetTable;
using platform::JetValue;

fs::path fixture(const char* name) { return fs::path(AVISTREL_FIXTURE_DIR) / name; }

FeedDbTables fixtureTables() { return testing::feedDbFixtureTables(); }

// A copy of a table with one field of one row replaced, or with a row added.
JetTable withValue(const JetTable& t, std::size_t row, int field, JetValue v) {
    std::vector<JetTable::Row> rows = t.rows();
    if (row >= rows.size()) rows.resize(row + 1, rows.back());
    rows[row][static_cast<std::size_t>(field)] = std::move(v);
    return JetTable(t.name(), t.columns(), rows);
}

int ingredientNumber(const FeedDbImport& im, long id) {
    for (std::size_t i = 0; i < im.ingredients.size(); ++i)
        if (im.ingredients[i].id == id) return static_cast<int>(i);
    ADD_FAILURE() << "no ingredient " << id;
    return 0;
}

TEST(FeedDbImportTest, ReadsEveryValueUnderItsOwnNutrientNumber) {
    const FeedDbRead read = importFeedDatabase(fixture("feeddb.mdb"));
    ASSERT_TRUE(read.import) << read.error;
    const FeedDbImport& im = *read.import;

    ASSERT_EQ(im.ingredients.size(), 5u);
    EXPECT_EQ(im.ingredients[0].name, "Corn Yellow");
    EXPECT_DOUBLE_EQ(im.ingredients[0].price, 0.18);
    EXPECT_EQ(im.ingredients[ingredientNumber(im, 103)].name, "Soy oil");  // no second name part
    EXPECT_EQ(im.ingredients[ingredientNumber(im, 104)].price, 0);         // no price

    // Nutrient 1 is the price row and 9 is missing; "Ca", a name of two letters, is offered like any
    // other, and 25 lies beyond the record count and is still listed.
    std::vector<int> numbers;
    for (const DbNutrient& n : im.nutrients) numbers.push_back(n.number);
    EXPECT_EQ(numbers,
              (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25}));
    ASSERT_NE(im.nutrient(16), nullptr);
    EXPECT_EQ(im.nutrient(16)->label.rfind("16 Ca", 0), 0u) << im.nutrient(16)->label;
    ASSERT_NE(im.nutrient(25), nullptr);
    EXPECT_EQ(im.nutrient(25)->label, "25 Linoleic acid %");
    EXPECT_EQ(im.nutrient(2)->label, "2 ME Poultry kcal/kg");

    // Values are keyed by number: after the gap at 9, nutrient 10 is still phenylalanine.
    const auto& corn = im.values[0];
    EXPECT_DOUBLE_EQ(corn.at(10), 0.38);
    EXPECT_DOUBLE_EQ(corn.at(25), 2.2);
    EXPECT_DOUBLE_EQ(corn.at(2), 3350);
    EXPECT_EQ(corn.count(1), 0u);

    ASSERT_EQ(im.specs.size(), 3u);
    EXPECT_EQ(im.specs[0].name, "1Starter");
    EXPECT_DOUBLE_EQ(im.specs[2].cost, 0.27);
    EXPECT_DOUBLE_EQ(im.nutrientLimits(1, kMin, 2), 3000);
    EXPECT_DOUBLE_EQ(im.nutrientLimits(1, kMax, 2), 3050);
    EXPECT_DOUBLE_EQ(im.nutrientLimits(3, kMin, 3), 18);
    EXPECT_DOUBLE_EQ(im.ingredientLimits(3, kMin, ingredientNumber(im, 101) + 1), 30);
    EXPECT_DOUBLE_EQ(im.ingredientLimits(3, kMax, ingredientNumber(im, 103) + 1), 6);
    // Specification 99 and ingredient 999 are not imported: their records are left out, and the
    // protein limit of 99 lands in no diet.
    EXPECT_EQ(im.skippedRecords, 2);
    EXPECT_DOUBLE_EQ(im.nutrientLimits(0, kMin, 3), 0);
    EXPECT_TRUE(im.restrictExists(2));
    EXPECT_FALSE(im.restrictExists(4));

    // Solution values: nutrient 1 and the unlisted 77 have no place.
    for (const DbSolutionValue& v : im.solution) EXPECT_TRUE(v.number != 1 && v.number != 77);
    EXPECT_EQ(im.solution.size(), 7u);
}

TEST(FeedDbImportTest, RefusesADatabaseBeyondTheProgramsLimitsNamingTheTable) {
    const FeedDbTables good = fixtureTables();
    struct Case {
        const char* what;
        FeedDbTables tables;
        std::vector<std::string> named;
    };
    std::vector<Case> cases;
    {
        FeedDbTables t = good;
        for (std::size_t r = 5; r < 101; ++r)
            t.ingredients = withValue(t.ingredients, r, 0, JetValue(2000.0 + static_cast<double>(r)));
        cases.push_back({"101 ingredients", t, {"mst_IngredientHeader", "100"}});
    }
    {
        FeedDbTables t = good;
        for (std::size_t r = 3; r < 6; ++r)
            t.specifications = withValue(t.specifications, r, 3, JetValue(10.0 + static_cast<double>(r)));
        cases.push_back({"6 specifications", t, {"mst_SpecHeader", "5"}});
    }
    {
        FeedDbTables t = good;
        t.specNutrients = withValue(t.specNutrients, 0, 2, JetValue(122.0));
        cases.push_back({"nutrient 122", t, {"SpecwithNuts", "122"}});
    }
    {
        FeedDbTables t = good;
        t.ingredients = withValue(t.ingredients, 1, 3, JetValue(std::string("cheap")));
        cases.push_back({"a price in words", t, {"mst_IngredientHeader", "cheap"}});
    }
    {
        FeedDbTables t = good;
        t.nutrientValues = JetTable("mst_IngredientNutValues", {"value", "number", "ingredient"}, {});
        cases.push_back({"value columns renamed", t, {"mst_IngredientNutValues", "mst_ingredient_id"}});
    }
    for (const Case& c : cases) {
        const FeedDbRead read = importFeedTables(c.tables, "user.mdb");
        EXPECT_FALSE(read.import) << c.what;
        for (const std::string& s : c.named)
            EXPECT_NE(read.error.find(s), std::string::npos) << c.what << ": " << read.error;
        EXPECT_EQ(read.error.rfind("user.mdb", 0), 0u) << read.error;
    }

    for (const char* file : {"feeddb-toolarge.mdb", "feeddb-missing-table.mdb"}) {
        const FeedDbRead read = importFeedDatabase(fixture(file));
        EXPECT_FALSE(read.import) << file;
        EXPECT_NE(read.error.find(file), std::string::npos) << read.error;
    }
    EXPECT_NE(importFeedDatabase(fixture("feeddb-missing-table.mdb")).error.find("SpecwithNuts"),
              std::string::npos);
    EXPECT_FALSE(importFeedDatabase(fixture("no-such-file.mdb")).import);
}

TEST(FeedDbImportTest, NumbersStoredAsTextMayCarryADecimalComma) {
    FeedDbTables t = fixtureTables();
    t.ingredients = withValue(t.ingredients, 0, 3, JetValue(std::string("0,185")));
    t.specNutrients = withValue(t.specNutrients, 2, 5, JetValue(std::string(" 1,28 ")));
    const FeedDbRead read = importFeedTables(t, "user.mdb");
    ASSERT_TRUE(read.import) << read.error;
    EXPECT_DOUBLE_EQ(read.import->ingredients[0].price, 0.185);
    EXPECT_DOUBLE_EQ(read.import->nutrientLimits(1, kMin, 6), 1.28);
}

// The window's state on a program folder of its own, with the fixture database chosen.
struct FeedDbWindowTest : ::testing::Test {
    avistrel::testing::TempFolder folder;
    std::unique_ptr<DataModel> model = avistrel::testing::englishModel();
    DataModel& m = *model;
    ScriptedPrompter prompter;
    FeedDbWindow w;
    SettingsFlock flock;

    void SetUp() override {
        flock.liveWeightText = "2.4";
        m.ProgramFolder = folder.path().string() + "/";
        m.Lingafranca(0, kTextDatabaseNotImported) = "This database cannot be imported:";
        m.Lingafranca(0, kTextDatabaseRecordsLeftOut) = "Records left out:";
        prepareFeedDbWindow(m, w);
    }
    // Reads the fixture database; useList answers the offer of a matching file, when there is one.
    void read(std::optional<bool> useList = std::nullopt) {
        w.database = fixture("feeddb.mdb");
        prompter.expectMessage("Records left out: 2");
        if (useList) prompter.expectYesNo("There is a list of Nutrients, do you want to use it", *useList);
        ASSERT_TRUE(readFeedDatabase(m, w, prompter));
    }
    const Grid& target() const { return w.GridTarget; }
};

TEST_F(FeedDbWindowTest, ShowsTheDatabasesNutrientsBesideTheProgramsRows) {
    prompter.expectOpenFile("Select DataBase", fixture("feeddb.mdb"))
        .expectMessage("DataBase File Name is " + fixture("feeddb.mdb").string());
    m.Lingafranca(0, 1107) = "Select DataBase";
    ASSERT_TRUE(chooseFeedDatabase(m, w, prompter));
    read();
    EXPECT_TRUE(prompter.done());

    EXPECT_EQ(w.Grid1.textMatrix(1, 0), "2 ME Poultry kcal/kg");
    EXPECT_EQ(w.Grid1.textMatrix(1, 1), "Restrict Exist");
    EXPECT_EQ(w.Grid1.textMatrix(3, 0), "4 Arginine %");
    EXPECT_EQ(w.Grid1.textMatrix(3, 1), "");
    EXPECT_EQ(w.Grid1.textMatrix(14, 0).rfind("16 Ca", 0), 0u) << "a short name is offered too";
    EXPECT_EQ(w.Grid1.textMatrix(19, 0), "25 Linoleic acid %");
    EXPECT_EQ(target().textMatrix(1, 1), "1 Feed Cost");
    EXPECT_EQ(target().textMatrix(2, 0), "ENERGY");
    EXPECT_EQ(target().textMatrix(15, 0), "VALINE");
    EXPECT_EQ(target().textMatrix(16, 0), "Start Other Nutrients here");
    EXPECT_GE(target().rows(), 20);
    EXPECT_FALSE(readyToSave(target()));

    // In Portuguese the headings and notes change and the nutrients stay; and back.
    testing::useShippedPortuguese(m);
    for (const int language : {1, 0}) {
        m.Language = language;
        labelFeedDbGrids(m, w);
        EXPECT_EQ(w.Grid1.textMatrix(0, 0),
                  language ? "Nutrientes do Banco de Dados" : "Nutrients of the DataBase");
        EXPECT_EQ(w.Grid1.textMatrix(1, 1), language ? "Restrição Existe" : "Restrict Exist");
        EXPECT_EQ(w.Grid1.textMatrix(3, 1), "");
        EXPECT_EQ(target().textMatrix(16, 0),
                  language ? "Comece Outros Nutrientes aqui" : "Start Other Nutrients here");
        EXPECT_EQ(w.Grid1.textMatrix(1, 0), "2 ME Poultry kcal/kg");
        EXPECT_EQ(target().textMatrix(1, 1), "1 Feed Cost");
    }

    // A refused database is told and leaves the import as it was.
    w.database = fixture("feeddb-toolarge.mdb");
    prompter.expectMessage(
        "This database cannot be imported:\nfeeddb-toolarge.mdb: table mst_IngredientHeader holds more "
        "ingredients "
        "than the program takes (100)");
    EXPECT_FALSE(readFeedDatabase(m, w, prompter));
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    ASSERT_TRUE(w.import);
    EXPECT_EQ(w.import->ingredients.size(), 5u);
    EXPECT_EQ(w.Grid1.textMatrix(1, 0), "2 ME Poultry kcal/kg");
}

TEST_F(FeedDbWindowTest, DropDoubleClickAndUndoFillTheMatchColumn) {
    read();
    // Three selected nutrients dropped on row 4 fill rows 4, 5 and 6.
    dropMatches(w, 4, "4 Arginine %\t\r\n5 Histidine %\t\r\n6 Lysine %\tRestrict Exist");
    EXPECT_EQ(target().textMatrix(4, 1), "4 Arginine %");
    EXPECT_EQ(target().textMatrix(5, 1), "5 Histidine %");
    EXPECT_EQ(target().textMatrix(6, 1), "6 Lysine %");
    EXPECT_EQ(target().textMatrix(7, 1), "");

    // A double click puts Grid1's current nutrient there; energy and protein without lysine is
    // not enough to save.
    dropMatches(w, 6, "");
    target();
    w.Grid1.setRow(1);
    matchCurrentNutrient(w, 2);
    w.Grid1.setRow(2);
    matchCurrentNutrient(w, 3);
    EXPECT_EQ(target().textMatrix(2, 1), "2 ME Poultry kcal/kg");
    EXPECT_EQ(target().textMatrix(3, 1), "3 Crude protein %");
    EXPECT_TRUE(readyToSave(target()));

    // Undo puts back what the last drop replaced; a second Undo empties the cell and it stays so.
    dropMatches(w, 3, "25 Linoleic acid %");
    EXPECT_EQ(target().textMatrix(3, 1), "25 Linoleic acid %");
    undoMatch(w);
    EXPECT_EQ(target().textMatrix(3, 1), "3 Crude protein %");
    undoMatch(w);
    EXPECT_EQ(target().textMatrix(3, 1), "");
    undoMatch(w);
    EXPECT_EQ(target().textMatrix(3, 1), "");
    EXPECT_FALSE(readyToSave(target()));

    // A drop running past the last row keeps what fits.
    const int last = target().rows() - 1;
    dropMatches(w, last, "18 Available P %\r\n19 Sodium %");
    EXPECT_EQ(target().textMatrix(last, 1), "18 Available P %");
}

TEST_F(FeedDbWindowTest, MatchingFileKeepsTheRowsUpToTheFirstGap) {
    read();
    Grid& t = w.GridTarget;
    t.setTextMatrix(2, 1, "2 ME Poultry kcal/kg");
    t.setTextMatrix(3, 1, "3 Crude protein %");
    t.setTextMatrix(5, 1, "12 Lysine %");
    t.setTextMatrix(4, 1, "4 Arginine %");
    t.setTextMatrix(7, 1, "13 Threonine %");  // after the gap at row 6: not kept
    const std::vector<std::string> lines = matchFileLines(t);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], " 2            2 ME Poultry kcal/kg");
    EXPECT_EQ(lines[3], " 5 " + std::string(11, ' ') + "12 Lysine %");

    // The file read back on the next import, when the user wants it; rows beyond the grid are
    // skipped and counted.
    std::vector<std::string> file = lines;
    file.push_back(" 400          20 Crude fibre %");
    writeTextLines(fs::path(m.ProgramFolder) / kMatchFileName, file);
    // A re-read keeps the matches made so far; a new window without the list has none but the price.
    read(false);
    EXPECT_EQ(target().textMatrix(7, 1), "13 Threonine %");
    w = FeedDbWindow{};
    prepareFeedDbWindow(m, w);
    read(false);
    EXPECT_EQ(target().textMatrix(2, 1), "");
    EXPECT_EQ(target().textMatrix(1, 1), "1 Feed Cost");

    read(true);
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(target().textMatrix(2, 1), "2 ME Poultry kcal/kg");
    EXPECT_EQ(target().textMatrix(5, 1), "12 Lysine %");
    EXPECT_EQ(target().textMatrix(7, 1), "");
    Grid copy = t;
    const MatchFileRead again = readMatchFile(fs::path(m.ProgramFolder) / kMatchFileName, copy);
    EXPECT_EQ(again.rowsRead, 4);
    EXPECT_EQ(again.rowsSkipped, 1);

    // A damaged file names its line and changes nothing.
    const fs::path bad = folder.write("bad.txt", " 2            2 ME\r\nEnergy here\r\n");
    Grid before = t;
    t.setTextMatrix(2, 1, "kept");
    const MatchFileRead damaged = readMatchFile(bad, t);
    EXPECT_FALSE(damaged.ok);
    EXPECT_NE(damaged.message.find("line 2"), std::string::npos) << damaged.message;
    EXPECT_EQ(t.textMatrix(2, 1), "kept");
}

// A location in force (the Current Calc fixture's farm, in a folder of its own) and the import
// window beside it, its program folder another folder.
struct FeedDbSaveTest : ::testing::Test, avistrel::testing::CurrentCalcFixture {
    avistrel::testing::TempFolder program;
    FeedDbWindow w;
    SettingsFlock flock;

    void SetUp() override {
        flock.liveWeightText = "2.4";
        fs::create_directories(program / "farm");
        m.ProgramFolder = program.path().string() + "/";
        m.LocationFolder = (program / "farm").string() + "/";
        m.LocationName = "Farm";
        m.Lingafranca(0, 165) = "A new file will be created: ";
        m.Lingafranca(0, 164) = "This file exists and will be replaced: ";
        m.Lingafranca(0, kTextMatrixFileLead) = "Ingredient Matrix - ";
        m.Lingafranca(0, kTextDatabaseRecordsLeftOut) = "Records left out:";
        prepareFeedDbWindow(m, w);
        w.database = fixture("feeddb.mdb");
        prompter.expectMessage("Records left out: 2");
        ASSERT_TRUE(readFeedDatabase(m, w, prompter));
        // Energy, protein and the amino acids matched as a nutritionist would; row 16 on the
        // database's calcium-free order: available phosphorus.
        const char* matches[] = {"2 ME Poultry kcal/kg", "3 Crude protein %",
                                 "4 Arginine %",         "5 Histidine %",
                                 "6 Lysine %",           "7 Tryptophan %",
                                 "8 Phe+Tyr %",          "10 Phenylalanine %",
                                 "11 Met+Cys %",         "12 Methionine %",
                                 "13 Threonine %",       "14 Leucine %",
                                 "15 Isoleucine %",      "",
                                 "18 Available P %"};
        for (int r = 2; r <= 16; ++r) w.GridTarget.setTextMatrix(r, 1, matches[r - 2]);
    }
    // The location in force as it was before the save: its model and its diets.
    void expectLocationInForce(const DataModel& before, const Grid& feedBefore, const Grid& calibFeedBefore) {
        EXPECT_EQ(m.LocationName, before.LocationName);
        EXPECT_EQ(m.LocationFolder, before.LocationFolder);
        EXPECT_EQ(m.IngCount, before.IngCount);
        EXPECT_EQ(m.NutCount, before.NutCount);
        EXPECT_EQ(m.DietCount, before.DietCount);
        EXPECT_TRUE(m.NutMatrix == before.NutMatrix);
        EXPECT_TRUE(m.IngName == before.IngName);
        EXPECT_TRUE(m.NutRestrict == before.NutRestrict);
        EXPECT_TRUE(m.IngRestrict == before.IngRestrict);
        EXPECT_TRUE(m.SolNutValue == before.SolNutValue);
        EXPECT_EQ(g.GridCurrFeed.saveText(), feedBefore.saveText());
        EXPECT_EQ(g.GridCalibFeed.saveText(), calibFeedBefore.saveText());
    }
    void expectSaveQuestions(const std::string& name) {
        prompter.expectInput("Enter your Location Name", name);
        prompter.expectInput(
            "Ingredient Matrix - A new file will be created: " + (program / (name + "Matrix.txt")).string(),
            std::nullopt);
    }
};

TEST_F(FeedDbSaveTest, CancellingLeavesTheLocationInForceAsItWas) {
    const DataModel before = m;
    const Grid feedBefore = g.GridCurrFeed;
    const Grid calibFeedBefore = g.GridCalibFeed;
    for (std::optional<std::string> answer : {std::optional<std::string>(), std::optional<std::string>("")}) {
        prompter.expectInput("Enter your Location Name", answer);
        EXPECT_EQ(saveImportAsLocation(m, g, w, prompter, "12/12/26", flock).status,
                  FeedDbSave::Status::Cancelled);
    }
    // Cancelling the matrix file's name, too, after the name was given.
    expectSaveQuestions("Imported");
    EXPECT_EQ(saveImportAsLocation(m, g, w, prompter, "12/12/26", flock).status,
              FeedDbSave::Status::Cancelled);
    EXPECT_TRUE(prompter.done());

    expectLocationInForce(before, feedBefore, calibFeedBefore);
    // Only the matching file was written.
    EXPECT_TRUE(fs::exists(program / kMatchFileName));
    EXPECT_FALSE(fs::exists(program / "ImportedMatrix.txt"));
    EXPECT_FALSE(fs::exists(program / "Importedrestrict.dat"));
}

// The diet file, the last file the save writes, cannot be written (a folder stands in its place): the
// user is told, and the program goes on with the location in force, as after a cancel.
TEST_F(FeedDbSaveTest, ADietFileThatCannotBeWrittenLeavesTheLocationInForceAsItWas) {
    const DataModel before = m;
    const Grid feedBefore = g.GridCurrFeed;
    const Grid calibFeedBefore = g.GridCalibFeed;
    fs::create_directories(program / "Imported.dts");
    prompter.expectInput("Enter your Location Name", "Imported")
        .expectInput(
            "Ingredient Matrix - A new file will be created: " + (program / "ImportedMatrix.txt").string(),
            (program / "ImportedMatrix.txt").string())
        .expectInput("A new file will be created: " + (program / "Importedrestrict.dat").string(),
                     (program / "Importedrestrict.dat").string());
    EXPECT_EQ(saveImportAsLocation(m, g, w, prompter, "12/12/26", flock).status, FeedDbSave::Status::Failed);
    // The failure is told, naming the file.
    ASSERT_EQ(prompter.problems().size(), 1u) << ::testing::PrintToString(prompter.problems());
    EXPECT_NE(prompter.shown().back().find("Imported.dts"), std::string::npos) << prompter.shown().back();
    expectLocationInForce(before, feedBefore, calibFeedBefore);
    EXPECT_FALSE(w.saved);
}

TEST_F(FeedDbSaveTest, SavedLocationHoldsTheImportAndRunsCurrentCalc) {
    prompter.expectInput("Enter your Location Name", "Imported")
        .expectInput(
            "Ingredient Matrix - A new file will be created: " + (program / "ImportedMatrix.txt").string(),
            (program / "ImportedMatrix.txt").string())
        .expectInput("A new file will be created: " + (program / "Importedrestrict.dat").string(),
                     (program / "Importedrestrict.dat").string())
        .expectMessage(
            "The Matrix, Ingredient Restrictions and Nutrient Restrictions have been saved.  Diets have not, "
            "after calibration, save Calibration will save the diets");
    const FeedDbSave saved = saveImportAsLocation(m, g, w, prompter, "12/12/26", flock);
    ASSERT_EQ(saved.status, FeedDbSave::Status::Saved) << ::testing::PrintToString(prompter.shown());
    EXPECT_TRUE(prompter.done());

    // The model: names up to the first row without a match (row 15, valine, was left unmatched and
    // keeps the program's name with no values), values and limits by matched number.
    EXPECT_EQ(m.LocationName, "Imported");
    EXPECT_EQ(m.LocationFolder, m.ProgramFolder);
    EXPECT_EQ(m.IngCount, 5);
    EXPECT_EQ(m.NutCount, 16);
    EXPECT_EQ(m.NutName(2), "2 ME Poultry kcal/kg");
    EXPECT_EQ(m.NutName(15), "VALINE");
    EXPECT_EQ(m.NutName(16), "18 Available P %");
    EXPECT_EQ(m.NutName(17), "");
    EXPECT_DOUBLE_EQ(m.NutMatrix(1, 1), 100);
    EXPECT_DOUBLE_EQ(m.NutMatrix(2, 1), 3350);
    EXPECT_DOUBLE_EQ(m.NutMatrix(9, 1), 0.38);  // phenylalanine, number 10
    EXPECT_DOUBLE_EQ(m.NutMatrix(15, 1), 0);
    EXPECT_DOUBLE_EQ(m.NutMatrix(16, 1), 0.08);
    EXPECT_EQ(m.IngName(6), "");
    EXPECT_EQ(m.DietCount, 3);
    // Matrix nutrient n's limits are restriction item n - 1: the formulation sees the energy
    // minimum as the energy minimum.
    EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, 1), 3000);
    EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMax, 1), 3050);
    EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, 2), 22);
    EXPECT_DOUBLE_EQ(m.NutRestrict(2, kMin, 5), 1.15);   // lysine, matrix row 6
    EXPECT_DOUBLE_EQ(m.NutRestrict(3, kMin, 15), 0.38);  // available P, matrix row 16
    EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMax, avistrel::testing::kCalciumItem),
                     0);  // the farm's calcium limit is gone
    EXPECT_DOUBLE_EQ(m.IngRestrict(3, kMin, 1), 30);
    EXPECT_DOUBLE_EQ(m.IngRestrict(1, kMax, 3), 4);
    EXPECT_DOUBLE_EQ(m.SolNutValue(1, 3), 22.4);

    // The main window's diet grids and the diet file, 18 lines a diet.
    EXPECT_EQ(g.GridCurrFeed.textMatrix(0, 1), "1Starter");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(4, 0), "2 ME Poultry kcal/kg");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(4, 2), "3100");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(5, 1), "22.40");  // the solution's protein over the minimum
    EXPECT_EQ(g.GridCalibFeed.textMatrix(5, 1), "22.40");
    const std::vector<std::string> dts = readTextLines(program / "Imported.dts");
    ASSERT_EQ(dts.size(), 54u);
    EXPECT_EQ(dts[0], "Diet Type\t1Starter");
    EXPECT_EQ(dts[1], "Diet Date\t12/12/26");
    EXPECT_EQ(dts[2], "Feed Cost\t .31 ");
    EXPECT_EQ(dts[3], "Feed Intake\t0");
    EXPECT_EQ(dts[4], "2 ME Poultry kcal/kg\t3000.0");
    EXPECT_EQ(dts[5], "3 Crude protein %\t22.000");
    EXPECT_EQ(dts[18], "Diet Type\t2Grower");
    EXPECT_TRUE(fs::exists(program / "ImportedMatrix.txt"));

    // The save made a whole location: it loads from its files and Current Calc formulates its diets
    // from the imported matrix and limits.
    EXPECT_TRUE(fs::exists(program / "Imported.clb"));
    EXPECT_TRUE(fs::exists(program / "Imported.stg"));
    auto fresh = std::make_unique<DataModel>(m);
    for (int i = 1; i <= kMaxIng; ++i)
        for (int n = 1; n <= kMaxNut; ++n) fresh->NutMatrix(n, i) = 0;
    const LoadResult load = LoadLocation(*fresh, "Imported");
    ASSERT_TRUE(load.ok) << load.message;
    ASSERT_TRUE(LoadRestrictions(*fresh).found);
    EXPECT_DOUBLE_EQ(fresh->NutMatrix(2, 1), 3350);
    EXPECT_DOUBLE_EQ(fresh->NutRestrictEdit(1, kMin, 1), 3000);
    EXPECT_EQ(fresh->NutCount, 16);
    m = *fresh;
    for (int d = 1; d <= 3; ++d) g.GridCurrFeed.setTextMatrix(3, d, d == 1 ? "0.9" : "2");
    // Five ingredients cannot reach the database's energy with the soy oil limited: the
    // formulation says so of the energy minimum itself.
    EXPECT_FALSE(run().completed());
    EXPECT_NE(prompter.shown().at(5).find("Min Value of 2 ME Poultry kcal/kg  Restriction was 3000"),
              std::string::npos)
        << prompter.shown().at(5);
    // With the energy and phosphorus minimums lowered, as the user would in the restriction
    // window, the diets formulate.
    for (int d = 1; d <= 3; ++d) {
        m.NutRestrict(d, kMin, 1) = m.NutRestrictEdit(d, kMin, 1) = 2600;
        m.NutRestrict(d, kMin, 15) = m.NutRestrictEdit(d, kMin, 15) = 0.15;
    }
    const CurrentCalcResult r = run();
    EXPECT_TRUE(r.completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_GT(m.IngInclusion(1, 1), 30);  // the diets are mostly corn
    EXPECT_EQ(m.IngName(1), "Corn Yellow");
}

TEST_F(FeedDbSaveTest, MatchesAreTakenByTheNumberTheirLabelStartsWith) {
    // A value with more digits than the matrix shows, a label typed without a known number, and a
    // gap after row 17 that ends the list.
    FeedDbTables t = fixtureTables();
    t.nutrientValues = withValue(t.nutrientValues, 2, 0, JetValue(8.54321));  // corn's protein
    FeedDbRead read = importFeedTables(t, "user.mdb");
    ASSERT_TRUE(read.import) << read.error;
    w.import = std::move(read.import);
    w.GridTarget.setTextMatrix(7, 1, "48% soybean meal");
    w.GridTarget.setTextMatrix(17, 1, "19 Sodium %");
    w.GridTarget.setTextMatrix(19, 1, "20 Crude fibre %");

    prompter.expectInput("Enter your Location Name", "Typed")
        .expectInput(
            "Ingredient Matrix - A new file will be created: " + (program / "TypedMatrix.txt").string(),
            (program / "TypedMatrix.txt").string())
        .expectInput("A new file will be created: " + (program / "Typedrestrict.dat").string(),
                     (program / "Typedrestrict.dat").string())
        .expectMessage(
            "The Matrix, Ingredient Restrictions and Nutrient Restrictions have been saved.  Diets have not, "
            "after calibration, save Calibration will save the diets");
    ASSERT_EQ(saveImportAsLocation(m, g, w, prompter, "01/02/27", flock).status, FeedDbSave::Status::Saved);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());

    EXPECT_DOUBLE_EQ(m.NutMatrix(3, 1), 8.5432);
    EXPECT_EQ(m.NutName(7), "48% soybean meal");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(m.NutMatrix(7, i), 0) << i;
    EXPECT_EQ(m.NutRestrict(1, kMin, 6), 0);
    EXPECT_EQ(m.NutCount, 17);
    EXPECT_DOUBLE_EQ(m.NutMatrix(17, 2), 0.02);  // soybean meal's sodium
    // The matching file keeps the rows as matched, up to the first without a match (valine, row 15),
    // for the next import.
    const std::vector<std::string> list = readTextLines(program / kMatchFileName);
    ASSERT_EQ(list.size(), 13u);
    EXPECT_EQ(list[5], " 7            48% soybean meal");
}

}  // namespace
}  // namespace avistrel::core
