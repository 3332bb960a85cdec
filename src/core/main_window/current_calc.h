// Current Calc: formulates every diet of the current flock (or takes the diets as given), grows the
// flock to its target, works out its costs and shows the results; from the calibration tab it grows
// the calibration flock instead. With the selectors that feed it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/data/data_model.h"
#include "core/data/function_ref.h"
#include "core/formulation/diet_formulation.h"
#include "core/grid/prompter.h"
#include "core/main_window/diet_grid.h"
#include "core/model/growth_run.h"
#include "core/model/thinning.h"
#include "core/workspace/command_context.h"
#include "core/workspace/main_form.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// A withdrawal time that cannot be met is given up after this many repeated growouts.
inline constexpr int kMaxWithdrawalPasses = 50;

enum class CurrentCalcEnd {
    Completed,     // the results are shown
    Refused,       // an input check stopped it; the user was told why
    Infeasible,    // a diet broke its restrictions; its report was shown
    GrowthFailed,  // the growout (or what follows it) failed; the user was told why
    Failed,        // an unexpected error, reported as such
};

struct CurrentCalcResult {
    CurrentCalcEnd end = CurrentCalcEnd::Completed;
    bool completed() const { return end == CurrentCalcEnd::Completed; }
};

// The command. Every stop tells the user why through the prompter; a current-flock run that stops
// empties the flock results the last run showed (clearFlockResults). A run that shows its results also
// extends the flock report, rewrites the location's daily growth file (a file that cannot be written is
// reported and the rest of the run goes on) and updates the comparison with the earlier runs; a run that
// stops before its results leaves the comparison as it was.
CurrentCalcResult CurrentCalc(CommandContext& ctx, CurrentFlockForm& form);

// Empties what the main window shows of the last flock grown: feed to gain, cost per bird, profit and
// cost per ton, the age and live weight reached (unless the box is the target), the printed results
// and the formula grid. For a run that stopped before its results, so that none of the last run's
// read as its own.
void clearFlockResults(CommandContext& ctx, CurrentFlockForm& form);

// The diets as the current-diet grid shows them to a growout: the feed cost, amount and nutrient rows
// of every diet column, in one text.
std::string shownDiets(const Grid& currFeed);

// After a command: results on show that were grown from other diets than the grid now shows (Run LP
// formulated others, diets were opened, transferred or taken from the calibration) no longer belong
// to them and are emptied (clearFlockResults). True when they were.
bool dropResultsOfReplacedDiets(CommandContext& ctx, CurrentFlockForm& form);

// ---- The computing road without the window: what one Current Calc costs ----

// Formulates diets 1..DietCount at least cost in turn. The formulation's own warnings and, for each
// diet that breaks a restriction, its restriction report are appended to messages in the order they
// arise. Returns the number of diets that broke a restriction; the others are formulated.
int formulateDiets(DataModel& m, Formulation& lp, FormulationMessages& messages);

// The restriction report of a diet whose last formulation broke a restriction: one line per
// restriction missed, and the ingredient sum when it is not 100 %; the heading alone when the problem
// has no code of its own. Each nutrient is named as the main grid names it, each restriction written with
// the decimal separator the windows show.
std::string restrictionReport(const DataModel& m, int diet);

// Sets the start weights, keeps the diets as DietTableSave and brings their energy to kcal per kg
// for the growth model. Runs once per command.
void prepareDietsForGrowth(DataModel& m);

enum class FlockGrowthStop { None, Growth, NoAge, Thinning, NoWeight };

struct FlockGrowth {
    FlockGrowthStop stop = FlockGrowthStop::None;
    GrowthRunStatus growth;  // the last growout's
    ThinningOutcome thinning;
    int finalDay = 0;  // the day whose weight is the flock's final weight
    int growouts = 0;  // growouts run (more than one when the withdrawal time moved a diet)
    bool withdrawalMet = true;
    bool ok() const { return stop == FlockGrowthStop::None; }
};

// Grows the flock to its target, with the carcass value, the diets' end ages, the withdrawal time of
// the last diet (repeating the growout while the last diet's length misses it), thinning, dilution,
// the feed and cost sums, the energy eaten and the final weight. Allocates nothing. With `prefix`,
// the growouts keep or take back the days before the prefix's diet (see GrowthPrefix).
FlockGrowth growCurrentFlock(DataModel& m, double withdrawalDays, GrowthPrefix* prefix = nullptr);

// Cost per bird placed (chick, feed, mill and haul) and feed-to-gain of the flock grown; without
// thinning FeedGain takes the feed-to-gain and, with a density record, the flock's economics follow
// (targetAgeText is the age box they read). With thinning the final catch's cost and feed-to-gain go
// to its thinning slot.
struct FlockCosts {
    double costPerBird = 0;
    double feedGain = 0;
};
FlockCosts currentFlockCosts(DataModel& m, const FlockGrowth& grown, std::string_view targetAgeText);

// The message for a growout that did not reach its target.
std::string growthFailureText(const DataModel& m, const GrowthRunStatus& status);

// ---- The selectors that feed Current Calc ----

// The whole number of days an age target given as ageText is grown to (a fraction rounded, halves to
// even); nothing when ageText holds whole days already.
std::optional<std::string> wholeDaysAge(std::string_view ageText);
// What the user is told when the age target is made whole days.
std::string wholeDaysText(const DataModel& m, const std::string& whole);

// The age box's tool tip: a whole day "like 42 not 42.1", the decimal written in the number format in
// force.
std::string wholeDayAgeTip(const DataModel& m);

// Leaving the target list: an age target must be a whole number of days; a fraction is rounded
// (halves to even) and the user told. Current Calc grows an age target to the same whole days.
void combotargetLostFocus(const DataModel& m, CurrentFlockForm& form, Prompter& prompter);

// Choosing the current flock's sex (list position and its text).
void ComboCurrSexClick(DataModel& m, int index, std::string_view text);

}  // namespace avistrel::core
