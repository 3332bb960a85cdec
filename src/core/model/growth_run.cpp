// The growth run driver: set-up, the day loop with diet changes and farm dilution, and the finish
// that interpolates the last day to the target and books the totals.
#include "core/model/growth_run.h"

#include <algorithm>
#include <cmath>

#include "core/data/units.h"
#include "core/model/body_parts.h"
#include "core/model/growth_day.h"
#include "core/model/growth_tables.h"

namespace avistrel {
namespace {

constexpr int kTotalsRow = 99;
constexpr double kMinFirstDietEnergy = 2300;
constexpr double kMinDietEnergy = 1.0;
constexpr double kEnergyCeiling = 4500;
constexpr double kEndlessAmount = 100;  // kg: the last diet never runs out

void fail(DataModel& m, GrowthRunStatus& status, GrowthOutcome outcome, int code) {
    m.GrowthError = true;
    m.GrowthErrorCode = code;
    status.outcome = outcome;
}

// Loads diet `diet` into the day's diet vector. Amino acids left untracked are masked only
// where the caller asks for it (the first diet of a run).
void loadDiet(DataModel& m, int diet, bool maskUntracked) {
    m.CurDietNut(0) = ConvertFeedAmount(m, 1, m.DietTable(diet, 0));
    for (int k = 1; k <= 14; ++k) m.CurDietNut(k) = m.DietTable(diet, k);
    if (maskUntracked)
        for (int k = 3; k <= 14; ++k) m.CurDietNut(k) = m.DietTable(diet, k) * (1 - m.AAIgnore(k - 2));
}

// Puts `diet` in force. A diet with too little energy to grow on (below 2300 kcal for the first
// diet, below 1 for a later one) fails the run.
bool enterDiet(DataModel& m, GrowthRunStatus& status, int diet, bool first) {
    m.GrowDiet = diet;
    status.diet = diet;
    loadDiet(m, diet, first);
    if (m.CurDietNut(1) >= (first ? kMinFirstDietEnergy : kMinDietEnergy)) return true;
    fail(m, status, first ? GrowthOutcome::FirstDietEnergyLow : GrowthOutcome::DietEnergyInvalid,
         kGrowthErrNoEnergy);
    return false;
}

// The day's dose of diluent, kg per 100 kg of diet: the initial dose plus the daily increase
// since the diet began, capped at the maximum. A negative dose means none.
double dilutionDose(const DataModel& m, int diet, int day) {
    if (m.Dilution(diet, 1) == 0) return 0;
    const double dietStart = std::nearbyint(m.DietEndAge(m.FlockSex, diet - 1));
    double x = m.Dilution(diet, 1) + (day - dietStart - 1) * m.Dilution(diet, 2);
    if (m.Dilution(diet, 2) < 0) x = m.Dilution(diet, 2);
    if (m.Dilution(diet, 0) > 0 && x > m.Dilution(diet, 0)) x = m.Dilution(diet, 0);
    return x < 0 ? 0 : x;
}

void prepareRun(DataModel& m) {
    for (int s = 0; s <= 2; ++s)
        for (int k = 1; k <= m.DietCount; ++k) m.DilutionFeed(s, k) = 0;
    for (int k = 1; k <= m.DietCount; ++k)
        if (m.DietTable(k, 1) > kEnergyCeiling)
            m.DietTable(k, 1) = ConvertEnergy(m, 1, m.NutRestrict(k, kMin, 1));
    // The part model gives the growth curve its defaults when none is set, so the start weights
    // are taken after it.
    InitPartModel(m);
    m.BodyWeight(1, 0) = m.GrowthParam(1, 0);
    m.BodyWeight(2, 0) = m.GrowthParam(2, 0);
    // The run's part tables start from the reference tables, days 0..97 (the day index is the
    // tables' last and fastest, so each part's days lie side by side).
    for (int s = 0; s <= 2; ++s)
        for (int p = 1; p <= 29; ++p) {
            std::copy_n(&m.RefPctScaled(s, p, 0), kLastGrowDay + 1, &m.PartWt(s, p, 0));
            std::copy_n(&m.RefPct(s, p, 0), kLastGrowDay + 1, &m.PartPct(s, p, 0));
        }
    for (int s = 0; s <= 2; ++s)
        for (int d = 0; d <= kLastGrowDay; ++d) m.FeedIntake(s, d) = 0;
    SetupGrowthTables(m);

    // Slot 6 takes what the fifth diet eats beyond its amount; it is cleared with the others so
    // that nothing of an earlier run is added to this one's feed.
    for (int k = 1; k <= 6; ++k) m.DietFeed(k) = 0;
    for (int s = 0; s <= 2; ++s)
        for (int d = 1; d <= kLastGrowDay; ++d) {
            m.FeedIntake(s, d) = 0;
            m.BodyWeight(s, d) = 0;
        }
}

// Ends the run on day D, where the target was met part-way: the day is cut to the fraction that
// reaches the target, and the totals are booked.
void finishRun(DataModel& m, int D, int diet, double Fcum, double mill) {
    const int fs = m.FlockSex;
    double num, den;
    if (m.TargetKind == 1) {
        num = m.TargetValue - m.BodyWeight(fs, D - 1);
        den = m.BodyWeight(fs, D) - m.BodyWeight(fs, D - 1);
    } else if (m.TargetKind == 2) {
        num = m.TargetValue - (Fcum - m.FeedIntake(fs, D));
        den = m.FeedIntake(fs, D);
    } else {
        num = m.TargetValue - (D - 1);
        den = 1;
    }
    const double f = num / den;
    const double uneaten = (1 - f) * m.FeedIntake(fs, D);
    for (int s = 0; s <= 2; ++s) {
        m.BodyWeight(s, D) = m.BodyWeight(s, D - 1) + f * (m.BodyWeight(s, D) - m.BodyWeight(s, D - 1));
        m.FeedIntake(s, D) = f * m.FeedIntake(s, D);
    }
    // The same rule for every kind of target: an age target met on a whole day gives f = 1.
    m.FinalAge = D - 1 + f;
    m.MarketDay = D;
    m.FinalWeight = m.BodyWeight(fs, D) / 1000;
    CopyPartWeightsAtAge(m);
    for (int s = 0; s <= 2; ++s)
        m.CumFeedCost(s, D) =
            m.CumFeedCost(s, D - 1) + m.DietCost(diet) * m.FeedIntake(s, D) + mill * m.FeedIntake(s, D);

    const int dc = m.DietCount;
    if (m.DietFeed(dc + 1) > 0) m.DietFeed(dc) += m.DietFeed(dc + 1);
    if (uneaten > 0) m.DietFeed(diet) -= uneaten;

    m.SolNutValue(0, fs) = 0;
    double total = 0;
    for (int k = 1; k <= dc; ++k) {
        m.DietFeedWt(k) = m.DietFeed(k);
        m.DietFeedWt(k + 5) = m.DilutionFeed(fs, k);
        total += m.DietFeed(k);
        m.SolNutValue(0, fs) += m.DietTable(k, 1) * m.DietFeed(k);
    }
    if (m.FinalWeight == 0) m.FinalWeight = m.TargetValue / 1000;
    m.FeedGain = total / m.FinalWeight;

    m.FeedIntake(0, kTotalsRow) = 0;
    m.FeedIntake(1, kTotalsRow) = 0;
    m.FeedIntake(2, kTotalsRow) = 0;
    m.GrowEndDay = D;
    if (m.BodyWeight(1, D) > 0) m.BodyWeight(1, kTotalsRow) = m.BodyWeight(1, D);
    if (m.BodyWeight(2, D) > 0) m.BodyWeight(2, kTotalsRow) = m.BodyWeight(2, D);
    for (int i = 1; i <= D; ++i) {
        m.FeedIntake(0, kTotalsRow) += 0.5 * (m.FeedIntake(1, i) + m.FeedIntake(2, i));
        m.FeedIntake(1, kTotalsRow) += m.FeedIntake(1, i);
        m.FeedIntake(2, kTotalsRow) += m.FeedIntake(2, i);
    }
    // The last diet takes what the days' total leaves after the others. A last diet the flock never
    // reached, with no feed run over into it, was fed nothing: its remainder would be only what
    // summing the same days two ways leaves behind, a few units in the last place of either sign.
    if (diet == dc || m.DietFeed(dc) != 0) {
        double last = m.FeedIntake(fs, kTotalsRow);
        for (int k = 1; k < dc; ++k) last -= m.DietFeed(k);
        m.DietFeed(dc) = last;
    }
    m.FeedGain = m.FeedIntake(fs, kTotalsRow) / m.FinalWeight;
}

}  // namespace

// The days kept: the tables the days write, whole as they stood on the morning the diet came in
// (only the days before it are taken back), and the run's own counters of that morning.
struct GrowthPrefix::State {
    bool held = false;
    int day = 0;
    double fcum = 0;
    int passCounter = 0;
    bool energyRepaired = false;

    // What the kept days were grown from.
    decltype(DataModel::DietTable) table;
    decltype(DataModel::DietCost) cost;
    decltype(DataModel::DietEndAge) endAgeIn;
    decltype(DataModel::DietAmount) amountIn;
    int targetKind = 0;
    double targetValue = 0;
    int flockSex = 0;
    int dietCount = 0;
    int changeBasis = 0;
    bool dilutionOn = false;

    // What the days wrote.
    decltype(DataModel::BodyWeight) bodyWeight;
    decltype(DataModel::FeedIntake) feedIntake;
    decltype(DataModel::CumFeedCost) cumFeedCost;
    decltype(DataModel::EnergyReqParts) energyReqParts;
    decltype(DataModel::TissueDayTable) tissueDayTable;
    decltype(DataModel::AANeeds) aaNeeds;
    decltype(DataModel::LimitingAAByDay) limitingByDay;
    decltype(DataModel::DayRecordB) dayRecordB;
    decltype(DataModel::PartWt) partWt;
    decltype(DataModel::PartPct) partPct;
    decltype(DataModel::EnergyPartsStore) energyPartsStore;
    decltype(DataModel::DietEndAge) endAge;
    decltype(DataModel::DietAmount) amount;
    decltype(DataModel::DietEnergy) dietEnergy;
    decltype(DataModel::DilutionFeed) dilutionFeed;
    decltype(DataModel::DietFeed) dietFeed;
    decltype(DataModel::AADayValue) aaDayValue;
    double prevDayWeight = 0, dayFactor = 0, dayTempFactor = 0, effA = 0;
    int limitingToday = 0, simSex = 0;
    bool growthRunFlag = false;

    // True when this run's earlier diets, programme and target are those the kept days grew on.
    bool sameStart(const DataModel& m, int diet) const {
        if (targetKind != m.TargetKind || targetValue != m.TargetValue || flockSex != m.FlockSex ||
            dietCount != m.DietCount || changeBasis != m.DietChangeBasis || dilutionOn != m.DilutionOn)
            return false;
        if (!(endAgeIn == m.DietEndAge) || !(amountIn == m.DietAmount)) return false;
        for (int k = 0; k < diet; ++k) {
            if (cost(k) != m.DietCost(k)) return false;
            for (int n = 0; n <= kMaxNut; ++n)
                if (table(k, n) != m.DietTable(k, n)) return false;
        }
        return true;
    }

    void keepStart(const DataModel& m) {
        table = m.DietTable;
        cost = m.DietCost;
        endAgeIn = m.DietEndAge;
        amountIn = m.DietAmount;
        targetKind = m.TargetKind;
        targetValue = m.TargetValue;
        flockSex = m.FlockSex;
        dietCount = m.DietCount;
        changeBasis = m.DietChangeBasis;
        dilutionOn = m.DilutionOn;
    }

    void keepDays(const DataModel& m) {
        bodyWeight = m.BodyWeight;
        feedIntake = m.FeedIntake;
        cumFeedCost = m.CumFeedCost;
        energyReqParts = m.EnergyReqParts;
        tissueDayTable = m.TissueDayTable;
        aaNeeds = m.AANeeds;
        limitingByDay = m.LimitingAAByDay;
        dayRecordB = m.DayRecordB;
        partWt = m.PartWt;
        partPct = m.PartPct;
        energyPartsStore = m.EnergyPartsStore;
        endAge = m.DietEndAge;
        amount = m.DietAmount;
        dietEnergy = m.DietEnergy;
        dilutionFeed = m.DilutionFeed;
        dietFeed = m.DietFeed;
        aaDayValue = m.AADayValue;
        prevDayWeight = m.PrevDayWeight;
        dayFactor = m.DayFactor;
        dayTempFactor = m.DayTempFactor;
        effA = m.EffA;
        limitingToday = m.LimitingAAToday;
        simSex = m.SimSex;
        growthRunFlag = m.GrowthRunFlag;
    }

    // The days before `day` back in the tables; the later days stay as the run's set-up left them.
    void takeBackDays(DataModel& m) const {
        // The day is the tables' last index: the days before `day` lie side by side.
        const auto days = static_cast<std::size_t>(day);
        auto back = [days](const auto& from, auto& to, auto... lead) {
            std::copy_n(&from(lead..., 0), days, &to(lead..., 0));
        };
        for (int s = 0; s <= 2; ++s) {
            back(bodyWeight, m.BodyWeight, s);
            back(feedIntake, m.FeedIntake, s);
            back(cumFeedCost, m.CumFeedCost, s);
            back(energyReqParts, m.EnergyReqParts, s);
            std::copy_n(&aaNeeds(s, 0, 0), days * 14, &m.AANeeds(s, 0, 0));
            for (int p = 0; p <= kMaxPart; ++p) {
                back(partWt, m.PartWt, s, p);
                back(partPct, m.PartPct, s, p);
            }
            for (int k = 0; k <= 14; ++k) back(energyPartsStore, m.EnergyPartsStore, s, k);
        }
        for (int s = 0; s <= 3; ++s) back(tissueDayTable, m.TissueDayTable, s);
        back(limitingByDay, m.LimitingAAByDay);
        back(dayRecordB, m.DayRecordB);
        m.DietEndAge = endAge;
        m.DietAmount = amount;
        m.DietEnergy = dietEnergy;
        m.DilutionFeed = dilutionFeed;
        m.DietFeed = dietFeed;
        m.AADayValue = aaDayValue;
        m.PrevDayWeight = prevDayWeight;
        m.DayFactor = dayFactor;
        m.DayTempFactor = dayTempFactor;
        m.EffA = effA;
        m.LimitingAAToday = limitingToday;
        m.SimSex = simSex;
        m.GrowthRunFlag = growthRunFlag;
    }
};

GrowthPrefix::GrowthPrefix() : state_(std::make_unique<State>()) {}
GrowthPrefix::~GrowthPrefix() = default;

void GrowthPrefix::keepUntilDiet(int diet) {
    diet_ = diet >= 2 && diet <= kMaxDiet ? diet : 0;
    state_->held = false;
    resumed_ = 0;
}

void CopyPartWeightsAtAge(DataModel& m) {
    for (int p = 2; p <= 28; ++p) m.PartWtAtAge(p) = m.PartWt(m.FlockSex, p, m.MarketDay);
}

double DilutionDoseOnDay(const DataModel& m, int diet, int day) { return dilutionDose(m, diet, day); }

GrowthRunStatus RunGrowthModel(DataModel& m, GrowthPrefix* prefix) {
    GrowthRunStatus status;
    m.GrowthError = false;
    m.GrowthErrorCode = 0;
    // Each run books its diets' amounts from its own start, and the limiting amino acid it
    // reports comes from its own days only.
    m.DietAmount(0) = 0;
    m.LimitingAAToday = 0;

    prepareRun(m);

    // The diet whose coming in ends the kept days, when there is one to keep or take back.
    const int keptDiet = prefix != nullptr && prefix->diet_ <= m.DietCount ? prefix->diet_ : 0;
    GrowthPrefix::State* kept = keptDiet > 0 ? prefix->state_.get() : nullptr;
    const bool resume = kept != nullptr && kept->held && kept->sameStart(m, keptDiet);
    if (kept != nullptr && !resume) {
        kept->held = false;
        kept->keepStart(m);
    }

    int diet = 1;
    if (!enterDiet(m, status, diet, true)) return status;

    const int dc = m.DietCount;
    const int fs = m.FlockSex;
    double amount[kMaxDiet + 1] = {};
    for (int k = 1; k <= dc; ++k) amount[k] = m.DietAmount(k);
    if (m.TargetKind != 2) amount[dc] = kEndlessAmount;
    double Fcum = 0;
    int passCounter = 0;
    const double mill = ConvertFeedAmountVar(m, 1, m.MillHaulCost);
    const double diluentPrice = ConvertFeedAmount(m, 1, m.IngPrice(m.DilutionIng));

    int firstDay = 1;
    if (resume) {
        kept->takeBackDays(m);
        firstDay = kept->day;
        Fcum = kept->fcum;
        passCounter = kept->passCounter;
        status.energyRepaired = kept->energyRepaired;
        diet = keptDiet;
        ++prefix->resumed_;
    }

    for (int day = firstDay;; ++day) {
        if (resume && day == firstDay) {
            // The kept morning: the diet comes in as it did on the run that grew the days.
            if (!enterDiet(m, status, diet, false)) return status;
        } else {
            bool change;
            if (m.DietChangeBasis == 0) {
                m.DietEndAge(fs, diet) = std::floor(m.DietEndAge(fs, diet));
                change = m.DietEndAge(fs, diet) == day;
                if (change) {
                    m.DietAmount(diet) = Fcum - m.DietAmount(0);
                    m.DietAmount(0) = Fcum;
                }
            } else {
                change = m.DietFeed(diet) >= amount[diet];
            }
            if (change) {
                if (diet < dc) ++diet;
                if (!enterDiet(m, status, diet, false)) return status;
                if (kept != nullptr && !kept->held && diet == keptDiet && !m.GrowthError) {
                    kept->keepDays(m);
                    kept->day = day;
                    kept->fcum = Fcum;
                    kept->passCounter = passCounter;
                    kept->energyRepaired = status.energyRepaired;
                    kept->held = true;
                }
            }
        }

        double x = 0;
        if (m.DilutionOn) {
            x = dilutionDose(m, diet, day);
            for (int k = 1; k <= 14; ++k)
                m.CurDietNut(k) =
                    (x * m.NutMatrix(k + 1, m.DilutionIng) + 100 * m.DietTable(diet, k)) / (x + 100);
        }

        if (day > kLastGrowDay) {
            m.FinalAge = day;
            m.MarketDay = day;
            // Day 98 is never grown: the weight reached is that of day 97.
            m.FinalWeight = m.BodyWeight(fs, kLastGrowDay) / 1000;
            fail(m, status, GrowthOutcome::TargetMissed, kGrowthErrTargetMissed);
            return status;
        }

        if (GrowOneDay(m, day, diet, passCounter)) status.energyRepaired = true;
        if (m.GrowthError) {
            status.outcome = GrowthOutcome::IntakeTooHigh;
            return status;
        }
        // Protein far beyond the bird's need damps the intake the model works out to 0 or below. A
        // bird grown on towards its mature weight gets there too: its curve's gain, and with it the
        // protein it needs, shrink towards nothing, so any diet is a surplus. No day can be grown
        // on that, and no result after it would mean anything.
        for (int s = 1; s <= 2; ++s) {
            if ((fs == 0 || fs == s) && !(m.FeedIntake(s, day) > 0)) {
                status.diet = diet;
                status.day = day;
                status.intake = m.FeedIntake(s, day);
                status.dilution = x;
                const double mature = m.BodyWeight(s, 0) * std::exp(m.GrowthParam(s, 2));
                status.matureShare = mature > 0 ? m.BodyWeight(s, day - 1) / mature : 0;
                status.nearMatureWeight = status.matureShare >= std::exp(-1.0);
                fail(m, status, GrowthOutcome::IntakeNotPositive, kGrowthErrNoIntake);
                return status;
            }
        }

        const double intake = m.FeedIntake(fs, day);
        Fcum += intake;
        // Diets that change by amount pass what a diet eats beyond its amount on to the next one;
        // diets by age and the last diet keep all they are fed.
        if (m.DietChangeBasis != 0 && diet < dc && m.DietFeed(diet) + intake > amount[diet]) {
            m.DietFeed(diet + 1) = m.DietFeed(diet) + intake - amount[diet];
            m.DietFeed(diet) = amount[diet];
        } else {
            m.DietFeed(diet) += intake;
        }

        double progress;
        if (m.TargetKind == 1)
            progress = m.BodyWeight(fs, day);
        else if (m.TargetKind == 2)
            progress = Fcum;
        else
            progress = day;

        // The day's feed splits into diet and diluent; the diet is costed at its own price.
        const double cost = m.DietCost(diet);
        double dietShare[3], diluentShare[3];
        for (int s = 0; s <= 2; ++s) {
            dietShare[s] = m.FeedIntake(s, day);
            diluentShare[s] = 0;
            if (x != 0) {
                dietShare[s] = 100 / (x + 100) * m.FeedIntake(s, day);
                diluentShare[s] = m.FeedIntake(s, day) - dietShare[s];
                m.DilutionFeed(s, diet) += diluentShare[s];
            }
        }

        if (m.TargetValue <= progress) {
            finishRun(m, day, diet, Fcum, mill);
            return status;
        }
        for (int s = 0; s <= 2; ++s)
            m.CumFeedCost(s, day) = m.CumFeedCost(s, day - 1) + cost * dietShare[s] +
                                    diluentPrice * diluentShare[s] + mill * dietShare[s];
    }
}

}  // namespace avistrel
