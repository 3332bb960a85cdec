// The working and editing copies of the matrix and restrictions, the editors' grids, the main grids'
// nutrient labels and the carried width of the item-2 range.
#include <gtest/gtest.h>

#include <memory>

#include "core/data/restriction_tables.h"
#include "core/data/text_ids.h"

namespace avistrel {
namespace {

using core::Grid;

// Checks how the matrix and its limits travel between the model's working side, its editing side
// and the grids. Passing 2 opens the working side (NutMatrix, IngRestrict, NutRestrict), and a
// grid read back under 2 reaches both sides; 1 stands for the editing side (ImpNutMatrix,
// IngRestrictCopy, NutRestrictEdit) alone. The first two tests share the model built by
// smallMatrix(). The last one needs its calls in order: CalcDietDeltas stores the width of a
// range, and ApplyDietDelta later sets a maximum from it.
constexpr int kProtein = 2;

// Gives three ingredients and 17 nutrients whose values follow from their indexes, so neighbouring
// cells differ and a shifted row or column shows: nutrient 5 of ingredient 2 is 0.5 * 5 + 2 = 4.5.
std::unique_ptr<DataModel> smallMatrix() {
    auto m = std::make_unique<DataModel>();
    m->Lingafranca(0, 99) = "Diet";
    m->Lingafranca(0, 575) = "Price";
    // The text brings its own leading blank, so that "Diet 2" and it join into "Diet 2 MIN
    // Restrict.".
    m->Lingafranca(0, kTextMinRestrictHeading) = " MIN Restrict.";
    m->Lingafranca(0, kTextMaxRestrictHeading) = " MAX Restrict.";
    m->DietCount = 2;
    m->IngCount = 3;
    m->NutCount = 17;
    m->NutName(1) = "Amount";
    for (int n = 2; n <= 15; ++n) m->NutName(n) = "Nutrient " + std::to_string(n);
    m->NutName(16) = "Ca";
    m->NutName(17) = "P";
    const char* names[] = {"Maize", "Soybean meal", "Limestone"};
    for (int i = 1; i <= 3; ++i) {
        m->IngName(i) = names[i - 1];
        m->IngPrice(i) = 0.2 * i;
        m->NutMatrix(1, i) = 100;
        for (int n = 2; n <= 17; ++n) m->NutMatrix(n, i) = n == 2 ? 3000 + 10 * i : 0.5 * n + i;
    }
    m->IngRestrict(1, kMax, 3) = 1.5;
    m->IngRestrict(2, kMin, 2) = 10;
    // A negative maximum is a limit too: it is shown and coloured as bound, while a 0 gets the
    // no-bound colour.
    m->IngRestrict(2, kMax, 1) = -1;
    return m;
}

TEST(RestrictionTablesTest, EditorsShowTheWorkingSideAndReadItBack) {
    auto m = smallMatrix();
    Grid gridImport("GridImport"), gridRestrict("GridRestrict", 2, 12), gridCurrFeed("GridCurrFeed", 124, 7);
    ShowRestrictionTables(*m, 2, gridImport, gridRestrict, gridCurrFeed);

    // One heading row over 3 ingredients, and one name column before 17 nutrients; column 1 shows
    // the price in place of nutrient 1.
    ASSERT_EQ(gridImport.rows(), 4);
    ASSERT_EQ(gridImport.cols(), 18);
    EXPECT_EQ(gridImport.textMatrix(0, 1), "Price");
    EXPECT_EQ(gridImport.textMatrix(0, 16), "Ca");
    EXPECT_EQ(gridImport.textMatrix(2, 0), "Soybean meal");
    EXPECT_EQ(gridImport.textMatrix(2, 1), "0.400");
    EXPECT_EQ(gridImport.textMatrix(2, 2), "3020.0");
    EXPECT_EQ(gridRestrict.textMatrix(0, 1), "Res. Diet 1");
    EXPECT_EQ(gridRestrict.textMatrix(0, 4), "Res. Diet 2");
    // Diet d has its minimum in column 2d - 1 and its maximum in column 2d, so diet 1's maximum
    // for ingredient 3 is at row 3, column 2.
    EXPECT_EQ(gridRestrict.textMatrix(3, 2), "1.5000");
    EXPECT_EQ(gridRestrict.cellBackColour(3, 2), kBoundColour);
    EXPECT_EQ(gridRestrict.cellBackColour(3, 1), kNoBoundColour);
    EXPECT_EQ(gridCurrFeed.textMatrix(3, 0), "") << "the feed amount's row keeps the main window's caption";
    // Nutrient n stands in row n + 2, here as in the calibration grid, where 17 lands in row 19.
    EXPECT_EQ(gridCurrFeed.textMatrix(4, 0), m->NutName(2));

    // Edits in the grids reach both sides; the one-letter nutrient name does not end the matrix.
    const auto before = *m;
    // A decimal comma is read like a point.
    gridImport.setTextMatrix(1, 1, "0,25");
    gridImport.setTextMatrix(3, 17, "18.5");
    gridRestrict.setTextMatrix(2, 3, "12");
    ReadRestrictionGrid(*m, 2, gridImport, gridRestrict);
    EXPECT_EQ(m->NutCount, 17);
    EXPECT_EQ(m->IngCount, 3);
    EXPECT_EQ(m->ImpNutName(17), "P");
    EXPECT_EQ(m->IngPrice(1), 0.25);
    EXPECT_EQ(m->NutMatrix(17, 3), 18.5);
    // Column 1 is read as the price, so nutrient 1 keeps its 100 and its name.
    EXPECT_EQ(m->NutMatrix(1, 3), 100);
    EXPECT_EQ(m->NutName(1), "Amount");
    for (int n = 2; n <= 16; ++n)
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(m->NutMatrix(n, i), before.NutMatrix(n, i)) << n << "," << i;
    EXPECT_EQ(m->IngRestrict(2, kMin, 2), 12);
    EXPECT_EQ(m->IngRestrictCopy(2, kMin, 2), 12);
    EXPECT_EQ(m->IngRestrict(2, kMax, 1), -1);
    EXPECT_EQ(m->IngRestrict(1, kMax, 3), 1.5);

    // Opened on the editing side, a read changes the editing side only.
    ShowRestrictionTables(*m, 1, gridImport, gridRestrict, gridCurrFeed);
    // The price edited above under 2 had reached the editing side too.
    EXPECT_EQ(gridImport.textMatrix(1, 1), "0.250");
    gridImport.setTextMatrix(1, 1, "9");
    ReadRestrictionGrid(*m, 1, gridImport, gridRestrict);
    EXPECT_EQ(m->ImpIngPrice(1), 9);
    EXPECT_EQ(m->IngPrice(1), 0.25);
}

TEST(RestrictionTablesTest, CopiesBetweenTheSidesAndGridLabels) {
    auto m = smallMatrix();
    m->NutRestrict(2, kMin, kProtein) = 21;
    m->NutName(4).clear();
    m->NutShortName(3) = "ARGININE";
    PrepareRestrictionDiets(*m, 2);
    EXPECT_EQ(m->ImpIngCount, 3);
    EXPECT_EQ(m->ImpNutCount, 17);
    EXPECT_EQ(m->ImpNutMatrix(5, 2), m->NutMatrix(5, 2));
    EXPECT_EQ(m->IngRestrictCopy(2, kMax, 1), -1);
    EXPECT_EQ(m->NutRestrictEdit(2, kMin, kProtein), 21);
    // The matrix's own names stand, a missing one among the first fifteen takes the language's.
    EXPECT_EQ(m->NutName(3), "Nutrient 3");
    // Short names are numbered one lower than the matrix's names, so 4 is filled from short name
    // 3.
    EXPECT_EQ(m->NutName(4), "ARGININE");
    EXPECT_EQ(m->ImpNutName(16), "Ca");

    ClearRestrictionArrays(*m);
    EXPECT_EQ(m->ImpNutName(16), "");
    EXPECT_EQ(m->ImpNutMatrix(5, 2), 0);
    EXPECT_EQ(m->IngRestrictCopy(2, kMax, 1), 0);
    EXPECT_EQ(m->NutRestrictEdit(2, kMin, kProtein), 0);

    Grid gridRestrict("GridRestrict", 2, 12);
    ShowRestrictionBounds(*m, 2, gridRestrict);
    // The editing copy emptied above is filled again from the working limits, which the clearing
    // left alone.
    EXPECT_EQ(m->IngRestrictCopy(2, kMax, 1), -1);
    EXPECT_EQ(gridRestrict.textMatrix(0, 3), "Diet 2 MIN Restrict.");
    EXPECT_EQ(gridRestrict.textMatrix(0, 4), "Diet 2 MAX Restrict.");
    EXPECT_EQ(gridRestrict.textMatrix(1, 4), "-1.0000");
    EXPECT_EQ(gridRestrict.cellBackColour(1, 4), kBoundColour);

    Grid gridOpt("GridOpt", 16, 6), gridCalibFeed("GridCalibFeed", 124, 7);
    SetOptGridHeaders(*m, gridOpt);
    EXPECT_EQ(gridOpt.textMatrix(2, 1), "Nutrient 2");
    // This grid does not list nutrients by number: the last of its 16 rows holds nutrient 3.
    EXPECT_EQ(gridOpt.textMatrix(15, 1), "Nutrient 3");
    gridCalibFeed.setTextMatrix(3, 0, "Feed Amount");
    SetMainGridNutrientNames(*m, gridCalibFeed);
    EXPECT_EQ(gridCalibFeed.textMatrix(3, 0), "Feed Amount");
    EXPECT_EQ(gridCalibFeed.textMatrix(19, 0), "P");
}

TEST(RestrictionTablesTest, WidthOfTheSecondNutrientsRange) {
    struct Case {
        double min;
        double max;
        bool lysineMode;
        double width;
        // Item whose maximum must follow its minimum; 0 when no maximum may move.
        int movedItem;
    };
    const Case cases[] = {
        {20, 22, false, 2, kProtein},
        {20, 20, false, 0.01, kProtein},  // equal limits keep a little room
        {20, 18, false, 0, 0},            // inverted limits carry nothing
        {20, 22, true, 2, 5},             // lysine mode: item 5 takes the width of item 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.lysineMode ? " lysine" : ""));
        auto m = std::make_unique<DataModel>();
        m->NutRestrict(1, kMin, kProtein) = c.min;
        m->NutRestrict(1, kMax, kProtein) = c.max;
        // Item 5's own range is only 0.1 wide, so in lysine mode a maximum of 1.3 + 2 = 3.3 can
        // only come from item 2's width.
        m->NutRestrict(1, kMin, 5) = 1.2;
        m->NutRestrict(1, kMax, 5) = 1.3;
        m->LysineMode = c.lysineMode;
        CalcDietDeltas(*m);
        EXPECT_DOUBLE_EQ(m->DietDelta(1), c.width);
        const auto before = m->NutRestrict;
        // The minima move after the width was taken: 20..22 has to become 21..23, and 20..20 has
        // to become 21..21.01.
        m->NutRestrict(1, kMin, kProtein) += 1;
        m->NutRestrict(1, kMin, 5) += 0.1;
        ApplyDietDelta(*m, 1);
        if (c.movedItem == 0) {
            EXPECT_EQ(m->NutRestrict(1, kMax, kProtein), before(1, kMax, kProtein));
            EXPECT_EQ(m->NutRestrict(1, kMax, 5), before(1, kMax, 5));
        } else {
            EXPECT_DOUBLE_EQ(m->NutRestrict(1, kMax, c.movedItem),
                             m->NutRestrict(1, kMin, c.movedItem) + c.width);
        }
    }
    // Edited restrictions give the width when the working ones have no minimum.
    auto m = std::make_unique<DataModel>();
    m->NutRestrictEdit(1, kMin, kProtein) = 21;
    m->NutRestrictEdit(1, kMax, kProtein) = 23.5;
    CalcDietDeltas(*m);
    EXPECT_DOUBLE_EQ(m->DietDelta(1), 2.5);
}

}  // namespace
}  // namespace avistrel
