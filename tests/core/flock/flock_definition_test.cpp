// The thinning tab of the flock-definition window: the plan typed, checked, made the flock's and
// written to the location's thinning file, which the location loader reads back.
#include "core/flock/flock_definition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/text_file.h"
#include "core/main_window/side_files.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

struct ThinningTabTest : ::testing::Test {
    testing::TempFolder folder;
    std::unique_ptr<DataModel> m = std::make_unique<DataModel>();
    ScriptedPrompter prompter;
    ThinningTab tab;

    void SetUp() override {
        m->LocationFolder = folder.path().string() + "/";
        m->LocationName = "Farm1";
        m->FlockSex = kMixed;
        m->Lingafranca(0, 1119) = "Thinning Weight must have a value";
        m->Lingafranca(0, 1172) = "The Flock Numbers leave no Birds";
        m->Lingafranca(0, 1476) = "Wt. of birds on day of split";
    }
    void type(int row, const char* kg, const char* removed, const char* males) {
        tab.vsFlexgrid1.setTextMatrix(row, 0, kg);
        tab.vsFlexgrid1.setTextMatrix(row, 1, removed);
        tab.vsFlexgrid1.setTextMatrix(row, 2, males);
    }
};

// The plan typed for 0, 1 and 7 catches is the flock's after OK, and the location loader reads the
// same plan back from the file written.
TEST_F(ThinningTabTest, PlansOfNoneOneAndSevenCatchesSurviveTheFileRoundTrip) {
    struct Case {
        int type;
        int count;
    };
    for (const Case c : {Case{kNoThinning, 3}, Case{kThinFlock, 1}, Case{kThinFlock, 7}}) {
        SCOPED_TRACE(c.count);
        m = std::make_unique<DataModel>();
        SetUp();
        loadThinningTab(*m, tab);
        chooseCatchCount(*m, tab, c.count - 1);
        ASSERT_EQ(tab.vsFlexgrid1.rows(), c.count + 1);
        tab.typeChoice = c.type;
        for (int k = 1; k <= c.count; ++k)
            type(k, std::to_string(1.0 + 0.25 * k).c_str(), "10", std::to_string(40 + k).c_str());
        ASSERT_EQ(saveThinningTab(*m, tab, prompter), ThinningSave::Saved);
        EXPECT_EQ(m->ThinType, c.type);

        const DataModel saved = *m;
        auto back = std::make_unique<DataModel>();
        back->LocationFolder = m->LocationFolder;
        back->LocationName = m->LocationName;
        back->FlockSex = kMixed;
        EXPECT_TRUE(thinin(*back).empty());
        EXPECT_EQ(back->ThinType, c.type);
        // The count kept is the one read back, also where none was ever chosen.
        EXPECT_EQ(back->NumThin, saved.NumThin);
        if (c.type == kThinFlock) {
            EXPECT_EQ(back->NumThin, c.count);
            for (int k = 1; k <= c.count; ++k) {
                EXPECT_DOUBLE_EQ(back->ThinPlan(k, 0), 10);
                EXPECT_DOUBLE_EQ(back->ThinPlan(k, 1), 40 + k);
                EXPECT_DOUBLE_EQ(back->ThinPlan(k, 2), 60 - k);
                for (int s = kMixed; s <= kFemales; ++s)
                    EXPECT_DOUBLE_EQ(back->ThinLiveWt(k, s), 1.0 + 0.25 * k);
            }
        }
    }
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

TEST_F(ThinningTabTest, FileHoldsTheCountAndSevenRowsInPrintZones) {
    loadThinningTab(*m, tab);
    chooseCatchCount(*m, tab, 2);
    tab.typeChoice = kThinFlock;
    type(1, "2.2", "20", "50");
    type(2, "2.5", "15", "50");
    type(3, "2.8", "10", "40");
    ASSERT_EQ(saveThinningTab(*m, tab, prompter), ThinningSave::Saved);
    const auto lines = readTextLines(folder / "Farm1.thn");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Thinning Control , 2         3 ");
    EXPECT_EQ(lines[1], "20.00         50.00         2.200");
    EXPECT_EQ(lines[4], "0             0             0");
}

// The thinning file gives back the plan the flock holds, in whatever weight unit it is saved: a
// weight of a few grams, one with more digits than the window shows, a large one, a percentage with
// three decimals. Values that four digits hold are written as four digits. A weight that does not
// convert back to the very same double comes back within its last digits, and the flock then holds
// what its file gives back.
TEST_F(ThinningTabTest, TheFileGivesBackThePlanAsTheFlockHoldsItInEveryWeightUnit) {
    constexpr int kKg = 0, kLb = 1, kG = 2;
    constexpr double kPerLb = 1.0 / 2.205;
    constexpr double kPerG = 1.0 / 1000;
    struct Case {
        const char* name;
        int unit;
        double kg;
        double removed;
        const char* removedText;  // as the file writes them; nullptr: not checked
        const char* weightText;
    };
    const Case cases[] = {
        {"a few grams, saved in kg", kKg, 0.0018, 20, "20.00", "0.0018"},
        {"a few grams typed in g, saved in kg", kKg, 1.8 * kPerG, 20, nullptr, "0.0018"},
        {"a few grams typed in g, saved in g", kG, 1.8 * kPerG, 20, nullptr, "1.800"},
        {"a few grams, saved in lb", kLb, 0.0018, 20, nullptr, "0.003969"},
        {"more digits than four, in kg", kKg, 2.3456, 20, nullptr, "2.3456"},
        {"a large weight typed in g", kG, 12345.6 * kPerG, 20, nullptr, "12345.6"},
        {"a large weight, saved in lb", kLb, 19.87654, 20, nullptr, "43.8277707"},
        {"four digits in lb", kLb, 4.5 * kPerLb, 20, nullptr, "4.500"},
        {"a share with three decimals", kKg, 2.2, 33.333, "33.333", "2.200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m = std::make_unique<DataModel>();
        SetUp();
        m->Units(1) = c.unit;
        m->ThinType = kThinFlock;
        m->NumThin = 2;
        m->ThinPlan(1, 0) = c.removed;
        m->ThinPlan(1, 1) = 50;
        m->ThinPlan(2, 0) = 10;
        m->ThinPlan(2, 1) = 0;
        for (int s = kMixed; s <= kFemales; ++s) {
            m->ThinLiveWt(1, s) = c.kg;
            m->ThinLiveWt(2, s) = c.kg / 2;
        }
        const DataModel held = *m;
        writeThinningFile(*m, thinningFilePath(*m));
        thinningAsItsFileGivesItBack(*m, c.unit);
        const auto lines = readTextLines(folder / "Farm1.thn");
        ASSERT_EQ(lines.size(), 8u);
        if (c.removedText) {
            EXPECT_EQ(lines[1].substr(0, lines[1].find(' ')), c.removedText) << lines[1];
        }
        if (c.weightText) {
            EXPECT_EQ(lines[1].substr(28), c.weightText) << lines[1];
        }

        auto back = std::make_unique<DataModel>();
        back->LocationFolder = m->LocationFolder;
        back->LocationName = m->LocationName;
        back->FlockSex = kMixed;
        back->Units(1) = c.unit;
        EXPECT_TRUE(thinin(*back).empty());
        EXPECT_EQ(back->NumThin, 2);
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(back->ThinPlan(k, 0), held.ThinPlan(k, 0)) << lines[k];
            EXPECT_EQ(back->ThinPlan(k, 1), held.ThinPlan(k, 1)) << lines[k];
            for (int s = kMixed; s <= kFemales; ++s) {
                EXPECT_NEAR(back->ThinLiveWt(k, s), held.ThinLiveWt(k, s), 1e-12 * held.ThinLiveWt(k, s)) << lines[k];
                EXPECT_EQ(back->ThinLiveWt(k, s), m->ThinLiveWt(k, s)) << lines[k];
            }
        }
        // Written again, the file holds the same texts.
        EXPECT_EQ(thinningFileLines(*m), lines);
    }
}

// The tab shows the plan to four digits; OK keeps a value left as shown as the plan holds it (a few
// grams shown in pounds as "0.004" stay 1.8 g), and takes a value typed over it as typed.
TEST_F(ThinningTabTest, OkKeepsWhatIsLeftAsShownAndTakesWhatIsTyped) {
    constexpr double kFewGrams = 0.0018;
    struct Case {
        const char* name;
        int type;
        const char* typed;  // typed over the weight; nullptr: left as shown
        double kg;          // the plan's weight after OK
    };
    const Case cases[] = {
        {"thinning left as shown", kThinFlock, nullptr, kFewGrams},
        {"split left as shown", kSplitFlock, nullptr, kFewGrams},
        {"thinning typed over", kThinFlock, "0.005", 0.005 * (1.0 / 2.205)},
        {"split typed over", kSplitFlock, "0.005", 0.005 * (1.0 / 2.205)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m = std::make_unique<DataModel>();
        SetUp();
        m->Units(1) = 1;  // pounds
        m->ThinType = c.type;
        m->NumThin = 1;
        m->ThinPlan(1, 0) = c.type == kSplitFlock ? 50 : 33.333;
        m->ThinPlan(1, 1) = c.type == kSplitFlock ? 0 : 50;
        for (int s = kMixed; s <= kFemales; ++s) m->ThinLiveWt(1, s) = kFewGrams;
        tab = ThinningTab{};
        loadThinningTab(*m, tab);
        const std::string shown = c.type == kSplitFlock ? tab.txtSplitAge : tab.vsFlexgrid1.textMatrix(1, 0);
        EXPECT_EQ(shown, "0.004");
        if (c.typed && c.type == kSplitFlock) tab.txtSplitAge = c.typed;
        if (c.typed && c.type == kThinFlock) tab.vsFlexgrid1.setTextMatrix(1, 0, c.typed);
        ASSERT_EQ(saveThinningTab(*m, tab, prompter), ThinningSave::Saved);
        EXPECT_DOUBLE_EQ(m->ThinLiveWt(1, kMixed), c.kg);
        if (!c.typed) {
            EXPECT_EQ(m->ThinLiveWt(1, kMixed), kFewGrams);
        }
        if (c.type == kThinFlock) {
            EXPECT_EQ(m->ThinPlan(1, 0), 33.333) << "the share shown as 33.33";
        }
    }
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

// Refused plans leave the flock and its file as they were, and the window open.
TEST_F(ThinningTabTest, RefusedPlansChangeNothing) {
    struct Case {
        const char* name;
        int type;
        const char* splitWeight;
        const char* row1[3];
        const char* row2[3];
        const char* message;
    };
    const Case cases[] = {
        {"split without weight",
         kSplitFlock,
         "",
         {"", "", ""},
         {"", "", ""},
         "Thinning Weight must have a value"},
        {"split at a weight of letters",
         kSplitFlock,
         "2.5kg",
         {"", "", ""},
         {"", "", ""},
         "In Wt. of birds on day of split, 2.5kg is not a number. Type a number from 0 to 20; the value "
         "stays "
         "as it was."},
        {"split above the weight range",
         kSplitFlock,
         "25",
         {"", "", ""},
         {"", "", ""},
         "In Wt. of birds on day of split, 25 is outside the range 0 to 20. The value stays as it was."},
        {"no birds left",
         kThinFlock,
         "",
         {"2", "60", "50"},
         {"2.5", "40", "50"},
         "The Flock Numbers leave no Birds"},
        {"catch without weight",
         kThinFlock,
         "",
         {"", "20", "50"},
         {"2.5", "10", "50"},
         "Thinning Weight must have a value"},
        {"males above 100",
         kThinFlock,
         "",
         {"2", "20", "150"},
         {"2.5", "10", "50"},
         "In Percent males (1), 150 is outside the range 0 to 100. The value stays as it was."},
        {"letters for a share",
         kThinFlock,
         "",
         {"2", "abc", "50"},
         {"2.5", "10", "50"},
         "In Percent of the birds caught (1), abc is not a number. Type a number from 0 to 100; the value "
         "stays as it was."},
        {"a weight below 0",
         kThinFlock,
         "",
         {"2", "20", "50"},
         {"-2.6", "10", "50"},
         "In Live weight, kg (2), -2.6 is outside the range 0 to 20. The value stays as it was."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->ThinType = kNoThinning;
        m->NumThin = 2;
        loadThinningTab(*m, tab);
        chooseCatchCount(*m, tab, 1);
        tab.typeChoice = c.type;
        tab.txtSplitAge = c.splitWeight;
        type(1, c.row1[0], c.row1[1], c.row1[2]);
        type(2, c.row2[0], c.row2[1], c.row2[2]);
        prompter.expectMessage(c.message);
        EXPECT_EQ(saveThinningTab(*m, tab, prompter), ThinningSave::Refused);
        EXPECT_EQ(m->ThinType, kNoThinning);
        EXPECT_DOUBLE_EQ(m->ThinPlan(1, 0), 0);
        EXPECT_FALSE(FileExists(folder / "Farm1.thn"));
        EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    }
}

TEST_F(ThinningTabTest, LiveCheckCountsTheRowsInUse) {
    loadThinningTab(*m, tab);
    chooseCatchCount(*m, tab, 0);
    type(1, "2", "20", "50");
    EXPECT_TRUE(checkBirdsLeft(*m, tab, prompter));
    EXPECT_DOUBLE_EQ(tab.PercentFlock, 80);
    chooseCatchCount(*m, tab, 1);
    type(1, "2", "60", "50");
    type(2, "2", "40,0", "50");
    prompter.expectMessage("The Flock Numbers leave no Birds");
    EXPECT_FALSE(checkBirdsLeft(*m, tab, prompter));
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

TEST_F(ThinningTabTest, SplitOfAMixedFlockInPoundsAndNoSplitForASingleSex) {
    m->Units(1) = 1;  // pounds
    loadThinningTab(*m, tab);
    tab.typeChoice = kSplitFlock;
    tab.txtSplitAge = "4.5";
    ASSERT_EQ(saveThinningTab(*m, tab, prompter), ThinningSave::Saved);
    EXPECT_EQ(m->ThinType, kSplitFlock);
    EXPECT_DOUBLE_EQ(m->ThinPlan(1, 0), 50);
    EXPECT_DOUBLE_EQ(m->ThinPlan(1, 2), 100);
    EXPECT_NEAR(m->ThinLiveWt(1, 0), 4.5 / 2.205, 1e-3);
    EXPECT_EQ(readTextLines(folder / "Farm1.thn")[1].substr(28), "4.500");

    m->FlockSex = kMales;
    loadThinningTab(*m, tab);
    EXPECT_FALSE(tab.splitAllowed);
    EXPECT_EQ(tab.typeChoice, kNoThinning);
    EXPECT_EQ(m->ThinType, kNoThinning);
}

// A split is one sale of the females before the rest, whatever plan came before it: the flock keeps
// a plan of one sale, the file gives that plan back (a plan of three catches of 30 % once made the
// file take every bird and the split was lost), and the window opened on it shows the split's weight.
TEST_F(ThinningTabTest, ASplitIsAOneSalePlanThatItsFileGivesBackWhateverCameBefore) {
    for (const int catchesBefore : {0, 3}) {
        SCOPED_TRACE(catchesBefore);
        m = std::make_unique<DataModel>();
        SetUp();
        loadThinningTab(*m, tab);
        if (catchesBefore > 0) {
            chooseCatchCount(*m, tab, catchesBefore - 1);
            tab.typeChoice = kThinFlock;
            for (int k = 1; k <= catchesBefore; ++k) type(k, std::to_string(1.5 + 0.25 * k).c_str(), "30", "50");
            ASSERT_EQ(saveThinningTab(*m, tab, prompter), ThinningSave::Saved);
            loadThinningTab(*m, tab);
        }
        tab.typeChoice = kSplitFlock;
        tab.txtSplitAge = "2.2";
        ASSERT_EQ(saveThinningTab(*m, tab, prompter), ThinningSave::Saved);
        EXPECT_EQ(m->NumThin, 1);

        auto back = std::make_unique<DataModel>();
        back->LocationFolder = m->LocationFolder;
        back->LocationName = m->LocationName;
        back->FlockSex = kMixed;
        EXPECT_TRUE(thinin(*back).empty());
        EXPECT_EQ(back->ThinType, kSplitFlock);
        EXPECT_EQ(back->NumThin, 1);
        EXPECT_DOUBLE_EQ(back->ThinPlan(1, 0), 50);
        EXPECT_DOUBLE_EQ(back->ThinPlan(1, 1), 0);
        EXPECT_DOUBLE_EQ(back->ThinPlan(1, 2), 100);
        EXPECT_DOUBLE_EQ(back->ThinLiveWt(1, kMixed), 2.2);

        ThinningTab opened;
        loadThinningTab(*back, opened);
        EXPECT_EQ(opened.typeChoice, kSplitFlock);
        EXPECT_EQ(opened.txtSplitAge, "2.200");
    }
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

}  // namespace
}  // namespace avistrel::core
