// The objective of the feed-weight fit: scale factors on each diet's energy and amino acids fitted
// to observed growouts.
#include "core/formulation/feed_weight_objective.h"

#include "core/model/growth_run.h"

namespace avistrel {

void EvalFeedWeightObjective(DataModel& m, OptimiserSearch& search, ResponseSurface& surface,
                             const OptimisationChoices& choices) {
    m.BestCost = 0;
    for (int d = 1; d <= m.DietCount; ++d) {
        m.DietTable(d, 1) = m.OptVar(2 * d - 1) / 10 * m.DietTableSave(d, 1);
        for (int n = 3; n <= 14; ++n)
            if (m.DietTableSave(d, n) > 0) m.DietTable(d, n) = m.OptVar(2 * d) / 10 * m.DietTableSave(d, n);
    }

    const bool surfaceOn = m.OptVar(20) == 1.0;
    // Every growout writes its energy eaten into the cell of the flock's sex in row 0, where the
    // observed final weight of record 1 or 2 lives: keep the observation.
    const int sex = m.FlockSex;
    const double observation = m.SolNutValue(0, sex);
    double sum = 0;
    for (int r = 1; r <= m.OptDiet; ++r) {
        m.TargetValue = 0;
        for (int d = 1; d <= m.DietCount; ++d) {
            m.DietAmount(d) = m.SolNutValue(3 + d, r);
            m.TargetValue += m.DietAmount(d);
        }
        m.TargetKind = 2;
        RunGrowthModel(m);
        m.SolNutValue(0, sex) = observation;
        if (m.GrowthError) {
            // A record the scaled diets cannot grow makes the whole point unusable.
            m.BestCost = kUnusablePointValue;
            return;
        }
        if (surfaceOn) PredictResponseSurface(m, surface, r);
        m.FinalWeight = m.BodyWeight(m.FlockSex, m.MarketDay) / 1000;
        if (surfaceOn) {
            m.EvalLog(2, r) = m.FinalAge;
            m.EvalLog(1, r) = m.FinalWeight;
            double feed = 0;
            for (int d = 1; d <= m.DietCount; ++d) feed += m.DietFeed(d);
            m.EvalLog(0, r) = m.FinalWeight > 0 ? feed / m.FinalWeight : 0;
        }
        const double w = m.SolNutValue(20, r);
        const double age = m.FinalAge - m.SolNutValue(2, r), weight = m.FinalWeight - m.SolNutValue(0, r);
        sum += age * age * w / 1600 + weight * weight * w;
    }
    m.BestCost = sum;

    if (search.EvalCounter == 0) m.BaselineCost = m.BestCost;
    if (m.BestCost < search.OptBestObjective) {
        if (choices.improved) choices.improved(m.BaselineCost > 0 ? 1 - m.BestCost / m.BaselineCost : 0);
        search.OptBestObjective = m.BestCost;
    }
}

}  // namespace avistrel
