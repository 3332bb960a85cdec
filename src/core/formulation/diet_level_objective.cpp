// The objective of the diet-level searches: optimiser variables to diet specifications, least-cost
// diets, a growout and the cost per bird with the penalties of the user's limits.
#include "core/formulation/diet_level_objective.h"

#include <algorithm>
#include <cmath>

#include "core/data/number_text.h"
#include "core/data/units.h"
#include "core/model/body_parts.h"
#include "core/model/carcass.h"
#include "core/model/growth_run.h"
#include "core/model/thinning.h"

namespace avistrel {

namespace {

// Item numbers of the restriction tables.
constexpr int kEnergy = 1;
constexpr int kProtein = 2;
constexpr int kLysine = 5;

int variable(int diet, int level) { return 3 * (diet - 1) + level + 1; }

// A level rounded to its decimals brought back within its range where the rounding took it out:
// the range's own end, to those decimals, on the inside.
double roundedWithin(double x, double low, double high, int decimals) {
    if (!(low <= high)) return x;
    const double f = std::pow(10.0, decimals);
    if (x > high) x = std::max(low, std::floor(high * f + 1e-9) / f);
    if (x < low) x = std::min(high, std::ceil(low * f - 1e-9) / f);
    return x;
}

// The decimals RoundValue keeps of a value of this size.
int roundedDecimals(double x) { return x > 900 ? 0 : x > 10 ? 2 : 3; }

}  // namespace

void LevelsToOptVariables(DataModel& m) {
    for (int d = 1; d <= m.DietCount; ++d) {
        for (int k = 0; k <= 2; ++k) {
            const int i = variable(d, k);
            double span = m.OptHighLimit(i) - m.OptLowLimit(i);
            if (span == 0) span = 1;
            const double scale = (m.OptLevels(d, k, 2) - m.OptLevels(d, k, 1)) / span;
            m.OptScale(i) = scale;
            m.OptVar(i) = scale != 0
                              ? m.OptLowLimit(i) + (m.OptLevels(d, k, 0) - m.OptLevels(d, k, 1)) / scale
                              : m.OptLowLimit(i);
        }
    }
}

void DietLevelGridSteps(const DataModel& m, Dbl<kMaxOptVars>& steps) {
    for (int i = 1; i <= kMaxOptVars; ++i) steps(i) = 0;
    for (int d = 1; d <= m.DietCount && variable(d, 2) <= kMaxOptVars; ++d) {
        for (int k = 0; k <= 2; ++k) {
            const int i = variable(d, k);
            double resolution = 0;
            if (k == 0) {
                resolution = m.DietChangeBasis == 0 ? 1.0 : 0.01;
            } else if (k == 1) {
                const double low = std::fabs(m.OptLevels(d, 1, kMin));
                resolution = low > 900 ? 1.0 : low > 10 ? 0.01 : 0.001;
            } else {
                resolution = m.LysineMode ? 0.01 : 0.1;
            }
            const double scale = std::fabs(m.OptScale(i));
            steps(i) = scale > 0 ? resolution / scale : 0;
        }
    }
}

void CopyOptVariables(DataModel& m) {
    for (int i = 1; i <= 3 * m.DietCount; ++i) m.OptVarsWork(i) = m.OptBestVar(i);
}

// The diets formulated so far in a search, each with the restrictions it was formulated at and
// everything the formulation left for that diet in the model. A search comes back to the same
// levels of a diet again and again (its simplex narrows around a point, its last stage steps
// back and forth by one unit), and within a search a diet's formula depends on those restrictions
// only: the ingredient limits and prices stay as the search found them. So a diet at limits met
// before takes its formula from here instead of being formulated again. Sized once, when the
// search starts; a diet keeps its most recent formulas when its share is full.
class DietLevelObjective::Formulas {
  public:
    explicit Formulas(const DataModel& m)
        : nuts_(m.NutCount + 1),
          ings_(m.IngCount),
          stride_(static_cast<std::size_t>(kKey + 3 * nuts_ + 4 * ings_ + kScalars)),
          // Left unfilled: an entry is written whole before it is read.
          store_(new double[static_cast<std::size_t>(kMaxDiet) * kPerDiet * stride_]) {}

    void clear() {
        for (int d = 0; d <= kMaxDiet; ++d) count_[d] = next_[d] = 0;
    }

    // Puts back the diet's formula at its present restrictions; false when there is none.
    bool restore(DataModel& m, int diet, bool& solved) const {
        if (!usable(m, diet)) return false;
        for (int e = 0; e < count_[diet]; ++e) {
            const double* entry = at(diet, e);
            if (!sameKey(m, diet, entry)) continue;
            const double* p = entry + kKey;
            for (int n = 0; n < nuts_; ++n) m.DietTable(diet, n) = *p++;
            for (int n = 0; n < nuts_; ++n) m.DietNutValueA(diet, n) = *p++;
            for (int n = 0; n < nuts_; ++n) m.DietNutValueB(diet, n) = *p++;
            for (int i = 1; i <= ings_; ++i) m.IngInclusion(diet, i) = *p++;
            for (int i = 1; i <= ings_; ++i) m.ShadowPrice(diet, i) = *p++;
            for (int i = 1; i <= ings_; ++i) m.LPRangeA(diet, i) = *p++;
            for (int i = 1; i <= ings_; ++i) m.LPRangeB(diet, i) = *p++;
            m.DietCost(diet) = *p++;
            m.LPErrorsByDiet(diet) = static_cast<int>(*p++);
            m.NutRestrict(diet, kMin, 0) = *p++;
            m.NutRestrict(diet, kMax, 0) = *p++;
            solved = *p++ != 0;
            return true;
        }
        return false;
    }

    // Keeps the diet's formula as the formulation (and what the objective added to it) left it.
    void keep(const DataModel& m, int diet, bool solved) {
        if (!usable(m, diet)) return;
        const int e = next_[diet];
        next_[diet] = (e + 1) % kPerDiet;
        count_[diet] = std::max(count_[diet], e + 1);
        double* p = at(diet, e);
        for (int n = 1; n <= kKeyNutrients; ++n) {
            *p++ = m.NutRestrict(diet, kMin, n);
            *p++ = m.NutRestrict(diet, kMax, n);
        }
        for (int n = 0; n < nuts_; ++n) *p++ = m.DietTable(diet, n);
        for (int n = 0; n < nuts_; ++n) *p++ = m.DietNutValueA(diet, n);
        for (int n = 0; n < nuts_; ++n) *p++ = m.DietNutValueB(diet, n);
        for (int i = 1; i <= ings_; ++i) *p++ = m.IngInclusion(diet, i);
        for (int i = 1; i <= ings_; ++i) *p++ = m.ShadowPrice(diet, i);
        for (int i = 1; i <= ings_; ++i) *p++ = m.LPRangeA(diet, i);
        for (int i = 1; i <= ings_; ++i) *p++ = m.LPRangeB(diet, i);
        *p++ = m.DietCost(diet);
        *p++ = m.LPErrorsByDiet(diet);
        *p++ = m.NutRestrict(diet, kMin, 0);
        *p++ = m.NutRestrict(diet, kMax, 0);
        *p++ = solved ? 1 : 0;
    }

  private:
    // The restrictions a diet-level search moves: minimums and maximums of the energy, protein
    // and the amino acids.
    static constexpr int kKeyNutrients = 14;
    static constexpr int kKey = 2 * kKeyNutrients;
    static constexpr int kScalars = 5;
    static constexpr int kPerDiet = 128;

    // The model's tables must still have the sizes the store was made for.
    bool usable(const DataModel& m, int diet) const {
        return diet >= 1 && diet <= kMaxDiet && m.NutCount + 1 == nuts_ && m.IngCount == ings_;
    }
    static bool sameKey(const DataModel& m, int diet, const double* key) {
        for (int n = 1; n <= kKeyNutrients; ++n) {
            if (*key++ != m.NutRestrict(diet, kMin, n)) return false;
            if (*key++ != m.NutRestrict(diet, kMax, n)) return false;
        }
        return true;
    }
    double* at(int diet, int e) const {
        return store_.get() + (static_cast<std::size_t>(diet - 1) * kPerDiet + e) * stride_;
    }

    int nuts_, ings_;
    std::size_t stride_;
    std::unique_ptr<double[]> store_;
    int count_[kMaxDiet + 1] = {};
    int next_[kMaxDiet + 1] = {};
};

DietLevelObjective::DietLevelObjective(DataModel& m, OptimiserSearch& search,
                                       const OptimisationChoices& choices, Formulation& lp,
                                       FunctionRef<void()> growout, FunctionRef<void()> economics)
    : m_(m), search_(search), choices_(choices), lp_(lp), growout_(growout), economics_(economics) {}

DietLevelObjective::~DietLevelObjective() = default;

// Mode 1: each diet's change point, energy minimum and protein (or lysine) minimum from the
// variables, and the restrictions that follow from them.
void DietLevelObjective::setLevels() {
    DataModel& m = m_;
    const int sex = m.FlockSex;
    for (int d = 1; d <= m.DietCount; ++d) {
        bool amountFromLevel = false;
        for (int k = 0; k <= 2; ++k) {
            const int i = variable(d, k);
            const bool fixed = m.OptFixed(i) != 0;
            const double value = (m.OptVar(i) - m.OptLowLimit(i)) * m.OptScale(i) + m.OptLevels(d, k, kMin);
            if (k == 0) {
                const double point = fixed ? m.OptLevels(d, 0, kLevel) : value;
                if (m.DietChangeBasis == 0) {
                    m.DietEndAge(sex, d) = fixed ? point : wholeDayWithin(point, d);
                } else {
                    m.DietAmount(d) = point;
                    amountFromLevel = true;
                }
            } else if (k == 1) {
                m.NutRestrict(d, kMin, kEnergy) = fixed ? m.DietTableSave(d, kEnergy) : value;
            } else if (fixed) {
                m.NutRestrict(d, kMin, kProtein) = m.DietTableSave(d, kProtein);
            } else {
                m.NutRestrict(d, kMin, kProtein) = value;
                if (m.LysineMode) m.NutRestrict(d, kMin, kLysine) = value;
            }
        }
        if (m.NutRestrict(d, kMin, kEnergy) == 0) continue;

        RoundValue(m.NutRestrict(d, kMin, kEnergy));
        m.NutRestrict(d, kMin, kProtein) = roundHalfEven(m.NutRestrict(d, kMin, kProtein), 1);
        // The levels the search moves stay within the ranges the user gave them, rounded or not.
        if (m.OptFixed(variable(d, 1)) == 0) {
            double& energy = m.NutRestrict(d, kMin, kEnergy);
            energy = roundedWithin(energy, m.OptLevels(d, 1, kMin), m.OptLevels(d, 1, kMax),
                                   roundedDecimals(energy));
        }
        if (m.OptFixed(variable(d, 2)) == 0 && !m.LysineMode)
            m.NutRestrict(d, kMin, kProtein) = roundedWithin(
                m.NutRestrict(d, kMin, kProtein), m.OptLevels(d, 2, kMin), m.OptLevels(d, 2, kMax), 1);
        m.NutRestrict(d, kMax, kEnergy) = m.NutRestrict(d, kMin, kEnergy) + m.EnergyRange(d);
        // The amount was just set from its level in the display unit: convert it once.
        if (amountFromLevel) m.DietAmount(d) = roundHalfEven(ConvertWeight(m, 1, m.DietAmount(d)), 3);

        // The amino acids follow protein (or lysine) in the proportions of the saved diet.
        const double base = m.LysineMode ? m.DietTableSave(d, kLysine) : m.DietTableSave(d, kProtein);
        if (base == 0) continue;
        const double r =
            (m.LysineMode ? m.NutRestrict(d, kMin, kLysine) : m.NutRestrict(d, kMin, kProtein)) / base;
        for (int n = 3; n <= 14; ++n) {
            m.NutRestrict(d, kMin, n) = r * m.DietTableSave(d, n);
            m.NutRestrict(d, kMax, n) = r * m.OptNutVarA(d, n);
        }
    }
    if (m.DietChangeBasis == 0) orderChangeAges();
}

// The whole day a change age falls on, within the whole days of the diet's range: the growout
// changes diets on the whole day of the age, and an age between two days would show one the search
// never tried. A range without a whole day in it keeps the day of the age.
double DietLevelObjective::wholeDayWithin(double age, int diet) const {
    const double day = std::floor(age);
    const double low = std::ceil(m_.OptLevels(diet, 0, kMin)), high = std::floor(m_.OptLevels(diet, 0, kMax));
    return low <= high ? std::clamp(day, low, high) : day;
}

// The lowest whole day a diet's change may take: its range's, for a level the search moves.
double DietLevelObjective::earliestChangeDay(int diet) const {
    if (m_.OptFixed(variable(diet, 0)) != 0) return 1;
    return std::max(1.0, std::ceil(m_.OptLevels(diet, 0, kMin)));
}

// The diets' change ages in order, each a whole day at least after the one before: the growout
// changes diets on whole days, one after the other, and a diet whose change day came before its
// predecessor's would never be left. A change pushed past its range's last day pulls the changes
// before it back instead. The last diet ends with the growout whatever its variable.
void DietLevelObjective::orderChangeAges() {
    DataModel& m = m_;
    const int sex = m.FlockSex, last = m.DietCount - 1;
    for (int d = 2; d <= last; ++d)
        for (int e = d; e > 1 && m.DietEndAge(sex, e) < m.DietEndAge(sex, e - 1); --e)
            std::swap(m.DietEndAge(sex, e), m.DietEndAge(sex, e - 1));
    for (int d = 2; d <= last; ++d)
        m.DietEndAge(sex, d) = std::max(m.DietEndAge(sex, d), std::floor(m.DietEndAge(sex, d - 1)) + 1);
    for (int d = last; d >= 1; --d) {
        double latest = d < last ? std::floor(m.DietEndAge(sex, d + 1)) - 1 : m.DietEndAge(sex, d);
        if (m.OptFixed(variable(d, 0)) == 0 && m.OptLevels(d, 0, kMax) >= m.OptLevels(d, 0, kMin))
            latest = std::min(latest, std::max(std::floor(m.OptLevels(d, 0, kMax)), earliestChangeDay(d)));
        m.DietEndAge(sex, d) = std::min(m.DietEndAge(sex, d), latest);
    }
}

// Diets fed by age: every change before the last diet comes within the growout, on a whole day
// before the flock reaches its target. A change the growout never came to would leave an answer
// whose diets do not follow one another; it is brought back to the growout's last whole day, the
// changes before it a day apart, and the flock grown again, as long as each stays within its range.
// False when the changes cannot lie within both the growout and their ranges.
bool DietLevelObjective::changesWithinGrowout(double& c0) {
    DataModel& m = m_;
    const int sex = m.FlockSex, last = m.DietCount - 1;
    if (m.DietChangeBasis != 0 || last < 1) return true;
    for (int pass = 0; pass < kGrowoutPasses; ++pass) {
        const double lastDay = std::ceil(m.FinalAge) - 1;
        if (std::floor(m.DietEndAge(sex, last)) <= lastDay) return true;
        double latest = lastDay;
        for (int d = last; d >= 1; --d) {
            const double day = std::min(std::floor(m.DietEndAge(sex, d)), latest);
            if (day < earliestChangeDay(d)) return false;
            m.DietEndAge(sex, d) = day;
            latest = day - 1;
        }
        if (!costGrowout(c0)) return false;
    }
    return std::floor(m.DietEndAge(sex, last)) <= std::ceil(m.FinalAge) - 1;
}

// Modes 3 and 4: the nutrient minimums of one diet as tenths of its saved levels.
void DietLevelObjective::setDietRowLevels(int diet) {
    DataModel& m = m_;
    for (int n = 1; n <= search_.OptVarCount; ++n)
        m.NutRestrict(diet, kMin, n) = m.DietTableSave(diet, n) * m.OptVar(n) / 10;
    RoundValue(m.NutRestrict(diet, kMin, kEnergy));
    m.NutRestrict(diet, kMin, kProtein) = roundHalfEven(m.NutRestrict(diet, kMin, kProtein), 1);
}

// Formulates a diet; false when the formulation broke down.
bool DietLevelObjective::formulate(int diet) {
    DataModel& m = m_;
    lp_.BuildLPMatrix(diet);
    m.LPErrorsByDiet(diet) = 0;
    ++lpSolves_;
    // Between trial points only the diets' nutrient limits move. With a search running the only
    // messages left are those of a failed solve.
    return lp_.LPCOSTAtNewLimits(diet).empty();
}

// Mode 1, after a diet is formulated: an additive topped on the diet, and its energy in the unit
// the growth model reads.
void DietLevelObjective::topOff(int d) {
    DataModel& m = m_;
    if (m.EnzymeAddOn && m.EnzymeDoseOn(d) == 1) {
        // An additive topped on the diet brings its own nutrients and price.
        const double dose = m.EnzymeDose(d);
        for (int n = 1; n < m.NutCount; ++n)
            m.DietTable(d, n) += m.NutMatrix(n + 1, m.EnzymeIng) * dose / 100;
        m.DietCost(d) += ConvertFeedAmount(m, 1, m.IngPrice(m.EnzymeIng) * dose / 1000);
    }
    m.DietTable(d, kEnergy) = ConvertEnergy(m, 1, m.DietTable(d, kEnergy));
}

// Mode 1: the diets whose energy or protein minimum moved since they were last formulated.
bool DietLevelObjective::formulateLevels() {
    DataModel& m = m_;
    if (choices_.givenCosts) {
        for (int d = 1; d <= m.DietCount; ++d) m.DietTable(d, 0) = m.DietCost(d);
        return true;
    }
    for (int d = 1; d <= m.DietCount; ++d) {
        const double energy = m.NutRestrict(d, kMin, kEnergy), protein = m.NutRestrict(d, kMin, kProtein);
        if (energy == m.DietLevelWork(d, 1) && protein == m.DietLevelWork(d, 2)) continue;
        bool solved = true;
        if (formulas_->restore(m, d, solved)) {
            ++formulasReused_;
        } else {
            solved = formulate(d);
            if (solved) topOff(d);
            formulas_->keep(m, d, solved);
        }
        if (!solved) {
            // Formulate again at the next point, whatever it is.
            m.DietLevelWork(d, 1) = m.DietLevelWork(d, 2) = 0;
            return false;
        }
        m.DietLevelWork(d, 1) = energy;
        m.DietLevelWork(d, 2) = protein;
    }
    for (int d = 1; d <= m.DietCount; ++d)
        if (m.LPErrorsByDiet(d) > 0) return false;
    return true;
}

// Modes 3 and 4: the one diet whose levels the search moves.
bool DietLevelObjective::formulateDietRows(int diet) {
    DataModel& m = m_;
    const bool solved = formulate(diet);
    // An energy beyond any feed marks a diet that cannot be grown on.
    for (int s = 1; s <= m.DietCount; ++s)
        if (m.DietTable(s, kEnergy) > 4000) m.LPErrorsByDiet(diet) = s;
    m.DietTable(diet, kEnergy) = ConvertEnergy(m, 1, m.DietTable(diet, kEnergy));
    return solved && m.LPErrorsByDiet(diet) == 0;
}

// Grows the flock and prices it: the cost per bird before penalties goes to BestCost and c0.
// False when the growout or the thinning could not be completed.
bool DietLevelObjective::costGrowout(double& c0) {
    DataModel& m = m_;
    m.GrowthError = false;
    m.GrowthErrorCode = 0;
    growout_();
    ++growouts_;
    // A target not reached by the last day counts as a failed growout too: its feed totals were
    // never made, so it cannot be costed.
    if (m.GrowthError) return false;

    m.FeedGainCalc = 0;
    double mill = 0;
    m.DietFeedWt(m.DietCount) = std::fabs(m.DietFeedWt(m.DietCount));
    if (m.ThinType == 0) {
        const double millPerUnit = ConvertFeedAmountVar(m, 1, m.MillHaulCost);
        double cost = 0, feed = 0;
        for (int d = 1; d <= m.DietCount; ++d) {
            cost += m.DietFeedWt(d) * m.DietCost(d);
            mill += millPerUnit * m.DietFeedWt(d);
            m.DietAmount(d) = m.DietFeedWt(d);
            feed += m.DietFeedWt(d);
        }
        m.BestCost = cost + mill + m.ChickCost;
        m.FeedGainCalc = feed * 1000 / m.TargetValue;
    } else {
        if (CalcThinning(m).status != ThinningStatus::Done) return false;
        m.BestCost = m.ThinCost;
        m.FeedGainCalc = m.ThinTotal;
    }
    c0 = m.BestCost;
    return true;
}

// The penalty terms of the user's limits, v being the cost weight of a unit of excess.
double DietLevelObjective::penalties(double c0, double v) {
    DataModel& m = m_;
    const int sex = m.FlockSex, day = m.MarketDay;

    // The carcass counts only while Fix Carcass Composition is ticked: by its value where the
    // location has carcass values, otherwise by the breast and leg meat the box took as minimums.
    double carcass = 0;
    if (m.FixCarcass && m.CarcValueOn) {
        // The carcass's value counts where the cost is held at or below the starting run's, and
        // everywhere when the cost floats: otherwise every carcass dearer to grow than the starting
        // one would count for its cost alone, and a search from the cheapest diets finds nothing.
        m.CarcValuePerBird(1) = CalcCarcassValue(m);
        if (choices_.carcassCostFloats || !(c0 > m.BaselineCost))
            carcass = (m.CarcValuePerBird(0) - m.CarcValuePerBird(1)) * 10000;
    } else if (m.FixCarcass) {
        if (m.PartWt(sex, kPectoral, day) < m.CarcMinima(1))
            carcass = (m.CarcMinima(1) - m.PartWtAtAge(kPectoral)) * 100000;
        if (m.PartWt(sex, kDrumMeat, day) + m.PartWt(sex, kThighMeat, day) < m.CarcMinima(2))
            carcass += (m.CarcMinima(2) - (m.PartWtAtAge(kDrumMeat) + m.PartWtAtAge(kThighMeat))) * 10000;
    }

    // Days on the last diet outside the withdrawal limits cost 1000 a day; feed eaten on it
    // beyond its largest amount costs 1000 a unit instead.
    double withdrawal = 0;
    if (m.WithdrawalLimit(1) > 0) {
        const double w = m.DietEndAge(sex, m.DietCount) - m.DietEndAge(sex, m.DietCount - 1);
        m.WithdrawalLimit(0) = w;
        if (w < m.WithdrawalLimit(1)) withdrawal = (m.WithdrawalLimit(1) - w) * 1000;
        if (m.WithdrawalLimit(2) > 0 && w > m.WithdrawalLimit(2))
            withdrawal = (w - m.WithdrawalLimit(2)) * 1000;
        const double lastFeed = m.DietFeedWt(m.DietCount), most = m.OptLevels(m.DietCount, 0, kMax);
        if (lastFeed > most) withdrawal = (lastFeed - most) * 1000;
    }

    double feedGain = 0;
    if (m.FeedGainMode == 1 &&
        (m.FeedGainCalc > m.FeedGainTarget || (m.FeedGainCalc < m.FeedGainTarget && m.UseFgTarget == 0)))
        feedGain = std::fabs((m.FeedGainTarget * 10 - m.FeedGainCalc * 10) * v) * 10;

    double age = 0;
    if (choices_.ageLimitsOn) {
        if (m.AgeLimit(1) > 0 && m.FinalAge < m.AgeLimit(1)) age = (m.AgeLimit(1) - m.FinalAge) * v;
        if (m.AgeLimit(2) > 0 && m.FinalAge > m.AgeLimit(2)) age = (m.FinalAge - m.AgeLimit(2)) * v * 1000;
    }
    return feedGain + age + carcass + withdrawal;
}

// The diets' end ages of this growout, in order and within it: diets fed by amount end where the
// feed eaten passed their amounts; diets fed by age keep their change ages, except that a change
// after the flock was sold never came (the diet was fed to the end); the last diet ends at the
// final age.
void DietLevelObjective::growoutEndAges() {
    DataModel& m = m_;
    const int sex = m.FlockSex;
    if (m.DietChangeBasis == 0) {
        for (int d = 1; d < m.DietCount; ++d)
            m.DietEndAge(sex, d) = std::min(m.DietEndAge(sex, d), m.FinalAge);
    } else {
        const int lastDay = static_cast<int>(std::ceil(m.FinalAge));
        int diet = 1;
        double threshold = m.DietAmount(1), eaten = 0;
        for (int d = 1; d < m.DietCount; ++d) m.DietEndAge(sex, d) = m.FinalAge;
        for (int d = 1; d <= lastDay && d <= kLastGrowDay + 1; ++d) {
            const double intake = m.FeedIntake(sex, d);
            eaten += intake;
            while (eaten > threshold && diet < m.DietCount && intake > 0) {
                m.DietEndAge(sex, diet) = std::min(d - (eaten - threshold) / intake, m.FinalAge);
                ++diet;
                threshold += m.DietFeed(diet);
            }
        }
    }
    m.DietEndAge(sex, m.DietCount) = m.FinalAge;
}

// Keeps the point when it beats the baseline and every point kept so far.
void DietLevelObjective::keepIfBest(double c0) {
    DataModel& m = m_;
    if (!(m.BestCost < m.BaselineCost)) return;
    search_.OptBestObjective = m.BestCost;
    if (!(m.BestCost < m.OptBestVar(0))) return;
    m.DietLevelStore(0, 0) = m.BestCost;
    m.DietLevelStore(0, 3) = c0;
    for (int d = 1; d <= m.DietCount; ++d) {
        m.DietLevelStore(d, 0) = m.DietFeedWt(d);
        m.DietLevelStore(d, 1) = m.DietTable(d, kEnergy);
        m.DietLevelStore(d, 2) = m.DietTable(d, kProtein);
    }
    CopyOptVariables(m);
    m.OptBestVar(0) = m.BestCost;
    for (int i = 1; i <= 3 * m.DietCount; ++i) {
        m.OptBestVar(i) = m.OptVar(i);
        m.SolNutValue(0, i) = m.OptVar(i);
    }
    for (int s = 0; s <= 1; ++s)
        for (int p = 1; p <= 28; ++p)
            for (int d = 1; d <= m.MarketDay && d <= kMaxDay; ++d) m.PartWtEval(s, p, d) = m.PartWt(s, p, d);
}

void DietLevelObjective::operator()() {
    DataModel& m = m_;
    m.BestCost = 0;
    const int mode = m.OptMode;
    // The diet-row and dilution searches act on the diet their caller chose.
    const int rowDiet = (m.OptDiet >= 1 && m.OptDiet <= m.DietCount) ? static_cast<int>(m.OptDiet) : 1;

    if (mode == kOptDietLevels) {
        // The first evaluation of a search formulates every diet again: restrictions or prices
        // may have changed since the last one.
        if (!formulas_) formulas_ = std::make_unique<Formulas>(m);
        if (search_.EvalCounter == 0) {
            for (int d = 1; d <= m.DietCount; ++d) m.DietLevelWork(d, 1) = m.DietLevelWork(d, 2) = 0;
            formulas_->clear();
        }
        setLevels();
    } else {
        setDietRowLevels(rowDiet);
    }
    if (choices_.working) choices_.working();

    bool usable = mode == kOptDietLevels ? formulateLevels() : formulateDietRows(rowDiet);
    const double v = m.DietCost(1) * 1000;
    double c0 = 0;
    if (usable) {
        m.TargetKind = 1;
        if (m.TargetValue == 0) m.TargetValue = choices_.targetWeightKg * 1000;
        usable = m.TargetValue > 0 && costGrowout(c0) && changesWithinGrowout(c0);
    }
    if (usable) {
        growoutEndAges();
        m.BestCost += penalties(c0, v);
        if (m.OptSubMode == 1) {
            economics_();
            m.BestCost = -m.Density(4);
        }
    } else {
        m.BestCost = kUnusablePointValue;
    }

    ++search_.EvalCounter;
    ++m.OptReportFlag;
    if (usable) keepIfBest(c0);
}

}  // namespace avistrel
