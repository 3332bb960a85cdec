// Tests of the test-ingredient fit: its objective on real growouts, and the fit that recovers a
// known effect with the analysis's own settings.
#include "core/model/enzyme_fit.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "core/model/downhill_simplex.h"
#include "core/model/growth_run.h"
#include "support/growth_fixture.h"

namespace avistrel {
namespace {

// A male flock grown to 2.5 kg on the typical diets, with one test ingredient worth 100 kcal and
// 2 % protein per unit in every diet.
class EnzymeFitTest : public ::testing::Test {
  protected:
    std::unique_ptr<DataModel> m = std::make_unique<DataModel>();

    void SetUp() override {
        testing::setTypicalFlock(*m, kMales);
        m->TargetKind = 1;
        m->TargetValue = 2500;
        for (int d = 1; d <= 3; ++d) {
            for (int k = 0; k <= 14; ++k) m->EnzTestBase(d, k) = m->DietTable(d, k);
            m->EnzTestTable(d, 1, 1) = 100;
            m->EnzTestTable(d, 1, 2) = 2;
            m->EnzTestTable(d, 2, 1) = 50;
        }
        m->BestCost = 2000000;
    }
    // Targets of the growout with the ingredient at the given point.
    void targetsAt(std::span<const double> x) {
        EnzymeFitObjective(*m, x);
        m->FitTarget(1) = 7;
        m->FitTarget(2) = m->FeedGain;
        m->FitTarget(3) = m->FinalAge;
        m->BestCost = 2000000;
    }
};

TEST_F(EnzymeFitTest, EffectsChangeTheDietsAndAminoAcidsFollowProtein) {
    const std::array<double, 2> x{300, 200};  // +30 kcal, +0.4 % protein
    m->FitTarget(2) = 1.3;
    m->FitTarget(3) = 34;
    EnzymeFitObjective(*m, x);
    EXPECT_DOUBLE_EQ(m->DietTable(2, 1), 3100 + 30);
    EXPECT_DOUBLE_EQ(m->DietTable(2, 2), 20.4);
    EXPECT_DOUBLE_EQ(m->DietTable(2, 5), m->EnzTestBase(2, 5) * 20.4 / 20);
    EXPECT_DOUBLE_EQ(m->SimplexParamStore(3, 1), 30);
    EXPECT_DOUBLE_EQ(m->SimplexParamStore(3, 2), 0.4);
    EXPECT_EQ(m->LimitingAAByDay(0), 1);
    // The first point is the best so far.
    EXPECT_EQ(m->FitBestParam(2), m->FeedGain);
    EXPECT_EQ(m->FitBestParam(3), m->FinalAge);
    EXPECT_EQ(m->EnzTestNew(2, 1), 3130);
}

TEST_F(EnzymeFitTest, NegativeEffectIsRefusedWithoutAGrowout) {
    const std::array<double, 2> x{300, -1};
    EXPECT_EQ(EnzymeFitObjective(*m, x), kNegativeEffectValue);
    EXPECT_EQ(m->LimitingAAByDay(0), 0);
}

// Three parameters make two ingredients (1.5 rounds to 2); the second's protein half is absent
// and counts as no effect. Five make two as well (2.5 rounds to 2).
TEST_F(EnzymeFitTest, OddParameterCountsRoundToEvenIngredients) {
    const std::array<double, 3> three{0, 0, 1000};
    EnzymeFitObjective(*m, three);
    EXPECT_DOUBLE_EQ(m->DietTable(1, 1), 3000 + 50);
    EXPECT_DOUBLE_EQ(m->DietTable(1, 2), 22);
    const std::array<double, 5> five{0, 0, 0, 0, 1000};
    m->EnzTestTable(1, 3, 1) = 70;
    EnzymeFitObjective(*m, five);
    EXPECT_DOUBLE_EQ(m->DietTable(1, 1), 3000);
}

TEST_F(EnzymeFitTest, FailedGrowoutScoresAsWorstAndLeavesNoFlag) {
    const std::array<double, 2> x{0, 0};
    m->EnzTestBase(1, 1) = 1000;  // a first diet too poor to grow on
    EXPECT_EQ(EnzymeFitObjective(*m, x), kFailedFitValue);
    EXPECT_FALSE(m->GrowthError);
    EXPECT_EQ(m->BestCost, 2000000);
}

// The analysis's settings (steps of 2, variance 1e-5, a test every 25 iterations, at most 6000
// evaluations) recover the energy and protein effect that produced the target age and feed-to-gain.
TEST_F(EnzymeFitTest, FitRecoversTheEffectBehindTheTargets) {
    const std::array<double, 2> truth{300, 250};
    targetsAt(truth);
    std::array<double, 2> start{250, 200}, xmin{}, step{2, 2};
    auto f = [&](std::span<const double> x) { return EnzymeFitObjective(*m, x); };
    const auto out = RunNelderMead(2, start, xmin, 0.00001, step, 25, 6000, f);
    EXPECT_NE(out.ifault, 1);
    EXPECT_LT(out.ynewlo, 1.0);
    EXPECT_LE(m->BestCost, out.ynewlo);
    EXPECT_NEAR(m->FitBestParam(2), m->FitTarget(2), 0.001);
    EXPECT_NEAR(m->FitBestParam(3), m->FitTarget(3), 0.01);
    EXPECT_EQ(m->FitBestParam(1), 7);
    EXPECT_NEAR(xmin[0], truth[0], 1);
    EXPECT_NEAR(xmin[1], truth[1], 1);
}

}  // namespace
}  // namespace avistrel
