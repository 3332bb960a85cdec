// The carcass values dialog's rules: the part grid read back with gaps closed, unknown member names
// refused, the yield calibration file written and read, a calibration recovering a known yield, and
// Cancel putting everything back.
#include "core/flock/carcass_values.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/carcass_file.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/model/body_parts.h"
#include "core/model/growth_run.h"
#include "support/growth_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

struct CarcassValuesTest : ::testing::Test {
    testing::TempFolder folder;
    std::unique_ptr<DataModel> m = std::make_unique<DataModel>();
    std::unique_ptr<CarcassValuesDialog> d = std::make_unique<CarcassValuesDialog>();
    ScriptedPrompter prompter;

    void SetUp() override {
        testing::setTypicalFlock(*m, kMales);
        m->ProgramFolder = AVISTREL_DATA_DIR;
        ASSERT_TRUE(LoadLanguage(*m).loaded);
        m->LocationFolder = folder.path().string() + "/";
        m->LocationName = "Farm1";
        ASSERT_EQ(RunGrowthModel(*m).outcome, GrowthOutcome::Reached);
    }
};

TEST_F(CarcassValuesTest, RowsWithoutANameCloseUpAndUnknownMembersAreRefused) {
    loadCarcassValues(*m, *d, false);
    Grid& g = d->GridParts;
    EXPECT_EQ(g.textMatrix(0, 0), "Part Name");
    EXPECT_EQ(g.textMatrix(0, 4), "Third Part");
    g.setTextMatrix(2, 0, "Breast");
    g.setTextMatrix(2, 1, "4,5");
    g.setTextMatrix(2, 2, m->PartName(12));
    g.setTextMatrix(2, 4, m->PartName(21));  // a gap among the members closes up too
    g.setTextMatrix(5, 0, "Drum");
    g.setTextMatrix(5, 1, "2");
    g.setTextMatrix(5, 2, m->PartName(14));
    ASSERT_TRUE(SaveCarcassData(*m, *d, prompter));
    EXPECT_EQ(m->CustPartDef(0, 0), 2);
    EXPECT_EQ(m->CustPartNames(1), "Breast");
    EXPECT_DOUBLE_EQ(m->CustPartValue(1), 4.5);
    EXPECT_EQ(m->CustPartDef(1, 0), 2);
    EXPECT_EQ(m->CustPartDef(1, 2), 21);
    EXPECT_EQ(m->CustPartNames(2), "Drum");
    EXPECT_EQ(m->CustPartDef(2, 1), 14);

    g.setTextMatrix(5, 3, "Tail");
    prompter.expectMessage("These member names are not body parts, the part set was not changed: Tail");
    EXPECT_FALSE(SaveCarcassData(*m, *d, prompter));
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(m->CustPartDef(2, 0), 1);
}

// The body parts read in the language chosen (here a stand-in language that brackets each English
// text): a member typed as the window shows it is the same body part, and the model's names and the
// carcass file stay as they are whatever the language.
TEST_F(CarcassValuesTest, BodyPartsShowInTheLanguageChosenAndKeepTheirNamesInTheFile) {
    const std::string englishWings = m->PartName(18);
    for (int n = 0; n < kLanguageTexts; ++n) m->Lingafranca(1, n) = "<" + m->Lingafranca(0, n) + ">";
    const struct {
        int language;
        std::string name, shown;
        int part;  // the body part it names; 0: none
    } cases[] = {
        {1, "Drum_Meat", "<Drum_Meat>", 14},
        {1, "Fat_Pad", "<Fat_Pad>", 27},
        {1, englishWings, "<" + englishWings + ">", 18},  // named by the language the model started in
        {1, "<Thigh_Skin>", "<Thigh_Skin>", 23},
        {1, "body_weight", "<body_weight>", 1},
        {1, "blood", "<blood>", 2},
        {1, "head", "<head>", 4},
        {1, "shanks", "<shanks>", 5},
        {1, "heart", "<heart>", 6},
        {1, "bursa", "<bursa>", 7},
        {1, "gizzard", "<gizzard>", 8},
        {1, "liver", "<liver>", 9},
        {1, "lung", "<lung>", 10},
        {1, "spleen", "<spleen>", 11},
        {1, "intestine", "<intestine>", 28},
        {1, "Breast", "Breast", 0},  // a customer's own name
        {1, "drum_meat", "drum_meat", 0},
        {1, "", "", 0},
        {0, "Drum_Meat", "Drum_Meat", 14},
        {0, "<Thigh_Skin>", "Thigh_Skin", 23},  // typed in the other language: shown in this one
        {0, "<gizzard>", "gizzard", 8},
        {0, "<Breast>", "<Breast>", 0},
    };
    for (const auto& c : cases) {
        m->Language = c.language;
        EXPECT_EQ(partNameShown(*m, c.name), c.shown) << c.language << " " << c.name;
        EXPECT_EQ(bodyPartNamed(*m, c.name), c.part) << c.language << " " << c.name;
    }

    // Saved in English and in the stand-in language from what each shows: the same part set and file.
    std::string files[2];
    for (int language : {0, 1}) {
        m->Language = language;
        loadCarcassValues(*m, *d, false);
        Grid& g = d->GridParts;
        EXPECT_EQ(g.textMatrix(0, 4), language ? "<Third Part>" : "Third Part");
        EXPECT_EQ(d->GridCalib.textMatrix(0, 2), language ? "<Actual Wt, g>" : "Actual Wt, g");
        EXPECT_EQ(d->GridCalib.textMatrix(1, 1), partNameShown(*m, m->PartName(m->CarcAdjPart(1))));
        EXPECT_NE(carcassCutsText(*m, *d).find(partNameShown(*m, m->PartName(m->CarcAdjPart(4)))),
                  std::string::npos);
        g.setTextMatrix(1, 0, "Drum");
        g.setTextMatrix(1, 1, "2");
        g.setTextMatrix(1, 2, partNameShown(*m, "Drum_Meat"));
        g.setTextMatrix(1, 3, "Drum_Skin");  // the model's own name, whatever the language
        ASSERT_TRUE(SaveCarcassData(*m, *d, prompter));
        EXPECT_EQ(m->CustPartDef(1, 0), 2);
        EXPECT_EQ(m->CustPartDef(1, 1), 14);
        EXPECT_EQ(m->CustPartDef(1, 2), 22);
        const std::filesystem::path file = folder.path() / ("set" + std::to_string(language) + ".crc");
        WriteCarcassFile(*m, file);
        files[language] = testing::TempFolder::read(file);
    }
    EXPECT_EQ(files[0], files[1]);
    EXPECT_EQ(m->PartName(14), "Drum_Meat");
    EXPECT_EQ(m->PartName(18), englishWings);
    EXPECT_TRUE(prompter.done());
}

TEST_F(CarcassValuesTest, CalibrationRecoversAKnownYieldAndItsFileRoundTrips) {
    // Weights measured on a bird whose drumstick meat (cut 4) yields 20 % more than the model's.
    m->CarcAdjFactor(4) = 1.2;
    ASSERT_EQ(RunGrowthModel(*m).outcome, GrowthOutcome::Reached);
    const double measured = m->PartWtAtAge(m->CarcAdjPart(4));
    m->CarcAdjFactor(4) = 0;
    ASSERT_EQ(RunGrowthModel(*m).outcome, GrowthOutcome::Reached);
    const double otherBefore = m->PartWtAtAge(m->CarcAdjPart(1));

    loadCarcassValues(*m, *d, false);
    EXPECT_EQ(d->GridCalib.textMatrix(4, 1), m->PartName(14));
    d->GridCalib.setTextMatrix(4, 2, std::to_string(measured));
    ASSERT_TRUE(runCutCalibration(*m, *d, "1.7", prompter));
    // A second click refines rather than undoes the first.
    ASSERT_TRUE(runCutCalibration(*m, *d, "1.7", prompter));
    EXPECT_TRUE(prompter.done());
    EXPECT_NEAR(m->CarcAdjFactor(4), 1.2, 0.01);
    EXPECT_NEAR(m->PartWtAtAge(14), measured, measured * 0.005);
    EXPECT_EQ(m->CarcAdjFactor(1), 0);
    EXPECT_NEAR(m->PartWtAtAge(m->CarcAdjPart(1)), otherBefore, otherBefore * 0.02);
    EXPECT_EQ(d->GridCalib.textMatrix(4, 4), FormatSig4(m->PartWtAtAge(14)));

    m->CarcAdjFactor(3) = 1.0534;
    ASSERT_TRUE(SaveCalibData(*m, prompter).saved());
    const auto lines = readTextLines(folder / "Farm1CarcCal.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], " 3 \t1.05");
    EXPECT_EQ(lines[1].substr(0, 4), " 4 \t");
    // Read back over other factors: cuts without a line keep theirs.
    m->CarcAdjFactor(3) = 9;
    m->CarcAdjFactor(7) = 0.9;
    LoadCarcassCalibration(*m);
    EXPECT_DOUBLE_EQ(m->CarcAdjFactor(3), 1.05);
    EXPECT_DOUBLE_EQ(m->CarcAdjFactor(7), 0.9);

    // Without a Current Calc nothing runs.
    prompter.expectMessage("Run Current Calc First");
    EXPECT_FALSE(runCutCalibration(*m, *d, "", prompter));
    EXPECT_TRUE(prompter.done());
}

TEST_F(CarcassValuesTest, ACutWithoutACalculatedWeightKeepsItsFactor) {
    loadCarcassValues(*m, *d, false);
    m->PartWtAtAge(m->CarcAdjPart(2)) = 0;
    d->GridCalib.setTextMatrix(2, 2, "50");
    prompter.expectMessage("No calculated weight for these cuts, their factors were left as they were: " +
                           m->PartName(m->CarcAdjPart(2)));
    ASSERT_TRUE(runCutCalibration(*m, *d, "1.7", prompter));
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(m->CarcAdjFactor(2), 0);
}

TEST_F(CarcassValuesTest, CancelPutsBackWhatOpenAndCalibrationChanged) {
    m->CarcValueOn = false;
    loadCarcassValues(*m, *d, false);
    // A carcass set of another location opened, and a cut calibrated.
    const auto other = folder.write("Other.crc", "1\r\nBreast\t5\t2\r\n12\r\n21\r\n14\t1\t1.3\r\n");
    prompter.expectOpenFile("Open Data File", other);
    openCarcassSet(*m, *d, prompter);
    EXPECT_EQ(m->CustPartDef(0, 0), 1);
    EXPECT_DOUBLE_EQ(m->PartAdj(1, 14), 1.3);
    EXPECT_EQ(d->GridParts.textMatrix(1, 0), "Breast");
    d->GridCalib.setTextMatrix(1, 2, "900");
    runCutCalibration(*m, *d, "1.7", prompter);
    EXPECT_TRUE(prompter.done());

    CommandCancel_Click(*m, *d);
    EXPECT_EQ(m->CustPartDef(0, 0), 0);
    EXPECT_DOUBLE_EQ(m->PartAdj(1, 14), 1.0);
    EXPECT_EQ(m->CarcAdjFactor(1), 0);
    EXPECT_FALSE(m->CarcValueOn);
    EXPECT_EQ(m->OptCarcTable(2, 100), -1.0);

    // A missing file and one of seventeen parts change nothing.
    prompter.expectOpenFile("Open Data File", folder / "None.crc");
    prompter.expectMessage("File " + (folder / "None.crc").string() + " does not exist, try again");
    openCarcassSet(*m, *d, prompter);
    std::string big = "17\r\n";
    for (int p = 0; p < 17; ++p) big += "P\t1\t0\r\n";
    prompter.expectOpenFile("Open Data File", folder.write("Big.crc", big));
    openCarcassSet(*m, *d, prompter);
    EXPECT_EQ(prompter.shown().size(), 5u);  // three file choices and two messages
    EXPECT_NE(prompter.shown().back().find("Big.crc"), std::string::npos);
    EXPECT_EQ(m->CustPartDef(0, 0), 0);
}

}  // namespace
}  // namespace avistrel::core
