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
#include "support/temp_folder.h"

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
    dir.write("English.txt", numberedLines(900));  // longer than the table
    auto m = std::make_unique<DataModel>();
    m->ProgramFolder = dir.path().string();
    m->Language = 1;

    const LanguageLoad result = LoadLanguage(*m);
    ASSERT_TRUE(result.loaded) << result.message;
    EXPECT_EQ(m->Language, 0);
    EXPECT_EQ(m->LocaleName, "English");
    EXPECT_EQ(m->ProgramFolder, dir.path().string());
    EXPECT_EQ(langText(*m, 0), "text 0");
    EXPECT_EQ(langText(*m, 800), "text 800");
    // Fixed names whatever the file holds there.
    EXPECT_EQ(langText(*m, 207), "Histidine");
    EXPECT_EQ(langText(*m, 230), "Leucine");
    EXPECT_EQ(langText(*m, 221), "Isoleucine");
    EXPECT_EQ(langText(*m, 406), "Valine");
    EXPECT_EQ(langText(*m, 77), "Cost/Tonne");
    EXPECT_EQ(m->Lingafranca(1, 77), "Custo/Tonne");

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

// The numbers a text-number argument that is not a literal stands for: a named constant
// ("kPriceCaption", set to a number in the same source) or a table ("headings[c]", "kCaption[s]",
// set to a braced list of numbers in the same source).
void numbersOfNamedArgument(const std::string& source, const std::string& arg, std::vector<int>& numbers) {
    const std::size_t first = arg.find_first_not_of(" \t\n");
    if (first == std::string::npos) return;
    std::size_t end = first;
    while (end < arg.size() && (std::isalnum(static_cast<unsigned char>(arg[end])) || arg[end] == '_')) ++end;
    const std::string name = arg.substr(first, end - first);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return;
    const bool table = arg.find_first_not_of(" \t\n", end) != std::string::npos && arg[end] == '[';
    const bool constant =
        name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1]));
    if (!table && !constant) return;
    const std::regex declaration("\\b" + name + "\\s*(\\[[^\\]]*\\])?\\s*=\\s*(\\{[^}]*\\}|\\d+)\\s*;");
    const std::regex number("\\d+");
    for (auto d = std::sregex_iterator(source.begin(), source.end(), declaration);
         d != std::sregex_iterator(); ++d) {
        const std::string values = (*d)[2].str();
        if (table != (values.front() == '{')) continue;
        for (auto n = std::sregex_iterator(values.begin(), values.end(), number); n != std::sregex_iterator();
             ++n)
            numbers.push_back(std::stoi(n->str()));
    }
}

// The text numbers of langText(<anything>, <number>) and Lingafranca(<anything>, <number>) in a
// source text: the number after the last comma before the call's closing parenthesis, or the
// numbers of the constant or table named there.
std::vector<int> textNumbersUsed(const std::string& source) {
    std::vector<int> numbers;
    for (const char* name : {"langText", "Lingafranca"}) {
        for (std::size_t at = source.find(name); at != std::string::npos; at = source.find(name, at + 1)) {
            std::size_t p = at + std::string_view(name).size();
            while (p < source.size() && source[p] == ' ') ++p;
            if (p >= source.size() || source[p] != '(') continue;
            // Find the closing parenthesis of the call and the last top-level comma inside it.
            int depth = 0;
            std::size_t comma = std::string::npos, close = std::string::npos;
            for (std::size_t q = p; q < source.size() && close == std::string::npos; ++q) {
                if (source[q] == '(')
                    ++depth;
                else if (source[q] == ')' && --depth == 0)
                    close = q;
                else if (source[q] == ',' && depth == 1)
                    comma = q;
                else if (source[q] == ';' || source[q] == '{')
                    break;
            }
            if (comma == std::string::npos || close == std::string::npos) continue;
            // A choice between two texts ("exists ? 164 : 165") names both of them.
            std::string arg = source.substr(comma + 1, close - comma - 1);
            numbersOfNamedArgument(source, arg, numbers);
            const std::size_t question = arg.find('?');
            if (question != std::string::npos) arg = arg.substr(question + 1);
            std::size_t start = 0;
            for (std::size_t colon = arg.find(':'); start <= arg.size(); colon = arg.find(':', start)) {
                const std::string choice =
                    arg.substr(start, colon == std::string::npos ? colon : colon - start);
                start = colon == std::string::npos ? arg.size() + 1 : colon + 1;
                const std::size_t first = choice.find_first_not_of(" \t\n");
                const std::size_t last = choice.find_last_not_of(" \t\n");
                if (first == std::string::npos) continue;
                const std::string digits = choice.substr(first, last - first + 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos)
                    numbers.push_back(std::stoi(digits));
            }
        }
    }
    return numbers;
}

// Every text the program asks for by a literal number must have a wording in the shipped file,
// and the file keeps the layout older versions read: 801 lines, each ended by CR LF.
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
    int uses = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data.parent_path() / "src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        for (int n : textNumbersUsed(text.str())) {
            ++uses;
            if (n >= kLanguageTexts || lines[static_cast<std::size_t>(n)].empty())
                missing.insert(entry.path().filename().string() + ": text " + std::to_string(n));
        }
    }
    EXPECT_GT(uses, 0);

    // Captions and list items of the main window come from tables rather than literal calls.
    for (const core::Caption& c : core::languageCaptions())
        if (c.text >= kLanguageTexts || lines[static_cast<std::size_t>(c.text)].empty())
            missing.insert(std::string("caption of ") + c.control + ": text " + std::to_string(c.text));
    for (const core::ListItems& l : core::languageLists())
        for (int t : l.texts)
            if (t >= kLanguageTexts || lines[static_cast<std::size_t>(t)].empty())
                missing.insert(std::string("item of ") + l.control + ": text " + std::to_string(t));
    for (const auto& m : missing) ADD_FAILURE() << m << " has no wording in English.txt";
}

}  // namespace
}  // namespace avistrel
