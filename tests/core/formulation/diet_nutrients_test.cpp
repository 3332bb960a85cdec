// A diet's cost and contents from the inclusions of a formula grid, and the grid brought to 100 %.
#include <gtest/gtest.h>

#include <memory>

#include "core/formulation/diet_nutrients.h"

namespace avistrel {
namespace {

TEST(DietNutrientsTest, FormulaGridBroughtToOneHundredPercent) {
    auto m = std::make_unique<DataModel>();
    m->IngCount = 3;
    m->NutCount = 17;
    for (int i = 1; i <= 3; ++i) {
        m->IngPrice(i) = 0.2 * i;
        for (int n = 2; n <= 17; ++n) m->NutMatrix(n, i) = n == 2 ? 3000 + 10 * i : 0.5 * n + i;
    }
    core::Grid grid("Gridformula", 4, 4);
    for (int r = 1; r <= 3; ++r) grid.setTextMatrix(r, 0, std::to_string(r));
    Dbl<kMaxIng> inclusions;
    Dbl<kMaxNut> nutrients;

    // A formula of 50 % is shown doubled; the arrays keep what they were given.
    inclusions(1) = 30;
    inclusions(2) = 20;
    CalcDietNutrients(*m, 1, inclusions, nutrients, grid);
    EXPECT_DOUBLE_EQ(nutrients(1), 30 * 0.2 + 20 * 0.4);
    EXPECT_DOUBLE_EQ(nutrients(2), 3010 * 30 + 3020 * 20.0);
    EXPECT_DOUBLE_EQ(inclusions(1), 30);
    EXPECT_EQ(grid.textMatrix(1, 2), "60.00");
    EXPECT_EQ(grid.textMatrix(2, 2), "40.00");
    EXPECT_EQ(grid.textMatrix(3, 2), "");

    // A formula of exactly 100 % leaves the grid alone.
    grid.setTextMatrix(1, 2, "keep");
    inclusions(1) = 60;
    inclusions(2) = 39;
    inclusions(3) = 1;
    CalcDietNutrients(*m, 1, inclusions, nutrients, grid);
    EXPECT_EQ(grid.textMatrix(1, 2), "keep");
    EXPECT_DOUBLE_EQ(nutrients(17), (0.5 * 17 + 1) * 60 + (0.5 * 17 + 2) * 39 + (0.5 * 17 + 3) * 1);
}

}  // namespace
}  // namespace avistrel
