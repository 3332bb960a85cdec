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
