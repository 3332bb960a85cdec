// Thinning and splitting of a grown flock: sale ages, daily flock shares and the whole flock's feed
// and cost per bird placed.
#pragma once

#include "core/data/data_model.h"
#include "core/data/number_field.h"

namespace avistrel {

enum class ThinningStatus {
    Done,              // every table below was filled
    NotThinned,        // ThinType 0: nothing to do
    InvalidPlan,       // NumThin outside 0..7
    NoGrowout,         // MarketDay does not mark a finished growout
    WeightNotReached,  // a thinning weight is not reached by the market day
};

struct ThinningOutcome {
    ThinningStatus status = ThinningStatus::Done;
    int thinning = 0;  // with WeightNotReached: the thinning whose weight the flock never reached
};

// The ranges of a thinning plan's values, for the thinning grid and the thinning file alike: per cent
// of the placed birds caught 0 to 100 (together less than 100, so that birds are left for the final
// sale), per cent of males among them 0 to 100, the live weight 0 to 20 kg.
enum class ThinValue { Removed = 0, Males, LiveWeightKg };
const NumberField& thinningField(ThinValue value);
inline constexpr double kMaxThinningKg = 20;

// Percent of the placed birds held at placement by share column `column` (0 the flock, 1 males,
// 2 females) of a flock of sex `flockSex`: a mixed flock is half males, half females.
double placedFlockShare(int flockSex, int column);

// Sets the daily flock shares of days 1..100 to the placed flock of FlockSex, and the female share of
// each of the NumThin thinnings of the plan (100 less the males' share).
void THINSPLIT(DataModel& m);

// Turns the thinning plan (ThinType, NumThin, ThinPlan, ThinLiveWt) and the last growout into the
// sale ages FlockTarget, the daily shares FlockShare, ThinResult, ThinWeight, ThinDayA/B, ThinCost,
// ThinValue (per diet), ThinBirds, TotalFeed and ThinTotal. The final sale is stored as thinning
// NumThin + 1. The share of the placed birds taken at each sale is column 0 of ThinPlan whatever
// the flock sex; weights and results use the column of the flock sex. Does not allocate.
ThinningOutcome CalcThinning(DataModel& m);

}  // namespace avistrel
