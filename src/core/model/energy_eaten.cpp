// Energy eaten per bird, and the calcium and available phosphorus advised per diet.
#include "core/model/energy_eaten.h"

#include <cmath>

namespace avistrel {

double SumEnergyEaten(const DataModel& m) {
    const int s = m.FlockSex;
    const int g = m.DilutionIng;
    double sum = 0;
    for (int k = 1; k <= m.DietCount; ++k) {
        const double diluent = m.DilutionFeed(s, k);
        sum += (m.DietFeed(k) - diluent) * m.DietTable(k, 1);
        // The energy row holds each ingredient's energy per 1 % of inclusion; column 0 is the
        // row's bound, not an ingredient.
        if (g >= 1) sum += diluent * 100 * m.LPMatrix(2, g);
    }
    return sum;
}

namespace {

// 10.5 mg of calcium per g of gain, as % of the feed eaten; phosphorus is half of it.
constexpr double kCalciumPerGain = 1.05;
constexpr double kFirstDietCalciumFloor = 0.93;

}  // namespace

CaPhosOutcome CalcCaPhos(DataModel& m, int shownSex) {
    const int s = shownSex == kFemales ? kFemales : kMales;
    for (int k = 1; k <= m.DietCount; ++k) {
        double gain = 0;
        double intakeKg = 0;
        if (k == 1) {
            gain = m.BodyWeight(s, 8) - m.BodyWeight(s, 4);
            for (int j = 5; j <= 8; ++j) intakeKg += m.FeedIntake(s, j);
        } else {
            // The three days around the previous diet's end, rounded half to even.
            const double end = std::nearbyint(m.DietEndAge(m.FlockSex, k - 1));
            if (!(end >= 2 && end <= kMaxDay - 1)) return {false, k};
            const int d = static_cast<int>(end);
            for (int j = d - 1; j <= d + 1; ++j) {
                gain += m.BodyWeight(s, j) - m.BodyWeight(s, j - 1);
                intakeKg += m.FeedIntake(s, j);
            }
        }
        if (!(intakeKg > 0)) return {false, k};
        // Both sums cover the same days, so the ratio of the sums is the ratio of the daily means.
        double calcium = kCalciumPerGain * gain / (intakeKg * 1000);
        if (k == 1 && calcium < kFirstDietCalciumFloor) calcium = kFirstDietCalciumFloor;
        m.CaSuggest(k) = calcium;
        m.AvPSuggest(k) = calcium / 2;
    }
    return {};
}

}  // namespace avistrel
