// The shipped breed and translation database: that it holds the tables kept as text beside it, the
// English texts of the language file, a Portuguese text for every text the program shows, and the
// built-in breeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/breeds.h"
#include "core/data/language.h"
#include "core/data/text_file.h"
#include "platform/jet/jet_database.h"
#include "support/temp_folder.h"
#include "support/text_numbers_used.h"

namespace avistrel {
namespace {

namespace fs = std::filesystem;
using platform::JetDatabase;
using platform::JetTable;
using platform::JetValue;
using testing::TempFolder;

const fs::path kData = AVISTREL_DATA_DIR;
const fs::path kTables = kData.parent_path() / "kvodata";
const fs::path kDatabase = kData / kBreedDatabaseName;

// A table as its text file keeps it: the column line "name:TYPE<Tab>...", then one row a line,
// Tab-separated, "\N" for a null; lines starting with "#" are notes.
struct TextTable {
    std::vector<std::string> columns;
    std::vector<std::string> types;
    std::vector<std::vector<std::string>> rows;
};

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t');; tab = line.find('\t', start)) {
        cells.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

TextTable readTextTable(const fs::path& file) {
    TextTable t;
    std::istringstream in(TempFolder::read(file));
    std::string line;
    std::getline(in, line);
    for (const std::string& head : splitTabs(line)) {
        const auto colon = head.find(':');
        t.columns.push_back(head.substr(0, colon));
        t.types.push_back(colon == std::string::npos ? "" : head.substr(colon + 1));
    }
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') t.rows.push_back(splitTabs(line));
    return t;
}

bool isNumberType(const std::string& type) { return type == "LONG" || type == "INT" || type == "DOUBLE"; }

// The text the database holds in a table's field, shown as its text file would show it.
std::string shown(const JetValue& v, const std::string& type) {
    if (v.isNull()) return "\\N";
    if (isNumberType(type) != v.isNumber()) return std::string("of the wrong kind: ").append(v.asText());
    return v.asText();
}

TEST(ShippedBreedDatabase, HoldsTheTablesKeptAsText) {
    ASSERT_TRUE(fs::exists(kDatabase)) << kDatabase;
    const JetDatabase db(kDatabase);

    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(kTables))
        if (entry.path().extension() == ".tsv") files.insert(entry.path().stem().string());
    const auto names = db.tableNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), files)
        << "the database was not made again after a table file was added or removed";
    for (const char* table : {"BreedName", "BreedData", "Trans"}) EXPECT_TRUE(files.contains(table)) << table;

    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const TextTable text = readTextTable(kTables / (name + ".tsv"));
        if (!db.hasTable(name)) continue;
        const JetTable table = db.readTable(name);
        ASSERT_EQ(table.columns(), text.columns);
        ASSERT_EQ(table.rowCount(), text.rows.size());
        for (std::size_t r = 0; r < text.rows.size(); ++r) {
            const auto& row = text.rows[r];
            ASSERT_EQ(row.size(), text.columns.size()) << "row " << r + 1;
            for (int c = 0; c < table.columnCount(); ++c) {
                const auto k = static_cast<std::size_t>(c);
                const JetValue& v = table.value(r, c);
                // Numbers compare as numbers: "0.128" and "0.1280" are the same value.
                if (isNumberType(text.types[k]) && row[k] != "\\N" && v.isNumber())
                    EXPECT_EQ(v.asNumber(), std::stod(row[k])) << "row " << r + 1 << ", " << text.columns[k];
                else
                    EXPECT_EQ(shown(v, text.types[k]), row[k]) << "row " << r + 1 << ", " << text.columns[k];
            }
        }
    }
}

// The text table as the database holds it: number -> (English, Portuguese).
std::map<int, std::pair<std::string, std::string>> databaseTexts() {
    std::map<int, std::pair<std::string, std::string>> texts;
    const JetTable trans = JetDatabase(kDatabase).readTable("Trans");
    for (std::size_t r = 0; r < trans.rowCount(); ++r) {
        const int n = static_cast<int>(trans.value(r, 0).asNumber());
        EXPECT_FALSE(texts.contains(n)) << "text " << n << " twice";
        texts[n] = {trans.value(r, 1).asText(), trans.value(r, 2).asText()};
    }
    return texts;
}

// Whoever adds or changes an English text gives it its Portuguese in the same change: the
// database's English column is the language file, and every text the program shows has a
// Portuguese wording. Portug.txt, whose presence offers Portuguese, lists the same wordings.
TEST(ShippedBreedDatabase, TranslatesEveryTextTheProgramShows) {
    const auto texts = databaseTexts();
    const auto english = readTextLines(kData / "English.txt");
    const auto portuguese = readTextLines(kData / "Portug.txt");
    ASSERT_EQ(portuguese.size(), static_cast<std::size_t>(kLanguageTexts));
    const char* remedy = " (after changing English.txt, run scripts/make-kvodata and write the Portuguese)";

    for (int n = 0; n < kLanguageTexts; ++n) {
        const auto k = static_cast<std::size_t>(n);
        const auto found = texts.find(n);
        const std::string& en = found == texts.end() ? std::string() : found->second.first;
        const std::string& pt = found == texts.end() ? std::string() : found->second.second;
        EXPECT_EQ(en, k < english.size() ? english[k] : "") << "English of text " << n << remedy;
        EXPECT_EQ(portuguese[k], pt) << "line " << n << " of Portug.txt" << remedy;
        if (en.empty() || pt.empty()) continue;

        // The program writes the labels into location files between quotes and Tabs, puts numbers
        // right before or after some texts, and keeps the menus' access keys.
        EXPECT_EQ(pt.find_first_of("\"\t"), std::string::npos) << "text " << n << ": " << pt;
        EXPECT_EQ(pt.front() == ' ', en.front() == ' ')
            << "leading blank of text " << n << ": '" << pt << "'";
        EXPECT_EQ(pt.back() == ' ', en.back() == ' ') << "trailing blank of text " << n << ": '" << pt << "'";
        EXPECT_EQ(pt.find('&') != std::string::npos, en.find('&') != std::string::npos) << "text " << n;
    }
    EXPECT_EQ(texts.at(77).second, "Custo/Tonelada");

    std::set<std::string> untranslated;
    for (const testing::TextUse& use : testing::textNumbersInProgram(kData.parent_path() / "src")) {
        const auto found = texts.find(use.text);
        if (found == texts.end() || found->second.second.empty())
            untranslated.insert(use.where + ": text " + std::to_string(use.text));
    }
    for (const auto& u : untranslated) ADD_FAILURE() << u << " has no Portuguese in the database" << remedy;
}

// The breeds of a program folder holding the shipped language file, and the shipped database when
// asked for.
std::unique_ptr<DataModel> loadBreedsIn(const fs::path& folder, bool withDatabase, BreedLoad& load) {
    fs::create_directories(folder);
    fs::copy_file(kData / "English.txt", folder / "English.txt");
    if (withDatabase) fs::copy_file(kDatabase, folder / kBreedDatabaseName);
    auto m = std::make_unique<DataModel>();
    m->ProgramFolder = folder.string();
    load = LoadBreeds(*m);
    return m;
}

TEST(ShippedBreedDatabase, GivesTheBreedsBuiltIntoTheProgram) {
    TempFolder folder;
    BreedLoad fromDatabase, builtIn;
    const auto a = loadBreedsIn(folder / "with", true, fromDatabase);
    const auto b = loadBreedsIn(folder / "without", false, builtIn);
    ASSERT_EQ(fromDatabase.source, BreedSource::Database);
    EXPECT_TRUE(fromDatabase.problems.empty());
    ASSERT_EQ(builtIn.source, BreedSource::BuiltIn);

    EXPECT_EQ(a->BreedCount, 14);
    EXPECT_EQ(a->BreedCount, b->BreedCount);
    for (int breed = 0; breed <= 35; ++breed) {
        SCOPED_TRACE(breed);
        EXPECT_EQ(a->BreedNames(breed), b->BreedNames(breed));
        EXPECT_EQ(a->BreedYieldAdj(breed), b->BreedYieldAdj(breed));
        for (int sex = 0; sex <= 2; ++sex)
            for (int p = 0; p <= 3; ++p)
                EXPECT_EQ(a->BreedParams(p, sex, breed), b->BreedParams(p, sex, breed)) << sex << " " << p;
    }

    // The database brings the Portuguese column; the language file alone leaves it empty.
    EXPECT_EQ(a->Lingafranca(1, 1), "&Arquivo");
    EXPECT_EQ(a->Lingafranca(0, 1), "&Files");
    EXPECT_EQ(b->Lingafranca(1, 1), "");
}

}  // namespace
}  // namespace avistrel
