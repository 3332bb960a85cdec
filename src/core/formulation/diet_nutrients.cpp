// A diet's cost and nutrient contents from the shares of its ingredients.
#include "core/formulation/diet_nutrients.h"

#include <algorithm>

#include "core/data/display_format.h"
#include "core/data/number_text.h"

namespace avistrel {

void CalcDietNutrients(const DataModel& m, const Dbl<kMaxIng>& inclusions, Dbl<kMaxNut>& nutrients) {
    const int ings = std::min(m.IngCount, kMaxIng);
    const int nuts = std::min(m.NutCount, kMaxNut);
    for (int n = 0; n <= kMaxNut; ++n) nutrients(n) = 0;
    for (int i = 1; i <= ings; ++i) {
        const double share = inclusions(i);
        if (share == 0) continue;
        nutrients(1) += share * m.IngPrice(i);
        for (int n = 2; n <= nuts; ++n) nutrients(n) += share * m.NutMatrix(n, i);
    }
}

void CalcDietNutrients(const DataModel& m, int column, const Dbl<kMaxIng>& inclusions,
                       Dbl<kMaxNut>& nutrients, core::Grid& grid) {
    CalcDietNutrients(m, inclusions, nutrients);
    const int ings = std::min(m.IngCount, kMaxIng);
    double total = 0;
    int included = 0;
    for (int i = 1; i <= ings; ++i) {
        total += inclusions(i);
        if (inclusions(i) > 0) ++included;
    }
    if (total == 100 || total == 0) return;
    for (int r = 1; r <= included && r < grid.rows(); ++r) {
        const std::optional<int> i = TextToInteger(grid.textMatrix(r, 0));
        // A number outside the matrix names no ingredient of this diet.
        if (!i || *i < 1 || *i > ings) continue;
        grid.setTextMatrix(r, column + 1, showSig4(m, inclusions(*i) * 100 / total));
    }
}

}  // namespace avistrel
