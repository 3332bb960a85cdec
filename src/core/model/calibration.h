// The calibration fit: the growth curves and maintenance adjustment of males and females with
// which a growout of the farm's own calibration flock ends at its final weight, age and feed-to-gain.
#pragma once

#include <cmath>
#include <string>

#include "core/data/data_model.h"
#include "core/data/function_ref.h"
#include "core/model/calibration_support.h"
#include "core/model/growth_run.h"

namespace avistrel {
namespace core {
class Grid;
}

// The calibration tab as the fit reads it when it prepares its targets.
struct CalibrationBoxes {
    std::string Text3;          // final live weight, in the user's weight unit
    std::string Text4;          // feed-to-gain
    std::string Text5;          // final age, days
    std::string TextCalibDiet;  // number of diets
    int comboCalibSex = 0;      // 0 mixed, 1 males, 2 females
};

// Back colours (0xRRGGBB) of the Run Calibration button while the fit works.
inline constexpr int kCalibColourPrepared = 0x008000;   // targets set, search starting
inline constexpr int kCalibColourSearching = 0xAE745B;  // a sex's search is running
inline constexpr int kCalibColourAdjusting = 0xB81643;  // a sex's search is done
// Told each new colour; the window recolours the button and repaints.
using CalibrationColour = FunctionRef<void(int rgb)>;

// Limits of an accepted calibration: the calibration flock, grown on the fitted curves to its final
// weight, ends within these of its final age and feed-to-gain.
inline constexpr double kCalibAgeLimit = 0.2;
inline constexpr double kCalibFeedGainLimit = 0.01;

enum class CalibrationEnd {
    Accepted,     // the fitted curves are in place
    NotAccepted,  // the fit missed a limit; the growth curves were left as they were
    // No usable weight, feed-to-gain, sex, diet count or age (above 0, at most 70 days), or, in a
    // mode without preparation, no base curves; nothing was run.
    TargetsInvalid,
    GrowoutFailed,  // the growout on the breeds' curves failed; nothing was fitted
    NoFeedIntake,   // that growout ate nothing up to the target weight; nothing was fitted
};

// The five growth parameters the fit moves for each sex, in the order of its search: the growth
// curve's start weight, exponent, log of mature over start weight and rate, then the maintenance
// adjustment.
enum class CalibParam { StartWeight, Exponent, MatureWeight, Rate, Maintenance };
inline constexpr int kCalibParamCount = 5;
// Where the fit left a parameter against the bounds of its search.
enum class CalibLimit { Inside, Lower, Upper };

struct CalibrationResult {
    CalibrationEnd end = CalibrationEnd::TargetsInvalid;
    bool accepted() const { return end == CalibrationEnd::Accepted; }
    // The targets: the calibration flock's sex, final age (days) and feed-to-gain.
    int sex = 0;
    double targetAge = 0;
    double targetFeedGain = 0;
    // What the fit came to, accepted or not (the curves in place when it did not get to fit):
    // growth curves (start weight g, exponent, log of mature over start weight, rate) and
    // maintenance adjustments of males (1) and females (2).
    double growthParam[3][4] = {};
    double maintAdj[3] = {};
    // The calibration flock grown on them to its final weight, against its targets.
    double finalAge = 0;
    double feedGain = 0;
    double ageDifference = 0;       // final age - target age, days
    double feedGainDifference = 0;  // feed-to-gain - target feed-to-gain
    bool ageMissed() const { return !(std::abs(ageDifference) < kCalibAgeLimit); }
    bool feedGainMissed() const { return !(std::abs(feedGainDifference) < kCalibFeedGainLimit); }
    // Which parameters of males (1) and females (2) the fit left on a bound of its search.
    CalibLimit limit[3][kCalibParamCount] = {};
    CalibLimit limitOf(int sex, CalibParam p) const { return limit[sex][static_cast<int>(p)]; }
    GrowthRunStatus lastRun;  // that growout; GrowoutFailed: the growout on the breeds' curves
    long growouts = 0;        // growouts the calibration made
};

// Fits males and then females. Mode 1 reads the targets from the calibration tab and prepares the
// targets and reference curves from the location's breeds; any other mode fits to the targets
// already held (SavedFlockSex, CalibTargetAge, BodyWeight(s, 100), FeedIntake(s, 100), CalibSexTerm
// and the base curves in OptPass). Either way the calibration diets come from EnzTestBase and the
// feed programme from the calibration grid; the diets change by the feed eaten on each. The caller
// sets EnzTestBase, DietEnergy, WeekTemp and CalibMode (1: both sexes).
// When accepted, GrowthParam(1..2, 0..3) and MaintAdj(1..2) hold the fitted values and the last
// growout is the calibration flock's to its final weight; otherwise they are left as they were.
CalibrationResult CalibrateFlock(DataModel& m, int mode, const CalibrationBoxes& boxes,
                                 const core::Grid& GridCalibFeed, CalibrationColour colour = {});

// Scores the trial point CalibTrialParam for FlockSex into CalibObjective: a growout to day 70 on
// the point's curve, against the target feed-to-gain and weight at the target age and the sex's
// reference curve. A failed growout scores 1e10. Keeps the best point's set of the sex.
void CalibrationObjective(DataModel& m, CalibrationFit& fit);

// ---- The minimiser: a bounded quasi-Newton search over CalibTrialParam(1..CalibParamCount) ----

// Scores CalibTrialParam into CalibObjective.
using CalibEvaluation = FunctionRef<void()>;

// Puts every trial parameter within OptLowLimit .. OptHighLimit.
void ClampCalibParams(DataModel& m, CalibrationFit& fit);
// The packed factors of the identity.
void InitCalibMatrix(CalibrationFit& fit);
// Factorises the symmetric matrix held packed (upper triangle) in CalibMatrix into U'DU in place; a
// diagonal at or below 0 becomes 1e-6.
void FactorCalibMatrix(CalibrationFit& fit);
// Forward-difference gradient at the trial point into `gradient`; CalibObjective is the score there.
void CalibGradient(CalibrationFit& fit, CalibEvaluation evaluate);
// direction = -B^-1 gradient.
void SolveCalibDirection(CalibrationFit& fit);
// B = B + sigma z z' on the factors. Returns false, leaving B the identity, when the update would
// lose positive definiteness.
bool UpdateCalibFactors(CalibrationFit& fit, double sigma, Dbl<5> z);

// Searches from the trial point, restarting until a restart no longer moves the score by more than
// 0.0001; the point is left at the lowest score found, which CalibPrevObjective holds.
void MinimiseCalibObjective(DataModel& m, CalibrationFit& fit, int sex, CalibEvaluation evaluate);

}  // namespace avistrel
