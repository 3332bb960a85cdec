// The matrix windows' files refused in the language in use: in Portuguese the message names the file
// and "linha n", holds no English sentence and writes the numbers the program writes with the comma.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/matrix/feed_db_import.h"
#include "core/matrix/sort_matrix.h"
#include "support/feed_db_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"
#include "support/told_in_portuguese.h"

namespace avistrel::core {
namespace {

namespace fs = std::filesystem;
using avistrel::testing::englishIn;
using avistrel::testing::TempFolder;
using platform::JetTable;
using platform::JetValue;

fs::path matrixFixture(const char* name) { return fs::path(AVISTREL_FIXTURE_DIR) / name; }

// Every text the prompter showed holds no English sentence.
void expectNoEnglish(const ScriptedPrompter& prompter) {
    // Comparing with an empty list, instead of asking for empty(), makes a failure print the
    // English sentences found.
    for (const std::string& shown : prompter.shown())
        EXPECT_EQ(englishIn(shown), std::vector<std::string>{}) << shown;
}

// Each file is refused as a whole: openSortInfo returns false, one message names the file and the
// line, and the grid cell filled beforehand keeps its text.
TEST(DamagedMatrixFiles, ASortFileIsRefusedInPortuguese) {
    auto m = avistrel::testing::portugueseModel();
    TempFolder dir;
    const struct {
        std::vector<std::string> lines;
        const char* where;  // after the file's name
    } cases[] = {
        {{}, ", linha 1: o arquivo está vazio"},
        {{" 500 ", " 1 \tPrice"}, ", linha 1: a contagem de nutrientes não é um número de 0 a 121"},
        {{" 3 ", " 1  1 \tPrice", " 2  2 \tME"}, ", linha 4: o arquivo termina antes dos seus 3 nutrientes"},
        {{"1e999"}, ", linha 1: o número 1e999 ultrapassa a faixa dos números"},
    };
    for (const auto& c : cases) {
        const fs::path file = dir / "Farm Sort.txt";
        writeTextLines(file, c.lines);
        SortMatrix s;
        s.GridMat.setTextMatrix(0, 1, "kept");
        ScriptedPrompter prompter;
        prompter.expectOpenFile(langText(*m, kTextOpenSortFile), file).expectMessage(file.string() + c.where);
        EXPECT_FALSE(openSortInfo(*m, s, prompter));
        EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
        expectNoEnglish(prompter);
        EXPECT_EQ(s.GridMat.textMatrix(0, 1), "kept");
    }
}

// A copy of a table with one field of its first row replaced.
JetTable withFirstValue(const JetTable& t, int field, JetValue v) {
    // The rows are copied, so the table passed in stays good for the next case. It needs at least
    // one row, and field counts from 0.
    std::vector<JetTable::Row> rows = t.rows();
    rows[0][static_cast<std::size_t>(field)] = std::move(v);
    return JetTable(t.name(), t.columns(), rows);
}

// Trouble is met at three points: while the database file is read, while its tables are taken
// over, and in the matching file, which alone does not make readFeedDatabase fail.
TEST(DamagedMatrixFiles, AFeedDatabaseAndItsMatchingFileAreRefusedInPortuguese) {
    auto m = avistrel::testing::portugueseModel();
    TempFolder program;
    m->ProgramFolder = program.path().string() + "/";
    const std::string notImported = langText(*m, kTextDatabaseNotImported) + "\n";
    // Pins the heading to its Portuguese words. The messages expected below are built from the
    // same langText call and could not show a wrong language by themselves.
    ASSERT_EQ(notImported, "Este banco de dados não pode ser importado:\n");

    // Databases the window refuses as it reads them.
    const struct {
        const char* file;
        const char* says;
    } files[] = {
        {"feeddb-toolarge.mdb",
         "feeddb-toolarge.mdb: a tabela mst_IngredientHeader contém mais ingredientes do que o programa "
         "aceita "
         "(100)"},
        {"feeddb-missing-table.mdb",
         "feeddb-missing-table.mdb: o banco de dados não tem a tabela SpecwithNuts"},
    };
    for (const auto& c : files) {
        FeedDbWindow w;
        prepareFeedDbWindow(*m, w);
        w.database = matrixFixture(c.file);
        ScriptedPrompter prompter;
        prompter.expectMessage(notImported + c.says);
        EXPECT_FALSE(readFeedDatabase(*m, w, prompter));
        EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
        expectNoEnglish(prompter);
    }

    // Tables whose fields the program cannot take.
    const FeedDbTables good = avistrel::testing::feedDbFixtureTables();
    const struct {
        const char* what;
        FeedDbTables tables;
        const char* says;
    } tables[] = {
        {"a price in words",
         [&] {
             FeedDbTables t = good;
             // Field 3 of the first row becomes a text. The message counts records from 1 but
             // gives the field by the number passed here: registro 1, campo 3.
             t.ingredients = withFirstValue(t.ingredients, 3, JetValue(std::string("cheap")));
             return t;
         }(),
         "user.mdb: tabela mst_IngredientHeader, registro 1, campo 3: \"cheap\" não é um número"},
        {"an id beyond any whole number",
         [&] {
             FeedDbTables t = good;
             // 1.5e20 lies above the largest 64-bit integer, about 9.2e18; the message writes it
             // with the decimal comma.
             t.ingredients = withFirstValue(t.ingredients, 0, JetValue(1.5e20));
             return t;
         }(),
         "user.mdb: tabela mst_IngredientHeader: o número  1,5E+20 é grande demais"},
        {"nutrient 122",
         [&] {
             FeedDbTables t = good;
             // 122 is the first nutrient number refused; the limit lies just above 121.
             t.specNutrients = withFirstValue(t.specNutrients, 2, JetValue(122.0));
             return t;
         }(),
         "user.mdb: a tabela SpecwithNuts contém o número de nutriente 122; o programa aceita números de "
         "nutriente abaixo de 122"},
        {"value columns renamed",
         [&] {
             FeedDbTables t = good;
             // The table has no rows: its field names alone cause the refusal.
             t.nutrientValues = JetTable("mst_IngredientNutValues", {"value", "number", "ingredient"}, {});
             return t;
         }(),
         "user.mdb: a tabela mst_IngredientNutValues não tem o campo mst_ingredient_id"},
    };
    for (const auto& c : tables) {
        const FeedDbRead read = importFeedTables(c.tables, "user.mdb");
        ASSERT_FALSE(read.import) << c.what;
        // The refusal is carried twice: told is turned into the model's language, while error
        // holds the English text checked next.
        EXPECT_EQ(toldText(*m, read.told, read.error), c.says) << c.what;
        EXPECT_EQ(read.error.rfind("user.mdb: table ", 0), 0u) << read.error;
    }

    // A matching file with a line that holds no row number, offered after a database that reads.
    writeTextLines(program / std::string(kMatchFileName), {" 2            2 ME", "Energy here"});
    FeedDbWindow w;
    prepareFeedDbWindow(*m, w);
    w.database = matrixFixture("feeddb.mdb");
    ScriptedPrompter prompter;
    // The steps come in this order: the note on the records left out, the question answered yes,
    // then the refusal of the matching file, whose second line starts with a word.
    prompter.expectMessage(langText(*m, kTextDatabaseRecordsLeftOut) + " 2")
        .expectYesNo(langText(*m, kTextUseNutrientList), true)
        .expectMessage((program / std::string(kMatchFileName)).string() +
                       ", linha 2: não há número de linha no início");
    // The result is still true: a matching file that cannot be read does not make the reading of
    // the database fail.
    EXPECT_TRUE(readFeedDatabase(*m, w, prompter));
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    expectNoEnglish(prompter);
}

}  // namespace
}  // namespace avistrel::core
