// Run Optimization: the search for the diets' change points, energy and protein (or lysine) levels
// that grow the flock at the lowest cost per bird, with the checks and ranges of the optimisation
// grid before it, the results it keeps after it, and the optimisation-inputs file of the grid.
#pragma once

#include <filesystem>
#include <string>

#include "core/data/data_model.h"
#include "core/data/function_ref.h"
#include "core/data/told.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/main_window/current_calc.h"

namespace avistrel::core {

// Check-box column of the optimisation grid: "2" is a cleared box (the level keeps its start
// value); anything else, an empty cell too, is a ticked box (the level is optimised). The
// optimisation-inputs file keeps the same texts.
inline constexpr int kOptCheckColumn = 2;
inline constexpr const char* kOptTicked = "1";
inline constexpr const char* kOptCleared = "2";
bool optRowTicked(const Grid& opt, int row);

// ---- The ranges of the optimisation grid ----

// The start value of diet k's change point in the optimisation grid: its end age when the diets
// change by age (the search moves the age), its feed amount from the current-diet grid when they
// change by amount.
std::string optChangePointStart(const DataModel& m, const Grid& currFeed, int k);

// Checks the start value and range of every ticked row of diets 1..DietCount; shows the first
// fault and returns false. A range whose upper end equals its start is widened a little above it.
bool minmax(Grid& opt, const DataModel& m, Prompter& prompter);

// Proposes a range around every start value of diets 1..DietCount: feed amount +-50 %, energy
// +-3 %, protein +-10 %.
void CreateMinMax(Grid& opt, const DataModel& m);

// ---- The command ----

// What the optimisation tab shows and lets the user choose that the command reads.
struct OptimisationForm {
    std::string Text9;        // target live weight of the optimisation, display weight unit
    std::string TextOptDiet;  // number of diets to optimise
    bool Check1 = false;      // fix carcass composition
    // With a carcass value set: the cost per bird may rise above the starting run's ("let it float").
    bool carcassCostFloats = false;
    bool Check4 = false;    // optimise to total energy: the annual margin instead of the cost
    bool CheckAge = false;  // limits on market age and withdrawal time
    bool Checkkvo = false;  // a feed-to-gain target
    bool CheckAA = false;   // first search each diet's amino-acid minimums
    int PlotSelector = 0;   // 0: write the report file and open the report window
};

// The stages of a run, for the button's colour and the working notice.
enum class OptimisationStage {
    SettingUp,       // the button turns dark blue
    Working,         // the working notice shows, the pointer is busy, View and Transfer are off
    FreeSearchDone,  // the button turns green
    SingleLevel,     // the button turns cyan (once per single-level search)
    PassesDone,      // the button turns magenta
    Idle,            // the button face again, the notice gone, the pointer back: every exit
};

struct RunOptimisationSteps {
    // Called at every stage change, and with Idle once on every way out of the command.
    FunctionRef<void(OptimisationStage)> stage;
    // Called at every evaluation of a trial point (the window repaints at most every 100 ms).
    FunctionRef<void()> working;
    // The date written in the report file.
    int year = 2000, month = 1, day = 1;
};

enum class RunOptimisationEnd {
    Accepted,  // a result at or below the baseline (or any, with a feed-to-gain target)
    Refused,   // nothing below the baseline; the user was told
    Stopped,   // a check or the user stopped it before the search; the user was told why
    Failed,    // an unexpected error; the user was told; the model is as before the run
};

struct RunOptimisationResult {
    RunOptimisationEnd end = RunOptimisationEnd::Stopped;
    double baselineCost = 0;  // the last Current Calc's cost per bird, full precision
    double bestCost = 0;      // the cost per bird (or objective) of the answer
    long evaluations = 0;     // evaluations counted by the searches
    long lpSolves = 0;        // diet formulations solved
    long growouts = 0;
    bool openReport = false;           // accepted with the report wanted: the window opens the report window
    std::filesystem::path reportFile;  // the report file written, if any
    bool accepted() const { return end == RunOptimisationEnd::Accepted; }
};

// The Run Optimization button. Reads the optimisation grid and options, the last Current Calc's
// results (running Current Calc first when it was grown to another weight, and stopping unless it
// completes), then searches: once with every ticked level free, once for each level alone, then
// two passes. The restrictions are relaxed for the search and the restriction tables, diets and
// growth inputs put back on every way out, errors included. An accepted result is kept in the
// optimisation tables (OptDietNutValue, OptNutRestrict, OptIngRestrict, OptCarcTable, OptDayTable,
// OptResultTable, OptResultPerf, WorkValues, IngInclusion(d, 0)) and written to the report file.
RunOptimisationResult RunOptimisation(CommandContext& ctx, CurrentFlockForm& flock, OptimisationForm& form,
                                      const RunOptimisationSteps& steps = {});

// The costs the command keeps apart from the search: the cost per bird of the best point's growout
// (chick, feed and mill) the way the results report it.
double optimisedCostPerBird(const DataModel& m);

// ---- The optimisation-inputs file (location name & ".opd") ----

// Writes the grid as tab-separated text, one line per row (its check boxes as "1" or "2").
// Throws FileError.
void writeOptimisationInputs(const std::filesystem::path& file, const Grid& opt);

struct OptimisationInputsRead {
    bool ok = false;
    std::string message;  // what is wrong, naming the file and line, in English
    Told told;            // the same, for the language in use to word
};

// Reads a file written by writeOptimisationInputs into the grid, which keeps its shape: each line
// fills a row, each tab-separated text a cell. A file larger than such a grid's text could be, a
// line with more cells than the grid has columns, more lines than it has rows, or fewer lines than
// it has rows leaves the grid as it was and says why.
OptimisationInputsRead readOptimisationInputs(const std::filesystem::path& file, Grid& opt);

}  // namespace avistrel::core
