// The lysine-ratio sets: the minimums a set gives each diet, what "Update Requirements" writes, and
// new sets saved to the ratio file and read back as the program reads it at start-up.
#include <gtest/gtest.h>

#include <memory>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/main_window/side_files.h"
#include "core/requirements/lysine_ratio.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

// These are rows of the ratio and minimum grids, not nutrient numbers: the same acids sit at 11
// (threonine), 10 (methionine) and 4 (histidine) in NutRestrict. Row 0 holds the headings and row
// 1 is lysine.
constexpr int kThreonineRow = 4, kMethionineRow = 3, kHistidineRow = 10;
constexpr const char* kAskRanges = "Have you set the correct Age Ranges for Applying the Ratios?";

struct LysineRatioSets : ::testing::Test {
    testing::TempFolder folder;
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    // Members initialise in the order declared, so this reference must stay below the pointer it
    // is bound to.
    DataModel& m = *model;
    ScriptedPrompter prompter;
    RatioWindow w;
    std::filesystem::path file;

    // Each test starts with three diets of a mixed flock and a lysine minimum of 1.2 in each, so a
    // ratio of 65 gives a minimum of 65 * 1.2 / 100 = 0.78. The ratio file is only named here; a
    // test that needs one writes it itself.
    void SetUp() override {
        m.setStartupDefaults();
        m.ProgramFolder = AVISTREL_DATA_DIR "/";
        ASSERT_TRUE(LoadLanguage(m).loaded);
        file = folder / kRatioFileName;
        m.DietCount = 3;
        m.FlockSex = kMixed;
        const double ends[3] = {10, 24, 45};
        for (int d = 1; d <= 3; ++d) {
            m.DietEndAge(kMixed, d) = ends[d - 1];
            m.NutRestrict(d, kMin, 5) = 1.2;  // lysine
        }
    }

    // A set of n ranges whose ratios are 100 for lysine and base + range for the other rows.
    std::string setText(const std::string& name, int n, double base) {
        // The layout is the name, the number of ranges, one quoted label per range, then twelve
        // "range, row, ratio" records per range. One range therefore takes 1 + 1 + 1 + 12 = 15
        // lines, a count the saving test relies on.
        std::string t = name + "\r\n" + std::to_string(n) + "\r\n";
        const char* labels[] = {"\"0-10\"", "\"11-24\"", "\"25-39\"", "\"40-51\"", "\">52\""};
        for (int c = 0; c < n; ++c) t += std::string(labels[c]) + "\r\n";
        for (int c = 1; c <= n; ++c)
            for (int r = 1; r <= 12; ++r)
                t += std::to_string(c) + ", " + std::to_string(r) + ", " +
                     (r == 1 ? std::string("100") : std::to_string(static_cast<int>(base) + c)) + "\r\n";
        return t;
    }
};

TEST_F(LysineRatioSets, AChosenSetGivesEachDietTheMinimumsOfItsAgeRange) {
    // An empty line follows the first set and none follows the second, so the reader has to cope
    // with both.
    folder.write(kRatioFileName,
                 setText("First", 2, 60) + "\r\n" + setText("Second", 3, 70) + setText("Third", 5, 64));
    ASSERT_TRUE(ReadLysineRatio(m, file).empty());
    LysineRatioLoad(m, w);
    EXPECT_EQ(w.names, (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_EQ(w.GridAA.textMatrix(0, 5), ">52");
    EXPECT_EQ(w.Grid2.textMatrix(0, 3), FormatSig4(45));
    EXPECT_EQ(w.Grid2.textMatrix(kThreonineRow, 1), "0") << "no set shown yet";

    // The list position counts from 0 and the stored set from 1, so position 2 becomes set 3.
    LysineRatioChoose(m, w, 2);
    EXPECT_EQ(m.LysRatioSet, 3);
    // Diet end ages 10, 24 and 45 fall in ranges 1, 2 and 4: threonine 65, 66 and 68 % of 1.2.
    EXPECT_EQ(w.Grid2.textMatrix(kThreonineRow, 1), FormatSig5(0.78));
    EXPECT_EQ(w.Grid2.textMatrix(kThreonineRow, 2), FormatSig5(66 * 1.2 / 100));
    EXPECT_EQ(w.Grid2.textMatrix(kThreonineRow, 3), FormatSig5(68 * 1.2 / 100));

    // A diet older than the set's last range takes the last range.
    LysineRatioChoose(m, w, 0);
    // The first set has two ranges, 0-10 and 11-24. Diet 3 ends at 45, past both, so it gets range
    // 2.
    EXPECT_EQ(ratioRangeForDiet(m, 1, 3), 2);
    EXPECT_EQ(w.GridAA.textMatrix(0, 3), "") << "a range the set does not have stays empty";

    // A ratio typed moves the minimums; a minimum typed stays until then.
    w.Grid2.setTextMatrix(kHistidineRow, 1, "0.5");
    EXPECT_EQ(w.Grid2.textMatrix(kHistidineRow, 1), "0.5");
    w.GridAA.setTextMatrix(kThreonineRow, 1, "50");
    // Writing to the grid alone recalculates nothing; this call carries the typed ratio over, here
    // 50 % of 1.2 = 0.6.
    LysineRatioGridAAEdit(m, w);
    EXPECT_EQ(w.Grid2.textMatrix(kThreonineRow, 1), FormatSig5(0.6));
}

TEST_F(LysineRatioSets, UpdateRequirementsMovesMinimumsAndMaximumsOfLysineToLeucineOnly) {
    LysineRatioLoad(m, w);
    m.NutRestrict(1, kMin, 10) = 0.45;  // methionine
    m.NutRestrict(1, kMax, 10) = 0.55;
    m.NutRestrict(2, kMin, 10) = 0;  // no minimum: stays so
    m.NutRestrict(2, kMax, 10) = 0.7;
    m.NutRestrict(1, kMin, 4) = 0.3;   // histidine: shown, never written
    m.NutRestrict(1, kMin, 11) = 0.7;  // threonine without a maximum
    w.Grid2.setTextMatrix(kMethionineRow, 1, "0.50");
    w.Grid2.setTextMatrix(kMethionineRow, 2, "0.50");
    w.Grid2.setTextMatrix(kHistidineRow, 1, "0.9");
    w.Grid2.setTextMatrix(kThreonineRow, 1, "0,8");
    // The text comes from the model, so it still gives 0.45 although 0.50 is already typed in the
    // grid.
    EXPECT_EQ(ratioRestrictionText(m, kMethionineRow, 1), "Current Min and Max are Min 0.45 Max 0.55");
    UpdateRequirements(m, w.Grid2);
    EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, 10), 0.50);
    // The maximum moves by the same amount as the minimum, 0.05, and is not scaled: scaling 0.55
    // by 0.50 / 0.45 would give about 0.61.
    EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMax, 10), 0.60);
    EXPECT_EQ(m.NutRestrict(2, kMin, 10), 0);
    EXPECT_EQ(m.NutRestrict(2, kMax, 10), 0.7);
    EXPECT_EQ(m.NutRestrict(1, kMin, 4), 0.3);
    EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, 11), 0.8);
    // A maximum of 0 means there is none. Adding the minimum's rise of 0.1 to it would create a
    // limit of 0.1, below the minimum of 0.8.
    EXPECT_EQ(m.NutRestrict(1, kMax, 11), 0);
}

TEST_F(LysineRatioSets, SavedSetsReadBackWholeAndBadSetsAreRefused) {
    // No line end after the last record.
    std::string bytes = setText("First", 1, 60);
    // Cutting the last two bytes removes the final line end. Saving must then supply one first, or
    // the new name would run on from the last record.
    folder.write(kRatioFileName, bytes.substr(0, bytes.size() - 2));
    ASSERT_TRUE(ReadLysineRatio(m, file).empty());
    AARatioLoad(m, w);
    EXPECT_EQ(w.Grid2.rows(), 20);

    // Declined: nothing happens.
    prompter.expectYesNo(kAskRanges, false);
    EXPECT_EQ(AARatioSave(m, w, "Mine", file, prompter), RatioSaved::Declined);

    // The ranges end at the first label shorter than three characters.
    w.GridAA.setTextMatrix(0, 1, "0-9");
    w.GridAA.setTextMatrix(0, 2, "10-100");
    // This label ends the set at two ranges, so the well-formed label in column 4 is not counted.
    w.GridAA.setTextMatrix(0, 3, "x");
    w.GridAA.setTextMatrix(0, 4, "40-51");
    for (int r = 1; r <= 12; ++r) {
        w.GridAA.setTextMatrix(r, 1, r == 1 ? "100" : "65,5");  // a decimal comma
        w.GridAA.setTextMatrix(r, 2, "70");
    }
    // Text that is no number is stored as a ratio of 0 and does not stop the save.
    w.GridAA.setTextMatrix(5, 2, "abc");
    prompter.expectYesNo(kAskRanges, true);
    ASSERT_EQ(AARatioSave(m, w, "  Mine, 2024  ", file, prompter), RatioSaved::Saved);
    EXPECT_EQ(w.names.back(), "Mine, 2024");
    EXPECT_EQ(m.LysRatioSet, 2) << "the new set is chosen";
    const auto lines = readTextLines(file);
    EXPECT_EQ(lines[15], "Mine, 2024") << "right after the last record, without an empty line";
    EXPECT_EQ(lines[16], "2");
    EXPECT_EQ(lines[20], "1, 2, 65.5");

    // Read again as at the next start: both sets whole, the new one under its own name.
    auto fresh = std::make_unique<DataModel>();
    // A fresh model holds nothing from the save, so what is checked below can only have come from
    // the file.
    ASSERT_TRUE(ReadLysineRatio(*fresh, file).empty());
    EXPECT_EQ(fresh->LysRatioNames(1), "First");
    EXPECT_EQ(fresh->LysRatioNames(2), "Mine, 2024");
    // Label 0 of a set holds its number of ranges as text; the labels proper start at 1.
    EXPECT_EQ(fresh->LysRatioAgeLabel(2, 0), "2");
    EXPECT_EQ(fresh->LysRatioCols(2, 1), 9) << "the last age of 0-9 is 9";
    EXPECT_EQ(fresh->LysRatioCols(2, 2), 100);
    EXPECT_EQ(fresh->LysRatio(2, 1, 2), 65.5);
    EXPECT_EQ(fresh->LysRatio(2, 2, 5), 0);
    EXPECT_EQ(fresh->LysRatio(2, 2, 12), 70);
    EXPECT_EQ(m.LysRatioNames(2), fresh->LysRatioNames(2)) << "held at once as read later";
    EXPECT_EQ(m.LysRatioCols(2, 1), 9);

    // No name, no range, or an eleventh set: refused, the file as it was.
    const auto before = readTextLines(file);
    // The question about the ranges comes before the checks, so even a refused save has to script
    // an answer to it.
    prompter.expectYesNo(kAskRanges, true).expectMessage(langText(m, kTextRatioSetNeedsName));
    EXPECT_EQ(AARatioSave(m, w, "   ", file, prompter), RatioSaved::Refused);
    prompter.expectYesNo(kAskRanges, true).expectMessage(langText(m, kTextRatioSetNeedsName));
    EXPECT_EQ(AARatioSave(m, w, "# note", file, prompter), RatioSaved::Refused);
    // Two characters are too short for a label, so the ranges end before the first one, although
    // column 2 still holds "10-100".
    w.GridAA.setTextMatrix(0, 1, "10");
    prompter.expectYesNo(kAskRanges, true).expectMessage(langText(m, kTextRatioSetNeedsRange));
    EXPECT_EQ(AARatioSave(m, w, "No ranges", file, prompter), RatioSaved::Refused);
    w.GridAA.setTextMatrix(0, 1, "0-10");
    // Names alone make the slots count as taken. The name and the ranges are valid again by now,
    // which leaves the full table as the only ground for refusal.
    for (int s = 3; s <= kMaxRatioSets; ++s) m.LysRatioNames(s) = "Set " + std::to_string(s);
    prompter.expectYesNo(kAskRanges, true).expectMessage(langText(m, kTextRatioSetsFull));
    EXPECT_EQ(AARatioSave(m, w, "Eleventh", file, prompter), RatioSaved::Refused);
    EXPECT_EQ(readTextLines(file), before);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

TEST_F(LysineRatioSets, TheShippedFileReadsWholeAndItsNotesAreNoSets) {
    const auto shipped = std::filesystem::path(AVISTREL_DATA_DIR) / kRatioFileName;
    ASSERT_TRUE(ReadLysineRatio(m, shipped).empty());
    const auto names = ratioSetNames(m);
    // Without this the loop below would pass on an empty list.
    ASSERT_GE(names.size(), 2u);
    for (int s = 1; s <= static_cast<int>(names.size()); ++s) {
        SCOPED_TRACE(names[s - 1]);
        EXPECT_NE(names[s - 1].front(), '#');
        const int n = std::stoi(m.LysRatioAgeLabel(s, 0));
        for (int c = 1; c <= n; ++c) {
            EXPECT_EQ(m.LysRatio(s, c, 1), 100) << "lysine is 100 % of itself";
            EXPECT_GT(m.LysRatioCols(s, c), 0);
            // Ratios are percentages, so one entered as a fraction, such as 0.65, fails here. Rows
            // 10 to 12 are not checked.
            for (int r = 2; r <= 9; ++r) EXPECT_GT(m.LysRatio(s, c, r), 10);
        }
    }
}

}  // namespace
}  // namespace avistrel::core
