// The language table: loading the English texts, nutrient names, and the shipped language file.
#include "core/data/language.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/text_file.h"
#include "core/main_window/captions.h"
#include "support/english_texts.h"
#include "support/temp_folder.h"
#include "support/text_numbers_used.h"

namespace avistrel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::string numberedLines(int count) {
    std::string text;
    for (int k = 0; k < count; ++k) text += "text " + std::to_string(k) + "\r\n";
    return text;
}

TEST(LanguageTest, LoadFillsTheEnglishTextsAndTheFixedNames) {
    TempFolder dir;
    dir.write("English.txt", numberedLines(1300));  // longer than the table
    auto m = std::make_unique<DataModel>();
    m->ProgramFolder = dir.path().string();
    m->Language = 1;

    const LanguageLoad result = LoadLanguage(*m);
    ASSERT_TRUE(result.loaded) << result.message;
    EXPECT_EQ(m->Language, 0);
    EXPECT_EQ(m->LocaleName, "English");
    EXPECT_EQ(m->ProgramFolder, dir.path().string());
    EXPECT_EQ(langText(*m, 0), "text 0");
    EXPECT_EQ(langText(*m, 1199), "text 1199");
    // Fixed names whatever the file holds there.
    EXPECT_EQ(langText(*m, 207), "Histidine");
    EXPECT_EQ(langText(*m, 230), "Leucine");
    EXPECT_EQ(langText(*m, 221), "Isoleucine");
    EXPECT_EQ(langText(*m, 406), "Valine");
    EXPECT_EQ(langText(*m, 77), "Cost/Tonne");
    EXPECT_EQ(m->Lingafranca(1, 77), "Custo/Tonelada");

    // Nutrient names in the matrix's order and the diet-file labels.
    const int nutrientTexts[] = {77, 123, 312, 17, 207, 243, 402, 431, 432, 254, 255, 395, 230, 221, 406};
    for (int j = 0; j <= 14; ++j) EXPECT_EQ(m->NutShortName(j), langText(*m, nutrientTexts[j])) << j;
    EXPECT_EQ(m->NutShortNames(1), "text 113");
    EXPECT_EQ(m->NutShortNames(2), "text 108");
    EXPECT_EQ(m->NutShortNames(3), "text 150");
    EXPECT_EQ(m->NutShortNames(4), "text 156");
    for (int j = 1; j <= 14; ++j) EXPECT_EQ(m->NutShortNames(j + 4), m->NutShortName(j)) << j;
}

TEST(LanguageTest, ShortFileFillsOnlyItsLinesAndNameCaseIsIgnored) {
    TempFolder dir;
    dir.write("ENGLISH.TXT", numberedLines(10));
    auto m = std::make_unique<DataModel>();
    m->ProgramFolder = dir.path().string();
    ASSERT_TRUE(LoadLanguage(*m).loaded);
    EXPECT_EQ(langText(*m, 9), "text 9");
    EXPECT_EQ(langText(*m, 10), "");
    EXPECT_EQ(m->NutShortName(4), "Histidine");
    EXPECT_EQ(m->NutShortName(2), "");
}

TEST(LanguageTest, MissingFileGivesTheMessageAndChangesNothing) {
    TempFolder dir;
    auto m = std::make_unique<DataModel>();
    m->ProgramFolder = dir.path().string();
    m->Language = 1;
    const LanguageLoad result = LoadLanguage(*m);
    EXPECT_FALSE(result.loaded);
    EXPECT_EQ(result.message, "Cannot find English.txt file.  Please copy it to " + dir.path().string() +
                                  "/or reinstall program");
    EXPECT_EQ(m->Language, 1);
    EXPECT_EQ(m->Lingafranca(0, 207), "");
}

TEST(LanguageTest, NamesFollowTheLanguageInUse) {
    auto m = std::make_unique<DataModel>();
    m->Lingafranca(0, 312) = "Protein";
    m->Lingafranca(1, 312) = "Prote\xC3\xADna";
    m->Language = 1;
    ApplyLanguageTexts(*m);
    EXPECT_EQ(m->NutShortName(2), "Prote\xC3\xADna");
    EXPECT_EQ(m->NutShortNames(6), "Prote\xC3\xADna");
    EXPECT_EQ(langText(*m, 312), "Prote\xC3\xADna");
}

// The matrix's nutrient names as the windows show them: a known nutrient, alone or with its unit, in
// the language in use; a name of the user's own, or a known name run into other words, as it stands;
// in English every name as it stands.
TEST(LanguageTest, KnownNutrientNamesShowInTheLanguageInUse) {
    auto m = std::make_unique<DataModel>();
    const std::pair<int, std::pair<const char*, const char*>> texts[] = {
        {123, {"Energy", "Energia"}},
        {312, {"Protein", "Prote\xC3\xADna"}},
        {243, {"Lysine", "Lisina"}},
        {254, {"Met+Cys", "Met+Cis"}},
        {255, {"Methionine", "Metionina"}},
        {230, {"Leucine", "Leucina"}},
        {221, {"Isoleucine", "Isoleucina"}},
        {1040, {"Avail. Phosphorus", "F\xC3\xB3sforo Disp."}},
        {1043, {"Crude Fibre", "Fibra Bruta"}},
        {1800, {"Phosphorus", "F\xC3\xB3sforo"}}};
    for (const auto& [n, words] : texts) {
        m->Lingafranca(0, n) = words.first;
        m->Lingafranca(1, n) = words.second;
    }
    const std::pair<const char*, const char*> cases[] = {
        {"Lysine %", "Lisina %"},
        {"Lysine", "Lisina"},
        {"LYSINE %", "Lisina %"},
        {"Crude Protein %", "Prote\xC3\xADna %"},
        {"Protein, %", "Prote\xC3\xADna, %"},
        {"ME kcal/kg", "Energia kcal/kg"},
        {"Energy (%)", "Energia (%)"},
        {"Met+Cys %", "Met+Cis %"},
        {"Methionine %", "Metionina %"},
        {"Isoleucine %", "Isoleucina %"},
        {"Leucine %  ", "Leucina %  "},
        {"Avail. Phosphorus %", "F\xC3\xB3sforo Disp. %"},
        {"Crude Fiber %", "Fibra Bruta %"},
        {"Phosphorus %", "F\xC3\xB3sforo %"},
        // Not a known nutrient, or more than a nutrient and its unit: the user's own name.
        {"Zinc mg/kg", "Zinc mg/kg"},
        {"Dig. Lysine %", "Dig. Lysine %"},
        {"Lysine dig %", "Lysine dig %"},
        {"Lysine total", "Lysine total"},
        {"Lysines %", "Lysines %"},
        {"ME Poultry kcal/kg", "ME Poultry kcal/kg"},
        {"Met %", "Met %"},
        {"", ""},
    };
    m->Language = 1;
    for (const auto& [name, shown] : cases) EXPECT_EQ(nutrientNameShown(*m, name), shown) << name;
    m->Language = 0;
    for (const auto& [name, shown] : cases) EXPECT_EQ(nutrientNameShown(*m, name), name);
}

// With the shipped texts every nutrient of the demo farm's matrix, and total phosphorus, which other
// matrices hold, reads in Portuguese as the main window's diet grid shows it.
TEST(LanguageTest, ShippedTextsNameEveryNutrientOfTheDemoMatrixInPortuguese) {
    auto m = avistrel::testing::englishModel();
    avistrel::testing::useShippedPortuguese(*m);
    const auto lines = readTextLines(fs::path(AVISTREL_DATA_DIR) / "DemoFarmMatrix.txt");
    std::vector<std::string> names = {"Phosphorus %"};
    // The nutrients' names follow the ingredients' and stand before the first value line.
    for (const std::string& line : lines)
        if (line.find('%') != std::string::npos || line.find("kcal") != std::string::npos) {
            if (line.find('\t') != std::string::npos) break;
            names.push_back(line);
        }
    ASSERT_GE(names.size(), 21u);
    for (const std::string& name : names) {
        m->Language = 1;
        const std::string shown = nutrientNameShown(*m, name);
        EXPECT_NE(shown, name) << name;
        EXPECT_EQ(shown.back(), name.back()) << name << ": the unit stays";
        m->Language = 0;
        EXPECT_EQ(nutrientNameShown(*m, name), name);
    }
    m->Language = 1;
    EXPECT_EQ(nutrientNameShown(*m, "Phosphorus %"), "F\xC3\xB3sforo %");
    EXPECT_EQ(nutrientNameShown(*m, "Crude Protein %"), "Prote\xC3\xADna %");
    EXPECT_EQ(nutrientNameShown(*m, "ME kcal/kg"), "Energia kcal/kg");
}

// Every text the program asks for by a literal number must have a wording in the shipped file,
// and the file holds one line per text, each ended by CR LF (older versions read the first 801).
TEST(LanguageTest, ShippedFileHoldsEveryTextTheSourcesUse) {
    const fs::path data = AVISTREL_DATA_DIR;
    const std::string bytes = TempFolder::read(data / "English.txt");
    std::size_t crlf = 0;
    for (std::size_t p = bytes.find('\n'); p != std::string::npos; p = bytes.find('\n', p + 1)) {
        ASSERT_TRUE(p > 0 && bytes[p - 1] == '\r') << "line end without CR at byte " << p;
        ++crlf;
    }
    EXPECT_EQ(crlf, static_cast<std::size_t>(kLanguageTexts));
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    const auto lines = readTextLines(data / "English.txt");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLanguageTexts));

    std::set<std::string> missing;
    const auto uses = testing::textNumbersInProgram(data.parent_path() / "src");
    EXPECT_FALSE(uses.empty());
    for (const testing::TextUse& use : uses)
        if (use.text >= kLanguageTexts || lines[static_cast<std::size_t>(use.text)].empty())
            missing.insert(use.where + ": text " + std::to_string(use.text));
    for (const auto& m : missing) ADD_FAILURE() << m << " has no wording in English.txt";
}

// Square metres are written "m²" in every text of both shipped languages, never "m2" beside them.
TEST(LanguageTest, ShippedTextsWriteSquareMetresOneWay) {
    const fs::path data = AVISTREL_DATA_DIR;
    const std::regex plainTwo(R"((^|[^A-Za-z0-9])m2($|[^0-9]))");
    for (const char* file : {"English.txt", "Portug.txt"}) {
        const auto lines = readTextLines(data / file);
        ASSERT_FALSE(lines.empty()) << file;
        for (std::size_t n = 0; n < lines.size(); ++n)
            EXPECT_FALSE(std::regex_search(lines[n], plainTwo)) << file << " text " << n << ": " << lines[n];
    }
}

}  // namespace
}  // namespace avistrel
