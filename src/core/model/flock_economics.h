// The flock's economics after a growth run: feed and its cost per bird, energy eaten, mill and
// haul cost, feed-to-gain, flocks a year and the profit per square metre a year.
#pragma once

#include <string_view>

#include "core/data/data_model.h"

namespace avistrel {

// Works out the economics of the last growth run. `targetAgeText` is the market-age box as typed:
// while it is empty or reads as 0 nothing is done. After an optimisation (BestCost above 0) the
// optimisation's feed sums stand and its cost per bird is used. Writes TotalFeed, FeedCostPerBird,
// EnergyEaten, MillCostPerBird, FeedGainCalc, WorkValues(20) (flocks a year), Density(0) when it is
// 0 and Density(4) (profit per square metre a year).
void CalcFlockEconomics(DataModel& m, std::string_view targetAgeText);

// The economics of the flock just grown, whatever cost an earlier optimisation left in BestCost:
// Current Calc and the density sweeps price their own growout (BestCost is kept as it was).
void CalcGrownFlockEconomics(DataModel& m, std::string_view targetAgeText);

}  // namespace avistrel
