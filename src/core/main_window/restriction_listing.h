// The listings of the last formulation's restriction values and ingredient shadow prices.
#pragma once

#include <filesystem>
#include <vector>

#include "core/data/data_model.h"

namespace avistrel::core {

// Writes the location's restriction listing (LocationName + ".rst"): per diet a line for each
// non-zero value of a nutrient's minimum row, then of its maximum row; and its shadow-price listing
// (".shd"): per diet a line for each ingredient with a non-zero shadow price. Both go to the
// location folder, in print zones. Returns the files written; throws FileError when one cannot be.
std::vector<std::filesystem::path> PrintRestrictVals(const DataModel& m);

}  // namespace avistrel::core
