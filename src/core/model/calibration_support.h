// Around the calibration fit: the base growth curves from the location's breeds, the targets and
// reference curves of every sex, the fit's working set, and the direct adjustment after each sex.
#pragma once

#include <optional>

#include "core/data/data_model.h"
#include "core/model/growth_run.h"

namespace avistrel {

// The working set of one calibration: the point under trial, the minimiser's state and the targets
// that only the fit reads. Indexes as in the data model: parameters 1..5, sexes 1..2.
struct CalibrationFit {
    // Trial point: 1..4 the start weight, exponent, log ratio and rate in percent of the base
    // curve, 5 the maintenance adjustment in thousandths.
    Dbl<5> CalibTrialParam;
    int CalibParamCount = 5;
    double CalibObjective = 0;      // score of the last evaluation
    double CalibPrevObjective = 0;  // score of the current point of the search
    // The Hessian approximation as U'DU (U unit upper triangular), packed row by row from element
    // 1: row i holds D(i), then U(i, i + 1) .. U(i, 5).
    Dbl<15> CalibMatrix;
    Dbl<2, 2> CalibTolerance;      // (sex, kind): kind 1 the final age (days), kind 2 the total feed (g)
    Dbl<2> CalibPair;              // gains of the direct adjustment: 1 of the exponent, 2 of maintenance
    Dbl<2> CalibSexPair;           // score at the end of the previous restart, per sex
    double CalibTargetWeight = 0;  // final weight of the calibration flock, g
    double enteredFeedGain = 0;    // feed-to-gain typed for the calibration flock
    // Split a mixed flock's feed-to-gain between the sexes by the fixed curve of weight instead of
    // by the standard growout on the calibration diets.
    bool fixedSplit = false;

    // Minimiser state.
    Dbl<5> gradient;
    Dbl<5> direction;
    Dbl<5> startPoint;     // point at the start of the iteration
    Dbl<5> startGradient;  // gradient there
    double stepLength = 0;
    int iterations = 0;  // of the current restart

    long growouts = 0;            // growth runs made by the calibration
    GrowthRunStatus standardRun;  // the standard growout of the preparation
};

// Runs the growth model for the calibration and counts the run.
GrowthRunStatus calibrationGrowout(DataModel& m, CalibrationFit& fit);

// Base growth curves (OptPass 1..4 males, 5..8 females) from the location's two breeds: the mean of
// the two breeds' curves of each sex. Without a male curve for the male breed the built-in breed
// table is loaded; without a female curve for the female breed the program's own female curve is
// used.
void SetBreedGrowthParams(DataModel& m);

// Puts the base growth curve into BodyWeight(s, 0..70) for males, females and their mean.
void GrowthCurveTable(DataModel& m);

// An observed weight of the calibration flock (ObservedWeights, in the user's weight unit) in g.
double ScaleIntakeTable(const DataModel& m, int sex, int row);

// Replaces days 1..70 of the reference curves (CalibSexTerm) by the base growth curve scaled, between
// observations, to the weights observed at their ages.
void FitIntakeCurve(DataModel& m);

// Factors of the feed-to-gain ratio by sex (mixed 1), by which the sexes' feed-to-gain differs at
// the flock's final weight.
struct SexFeedGainFactors {
    double mixed = 1, males = 1, females = 1;
};
// Target feed-to-gain of every sex (CalibFeedGain) from the entered ratio of the calibration sex,
// the sexes' factors and the target weights in BodyWeight(s, 100): the calibration sex keeps the
// entered ratio, the others follow by the factors, and the mixed flock eats what its two halves eat.
void SplitFeedGain(DataModel& m, double enteredFeedGain, const SexFeedGainFactors& a);
// The fixed split: factors that depend on the mixed flock's target weight alone, applied by
// SplitFeedGain. It stands in when the standard growout gives no ratio of its own.
SexFeedGainFactors IntakeQuadratic(DataModel& m, double enteredFeedGain);
// The sexes' factors as the standard growout of a mixed flock (weights `standard`, the growout's
// feed intake in FeedIntake) has them at `age`: each sex's feed-to-gain over the mixed flock's.
// Nothing when a sex has not eaten or grown by then.
std::optional<SexFeedGainFactors> StandardFeedGainFactors(const DataModel& m, const Dbl<2, kMaxDay>& standard,
                                                          double age);

enum class FeedIntakeFit {
    Prepared,       // targets and reference curves are set
    GrowoutFailed,  // the standard growout failed
    NoFeedIntake,   // the standard growout ate nothing before the target weight
};
// The standard growout of a mixed flock on the base curves, and from it the reference curve of
// every sex (CalibSexTerm days 1..70), the target weights BodyWeight(s, 100), the target
// feed-to-gain CalibFeedGain(s) and the target total feed FeedIntake(s, 100) in g. The flock's
// feed-to-gain is split between the sexes as the standard growout has them, or (fit.fixedSplit, or
// when that growout gives no ratio) by the fixed curve of weight.
FeedIntakeFit CheckFeedIntakeFit(DataModel& m, CalibrationFit& fit);

// Weight at a fractional age on a day table (days 0..70), interpolated on the segment that starts
// at day `from` (extrapolated below it); the last segment is day 69 to 70.
double weightAtAge(const Dbl<2, kMaxDay>& table, int sex, int from, double age);

// How far the last growout of FlockSex strays from its reference curve: the sum of squared relative
// deviations up to MarketDay (at most day 70), kept in CalibSexTerm(FlockSex, 0).
double CalibPowerTerm(DataModel& m);

// Keeps the growth curve and maintenance adjustment of FlockSex as its best set (CalibSexValue).
void SetSexCalibValue(DataModel& m);

// The next growouts run to the target weight of FlockSex.
void SetCalibWeightTarget(DataModel& m);

// Copies the calibration diets (EnzTestBase) into DietTable, rows 1..15 of diets 1..DietCount.
void CopyPhaseTable(DataModel& m);

// After the search of `sex`, with the growout to its target weight just made: moves the exponent
// and maintenance adjustment directly until the final age and total feed are within tolerance, at
// most 9 growouts, then puts back the kept sets of both sexes: for `sex` the set within tolerance or,
// failing one, the best evaluated.
void CalibFitReport(DataModel& m, CalibrationFit& fit, int sex);

}  // namespace avistrel
