// Tests of the calibration fit: a farm's flock grown on known curves is found again, targets it
// cannot reach are refused, and the search, its matrix routines and the target preparation.
#include "core/model/calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/data/diet_file.h"
#include "core/data/units.h"
#include "core/grid/grid.h"
#include "support/growth_fixture.h"

namespace avistrel {
namespace {

// The location's breed for both sexes, with its growth curves (start weight g, exponent, log of
// mature over start weight, rate).
constexpr int kBreed = 12;
constexpr double kBreedCurve[3][4] = {
    {}, {42.2649, 0.8538, 5.3702, 0.0676}, {42.7171, 0.8369, 5.1125, 0.0742}};

// How the farm's birds differ from the breed: exponent and rate as multiples of the breed's, and
// their maintenance adjustment.
struct FarmBirds {
    double exponent = 1, rate = 1, maintAdj = 0.05;
    int age = 40;
};

std::string text(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.12g", v);
    return b;
}

// A location on the three typical diets, here fed by amount, with breed 12 for both sexes and its
// own curves from an earlier calibration; on its calibration tab the diets and the final weight and
// feed-to-gain of the farm's flock of `sex` grown to `birds.age` days.
struct Calibration {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    core::Grid grid{"GridCalibFeed", 124, 7, 1, 1};
    CalibrationBoxes boxes;
    int sex = 0;
    double weight = 0;  // g
    double feedGain = 0;

    DataModel& m() { return *model; }

    Calibration(int flockSex, FarmBirds birds) : sex(flockSex) {
        DataModel& m = *model;
        testing::setTypicalFlock(m, sex);
        for (int i = 0; i <= 3; ++i)
            for (int s = 1; s <= 2; ++s) m.BreedParams(i, s, kBreed) = kBreedCurve[s][i];
        m.BreedMale = kBreed;
        m.BreedFemale = kBreed;
        const double amounts[3] = {0.8, 1.8, 10};
        for (int k = 1; k <= 3; ++k) {
            grid.setTextMatrix(2, k, text(m.DietTable(k, 0)));
            grid.setTextMatrix(3, k, text(amounts[k - 1]));
            grid.setTextMatrix(4, k, text(m.DietTable(k, 1)));
            for (int r = 2; r <= 14; ++r) grid.setTextMatrix(r + 3, k, text(m.DietTable(k, r)));
        }
        ReadFeedProgramGrid(m, 2, grid, FeedProgramBoxes{{}, "3"});
        for (int d = 1; d <= 3; ++d)
            for (int r = 1; r <= 15; ++r) m.EnzTestBase(d, r) = m.DietTable(d, r);
        m.DietChangeBasis = 1;

        grow(m, birds);
        weight = m.FinalWeight * 1000;
        feedGain = m.FeedGain;
        boxes = CalibrationBoxes{text(weight / 1000), text(feedGain), std::to_string(birds.age), "3", sex};

        // The location's curves as they stand before the calibration.
        for (int i = 0; i <= 3; ++i) {
            m.GrowthParam(1, i) = testing::kDefaultCurve.male[i];
            m.GrowthParam(2, i) = testing::kDefaultCurve.female[i];
        }
        m.MaintAdj(1) = 0.03;
        m.MaintAdj(2) = 0.04;
        m.DietChangeBasis = 0;
        m.CalibMode = 1;
        m.FlockSex = kMixed;
    }

    void grow(DataModel& m, FarmBirds birds) const {
        for (int s = 1; s <= 2; ++s) {
            for (int i = 0; i <= 3; ++i) m.GrowthParam(s, i) = kBreedCurve[s][i];
            m.GrowthParam(s, 1) *= birds.exponent;
            m.GrowthParam(s, 3) *= birds.rate;
            m.MaintAdj(s) = birds.maintAdj;
        }
        m.FlockSex = sex;
        m.TargetKind = 3;
        m.TargetValue = birds.age;
        ASSERT_EQ(RunGrowthModel(m).outcome, GrowthOutcome::Reached);
    }

    CalibrationResult calibrate() { return CalibrateFlock(m(), 1, boxes, grid); }

    // The preparation of the fit (mode 1) without the search.
    void prepare(CalibrationFit& fit) {
        DataModel& m = *model;
        fit.CalibTargetWeight = weight;
        fit.enteredFeedGain = feedGain;
        m.SavedFlockSex = sex;
        m.CalibTargetAge = std::stod(boxes.Text5);
        m.DietChangeBasis = 1;
        SetBreedGrowthParams(m);
        ASSERT_EQ(CheckFeedIntakeFit(m, fit), FeedIntakeFit::Prepared);
        for (int k = 1; k <= 5; ++k) {
            m.OptLowLimit(k) = k == 5 ? 4 : 50;
            m.OptHighLimit(k) = k == 5 ? 250 : (k == 2 || k == 4 ? 200 : 150);
        }
    }
};

struct Curves {
    double param[3][4];
    double maint[3];
    explicit Curves(const DataModel& m) {
        for (int s = 1; s <= 2; ++s) {
            for (int i = 0; i <= 3; ++i) param[s][i] = m.GrowthParam(s, i);
            maint[s] = m.MaintAdj(s);
        }
    }
    void expectEqual(const DataModel& m) const {
        for (int s = 1; s <= 2; ++s) {
            for (int i = 0; i <= 3; ++i) EXPECT_EQ(m.GrowthParam(s, i), param[s][i]) << s << " " << i;
            EXPECT_EQ(m.MaintAdj(s), maint[s]) << s;
        }
    }
};

// The fitted curves alone grow the farm's flock of `sex` to its weight at its age and feed-to-gain.
void expectFittedCurvesGrowTheFlock(int sex, const FarmBirds& birds, const CalibrationResult& r) {
    Calibration fresh(sex, birds);
    DataModel& f = fresh.m();
    for (int s = 1; s <= 2; ++s) {
        for (int i = 0; i <= 3; ++i) f.GrowthParam(s, i) = r.growthParam[s][i];
        f.MaintAdj(s) = r.maintAdj[s];
    }
    f.FlockSex = sex;
    f.DietChangeBasis = 1;
    f.TargetKind = 1;
    f.TargetValue = fresh.weight;
    ASSERT_EQ(RunGrowthModel(f).outcome, GrowthOutcome::Reached);
    EXPECT_LT(std::abs(f.FinalAge - birds.age), kCalibAgeLimit);
    EXPECT_LT(std::abs(f.FeedGain - fresh.feedGain), kCalibFeedGainLimit);
}

// ---- The whole fit ----

TEST(CalibrationFit, FindsAgainAFarmFlockGrownOnShiftedBreedCurves) {
    const FarmBirds farms[] = {{1.03, 0.97, 0.08, 40}, {0.95, 1.05, 0.02, 35}};
    for (const FarmBirds& birds : farms) {
        for (const int sex : {kMales, kFemales, kMixed}) {
            SCOPED_TRACE("sex " + std::to_string(sex) + ", " + std::to_string(birds.age) + " days");
            Calibration c(sex, birds);
            std::vector<int> colours;
            const auto recolour = [&](int rgb) { colours.push_back(rgb); };
            const CalibrationResult r = CalibrateFlock(c.m(), 1, c.boxes, c.grid, recolour);
            const std::vector<int> stages = {kCalibColourPrepared, kCalibColourSearching,
                                             kCalibColourAdjusting, kCalibColourSearching,
                                             kCalibColourAdjusting};
            EXPECT_EQ(colours, stages);
            ASSERT_EQ(r.end, CalibrationEnd::Accepted)
                << "age " << r.ageDifference << ", feed-to-gain " << r.feedGainDifference;
            EXPECT_LT(std::abs(r.ageDifference), kCalibAgeLimit);
            EXPECT_LT(std::abs(r.feedGainDifference), kCalibFeedGainLimit);
            EXPECT_GT(r.growouts, 50);
            // The fitted curves are in place, and the model is left with the calibration flock
            // grown on them to its final weight.
            for (int s = 1; s <= 2; ++s) {
                for (int i = 0; i <= 3; ++i) EXPECT_EQ(c.m().GrowthParam(s, i), r.growthParam[s][i]);
                EXPECT_EQ(c.m().MaintAdj(s), r.maintAdj[s]);
            }
            EXPECT_EQ(c.m().FlockSex, sex);
            EXPECT_NEAR(c.m().BodyWeight(sex, c.m().MarketDay), c.weight, 1e-6);
            EXPECT_EQ(c.m().DietChangeBasis, 0);

            // The fitted curves alone grow the farm's flock to its weight at its age and feed-to-gain.
            ASSERT_NO_FATAL_FAILURE(expectFittedCurvesGrowTheFlock(sex, birds, r));
        }
    }
}

// Mixed flocks whose males and females convert feed almost alike, as this growth model grows them:
// the fit splits the flock's feed-to-gain between the sexes as they really differ, so that both
// halves can reach their targets. A fixed split that made the males 3 % better than the females
// left the first three unfitted, with the males' maintenance pinned on its lower bound.
TEST(CalibrationFit, FindsAgainMixedFlocksOnShiftedCurves) {
    const FarmBirds farms[] = {
        {0.98, 0.95, 0.02, 35}, {1.02, 0.95, 0.02, 42}, {1.05, 1.05, 0.02, 35}, {0.95, 1.05, 0.08, 49}};
    for (const FarmBirds& birds : farms) {
        SCOPED_TRACE("exponent x " + text(birds.exponent) + ", rate x " + text(birds.rate) + ", " +
                     std::to_string(birds.age) + " days");
        // The preparation gives each sex the feed-to-gain it has in the farm's flock.
        Calibration prepared(kMixed, birds);
        auto truth = std::make_unique<DataModel>(prepared.m());
        truth->DietChangeBasis = 1;
        prepared.grow(*truth, birds);
        CalibrationFit fit;
        prepared.prepare(fit);
        for (const int s : {kMales, kFemales}) {
            const double fg = truth->FeedIntake(s, 99) * 1000 / truth->BodyWeight(s, truth->MarketDay);
            EXPECT_NEAR(prepared.m().CalibFeedGain(s), fg, 0.002 * fg) << "sex " << s;
        }

        Calibration c(kMixed, birds);
        const CalibrationResult r = c.calibrate();
        ASSERT_EQ(r.end, CalibrationEnd::Accepted)
            << "age " << r.ageDifference << ", feed-to-gain " << r.feedGainDifference;

        ASSERT_NO_FATAL_FAILURE(expectFittedCurvesGrowTheFlock(kMixed, birds, r));
    }
}

// A feed-to-gain far from anything the breed can reach within the fit's bounds is not accepted; the
// location keeps its curves and the result still holds curves that grow.
TEST(CalibrationFit, UnreachableFeedGainIsNotAccepted) {
    for (const double factor : {0.5, 2.7}) {
        for (const int sex : {kMales, kMixed}) {
            SCOPED_TRACE("feed-to-gain x " + std::to_string(factor) + ", sex " + std::to_string(sex));
            Calibration c(sex, FarmBirds{});
            c.boxes.Text4 = text(c.feedGain * factor);
            const Curves before(c.m());
            const CalibrationResult r = c.calibrate();
            EXPECT_EQ(r.end, CalibrationEnd::NotAccepted);
            EXPECT_FALSE(r.accepted());
            EXPECT_TRUE(std::abs(r.ageDifference) >= kCalibAgeLimit ||
                        std::abs(r.feedGainDifference) >= kCalibFeedGainLimit);
            before.expectEqual(c.m());
            for (int s = 1; s <= 2; ++s) {
                for (int i = 0; i <= 3; ++i) EXPECT_TRUE(std::isfinite(r.growthParam[s][i]));
                EXPECT_GT(r.growthParam[s][0], 0);
                EXPECT_GT(r.growthParam[s][1], 0);
                EXPECT_GT(r.growthParam[s][2], 0);
                EXPECT_GT(r.growthParam[s][3], 0);
                // Within the search's bounds, or a gradient step beyond them.
                EXPECT_GE(r.maintAdj[s], 0.004);
                EXPECT_LE(r.maintAdj[s], 0.25 * 1.001);
            }
        }
    }
}

TEST(CalibrationFit, UnusableTargetsRunNothing) {
    struct Case {
        const char* what;
        CalibrationBoxes boxes;
    };
    const Case cases[] = {
        {"no weight", {"0", "1.5", "40", "3", kMales}},
        {"no feed-to-gain", {"3", "", "40", "3", kMales}},
        {"no age", {"3", "1.5", "0", "3", kMales}},
        {"older than the fit grows", {"3", "1.5", "70.5", "3", kMales}},
        {"no diets", {"3", "1.5", "40", "0", kMales}},
        {"more diets than there are", {"3", "1.5", "40", "6", kMales}},
        {"no sex", {"3", "1.5", "40", "3", -1}},
    };
    for (const Case& k : cases) {
        Calibration c(kMales, FarmBirds{});
        const Curves before(c.m());
        const CalibrationResult r = CalibrateFlock(c.m(), 1, k.boxes, c.grid);
        EXPECT_EQ(r.end, CalibrationEnd::TargetsInvalid) << k.what;
        EXPECT_EQ(r.growouts, 0) << k.what;
        EXPECT_EQ(c.m().FlockSex, kMixed) << k.what;
        before.expectEqual(c.m());
    }
}

TEST(CalibrationFit, AFailedStandardGrowoutFitsNothing) {
    Calibration c(kMales, FarmBirds{});
    c.grid.setTextMatrix(4, 1, "2000");  // below what a first diet needs to grow on
    c.m().EnzTestBase(1, 1) = 2000;
    const Curves before(c.m());
    const CalibrationResult r = c.calibrate();
    EXPECT_EQ(r.end, CalibrationEnd::GrowoutFailed);
    EXPECT_EQ(r.lastRun.outcome, GrowthOutcome::FirstDietEnergyLow);
    EXPECT_EQ(r.growouts, 1);
    before.expectEqual(c.m());
    EXPECT_EQ(c.m().DietChangeBasis, 0);
}

// ---- The objective ----

TEST(CalibrationObjective, ScoresTheTrialCurveAtTheTargetAge) {
    Calibration c(kMales, FarmBirds{1.02, 1, 0.07, 40});
    CalibrationFit fit;
    c.prepare(fit);
    DataModel& m = c.m();
    m.FlockSex = kMales;
    for (int k = 1; k <= 5; ++k) fit.CalibTrialParam(k) = 100;

    // The start point is the base curve with a maintenance adjustment of 0.1.
    CalibrationObjective(m, fit);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(m.GrowthParam(kMales, i), m.OptPass(i + 1));
    EXPECT_EQ(m.MaintAdj(kMales), 0.1);
    EXPECT_EQ(m.BodyWeight(kMales, 0), m.OptPass(1));

    // The score reads the growout at the target age: the day's feed up to the age rounded (a half
    // to the even day) and the weight on the segment from that day, or from day 69 at the end.
    struct Case {
        double age;
        int marketDay, segment;
    };
    for (const Case k :
         {Case{41.5, 42, 42}, Case{42.5, 42, 42}, Case{40.2, 40, 40}, Case{69.7, 70, 69}, Case{70, 70, 69}}) {
        m.CalibTargetAge = k.age;
        CalibrationObjective(m, fit);
        EXPECT_EQ(m.MarketDay, k.marketDay) << k.age;
        double feed = 0;
        for (int d = 1; d <= k.marketDay; ++d) feed += m.FeedIntake(kMales, d);
        const double w0 = m.BodyWeight(kMales, k.segment), w1 = m.BodyWeight(kMales, k.segment + 1);
        const double wt = w0 + (w1 - w0) * (k.age - k.segment);
        EXPECT_NEAR(m.FeedGainCalc, feed * 1000 / wt, 1e-12) << k.age;
        const double fg = m.FeedGainCalc - m.CalibFeedGain(kMales);
        const double dw = (wt - m.BodyWeight(kMales, 100)) / 100;
        EXPECT_NEAR(fit.CalibObjective, 500000 * fg * fg + 1000 * dw * dw + 1000 * m.CalibSexTerm(kMales, 0),
                    1e-9 * fit.CalibObjective)
            << k.age;
    }
}

TEST(CalibrationObjective, AFailedGrowoutScoresTheWorstAndIsNeverKept) {
    Calibration c(kMales, FarmBirds{});
    CalibrationFit fit;
    c.prepare(fit);
    DataModel& m = c.m();
    m.FlockSex = kMales;
    for (int k = 1; k <= 5; ++k) fit.CalibTrialParam(k) = 100;
    m.SimplexFirstValue = 0;  // no best yet: anything scored counts as better
    CalibrationObjective(m, fit);
    const double best = m.SimplexFirstValue;
    EXPECT_EQ(best, fit.CalibObjective);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(m.CalibSexValue(kMales, i), m.OptPass(i + 1));

    for (int d = 1; d <= 3; ++d) m.DietTable(d, 1) = 2000;
    fit.CalibTrialParam(2) = 120;
    CalibrationObjective(m, fit);
    EXPECT_EQ(fit.CalibObjective, 1e10);
    EXPECT_FALSE(m.GrowthError);
    EXPECT_EQ(m.SimplexFirstValue, best);
    EXPECT_EQ(m.CalibSexValue(kMales, 1), m.OptPass(2));
}

// ---- The search and its matrix routines ----

constexpr int kN = 5;
int packedAt(int i, int r) { return 1 + (i - 1) * (2 * kN + 2 - i) / 2 + (r - i); }

// The matrix U'DU held in the fit's packed factors.
double fromFactors(const CalibrationFit& fit, int i, int j) {
    double sum = 0;
    for (int k = 1; k <= std::min(i, j); ++k) {
        const double uki = k == i ? 1 : fit.CalibMatrix(packedAt(k, i));
        const double ukj = k == j ? 1 : fit.CalibMatrix(packedAt(k, j));
        sum += uki * fit.CalibMatrix(packedAt(k, k)) * ukj;
    }
    return sum;
}

double spd(int i, int j) { return 1.0 / (i + j - 1) + (i == j ? 1 : 0) + 0.3 * (i == j ? i : 0); }

TEST(CalibMinimiser, FactorsAndSolvesASymmetricPositiveMatrix) {
    CalibrationFit fit;
    for (int i = 1; i <= kN; ++i)
        for (int r = i; r <= kN; ++r) fit.CalibMatrix(packedAt(i, r)) = spd(i, r);
    FactorCalibMatrix(fit);
    for (int i = 1; i <= kN; ++i)
        for (int j = 1; j <= kN; ++j) EXPECT_NEAR(fromFactors(fit, i, j), spd(i, j), 1e-12) << i << j;

    const double g[kN + 1] = {0, 3, -1, 0.5, 2, -4};
    for (int i = 1; i <= kN; ++i) fit.gradient(i) = g[i];
    SolveCalibDirection(fit);
    for (int i = 1; i <= kN; ++i) {
        double bd = 0;
        for (int j = 1; j <= kN; ++j) bd += spd(i, j) * fit.direction(j);
        EXPECT_NEAR(bd, -g[i], 1e-12) << i;
    }

    // The identity factorises to itself, and its direction is the steepest descent.
    InitCalibMatrix(fit);
    FactorCalibMatrix(fit);
    SolveCalibDirection(fit);
    for (int i = 1; i <= kN; ++i) EXPECT_EQ(fit.direction(i), -g[i]);
}

TEST(CalibMinimiser, RankOneUpdateOfTheFactors) {
    Dbl<5> z;
    const double zs[kN + 1] = {0, 1, -2, 0.5, 3, -1};
    for (int i = 1; i <= kN; ++i) z(i) = zs[i];
    for (const double sigma : {0.7, -0.02}) {
        CalibrationFit fit;
        for (int i = 1; i <= kN; ++i)
            for (int r = i; r <= kN; ++r) fit.CalibMatrix(packedAt(i, r)) = spd(i, r);
        FactorCalibMatrix(fit);
        EXPECT_TRUE(UpdateCalibFactors(fit, sigma, z)) << sigma;
        for (int i = 1; i <= kN; ++i)
            for (int j = 1; j <= kN; ++j)
                EXPECT_NEAR(fromFactors(fit, i, j), spd(i, j) + sigma * zs[i] * zs[j], 1e-12) << sigma;
    }
    // An update that would leave the matrix indefinite starts the approximation afresh.
    CalibrationFit fit;
    InitCalibMatrix(fit);
    EXPECT_FALSE(UpdateCalibFactors(fit, -1, z));
    for (int i = 1; i <= kN; ++i)
        for (int j = 1; j <= kN; ++j) EXPECT_EQ(fromFactors(fit, i, j), i == j ? 1 : 0);
}

TEST(CalibMinimiser, FindsTheLowestPointOfABowlWithinTheBounds) {
    auto m = std::make_unique<DataModel>();
    CalibrationFit fit;
    const double low[kN + 1] = {0, 50, 50, 50, 50, 4}, high[kN + 1] = {0, 150, 200, 150, 200, 250};
    // The last centre lies beyond its bound: the search ends on the bound.
    const double centre[kN + 1] = {0, 120, 80, 60, 150, 300}, weight[kN + 1] = {0, 1, 3, 0.5, 2, 1};
    for (int k = 1; k <= kN; ++k) {
        m->OptLowLimit(k) = low[k];
        m->OptHighLimit(k) = high[k];
        fit.CalibTrialParam(k) = 100;
    }
    fit.CalibSexPair(kMales) = 1000;
    long evaluations = 0;
    const auto bowl = [&] {
        ++evaluations;
        double f = 0;
        for (int k = 1; k <= kN; ++k) f += weight[k] * std::pow(fit.CalibTrialParam(k) - centre[k], 2);
        fit.CalibObjective = f;
    };
    MinimiseCalibObjective(*m, fit, kMales, bowl);
    const double expected[kN + 1] = {0, 120, 80, 60, 150, 250};
    // Forward differences a thousandth of a parameter wide leave it within that of the minimum.
    for (int k = 1; k <= kN; ++k) EXPECT_NEAR(fit.CalibTrialParam(k), expected[k], expected[k] / 1000) << k;
    EXPECT_NEAR(fit.CalibPrevObjective, 2500, 0.1);
    EXPECT_LT(evaluations, 5000);

    // A point outside the bounds is moved onto them; one on a bound stays.
    fit.CalibTrialParam(1) = 10;
    fit.CalibTrialParam(2) = 50;
    fit.CalibTrialParam(5) = 251;
    ClampCalibParams(*m, fit);
    EXPECT_EQ(fit.CalibTrialParam(1), 50);
    EXPECT_EQ(fit.CalibTrialParam(2), 50);
    EXPECT_EQ(fit.CalibTrialParam(5), 250);
}

// ---- Targets, reference curves and the direct adjustment ----

TEST(CalibrationSupport, BaseCurvesAreTheMeanOfTheTwoBreeds) {
    auto m = std::make_unique<DataModel>();
    m->BreedMale = 3;
    m->BreedFemale = 5;
    const double males3[4] = {40, 0.8, 5.0, 0.06}, males5[4] = {44, 0.9, 5.4, 0.07};
    for (int i = 0; i <= 3; ++i) {
        m->BreedParams(i, kMales, 3) = males3[i];
        m->BreedParams(i, kMales, 5) = males5[i];
    }
    // The female breed has no female curve: the program's own one stands in.
    SetBreedGrowthParams(*m);
    const double expected[9] = {0, 42, 0.85, 5.2, 0.065, 42.2, 0.823964, 4.854755, 0.073568};
    for (int i = 1; i <= 8; ++i) EXPECT_NEAR(m->OptPass(i), expected[i], 1e-12) << i;

    // A male breed without a curve brings in the built-in breeds: the males' base of an earlier
    // calibration stands, and without one the two breeds' built-in curves give it.
    for (const bool earlier : {true, false}) {
        auto fresh = std::make_unique<DataModel>();
        fresh->BreedMale = 3;
        fresh->BreedFemale = 5;
        if (earlier)
            for (int i = 1; i <= 4; ++i) fresh->OptPass(i) = expected[i];
        SetBreedGrowthParams(*fresh);
        EXPECT_EQ(fresh->BreedCount, 14);
        for (int i = 0; i <= 3; ++i) {
            const double builtIn = (fresh->BreedParams(i, kMales, 3) + fresh->BreedParams(i, kMales, 5)) / 2;
            EXPECT_EQ(fresh->OptPass(i + 1), earlier ? expected[i + 1] : builtIn) << i;
            EXPECT_EQ(fresh->OptPass(i + 5),
                      (fresh->BreedParams(i, kFemales, 3) + fresh->BreedParams(i, kFemales, 5)) / 2);
        }
        EXPECT_GT(fresh->OptPass(2), 0);
    }
}

TEST(CalibrationSupport, FeedGainOfEachSexFromTheEnteredOne) {
    auto m = std::make_unique<DataModel>();
    m->BodyWeight(0, 100) = 2500;
    m->BodyWeight(1, 100) = 2700;
    m->BodyWeight(2, 100) = 2300;
    for (const int sex : {kMixed, kMales, kFemales}) {
        m->SavedFlockSex = sex;
        const SexFeedGainFactors a = IntakeQuadratic(*m, 1.7);
        EXPECT_NEAR(a.females, 1.025004, 1e-6);
        EXPECT_NEAR(a.males, 0.974996, 1e-6);
        EXPECT_EQ(m->CalibFeedGain(sex), 1.7) << sex;
        if (sex == kMales) {
            EXPECT_NEAR(m->CalibFeedGain(0), 1.7 / a.males, 1e-12);
        } else if (sex == kFemales) {
            EXPECT_NEAR(m->CalibFeedGain(0), 1.7 / a.females, 1e-12);
        }
        // The mixed flock eats what its two halves eat.
        EXPECT_NEAR(2 * m->CalibFeedGain(0) * 2500, m->CalibFeedGain(1) * 2700 + m->CalibFeedGain(2) * 2300,
                    1e-9)
            << sex;
    }
}

// The sexes' feed-to-gain in the standard growout at the flock's age, each over the mixed flock's
// (both halves together); a sex that ate or grew nothing by then gives no split.
TEST(CalibrationSupport, SexSplitFromTheStandardGrowoutAtTheFlocksAge) {
    auto m = std::make_unique<DataModel>();
    Dbl<2, kMaxDay> standard;
    for (int d = 0; d <= 70; ++d) {
        standard(1, d) = 40 + 60 * d;
        standard(2, d) = 40 + 50 * d;
        m->FeedIntake(1, d) = 0.1;
        m->FeedIntake(2, d) = 0.08;
    }
    const auto a = StandardFeedGainFactors(*m, standard, 40.5);
    ASSERT_TRUE(a.has_value());
    const double males = 4.05 / 2470, females = 3.24 / 2065, mixed = (4.05 + 3.24) / (2470 + 2065);
    EXPECT_NEAR(a->males, males / mixed, 1e-12);
    EXPECT_NEAR(a->females, females / mixed, 1e-12);

    // Applied to a mixed flock of 1.6: the males' target follows the factor and the flock's feed is
    // its two halves' feed.
    m->SavedFlockSex = kMixed;
    m->BodyWeight(0, 100) = 2500;
    m->BodyWeight(1, 100) = 2700;
    m->BodyWeight(2, 100) = 2300;
    SplitFeedGain(*m, 1.6, *a);
    EXPECT_NEAR(m->CalibFeedGain(1), 1.6 * males / mixed, 1e-12);
    EXPECT_NEAR(2 * 1.6 * 2500, m->CalibFeedGain(1) * 2700 + m->CalibFeedGain(2) * 2300, 1e-9);

    for (int d = 0; d <= 70; ++d) m->FeedIntake(2, d) = 0;
    EXPECT_FALSE(StandardFeedGainFactors(*m, standard, 40.5).has_value());
}

// Observed weights scale the base curve between observations, whatever weight unit they were
// entered in; a missing weight takes the calibration sex's ratio.
TEST(CalibrationSupport, ReferenceCurvesFromObservedWeightsInEveryUnit) {
    const int ages[4] = {0, 7, 21, 35};
    const double ratio[3][4] = {{0, 1.07, 0.97, 1.03}, {0, 1.10, 0.95, 1.02}, {0, 1.15, 0.90, 1.05}};
    for (const int unit : {0, 1, 2}) {
        auto m = std::make_unique<DataModel>();
        m->Units(1) = unit;
        m->SavedFlockSex = kMales;
        for (int s = 1; s <= 2; ++s)
            for (int i = 0; i <= 3; ++i) m->GrowthParam(s, i) = kBreedCurve[s][i];
        GrowthCurveTable(*m);
        m->ObservedCount = 3;
        for (int k = 1; k <= 3; ++k) {
            m->ObservedAge(k) = ages[k];
            for (int s = 0; s <= 2; ++s) {
                const double kg = ratio[s][k] * m->BodyWeight(s, ages[k]) / 1000;
                m->ObservedWeights(s, k) = ConvertWeight(*m, 2, kg);
            }
        }
        m->ObservedWeights(kFemales, 2) = 0;
        FitIntakeCurve(*m);
        for (int s = 0; s <= 2; ++s)
            for (int d = 1; d <= 70; ++d) {
                const int k = d <= 7 ? 1 : d <= 21 ? 2 : 3;
                const double r = s == kFemales && k == 2 ? ratio[kMales][2] : ratio[s][k];
                EXPECT_NEAR(m->CalibSexTerm(s, d), r * m->BodyWeight(s, d), 1e-9 * m->BodyWeight(s, d))
                    << "unit " << unit << ", sex " << s << ", day " << d;
            }
    }
}

TEST(CalibrationSupport, TargetsOfEverySexFromTheCalibrationFlock) {
    for (const int sex : {kMixed, kMales, kFemales}) {
        Calibration c(sex, FarmBirds{1.02, 0.98, 0.06, 38});
        CalibrationFit fit;
        c.prepare(fit);
        const DataModel& m = c.m();
        EXPECT_DOUBLE_EQ(m.BodyWeight(sex, 100), c.weight) << sex;
        EXPECT_EQ(m.CalibFeedGain(sex), c.feedGain) << sex;
        for (int s = 0; s <= 2; ++s)
            EXPECT_NEAR(m.FeedIntake(s, 100), m.BodyWeight(s, 100) * m.CalibFeedGain(s), 1e-9) << sex;
        EXPECT_NEAR(m.BodyWeight(0, 100), (m.BodyWeight(1, 100) + m.BodyWeight(2, 100)) / 2, 1e-9) << sex;
        // The reference curve of the flock's sex passes close to its target weight at its age.
        EXPECT_NEAR(weightAtAge(m.CalibSexTerm, sex, 38, 38.0), c.weight, 0.01 * c.weight) << sex;
    }
}

TEST(CalibrationSupport, DirectAdjustmentKeepsTheBestGrowoutItMade) {
    Calibration c(kMales, FarmBirds{});
    CalibrationFit fit;
    c.prepare(fit);
    DataModel& m = c.m();
    fit.CalibPair(1) = -0.84;
    fit.CalibPair(2) = 0.008;
    fit.CalibTolerance(kMales, 1) = m.CalibTargetAge * 0.005;
    fit.CalibTolerance(kMales, 2) = m.FeedIntake(kMales, 100) * 0.003;
    // The farm's own curve with a flatter exponent: the flock comes in late.
    m.FlockSex = kMales;
    for (int i = 0; i <= 3; ++i) m.GrowthParam(kMales, i) = kBreedCurve[kMales][i];
    m.GrowthParam(kMales, 1) *= 0.985;
    m.MaintAdj(kMales) = 0.05;
    SetSexCalibValue(m);
    SetCalibWeightTarget(m);
    RunGrowthModel(m);
    const double lateBy = m.FinalAge - m.CalibTargetAge;
    ASSERT_GT(lateBy, 0.5);

    CalibFitReport(m, fit, kMales);
    EXPECT_LE(fit.growouts, 9);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(m.GrowthParam(kMales, i), m.CalibSexValue(kMales, i));
    EXPECT_EQ(m.MaintAdj(kMales), m.CalibSexValue(kMales, 4));
    RunGrowthModel(m);
    EXPECT_LT(std::abs(m.FinalAge - m.CalibTargetAge), lateBy / 2);
    EXPECT_GT(m.GrowthParam(kMales, 1), kBreedCurve[kMales][1] * 0.985);
}

}  // namespace
}  // namespace avistrel
