// Tests of the feed-period response surface.
#include "core/formulation/response_surface.h"

#include <gtest/gtest.h>

#include <memory>

namespace avistrel {
namespace {

class ResponseSurfaceTest : public ::testing::Test {
  protected:
    std::unique_ptr<DataModel> m = std::make_unique<DataModel>();
    ResponseSurface rs;

    // Amounts 0.5, 1.0 and 1.5 fall into the periods as
    //   diet 1: 0.5 | 0   | 0   | 0
    //   diet 2: 0.1 | 0.6 | 0.3 | 0
    //   diet 3: 0   | 0   | 0.9 | 0.6
    // With weights 1, 10 and 100 per diet, A = (1.5, 6, 93, 60).
    void setProgramme() {
        // The first three periods hold 0.6, 0.6 and 1.2 of feed and the fourth takes the rest.
        // Diet 2 finds 0.1 left in period 1, fills period 2 and puts its last 0.3 into period 3,
        // so A1 = 0.5 * 1 + 0.1 * 10 = 1.5.
        m->DietCount = 3;
        const double amount[] = {0, 0.5, 1.0, 1.5}, weight[] = {0, 1, 10, 100};
        for (int d = 1; d <= 3; ++d) {
            m->DietAmount(d) = amount[d];
            // Powers of ten keep the diets' shares apart in each sum: 93 is 0.3 of diet 2 plus 0.9
            // of diet 3.
            m->ResponseCoef(d) = weight[d];
            m->SurfaceInputs(d) = 2 * weight[d];  // E = 2 A
        }
    }
};

TEST_F(ResponseSurfaceTest, FeedSpillsIntoThePeriodsInOrder) {
    setProgramme();
    BuildResponseTerms(*m, rs);
    const double A[] = {0, 1.5, 6, 93, 60};
    for (int p = 1; p <= 4; ++p) {
        // Term 1 is the constant, so the four A sums sit in terms 2 to 5 and the four E sums in
        // terms 10 to 13.
        EXPECT_NEAR(rs.ResponseTerms(1 + p), A[p], 1e-12) << p;
        EXPECT_NEAR(rs.ResponseTerms(9 + p), 2 * A[p], 1e-12) << p;
    }
}

TEST_F(ResponseSurfaceTest, LessThanTwoPointFourOfFeedLeavesTheLastPeriodEmpty) {
    setProgramme();
    // Period 3 now receives 0.3 + 0.8 = 1.1, short of its 1.2, so nothing spills over and term 4
    // is 83.
    m->DietAmount(3) = 0.8;  // 2.3 in all
    BuildResponseTerms(*m, rs);
    EXPECT_EQ(rs.ResponseTerms(5), 0);
    EXPECT_NEAR(rs.ResponseTerms(4), 0.3 * 10 + 0.8 * 100, 1e-12);
}

TEST_F(ResponseSurfaceTest, TermsFollowTheFittedOrder) {
    setProgramme();
    BuildResponseTerms(*m, rs);
    const double A[] = {0, 1.5, 6, 93, 60};
    const auto E = [&](int p) { return 2 * A[p]; };
    EXPECT_EQ(rs.ResponseTerms(1), 1);
    // Index 0 is padding. After the constant come A, A squared, E, E squared and A times E of the
    // same period, then from term 22 the A pairs, from 28 the E pairs and from 34 A times E across
    // periods. The pairs are not in ascending order: term 22 is A1 A3 = 139.5, while A1 A2 = 9 is
    // term 25. Each position must match its coefficient.
    const double want[46] = {0,           1,           A[1],        A[2],        A[3],        A[4],
                             A[1] * A[1], A[2] * A[2], A[3] * A[3], A[4] * A[4], E(1),        E(2),
                             E(3),        E(4),        E(1) * E(1), E(2) * E(2), E(3) * E(3), E(4) * E(4),
                             A[1] * E(1), A[2] * E(2), A[3] * E(3), A[4] * E(4), A[1] * A[3], A[1] * A[4],
                             A[3] * A[4], A[1] * A[2], A[2] * A[3], A[2] * A[4], E(1) * E(3), E(1) * E(4),
                             E(3) * E(4), E(1) * E(2), E(2) * E(3), E(2) * E(4), A[1] * E(3), A[1] * E(2),
                             A[1] * E(4), A[2] * E(1), A[2] * E(3), A[2] * E(4), A[3] * E(1), A[3] * E(2),
                             A[3] * E(4), A[4] * E(1), A[4] * E(2), A[4] * E(3)};
    // The tolerance is wider than for the plain sums because the products reach 186 * 186 = 34596,
    // where neighbouring doubles already lie about 7e-12 apart.
    for (int t = 1; t <= 45; ++t) EXPECT_NEAR(rs.ResponseTerms(t), want[t], 1e-9) << "term " << t;
}

// Each output is c1 + c2 A1 + c10 E1 + c18 A1 E1 + c45 A4 E3 with the table's coefficients.
TEST_F(ResponseSurfaceTest, PredictionFromTheSavedDiets) {
    m->DietCount = 2;
    m->DietAmount(1) = 0.5;
    m->DietAmount(2) = 2.5;  // 0.1 | 0.6 | 1.2 | 0.6
    // Column 9 is passed on as the A weight unchanged; column 1 is divided by 220 to give the E
    // weight, so 2970 becomes 13.5 and 3190 becomes 14.5.
    m->DietTableSave(1, 9) = 1.2;
    m->DietTableSave(2, 9) = 1.0;
    m->DietTableSave(1, 1) = 2970;
    m->DietTableSave(2, 1) = 3190;
    PredictResponseSurface(*m, rs, 4);
    EXPECT_EQ(m->ResponseCoef(1), 1.2);
    EXPECT_NEAR(m->SurfaceInputs(2), 3190.0 / 220, 1e-12);
    // Worked through, A1 = 0.7 and E1 = 6.75 + 1.45 = 8.2; below, A4 = 0.6 and E3 = 17.4.
    const double A1 = 0.5 * 1.2 + 0.1 * 1.0, E1 = 0.5 * 2970 / 220 + 0.1 * 3190 / 220;
    const double A4 = 0.6 * 1.0, E3 = 1.2 * 3190 / 220;
    const double out1 =
        0.54648 + 0.042881 * A1 + 0.0048738 * E1 - 0.00090139 * A1 * E1 + 0.00013227 * A4 * E3;
    const double out6 =
        0.07656 + 0.0084842 * A1 + 8.4629e-05 * E1 - 1.6007e-05 * A1 * E1 + 2.3876e-05 * A4 * E3;
    // Output n is stored in row n + 2 of the record given as the last argument, here 4.
    EXPECT_NEAR(m->EvalLog(3, 4), out1, 1e-12);
    EXPECT_NEAR(m->EvalLog(8, 4), out6, 1e-12);
    EXPECT_EQ(m->EvalLog(3, 3), 0);  // other records untouched
    // Output 7 is computed from the terms the prediction left in rs, so it needs that call first.
    EXPECT_NEAR(EvalResponseOutput(rs, 7),
                0.051319 - 0.0040578 * A1 - 0.000432 * E1 + 6.026e-05 * A1 * E1 - 7.8398e-06 * A4 * E3,
                1e-12);
}

}  // namespace
}  // namespace avistrel
