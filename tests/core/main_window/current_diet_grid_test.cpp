// The current-diet grid and the formula grid of the current-flock tab.
#include <gtest/gtest.h>

#include "support/english_texts.h"

#include <memory>

#include "core/data/data_model.h"
#include "core/data/text_ids.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/formula_grid.h"

namespace avistrel::core {
namespace {

// Checks how diet results and edits move between the data model and the grids that show them:
// figures are written out, cells at a limit are coloured, typed values are taken back. GridFixture
// gives each test a fresh model with 3 diets and 4 ingredients, and FormulaGridTest adds shares,
// feeds and prices on top. In the diet grid, diet k is column k and nutrient n is row n + 3; in
// the formula grid, diet k is column k + 1. The formula tests load that grid first, because later
// edits and recalculation work on its rows.
struct GridFixture : ::testing::Test {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    // Bound to *model, so it has to be declared after model: members are initialised in the order
    // of their declaration.
    DataModel& m = *model;
    MainGrids g;

    void SetUp() override {
        m.setStartupDefaults();
        avistrel::testing::useShippedEnglish(m);
        // The trailing blank is what separates the word from the price in "Infeasible 310.00".
        m.Lingafranca(0, 215) = "Infeasible ";
        m.Lingafranca(0, 114) = "Dilution";
        m.Lingafranca(0, 216) = "Ingredient";
        m.Lingafranca(0, 268) = "No.";
        // The nutrient rows end at item NutCount - 1, so 6 gives items 1 to 5 in rows 4 to 8.
        m.NutCount = 6;
        m.DietCount = 3;
        m.IngCount = 4;
        for (int i = 1; i <= 4; ++i) m.IngName(i) = "Ing " + std::to_string(i);
    }
};

using DietGridTest = GridFixture;

TEST_F(DietGridTest, NutvalsShowsFeasibleDietsAndLeavesAnInfeasibleOnesNutrients) {
    for (int k = 1; k <= 3; ++k) {
        m.DietCost(k) = 0.25 + 0.01 * k;
        for (int n = 1; n <= 5; ++n) m.DietTable(k, n) = 10 * k + n;
    }
    // An infeasible diet shows its price from item 0 of DietTable, not from DietCost: 0.31 x 1000
    // gives 310.00, where DietCost(2) = 0.27 would give 270.00.
    m.DietTable(2, 0) = 0.31;
    m.LPErrorsByDiet(2) = 2;
    // Stands for a value of an earlier run. DietTable(2, 2) holds 22, so the cell would change if
    // the infeasible diet's nutrients were written.
    g.GridCurrFeed.setTextMatrix(5, 2, "earlier");
    m.Units(2) = 1;  // prices per tonne

    nutvals(g.GridCurrFeed, m);

    EXPECT_EQ(g.GridCurrFeed.textMatrix(2, 1), "260.00") << "0.26 per kg shown per tonne";
    EXPECT_EQ(g.GridCurrFeed.textMatrix(2, 3), "280.00");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(4, 1), "11.00");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(8, 3), "35.00") << "items run to NutCount - 1";
    EXPECT_EQ(g.GridCurrFeed.textMatrix(9, 3), "");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(2, 2), "Infeasible 310.00");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(5, 2), "earlier");
}

// The marks come from the text in the cells, not from DietTable, so the test types its values
// straight into the grid.
TEST_F(DietGridTest, RestrictedCellsAndValuesAtTheirLimitsAreMarked) {
    m.NutRestrict(1, kMin, 2) = 20;  // protein at its minimum
    m.NutRestrict(1, kMin, 3) = 1.1;
    m.NutRestrict(1, kMax, 3) = 1.3;  // at its maximum
    m.NutRestrict(1, kMin, 4) = 0.5;  // restricted, above its minimum
    // Rounded to three decimals this is 20.000, equal to the minimum of 20; an exact comparison
    // would see it as above the minimum.
    g.GridCurrFeed.setTextMatrix(5, 1, "20.0004");
    g.GridCurrFeed.setTextMatrix(6, 1, "1.30");
    g.GridCurrFeed.setTextMatrix(7, 1, "0.62");
    // Puts the selection away from the corner, so that finding it at 0, 0 afterwards shows that
    // the marking moved it.
    g.GridCurrFeed.select(9, 2, 9, 2);

    MarkNutrientLimits(g.GridCurrFeed, m);

    EXPECT_EQ(g.GridCurrFeed.cellBackColour(5, 1), kAtMinimumColour) << "compared at three decimals";
    EXPECT_EQ(g.GridCurrFeed.cellBackColour(6, 1), kAtMaximumColour);
    EXPECT_EQ(g.GridCurrFeed.cellBackColour(7, 1), kRestrictedColour);
    EXPECT_EQ(g.GridCurrFeed.cellBackColour(8, 1), kDefaultColour);
    EXPECT_EQ(g.GridCurrFeed.row(), 0);
    EXPECT_EQ(g.GridCurrFeed.col(), 0);
}

TEST_F(DietGridTest, CheckgridMarksTheLimitsAgainOnceABaselineExists) {
    // Starts out empty, which checkgrid takes as no Current Calc so far: it then neither sets nor
    // clears a mark.
    GridBaselineTable baseline;
    m.NutRestrict(2, kMin, 2) = 20;   // protein, row 5: at its minimum
    m.NutRestrict(2, kMin, 5) = 0.9;  // the last nutrient's row, 8: restricted, above its minimum
    g.GridCurrFeed.setTextMatrix(5, 2, "20.00");
    g.GridCurrFeed.setTextMatrix(8, 2, "1.10");
    g.GridCurrFeed.setCellBackColour(6, 2, kAtMaximumColour);  // a mark of an earlier run
    // checkgrid has to give this selection back, unlike MarkNutrientLimits called directly, which
    // leaves it at 0, 0.
    g.GridCurrFeed.select(6, 1, 6, 1);
    checkgrid(g.GridCurrFeed, m, baseline);
    EXPECT_EQ(g.GridCurrFeed.cellBackColour(6, 2), kAtMaximumColour) << "no Current Calc yet";
    EXPECT_EQ(g.GridCurrFeed.cellBackColour(5, 2), kDefaultColour);

    // After a later run, and as often as it is called, the marks are those of the values shown:
    // none is lost (the last nutrient's row included), none is left from before.
    baseline(1, 1) = 3000;
    // The second pass starts from cells that are already coloured and must end with the same
    // marks. Cell (6, 2) has no restriction, so its old colour has to go.
    for (int pass = 0; pass < 2; ++pass) {
        checkgrid(g.GridCurrFeed, m, baseline);
        EXPECT_EQ(g.GridCurrFeed.cellBackColour(5, 2), kAtMinimumColour);
        EXPECT_EQ(g.GridCurrFeed.cellBackColour(8, 2), kRestrictedColour);
        EXPECT_EQ(g.GridCurrFeed.cellBackColour(6, 2), kDefaultColour);
        EXPECT_EQ(g.GridCurrFeed.row(), 6);
        EXPECT_EQ(g.GridCurrFeed.col(), 1);
    }
}

// A cell goes back to the default colour only when its nutrient has neither a minimum nor a
// maximum. Nutrient 2 has only a maximum and keeps its mark; nutrient 3 has no limit and loses it.
TEST_F(DietGridTest, ColorGridResetsOnlyUnrestrictedItemsAndStaysInsideTheGrid) {
    m.NutRestrict(1, kMax, 2) = 24;
    g.GridCurrFeed.setCellBackColour(5, 1, kAtMaximumColour);
    g.GridCurrFeed.setCellBackColour(6, 1, kRestrictedColour);
    colorGrid(g.GridCurrFeed, m);
    EXPECT_EQ(g.GridCurrFeed.cellBackColour(5, 1), kAtMaximumColour) << "a maximum alone is a restriction";
    EXPECT_EQ(g.GridCurrFeed.cellBackColour(6, 1), kDefaultColour);

    m.NutCount = kMaxNut;  // items up to NutCount + 1 would pass the last row
    EXPECT_NO_THROW(colorGrid(g.GridCurrFeed, m));
}

// Edited limits are compared with those in force. A changed minimum is written both to the model
// and to the diet's cell, with three decimals; a changed maximum goes to the model alone.
TEST_F(DietGridTest, DietSave1TakesEditedRestrictionsAndShowsChangedMinimums) {
    m.ImpNutCount = 6;
    m.ImpNutName(3) = "Lysine";
    m.NutRestrict(1, kMin, 2) = 20;
    m.NutRestrictEdit(1, kMin, 2) = 20;  // unchanged
    m.NutRestrictEdit(1, kMax, 2) = 23;  // a new maximum is taken silently
    m.NutRestrictEdit(2, kMin, 5) = 1.15;
    // Differs from the minimum of 20 on purpose: if the unchanged minimum were written out again,
    // this calculated value would be lost.
    g.GridCurrFeed.setTextMatrix(5, 1, "20.31");

    diet_save1(g.GridCurrFeed, m);

    EXPECT_EQ(g.GridCurrFeed.textMatrix(5, 1), "20.31");
    EXPECT_EQ(m.NutRestrict(1, kMax, 2), 23);
    EXPECT_EQ(g.GridCurrFeed.textMatrix(8, 2), "1.150");
    EXPECT_EQ(m.NutRestrict(2, kMin, 5), 1.15);
    EXPECT_EQ(m.NutName(3), "Lysine");
    EXPECT_EQ(m.NutCount, 6);
}

// The copy takes in the heading row and the nutrient rows up to item NutCount - 1, here row 8, so
// the text in row 9 must not reach gridsaver.
TEST_F(DietGridTest, GridSaveCopiesTheDietsAndTheFormulas) {
    g.GridCurrFeed.setTextMatrix(0, 3, "Finisher");
    g.GridCurrFeed.setTextMatrix(6, 2, "1.21");
    g.GridCurrFeed.setTextMatrix(8, 2, "0.55");            // the last nutrient (item 5) of NutCount 6
    g.GridCurrFeed.setTextMatrix(9, 2, "past the diets");  // no nutrient row
    g.Gridformula.setTextMatrix(3, 2, "61.2");
    GridSave(g, m);
    EXPECT_EQ(g.gridsaver.textMatrix(0, 3), "Finisher");
    EXPECT_EQ(g.gridsaver.textMatrix(6, 2), "1.21");
    EXPECT_EQ(g.gridsaver.textMatrix(8, 2), "0.55") << "the next run compares every nutrient";
    EXPECT_EQ(g.gridsaver.textMatrix(9, 2), "");
    EXPECT_EQ(g.Gridformsaver.textMatrix(3, 2), "61.2");
}

struct FormulaGridTest : GridFixture {
    void SetUp() override {
        GridFixture::SetUp();
        // Ingredient 3 only in diet 3 at 2 %; ingredient 1 in every diet.
        for (int k = 1; k <= 3; ++k) {
            // The shares need not add up to 100: diets 1 and 2 hold 60 % in all, diet 3 holds 62
            // %.
            m.IngInclusion(k, 1) = 60;
            m.DietFeed(k) = k == 3 ? 1.5 : 1.0;
            g.GridCurrFeed.setTextMatrix(0, k, "Diet " + std::to_string(k));
        }
        m.IngInclusion(3, 3) = 2;
        m.IngPrice(1) = 0.2;
        m.IngPrice(3) = 1.5;
    }
};

// Tonnage is feed x share x birds, summed over the diets. Ingredient 3: 1.5 kg x 2 % x 1000 = 30
// kg, so 0.030 tonnes or 0.033 short tons. Ingredient 1: 3.5 kg x 60 % x 1000 = 2.1 tonnes, so it
// comes first. Ingredients 2 and 4 are in no diet and get no row.
TEST_F(FormulaGridTest, ListsTheUsedIngredientsHeaviestFirstWithTheirTonnage) {
    struct Case {
        int weightUnit;
        int language;
        const char* label;
        const char* ing3;  // total of ingredient 3 for 1000 birds
    } cases[] = {{0, 0, "Total Wt. Tonnes", "0.030"},
                 {1, 0, "Total Wt. Tons", "0.033"},
                 {2, 0, "Total Wt. Tonnes", "0.030"},
                 {0, 1, "Peso Total Toneladas", "0.030"},
                 {1, 1, "Peso Total Ton. Curtas", "0.033"}};
    for (const Case& c : cases) {
        m.Units(1) = c.weightUnit;
        m.Language = c.language;
        if (c.language == 1) {
            // Only the tonnage heading is looked at in Portuguese: the other captions keep their English.
            for (int n = 0; n < kLanguageTexts; ++n) m.Lingafranca(1, n) = m.Lingafranca(0, n);
            // The unit's own text takes the place of #1, which gives "Peso Total Toneladas" or
            // "Peso Total Ton. Curtas".
            m.Lingafranca(1, kTextTotalWtIn) = "Peso Total #1";
            m.Lingafranca(1, kTextTonnes) = "Toneladas";
            m.Lingafranca(1, kTextShortTons) = "Ton. Curtas";
        }
        const int rows = LoadFormulas(g, m, "1000");
        SCOPED_TRACE(c.label);
        ASSERT_EQ(rows, 2);
        EXPECT_EQ(g.Gridformula.textMatrix(0, 5), "");
        EXPECT_EQ(g.Gridformula.textMatrix(0, 6), c.label);
        EXPECT_EQ(g.Gridformula.textMatrix(0, 7), "Cost per Bird");
        EXPECT_EQ(g.Gridformula.textMatrix(0, 4), "Diet 3");
        EXPECT_EQ(g.Gridformula.textMatrix(1, 0), "1");
        EXPECT_EQ(g.Gridformula.textMatrix(2, 0), "3");
        EXPECT_EQ(g.Gridformula.textMatrix(2, 1), "Ing 3");
        EXPECT_EQ(g.Gridformula.textMatrix(2, 2), "0");
        EXPECT_EQ(g.Gridformula.textMatrix(2, 4), "2.000");
        EXPECT_EQ(g.Gridformula.textMatrix(2, 6), c.ing3);
        EXPECT_EQ(g.Gridformula.textMatrix(1, 5), "  =>>");
        EXPECT_EQ(g.Gridformula.textMatrix(3, 0), "");
    }
}

TEST_F(FormulaGridTest, ThinnedFlockUsesFeedPerBirdPlacedAndDilutionGetsItsOwnRow) {
    m.ThinType = 2;
    // With ThinType 2 these feeds replace DietFeed in the tonnage, so diet 3 counts 1.2 kg instead
    // of 1.5 kg.
    for (int k = 1; k <= 3; ++k) m.ThinValue(k, m.FlockSex) = k == 3 ? 1.2 : 1.0;
    m.DilutionIng = 4;
    m.DilutionFeed(0, 0) = 0.3;
    m.DilutionFeed(0, 3) = 0.3;
    // The dilution row is written below the ingredient rows but is not in the returned count,
    // which stays at 2.
    const int rows = LoadFormulas(g, m, "1000");
    ASSERT_EQ(rows, 2);
    // (1.2 - 0.3) kg x 2 % x 1000 birds = 18 kg of ingredient 3.
    EXPECT_EQ(g.Gridformula.textMatrix(2, 6), "0.018");
    EXPECT_EQ(g.Gridformula.textMatrix(3, 0), "4");
    // The share is taken from DietFeed: 0.3 / 1.5 = 0.2000. The thinned feed of 1.2 would give
    // 0.2500.
    EXPECT_EQ(g.Gridformula.textMatrix(3, 4), "0.2000") << "0.3 of the 1.5 kg eaten on diet 3";
    EXPECT_EQ(g.Gridformula.textMatrix(3, 5), "Dilution");
    EXPECT_EQ(g.Gridformula.textMatrix(3, 6), "0.300");
}

TEST_F(FormulaGridTest, WithoutFeedOnlyTheHeaderAndMarkerRemain) {
    for (int k = 1; k <= 3; ++k) m.DietFeed(k) = 0;
    // A leftover of a longer list: loading must clear both text and colour below the new rows,
    // even when there are none.
    g.Gridformula.setTextMatrix(4, 1, "old row");
    g.Gridformula.setCellBackColour(4, 2, kAtMinimumColour);
    EXPECT_EQ(LoadFormulas(g, m, "0"), 0);
    EXPECT_EQ(g.Gridformula.textMatrix(4, 1), "");
    EXPECT_EQ(g.Gridformula.cellBackColour(4, 2), kDefaultColour);
    EXPECT_EQ(g.Gridformula.textMatrix(1, 5), "  =>>");
    EXPECT_EQ(g.Gridformula.textMatrix(1, 0), "");
}

// Loading also writes to the model: a diet feed of 0 is replaced by the one in row 3 of the diet
// grid, turned from pounds into kilograms, 3.3075 / 2.205 = 1.5.
TEST_F(FormulaGridTest, DietWithoutGrowoutFeedTakesTheFeedShownInTheGrid) {
    m.Units(1) = 1;  // the grid shows pounds
    m.DietFeed(3) = 0;
    g.GridCurrFeed.setTextMatrix(3, 3, "3.3075");
    LoadFormulas(g, m, "1000");
    EXPECT_NEAR(m.DietFeed(3), 1.5, 1e-9);
}

// Ingredient 3 is at its minimum of 2 in diet 3, and ingredient 1 at its maximum of 60 in diet 1.
// Ingredient 1 has the same 60 in diet 2 but no limit there, so that cell stays plain.
TEST_F(FormulaGridTest, SharesAtAnIngredientLimitAreMarked) {
    m.IngRestrict(3, kMin, 3) = 2;
    m.IngRestrict(1, kMin, 1) = 10;
    m.IngRestrict(1, kMax, 1) = 60;
    LoadFormulas(g, m, "1000");
    EXPECT_EQ(g.Gridformula.cellBackColour(2, 4), kAtMinimumColour);
    EXPECT_EQ(g.Gridformula.cellBackColour(1, 2), kAtMaximumColour);
    EXPECT_EQ(g.Gridformula.cellBackColour(1, 3), kDefaultColour);
}

// The ingredient is found through the number in column 0 of the edited row, so row 2 changes
// ingredient 3, and column 3 stands for diet 2. A maximum of 0 means no limit, and -1 keeps the
// ingredient out.
TEST_F(FormulaGridTest, EditedShareBecomesTheMinimumWithinTheMaximum) {
    LoadFormulas(g, m, "1000");  // row 2 is ingredient 3
    struct Case {
        int col;
        double maximum;
        const char* typed;
        double minimum;  // afterwards, in diet col - 1
    } cases[] = {
        {3, 0, "5", 5},     // no maximum: the edit stands
        {3, 3, "5", 3},     // cut to the maximum
        {3, -1, "5", 0.7},  // kept out: unchanged
        {3, 8, "5", 5},
    };
    for (const Case& c : cases) {
        // Set again for each case, so that the minimum left by the case before cannot pass for
        // this one's result.
        m.IngRestrict(2, kMin, 3) = 0.7;
        m.IngRestrict(2, kMax, 3) = c.maximum;
        g.Gridformula.setTextMatrix(2, c.col, c.typed);
        updateIngMin(g.Gridformula, m, 2, c.col);
        EXPECT_EQ(m.IngRestrict(2, kMin, 3), c.minimum) << c.maximum;
        EXPECT_EQ(m.IngRestrict(2, kMax, 3), c.maximum);
    }
    // Taken as a diet, column 1 would be diet 0, which is why the next check looks at index 0.
    updateIngMin(g.Gridformula, m, 2, 1);  // the name column is no diet
    EXPECT_EQ(m.IngRestrict(0, kMin, 3), 0);
}

// Each diet's values are divided by the sum of its shares. Diet 1 holds only 50 % of ingredient 1,
// yet shows the full price of 0.2000 and energy of 3300, not half of them. A sum of 0 cannot be
// divided by, so the run ends there with false and keeps what diet 1 already got.
TEST_F(FormulaGridTest, RecalculationStopsAtADietWithoutShares) {
    m.NutMatrix(2, 1) = 3300;
    m.NutMatrix(3, 1) = 8;
    LoadFormulas(g, m, "1000");
    g.Gridformula.setTextMatrix(1, 2, "50");  // ingredient 1 in diet 1
    g.Gridformula.setTextMatrix(1, 3, "0");   // diet 2 has nothing
    g.GridCurrFeed.setTextMatrix(4, 2, "2990");

    EXPECT_FALSE(formula_recalc(g, m));
    EXPECT_EQ(g.GridCurrFeed.textMatrix(2, 1), "0.2000") << "price of the mix per unit";
    EXPECT_EQ(g.GridCurrFeed.textMatrix(4, 1), "3300");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(5, 1), "8.000");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(4, 2), "2990") << "diet 2 is left as it was";

    g.Gridformula.setTextMatrix(1, 3, "60");
    EXPECT_TRUE(formula_recalc(g, m));
}

TEST_F(FormulaGridTest, RecalculationSkipsTheDilutionRowButNotAnUnmarkedLastIngredient) {
    m.NutMatrix(2, 3) = 100;
    // NutMatrix has nutrient n at index n + 1, so index 2 is the energy shown in row 4.
    m.NutMatrix(2, 4) = 9999;  // the diluent would show in the energy
    LoadFormulas(g, m, "1000");
    g.Gridformula.setTextMatrix(2, 2, "40");  // ingredient 3, the last row, its marker cell empty
    EXPECT_TRUE(formula_recalc(g, m));
    EXPECT_EQ(g.GridCurrFeed.textMatrix(4, 1), "40.00") << "40 % x 100 over the 100 % of the formula";

    m.DilutionIng = 4;
    m.DilutionFeed(0, 0) = 0.3;
    // Loading writes the shares from the model again and drops the typed 40, so it is entered once
    // more below.
    LoadFormulas(g, m, "1000");
    ASSERT_EQ(g.Gridformula.textMatrix(3, 0), "4");
    // If this row counted, diet 1 would show (40 x 100 + 50 x 9999) / 150, about 3360, instead of
    // 40.
    g.Gridformula.setTextMatrix(3, 2, "50");
    g.Gridformula.setTextMatrix(2, 2, "40");
    EXPECT_TRUE(formula_recalc(g, m));
    EXPECT_EQ(g.GridCurrFeed.textMatrix(4, 1), "40.00") << "the diluent's row is no ingredient of the diet";
}

// Cost over weight, scaled to the ton of the unit: kilograms x 1000, pounds x 2000 (1.2 / 5.29 x
// 2000 = 453.69), grams x 1000000. A weight of 0 gives an empty text instead of a division.
TEST(CostPerTonTest, ByWeightUnit) {
    auto model = std::make_unique<DataModel>();
    struct Case {
        int unit;
        const char* cost;
        const char* weight;
        const char* expected;
    } cases[] = {{0, "1.2", "2.4", "500.00"},
                 {1, "1.2", "5.29", "453.69"},
                 {2, "1.2", "2400", "500.00"},
                 {0, "1.2", "0", ""}};
    for (const Case& c : cases) {
        model->Units(1) = c.unit;
        EXPECT_EQ(fnCostperTon(*model, c.cost, c.weight), c.expected) << c.unit << " " << c.weight;
    }
}

TEST(CarcassCopyTest, CurrentRunKeepsTheSexesOfTheFlockAndTheMarketAgeAsDayZero) {
    auto model = std::make_unique<DataModel>();
    DataModel& m = *model;
    // Each sex gets its own value, 100 to 102, so a copy from the wrong sex's table would show.
    for (int s = 0; s <= 2; ++s) m.PartWt(s, 5, 40) = 100 + s;
    m.PartWtAtAge(5) = 1234;
    m.FlockSex = kFemales;
    loadcarccurr(m);
    EXPECT_EQ(m.PartWtByDay(2, 5, 40), 102);
    EXPECT_EQ(m.PartWtByDay(1, 5, 40), 0) << "a female flock leaves the males' table alone";
    EXPECT_EQ(m.PartWtByDay(2, 5, 0), 1234);

    // A mixed flock fills the males' table as well, which the female flock above left at 0.
    m.FlockSex = kMixed;
    loadcarcopt(m);
    EXPECT_EQ(m.OptPartTable(1, 5, 40), 101);
    EXPECT_EQ(m.OptPartTable(0, 5, 0), 1234) << "day 0: the answer's weights at its own market age";
}

}  // namespace
}  // namespace avistrel::core
