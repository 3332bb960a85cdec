// The optimisation tab's buttons around Run Optimization (filling the grid from the current diets,
// saving and opening its inputs file, transferring and saving the optimised diets) and its option
// boxes; the dialogs of the limits, target and mill cost are in core/flock/optimisation_limits.h.
#pragma once

#include <optional>
#include <string>

#include "core/data/data_model.h"
#include "core/data/save_result.h"
#include "core/flock/optimisation_limits.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// ---- Buttons ----

// "Transfer Diets from Current": the start values of the optimisation grid from the current-diet
// grid (feed amount, energy, protein, or lysine in lysine mode, which clears the protein limits
// and gives a lysine maximum of minimum + 0.02 where there is none), and the grid's captions as
// SetOptGridHeaders writes them at every other time; offers to propose ranges when diet 1's energy
// has none. False when the current diets have no feed amounts (the user was told).
bool TransferDietsFromCurrent(Grid& opt, const Grid& currFeed, DataModel& m, const std::string& optDietText,
                              Prompter& prompter);

// "Save Opt Input File": the grid to the location's ".opd" file.
SaveResult SaveOptimisationInputs(const DataModel& m, const Grid& opt);

// "Open Opt Files": a chosen ".opd" file into the grid. With a feed amount in the grid's first
// start value, the start values of its first DietCount rows stay as they were; the captions are
// the grid's own (SetOptGridHeaders), not those the file was saved with. A damaged file is
// reported and leaves the grid alone. False when nothing was read.
bool OpenOptimisationInputs(Grid& opt, DataModel& m, Prompter& prompter);

// "Transfer Opt to Current": asks which diet (a number from 1 to DietCount, or "ALL Diets", or
// "ALL") and copies its optimised contents, limits and, for diets changing by age, its end age into
// the current diets and the current-diet grid; one diet takes its price too. Cancel or an empty
// answer changes nothing; an answer naming no diet is told so and changes nothing. The optimisation
// grid takes the transferred diets as its start values (a range widened where it would not hold
// one), so that the next search starts from them. Returns the number of diets transferred.
int TransferOptToCurrent(DataModel& m, Grid& currFeed, Grid& opt, bool leastCost, Prompter& prompter);

// "Save Optimum Diets": a chosen name for the diet file and its restriction file ("name.dts",
// "namerestrict.dat", the ".dts" typed or not); the chosen folder becomes the location folder.
SaveResult SaveOptimumDiets(DataModel& m, const Grid& currFeed, Prompter& prompter, const std::string& date);

// ---- Option boxes ----

// "Fix Carcass Composition" ticked or cleared: the explanation (and, with a carcass value set, the
// question whether the cost per bird is held at or below the starting run's or floats; costFloats,
// when given, takes the answer, false when cleared or not asked), FixCarcass, and the carcass
// minimums taken from the last run. Returns whether "Reset Carcass Values" stays shown.
bool FixCarcassClick(DataModel& m, bool ticked, Prompter& prompter, bool* costFloats = nullptr);

// "Reset Carcass Values": asks for the breast-muscle minimum, then the leg-thigh minimum. A value
// may be lowered freely but raised by at most 10 %; a refused breast value ends the questions.
// Cancel or an empty answer keeps the value; with no present value any value of the range is taken.
// An answer that is no number of its range is told and, like a raise refused, ends the questions.
void ResetCarcassValues(DataModel& m, Prompter& prompter);

// "Set Kestovarn" ticked or cleared: FeedGainMode; returns the box's caption when cleared
// (language text 356), nothing when ticked (the target dialog opens and names the target).
std::optional<std::string> FeedGainTargetClick(DataModel& m, bool ticked);

}  // namespace avistrel::core
