// The test-ingredient fit's objective: how well the diets with the ingredients' energy and protein
// effects grow the flock to the target age and feed-to-gain.
#include "core/model/enzyme_fit.h"

#include "core/data/number_text.h"
#include "core/model/downhill_simplex.h"
#include "core/model/growth_run.h"

namespace avistrel {

double EnzymeFitObjective(DataModel& m, std::span<const double> x) {
    const int n = static_cast<int>(x.size());
    double p[kMaxSimplexParams + 2] = {};  // 1-based; a pair's missing half counts as no effect
    for (int i = 1; i <= n && i <= kMaxSimplexParams; ++i) {
        p[i] = x[static_cast<std::size_t>(i - 1)] / 1000;
        if (p[i] < 0) return kNegativeEffectValue;
    }

    const int ingredients = static_cast<int>(roundHalfEven(n / 2.0));
    for (int d = 1; d <= m.DietCount; ++d) {
        for (int k = 1; k <= 14; ++k) m.DietTable(d, k) = m.EnzTestBase(d, k);
        double e = 0, q = 0;
        for (int j = 1; j <= ingredients; ++j) {
            e += m.EnzTestTable(d, j, 1) * p[2 * j - 1];
            q += m.EnzTestTable(d, j, 2) * p[2 * j];
        }
        m.SimplexParamStore(d, 1) = e;
        m.SimplexParamStore(d, 2) = q;
        m.DietTable(d, 1) += e;
        m.DietTable(d, 2) += q;
        // Amino acids follow protein in the proportions of the base diet.
        const double baseProtein = m.EnzTestBase(d, 2);
        if (baseProtein != 0)
            for (int k = 3; k <= 14; ++k)
                m.DietTable(d, k) = m.EnzTestBase(d, k) * m.DietTable(d, 2) / baseProtein;
    }

    m.LimitingAAByDay(0) += 1;
    RunGrowthModel(m);
    if (m.GrowthError) {
        // The failure belongs to this trial only.
        m.GrowthError = false;
        m.GrowthErrorCode = 0;
        return kFailedFitValue;
    }

    const double age = m.FinalAge - m.FitTarget(3), feedGain = m.FeedGain - m.FitTarget(2);
    const double error = 10000 * age * age + 10000000 * feedGain * feedGain;
    if (error < m.BestCost) {
        m.BestCost = error;
        for (int d = 1; d <= m.DietCount; ++d)
            for (int k = 1; k <= 14; ++k) m.EnzTestNew(d, k) = m.DietTable(d, k);
        m.FitBestParam(1) = m.FitTarget(1);
        m.FitBestParam(2) = m.FeedGain;
        m.FitBestParam(3) = m.FinalAge;
    }
    return error;
}

}  // namespace avistrel
