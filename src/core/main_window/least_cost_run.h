// The buttons around Current Calc: the least-cost run without a growout, the current flock's and the
// calibration flock's diet files, and the hand-over of formulas and requirements between the grids.
#pragma once

#include "core/diets/diet_display.h"
#include "core/main_window/current_calc.h"
#include "core/workspace/model_changes.h"

namespace avistrel::core {

// "Run LP": formulates every diet at least cost and shows the diets and their formulas; no flock is
// grown. A diet that breaks a restriction is reported by name of the restriction, its formula headed
// as infeasible, and the last flock's results on show, if any, are emptied. False when nothing could
// be formulated.
bool RunLP(CommandContext& ctx, CurrentFlockForm& form);

// "Open Diets": reads the location's diet file and its restrictions into the diet window d, which the
// caller then shows whether or not the file was found.
void OpenDiets(CommandContext& ctx, CurrentFlockForm& form, DietDisplay& d);

// "Select Diets from Existing Diets": true when the current flock's diets were copied to the
// calibration tab; false when the diet window is to be opened afresh instead.
bool SelectDietsFromExisting(CommandContext& ctx, CurrentFlockForm& form);

// "Select Diets from Current Diets" on the calibration tab: diet files are read with the diet ending
// again, and the user is told which button brings the current diets to the calibration grid.
void selectCalibrationDietsFromCurrent(DataModel& m, Prompter& prompter);

// "Use Calibration Diets": the diet window is to be opened afresh; the diets are costed as given.
void UseCalibrationDiets(CommandContext& ctx, CurrentFlockForm& form);

// "Save Calibration Diets": saves the calibration flock's diets in a diet file of the name typed for
// the location (blanks removed). The model keeps the names of the location in force and its files.
void SaveCalibrationDiets(CommandContext& ctx, CurrentFlockForm& form);

// "Save Diets": saves the current flock's diets and the location's restrictions; the saved diets
// become the base of the changed-cell colours. Returns the parts written to files.
ModelParts SaveDiets(CommandContext& ctx, CurrentFlockForm& form);

// "Transfer Ingredients for Changes": the formulas (ingredient, name and share of each diet) into the
// diet window's ingredient grid.
void TransferIngredients(const Grid& formula, Grid& gridIng, int dietCount);

// "Change Requirements": the current-diet grid's values become the diets' minimums.
void ChangeRequirements(CommandContext& ctx, CurrentFlockForm& form);

}  // namespace avistrel::core
