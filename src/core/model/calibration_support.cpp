// Around the calibration fit: base curves from the breeds, targets and reference curves, the
// reference deviation of a trial growout, and the direct adjustment after each sex's search.
#include "core/model/calibration_support.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/data/breeds.h"
#include "core/data/units.h"

namespace avistrel {
namespace {

constexpr int kLastCurveDay = 70;  // the fit's growouts and reference curves end on day 70

// The program's own female growth curve, for a female breed without one.
constexpr double kFemaleCurve[4] = {42.2, 0.823964, 4.854755, 0.073568};

bool hasCurve(const DataModel& m, int sex, int breed) {
    return Dbl<3, 2, 35>::inBounds(1, sex, breed) && m.BreedParams(1, sex, breed) != 0;
}

double breedParam(const DataModel& m, int i, int sex, int breed) {
    return Dbl<3, 2, 35>::inBounds(i, sex, breed) ? m.BreedParams(i, sex, breed) : 0.0;
}

// OptPass(first .. first + 3) = the mean of the two breeds' curves of `sex`.
void meanBreedCurve(DataModel& m, int sex, int first) {
    for (int i = 0; i < 4; ++i)
        m.OptPass(first + i) =
            (breedParam(m, i, sex, m.BreedFemale) + breedParam(m, i, sex, m.BreedMale)) * 0.5;
}

}  // namespace

GrowthRunStatus calibrationGrowout(DataModel& m, CalibrationFit& fit) {
    ++fit.growouts;
    return RunGrowthModel(m);
}

void SetBreedGrowthParams(DataModel& m) {
    if (hasCurve(m, kMales, m.BreedMale)) {
        meanBreedCurve(m, kMales, 1);
    } else {
        LoadBuiltInBreeds(m);
        // A base left from an earlier calibration stands; without one the built-in curves of the
        // two breeds (or the general breed's, for breeds the table does not hold) give it, since a
        // curve of zeros cannot be grown.
        if (m.OptPass(2) == 0 || m.OptPass(3) == 0) {
            if (hasCurve(m, kMales, m.BreedMale) && hasCurve(m, kMales, m.BreedFemale)) {
                meanBreedCurve(m, kMales, 1);
            } else {
                for (int i = 0; i < 4; ++i) m.OptPass(i + 1) = m.BreedParams(i, kMales, 0);
            }
        }
    }
    if (hasCurve(m, kFemales, m.BreedFemale)) {
        meanBreedCurve(m, kFemales, 5);
    } else {
        for (int i = 0; i < 4; ++i) m.OptPass(i + 5) = kFemaleCurve[i];
    }
}

void GrowthCurveTable(DataModel& m) {
    m.BodyWeight(1, 0) = m.GrowthParam(1, 0);
    m.BodyWeight(2, 0) = m.GrowthParam(2, 0);
    m.BodyWeight(0, 0) = (m.BodyWeight(1, 0) + m.BodyWeight(2, 0)) / 2;
    for (int t = 1; t <= kLastCurveDay; ++t) {
        for (int s = 1; s <= 2; ++s) {
            const double W0 = m.GrowthParam(s, 0), mExp = m.GrowthParam(s, 1);
            const double L = m.GrowthParam(s, 2), B = m.GrowthParam(s, 3);
            m.BodyWeight(s, t) = W0 * std::exp(L * (1 - std::exp(-B * std::pow(t, mExp))));
        }
        m.BodyWeight(0, t) = (m.BodyWeight(1, t) + m.BodyWeight(2, t)) / 2;
    }
}

double ScaleIntakeTable(const DataModel& m, int sex, int row) {
    return ConvertWeight(m, 1, m.ObservedWeights(sex, row)) * 1000;
}

void FitIntakeCurve(DataModel& m) {
    GrowthCurveTable(m);
    const int count = std::clamp(m.ObservedCount, 0, Int<100>::upper());
    if (count == 0) return;
    const int cs = m.SavedFlockSex;
    // ratio(k, s): observed over curve weight at the observation's age; 0 when the observation
    // gives none (no weight, or an age outside the curve).
    const auto ratio = [&](int k, int s) {
        const int age = m.ObservedAge(k);
        if (age < 0 || age > kLastCurveDay) return 0.0;
        const double observed = ScaleIntakeTable(m, s, k);
        const double curve = m.BodyWeight(s, age);
        if (observed <= 0 || !(curve > 0)) return 0.0;
        return observed / curve;
    };
    for (int s = 0; s <= 2; ++s) {
        double r = 0;
        int lastDay = 0;
        for (int k = 1; k <= count; ++k) {
            r = ratio(k, s);
            if (r == 0) r = ratio(k, cs);
            const int from = std::max(1, m.ObservedAge(k - 1) + 1);
            const int to = std::min(kLastCurveDay, m.ObservedAge(k));
            for (int d = from; d <= to; ++d) m.CalibSexTerm(s, d) = r * m.BodyWeight(s, d);
            lastDay = std::max(lastDay, to);
        }
        for (int d = lastDay + 1; d <= kLastCurveDay; ++d) m.CalibSexTerm(s, d) = r * m.BodyWeight(s, d);
    }
}

void SplitFeedGain(DataModel& m, double enteredFeedGain, const SexFeedGainFactors& a) {
    const double FG = enteredFeedGain;
    const double W0 = m.BodyWeight(0, 100), W1 = m.BodyWeight(1, 100), W2 = m.BodyWeight(2, 100);
    Dbl<2>& F = m.CalibFeedGain;
    switch (m.SavedFlockSex) {
        case kMales:
            F(1) = FG;
            F(0) = FG / a.males;
            F(2) = (2 * F(0) * W0 - W1 * F(1)) / W2;
            break;
        case kFemales:
            F(2) = FG;
            F(0) = FG / a.females;
            F(1) = (2 * F(0) * W0 - W2 * F(2)) / W1;
            break;
        default:
            F(0) = FG;
            F(1) = FG * a.males;
            F(2) = (2 * F(0) * W0 - W1 * F(1)) / W2;
            break;
    }
}

SexFeedGainFactors IntakeQuadratic(DataModel& m, double enteredFeedGain) {
    const double W = m.BodyWeight(0, 100) / 1000;
    const double q = -0.003526308 * W * W + 0.028721086 * W + 1.000245;
    SexFeedGainFactors a;
    a.females = (q + 1) / 2;
    a.males = 2 - a.females;
    SplitFeedGain(m, enteredFeedGain, a);
    return a;
}

std::optional<SexFeedGainFactors> StandardFeedGainFactors(const DataModel& m, const Dbl<2, kMaxDay>& standard,
                                                          double age) {
    const int A = std::clamp(static_cast<int>(std::floor(age)), 0, kLastCurveDay - 1);
    const double part = age - A;
    double feed[3], weight[3];
    for (int s = 1; s <= 2; ++s) {
        feed[s] = part * m.FeedIntake(s, A + 1);
        for (int d = 1; d <= A; ++d) feed[s] += m.FeedIntake(s, d);
        weight[s] = weightAtAge(standard, s, A, age);
        if (!(feed[s] > 0) || !(weight[s] > 0) || !std::isfinite(feed[s]) || !std::isfinite(weight[s]))
            return std::nullopt;
    }
    // The mixed flock is the two halves together.
    const double mixed = (feed[1] + feed[2]) / (weight[1] + weight[2]);
    SexFeedGainFactors a;
    a.males = feed[1] / weight[1] / mixed;
    a.females = feed[2] / weight[2] / mixed;
    return a;
}

double weightAtAge(const Dbl<2, kMaxDay>& table, int sex, int from, double age) {
    const int a = std::min(from, kLastCurveDay - 1);
    return table(sex, a) + (table(sex, a + 1) - table(sex, a)) * (age - a);
}

FeedIntakeFit CheckFeedIntakeFit(DataModel& m, CalibrationFit& fit) {
    for (int i = 0; i <= 3; ++i) {
        m.GrowthParam(1, i) = m.OptPass(i + 1);
        m.GrowthParam(2, i) = m.OptPass(i + 5);
    }
    m.MaintAdj(1) = 0.05;
    m.MaintAdj(2) = 0.05;
    m.BodyWeight(1, 0) = m.GrowthParam(1, 0);
    m.BodyWeight(2, 0) = m.GrowthParam(2, 0);

    m.TargetValue = kLastCurveDay;
    m.TargetKind = 3;
    fit.standardRun = calibrationGrowout(m, fit);
    if (m.GrowthError) return FeedIntakeFit::GrowoutFailed;

    m.BodyWeight(0, 0) = (m.BodyWeight(1, 0) + m.BodyWeight(2, 0)) / 2;
    Dbl<2, kMaxDay> standard;
    for (int s = 0; s <= 2; ++s)
        for (int d = 0; d <= kLastCurveDay; ++d) {
            standard(s, d) = m.BodyWeight(s, d);
            m.CalibSexTerm(s, d) = standard(s, d);
        }
    const int cs = m.SavedFlockSex;
    int targetDay = kLastCurveDay;
    for (int d = 1; d <= kLastCurveDay; ++d)
        if (standard(cs, d) > fit.CalibTargetWeight) {
            targetDay = d;
            break;
        }

    const double age = m.CalibTargetAge;
    const int A = static_cast<int>(std::floor(age));
    const double r = fit.CalibTargetWeight / weightAtAge(standard, cs, A, age);
    for (int s = 0; s <= 2; ++s)
        for (int d = 1; d <= kLastCurveDay; ++d)
            m.CalibSexTerm(s, d) = standard(s, 0) + r * (standard(s, d) - standard(s, 0));
    if (m.ObservedCount > 0) FitIntakeCurve(m);

    double eaten = 0;
    for (int d = 1; d <= targetDay; ++d) eaten += m.FeedIntake(cs, d);
    if (eaten == 0) return FeedIntakeFit::NoFeedIntake;

    m.MarketDay = A;
    m.BodyWeight(cs, 100) = fit.CalibTargetWeight;
    double ref[3];
    for (int s = 0; s <= 2; ++s) ref[s] = weightAtAge(m.CalibSexTerm, s, A, age);
    const double k = m.BodyWeight(cs, 100) / ref[cs];
    for (int s = 0; s <= 2; ++s) m.BodyWeight(s, 100) = k * ref[s];

    // The sexes convert feed differently, by how much depends on the birds and their diets: the
    // standard growout on these diets has them at this age. The fixed split stands in only when
    // that growout gives no ratio.
    const auto factors = fit.fixedSplit ? std::nullopt : StandardFeedGainFactors(m, standard, age);
    if (factors)
        SplitFeedGain(m, fit.enteredFeedGain, *factors);
    else
        IntakeQuadratic(m, fit.enteredFeedGain);
    for (int s = 0; s <= 2; ++s) m.FeedIntake(s, 100) = m.BodyWeight(s, 100) * m.CalibFeedGain(s);
    return FeedIntakeFit::Prepared;
}

double CalibPowerTerm(DataModel& m) {
    if (m.MarketDay > kLastCurveDay) m.MarketDay = kLastCurveDay;
    const int s = m.FlockSex;
    double S = 0;
    for (int d = 1; d <= m.MarketDay; ++d) {
        const double ref = m.CalibSexTerm(s, d);
        if (ref == 0) continue;  // no reference for the day
        const double dev = (ref - m.BodyWeight(s, d)) / ref;
        S += dev * dev;
    }
    m.CalibSexTerm(s, 0) = S;
    return S;
}

void SetSexCalibValue(DataModel& m) {
    const int s = m.FlockSex;
    for (int i = 0; i <= 3; ++i) m.CalibSexValue(s, i) = m.GrowthParam(s, i);
    m.CalibSexValue(s, 4) = m.MaintAdj(s);
}

void SetCalibWeightTarget(DataModel& m) {
    m.TargetKind = 1;
    m.TargetValue = m.BodyWeight(m.FlockSex, 100);
}

void CopyPhaseTable(DataModel& m) {
    for (int d = 1; d <= m.DietCount; ++d)
        for (int r = 1; r <= 15; ++r) m.DietTable(d, r) = m.EnzTestBase(d, r);
}

void CalibFitReport(DataModel& m, CalibrationFit& fit, int sex) {
    const int s = sex;
    const double T = m.CalibTargetAge;
    const double base = m.OptPass(s == kMales ? 2 : 6);  // the base curve's exponent
    double eA = 0, eF = 0;
    // Score of the last growout; one that failed is the worst, since its age and feed are not its own.
    const auto score = [&] {
        if (m.GrowthError) return std::numeric_limits<double>::infinity();
        eA = m.FinalAge - T;
        eF = m.FeedIntake(s, 99) * 1000 - m.FeedIntake(s, 100);
        const double v = 50 * std::abs(eF) + 50 * std::abs(eA);
        return std::isfinite(v) ? v : std::numeric_limits<double>::infinity();
    };
    double best = score();
    for (int pass = 1; pass <= 9; ++pass) {
        calibrationGrowout(m, fit);
        const double v = score();
        if (!std::isfinite(v)) break;  // nothing to steer by
        const bool late = std::abs(eA) > fit.CalibTolerance(s, 1);
        const bool offFeed = std::abs(eF) > fit.CalibTolerance(s, 2);
        // The score weighs a gram of feed as much as a day of age, so a set a few grams closer may
        // score better while it misses the age; a set within both tolerances is the one to keep.
        if (v < best || (!late && !offFeed)) {
            best = v;
            SetSexCalibValue(m);
        }
        // A late flock gets a steeper curve; one that eats too much a smaller maintenance need.
        // Both stay within the bounds of the search, beyond which the bird's energy balance means
        // nothing (a maintenance adjustment of -1 or less would make maintenance free).
        if (late)
            m.GrowthParam(s, 1) = std::clamp(m.GrowthParam(s, 1) - eA * 0.005 / fit.CalibPair(1),
                                             base * m.OptLowLimit(2) / 100, base * m.OptHighLimit(2) / 100);
        if (offFeed)
            m.MaintAdj(s) = std::clamp(m.MaintAdj(s) - eF * 0.05 * fit.CalibPair(2), m.OptLowLimit(5) / 1000,
                                       m.OptHighLimit(5) / 1000);
        if (!late && !offFeed) break;
    }
    for (int x = 1; x <= 2; ++x) {
        for (int i = 0; i <= 3; ++i) m.GrowthParam(x, i) = m.CalibSexValue(x, i);
        m.MaintAdj(x) = m.CalibSexValue(x, 4);
    }
}

}  // namespace avistrel
