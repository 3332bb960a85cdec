// Least-cost formulation of one diet: its linear programme, the solve and the judge of the result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "platform/lp/lp_solver.h"

namespace avistrel {

// Messages a step has for the user, in the order they are shown (each with an OK button only).
using FormulationMessages = std::vector<std::string>;

// The minimum block of a programme has at most this many rows; the maximum block starts after it.
inline constexpr int kMinBlockRows = 61;
// Codes left in LPErrorCodes(0) when the inclusions do not add up to 100 %.
inline constexpr int kSumShort = 101;  // below 99.9 %
inline constexpr int kSumOver = 111;   // above 100.1 %
// A programme of more rows than this draws a warning (it is still solved).
inline constexpr int kManyRows = 150;

// Checks the limits of every diet 1..DietCount. An ingredient whose maximum is above 0 and below
// its minimum is reported (one message per ingredient and diet) and the result becomes 1; a
// nutrient's maximum below its minimum is told (nutrientLimitNotes) but not an error. The result is
// 0 when no ingredient was reported. No limit is changed.
int CheckRestrictionLimits(DataModel& m, FormulationMessages& messages);

// The maximum of a nutrient (restriction item) that a diet is formulated with: the user's maximum,
// or the minimum while the minimum lies above it. The user's maximum stays as it is, so that it holds
// again once the minimum comes back below it.
double nutrientMaximum(const DataModel& m, int diet, int item);

// One note for each nutrient of a diet whose maximum lies below its minimum, saying that the diet
// is formulated with the minimum as its maximum until the minimum comes back below it.
void nutrientLimitNotes(const DataModel& m, FormulationMessages& messages);

// Adds a top-dosed enzyme or additive (EnzymeIng at EnzymeDose) to the formulated diets whose
// dose is on: their nutrient contents, EnzymeCredit and cost.
void ApplyEnzymeToDiets(DataModel& m);

// Looks ingredient up among the enzyme products: when found, slot takes its slot and EnzymeInDiet
// is set.
void IsEnzymeIngredient(DataModel& m, int ingredient, int& slot);

// The judge of a solved programme: reads the solver's answer for the programme in the LP arrays
// (LPSolution, LPObjective, LPWork, LPNutValues) and writes the formula, the diet's contents, cost,
// shadow prices, duals and error codes of the diet. LPCOST runs it after every solve.
void JudgeLPSolution(DataModel& m, int diet, FormulationMessages& messages);

// Formulates diets at least cost. The caller fills the matrix and the restrictions, then for a
// diet d runs BuildLPMatrix(d) and at once LPCOST(d), and reads the results from the model:
// IngInclusion(d, i), DietTable(d, j), DietCost(d), ShadowPrice(d, i), DietNutValueA/B(d, j),
// and LPErrorsByDiet(d) (0 for a feasible diet) with LPErrorCodes and LPErrorCount.
// One object serves any number of formulations; it keeps the solver and its buffers.
class Formulation {
  public:
    explicit Formulation(DataModel& m);
    // Puts back enzyme credits that a build left on the matrix without a solve.
    ~Formulation();
    Formulation(const Formulation&) = delete;
    Formulation& operator=(const Formulation&) = delete;

    // Builds the programme of a diet (1..DietCount) in the LP arrays. When enzyme credits apply,
    // the working matrix holds the credited values until LPCOST puts the original ones back.
    FormulationMessages BuildLPMatrix(int diet);

    // BuildLPMatrix for a diet whose limits alone have moved since its last build here, in a loop
    // that keeps the matrix, prices and enzyme settings as they are and whose first build was a
    // BuildLPMatrix (a scan over nutrient levels): when the rows are those of the last build, only
    // their right-hand sides are worked out again; otherwise the programme is built whole. The
    // programme comes out as BuildLPMatrix makes it.
    FormulationMessages RebuildLPLimits(int diet);

    // Solves the programme just built and judges it; see the class comment for the results.
    FormulationMessages LPCOST(int diet);

    // LPCOST for a diet whose limits alone are likely to have moved since it was last solved this
    // way (a scan over energy and amino-acid levels, the trial points of an optimisation). When the
    // programme just built differs from that one in its limits only, the solver takes just the new
    // limits and starts from the last basis; otherwise the programme is taken whole. The results
    // are those of LPCOST.
    FormulationMessages LPCOSTAtNewLimits(int diet);

    // Rows of the minimum block of the last programme built (M).
    int minimumRows() const { return minRows_; }

    // With warm starts on (the default), each diet's programme is solved from the optimal basis of
    // that diet's last solve, which makes formulating a diet again at nearby limits several times
    // cheaper. Off, every solve starts from the slack basis.
    void setWarmStart(bool on) { warmStart_ = on; }

  private:
    class EnzymeCredit;

    void applyEnzymeCredits(int diet);
    // One row of a programme: its row number, type, source, label and right-hand side.
    struct RowPlan {
        int row;
        int type;
        int source;
        int label;
        double rhs;
    };

    FormulationMessages build(int diet, bool limitsOnly);
    void buildRows(int diet, FormulationMessages& messages, bool limitsOnly);
    bool planRows(int diet);
    bool samePlanAsBuilt(int diet, int lastRows) const;
    void writeRows(int diet, int written);
    void solve(int diet);

    DataModel& m_;
    platform::LpSolver solver_;
    std::unique_ptr<EnzymeCredit> credit_;
    int minRows_ = 0;
    int maxRows_ = 0;
    int ingredientMinRows_ = 0;
    int ingredientMaxRows_ = 0;
    std::vector<RowPlan> plan_;
    // The programme the LP arrays hold from this object's last whole build: its diet and rows.
    int builtDiet_ = -1;
    int builtRows_ = -1;
    int builtMinRows_ = -1;
    bool warmStart_ = true;
    bool limitsOnly_ = false;
};

}  // namespace avistrel
