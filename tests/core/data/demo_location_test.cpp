// The demo location shipped in data/: it loads cleanly, every diet formulates, and a male flock
// grows on it to its 2.8 kg target at a plausible age, feed-to-gain and cost.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/data/calib_inputs_file.h"
#include "core/data/diet_file.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/location_load.h"
#include "core/formulation/diet_formulation.h"
#include "core/formulation/restriction_file.h"
#include "core/model/flock_economics.h"
#include "core/model/growth_run.h"

namespace avistrel {
namespace {

// Both tests start from a fresh model and pass it from step to step, so each stage reads what the
// one before left there: location, restrictions, diets, growth, then economics. The trailing slash
// matters because file names are appended directly, as with "DemoFarm.cal".
const std::string kDataDir = AVISTREL_DATA_DIR "/";

// The defaults and the program folder are set before the language is loaded, and the labels are
// set after it. The language check is an EXPECT because ASSERT cannot be used in a function that
// returns a value; a failed load is recorded and the model still goes back to the test.
std::unique_ptr<DataModel> startedModel() {
    auto m = std::make_unique<DataModel>();
    m->setStartupDefaults();
    m->ProgramFolder = kDataDir;
    EXPECT_TRUE(LoadLanguage(*m).loaded);
    SetSettingsLabels(*m);
    m->LocationFolder = kDataDir;
    return m;
}

TEST(DemoLocation, LoadsWithEveryFileOfTheLocation) {
    auto m = startedModel();
    const LoadResult r = LoadLocation(*m, "DemoFarm");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.breedLabel, "Lean Breeds");
    EXPECT_EQ(m->FlockSex, kMales);
    // Start-up leaves 5 diets and 18 nutrients, so the 4 here and the 22 below show that loading
    // replaced the defaults.
    EXPECT_EQ(m->DietCount, 4);
    EXPECT_EQ(m->PhaseColumns, 4);
    EXPECT_EQ(m->FinalWeight, 2.8);
    EXPECT_EQ(m->IngCount, 25);
    EXPECT_EQ(m->NutCount, 22);
    EXPECT_EQ(m->CustPartDef(0, 0), 5);
    EXPECT_GT(m->GrowthParam(kMales, 0), 0);

    const RestrictionLoad restrictions = LoadRestrictions(*m);
    EXPECT_TRUE(restrictions.found) << restrictions.message;
    // Diets count from 1. The loaded limits are read from NutRestrictEdit, where item 1 is energy
    // and item 5 is lysine.
    for (int d = 1; d <= 4; ++d) {
        EXPECT_GT(m->NutRestrictEdit(d, kMin, 1), 2900) << d;
        EXPECT_GT(m->NutRestrictEdit(d, kMin, 5), 0.9) << d;
    }

    m->DietFileName = "DemoFarm.dts";
    const DietFileResult diets = LoadDietFile(*m);
    ASSERT_TRUE(diets.read()) << diets.message;
    EXPECT_EQ(diets.dietCount, 4);
    EXPECT_EQ(m->DietFileLabels(1, 1), "Starter");
    EXPECT_EQ(m->DietFileLabels(4, 1), "Withdrawal");

    const CalibInputsText cal = readCalibInputs(kDataDir + "DemoFarm.cal");
    EXPECT_EQ(cal.sexIndex, kMales);
    EXPECT_EQ(cal.dietCount, "4");
}

TEST(DemoLocation, FormulatesEveryDietAndGrowsAMaleFlockToItsTarget) {
    auto m = startedModel();
    ASSERT_TRUE(LoadLocation(*m, "DemoFarm").ok);
    ASSERT_TRUE(LoadRestrictions(*m).found);
    // The location's limits become the ones the formulation uses, as when the user takes them on
    // loading the location.
    for (int d = 1; d <= m->DietCount; ++d)
        for (int k = kMin; k <= kMax; ++k)
            for (int n = 1; n <= m->NutCount; ++n) m->NutRestrict(d, k, n) = m->NutRestrictEdit(d, k, n);

    Formulation formulation(*m);
    for (int d = 1; d <= m->DietCount; ++d) {
        // The matrix for a diet is built before that diet is solved. Both calls return something
        // empty on success, while feasibility is read separately from LPErrorsByDiet.
        EXPECT_TRUE(formulation.BuildLPMatrix(d).empty()) << d;
        EXPECT_TRUE(formulation.LPCOST(d).empty()) << d;
        EXPECT_EQ(m->LPErrorsByDiet(d), 0) << "diet " << d << " is not feasible";
        // Energy should land on its minimum, within 1 unit: extra energy costs money, so a
        // least-cost diet has no reason to exceed the limit.
        EXPECT_NEAR(m->DietTable(d, 1), m->NutRestrict(d, kMin, 1), 1.0) << d;
        EXPECT_GT(m->DietCost(d), 0.25) << d;
        EXPECT_LT(m->DietCost(d), 0.50) << d;
    }

    m->FlockSex = kMales;
    m->TargetKind = 1;
    // FinalWeight is in kilograms and the growth run works in grams, so 2.8 becomes a target of
    // 2800, the figure BodyWeight is checked against below.
    m->TargetValue = m->FinalWeight * 1000;
    const GrowthRunStatus run = RunGrowthModel(*m);
    // This has to stop the test on failure, because MarketDay and FinalAge are used below as the
    // day and age at which the target was reached.
    ASSERT_EQ(run.outcome, GrowthOutcome::Reached);
    EXPECT_FALSE(m->GrowthError);
    EXPECT_NEAR(m->BodyWeight(kMales, m->MarketDay), 2800, 1);
    EXPECT_GT(m->FinalAge, 34);
    EXPECT_LT(m->FinalAge, 42);

    // The economics come after the growth run, since they take the age it found, passed as text.
    CalcFlockEconomics(*m, std::to_string(m->FinalAge));
    const double costPerBird = m->ChickCost + m->FeedCostPerBird + m->MillCostPerBird;
    EXPECT_GT(m->FeedGainCalc, 1.4);
    EXPECT_LT(m->FeedGainCalc, 1.7);
    EXPECT_GT(costPerBird, 1.5);
    EXPECT_LT(costPerBird, 2.5);

    std::printf(
        "Demo farm, males to %.2f kg: %.1f days, feed-to-gain %.3f, cost per bird %.3f "
        "(feed %.3f, mill %.3f, chick %.2f)\n",
        m->BodyWeight(kMales, m->MarketDay) / 1000, m->FinalAge, m->FeedGainCalc, costPerBird,
        m->FeedCostPerBird, m->MillCostPerBird, m->ChickCost);
    // RecordProperty puts the figures into the XML test report, so they can be compared between
    // runs even while they stay inside the accepted ranges.
    RecordProperty("age", std::to_string(m->FinalAge));
    RecordProperty("feed_to_gain", std::to_string(m->FeedGainCalc));
    RecordProperty("cost_per_bird", std::to_string(costPerBird));
}

}  // namespace
}  // namespace avistrel
