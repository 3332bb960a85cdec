// The test-ingredient fit's objective: how well the diets with the ingredients' energy and protein
// effects grow the flock to the target age and feed-to-gain.
#pragma once

#include <span>

#include "core/data/data_model.h"

namespace avistrel {

// Value of a point with a parameter below 0; no growout is run for it.
inline constexpr double kNegativeEffectValue = 1e8;
// Value of a point whose growout fails.
inline constexpr double kFailedFitValue = 1e10;

// Error of the point x (x.size() parameters, in pairs per test ingredient: energy then protein
// effect, in thousandths of a unit). The diets of EnzTestBase take the ingredients' effects from
// EnzTestTable, their amino acids follow the new protein, the flock is grown, and the error is
// 10000 (FinalAge - FitTarget(3))^2 + 10000000 (FeedGain - FitTarget(2))^2. A point better than
// BestCost becomes the best: BestCost, EnzTestNew and FitBestParam take its values.
double EnzymeFitObjective(DataModel& m, std::span<const double> x);

}  // namespace avistrel
