// The growth run: grows the flock day by day from placement to its target weight, feed or age.
#pragma once

#include <memory>

#include "core/data/data_model.h"

namespace avistrel {

// The last day a growout may reach its target.
inline constexpr int kLastGrowDay = 97;

// Codes left in GrowthErrorCode when a run fails (GrowthError is then true).
inline constexpr int kGrowthErrNoEnergy = 14;      // a diet's energy is too low to grow on
inline constexpr int kGrowthErrMaleIntake = 15;    // males would eat more than 6 kg a day
inline constexpr int kGrowthErrFemaleIntake = 16;  // females would eat more than 6 kg a day
inline constexpr int kGrowthErrTargetMissed = 17;  // the target was not met by day 97
inline constexpr int kGrowthErrNoIntake = 18;      // a day's intake came out at 0 or below

// How a run ended, for the window that has to say why.
enum class GrowthOutcome {
    Reached,             // the target was met; every result is valid
    TargetMissed,        // not met by day 97: FinalAge and MarketDay are 98
    IntakeTooHigh,       // a day's intake was above 6 kg (code 15 or 16)
    FirstDietEnergyLow,  // diet 1 below 2300 kcal/kg: "The energy in diet 1 is too low"
    DietEnergyInvalid,   // a later diet below 1: "Check energy value of diet #" and `diet`
    IntakeNotPositive,   // a day's intake was 0 or below (code 18): protein far beyond the need, or
                         // a bird so near its mature weight that the model cannot grow it
};

struct GrowthRunStatus {
    GrowthOutcome outcome = GrowthOutcome::Reached;
    int diet = 0;         // the diet in force when the run ended
    int day = 0;          // IntakeNotPositive: the day whose intake was 0 or below
    double intake = 0;    // IntakeNotPositive: that day's intake, kg per bird
    double dilution = 0;  // IntakeNotPositive: that day's diluent, kg per 100 kg of diet
    // IntakeNotPositive: the bird's weight that morning over its mature weight, and whether that puts
    // it past the fastest growth of its curve (1/e of the mature weight), where the gain the curve
    // gives shrinks towards nothing. Short of it, the diet's protein surplus took the intake to 0.
    double matureShare = 0;
    bool nearMatureWeight = false;
    bool energyRepaired = false;  // a day's diet energy was above 4500 and taken from the diet table
};

class GrowthPrefix;

// Grows the flock of FlockSex on diets 1..DietCount to TargetKind / TargetValue and fills the
// day tables, totals, part weights, FinalAge, FinalWeight, MarketDay and FeedGain. Clears
// GrowthError and GrowthErrorCode at its start and sets them on every failure. Allocates nothing.
// With `prefix`, the run keeps or takes back the days before the prefix's diet.
GrowthRunStatus RunGrowthModel(DataModel& m, GrowthPrefix* prefix = nullptr);

// The days of a growout before one diet comes in, kept so that a series of runs that change only
// that diet and the later ones (a scan of one diet, say) grows those days once. The first run that
// reaches the diet keeps its days; a later run whose earlier diets, programme and target are the
// same takes them back and grows on from the day the diet comes in, with the same results as a run
// from placement. Everything else the growout reads must stay as it was while days are kept.
class GrowthPrefix {
  public:
    GrowthPrefix();
    ~GrowthPrefix();
    GrowthPrefix(const GrowthPrefix&) = delete;
    GrowthPrefix& operator=(const GrowthPrefix&) = delete;

    // Keeps the days before `diet` (2..DietCount) from the next run; any other diet keeps nothing.
    void keepUntilDiet(int diet);
    // Days taken back by runs since keepUntilDiet.
    int resumedRuns() const { return resumed_; }

  private:
    friend GrowthRunStatus RunGrowthModel(DataModel& m, GrowthPrefix* prefix);
    struct State;
    std::unique_ptr<State> state_;
    int diet_ = 0;
    int resumed_ = 0;
};

// The day's dose of diluent of a diet, kg per 100 kg of diet, as the growout feeds it: the initial dose
// plus the daily increase since the diet began, capped at the maximum; 0 for none.
double DilutionDoseOnDay(const DataModel& m, int diet, int day);

// PartWtAtAge(p) = PartWt(FlockSex, p, MarketDay) for parts 2..28.
void CopyPartWeightsAtAge(DataModel& m);

}  // namespace avistrel
