// A hand-built location for Current Calc: a small ingredient matrix with amino acids, three diets
// with their restrictions fed by amount, the default growth curve and the current-flock tab's boxes.
#pragma once

#include <memory>
#include <string>

#include "core/data/data_model.h"
#include "core/data/number_text.h"
#include "core/formulation/diet_formulation.h"
#include "core/main_window/current_calc.h"
#include "core/workspace/main_grids.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"

namespace avistrel::testing {

// Matrix nutrients: 1 amount, 2 energy, 3 protein, 4..15 the twelve amino acids, 16 calcium.
inline constexpr int kLysineItem = 5;
inline constexpr int kMetCysItem = 9;
inline constexpr int kMethionineItem = 10;
inline constexpr int kCalciumItem = 15;
inline constexpr int kFixtureNutrients = 16;

// Amino acids 1..12 as multiples of lysine in the protein of the natural ingredients.
inline constexpr double kAaPerLysine[12] = {1.05, 0.35, 1.0,  0.17, 1.05, 0.60,
                                            0.75, 0.40, 0.67, 1.09, 0.67, 0.77};

struct FixtureIngredient {
    const char* name;
    double price, energy, protein, lysine, methionine, calcium;
};
inline constexpr FixtureIngredient kFixtureIngredients[] = {
    {"Maize", 0.20, 3350, 8.5, 0.26, 0, 0.02},   {"Soybean meal", 0.40, 2230, 46, 2.85, 0, 0.3},
    {"Fish meal", 1.20, 2800, 62, 4.7, 0, 5},    {"Soy oil", 0.90, 8800, 0, 0, 0, 0},
    {"DL-Methionine", 3.50, 5000, 58, 0, 99, 0}, {"L-Lysine HCl", 2.00, 4000, 95, 78, 0, 0},
    {"Limestone", 0.05, 0, 0, 0, 0, 38},
};
inline constexpr int kFixtureIngredientCount = 7;

struct FixtureDiet {
    const char* name;
    double energy, protein, lysine, metCys, methionine, amount;
};
inline constexpr FixtureDiet kFixtureDiets[3] = {
    {"Starter", 3000, 22, 1.28, 0.95, 0.50, 0.9},
    {"Grower", 3100, 20, 1.15, 0.87, 0.46, 2.2},
    {"Finisher", 3200, 18, 1.03, 0.80, 0.42, 2.0},
};

inline void fillFixtureMatrix(DataModel& m) {
    m.IngCount = kFixtureIngredientCount;
    m.NutCount = kFixtureNutrients;
    const char* nutrients[] = {"Amount",        "Energy",     "Protein",    "Arginine",
                               "Histidine",     "Lysine",     "Tryptophan", "Phe+Tyr",
                               "Phenylalanine", "Met+Cys",    "Methionine", "Threonine",
                               "Leucine",       "Isoleucine", "Valine",     "Calcium"};
    for (int n = 1; n <= kFixtureNutrients; ++n) m.NutName(n) = nutrients[n - 1];
    for (int i = 1; i <= kFixtureIngredientCount; ++i) {
        const FixtureIngredient& f = kFixtureIngredients[i - 1];
        m.IngName(i) = f.name;
        m.IngPrice(i) = f.price;
        m.NutMatrix(1, i) = 100;
        m.NutMatrix(2, i) = f.energy;
        m.NutMatrix(3, i) = f.protein;
        for (int a = 1; a <= 12; ++a) m.NutMatrix(a + 3, i) = f.lysine * kAaPerLysine[a - 1];
        m.NutMatrix(11, i) += f.methionine;
        m.NutMatrix(10, i) += f.methionine;
        m.NutMatrix(16, i) = f.calcium;
    }
}

// What a main-window command works on, held by a test: the model, grids, window values, a scripted
// prompter, the formulation and the window's boxes.
struct CommandState {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    DataModel& m = *model;
    core::MainGrids g;
    core::CurrentFlockValues values;
    core::ScriptedPrompter prompter;
    std::unique_ptr<Formulation> lp;
    core::CurrentFlockForm form;

    core::CommandContext context() { return core::CommandContext{m, *lp, g, values, prompter}; }

    core::CurrentCalcResult run() {
        core::CommandContext ctx = context();
        return core::CurrentCalc(ctx, form);
    }
};

// An enzyme added to the fixture's matrix after its last ingredient: phytase, with its price, its
// energy and phosphorus values and a small minimum in each of the three diets.
constexpr int kFixturePhytase = 8;
inline void addFixturePhytase(DataModel& m) {
    m.IngCount = kFixturePhytase;
    m.IngName(kFixturePhytase) = "Phytase";
    m.IngPrice(kFixturePhytase) = 20;
    m.NutMatrix(1, kFixturePhytase) = 100;
    m.NutMatrix(2, kFixturePhytase) = 50000;
    for (int d = 1; d <= 3; ++d) {
        m.IngRestrict(d, kMin, kFixturePhytase) = 0.01 * d;
        m.IngRestrict(d, kMax, kFixturePhytase) = 0.2;
    }
}

// The location on a model, the diets' names and amounts on the current-diet grid and the boxes on
// the form: for a test's own model or a workspace's.
inline void fillCurrentCalcLocation(DataModel& m, core::Grid& currFeed, core::CurrentFlockForm& form) {
    m.setStartupDefaults();
    fillFixtureMatrix(m);
    const double male[4] = {42.85, 0.9057, 5.139, 0.0588};
    const double female[4] = {38.6, 0.8061, 4.6172, 0.0635};
    for (int c = 0; c <= 3; ++c) {
        m.GrowthParam(1, c) = male[c];
        m.GrowthParam(2, c) = female[c];
    }
    m.DietCount = 3;
    m.DietChangeBasis = 1;
    m.FlockSex = 0;
    m.ChickCost = 0.35;
    m.MillHaulCost = 0.01;
    for (int k = 1; k <= 3; ++k) {
        const FixtureDiet& d = kFixtureDiets[k - 1];
        m.NutRestrict(k, kMin, 1) = d.energy;
        m.NutRestrict(k, kMin, 2) = d.protein;
        m.NutRestrict(k, kMin, kLysineItem) = d.lysine;
        m.NutRestrict(k, kMin, kMetCysItem) = d.metCys;
        m.NutRestrict(k, kMin, kMethionineItem) = d.methionine;
        m.NutRestrict(k, kMin, kCalciumItem) = 0.9;
        m.NutRestrict(k, kMax, kCalciumItem) = 1.0;
        m.IngRestrict(k, kMax, 3) = 5;  // fish meal
        for (int s = 0; s <= 2; ++s) m.DietEnergy(s, k) = d.energy;
        currFeed.setTextMatrix(0, k, d.name);
        currFeed.setTextMatrix(3, k, std::to_string(d.amount));
        currFeed.setTextMatrix(4, k, std::to_string(static_cast<int>(d.energy)));
    }
    for (int n = 1; n < kFixtureNutrients; ++n) currFeed.setTextMatrix(n + 3, 0, m.NutName(n + 1));
    m.Lingafranca(0, 100) = "Diet ";
    m.Lingafranca(0, 101) = "could not meet its restrictions:";
    m.Lingafranca(0, 114) = "Dilution";
    m.Lingafranca(0, 135) = "Error ";
    m.Lingafranca(0, 215) = "Infeasible ";
    m.Lingafranca(0, 216) = "Ingredient";
    m.Lingafranca(0, 268) = "No.";
    m.Lingafranca(0, 349) = "Enter the target of the flock";
    m.Lingafranca(0, 1046) = "Enter the final weight of the calibration flock before Current Calc.";
    m.Lingafranca(0, 1332) = " times at ";
    m.Lingafranca(0, 1047) = "The calibration tab holds no diets to grow the flock on.";
    m.Lingafranca(0, 1048) = "The flock does not reach its target within 97 days.";
    m.Lingafranca(0, 1049) = "The last diet could not be made to last #1 days: it lasts #2 days.";
    m.Lingafranca(0, 1073) = "Set the restrictions on energy or protein Or Change to Given Cost";
    m.Lingafranca(0, 1074) = "Prices are missing";
    m.Lingafranca(0, 1077) =
        "Diet #1 has no price: its last least-cost formulation broke its restrictions.  Enter its price, or "
        "formulate it again at least cost.";
    m.Lingafranca(0, 1078) = " Run Current Calc with Live Weight first";
    m.Lingafranca(0, 1081) = "Name the Location before Calibration";
    useShippedEnglish(m);

    form.tab = core::kCurrentFlockTab;
    form.textCurrLivewt = "2.4";
    form.TextFlockSize = "20000";
    form.textCurrDiet = "3";
    form.List1 = "Test Farm";
}

struct CurrentCalcFixture : CommandState {
    CurrentCalcFixture() {
        fillCurrentCalcLocation(m, g.GridCurrFeed, form);
        lp = std::make_unique<Formulation>(m);
    }

    // Two calibration diets on the calibration tab (2 and 10 kg, 3100 kcal, 21 % protein, amino
    // acids in the fixture's proportions to lysine), with the calibration flock of that sex.
    void useCalibrationDiets(int sex) {
        for (int k = 1; k <= 2; ++k) {
            g.GridCalibFeed.setTextMatrix(3, k, k == 1 ? "2.0" : "10");
            g.GridCalibFeed.setTextMatrix(4, k, "3100");
            g.GridCalibFeed.setTextMatrix(5, k, "21");
            for (int r = 6; r <= 17; ++r)
                g.GridCalibFeed.setTextMatrix(r, k, FormatSig4(1.2 * kAaPerLysine[r - 6]));
        }
        form.tab = core::kCalibrationTab;
        form.TextCalibDiet = "2";
        form.calibSexChoice = sex;
    }
};

}  // namespace avistrel::testing
