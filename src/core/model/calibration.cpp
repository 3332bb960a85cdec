// The calibration fit: preparation, the bounded quasi-Newton search of each sex, the direct
// adjustment, the final growout of the calibration flock and the judgement of its result.
#include "core/model/calibration.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/data/diet_file.h"
#include "core/data/number_text.h"
#include "core/data/units.h"

namespace avistrel {
namespace {

constexpr double kFailedScore = 1e10;
constexpr int kObjectiveDays = 70;
constexpr double kMaxTargetAge = 70;

// Bounds of the trial parameters 1..5 (percent of the base curve; maintenance in thousandths).
constexpr double kLowBound[6] = {0, 50, 50, 50, 50, 4};
constexpr double kHighBound[6] = {0, 150, 200, 150, 200, 250};
constexpr double kStartPoint = 100;

constexpr int kMaxIterations = 500;
constexpr int kMaxLineTries = 50;
constexpr double kStepSettled = 1e-14;
constexpr double kRestartSettled = 0.0001;
constexpr double kRestartStart = 1000;
// A score that keeps falling a little at every restart (a search crawling along a bound towards a
// target it cannot reach) would hold the window for minutes; a fit that settles needs a handful.
constexpr int kMaxRestarts = 30;

// Gains of the direct adjustment after a sex's search.
constexpr double kExponentGain = -0.84;
constexpr double kMaintenanceGain = 0.008;

// Packed position of row i, column r >= i of the n x n factor: row i starts with its diagonal.
int packed(int n, int i, int r) { return 1 + (i - 1) * (2 * n + 2 - i) / 2 + (r - i); }

double& diag(CalibrationFit& fit, int i) { return fit.CalibMatrix(packed(fit.CalibParamCount, i, i)); }
double& upper(CalibrationFit& fit, int i, int r) {
    return fit.CalibMatrix(packed(fit.CalibParamCount, i, r));
}

double dot(const Dbl<5>& a, const Dbl<5>& b, int n) {
    double s = 0;
    for (int i = 1; i <= n; ++i) s += a(i) * b(i);
    return s;
}

// Iterations of one restart: each solves for a direction, searches along it by quartering the step
// until the score falls, and updates the Hessian approximation. Returns when a line search fails,
// the step no longer moves the point, or at the iteration limit.
void iterate(DataModel& m, CalibrationFit& fit, CalibEvaluation evaluate) {
    const int n = fit.CalibParamCount;
    Dbl<5>& x = fit.CalibTrialParam;
    for (;;) {
        ++fit.iterations;
        SolveCalibDirection(fit);
        const double s0 = dot(fit.direction, fit.gradient, n);
        fit.startPoint = x;
        fit.startGradient = fit.gradient;

        double lambda = 1;
        for (int tries = 0;;) {
            for (int i = 1; i <= n; ++i) x(i) = fit.startPoint(i) + lambda * fit.direction(i);
            ClampCalibParams(m, fit);
            evaluate();
            if (fit.CalibObjective < fit.CalibPrevObjective) {
                fit.CalibPrevObjective = fit.CalibObjective;
                break;
            }
            if (++tries < kMaxLineTries) {
                lambda /= 4;
                continue;
            }
            x = fit.startPoint;
            return;
        }
        fit.stepLength = lambda;
        if (fit.iterations >= kMaxIterations) return;

        bool settled = true;
        for (int i = 1; i <= n; ++i)
            if (std::abs(lambda * fit.direction(i)) / (std::abs(x(i)) + 1) > kStepSettled) settled = false;
        if (settled) return;

        CalibGradient(fit, evaluate);
        Dbl<5> y;
        for (int i = 1; i <= n; ++i) y(i) = fit.gradient(i) - fit.startGradient(i);
        const double c = dot(fit.direction, fit.gradient, n) - s0;
        // Without curvature along the step (c not above 0) the approximation is kept as it is.
        if (c > 0 && s0 != 0 && UpdateCalibFactors(fit, 1 / (lambda * c), y))
            UpdateCalibFactors(fit, 1 / s0, fit.startGradient);
    }
}

// The growth curves and maintenance adjustments of both sexes, as found or to be put back.
struct SexCurves {
    double param[3][4] = {};
    double maint[3] = {};
    void take(const DataModel& m) {
        for (int s = 1; s <= 2; ++s) {
            for (int i = 0; i <= 3; ++i) param[s][i] = m.GrowthParam(s, i);
            maint[s] = m.MaintAdj(s);
        }
    }
    void put(DataModel& m) const {
        for (int s = 1; s <= 2; ++s) {
            for (int i = 0; i <= 3; ++i) m.GrowthParam(s, i) = param[s][i];
            m.MaintAdj(s) = maint[s];
        }
    }
    bool finite() const {
        for (int s = 1; s <= 2; ++s) {
            if (!std::isfinite(maint[s])) return false;
            for (int i = 0; i <= 3; ++i)
                if (!std::isfinite(param[s][i])) return false;
        }
        return true;
    }
};

// The targets mode 1 takes from the calibration tab, checked before anything is changed.
struct TabTargets {
    double weight = 0;  // g
    double feedGain = 0;
    double age = 0;
    int diets = 0;
    int sex = 0;
};

// The base curve's value of trial parameter k (1..4) of sex s, of which the trial point is a percentage.
double baseOf(const DataModel& m, int s, int k) { return m.OptPass((s == kMales ? 0 : 4) + k); }

// Where a trial parameter k (1..5) at p lies against the bounds of the search; within a small part of
// its range counts as on the bound, where the search or the direct adjustment stopped it.
CalibLimit limitOf(int k, double p) {
    const double near = 0.002 * (kHighBound[k] - kLowBound[k]);
    if (p <= kLowBound[k] + near) return CalibLimit::Lower;
    if (p >= kHighBound[k] - near) return CalibLimit::Upper;
    return CalibLimit::Inside;
}

bool usable(double weight, double feedGain, double age, int diets, int sex) {
    return weight > 0 && feedGain > 0 && age > 0 && age <= kMaxTargetAge && diets >= 1 && diets <= kMaxDiet &&
           sex >= kMixed && sex <= kFemales;
}

}  // namespace

void ClampCalibParams(DataModel& m, CalibrationFit& fit) {
    for (int k = 1; k <= fit.CalibParamCount; ++k) {
        double& p = fit.CalibTrialParam(k);
        if (p <= m.OptLowLimit(k)) p = m.OptLowLimit(k);
        if (p >= m.OptHighLimit(k)) p = m.OptHighLimit(k);
    }
}

void InitCalibMatrix(CalibrationFit& fit) {
    fit.CalibMatrix.fill(0);
    for (int i = 1; i <= fit.CalibParamCount; ++i) diag(fit, i) = 1;
}

void FactorCalibMatrix(CalibrationFit& fit) {
    const int n = fit.CalibParamCount;
    for (int i = 1; i <= n; ++i) {
        double d = diag(fit, i);
        for (int k = 1; k < i; ++k) d -= diag(fit, k) * upper(fit, k, i) * upper(fit, k, i);
        if (d <= 0) d = 1e-6;
        diag(fit, i) = d;
        for (int r = i + 1; r <= n; ++r) {
            double u = upper(fit, i, r);
            for (int k = 1; k < i; ++k) u -= diag(fit, k) * upper(fit, k, i) * upper(fit, k, r);
            upper(fit, i, r) = u / d;
        }
    }
}

void CalibGradient(CalibrationFit& fit, CalibEvaluation evaluate) {
    const double fb = fit.CalibObjective;
    for (int i = 1; i <= fit.CalibParamCount; ++i) {
        const double xi = fit.CalibTrialParam(i);
        const double h = std::max(std::abs(xi) / 1000, 1e-6);
        fit.CalibTrialParam(i) = xi + h;
        evaluate();
        fit.gradient(i) = (fit.CalibObjective - fb) / h;
        fit.CalibTrialParam(i) = xi;
    }
    fit.CalibObjective = fb;
}

void SolveCalibDirection(CalibrationFit& fit) {
    const int n = fit.CalibParamCount;
    Dbl<5>& v = fit.direction;
    for (int i = 1; i <= n; ++i) {
        double t = -fit.gradient(i);
        for (int k = 1; k < i; ++k) t -= upper(fit, k, i) * v(k);
        v(i) = t;
    }
    for (int i = 1; i <= n; ++i) v(i) /= diag(fit, i);
    for (int i = n; i >= 1; --i)
        for (int r = i + 1; r <= n; ++r) v(i) -= upper(fit, i, r) * v(r);
}

bool UpdateCalibFactors(CalibrationFit& fit, double sigma, Dbl<5> z) {
    const int n = fit.CalibParamCount;
    for (int j = 1; j <= n; ++j) {
        // z(j) has by now been reduced to w(j), the solution of U'w = z.
        const double w = z(j);
        const double d = diag(fit, j);
        const double dbar = d + sigma * w * w;
        if (!(dbar > 0) || !std::isfinite(dbar)) {
            // The update would leave an approximation that is not positive definite: start afresh.
            InitCalibMatrix(fit);
            return false;
        }
        const double beta = sigma * w / dbar;
        sigma = sigma * d / dbar;
        diag(fit, j) = dbar;
        for (int r = j + 1; r <= n; ++r) {
            z(r) -= w * upper(fit, j, r);
            upper(fit, j, r) += beta * z(r);
        }
    }
    return true;
}

void MinimiseCalibObjective(DataModel& m, CalibrationFit& fit, int sex, CalibEvaluation evaluate) {
    for (int restart = 1;; ++restart) {
        ClampCalibParams(m, fit);
        InitCalibMatrix(fit);
        FactorCalibMatrix(fit);
        evaluate();
        fit.CalibPrevObjective = fit.CalibObjective;
        fit.iterations = 0;
        CalibGradient(fit, evaluate);
        iterate(m, fit, evaluate);

        evaluate();
        fit.CalibPrevObjective = fit.CalibObjective;
        CalibGradient(fit, evaluate);
        if (std::abs(fit.CalibSexPair(sex) - fit.CalibPrevObjective) <= kRestartSettled) return;
        if (restart == kMaxRestarts) return;
        fit.CalibSexPair(sex) = fit.CalibPrevObjective;
    }
}

void CalibrationObjective(DataModel& m, CalibrationFit& fit) {
    const int s = m.FlockSex;
    const int o = s == kMales ? 0 : 4;
    if (m.SimplexFirstValue == 0) m.SimplexFirstValue = 100000;
    for (int i = 0; i <= 3; ++i)
        m.GrowthParam(s, i) = m.OptPass(o + i + 1) * fit.CalibTrialParam(i + 1) / 100;
    m.MaintAdj(s) = fit.CalibTrialParam(5) / 1000;
    m.BodyWeight(s, 0) = m.GrowthParam(s, 0);

    m.TargetValue = kObjectiveDays;
    m.TargetKind = 3;
    fit.CalibObjective = 0;
    calibrationGrowout(m, fit);
    if (m.GrowthError) {
        fit.CalibObjective = kFailedScore;
        m.GrowthError = false;
        return;
    }
    const double S = CalibPowerTerm(m);
    const double age = m.CalibTargetAge;
    m.MarketDay = static_cast<int>(roundHalfEven(age));
    m.TotalFeed = 0;
    for (int d = 1; d <= m.MarketDay; ++d) m.TotalFeed += m.FeedIntake(s, d);
    const double Wt = weightAtAge(m.BodyWeight, s, m.MarketDay, age);
    m.FeedGainCalc = m.TotalFeed * 1000 / Wt;
    const double fg = m.FeedGainCalc - m.CalibFeedGain(s);
    const double w = (Wt - m.BodyWeight(s, 100)) / 100;
    double score = 500000 * fg * fg + 1000 * w * w + 1000 * S;
    // A growout whose numbers ran away counts as a failed one.
    if (!std::isfinite(score)) score = kFailedScore;
    fit.CalibObjective = score;
    if (score < m.SimplexFirstValue) {
        m.SimplexFirstValue = score;
        SetSexCalibValue(m);
    }
}

namespace {

// One fit, with the split of a mixed flock's feed-to-gain between the sexes that `fixedSplit` says.
CalibrationResult calibrateOnce(DataModel& m, int mode, const CalibrationBoxes& boxes,
                                const core::Grid& GridCalibFeed, CalibrationColour colour, bool fixedSplit) {
    CalibrationResult result;
    CalibrationFit fit;
    fit.fixedSplit = fixedSplit;
    const auto recolour = [&](int rgb) {
        if (colour) colour(rgb);
    };

    // The growth curves stay as they were unless the fit is accepted; the calibration flock's
    // diets change by amount only for the fit's own growouts.
    SexCurves before;
    before.take(m);
    // Until the fit has something of its own to show, the result holds the curves in place.
    for (int s = 1; s <= 2; ++s) {
        for (int i = 0; i <= 3; ++i) result.growthParam[s][i] = before.param[s][i];
        result.maintAdj[s] = before.maint[s];
    }
    const int flockSex = m.FlockSex;
    const int changeBasis = m.DietChangeBasis;
    const auto end = [&](CalibrationEnd e) {
        result.end = e;
        result.growouts = fit.growouts;
        m.DietChangeBasis = changeBasis;
        if (e != CalibrationEnd::Accepted) before.put(m);
        if (e != CalibrationEnd::Accepted && e != CalibrationEnd::NotAccepted) m.FlockSex = flockSex;
        return result;
    };

    // A. Preparation.
    m.CalibEnergyAdj = 0;
    if (mode == 1) {
        TabTargets t;
        t.weight = ConvertWeight(m, 1, TextToDouble(boxes.Text3)) * 1000;
        t.diets = TextToInteger(boxes.TextCalibDiet).value_or(0);
        t.sex = boxes.comboCalibSex;
        t.age = TextToDouble(boxes.Text5);
        t.feedGain = TextToDouble(boxes.Text4);
        if (!usable(t.weight, t.feedGain, t.age, t.diets, t.sex)) return end(CalibrationEnd::TargetsInvalid);
        result.sex = t.sex;
        result.targetAge = t.age;
        result.targetFeedGain = t.feedGain;
        fit.CalibTargetWeight = t.weight;
        fit.enteredFeedGain = t.feedGain;
        m.DietCount = t.diets;
        m.SavedFlockSex = t.sex;
        m.CalibTargetAge = t.age;
        m.CalibFeedGain(t.sex) = t.feedGain;
    } else {
        // The targets and base curves of an earlier preparation.
        const int sex = m.SavedFlockSex;
        const bool baseCurves = m.OptPass(2) > 0 && m.OptPass(3) > 0 && m.OptPass(6) > 0 && m.OptPass(7) > 0;
        if (!(sex >= kMixed && sex <= kFemales) || !baseCurves ||
            !usable(m.BodyWeight(sex, 100), m.CalibFeedGain(sex), m.CalibTargetAge, m.DietCount, sex))
            return end(CalibrationEnd::TargetsInvalid);
        result.sex = sex;
        result.targetAge = m.CalibTargetAge;
        result.targetFeedGain = m.CalibFeedGain(sex);
    }
    CopyPhaseTable(m);
    m.FlockSex = kMixed;
    ReadFeedProgramGrid(m, 2, GridCalibFeed, FeedProgramBoxes{{}, boxes.TextCalibDiet});
    m.DietChangeBasis = 1;
    m.CalibFeedGain(1) = 0.05;
    m.CalibFeedGain(2) = 0.05;
    if (mode == 1) {
        SetBreedGrowthParams(m);
        switch (CheckFeedIntakeFit(m, fit)) {
            case FeedIntakeFit::GrowoutFailed:
                result.lastRun = fit.standardRun;
                return end(CalibrationEnd::GrowoutFailed);
            case FeedIntakeFit::NoFeedIntake:
                return end(CalibrationEnd::NoFeedIntake);
            case FeedIntakeFit::Prepared:
                break;
        }
    }
    for (int s = 1; s <= 2; ++s) {
        // The direct adjustment stops within this of the age; beyond the limit of an accepted fit
        // it would stop on a flock it then refuses.
        fit.CalibTolerance(s, 1) = std::min(m.CalibTargetAge * 0.005, 0.5 * kCalibAgeLimit);
        fit.CalibTolerance(s, 2) = m.FeedIntake(s, 100) * 0.003;
    }
    // Every curve the fit may put in place must be one that grows: a sex whose search finds
    // nothing better keeps the curve it started from.
    for (int s = 1; s <= 2; ++s) {
        for (int i = 0; i <= 3; ++i) m.CalibSexValue(s, i) = m.GrowthParam(s, i);
        m.CalibSexValue(s, 4) = m.MaintAdj(s);
    }
    m.FlockSex = kMales;
    recolour(kCalibColourPrepared);

    // B to E for one sex.
    const auto fitSex = [&](int s) {
        // B. Start of the sex.
        fit.CalibPair(1) = kExponentGain;
        fit.CalibPair(2) = kMaintenanceGain;
        for (int k = 1; k <= 5; ++k) {
            m.OptLowLimit(k) = kLowBound[k];
            m.OptHighLimit(k) = kHighBound[k];
            fit.CalibTrialParam(k) = kStartPoint;
        }
        fit.CalibParamCount = 5;
        if (m.CalibMode == 0) m.CalibMode = 1;
        CopyPhaseTable(m);
        CalibrationObjective(m, fit);
        m.SimplexFirstValue = fit.CalibObjective;
        SetSexCalibValue(m);
        recolour(kCalibColourSearching);
        fit.CalibSexPair(s) = kRestartStart;

        // C, D. The search.
        MinimiseCalibObjective(m, fit, s, [&] { CalibrationObjective(m, fit); });

        // E. End of the sex: its best set, grown to its target weight, then adjusted directly.
        fit.CalibParamCount = 5;
        for (int i = 0; i <= 3; ++i) m.GrowthParam(s, i) = m.CalibSexValue(s, i);
        m.MaintAdj(s) = m.CalibSexValue(s, 4);
        SetCalibWeightTarget(m);
        calibrationGrowout(m, fit);
        recolour(kCalibColourAdjusting);
        CalibFitReport(m, fit, s);
    };
    for (int s = kMales;; s = kFemales) {
        fitSex(s);
        if (s == kFemales) break;
        ++m.CalibMode;
        m.FlockSex = kFemales;
        if (m.CalibMode == 3) break;
    }

    // F. The calibration flock on the fitted curves, and whether it is accepted.
    const int sex = m.SavedFlockSex;
    SexCurves fitted;
    const auto finish = [&] {
        m.FlockSex = sex;
        m.TargetKind = 1;
        m.TargetValue = m.BodyWeight(sex, 100);
        result.lastRun = calibrationGrowout(m, fit);
        fitted.take(m);
        for (int s = 1; s <= 2; ++s) {
            for (int i = 0; i <= 3; ++i) result.growthParam[s][i] = fitted.param[s][i];
            result.maintAdj[s] = fitted.maint[s];
        }
        for (int s = 1; s <= 2; ++s)
            for (int k = 1; k <= kCalibParamCount; ++k)
                result.limit[s][k - 1] = limitOf(
                    k, k == 5 ? fitted.maint[s] * 1000 : fitted.param[s][k - 1] / baseOf(m, s, k) * 100);
        result.targetAge = m.CalibTargetAge;
        result.targetFeedGain = m.CalibFeedGain(sex);
        result.finalAge = m.FinalAge;
        result.feedGain = m.FeedGain;
        result.ageDifference = m.FinalAge - m.CalibTargetAge;
        result.feedGainDifference = m.FeedGain - m.CalibFeedGain(sex);
        return result.lastRun.outcome == GrowthOutcome::Reached && !m.GrowthError && fitted.finite() &&
               !result.ageMissed() && !result.feedGainMissed();
    };
    bool accepted = finish();

    // A mixed flock eats what its two halves eat. When one half ended against a bound of its
    // maintenance, it cannot convert the share of the flock's feed the split gave it; when the other
    // half did not, that half takes the rest of the flock's feed and is fitted again.
    if (!accepted && sex == kMixed) {
        const auto maintenanceBound = [&](int s) { return result.limit[s][4] != CalibLimit::Inside; };
        if (maintenanceBound(kMales) != maintenanceBound(kFemales)) {
            const int held = maintenanceBound(kMales) ? kMales : kFemales;
            const int other = kMales + kFemales - held;
            m.FlockSex = held;
            SetCalibWeightTarget(m);
            calibrationGrowout(m, fit);
            Dbl<2>& F = m.CalibFeedGain;
            const double reached = m.FeedIntake(held, 99) * 1000 / m.BodyWeight(held, 100);
            const double rest = (2 * F(0) * m.BodyWeight(0, 100) - reached * m.BodyWeight(held, 100)) /
                                m.BodyWeight(other, 100);
            if (!m.GrowthError && reached > 0 && rest > 0 && std::isfinite(rest)) {
                F(held) = reached;
                F(other) = rest;
                for (const int s : {held, other}) {
                    m.FeedIntake(s, 100) = m.BodyWeight(s, 100) * F(s);
                    fit.CalibTolerance(s, 2) = m.FeedIntake(s, 100) * 0.003;
                }
                m.FlockSex = other;
                fitSex(other);
                accepted = finish();
            }
        }
    }
    return end(accepted ? CalibrationEnd::Accepted : CalibrationEnd::NotAccepted);
}

}  // namespace

CalibrationResult CalibrateFlock(DataModel& m, int mode, const CalibrationBoxes& boxes,
                                 const core::Grid& GridCalibFeed, CalibrationColour colour) {
    // A mixed flock's feed-to-gain is split between males and females as the standard growout on
    // the calibration diets has them. Where that split leaves the fit short of the flock's own
    // figures, the fixed split by weight may still reach them: a target either split reaches is
    // reachable, and the fit is tried again on it before it is refused.
    const bool mixed = mode == 1 && boxes.comboCalibSex == kMixed;
    std::unique_ptr<DataModel> start = mixed ? std::make_unique<DataModel>(m) : nullptr;
    CalibrationResult result = calibrateOnce(m, mode, boxes, GridCalibFeed, colour, false);
    if (!start || result.end != CalibrationEnd::NotAccepted) return result;

    auto refused = std::make_unique<DataModel>(m);
    m = *start;
    start.reset();
    CalibrationResult retried = calibrateOnce(m, mode, boxes, GridCalibFeed, colour, true);
    retried.growouts += result.growouts;
    if (retried.accepted()) return retried;
    // Refused either way: the first fit's verdict stands, with the model as it left it.
    m = *refused;
    result.growouts = retried.growouts;
    return result;
}

}  // namespace avistrel
