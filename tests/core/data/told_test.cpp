// Messages made where no language is at hand and worded in the language in use where they are shown.
#include "core/data/told.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "support/english_texts.h"

namespace avistrel {
namespace {

// A model with the shipped texts of both languages, in the language asked for.
std::unique_ptr<DataModel> modelIn(int language, bool decimalComma) {
    auto m = testing::englishModel();
    testing::useShippedPortuguese(*m);
    m->Language = language;
    m->DecimalComma = decimalComma ? 1 : 0;
    return m;
}

TEST(Told, TheBuiltInEnglishIsTheShippedEnglishFile) {
    const auto lines = readTextLines(std::filesystem::path(AVISTREL_DATA_DIR) / "English.txt");
    ASSERT_GT(lines.size(), static_cast<std::size_t>(kTextFileLine));
    for (std::size_t n = 0; n < lines.size(); ++n) ASSERT_EQ(englishText(static_cast<int>(n)), lines[n]) << n;
    EXPECT_EQ(englishText(-1), "");
    EXPECT_EQ(englishText(static_cast<int>(lines.size())), "");
}

TEST(Told, MarksTakeTheirValuesOnceAndNumbersTakeTheSeparatorInForce) {
    // Text 1845 is not used by the program: the cases give it their own wording.
    auto m = modelIn(1, true);
    struct Case {
        const char* wording;  // Portuguese; "" falls back to the English built in
        Told message;
        const char* shown;
    };
    const Case cases[] = {
        {"#2 antes de #1", told(1845, {toldValue("a"), toldValue("b")}), "b antes de a"},
        // A value that holds a mark is shown as it stands.
        {"#1 e #2", told(1845, {toldValue("#2"), toldValue("x")}), "#2 e x"},
        // A mark without a value stays; numbers take the comma, plain values keep their point.
        {"#1, #2, #3", told(1845, {toldNumber("0.5"), toldValue("v1.2")}), "0,5, v1.2, #3"},
        // A told value in a told text, and parts joined.
        {"[#1]", told(1845, {toldJoined({told(kTextFileLine), toldValue(" "), toldNumber(7)})}), "[linha 7]"},
    };
    for (const Case& c : cases) {
        m->Lingafranca(1, 1845) = c.wording;
        EXPECT_EQ(toldText(*m, c.message), c.shown) << c.wording;
    }
    m->Lingafranca(1, kTextFileLine) = "";  // a text the language leaves empty is worded in English
    EXPECT_EQ(toldText(*m, toldJoined({told(kTextFileLine), toldValue(" "), toldNumber("2.5")})), "line 2,5");
}

TEST(Told, AFileFaultIsWordedInTheLanguageInUseAndWhatStaysEnglish) {
    const FileError atLine("Farm.txt", 3, told(kTextFileLine));
    const FileError wholeFile("Farm.txt", 0, "cannot open the file");
    EXPECT_STREQ(atLine.what(), "Farm.txt, line 3: line");
    EXPECT_EQ(atLine.message, "line");
    EXPECT_STREQ(wholeFile.what(), "Farm.txt: cannot open the file");
    EXPECT_EQ(wholeFile.message, "cannot open the file");

    auto m = modelIn(1, true);
    EXPECT_EQ(failureText(*m, atLine), "Farm.txt, linha 3: linha");
    EXPECT_EQ(failureText(*m, wholeFile), "Farm.txt: cannot open the file");
    EXPECT_EQ(failureText(*m, std::runtime_error("other")), "other");
    m->Language = 0;
    EXPECT_EQ(failureText(*m, atLine), atLine.what());
}

}  // namespace
}  // namespace avistrel
