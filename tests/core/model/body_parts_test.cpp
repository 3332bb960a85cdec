// The body-part model: part curves, reference shares by age and the daily growth of the parts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/model/body_parts.h"

namespace avistrel {
namespace {

std::unique_ptr<DataModel> partModel() {
    auto m = std::make_unique<DataModel>();
    m->setStartupDefaults();
    m->Lingafranca(0, 533) = "Feathers";
    m->Lingafranca(0, 420) = "Wings";
    m->Lingafranca(1, 420) = "Asas";
    InitPartModel(*m);
    return m;
}

TEST(BodyPartsTest, ReferenceTablesShareNinetyEightPercentAmongTheParts) {
    auto m = partModel();
    EXPECT_NEAR(m->RefPct(1, 1, 0), 7962.0157 * std::exp(-4.7774), 1e-9);
    EXPECT_NEAR(m->RefPct(1, 1, 0), 67.02, 0.005);
    EXPECT_NEAR(m->RefPct(2, 1, 0), 107.36, 0.005);
    EXPECT_NEAR(m->RefPct(1, 1, 42), 2823.8246, 0.0001);
    for (int s = 1; s <= 2; ++s)
        for (int t = 0; t <= 98; ++t) {
            double sum = 0;
            for (int p = 2; p <= 28; ++p) sum += m->RefPct(s, p, t);
            ASSERT_NEAR(sum, 98, 1e-9) << s << "/" << t;
            const double unscaled = m->RefPct(s, 29, t);
            ASSERT_NEAR(m->RefPctScaled(s, 1, t), m->RefPct(s, 1, t) * unscaled, 1e-9);
            ASSERT_NEAR(m->RefPctScaled(s, 20, t), m->RefPct(s, 20, t) * unscaled, 1e-9);
        }
    EXPECT_EQ(m->RefPct(0, 5, 10), 0);  // the mixed flock has no reference of its own
}

TEST(BodyPartsTest, PartCurvesCarryTheBreastLegBreedAndCarcassScalings) {
    auto m = partModel();
    m->BreedMale = 3;
    m->BreedYieldAdj(3) = 0.128;
    for (int k = 1; k <= 16; ++k) m->CarcAdjFactor(k) = 0;
    m->CarcAdjFactor(1) = 1.1;  // its part is the pectoral
    m->CarcAdjFactor(2) = -1;   // no factor
    ASSERT_EQ(m->CarcAdjPart(1), 12);
    InitPartModel(*m);
    InitPartModel(*m);  // nothing accumulates from one call to the next

    const double breast = 1.7 * (1 + 0.128 / 2);
    EXPECT_NEAR(m->PartGompertz(1, 1, 12), 836.709 * breast * 1.1, 1e-9);
    EXPECT_NEAR(m->PartGompertz(1, 2, 12), 848.7613316 * breast, 1e-9);
    EXPECT_NEAR(m->PartGompertz(1, 1, m->CarcAdjPart(2)), 195.111752, 1e-12);  // sternum unchanged
    EXPECT_NEAR(m->PartGompertz(1, 1, 14), 447 * 1.3, 1e-12);
    EXPECT_NEAR(m->PartGompertz(1, 2, 16), 411.072505 * 1.3, 1e-12);
    EXPECT_EQ(m->PartGompertz(2, 1, 7), 4480.861272);
    EXPECT_EQ(m->PartGompertz(3, 2, 28), 0.061775);
    EXPECT_EQ(m->PartName(1), "body_weight");
    EXPECT_EQ(m->PartName(3), "Feathers");
    EXPECT_EQ(m->PartName(18), "Wings");
    EXPECT_EQ(m->PartName(27), "Fat_Pad");
    m->Language = 1;
    InitPartModel(*m);
    EXPECT_EQ(m->PartName(18), "Asas");
}

TEST(BodyPartsTest, GrowthCurveTakesItsDefaultsOnlyWhileNoneIsSet) {
    auto m = partModel();
    EXPECT_EQ(m->GrowthParam(1, 0), 42.85);
    EXPECT_EQ(m->GrowthParam(1, 3), 0.0588);
    EXPECT_EQ(m->GrowthParam(2, 2), 4.6172);
    m->GrowthParam(1, 0) = 41.863;
    InitPartModel(*m);
    EXPECT_EQ(m->GrowthParam(1, 0), 41.863);
}

TEST(BodyPartsTest, ReferenceTablesFollowEveryChangeOfTheCurves) {
    auto m = partModel();
    const double breast42 = m->RefPct(1, 12, 42);
    const double body42 = m->RefPct(1, 1, 42);
    m->PartAdj(1, 12) = 1.2;  // a part factor with no new part model
    ReferencePartPercents(*m);
    EXPECT_GT(m->RefPct(1, 12, 42), breast42);
    m->PartAdj(1, 12) = 0;  // no factor counts as 1
    ReferencePartPercents(*m);
    EXPECT_EQ(m->PartAdj(1, 12), 1.0);
    EXPECT_EQ(m->RefPct(1, 12, 42), breast42);
    m->PartGompertz(3, 1, 1) *= 1.01;  // a curve changed in place
    ReferencePartPercents(*m);
    EXPECT_NE(m->RefPct(1, 1, 42), body42);
    InitPartModel(*m);
    EXPECT_EQ(m->RefPct(1, 1, 42), body42);
    const double skin42 = m->RefPct(1, m->CarcAdjPart(3), 42);
    m->CarcAdjFactor(3) = 1.2;
    InitPartModel(*m);
    EXPECT_GT(m->RefPct(1, m->CarcAdjPart(3), 42), skin42);
    EXPECT_LT(m->RefPct(1, 12, 42), breast42);
}

// One day of part growth from parts that weighed nothing the day before and whose reference
// shares stay at 3.5 % each: every part takes 3.5 % of the gain times its multiplier, and the
// parts are then rescaled to the body, so ratios between parts show the multipliers.
class PartDayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m = std::make_unique<DataModel>();
        for (int s = 1; s <= 2; ++s) {
            m->BodyWeight(s, kDay - 1) = 1000;
            m->BodyWeight(s, kDay) = 1100;
            for (int p = 2; p <= 28; ++p) {
                m->PartPct(s, p, kDay - 1) = 3.5;
                m->PartPct(s, p, kDay) = 3.5;
            }
        }
        m->DayTempFactor = 0.9;
        m->TissueDayTable(0, 0) = 0.9;  // the day's limiting ratio
    }
    double part(int s, int p) const { return m->PartWt(s, p, kDay); }
    double partsSum(int s) const {
        double sum = 0;
        for (int p = 2; p <= 28; ++p) sum += part(s, p);
        return sum;
    }
    static constexpr int kDay = 15;
    std::unique_ptr<DataModel> m;
};

TEST_F(PartDayTest, MalesLimitingRatioSteersBreastWingsAndTheRestAndPartsMakeTheBody) {
    PartWeightsDay(*m, 1, kDay, 0.1, 0.2);
    const double f = 0.92;
    EXPECT_NEAR(part(1, 18) / part(1, 2), f * f, 1e-12);              // wings f, others 1 / f
    EXPECT_NEAR(part(1, 27) / part(1, 2), f, 1e-12);                  // fat pad 1
    EXPECT_NEAR(part(1, 12) / part(1, 2), 0.9 * 0.9 * f * f, 1e-12);  // breast: temperature squared
    EXPECT_NEAR(part(1, 25) / part(1, 2), 1.0, 1e-12);                // males' skins take no fat term
    EXPECT_NEAR(partsSum(1), 1100, 1e-9);
    // Slot 29 keeps the parts' sum before the rescaling: 24 parts at 1 / f, wings f, breast
    // 0.81 f and fat pad 1, each 3.5 % of the 100 g gain.
    EXPECT_NEAR(m->PartWt(1, 29, kDay), 3.5 * (24 / f + f + 0.81 * f + 1), 1e-12);
}

TEST_F(PartDayTest, InTheFirstTwoWeeksTheLimitingRatioChangesNothing) {
    for (int s = 1; s <= 2; ++s) {
        m->BodyWeight(s, 13) = 1000;
        m->BodyWeight(s, 14) = 1100;
        for (int p = 2; p <= 28; ++p) m->PartPct(s, p, 13) = m->PartPct(s, p, 14) = 3.5;
    }
    PartWeightsDay(*m, 1, 14, 0.1, 0.1);
    for (int p = 3; p <= 28; ++p)
        if (p != 12) {
            EXPECT_NEAR(m->PartWt(1, p, 14), m->PartWt(1, 2, 14), 1e-12) << p;
        }
}

TEST_F(PartDayTest, AFallingShareGivesThePartNoGainThatDay) {
    m->PartPct(1, 5, kDay) = 1.0;  // from 3.5 %: its share of the gain works out negative
    m->PartWt(1, 5, kDay - 1) = 0;
    PartWeightsDay(*m, 1, kDay, 0.1, 0.1);
    EXPECT_EQ(part(1, 5), 0);
    EXPECT_NEAR(partsSum(1), 1100, 1e-9);
}

TEST_F(PartDayTest, FemalesSkinsFollowFatGainAndMeatIsLeftOutOfTheRescaling) {
    const double bodyFat = 0.1, gainFat = 0.2;
    PartWeightsDay(*m, 2, kDay, bodyFat, gainFat);
    const double f = 0.92, x = 3.5;
    EXPECT_NEAR(part(2, 12) / part(2, 2), f * f, 1e-12);  // breast f, others 1 / f
    EXPECT_NEAR(part(2, 18) / part(2, 2), 1.0, 1e-12);
    // Rescaled by (W - M) / (T - M), M being the breast, drum and thigh meat and fat pad before
    // the rescaling, so the parts do not add up to the body.
    double before[29] = {};
    for (int p = 2; p <= 20; ++p) before[p] = x / f;
    before[12] = x * f;
    const double fatCoef[8] = {0.0069192 / 0.1467,
                               0.0069192 / 0.1467,
                               0.0157232 / 0.1467,
                               0.012896 / 0.1467,
                               0.0153016 / 0.1467,
                               0.0188976 / 0.1467,
                               0.248,
                               0.007068 / 0.1467};
    for (int p = 21; p <= 28; ++p) before[p] = 100 * (x / 100 + fatCoef[p - 21] * (gainFat - bodyFat));
    double T = 0;
    for (int p = 2; p <= 28; ++p) T += before[p];
    const double M = before[12] + before[14] + before[16] + before[27];
    EXPECT_NEAR(m->PartWt(2, 29, kDay), T, 1e-12);
    for (int p : {2, 12, 14, 23, 27}) EXPECT_NEAR(part(2, p), before[p] * (1100 - M) / (T - M), 1e-9) << p;
    EXPECT_NEAR(partsSum(2), T * (1100 - M) / (T - M), 1e-9);
    EXPECT_GT(std::fabs(partsSum(2) - 1100), 1);

    // No fat gained over the body's fat: no fat term.
    m->PartWt.fill(0);
    PartWeightsDay(*m, 2, kDay, 0.2, 0.1);
    EXPECT_NEAR(part(2, 22) / part(2, 2), f, 1e-12);
}

TEST_F(PartDayTest, OnDayOneThePartsStartFromTheReferenceSharesOfTheStartWeight) {
    for (int s = 1; s <= 2; ++s) {
        m->BodyWeight(s, 0) = 40;
        m->BodyWeight(s, 1) = 48;
        for (int p = 2; p <= 28; ++p) {
            m->PartPct(s, p, 0) = 3.0 + p * 0.01;
            m->PartPct(s, p, 1) = 3.0 + p * 0.01;
        }
    }
    PartWeightsDay(*m, 1, 1, 0.1, 0.5);
    EXPECT_NEAR(m->PartWt(1, 7, 0), 40 * 3.07 / 100, 1e-12);
    // Every multiplier is 1 on day 1: the parts keep their reference shares.
    EXPECT_NEAR(m->PartWt(1, 7, 1) / m->PartWt(1, 20, 1), 3.07 / 3.20, 1e-12);
    double sum = 0;
    for (int p = 2; p <= 28; ++p) sum += m->PartWt(1, p, 1);
    EXPECT_NEAR(sum, 48, 1e-12);
}

}  // namespace
}  // namespace avistrel
