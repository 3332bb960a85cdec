// The optimiser's bounded simplex search over up to 20 variables, and its entry point by mode.
#pragma once

#include <string>

#include "core/data/data_model.h"
#include "core/data/function_ref.h"

namespace avistrel {

inline constexpr int kMaxOptVars = 20;
inline constexpr int kMaxOptVertices = kMaxOptVars + 1;

// Why a search stopped (SimplexEndState).
inline constexpr int kSearchRunning = 0;
inline constexpr int kSearchConverged = 1;
inline constexpr int kSearchAllEqual = 2;
inline constexpr int kSearchNothingToDo = -1;
inline constexpr int kSearchEvaluationLimit = -2;

// Optimiser modes (OptMode).
inline constexpr int kOptDietLevels = 1;
inline constexpr int kOptFeedWeights = 2;
inline constexpr int kOptDietRows = 3;
inline constexpr int kOptDilution = 4;
inline constexpr int kOptCalibration = 5;

// The value an objective gives a point that cannot be evaluated: a diet that cannot be formulated,
// a growout that failed, a target that cannot be grown to. Above any real value, so the search
// moves away from it.
inline constexpr double kUnusablePointValue = 1e10;

// The search's own state. It lives as long as the program: the evaluation count and the best
// objective seen are read by the objectives, and the best objective spans several searches.
struct OptimiserSearch {
    int OptVarCount = 0;
    Dbl<kMaxOptVars> OptStep;
    Dbl<kMaxOptVars> OptTolerance;
    // Element (j, k) is variable j of vertex k; vertices are numbered 1..VertexCount.
    Dbl<kMaxOptVars, kMaxOptVertices> SimplexVertex;
    Dbl<kMaxOptVertices> SimplexValue;
    int VertexCount = 0;
    int WorstVertex = 0;
    int BestVertex = 0;
    int SimplexEndState = kSearchRunning;
    long EvalCounter = 0;
    long MaxEvaluations = 1200;
    double OutOfBoundsValue = 1e35;  // the open bound of an unbounded variable
    double SimplexReflect = 1.0;
    double SimplexExpand = 2.0;
    double SimplexContract = 0.5;
    double OptBestObjective = 0;
    // Value of the last point evaluated.
    double LastValue = 0;
};

// The point the search moves and its limits, bound to wherever the caller keeps them (the data
// model's OptVar, OptHighLimit, OptLowLimit and OptFixed for the program's own objectives).
// Variables 1..OptVarCount are used. An upper bound not above the lower one means "unbounded";
// the search rewrites such bounds as +-1e35 and clamps the start point into the bounds.
struct SearchVariables {
    Dbl<kMaxOptVars>& var;
    Dbl<kMaxOptVars>& high;
    Dbl<kMaxOptVars>& low;
    const Int<kMaxOptVars>& fixed;
};

// Evaluates the point in SearchVariables::var and returns its value (lower is better).
using SearchObjective = FunctionRef<double()>;

// Evaluates the current point: a free variable outside its bounds is first brought onto the bound
// it passed (in vars.var), then the objective runs and EvalCounter grows by one. The value is
// returned and kept in LastValue.
double EvaluatePoint(OptimiserSearch& search, SearchVariables vars, SearchObjective objective);

// Checks and repairs steps, tolerances and bounds, clamps the start point and builds and
// evaluates the starting simplex: one vertex per free variable (the point moved by that
// variable's step, the other way when that leaves more room within the bounds, and never past a
// bound) and the point itself. Sets SimplexEndState to -1 when there is nothing to search.
void InitOptSearch(OptimiserSearch& search, SearchVariables vars, SearchObjective objective);

// Runs the search from the current point with the steps and tolerances in `search`. Every trial
// point lies within the bounds (a reflection or expansion past a bound stops on it). Leaves the
// best vertex in vars.var, evaluated last, so whatever the objective leaves behind belongs to
// that point; SimplexEndState tells why it stopped.
void OptimizeSimplex(OptimiserSearch& search, SearchVariables vars, SearchObjective objective);

// Finishes a search on the resolution its objective really has. The simplex stops once its
// vertices are close together, but an objective that changes only in whole steps of each variable
// (gridStep(j) in the variable's units; 0 leaves a variable alone) can still be lowered by moving
// one variable a step or two. From the point in vars.var, whose value is search.LastValue, each
// free variable in turn is moved one step up, and while that lowers the value, further; else one
// step down likewise; moves stop on the bounds. The sweeps repeat until none lowers the value (or
// MaxEvaluations more evaluations were spent). Only a lower value is taken, so the point can only
// get cheaper. Leaves the point found in vars.var, evaluated last, with its value in LastValue.
void PolishOnGrid(OptimiserSearch& search, SearchVariables vars, SearchObjective objective,
                  const Dbl<kMaxOptVars>& gridStep);

// The main window's choices that an optimisation reads, captured before it starts. The callbacks
// refer to callables that must outlive the optimisation.
struct OptimisationChoices {
    int sexChoice = 0;          // list index of the current flock's sex box: 0 mixed, 1 males, 2 females
    bool givenCosts = false;    // feed costs as given: diets are priced, not formulated
    double targetWeightKg = 0;  // target live weight of the optimisation (kg)
    bool ageLimitsOn = false;   // market-age and withdrawal limits apply
    std::string targetAgeText;  // the market-age box as typed (the flock economics read it)
    // A carcass-value search whose cost per bird may rise above the starting run's.
    bool carcassCostFloats = false;
    // Called at every evaluation, so a window can keep its working notice up to date.
    FunctionRef<void()> working;
    // Feed-weight fit only: called with the share by which the fit improved on its first point.
    FunctionRef<void(double share)> improved;
};

// The objectives by mode. Each reads the model's OptVar and leaves its value in BestCost.
struct OptimiserObjectives {
    FunctionRef<void()> dietLevels;   // modes 1, 3 and 4
    FunctionRef<void()> feedWeights;  // mode 2
    FunctionRef<void()> calibration;  // mode 5
    // The step of each variable on which the objective changes (see PolishOnGrid); when given, a
    // search that ran ends with PolishOnGrid on these steps.
    const Dbl<kMaxOptVars>* gridSteps = nullptr;
};

// One optimisation in the model's OptMode: sets the variable count, steps, tolerances, start
// values and bounds that the mode needs, makes the baseline evaluation of modes 1, 3 and 5,
// may restart from the best point the diet-level objective kept, and runs the search (with its
// finish on the objective's own steps when the objectives give them). Afterwards OptVar holds the
// best point, the model holds that point's results and BestCost its value.
void RunOptimization(DataModel& model, OptimiserSearch& search, const OptimisationChoices& choices,
                     const OptimiserObjectives& objectives);

}  // namespace avistrel
