// What the main window's commands work on and keep between clicks: the model, the formulation, the
// main grids, their kept values and the prompter.
#pragma once

#include <string>

#include "core/data/data_model.h"
#include "core/formulation/diet_formulation.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// The current-diet grid's values as of the first Current Calc (diet 1..5 by item 0..NutCount):
// the base against which changed cells are recoloured. Empty until that first run.
using GridBaselineTable = Dbl<kMaxDiet, kMaxNut>;

// Values the main window keeps for its commands between clicks.
struct CurrentFlockValues {
    double WithdrawalDays = 0;       // how long the last feed is fed before sale; 0 none
    GridBaselineTable GridBaseline;  // the current-diet grid as of the first Current Calc
    int EnzTestStep = 0;             // step of the test-ingredient analysis
    int FormulaRowCount = 0;         // ingredient rows of the formula grid
    // The cost per bird of the last Current Calc that completed, in full (the window shows it
    // rounded); Run Optimization compares its answer with it. 0 before the first.
    double CostPerBird = 0;
    // The results of the flock the last Current Calc grew, as the printed Current Calc shows them;
    // empty before the first.
    std::string FlockResults;
    // The diets the flock results on show were grown from, as the current-diet grid showed them
    // (shownDiets); empty while no results of a Current Calc of the current flock are on show.
    std::string GrownDiets;
    // The study the plot ranges window describes: below kFeedIntakePlotMode the response scan of
    // the current feed, kFeedIntakePlotMode the feed-intake study ("Feed Intake Effect").
    int PlotMode = 0;
};

inline constexpr int kFeedIntakePlotMode = 10;

// Whether the main window shows the results of a Current Calc of the diets the grid shows: a run of
// the current flock completed and no command has replaced its diets or emptied its results since.
inline bool flockResultsShown(const CurrentFlockValues& values) { return !values.GrownDiets.empty(); }

// Everything a main-window command works on.
struct CommandContext {
    DataModel& m;
    Formulation& lp;
    MainGrids& grids;
    CurrentFlockValues& values;
    Prompter& prompter;
};

}  // namespace avistrel::core
