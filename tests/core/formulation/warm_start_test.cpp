// Formulating a diet from its last optimal basis gives the diet a cold start gives, at every point
// an optimisation visits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "support/demo_optimisation.h"

namespace avistrel {
namespace {

// What a formulation leaves in the model for a diet, as the optimiser and the growout read it.
struct DietAnswer {
    int errors = 0;
    double cost = 0;
    Dbl<kMaxNut> contents;
    Dbl<kMaxIng> inclusion;
};

// How the warm formulation is asked: as a Current Calc asks, as an optimisation's trial points ask
// (only limits moved), or as a response scan asks (the same, its programme rebuilt from its limits
// after the diet's first point).
enum class Asked { Whole, NewLimits, RebuiltLimits };

DietAnswer formulate(DataModel& m, Formulation& lp, int diet, double energy, double protein,
                     Asked asked = Asked::Whole, bool firstOfDiet = true) {
    m.NutRestrict(diet, kMin, 1) = energy;
    m.NutRestrict(diet, kMin, 2) = protein;
    m.NutRestrict(diet, kMax, 1) = energy + m.EnergyRange(diet);
    if (asked == Asked::RebuiltLimits && !firstOfDiet)
        lp.RebuildLPLimits(diet);
    else
        lp.BuildLPMatrix(diet);
    if (asked == Asked::Whole)
        lp.LPCOST(diet);
    else
        lp.LPCOSTAtNewLimits(diet);
    DietAnswer a;
    a.errors = m.LPErrorsByDiet(diet);
    a.cost = m.DietCost(diet);
    for (int n = 1; n <= m.NutCount; ++n) a.contents(n) = m.DietTable(diet, n);
    for (int i = 1; i <= m.IngCount; ++i) a.inclusion(i) = m.IngInclusion(diet, i);
    return a;
}

// The demo's four diets with their maximums relaxed as for a search, formulated over the ranges a
// search covers (energy -150..+100 kcal, protein -2..+1 %) in the order of a walk that goes back
// and forth, warm from each diet's last basis, against a cold start at every point: diets in turn
// as a search takes them, or one diet's points after another's as a scan takes them.
TEST(WarmStart, SameDietsAsAColdStartOverASearchsRange) {
    struct Case {
        const char* name;
        Asked asked;
        bool dietByDiet;
    };
    for (const Case& k : {Case{"whole programmes", Asked::Whole, false},
                          Case{"new limits, diets in turn", Asked::NewLimits, false},
                          Case{"rebuilt limits, diet by diet", Asked::RebuiltLimits, true}}) {
        SCOPED_TRACE(k.name);
        auto m = std::make_unique<DataModel>();
        double baseline = 0;
        ASSERT_TRUE(testing::loadDemoCurrentCalc(*m, baseline));
        testing::prepareDietLevelSearch(*m, baseline);
        m->OptMode = kOptDietLevels;

        Formulation warm(*m), cold(*m);
        cold.setWarmStart(false);
        double worstCost = 0, worstContent = 0, worstInclusion = 0;
        int points = 0, failed = 0;
        // A walk over 11 x 7 points per diet, in a scrambled order so that the steps between points
        // are of every size, as in a search.
        const int diets = m->DietCount, steps = 77;
        for (int n = 0; n < diets * steps; ++n) {
            const int d = k.dietByDiet ? 1 + n / steps : 1 + n % diets;
            const int step = k.dietByDiet ? n % steps : n / diets;
            const int cell = (step * 29) % 77;
            const double de = -150 + 25 * (cell % 11), dp = -2 + 0.5 * (cell / 11);
            const double energy = m->DietTableSave(d, 1) + de, protein = m->DietTableSave(d, 2) + dp;
            const DietAnswer w = formulate(*m, warm, d, energy, protein, k.asked, step == 0);
            const DietAnswer c = formulate(*m, cold, d, energy, protein);
            ++points;
            ASSERT_EQ(w.errors, c.errors) << d << " " << energy << " " << protein;
            if (c.errors != 0) {
                ++failed;
                continue;
            }
            worstCost = std::max(worstCost, std::fabs(w.cost - c.cost) / c.cost);
            for (int j = 1; j <= m->NutCount; ++j)
                worstContent = std::max(worstContent, std::fabs(w.contents(j) - c.contents(j)) /
                                                          std::max(1.0, std::fabs(c.contents(j))));
            for (int i = 1; i <= m->IngCount; ++i)
                worstInclusion = std::max(worstInclusion, std::fabs(w.inclusion(i) - c.inclusion(i)));
        }
        std::printf(
            "%s, warm vs cold over %d points (%d infeasible): cost %.3g, contents %.3g, inclusion %.3g\n",
            k.name, points, failed, worstCost, worstContent, worstInclusion);
        EXPECT_LT(failed, points / 2);
        EXPECT_LT(worstCost, 1e-12);
        EXPECT_LT(worstContent, 1e-9);
        EXPECT_LT(worstInclusion, 1e-7);
    }
}

}  // namespace
}  // namespace avistrel
