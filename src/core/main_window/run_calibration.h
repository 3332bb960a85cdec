// Run Calibration on the calibration tab: the checks of the calibration flock, its diets and
// temperatures, the fit, and what the tab shows of the fitted growth curves and whether they were
// accepted, in the user's terms.
#pragma once

#include <string>

#include "core/data/data_model.h"
#include "core/model/calibration.h"

namespace avistrel::core {

// What the calibration tab says of a fit: "accepted", or why not: the target missed and by how
// much, and, for each sex of the flock, the growth parameter the fit left on a limit of its search
// with what that means for the flock and what to check. One sentence a line.
std::string calibrationVerdict(const DataModel& m, const CalibrationResult& r);

}  // namespace avistrel::core
