// The amino acids following protein, lysine or methionine: the least-cost adjustment of a diet's
// cells and minimums, the given-cost scaling, and the protein limits parked and given back by the boxes.
#include <gtest/gtest.h>

#include <memory>

#include "core/data/number_text.h"
#include "core/main_window/amino_ratios.h"
#include "core/main_window/grid_events.h"
#include "core/workspace/main_grids.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"

namespace avistrel::core {
namespace {

struct AminoRatioTest : ::testing::Test {
    std::unique_ptr<DataModel> model = avistrel::testing::englishModel();
    DataModel& m = *model;
    MainGrids g;
    Grid& grid = g.GridCurrFeed;
    ScriptedPrompter prompter;

    void SetUp() override {
        m.Lingafranca(0, 1083) = "Run Current Calc First";
        m.DietCount = 3;
        for (int d = 1; d <= 3; ++d) {
            m.DietTable(d, 1) = 3000;
            m.DietTable(d, kProteinItem) = 20;
            for (int n = kFirstRatioItem; n <= kLastRatioItem; ++n) m.DietTable(d, n) = 0.1 * n;
            m.DietTable(d, 7) = 0;  // an amino acid the diet lacks
            for (int n = 1; n <= kLastRatioItem; ++n)
                grid.setTextMatrix(n + 3, d, FormatSig4(m.DietTable(d, n)));
        }
    }
    double cell(int item, int diet) const { return TextToDouble(grid.textMatrix(item + 3, diet)); }
};

TEST_F(AminoRatioTest, GivenDietsScaleTheirAminoAcidsWithTheReference) {
    struct Case {
        RatioReference reference;
        int row, col;
        const char* typed;
        double factor;  // 0: nothing scaled
    };
    const Case cases[] = {
        {RatioReference::Protein, kProteinRow, 2, "22", 1.1},
        {RatioReference::Lysine, kLysineRow, 2, "0.75", 1.5},
        {RatioReference::Methionine, kMethionineRow, 2, "0.5", 0.5},
        {RatioReference::Protein, kLysineRow, 2, "0.75", 0},  // lysine edited, protein box ticked
        {RatioReference::None, kProteinRow, 2, "22", 0},
        {RatioReference::Protein, kProteinRow, 2, "0", 0},   // nothing scales to 0
        {RatioReference::Protein, kProteinRow, 4, "22", 0},  // past the diets
        {RatioReference::Protein, kProteinRow, 0, "22", 0},  // the caption column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " " + c.typed);
        SetUp();
        const Grid before = grid;
        grid.setTextMatrix(c.row, c.col, c.typed);
        AAadjNo(m, grid, c.row, c.col, c.reference);
        for (int n = kFirstRatioItem; n <= kLastRatioItem; ++n) {
            const int row = n + 3;
            if (c.factor == 0) {
                EXPECT_EQ(grid.textMatrix(row, c.col),
                          row == c.row ? c.typed : before.textMatrix(row, c.col));
            } else {
                EXPECT_EQ(grid.textMatrix(row, c.col), FormatSig4Wide(c.factor * m.DietTable(c.col, n))) << n;
            }
        }
        EXPECT_EQ(grid.textMatrix(0, c.col), before.textMatrix(0, c.col));
    }
}

TEST_F(AminoRatioTest, LeastCostEditMovesTheDietsAminoAcidCellsAndMinimums) {
    struct Case {
        RatioReference reference;
        double oldMin, newMin;
    };
    for (const Case c : {Case{RatioReference::Protein, 20, 22}, Case{RatioReference::Lysine, 0.5, 0.6},
                         Case{RatioReference::Methionine, 1.0, 0.8}}) {
        SCOPED_TRACE(static_cast<int>(c.reference));
        SetUp();
        const int q = ratioRow(c.reference) - 3;
        for (int n = kFirstRatioItem; n <= kLastRatioItem; ++n) m.NutRestrict(2, kMin, n) = 0;
        m.NutRestrict(2, kMin, 9) = 0.4;  // one amino acid restricted
        // What the grid's edit leaves: the old minimum as the level, the new one as the minimum.
        m.NutRestrict(2, kLevel, q) = c.oldMin;
        m.NutRestrict(2, kMin, q) = c.newMin;
        grid.setTextMatrix(q + 3, 2, FormatSig4(c.newMin));
        ProteinAdj(m, grid, 2, c.reference, prompter);
        EXPECT_TRUE(prompter.shown().empty());
        const double r = c.newMin / c.oldMin;
        EXPECT_NEAR(m.NutRestrict(2, kMin, 9), 0.4 * r, 1e-12);
        EXPECT_EQ(grid.textMatrix(9 + 3, 2), FormatSig4(0.4 * r))
            << "a restricted amino acid shows its minimum";
        EXPECT_EQ(cell(7, 2), 0) << "an amino acid the diet lacks stays 0";
        EXPECT_EQ(grid.textMatrix(11 + 3, 2), FormatSig4(c.newMin * m.DietTable(2, 11) / m.DietTable(2, q)));
        EXPECT_EQ(grid.textMatrix(q + 3, 2), FormatSig4(c.newMin)) << "the reference keeps the value typed";
        EXPECT_EQ(grid.textMatrix(11 + 3, 1), FormatSig4(m.DietTable(1, 11))) << "other diets stay";
    }
}

TEST_F(AminoRatioTest, NothingCalculatedToRatioToIsToldAndChangesNothing) {
    struct Case {
        RatioReference reference;
        int emptyItem;
        const char* message;
    };
    for (const Case c :
         {Case{RatioReference::Protein, kProteinItem, "Run Current Calc First"},
          Case{RatioReference::Lysine, kLysineItem, "No previous value for Lysine found"},
          Case{RatioReference::Methionine, kMethionineItem, "No previous value for Methionine found"}}) {
        SetUp();
        m.DietTable(1, c.emptyItem) = 0;
        m.NutRestrict(1, kMin, 9) = 0.4;
        m.NutRestrict(1, kLevel, ratioRow(c.reference) - 3) = 1;
        const Grid before = grid;
        prompter.expectMessage(c.message);
        ProteinAdj(m, grid, 1, c.reference, prompter);
        EXPECT_TRUE(prompter.done() && prompter.problems().empty())
            << ::testing::PrintToString(prompter.shown());
        EXPECT_EQ(m.NutRestrict(1, kMin, 9), 0.4);
        for (int r = 0; r < grid.rows(); ++r) EXPECT_EQ(grid.textMatrix(r, 1), before.textMatrix(r, 1));
    }
    // No box ticked: nothing is told or scaled.
    SetUp();
    const Grid before = grid;
    ProteinAdj(m, grid, 1, RatioReference::None, prompter);
    EXPECT_EQ(grid.textMatrix(9 + 3, 1), before.textMatrix(9 + 3, 1));
}

TEST_F(AminoRatioTest, ProteinLimitsParkedOnceAndGivenBack) {
    for (int d = 1; d <= 3; ++d) {
        m.NutRestrict(d, kMin, kProteinItem) = 18 + d;
        m.NutRestrict(d, kMax, kProteinItem) = 25;
    }
    m.NutRestrict(3, kMin, kProteinItem) = 0;
    // Lysine, then methionine: the second box must not park the cleared limits over the user's.
    Check3_Click(m, true);
    EXPECT_TRUE(m.LysineMode);
    EXPECT_EQ(m.NutRestrict(1, kMin, kProteinItem), 0);
    Check3_Click(m, false);
    Check5_Click(m, true);
    EXPECT_FALSE(m.LysineMode);
    EXPECT_TRUE(m.ProteinMode);
    EXPECT_EQ(m.NutRestrict(2, kMax, kProteinItem), 0);
    Check2_Click(m, grid);
    EXPECT_FALSE(m.ProteinMode);
    for (int d = 1; d <= 3; ++d) {
        EXPECT_EQ(m.NutRestrict(d, kMin, kProteinItem), d < 3 ? 18 + d : 0) << d;
        EXPECT_EQ(m.NutRestrict(d, kMax, kProteinItem), 25) << d;
    }
    EXPECT_EQ(grid.cellBackColour(kProteinRow, 1), kRestoredProteinColour);
    EXPECT_EQ(grid.cellBackColour(kProteinRow, 3), kNoProteinColour);
    // Ticking protein again without anything parked changes nothing.
    Check2_Click(m, grid);
    EXPECT_EQ(m.NutRestrict(1, kMin, kProteinItem), 19);
}

TEST_F(AminoRatioTest, MethionineEditOfTheCurrentDietGridAsksForTheRatio) {
    CurrFeedEditContext ctx;
    ctx.methionineRatio = true;
    grid.setTextMatrix(kMethionineRow, 2, "0.9");
    CurrFeedEditFollowUp f = currFeedAfterEdit(g, m, kMethionineRow, 2, ctx);
    EXPECT_EQ(f.ratioDiet, 2);
    EXPECT_EQ(m.NutRestrict(2, kMin, kMethionineItem), 0.9);
    f = currFeedAfterEdit(g, m, kMethionineRow - 1, 2, ctx);
    EXPECT_EQ(f.ratioDiet, std::nullopt) << "the row above methionine is no reference";
}

}  // namespace
}  // namespace avistrel::core
