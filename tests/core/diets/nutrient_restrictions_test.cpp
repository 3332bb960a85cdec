// The nutrient restriction editor: listing, typed and pasted edits, the read-back into the tables,
// the question before edits are thrown away, the restriction file and a Current Calc on the new limits.
#include <gtest/gtest.h>

#include "core/data/number_text.h"
#include "core/diets/nutrient_restrictions.h"
#include "core/formulation/restriction_file.h"
#include "core/grid/grid_commands.h"
#include "support/current_calc_fixture.h"
#include "support/memory_clipboard.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

using testing::CurrentCalcFixture;
using testing::kLysineItem;

constexpr int kLysineRow = kLysineItem + 1;  // nutrient row of the editor (row = item + 1)

struct NutrientEditorTest : ::testing::Test, CurrentCalcFixture {
    NutrientEditor e;

    void SetUp() override {
        m.Lingafranca(0, 433) = "Amount";
        m.Lingafranca(0, 676) = "Nutrient";
        m.Lingafranca(0, 99) = "Diet ";
        m.Lingafranca(0, 1173) = "Do you want to save your changes?";
        m.Lingafranca(0, 260) = "Minimum";
        m.Lingafranca(0, 253) = "Maximum";
        m.Lingafranca(0, 164) = "Replace ";
        m.Lingafranca(0, 165) = "Create ";
        m.Lingafranca(0, 50) = "Save File";
        loadNutrientEditor(m, e, form.textCurrDiet);
    }

    void type(int row, int col, const std::string& text) {
        e.NUTS.setTextMatrix(row, col, text);
        nutsAfterEdit(m, e, row, col);
    }
};

TEST_F(NutrientEditorTest, ListsEveryNutrientWithEachDietsBoundsHighlighted) {
    const Grid& g = e.NUTS;
    EXPECT_EQ(m.DietCount, 3);
    EXPECT_EQ(g.textMatrix(0, 1), "Nutrient");
    EXPECT_EQ(g.textMatrix(0, 2), "Diet  1\nMinimum");
    EXPECT_EQ(g.textMatrix(0, 7), "Diet  3\nMaximum");
    EXPECT_EQ(g.textMatrix(0, 8), "") << "no header past the diets";
    EXPECT_EQ(g.textMatrix(1, 1), "Amount");
    EXPECT_EQ(g.textMatrix(1, 7), "100");
    EXPECT_EQ(g.textMatrix(2, 0), "2");
    EXPECT_EQ(g.textMatrix(2, 1), "Energy");
    EXPECT_EQ(g.textMatrix(2, 2), FormatSig5(3000));
    EXPECT_EQ(g.textMatrix(kLysineRow, 1), "Lysine");
    EXPECT_EQ(g.textMatrix(kLysineRow, 4), FormatSig5(1.15));
    EXPECT_EQ(g.cellBackColour(kLysineRow, 4), kNutrientBoundColour);
    EXPECT_EQ(g.textMatrix(kLysineRow, 5), "0");
    EXPECT_EQ(g.cellBackColour(kLysineRow, 5), kDefaultColour);
    EXPECT_EQ(g.textMatrix(16, 1), "Calcium");
    EXPECT_EQ(g.textMatrix(16, 3), FormatSig5(1.0));
    EXPECT_EQ(g.textMatrix(17, 1), "") << "the listing ends with the matrix's nutrients";

    // The diet count comes from the main window's box; none there means all five diets.
    NutrientEditor five;
    loadNutrientEditor(m, five, "");
    EXPECT_EQ(m.DietCount, 5);
    EXPECT_EQ(five.NUTS.textMatrix(0, 11), "Diet  5\nMaximum");
}

// Every way a value reaches the grid ends in the same tables after a save, and Exit asks before
// throwing any of them away.
TEST_F(NutrientEditorTest, TypedPastedAndImportedEditsAreSavedOrDiscardedAsTheUserAnswers) {
    enum class Way { Typed, Pasted, Imported };
    struct Case {
        Way way;
        bool save;
    };
    for (const Case c : {Case{Way::Typed, true}, Case{Way::Typed, false}, Case{Way::Pasted, true},
                         Case{Way::Pasted, false}, Case{Way::Imported, true}, Case{Way::Imported, false}}) {
        SCOPED_TRACE(static_cast<int>(c.way) * 2 + c.save);
        const double before = m.NutRestrict(2, kMin, kLysineItem);
        loadNutrientEditor(m, e, "3");
        MemoryClipboard clipboard;
        switch (c.way) {
            case Way::Typed:
                type(kLysineRow, 4, "1.3");
                break;
            case Way::Pasted:
                clipboard.setText("1.3\r\n");
                e.NUTS.select(kLysineRow, 4, kLysineRow, 4);
                nutsKeyDown(m, e, kKeyV, kCtrlKey, clipboard);
                // Listing the nutrients again keeps what was pasted.
                DIETIN(m, e);
                EXPECT_EQ(e.NUTS.textMatrix(kLysineRow, 4), FormatSig5(1.3));
                break;
            case Way::Imported: {
                // Diet 2's minimum column, from energy down to lysine.
                e.NUTS.select(1, 4, 1, 4);
                EXPECT_EQ(importNutrientRestrictions(m, e, "3100\t20\t0\t0\t1.3\r\n"), 5);
                break;
            }
        }
        prompter.expectYesNo("Do you want to save your changes?", c.save);
        exitNutrientEditor(m, e, g.GridCurrFeed, prompter);
        EXPECT_TRUE(prompter.problems().empty()) << ::testing::PrintToString(prompter.problems());
        EXPECT_EQ(m.NutRestrict(2, kMin, kLysineItem), c.save ? 1.3 : before);
        EXPECT_EQ(g.GridCurrFeed.textMatrix(kLysineItem + 3, 2), c.save ? "1.300" : "");
        EXPECT_EQ(e.changed, 0);
        m.NutRestrict(2, kMin, kLysineItem) = before;
        g.GridCurrFeed.setTextMatrix(kLysineItem + 3, 2, "");
    }
    // Without an edit Exit asks nothing.
    loadNutrientEditor(m, e, "3");
    exitNutrientEditor(m, e, g.GridCurrFeed, prompter);
    EXPECT_EQ(prompter.shown().size(), 6u);
}

TEST_F(NutrientEditorTest, ReadBackKeepsEachNutrientsNameWithItsOwnValues) {
    // A name emptied in the middle: the names below must not move up against their values.
    type(kLysineRow, 2, "1.4");
    e.NUTS.setTextMatrix(4, 1, "");  // Arginine's name wiped
    type(12, 1, "Thr (dig)");        // Threonine renamed
    saveNutrientsForSession(m, e, g.GridCurrFeed);
    EXPECT_EQ(m.NutCount, testing::kFixtureNutrients);
    EXPECT_EQ(m.NutName(4), "Arginine");
    EXPECT_EQ(m.NutName(6), "Lysine");
    EXPECT_EQ(m.NutName(12), "Thr (dig)");
    EXPECT_EQ(m.NutName(16), "Calcium");
    EXPECT_EQ(m.NutRestrict(1, kMin, kLysineItem), 1.4);
    EXPECT_EQ(m.NutRestrict(1, kMin, testing::kMethionineItem), 0.50);
    EXPECT_EQ(m.NutRestrict(1, kMin, testing::kCalciumItem), 0.9);
    EXPECT_EQ(m.NutRestrict(1, kMax, testing::kCalciumItem), 1.0);
    EXPECT_EQ(m.NutRestrict(2, kMin, 1), 3100);
    // Only the changed minimum is written into the current-diet grid.
    EXPECT_EQ(g.GridCurrFeed.textMatrix(kLysineItem + 3, 1), "1.400");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(4, 1), "3000");
}

TEST_F(NutrientEditorTest, EditsOutsideTheNutrientsAndDietsChangeNothing) {
    const auto before = m.NutRestrictEdit;
    const auto names = m.ImpNutName;
    struct Case {
        int row, col;
    };
    // Number column, total row, the header, a diet column past the three diets, the filler column.
    for (const Case c : {Case{5, 0}, Case{1, 2}, Case{0, 3}, Case{5, 8}, Case{5, 12}, Case{5, 1}}) {
        SCOPED_TRACE(c.row * 100 + c.col);
        type(c.row, c.col, c.col == 1 ? "" : "7");
        EXPECT_EQ(m.NutRestrictEdit, before);
        EXPECT_EQ(m.ImpNutName, names);
        EXPECT_EQ(e.changed, 0);
    }
}

// Spreadsheet text: each line fills one column downwards from the energy row.
TEST_F(NutrientEditorTest, ClipboardImportTakesEveryCellOfEveryLine) {
    struct Case {
        const char* text;
        int startCol;
        int taken;
        // Expected (row, col, value) after the import.
        std::vector<std::tuple<int, int, double>> cells;
    };
    const Case cases[] = {
        // CR LF lines; the last cell of a line is taken; an empty cell is 0 and moves nothing.
        {"3050\t\t0.5\r\n3150\t21\t0.6\r\n",
         2,
         6,
         {{2, 2, 3050}, {3, 2, 0}, {4, 2, 0.5}, {2, 3, 3150}, {3, 3, 21}, {4, 3, 0.6}}},
        // LF lines, a quoted cell, no line end after the last line.
        {"1.2\t\"3,4\"\n5", 4, 3, {{2, 4, 1.2}, {3, 4, 3.4}, {2, 5, 5}}},
        // Lines past diet 3's maximum column are not taken.
        {"1\n2\n3\n", 7, 1, {{2, 7, 1}}},
        // A selection left of the diets starts at diet 1's minimum.
        {"2999\n", 1, 1, {{2, 2, 2999}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        loadNutrientEditor(m, e, "3");
        const auto outside = m.NutRestrictEdit(4, kMin, 1);
        e.NUTS.select(1, c.startCol, 1, c.startCol);
        EXPECT_EQ(importNutrientRestrictions(m, e, c.text), c.taken);
        EXPECT_EQ(e.changed, 1);
        for (const auto& [row, col, value] : c.cells) {
            const int diet = col / 2;
            const int kind = col % 2 == 0 ? kMin : kMax;
            EXPECT_EQ(m.NutRestrictEdit(diet, kind, row - 1), value) << row << "," << col;
            EXPECT_EQ(e.NUTS.cellBackColour(row, col), kPastedColour);
        }
        EXPECT_EQ(m.NutRestrictEdit(4, kMin, 1), outside);
    }
    // An empty clipboard takes nothing and marks nothing.
    loadNutrientEditor(m, e, "3");
    EXPECT_EQ(importNutrientRestrictions(m, e, ""), 0);
    EXPECT_EQ(e.changed, 0);
}

TEST_F(NutrientEditorTest, SessionSaveClearsMarksOfUnrestrictedNutrients) {
    const int histidineRow = 4 + 3;  // item 4
    g.GridCurrFeed.setCellBackColour(histidineRow, 1, rgb(1, 2, 3));
    g.GridCurrFeed.setCellBackColour(kLysineItem + 3, 1, rgb(1, 2, 3));
    saveNutrientsForSession(m, e, g.GridCurrFeed);
    EXPECT_EQ(g.GridCurrFeed.cellBackColour(histidineRow, 1), kDefaultColour);
    EXPECT_EQ(g.GridCurrFeed.cellBackColour(kLysineItem + 3, 1), rgb(1, 2, 3))
        << "a restricted nutrient keeps its mark";
}

TEST_F(NutrientEditorTest, FileSaveWritesWhatAReloadGivesBack) {
    testing::TempFolder folder;
    m.LocationFolder = folder.path().string() + "/";
    m.LocationName = "West";
    type(kLysineRow, 3, "1.45");
    type(2, 6, "3300");
    const std::string path = (folder / "Westrestrict.dat").string();
    prompter.expectInput("Create " + path, path);
    EXPECT_EQ(saveNutrientsToFile(m, e, g.GridCurrFeed, prompter, "West"),
              (ModelParts{ModelPart::NutrientRestrictions, ModelPart::IngredientRestrictions}));
    EXPECT_TRUE(prompter.problems().empty()) << ::testing::PrintToString(prompter.problems());
    const auto saved = m.NutRestrict;
    ASSERT_TRUE(LoadRestrictions(m).found);
    for (int d = 1; d <= 3; ++d)
        for (int kind = kMin; kind <= kMax; ++kind)
            for (int n = 1; n <= m.NutCount; ++n) EXPECT_EQ(m.NutRestrictEdit(d, kind, n), saved(d, kind, n));
    EXPECT_EQ(m.NutRestrictEdit(1, kMax, kLysineItem), 1.45);
    EXPECT_EQ(m.NutRestrictEdit(3, kMin, 1), 3300);

    // Opening the editor again lists the saved limits.
    NutrientEditor again;
    loadNutrientEditor(m, again, "3");
    EXPECT_EQ(again.NUTS.textMatrix(kLysineRow, 3), FormatSig5(1.45));
}

TEST_F(NutrientEditorTest, CurrentCalcAfterAnEditFormulatesToTheNewLimits) {
    ASSERT_TRUE(run().completed());
    const double lysine = m.DietTable(2, kLysineItem);
    const double raised = lysine + 0.1;
    type(kLysineRow, 4, FormatSig5(raised));
    saveNutrientsForSession(m, e, g.GridCurrFeed);
    ASSERT_TRUE(run().completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_GE(m.DietTable(2, kLysineItem), raised - 1e-6);
    EXPECT_NEAR(m.DietTable(2, kLysineItem), raised, 1e-3) << "the new minimum binds";
}

TEST_F(NutrientEditorTest, DeletingANutrientMovesTheLaterOnesUp) {
    deletenut(m, e, 15);
    EXPECT_EQ(m.ImpNutCount, testing::kFixtureNutrients) << "the first fifteen stay";
    EXPECT_EQ(e.changed, 0);
    deletenut(m, e, 16);
    EXPECT_EQ(m.ImpNutCount, 15);
    EXPECT_EQ(m.NutRestrictEdit(1, kMin, testing::kCalciumItem), 0);
    EXPECT_EQ(e.NUTS.textMatrix(16, 1), "");
    EXPECT_EQ(e.changed, 1);
}

}  // namespace
}  // namespace avistrel::core
