// The main window's settings file, help pages, caption tables and layout rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/told.h"
#include "core/main_window/captions.h"
#include "core/main_window/help_texts.h"
#include "core/main_window/layout.h"
#include "core/main_window/program_folder.h"
#include "core/main_window/window_settings.h"

namespace avistrel::core {
namespace {

namespace fs = std::filesystem;

// Gives a test a folder of its own and deletes it with all it holds when the test body ends, also
// after an ASSERT that returns early. It must not be copied: the copy's destructor would delete
// the folder while the first one still uses it.
struct TempDir {
    fs::path path;
    TempDir() {
        // The path joins the run's seed and the running test's name. current_test_info() is null
        // outside a running test, so a TempDir can be built only inside one, and tests that run at
        // the same time need different names.
        path = fs::temp_directory_path() /
               ("avistrel_mw_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Binary mode keeps the line ends exactly as given, which the cases with CR LF and with bare LF
// depend on. Opening empties a file that exists, so a loop can reuse one path, and the temporary
// stream closes at the end of the statement, before the file is read back.
void writeRaw(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Every field set here differs from its default, so a value lost in writing or in reading would
// show.
TEST(WindowSettingsTest, RoundTripsEveryValue) {
    TempDir dir;
    const fs::path file = dir.path / kWindowSettingsFileName;
    WindowSettings s;
    s.height = 11000;
    s.width = 17000;
    s.checkColor = 1;
    s.ratioOption = 2;
    s.colWidthCurrFeed = 1850;
    s.colWidthFormula = 2100;
    s.nutNameFile = "/home/u/loc, old/names.nut";
    writeWindowSettings(file, s);
    const std::vector<std::string> lines = readTextLines(file);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].substr(0, 6), " 11000");
    EXPECT_EQ(lines[6], s.nutNameFile) << "the path is written without quotes";
    const WindowSettings back = readWindowSettings(file);
    EXPECT_EQ(back.height, 11000);
    EXPECT_EQ(back.width, 17000);
    EXPECT_EQ(back.checkColor, 1);
    EXPECT_EQ(back.ratioOption, 2);
    EXPECT_EQ(back.colWidthCurrFeed, 1850);
    EXPECT_EQ(back.colWidthFormula, 2100);
    EXPECT_EQ(back.nutNameFile, s.nutNameFile) << "a comma in the path does not cut it";

    s.nutNameFile.clear();
    writeWindowSettings(file, s);
    // Without a name file and without a place the seventh line is left out altogether, and the
    // shorter file replaces the longer one.
    EXPECT_EQ(readTextLines(file).size(), 6u);
}

TEST(WindowSettingsTest, ThePlaceFollowsTheOlderLinesAndOlderFilesStillLoad) {
    TempDir dir;
    const fs::path file = dir.path / kWindowSettingsFileName;
    WindowSettings s;
    s.placeKept = true;
    s.left = -1200;  // a screen left of the main one
    s.top = 450;
    writeWindowSettings(file, s);
    const std::vector<std::string> lines = readTextLines(file);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6], "") << "no nutrient-name file: its line stays, empty, before the place";
    WindowSettings back = readWindowSettings(file);
    EXPECT_TRUE(back.placeKept);
    EXPECT_EQ(back.left, -1200);
    EXPECT_EQ(back.top, 450);
    EXPECT_EQ(back.nutNameFile, "");
    EXPECT_EQ(back.height, s.height);

    // A file of the seven lines older versions write keeps no place, and a damaged place line is
    // named and keeps none either.
    writeRaw(file, " 9000 \r\n 15000 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\nnames.nut\r\n");
    back = readWindowSettings(file);
    EXPECT_FALSE(back.placeKept);
    EXPECT_EQ(back.width, 15000);
    EXPECT_EQ(back.nutNameFile, "names.nut");
    writeRaw(file, " 9000 \r\n 15000 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\nnames.nut\r\n 300 \r\nleft\r\n");
    std::vector<Told> problems;
    back = readWindowSettings(file, &problems);
    EXPECT_FALSE(back.placeKept);
    EXPECT_EQ(back.left, 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(inEnglish(problems[0]).find("line 9"), std::string::npos) << inEnglish(problems[0]);
}

TEST(WindowSettingsTest, TheKeptWindowIsBroughtWholeOntoTheScreen) {
    const ScreenRect area{0, 30, 1366, 738};  // a laptop's screen below a 30-pixel panel
    struct Case {
        const char* name;
        ScreenRect kept, wanted;
    };
    // The area ends at 1366 across and at 30 + 738 = 768 down. The window off the right and bottom
    // therefore goes to 1366 - 800 = 566 and 768 - 600 = 168. The one 1000 wide goes to 366
    // across, and its top of -900 comes down to 30. Only the window larger than the area loses
    // size, and it then starts at the area's corner.
    const Case cases[] = {
        {"inside stays", {100, 80, 800, 600}, {100, 80, 800, 600}},
        {"off the right and bottom", {1200, 700, 800, 600}, {566, 168, 800, 600}},
        {"above and left of the area", {-500, 0, 800, 600}, {0, 30, 800, 600}},
        {"larger than the area", {300, 200, 1920, 1080}, {0, 30, 1366, 738}},
        {"on a screen no longer there", {2000, -900, 1000, 700}, {366, 30, 1000, 700}},
    };
    for (const Case& c : cases) {
        const ScreenRect r = keptOnScreen(c.kept, area);
        EXPECT_EQ(r.left, c.wanted.left) << c.name;
        EXPECT_EQ(r.top, c.wanted.top) << c.name;
        EXPECT_EQ(r.width, c.wanted.width) << c.name;
        EXPECT_EQ(r.height, c.wanted.height) << c.name;
    }
}

TEST(WindowSettingsTest, ShortMissingOrDamagedFilesKeepTheDefaults) {
    TempDir dir;
    const fs::path file = dir.path / kWindowSettingsFileName;
    struct Case {
        const char* name;
        std::string text;
        long height, width, checkColor, ratio;
        int currFeed, formula;
        std::size_t problems;
    };
    const Case cases[] = {
        {"only line 1", " 9000 \r\n", 10100, 16000, 0, 0, 0, 0, 0},
        {"zero size", " 0 \r\n 0 \r\n", 10100, 16000, 0, 0, 0, 0, 0},
        {"decimal comma options", " 9000 \r\n 15000 \r\n1,4\r\n 1 \r\n", 9000, 15000, 1, 1, 0, 0, 0},
        {"damaged width line", " 9000 \r\nwide\r\n 1 \r\n 2 \r\n 1500 \r\n 900 \r\n", 9000, 16000, 1, 2, 1500,
         900, 1},
        {"LF only", "9000\n15000\n0\n2\n", 9000, 15000, 0, 2, 0, 0, 0},
        // Each value out of its range is told and keeps its default; the others are taken.
        {"values out of their ranges", " 9000 \r\n-15000\r\n 3 \r\n 7 \r\n-1500\r\n 2000000 \r\n", 9000,
         16000, 0, 0, 0, 0, 5},
        {"choices at their ends", " 9000 \r\n 15000 \r\n 1 \r\n 2 \r\n 1000000 \r\n 0 \r\n", 9000, 15000, 1,
         2, 1000000, 0, 0},
    };
    for (const Case& c : cases) {
        writeRaw(file, c.text);
        std::vector<Told> problems;
        const WindowSettings s = readWindowSettings(file, &problems);
        EXPECT_EQ(s.height, c.height) << c.name;
        EXPECT_EQ(s.width, c.width) << c.name;
        EXPECT_EQ(s.checkColor, c.checkColor) << c.name;
        EXPECT_EQ(s.ratioOption, c.ratio) << c.name;
        EXPECT_EQ(s.colWidthCurrFeed, c.currFeed) << c.name;
        EXPECT_EQ(s.colWidthFormula, c.formula) << c.name;
        EXPECT_EQ(problems.size(), c.problems) << c.name;
    }
    // Each named by its file, line, field and range.
    writeRaw(file, " 9000 \r\n 15000 \r\n 3 \r\n");
    // The lines missing after the third are no problem, so the 3 is the single one reported.
    std::vector<Told> problems;
    readWindowSettings(file, &problems);
    ASSERT_EQ(problems.size(), 1u);
    const std::string said = inEnglish(problems[0]);
    EXPECT_NE(
        said.find(kWindowSettingsFileName + std::string(", line 3: Colour marking of changed cells 3 lies "
                                                        "outside its range 0 to 1")),
        std::string::npos)
        << said;
    // With no file at all the read still gives the default size; the list of problems may also be
    // left out of the call.
    fs::remove(file);
    const WindowSettings none = readWindowSettings(file);
    EXPECT_EQ(none.height, 10100);
    EXPECT_EQ(none.width, 16000);
    EXPECT_EQ(ratioOptionOf(true, true), 2);
    EXPECT_EQ(ratioOptionOf(true, false), 1);
    EXPECT_EQ(ratioOptionOf(false, false), 0);
}

TEST(HelpTextTest, TopicsByLanguageWithTheirLineFeeds) {
    const std::string en0 = helpText(0, 0);
    EXPECT_EQ(en0.rfind("This is the first step", 0), 0u);
    EXPECT_NE(en0.find("this location.\n\nSet the values"), std::string::npos);
    EXPECT_NE(en0.find("per unit of feed.\nSelect the flock sex"), std::string::npos);
    EXPECT_NE(en0.find("if not finished.  \n\n\nTo Calibrate"), std::string::npos);
    EXPECT_EQ(en0.back(), '.');
    EXPECT_EQ(helpText(1, 0).substr(helpText(1, 0).size() - 2), ".\n") << "topic 1 ends with a line feed";
    const std::string pt0 = helpText(0, 1);
    EXPECT_EQ(pt0.rfind(" Este é o primeiro passo", 0), 0u);
    // The Portuguese pages follow the English ones paragraph for paragraph, line feeds and all.
    for (int topic = 0; topic < kHelpTopics; ++topic) {
        const std::string en = helpText(topic, 0), pt = helpText(topic, 1);
        ASSERT_FALSE(en.empty()) << topic;
        EXPECT_NE(pt, en) << topic;
        EXPECT_EQ(std::count(pt.begin(), pt.end(), '\n'), std::count(en.begin(), en.end(), '\n')) << topic;
    }
    EXPECT_EQ(helpText(2, 2), helpText(2, 0)) << "any language but 1 reads English";
    // Topics run from 0 to kHelpTopics - 1; a number on either side of that gives an empty text.
    EXPECT_EQ(helpText(kHelpTopics, 0), "");
    EXPECT_EQ(helpText(-1, 1), "");
}

// Only the window width differs between the two calls: from 9000 to 9075 the type goes from 8 to
// 12 points and the label from 5000 to 8295 wide.
TEST(HelpTextTest, LayoutFollowsTheWindowWidth) {
    HelpLayout l = helpLayout(9000, 6000, 5000);
    EXPECT_EQ(l.pointSize, 8);
    EXPECT_EQ(l.labelWidth, 5000);
    EXPECT_EQ(l.labelHeight, 5190);
    l = helpLayout(9075, 6000, 5000);
    EXPECT_EQ(l.pointSize, 12);
    EXPECT_EQ(l.labelWidth, 8295);
}

TEST(CaptionTest, EveryControlCaptionedOnceAndListsHaveTheirItems) {
    std::set<std::string> seen;
    for (const Caption& c : languageCaptions()) {
        // A control may come more than once as long as the target differs, so both make up the
        // key; insert returns false for a pair already seen.
        const std::string key = std::string(c.control) + "/" + std::to_string(static_cast<int>(c.target));
        EXPECT_TRUE(seen.insert(key).second) << key;
        EXPECT_GE(c.text, 0);
        EXPECT_LT(c.text, kLanguageTexts);
    }
    EXPECT_EQ(languageMenuCaption(1), "Idioma");
    EXPECT_EQ(languageMenuCaption(0), "Language");
    EXPECT_EQ(languageMenuCaption(2), "Language");
    EXPECT_TRUE(languageHasCaptions(2));
    EXPECT_FALSE(languageHasCaptions(3));
}

TEST(MainLayoutTest, GrowsBeyondTheDesignSizeOnly) {
    MainLayout l = mainLayout(16000, 10000);
    // The extra size counts from 13800 by 7950: 16000 - 13800 = 2200 and 10000 - 7950 = 2050. The
    // tab grows by the same amounts from its 13710 by 7215, to 15910 and 9265.
    EXPECT_EQ(l.extraWidth, 2200);
    EXPECT_EQ(l.extraHeight, 2050);
    EXPECT_EQ(l.tabWidth, 15910);
    EXPECT_EQ(l.tabHeight, 9265);
    EXPECT_TRUE(l.targetBlockLow);
    EXPECT_FALSE(l.profitShown);
    EXPECT_TRUE(mainLayout(16000, 10515).profitShown);
    EXPECT_FALSE(mainLayout(16000, 10514).profitShown);
    l = mainLayout(9000, 7000);
    // A window below the design size gives no negative extra: the tab keeps its base size.
    EXPECT_EQ(l.tabWidth, 13710);
    EXPECT_EQ(l.tabHeight, 7215);
    EXPECT_EQ(l.dietGridHeight, 4305);
    EXPECT_EQ(mainLayout(9000, 7900).extraHeight, 0) << "heights between 7875 and 7950 count as none";
    EXPECT_EQ(calibFeedColumnWidth(4575 + 2200), 939);
}

// The program folder already holds one of the two default files. Seeding has to leave that one as
// the user wrote it and still bring in Demo.clb, creating its subfolder.
TEST(ProgramFolderTest, SeedingAddsMissingFilesAndKeepsTheUsers) {
    TempDir dir;
    const fs::path defaults = dir.path / "data";
    const fs::path program = dir.path / "user" / "Avistrel";
    fs::create_directories(defaults / "Demo");
    writeRaw(defaults / "LysineRatio.txt", "default");
    writeRaw(defaults / "Demo" / "Demo.clb", "demo");
    fs::create_directories(program);
    writeRaw(program / "LysineRatio.txt", "the user's own");
    EXPECT_TRUE(seedProgramFolder(defaults, program).empty());
    EXPECT_EQ(readTextLines(program / "LysineRatio.txt"), std::vector<std::string>{"the user's own"});
    EXPECT_EQ(readTextLines(program / "Demo" / "Demo.clb"), std::vector<std::string>{"demo"});
    // The folder text ends in a separator, so a file name can be joined to it directly.
    EXPECT_EQ(folderText(program).back(), fs::path::preferred_separator);
}

}  // namespace
}  // namespace avistrel::core
