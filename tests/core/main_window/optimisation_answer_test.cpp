// The answer of Run Optimization on variants of the demo location (ingredient prices, target
// weights, the three sexes, cost and carcass searches), carried to the current diets and grown
// again by Current Calc: its change ages rise within the growout and within the optimisation grid's
// ranges, and Current Calc shows its cost per bird and final age.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/flock_report.h"
#include "core/main_window/opt_commands.h"
#include "core/main_window/run_optimisation.h"
#include "support/demo_flock.h"

namespace avistrel::core {
namespace {

const char* const kCreateMinMax =
    "Do you want the program to create a set of min and max values? Click no if you have saved a set.  "
    "Be sure to adjust what is created to suit your own needs!";
const char* const kHighestValue =
    "This sets the Optimization to find the highest value carcass for the live weight and other "
    "restrictions set";
const char* const kFloatQuestion =
    "Shall we set feed cost to be at or below current or let it float?  Yes to restrict, No to float";

// Ingredients of the demo matrix whose prices the variants move.
constexpr int kMaize = 1;
constexpr int kSoybeanMeal48 = 6;
constexpr int kSoybeanMeal44 = 7;
constexpr int kSoybeanOil = 15;
constexpr int kPoultryFat = 16;
// The restriction item of lysine, the third level of a diet in lysine mode.
constexpr int kLysine = 5;

// The search: the lowest cost per bird, or the highest carcass value (the demo has a carcass value
// set) with the cost held at or below the starting run's or floating.
enum class Search { Cost, ValueHeld, ValueFloats };

struct Variant {
    const char* name;
    double maize, soybeanMeal, fat;  // price factors
    double targetKg;
    int sex;
    Search search;
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class OptimisationAnswer : public ::testing::TestWithParam<Variant> {};

double cell(const Grid& g, int r, int c) { return TextToDouble(g.textMatrix(r, c)); }

TEST_P(OptimisationAnswer, RisesWithinTheGrowoutAndTheRangesAndGrowsAgainToItself) {
    const Variant& v = GetParam();
    testing::DemoFlock d;
    ASSERT_EQ(d.problem, "");
    DataModel& m = d.m;
    m.IngPrice(kMaize) *= v.maize;
    m.IngPrice(kSoybeanMeal48) *= v.soybeanMeal;
    m.IngPrice(kSoybeanMeal44) *= v.soybeanMeal;
    m.IngPrice(kSoybeanOil) *= v.fat;
    m.IngPrice(kPoultryFat) *= v.fat;
    ComboCurrSexClick(m, v.sex, flockSexText(m, v.sex));
    d.form.textCurrLivewt = FormatSig4(v.targetKg);
    ASSERT_TRUE(d.run().completed()) << ::testing::PrintToString(d.prompter.shown());

    // The grid from the current diets, with the ranges the program proposes around them.
    Grid& opt = d.g.GridOpt;
    d.prompter.expectYesNo(kCreateMinMax, true);
    ASSERT_TRUE(TransferDietsFromCurrent(opt, d.g.GridCurrFeed, m, std::to_string(m.DietCount), d.prompter));
    OptimisationForm form;
    form.Text9 = d.form.textCurrLivewt;
    form.TextOptDiet = std::to_string(m.DietCount);
    if (v.search != Search::Cost) {
        ASSERT_TRUE(m.CarcValueOn);
        d.prompter.expectMessage(kHighestValue).expectYesNo(kFloatQuestion, v.search == Search::ValueHeld);
        FixCarcassClick(m, true, d.prompter, &form.carcassCostFloats);
        form.Check1 = true;
    }
    CommandContext ctx = d.context();
    const RunOptimisationResult r = RunOptimisation(ctx, d.form, form, {});
    // Held at the starting run's cost, a higher value may not be there to find; the search says so
    // in its own terms.
    if (v.search == Search::ValueHeld && r.end == RunOptimisationEnd::Refused) {
        EXPECT_EQ(d.prompter.shown(), std::vector<std::string>({kCreateMinMax, kHighestValue, kFloatQuestion,
                                                                langText(m, kTextNoHigherValueFound)}));
        return;
    }
    ASSERT_EQ(r.end, RunOptimisationEnd::Accepted) << ::testing::PrintToString(d.prompter.shown());

    // The answer: change ages on whole days, one after the other, the last diet's change before the
    // flock reaches its target, each within its row's range; the levels within theirs.
    const int n = m.DietCount;
    const double age = m.OptDietEndAge(n);
    for (int k = 1; k < n; ++k) {
        const double e = m.OptDietEndAge(k);
        EXPECT_EQ(e, std::floor(e)) << "diet " << k;
        EXPECT_LT(e, m.OptDietEndAge(k + 1)) << "diet " << k;
        EXPECT_GE(e, cell(opt, 3 * k - 2, 4) - 1e-9) << "diet " << k;
        EXPECT_LE(e, cell(opt, 3 * k - 2, 5) + 1e-9) << "diet " << k;
    }
    for (int k = 1; k <= n; ++k)
        for (int j = 1; j <= 2; ++j) {
            const double level = m.OptNutRestrict(k, kMin, j == 2 && m.LysineMode ? kLysine : j);
            EXPECT_GE(level, cell(opt, 3 * k - 2 + j, 4) - 1e-9) << "diet " << k << " level " << j;
            EXPECT_LE(level, cell(opt, 3 * k - 2 + j, 5) + 1e-9) << "diet " << k << " level " << j;
        }

    // Carried to the current diets and grown again: the answer's cost per bird and age.
    d.prompter.expectInput(langText(m, 16), "ALL Diets");
    ASSERT_EQ(TransferOptToCurrent(m, d.g.GridCurrFeed, opt, true, d.prompter), n);
    ASSERT_TRUE(d.run().completed()) << ::testing::PrintToString(d.prompter.shown());
    EXPECT_NEAR(d.values.CostPerBird, r.bestCost, 1e-9);
    EXPECT_NEAR(m.FinalAge, age, 1e-9);
    for (int k = 1; k < n; ++k) EXPECT_EQ(m.DietEndAge(m.FlockSex, k), m.OptDietEndAge(k)) << "diet " << k;
    EXPECT_TRUE(d.prompter.done()) << ::testing::PrintToString(d.prompter.problems());
}

INSTANTIATE_TEST_SUITE_P(
    DemoVariants, OptimisationAnswer,
    ::testing::Values(Variant{"demo", 1, 1, 1, 2.8, kMales, Search::Cost},
                      Variant{"demo_value", 1, 1, 1, 2.8, kMales, Search::ValueHeld},
                      Variant{"maize_dear", 1.3, 1, 1, 2.8, kMales, Search::Cost},
                      Variant{"maize_cheap_value", 0.7, 1, 1, 2.8, kMales, Search::ValueFloats},
                      Variant{"soybean_meal_dear", 1, 1.3, 1, 2.8, kMales, Search::Cost},
                      Variant{"soybean_meal_cheap_value", 1, 0.7, 1, 2.8, kMales, Search::ValueHeld},
                      Variant{"fat_dear", 1, 1, 1.5, 2.8, kMales, Search::Cost},
                      Variant{"fat_cheap_value", 1, 1, 0.6, 2.8, kMales, Search::ValueFloats},
                      Variant{"target_1_8", 1, 1, 1, 1.8, kMales, Search::Cost},
                      Variant{"target_2_0", 1, 1, 1, 2.0, kMales, Search::Cost},
                      Variant{"target_2_2_value", 1, 1, 1, 2.2, kMales, Search::ValueHeld},
                      Variant{"target_2_5", 1, 1, 1, 2.5, kMales, Search::Cost},
                      Variant{"target_3_0", 1, 1, 1, 3.0, kMales, Search::Cost},
                      Variant{"target_3_3_value", 1, 1, 1, 3.3, kMales, Search::ValueFloats},
                      Variant{"females_2_2", 1, 1, 1, 2.2, kFemales, Search::Cost},
                      Variant{"females_2_8_value", 1, 1, 1, 2.8, kFemales, Search::ValueHeld},
                      Variant{"females_1_8_soybean_meal_dear", 1, 1.3, 1, 1.8, kFemales, Search::Cost},
                      Variant{"mixed_2_5", 1, 1, 1, 2.5, kMixed, Search::Cost},
                      Variant{"mixed_3_0_value", 1, 1, 1, 3.0, kMixed, Search::ValueFloats},
                      Variant{"mixed_3_3_maize_cheap", 0.7, 1, 1, 3.3, kMixed, Search::Cost}),
    [](const ::testing::TestParamInfo<Variant>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace avistrel::core
