// The objective of the diet-level searches: optimiser variables to diet specifications, least-cost
// diets, a growout and the cost per bird with the penalties of the user's limits.
#pragma once

#include <memory>

#include "core/data/data_model.h"
#include "core/data/function_ref.h"
#include "core/formulation/diet_formulation.h"
#include "core/formulation/optimiser_search.h"

namespace avistrel {

// Turns the three levels of each diet (OptLevels: change point, energy minimum, protein or lysine
// minimum; current value, minimum, maximum) into optimiser variables 3(d - 1) + k + 1 running over
// OptLowLimit..OptHighLimit while the level runs over its minimum..maximum, with their scales in
// OptScale. A level whose minimum equals its maximum has scale 0 and can take one value only: its
// variable is set to its lower bound.
void LevelsToOptVariables(DataModel& m);

// The step of each diet-level variable on which the objective changes: a level moves by its own
// resolution, converted to the variable's units through OptScale (call after LevelsToOptVariables).
// A change age moves by a day (the growout changes diets on whole days), a change amount by 0.01
// of the weight unit, an energy minimum by the unit it is rounded to (1 above 900, 0.01 above 10,
// else 0.001), a protein minimum by 0.1 % (it is rounded to one decimal) and a lysine minimum by
// 0.01 %. A level that cannot move (scale 0) gets step 0.
void DietLevelGridSteps(const DataModel& m, Dbl<kMaxOptVars>& steps);

// OptVarsWork(i) = OptBestVar(i) for the variables of every diet.
void CopyOptVariables(DataModel& m);

// One evaluation of the point in OptVar; the value (lower is better) is left in BestCost. Modes 1
// (diet levels), 3 (nutrient levels of diet OptDiet) and 4 (dilution) share it. Keeps the best
// point below the baseline in OptBestVar, SolNutValue(0, .), DietLevelStore and PartWtEval.
class DietLevelObjective {
  public:
    // growout runs the growth model on the model's inputs; economics rolls up the flock's
    // economics after it (used by the annual-margin sub-mode). Both are referred to, not copied:
    // they must outlive the objective.
    DietLevelObjective(DataModel& m, OptimiserSearch& search, const OptimisationChoices& choices,
                       Formulation& lp, FunctionRef<void()> growout, FunctionRef<void()> economics);
    ~DietLevelObjective();
    DietLevelObjective(const DietLevelObjective&) = delete;
    DietLevelObjective& operator=(const DietLevelObjective&) = delete;

    void operator()();  // EvaluateDietLevels

    long lpSolves() const { return lpSolves_; }
    long growouts() const { return growouts_; }
    // Diets whose formula came from an earlier formulation of the same search at the same limits.
    long formulasReused() const { return formulasReused_; }

  private:
    class Formulas;

    void setLevels();
    void orderChangeAges();
    double wholeDayWithin(double age, int diet) const;
    double earliestChangeDay(int diet) const;
    bool changesWithinGrowout(double& c0);
    // Growouts of one point that bring its diet changes within the growout.
    static constexpr int kGrowoutPasses = 3;
    void setDietRowLevels(int diet);
    bool formulateLevels();
    bool formulateDietRows(int diet);
    bool costGrowout(double& c0);
    void growoutEndAges();
    double penalties(double c0, double v);
    void keepIfBest(double c0);
    bool formulate(int diet);
    void topOff(int diet);

    DataModel& m_;
    OptimiserSearch& search_;
    const OptimisationChoices& choices_;
    Formulation& lp_;
    FunctionRef<void()> growout_;
    FunctionRef<void()> economics_;
    std::unique_ptr<Formulas> formulas_;
    long lpSolves_ = 0;
    long growouts_ = 0;
    long formulasReused_ = 0;
};

}  // namespace avistrel
