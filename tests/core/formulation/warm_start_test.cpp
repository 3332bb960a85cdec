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

DietAnswer formulate(DataModel& m, Formulation& lp, int diet, double energy, double protein) {
    m.NutRestrict(diet, kMin, 1) = energy;
    m.NutRestrict(diet, kMin, 2) = protein;
    m.NutRestrict(diet, kMax, 1) = energy + m.EnergyRange(diet);
    lp.BuildLPMatrix(diet);
    lp.LPCOST(diet);
    DietAnswer a;
    a.errors = m.LPErrorsByDiet(diet);
    a.cost = m.DietCost(diet);
    for (int n = 1; n <= m.NutCount; ++n) a.contents(n) = m.DietTable(diet, n);
    for (int i = 1; i <= m.IngCount; ++i) a.inclusion(i) = m.IngInclusion(diet, i);
    return a;
}

// The demo's four diets with their maximums relaxed as for a search, formulated over the ranges a
// search covers (energy -150..+100 kcal, protein -2..+1 %) in the order of a walk that goes back
// and forth, warm from each diet's last basis, against a cold start at every point.
TEST(WarmStart, SameDietsAsAColdStartOverASearchsRange) {
    auto m = std::make_unique<DataModel>();
    double baseline = 0;
    ASSERT_TRUE(testing::loadDemoCurrentCalc(*m, baseline));
    testing::prepareDietLevelSearch(*m, baseline);
    m->OptMode = kOptDietLevels;

    Formulation warm(*m), cold(*m);
    cold.setWarmStart(false);
    double worstCost = 0, worstContent = 0, worstInclusion = 0;
    int points = 0, failed = 0;
    // A walk over 11 x 7 points per diet, in a scrambled order so that the steps between points are
    // of every size, as in a search.
    for (int step = 0; step < 77; ++step) {
        const int cell = (step * 29) % 77;
        const double de = -150 + 25 * (cell % 11), dp = -2 + 0.5 * (cell / 11);
        for (int d = 1; d <= m->DietCount; ++d) {
            const double energy = m->DietTableSave(d, 1) + de, protein = m->DietTableSave(d, 2) + dp;
            const DietAnswer w = formulate(*m, warm, d, energy, protein);
            const DietAnswer c = formulate(*m, cold, d, energy, protein);
            ++points;
            ASSERT_EQ(w.errors, c.errors) << d << " " << energy << " " << protein;
            if (c.errors != 0) {
                ++failed;
                continue;
            }
            worstCost = std::max(worstCost, std::fabs(w.cost - c.cost) / c.cost);
            for (int n = 1; n <= m->NutCount; ++n)
                worstContent = std::max(worstContent, std::fabs(w.contents(n) - c.contents(n)) /
                                                          std::max(1.0, std::fabs(c.contents(n))));
            for (int i = 1; i <= m->IngCount; ++i)
                worstInclusion = std::max(worstInclusion, std::fabs(w.inclusion(i) - c.inclusion(i)));
        }
    }
    std::printf("warm vs cold over %d points (%d infeasible): cost %.3g, contents %.3g, inclusion %.3g\n",
                points, failed, worstCost, worstContent, worstInclusion);
    EXPECT_LT(failed, points / 2);
    EXPECT_LT(worstCost, 1e-12);
    EXPECT_LT(worstContent, 1e-9);
    EXPECT_LT(worstInclusion, 1e-7);
}

}  // namespace
}  // namespace avistrel
