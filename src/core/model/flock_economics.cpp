// Flock economics of the last growth run.
#include "core/model/flock_economics.h"

#include "core/data/number_text.h"
#include "core/data/units.h"

namespace avistrel {

void CalcFlockEconomics(DataModel& m, std::string_view targetAgeText) {
    if (targetAgeText.empty() || TextToDouble(targetAgeText) == 0) return;

    const int fs = m.FlockSex;
    if (!(m.BestCost > 0)) {
        m.TotalFeed = 0;
        m.FeedCostPerBird = 0;
        m.EnergyEaten = 0;
        // The diluent is priced and its energy counted apart from the diet it was mixed into.
        const double diluentPrice = ConvertFeedAmount(m, 1, m.IngPrice(m.DilutionIng));
        for (int k = 1; k <= m.DietCount; ++k) {
            const double F = m.DietFeed(k);
            const double Fd = m.DilutionFeed(fs, k);
            m.TotalFeed += F;
            m.FeedCostPerBird += (F - Fd) * m.DietTable(k, 0) + diluentPrice * Fd;
            m.EnergyEaten += (F - Fd) * m.DietTable(k, 1) + Fd * 100 * m.LPMatrix(2, m.DilutionIng);
        }
        m.MillCostPerBird = ConvertFeedAmountVar(m, 1, m.MillHaulCost) * m.TotalFeed;
    }
    double costPerBird = m.MillCostPerBird + m.FeedCostPerBird + m.Density(5);

    const double liveWeight = m.BodyWeight(fs, m.MarketDay) / 1000;
    if (liveWeight > 0) m.FeedGainCalc = m.TotalFeed / liveWeight;
    if (m.BestCost > 0) costPerBird = m.BestCost + m.Density(5);

    const double daysPerFlock = m.FinalAge + m.Density(2);
    const double flocksPerYear = daysPerFlock > 0 ? 365 / daysPerFlock : 0;
    m.WorkValues(20) = flocksPerYear;
    if (m.Density(0) == 0) m.Density(0) = m.Density(1);
    m.Density(4) = (m.Density(3) - costPerBird) * flocksPerYear * m.Density(0);
}

void CalcGrownFlockEconomics(DataModel& m, std::string_view targetAgeText) {
    const double optimised = m.BestCost;
    m.BestCost = 0;
    CalcFlockEconomics(m, targetAgeText);
    m.BestCost = optimised;
}

}  // namespace avistrel
