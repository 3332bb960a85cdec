// A diet's cost and nutrient contents from the shares of its ingredients.
#include "core/formulation/diet_nutrients.h"

#include <algorithm>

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

}  // namespace avistrel
