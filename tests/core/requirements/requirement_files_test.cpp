// The files of the requirement windows, written by the windows and read back as the program reads
// them: the amino acids not tracked (".val") and the farm dilution (".dil").
#include <gtest/gtest.h>

#include <memory>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/main_window/side_files.h"
#include "core/requirements/amino_ignore.h"
#include "core/requirements/dilution.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

const char* const kAminoNames[12] = {"Arginine",  "Histidine",     "Lysine",     "Tryptophan",
                                     "Phe + Tyr", "Phenylalanine", "Met + Cys",  "Methionine",
                                     "Threonine", "Leucine",       "Isoleucine", "Valine"};

struct RequirementFiles : ::testing::Test {
    testing::TempFolder folder;
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    DataModel& m = *model;
    ScriptedPrompter prompter;

    void SetUp() override {
        m.setStartupDefaults();
        m.ProgramFolder = AVISTREL_DATA_DIR "/";
        ASSERT_TRUE(LoadLanguage(m).loaded);
        m.LocationFolder = folder.path().string() + "/";
        m.LocationName = "My Farm";  // a blank in the name, as many farms have
        for (int k = 1; k <= 12; ++k) m.NutName(k + 3) = kAminoNames[k - 1];
        m.IngCount = 14;
        for (int i = 1; i <= m.IngCount; ++i) m.IngName(i) = "Ingredient " + std::to_string(i);
    }
    std::vector<std::string> lines(const std::string& name) { return readTextLines(folder / name); }
};

TEST_F(RequirementFiles, AminoAcidsNotTrackedAreWrittenInPrintZonesAndReadBack) {
    EXPECT_EQ(AAIgnoreLoad(m), AminoFlags{}) << "no file yet: every box clear";
    m.AAIgnore(4) = 1;  // held from before, but the location has no file
    EXPECT_EQ(AAIgnoreLoad(m), AminoFlags{});

    AminoFlags ticked{};
    ticked[0] = ticked[11] = true;
    m.NutName(6) = "Lysine";
    m.NutName(7) = "";  // no name: the short name stands in, the matrix keeps none
    m.NutShortName(6) = "Trp";
    m.NutName(9) = "Phenylalanine total";  // longer than twelve characters
    ASSERT_TRUE(AAIgnoreSave(m, ticked, prompter));
    const auto written = lines("My Farm.val");
    ASSERT_EQ(written.size(), 12u);
    EXPECT_EQ(written[0], "\"Arginine\"     1 ");
    EXPECT_EQ(written[2], "\"Lysine\"       0 ") << "the flag starts at column 15";
    EXPECT_EQ(written[3], "\"Trp\"          0 ");
    EXPECT_EQ(m.NutName(7), "");
    EXPECT_EQ(written[5].find(" 0 "), 28u) << "a long name pushes the flag to column 29";
    EXPECT_EQ(written[11], "\"Valine\"       1 ");

    // Read back as a location choice reads it, then the dialog opens on the same ticks.
    for (int k = 1; k <= 12; ++k) m.AAIgnore(k) = 7;
    EXPECT_TRUE(readvalues(m).empty());
    EXPECT_EQ(m.AAIgnore(1), 1);
    EXPECT_EQ(m.AAIgnore(12), 1);
    EXPECT_EQ(m.AAIgnore(4), 0);
    EXPECT_EQ(AAIgnoreLoad(m), ticked);

    // A quote inside a name cannot break the file.
    m.NutName(4) = "Arg \"digestible\"";
    ASSERT_TRUE(AAIgnoreSave(m, ticked, prompter));
    EXPECT_TRUE(readvalues(m).empty());
    EXPECT_EQ(m.AAIgnore(1), 1);
    EXPECT_EQ(m.AAIgnore(2), 0);
    EXPECT_TRUE(prompter.done());
}

TEST_F(RequirementFiles, TypedIngredientNumbersChooseOnlyIngredientsOfTheList) {
    DilutionDialog d;
    DilutionLoad(m, d);
    ASSERT_EQ(d.Combo1.size(), 15u);
    EXPECT_EQ(d.Combo1[0], "Select an Ingredient");
    const struct {
        const char* typed;
        int chosen;
    } cases[] = {{"12", 12}, {"4x", 12}, {" ", 0},    {"999", 0},  {"14", 14},
                 {"-", 14},  {"-3", 14}, {"2.5", 14}, {"1 2", 14}, {"3", 3}};  // no ingredient keeps the last
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DilutionText1Change(m, d, c.typed);
        EXPECT_EQ(d.listIndex, c.chosen);
        EXPECT_EQ(m.DilutionIng, c.chosen);
    }
    DilutionText1Change(m, d, "");
    EXPECT_EQ(m.DilutionIng, 3) << "an emptied box changes nothing";
    DilutionCombo1Click(d, 0);
    EXPECT_EQ(d.Text1, "0");
}

TEST_F(RequirementFiles, DilutionIsAppliedWrittenAndReadBackUnderANameWithABlank) {
    m.DietCount = 3;
    m.Dilution(4, 0) = 9;  // diets beyond those in use keep their values
    m.Dilution(4, 1) = 0.5;
    m.Dilution(5, 2) = -0.25;
    DilutionDialog d;
    DilutionLoad(m, d);
    EXPECT_EQ(d.GridDilution.textMatrix(1, 0), "Diet 1");
    EXPECT_EQ(d.GridDilution.textMatrix(4, 1), "") << "rows beyond the diets in use stay empty";

    // On without an ingredient: told, nothing written.
    DilutionOption(m, d, true);
    prompter.expectMessage("Need to put the Ingredient No.");
    EXPECT_EQ(DilutionApply(m, d, prompter), DilutionApplied::NeedIngredient);
    EXPECT_FALSE(FileExists(dilFile(m)));

    d.GridDilution.setTextMatrix(1, 1, "2.5");
    d.GridDilution.setTextMatrix(1, 2, "0.25");
    d.GridDilution.setTextMatrix(1, 3, "20");
    d.GridDilution.setTextMatrix(2, 1, "abc");
    // A box or cell that holds no number of its range is named, and nothing changes.
    const struct {
        const char* ingredient;
        const char* says;
    } refused[] = {
        {"4x",
         "In Diluting Ingredient No., 4x is not a number. Type a number from 0 to 14; the value stays as it "
         "was."},
        {"15", "In Diluting Ingredient No., 15 is outside the range 0 to 14. The value stays as it was."},
        {"2.5",
         "In Diluting Ingredient No., 2.5 has a decimal part ('.' separates the decimals here), but Diluting "
         "Ingredient No. takes only whole numbers. Type a whole number from 0 to 14, as in 12,500; the value "
         "stays as it was."},
        {"7",
         "In Initial Dose (Diet 2), abc is not a number. Type a number from 0 to 100; the value stays as it "
         "was."},
    };
    for (const auto& r : refused) {
        d.Text1 = r.ingredient;
        prompter.expectMessage(r.says);
        EXPECT_EQ(DilutionApply(m, d, prompter), DilutionApplied::NotANumber) << r.ingredient;
        EXPECT_EQ(m.Dilution(1, 1), 0);
        EXPECT_FALSE(FileExists(dilFile(m)));
    }
    d.GridDilution.setTextMatrix(2, 1, "");
    ASSERT_EQ(DilutionApply(m, d, prompter), DilutionApplied::Saved);
    EXPECT_EQ(m.Dilution(1, 1), 2.5);
    EXPECT_EQ(m.Dilution(2, 1), 0);
    EXPECT_TRUE(m.DilutionOn);
    const auto written = lines("My Farm.dil");
    ASSERT_EQ(written.size(), 6u);
    EXPECT_EQ(written[0], "Dilution Info,  7 ");
    EXPECT_EQ(written[1], " 20 \t" + FormatSig4(2.5) + "\t" + FormatSig4(0.25));
    EXPECT_EQ(written[4], " 9 \t" + FormatSig4(0.5) + "\t" + FormatSig4(0)) << "diet 4 from memory";

    // The location chosen again: dilution off, the table and the ingredient back.
    auto saved = m.Dilution;
    m.Dilution = {};
    m.DilutionIng = 0;
    EXPECT_TRUE(dilutin(m).empty());
    EXPECT_FALSE(m.DilutionOn);
    EXPECT_EQ(m.DilutionIng, 7);
    for (int r = 1; r <= 5; ++r)
        for (int c = 0; c <= 2; ++c) EXPECT_NEAR(m.Dilution(r, c), saved(r, c), 1e-3) << r << "," << c;

    // Off still writes, and the window's notices follow the model.
    DilutionOption(m, d, false);
    d.Option1 = false;
    EXPECT_EQ(DilutionApply(m, d, prompter), DilutionApplied::Saved);
    EXPECT_FALSE(m.DilutionOn);
    EXPECT_TRUE(prompter.done());
}

TEST_F(RequirementFiles, DilutionFilesOfEarlierVersionsAndOtherLanguagesStillRead) {
    // Written under the name without its blanks, with a translated label holding a comma.
    folder.write(
        "MyFarm.dil",
        "Diluição, farm Info,  5 \r\n 10 \t1\t.5\r\n 0 \t0\t0\r\n 0 \t0\t0\r\n 0 \t0\t0\r\n 0 \t0\t0\r\n");
    EXPECT_TRUE(dilutin(m).empty());
    EXPECT_EQ(m.DilutionIng, 5);
    EXPECT_EQ(m.Dilution(1, 0), 10);
    EXPECT_EQ(m.Dilution(1, 2), 0.5);
}

}  // namespace
}  // namespace avistrel::core
