// Reading Jet databases: tables, fields by position and by name, nulls, texts, damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/jet/jet_database.h"
#include "support/temp_folder.h"

namespace avistrel::platform {
namespace {

namespace fs = std::filesystem;

fs::path fixture(const char* name) { return fs::path(AVISTREL_FIXTURE_DIR) / name; }

// The first row whose field `field` holds the number `key`.
std::size_t rowWhere(const JetTable& t, int field, double key) {
    // isNumber is asked first because asNumber throws on a null; the first match wins.
    for (std::size_t r = 0; r < t.rowCount(); ++r)
        if (t.value(r, field).isNumber() && t.value(r, field).asNumber() == key) return r;
    // ADD_FAILURE records the failure without ending the test, so the caller goes on with row 0.
    ADD_FAILURE() << "no row with " << key << " in field " << field << " of " << t.name();
    return 0;
}

TEST(JetDatabaseTest, ListsTablesAndReadsFieldsByPositionAndName) {
    JetDatabase db(fixture("breeds.mdb"));
    ASSERT_TRUE(db.isOpen());
    auto names = db.tableNames();
    // Sorted so that the comparison does not depend on the order in which the tables are listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BreedData", "BreedName", "Trans"}));

    JetTable t = db.readTable("BreedData");
    ASSERT_EQ(t.columnCount(), 11);
    EXPECT_EQ(t.rowCount(), 6u);
    // The females of breed 1: sex in field 3, breed index in field 10.
    std::size_t r = 0;
    while (r < t.rowCount() && !(t.value(r, 10).asNumber() == 1 && t.value(r, 3).asNumber() == 2)) ++r;
    // Without a match the search stops at rowCount, and this fatal check ends the test before r is
    // used as a row.
    ASSERT_LT(r, t.rowCount());
    EXPECT_EQ(t.value(r, 1), JetValue(std::string("Test Lean Line")));
    EXPECT_DOUBLE_EQ(t.value(r, 4).asNumber(), 40.25);
    EXPECT_DOUBLE_EQ(t.value(r, 5).asNumber(), 0.88);
    EXPECT_DOUBLE_EQ(t.value(r, 7).asNumber(), 0.066);
    EXPECT_EQ(t.value(r, "w0"), t.value(r, 4));
    // The name asked for ends in a blank and must still lead to field 10.
    EXPECT_EQ(t.columnIndex("BreedIndex "), 10);
    // An unknown name gives -1 here, whereas value() throws for it below.
    EXPECT_EQ(t.columnIndex("NoSuchColumn"), -1);

    // Eleven fields are numbered 0 to 10, so 11 is the first position past the end, as rowCount is
    // for rows.
    EXPECT_THROW(t.value(r, 11), JetError);
    EXPECT_THROW(t.value(r, -1), JetError);
    EXPECT_THROW(t.value(t.rowCount(), 0), JetError);
    EXPECT_THROW(t.value(r, "NoSuchColumn"), JetError);
}

TEST(JetDatabaseTest, SelectionNumbersFieldsInTheOrderAsked) {
    // The nutrient values are stored as value, nutrient, ingredient: a read of the selection
    // "ingredient, nutrient, value" by position must still find each where it was asked for.
    JetDatabase db(fixture("feeddb.mdb"));
    JetTable all = db.readTable("mst_IngredientNutValues");
    JetTable t = all.select({"mst_ingredient_id", "MST_NUT_NUMBER", "mst_Nut_MOSValue_Feed"});
    ASSERT_EQ(t.columnCount(), 3);
    ASSERT_EQ(t.rowCount(), all.rowCount());
    std::size_t r = 0;
    while (r < t.rowCount() && !(t.value(r, 0).asNumber() == 101 && t.value(r, 1).asNumber() == 2)) ++r;
    ASSERT_LT(r, t.rowCount());
    // The same 3350 is field 2 of the selection and field 0 of the whole table. Using r in both
    // also requires select to keep the rows in their order.
    EXPECT_DOUBLE_EQ(t.value(r, 2).asNumber(), 3350);
    EXPECT_DOUBLE_EQ(all.value(r, 0).asNumber(), 3350);
    // One unknown name refuses the whole selection, even beside a known one.
    EXPECT_THROW(all.select({"mst_ingredient_id", "missing"}), JetError);
}

TEST(JetDatabaseTest, NullsStayApartFromTextsAndNumbers) {
    JetDatabase db(fixture("feeddb.mdb"));
    JetTable t = db.readTable("mst_IngredientHeader ");  // as the import names it, with a blank
    // The two rows have their nulls in different fields: the oil in field 2, where the lime has a
    // text, and the lime in field 3, where the oil has a number.
    const std::size_t oil = rowWhere(t, 0, 103);
    const std::size_t lime = rowWhere(t, 0, 104);
    EXPECT_EQ(t.value(oil, 1), JetValue(std::string("Soy oil")));
    EXPECT_TRUE(t.value(oil, 2).isNull());
    EXPECT_TRUE(t.value(oil, 3).isNumber());
    EXPECT_TRUE(t.value(lime, 3).isNull());
    EXPECT_TRUE(t.value(lime, 2).isText());
    // A null must not pass as 0 or as an empty text, so both conversions throw.
    EXPECT_THROW(t.value(lime, 3).asNumber(), JetError);
    EXPECT_THROW(t.value(oil, 2).asText(), JetError);
}

TEST(JetDatabaseTest, AccentedTextsArriveAsUtf8) {
    JetDatabase db(fixture("breeds.mdb"));
    // The first test lists this table as "Trans"; the lower-case name must find it too.
    JetTable t = db.readTable("trans");
    EXPECT_EQ(t.value(rowWhere(t, 0, 312), 2).asText(), "Proteína");
    EXPECT_EQ(t.value(rowWhere(t, 0, 800), 2).asText(), "Último texto");
    EXPECT_NE(t.value(rowWhere(t, 0, 337), 2).asText().find("localização"), std::string::npos);
}

TEST(JetDatabaseTest, MissingTableIsAnError) {
    JetDatabase db(fixture("feeddb-missing-table.mdb"));
    // hasTable answers false for a missing table where readTable throws, so a caller can ask
    // first.
    EXPECT_FALSE(db.hasTable("SpecwithNuts"));
    EXPECT_TRUE(db.hasTable("MST_NUTRIENTS"));
    EXPECT_THROW(db.readTable("SpecwithNuts"), JetError);
    // System tables are not the user's.
    EXPECT_FALSE(db.hasTable("MSysObjects"));
    // After close the object can still be asked whether it is open, but listing the tables throws.
    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_THROW(db.tableNames(), JetError);
}

TEST(JetValueTest, ConversionsBetweenTextAndNumber) {
    // number is compared only where isNumber is true; the 0 in the other cases is a filler.
    struct Case {
        JetValue v;
        bool isNumber;
        double number;
    };
    // Blanks around the number, a decimal comma and a plus sign are accepted, so "0,066" gives
    // 0.066. An empty text, trailing letters as in "5 g" and a null throw.
    const Case cases[] = {
        {JetValue(0.128), true, 0.128},
        {JetValue(std::string(" 41.5 ")), true, 41.5},
        {JetValue(std::string("0,066")), true, 0.066},
        {JetValue(std::string("+3")), true, 3},
        {JetValue(std::string("")), false, 0},
        {JetValue(std::string("5 g")), false, 0},
        {JetValue(), false, 0},
    };
    for (const auto& c : cases) {
        if (c.isNumber)
            EXPECT_DOUBLE_EQ(c.v.asNumber(), c.number);
        else
            EXPECT_THROW(c.v.asNumber(), JetError);
    }
    // Numbers turn into text without padding: -1.0 gives "-1", with no decimals.
    EXPECT_EQ(JetValue(0.128).asText(), "0.128");
    EXPECT_EQ(JetValue(-1.0).asText(), "-1");
}

TEST(JetDatabaseTest, MissingOrDamagedFilesGiveErrorsNotCrashes) {
    testing::TempFolder dir;
    EXPECT_THROW(JetDatabase{dir / "KvoData1.mdb"}, JetError);
    // A folder is refused with the same error as a path where no file exists.
    EXPECT_THROW(JetDatabase{dir.path()}, JetError);

    const std::string good = testing::TempFolder::read(fixture("feeddb.mdb"));
    // The cuts below rely on this size: substr with a length beyond the end would return the
    // whole, undamaged file.
    ASSERT_GT(good.size(), 100000u);
    std::vector<std::pair<std::string, std::string>> damaged;
    damaged.push_back({"empty", {}});
    damaged.push_back({"text", std::string(5000, 'x')});
    for (std::size_t n : {std::size_t{100}, std::size_t{4096}, std::size_t{40960}, std::size_t{100000},
                          good.size() - 4096, good.size() - 100})
        damaged.push_back({"cut" + std::to_string(n), good.substr(0, n)});

    // A file cut anywhere must fail to open or fail on some table.
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        fs::path p = dir.write(name + ".mdb", bytes);
        EXPECT_THROW(
            {
                JetDatabase db(p);
                for (const auto& t : db.tableNames()) db.readTable(t);
            },
            JetError);
    }

    // Scrambled pages: whatever reads must read without overrunning anything.
    std::mt19937 rng(7);
    // The generator starts from a constant seed, so a failing trial can be repeated with the same
    // library.
    for (int trial = 0; trial < 40; ++trial) {
        std::string bytes = good;
        // Offsets start at 4096, so the first 4096 bytes stay as they are in the good file.
        std::uniform_int_distribution<std::size_t> at(4096, bytes.size() - 1);
        for (int k = 0; k < 3000; ++k) bytes[at(rng)] = static_cast<char>(rng());
        fs::path p = dir.write("scrambled.mdb", bytes);
        // A scrambled file may open or not, so no result is required; an exception other than
        // JetError still fails the test.
        try {
            JetDatabase db(p);
            for (const auto& t : db.tableNames()) {
                // Caught for each table, so that one unreadable table does not keep the later ones
                // from being read.
                try {
                    db.readTable(t);
                } catch (const JetError&) {
                }
            }
        } catch (const JetError&) {
        }
    }
}

}  // namespace
}  // namespace avistrel::platform
