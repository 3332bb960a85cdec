// Formulation results on the main window's grids: contents from inclusions and the limit marks.
#include "core/formulation/formula_grids.h"

#include <algorithm>

#include "core/data/number_text.h"

namespace avistrel {
namespace {

// The value a cell shows, to the 3 decimals a limit is compared at.
double shownValue(const core::Grid& g, int r, int c) {
    return roundHalfEven(TextToDouble(g.textMatrix(r, c)), 3);
}

}  // namespace

void CalcDietNutrients(const DataModel& m, int column, std::span<const double> inclusions,
                       std::span<double> nutrients, core::Grid& grid) {
    const int ings = std::min<int>(m.IngCount, static_cast<int>(inclusions.size()) - 1);
    const int nuts = std::min<int>(m.NutCount, static_cast<int>(nutrients.size()) - 1);
    double total = 0;
    int included = 0;
    double cost = 0;
    for (int i = 1; i <= ings; ++i) {
        total += inclusions[i];
        if (inclusions[i] > 0) ++included;
        cost += inclusions[i] * m.IngPrice(i);
    }
    if (nuts >= 1) nutrients[1] = cost;
    for (int n = 2; n <= nuts; ++n) {
        double sum = 0;
        for (int i = 1; i <= ings; ++i) sum += m.NutMatrix(n, i) * inclusions[i];
        nutrients[n] = sum;
    }
    if (total == 100 || total == 0) return;
    for (int r = 1; r <= included && r < grid.rows(); ++r) {
        const std::optional<int> i = TextToInteger(grid.textMatrix(r, 0));
        // A number outside the inclusions names no ingredient of this diet.
        if (!i || *i < 1 || *i > ings) continue;
        grid.setTextMatrix(r, column + 1, FormatSig4(inclusions[*i] * 100 / total));
    }
}

void MarkNutrientLimits(const DataModel& m, core::Grid& g) {
    for (int d = 1; d <= m.DietCount && d < g.cols(); ++d) {
        for (int n = 1; n <= m.NutCount && n + 3 < g.rows(); ++n) {
            const int r = n + 3;
            const double mn = m.NutRestrict(d, kMin, n);
            const double mx = m.NutRestrict(d, kMax, n);
            const double v = shownValue(g, r, d);
            if (mn > 0) g.setCellFlood(r, d, v == mn ? kAtMinimumMark : kRestrictedMark, kMarkFlood);
            if (mx > 0 && mx > mn && v == mx) g.setCellFlood(r, d, kAtMaximumMark, kMarkFlood);
        }
    }
    g.setRow(0);
    g.setCol(0);
}

void MarkIngredientLimits(const DataModel& m, core::Grid& g) {
    for (int r = 1; r < g.rows(); ++r) {
        const std::optional<int> i = TextToInteger(g.textMatrix(r, 0));
        if (!i || *i <= 0) break;
        if (*i > kMaxIng) continue;
        for (int d = 1; d <= m.DietCount && d + 1 < g.cols(); ++d) {
            const double mn = m.IngRestrict(d, kMin, *i);
            const double mx = m.IngRestrict(d, kMax, *i);
            const double v = shownValue(g, r, d + 1);
            if (mn > 0 && v == mn) g.setCellFlood(r, d + 1, kAtMinimumMark, kMarkFlood);
            if (mx > 0 && mx > mn && v == mx) g.setCellFlood(r, d + 1, kAtMaximumMark, kMarkFlood);
        }
    }
    g.setRow(0);
    g.setCol(0);
}

}  // namespace avistrel
