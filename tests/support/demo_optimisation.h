// The demo location made ready for a diet-level optimisation, as Run Optimization prepares it after
// a Current Calc: the diets formulated and grown, the restrictions saved and relaxed, and three
// free levels per diet with ranges around the current diets.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "core/data/language.h"
#include "core/data/location_load.h"
#include "core/data/units.h"
#include "core/formulation/diet_formulation.h"
#include "core/formulation/diet_level_objective.h"
#include "core/formulation/optimiser_search.h"
#include "core/formulation/restriction_file.h"
#include "core/model/flock_economics.h"
#include "core/model/growth_run.h"

namespace avistrel::testing {

// The demo location loaded, its restrictions taken on, and Current Calc's diets and growout.
// Returns false (with the model as far as it got) when a step fails.
inline bool loadDemoCurrentCalc(DataModel& m, double& costPerBird) {
    m.setStartupDefaults();
    m.ProgramFolder = AVISTREL_DATA_DIR "/";
    if (!LoadLanguage(m).loaded) return false;
    m.LocationFolder = AVISTREL_DATA_DIR "/";
    if (!LoadLocation(m, "DemoFarm").ok || !LoadRestrictions(m).found) return false;
    for (int d = 1; d <= m.DietCount; ++d)
        for (int k = kMin; k <= kMax; ++k)
            for (int n = 1; n <= m.NutCount; ++n) m.NutRestrict(d, k, n) = m.NutRestrictEdit(d, k, n);

    Formulation lp(m);
    for (int d = 1; d <= m.DietCount; ++d) {
        lp.BuildLPMatrix(d);
        lp.LPCOST(d);
        if (m.LPErrorsByDiet(d) != 0) return false;
        m.DietTable(d, 1) = ConvertEnergy(m, 1, m.DietTable(d, 1));
    }
    m.TargetKind = 1;
    m.TargetValue = m.FinalWeight * 1000;
    if (RunGrowthModel(m).outcome != GrowthOutcome::Reached) return false;
    m.BestCost = 0;
    CalcFlockEconomics(m, std::to_string(m.FinalAge));
    costPerBird = m.ChickCost + m.FeedCostPerBird + m.MillCostPerBird;
    return true;
}

// Saves the restrictions of the diets and relaxes their maximums, and sets every diet's change
// age (+-6 days), energy minimum (-150..+100) and protein minimum (-2..+1) free over bounds 7..15.
inline void prepareDietLevelSearch(DataModel& m, double baseline) {
    for (int k = 1; k <= m.DietCount; ++k) {
        for (int n = 1; n <= 15; ++n) {
            m.OptNutVarB(k, n) = m.NutRestrict(k, kMin, n);
            m.OptNutVarA(k, n) = m.NutRestrict(k, kMax, n);
            m.DietTableSave(k, n) = m.NutRestrict(k, kMin, n);
            if (n == 1)
                m.EnergyRange(k) = std::max(0.0, m.NutRestrict(k, kMax, 1) - m.NutRestrict(k, kMin, 1));
            if (n < 15) m.NutRestrict(k, kMax, n) = 0;
        }
        const double age = m.DietEndAge(m.FlockSex, k), energy = m.DietTableSave(k, 1),
                     protein = m.DietTableSave(k, 2);
        const double levels[3][3] = {{age, age - 6, age + 6},
                                     {energy, energy - 150, energy + 100},
                                     {protein, protein - 2, protein + 1}};
        for (int j = 0; j <= 2; ++j)
            for (int b = 0; b <= 2; ++b) m.OptLevels(k, j, b) = levels[j][b];
    }
    for (int v = 1; v <= 3 * m.DietCount; ++v) {
        m.OptFixed(v) = 0;
        m.OptHighLimit(v) = 15;
        m.OptLowLimit(v) = 7;
    }
    m.OptMode = kOptDietLevels;
    m.OptPass(0) = 0;
    m.OptReportFlag = 0;
    m.CalibDietChanged(0) = 0;
    m.BaselineCost = baseline;
    m.OptBestVar(0) = 1000000;
    m.BestCost = 0;
    LevelsToOptVariables(m);
}

// The window's choices of the demo flock: least-cost diets to its own target weight.
inline OptimisationChoices demoChoices(const DataModel& m) {
    OptimisationChoices c;
    c.sexChoice = m.FlockSex;
    c.targetWeightKg = m.FinalWeight;
    return c;
}

}  // namespace avistrel::testing
