// Tissue tables and the daily gain requirement.
#include <gtest/gtest.h>

#include <memory>

#include "core/model/gain_requirement.h"
#include "core/model/growth_tables.h"

namespace avistrel {
namespace {

TEST(GrowthTablesTest, ProteinTissueFractionIsAStraightLineToDaySeventyThenHeld) {
    auto m = std::make_unique<DataModel>();
    m->setStartupDefaults();
    m->TissueDayTable(1, 40) = 0.5;  // what an earlier run's days left behind is discarded
    SetupGrowthTables(*m);
    EXPECT_NEAR(m->TissueDayTable(1, 35), 0.169, 1e-12);
    EXPECT_NEAR(m->TissueDayTable(2, 35), 0.1575, 1e-12);
    EXPECT_NEAR(m->TissueDayTable(1, 40), 0.148 + 0.042 * 40 / 70, 1e-12);
    for (int d = 70; d <= 98; ++d) {
        EXPECT_DOUBLE_EQ(m->TissueDayTable(1, d), 0.19);
        EXPECT_DOUBLE_EQ(m->TissueDayTable(2, d), 0.17);
    }
    EXPECT_DOUBLE_EQ(m->TissueDayTable(1, 99), 0.0);
}

TEST(GrowthTablesTest, AminoAcidMakeUpIsRewrittenUnlessItsMarkerCellHoldsItsDefault) {
    auto m = std::make_unique<DataModel>();
    SetupGrowthTables(*m);
    EXPECT_DOUBLE_EQ(m->TissueAA(1, 1), 0.04);
    EXPECT_DOUBLE_EQ(m->TissueAA(3, 3), 0.071);
    EXPECT_DOUBLE_EQ(m->TissueAA(2, 10), 0.085);
    EXPECT_DOUBLE_EQ(m->TissueAA(3, 12), 0.044);

    // An edit elsewhere in the table survives any number of runs ...
    m->TissueAA(3, 12) = 0.05;
    SetupGrowthTables(*m);
    SetupGrowthTables(*m);
    EXPECT_DOUBLE_EQ(m->TissueAA(3, 12), 0.05);
    // ... but an edit of the marker cell brings every default back, the marker included.
    m->TissueAA(1, 1) = 0.05;
    SetupGrowthTables(*m);
    EXPECT_DOUBLE_EQ(m->TissueAA(1, 1), 0.04);
    EXPECT_DOUBLE_EQ(m->TissueAA(3, 12), 0.044);
}

// A 250 g male on day 10 asked to gain 40 g on a 3000 kcal, 22 % protein diet.
class GainRequirementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m = std::make_unique<DataModel>();
        m->setStartupDefaults();
        SetupGrowthTables(*m);
        m->SimSex = 1;
        m->BodyWeight(1, 9) = 250;
        m->CurDietNut(1) = 3000;
        m->CurDietNut(2) = 22;
    }
    GrowthReq run(double dayFactor = 1.0, double a6 = 1.0) {
        GrowthReq req{};
        GainEnergyRequirement(*m, 10, 40, req, dayFactor, a6, kMaintenance);
        return req;
    }
    static constexpr double kMaintenance = 2.272;
    // Worked out by hand from the tissue, maintenance and deposit terms of this bird.
    static constexpr double kProtein = 19.495812229776977;
    static constexpr double kLysine = 1.293447236094109;
    std::unique_ptr<DataModel> m;
};

TEST_F(GainRequirementTest, RequirementsOfAKnownBird) {
    const GrowthReq req = run();
    EXPECT_DOUBLE_EQ(m->EffA, 0.85);  // total amino acids
    EXPECT_NEAR(req[2], kProtein, 1e-9);
    EXPECT_NEAR(req[5], kLysine, 1e-9);
    EXPECT_NEAR(m->EnergyReqParts(1, 10), 82.52334572292114, 1e-9);
    EXPECT_NEAR(m->EnergyReqParts(0, 10), 145.4947779050441, 1e-9);
    EXPECT_DOUBLE_EQ(m->PrevDayWeight, 250);
}

TEST_F(GainRequirementTest, EfficiencyFollowsTheAminoAcidBasisAndTheCalibrationAdjustment) {
    m->AABasis = 1;
    run();
    EXPECT_DOUBLE_EQ(m->EffA, 1.0);

    // Every requirement goes with 1 / efficiency, and EffA itself never drifts.
    m->EffA = 0.85;
    m->CalibEnergyAdj = 0.05;
    const GrowthReq first = run();
    const GrowthReq second = run();
    EXPECT_DOUBLE_EQ(m->EffA, 0.85);
    EXPECT_NEAR(first[2], kProtein * 0.85 / 0.80, 1e-9);
    EXPECT_DOUBLE_EQ(first[2], second[2]);
}

TEST_F(GainRequirementTest, ProteinRequirementIsScaledByTheMostLimitingSupply) {
    struct Case {
        const char* what;
        double protein, lysine, methionine;
        double expectedProtein;
    };
    const double lys = kLysine;
    const Case cases[] = {
        {"protein and amino acids in excess", 35, 2 * lys, 5, kProtein},
        {"lysine at 80 %", 35, 0.8 * lys, 5, 0.8 * kProtein},
        {"lysine absent is not compared", 35, 0, 5, kProtein},
        {"protein short, amino acids met", 0.9 * kProtein, 2 * lys, 5, 0.9 * kProtein},
        {"no protein: requirement worked out afresh", 0, 2 * lys, 5, kProtein},
    };
    for (const Case& c : cases) {
        m->CurDietNut.fill(0);
        m->CurDietNut(1) = 3000;
        m->CurDietNut(2) = c.protein;
        m->CurDietNut(5) = c.lysine;
        m->CurDietNut(10) = c.methionine;
        const GrowthReq req = run();
        EXPECT_NEAR(req[2], c.expectedProtein, 1e-9) << c.what;
        EXPECT_NEAR(req[5], kLysine, 1e-9) << c.what;  // amino-acid requirements are never scaled
    }
}

TEST_F(GainRequirementTest, AnAminoAcidWithNoRequirementIsSkipped) {
    for (int c = 1; c <= 3; ++c) m->TissueAA(c, 3) = 0;
    m->TissueAA(1, 1) = 0.04;
    m->CurDietNut(5) = 1.2;
    const GrowthReq req = run();
    EXPECT_DOUBLE_EQ(req[5], 0.0);
    EXPECT_NEAR(req[2], kProtein, 1e-9);
}

}  // namespace
}  // namespace avistrel
