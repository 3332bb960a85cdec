// Current Calc: formulates every diet of the current flock (or takes the diets as given), grows the
// flock to its target, works out its costs and shows the results; from the calibration tab it grows
// the calibration flock instead. With the selectors that feed it.
#pragma once

#include <string>
#include <string_view>

#include "core/data/data_model.h"
#include "core/data/function_ref.h"
#include "core/flock/thinning.h"
#include "core/formulation/diet_formulation.h"
#include "core/grid/prompter.h"
#include "core/main_window/diet_grid.h"
#include "core/model/growth_run.h"
#include "core/workspace/main_form.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// A withdrawal time that cannot be met is given up after this many repeated growouts.
inline constexpr int kMaxWithdrawalPasses = 50;

// Values the main window keeps for its commands between clicks.
struct CurrentFlockValues {
    double WithdrawalDays = 0;       // how long the last feed is fed before sale; 0 none
    GridBaselineTable GridBaseline;  // the current-diet grid as of the first Current Calc
    int EnzTestStep = 0;             // step of the test-ingredient analysis
    int FormulaRowCount = 0;         // ingredient rows of the formula grid
};

// The comparison and report procedures that the window runs at fixed points of a Current Calc.
// An empty one is skipped.
struct CurrentCalcSteps {
    FunctionRef<void()> trackupdate;  // before anything is recomputed: keep the previous run
    FunctionRef<void()> UpdateDiff;   // after the economics: the comparison with earlier runs
    FunctionRef<void()> report;       // start or extend the report text and the daily file
    FunctionRef<void()> SetInitial;   // first run of a comparison series: keep it as the initial run
    FunctionRef<void()> trackwrite;   // hand the comparison to the tracking window
};

// Everything a main-window command works on.
struct CommandContext {
    DataModel& m;
    Formulation& lp;
    MainGrids& grids;
    CurrentFlockValues& values;
    Prompter& prompter;
};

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

// The command. Every stop tells the user why through the prompter; results already shown stay.
CurrentCalcResult CurrentCalc(CommandContext& ctx, CurrentFlockForm& form,
                              const CurrentCalcSteps& steps = {});

// ---- The computing road without the window: what one Current Calc costs ----

// Formulates diets 1..DietCount at least cost in turn. The formulation's own warnings and, for each
// diet that breaks a restriction, its restriction report are appended to messages in the order they
// arise. Returns the number of diets that broke a restriction; the others are formulated.
int formulateDiets(DataModel& m, Formulation& lp, FormulationMessages& messages);

// The restriction report of a diet whose last formulation broke a restriction: one line per
// restriction missed, and the ingredient sum when it is not 100 %; the heading alone when the problem
// has no code of its own.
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
// the feed and cost sums, the energy eaten and the final weight. Allocates nothing.
FlockGrowth growCurrentFlock(DataModel& m, double withdrawalDays);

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

// Leaving the target list: an age target must be a whole number of days; a fraction is rounded
// (halves to even) and the user told.
void combotargetLostFocus(CurrentFlockForm& form, std::string_view targetText, Prompter& prompter);

// Choosing the current flock's sex (list position and its text).
void ComboCurrSexClick(DataModel& m, int index, std::string_view text);

}  // namespace avistrel::core
