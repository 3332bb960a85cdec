// The daily growth step: potential gain from the growth curve, corrected for temperature, diet
// energy, stocking density, protein and the limiting amino acid; intake from the energy need.
#include "core/model/growth_day.h"

#include <cmath>

#include "core/data/units.h"
#include "core/model/body_parts.h"
#include "core/model/gain_requirement.h"
#include "core/model/growth_run.h"

namespace avistrel {
namespace {

constexpr double kEnergyCeiling = 4500;
constexpr double kMaxIntake = 6;  // kg per bird per day
constexpr int kAminoAcids = 12;
constexpr int kLysine = 5;  // element of the diet vector

// The flock's growth curve W(t) = W0 exp(L (1 - exp(-B t^m))) and its slope.
struct GrowthCurve {
    double W0, m, L, B;
    double weight(double t) const { return W0 * std::exp(L * (1 - std::exp(-B * std::pow(t, m)))); }
    double slope(double t) const {
        const double decay = std::exp(-B * std::pow(t, m));
        return W0 * std::exp(L * (1 - decay)) * L * B * m * std::pow(t, m - 1) * decay;
    }
};

}  // namespace

bool GrowOneDay(DataModel& m, int day, int& diet, int& passCounter) {
    const bool energyTooHigh = m.CurDietNut(1) > kEnergyCeiling;
    if (m.FlockSex != 2) {
        m.SimSex = 1;
        GrowSexDay(m, day, diet, passCounter);
        if (m.GrowthError) return energyTooHigh;
    }
    if (m.FlockSex != 1) {
        m.SimSex = 2;
        GrowSexDay(m, day, diet, passCounter);
        if (m.GrowthError) return energyTooHigh;
    }
    if (m.FlockSex == 0) {
        const int d = day;
        m.BodyWeight(0, d) = (m.BodyWeight(1, d) + m.BodyWeight(2, d)) * 0.5;
        m.FeedIntake(0, d) = (m.FeedIntake(1, d) + m.FeedIntake(2, d)) * 0.5;
        if (m.BodyWeight(0, d) == 0) return energyTooHigh;
        for (int p = 2; p <= 28; ++p) {
            m.PartWt(0, p, d) = (m.PartWt(1, p, d) + m.PartWt(2, p, d)) * 0.5;
            m.PartPct(0, p, d) = m.PartWt(0, p, d) * 100 / m.BodyWeight(0, d);
        }
    }
    return energyTooHigh;
}

void GrowSexDay(DataModel& m, int day, int& diet, int& passCounter) {
    const int s = m.SimSex;
    const int d = day;

    // A. The day's set-up.
    if (m.CurDietNut(1) > kEnergyCeiling) m.CurDietNut(1) = m.DietTable(diet, 1);
    if (diet > m.DietCount) diet = m.DietCount;
    const int week = (d + 6) / 7;
    const double W = m.BodyWeight(s, d - 1);
    m.PrevDayWeight = W;
    m.DayFactor = 1.0;
    double y2 = 1.0;
    double a6 = 1.0;
    int passFlag = 0;

    const double tempAboveRef = m.WeekTemp(week) - m.WeekTempDefault(week);
    const double tf = d <= 7 ? 1.0 : 1 - tempAboveRef * 0.02;
    m.DayTempFactor = tf;
    const double X = m.WeekTemp(week) + 20 - m.WeekTempDefault(week);
    double mm = 0.0026 * (X * X) + 4.09 - 0.1429 * X;
    if (d == 1) mm = 1.18;
    if (d == 2) mm = 1.52;

    // B. Potential gain from where the bird stands on its growth curve.
    const GrowthCurve curve{m.BodyWeight(s, 0), m.GrowthParam(s, 1), m.GrowthParam(s, 2),
                            m.GrowthParam(s, 3)};
    double u = (curve.L - std::log(W / curve.W0)) / curve.L;
    if (u <= 0) u = 0.0001;
    if (u > 1) u = 1;
    if (m.Density(0) > 0 && W * m.Density(0) / 1000 > 16) {
        // Above 16 kg of bird per square metre, crowding moves the bird along its curve.
        u = u - 0.006 * (W * m.Density(0) / 1000 - W * m.Density(1) / 1000);
        if (u < 0.015) u = 0.015;
    }
    double tStar = std::pow(-std::log(u) / curve.B, 1 / curve.m);
    if (tStar < 0.001) tStar = 0.001;
    const double S1 = d == 1 ? curve.weight(tStar + 1) - curve.weight(tStar) : curve.slope(tStar);
    const double S2 = curve.slope(tStar + 1);

    // The curve holds for a reference diet energy; the location's own diet energies move it.
    const double refEnergy = d < 21 ? 3100 : 3350;
    if (m.DietEnergy(s, diet) == 0) m.DietEnergy(s, diet) = m.DietEnergy(s, diet - 1);
    double energy = m.DietEnergy(s, diet);
    if (energy < 2500) energy = ConvertEnergy(m, 1, energy);
    double G = (1 + (refEnergy - energy) * 0.00014) * tf * 0.5 * (S1 + S2);
    if (G < 0.001) G = 0.0001;
    if (d <= 3) G = G * d / (d + 1);

    // C. Protein: a surplus over the requirement lets the bird grow faster.
    GrowthReq req{};
    const TissueCurve tissue = tissueCurve(m, s, d);
    GainEnergyRequirement(m, d, G, req, y2, a6, mm, tissue);
    if (req[2] > 50) req[2] = m.CurDietNut(2);
    const double e = aminoEfficiency(m);
    double surplus = (m.CurDietNut(2) - req[2]) / e;
    if (surplus < 0) surplus = 0;
    if (d <= 2) surplus = 0;
    G = G * (1 + 0.29588354 * (1 - std::exp(-0.21917 * surplus)));
    if (G < 0.1) G = 0.1;
    GainEnergyRequirement(m, d, G, req, y2, a6, mm, tissue);
    a6 = 1 - 0.051717 * surplus;
    m.DayProteinDamping(s) = a6;
    double excess = m.CurDietNut(2) / (1.08 * req[2]) - 1;
    if (excess < 0) excess = 0;

    // D, E. Passes: intake from the energy need, the amino-acid balance, and a correction of
    // the gain by the limiting amino acid.
    const auto [Y, dY] = tissue;
    constexpr double kTwoThirds = 2.0 / 3.0;
    double leastRatio = 1000;
    double ratios[kAminoAcids + 1] = {};
    double F = 0;
    double T2 = 0;
    do {
        double y = m.DayFactor;
        if (y == 0)
            y = 1.0;
        else if (y < 0.71)
            y = 0.71;
        F = a6 * ((1 - y) * 0.75 + 1) * (Y + dY + dY * W / G);
        const double Wm = std::sqrt((W + G) * W);
        const double metabolicWeight = std::pow(Wm, kTwoThirds);
        const double En = (1 + m.MaintAdj(s)) * mm * metabolicWeight + (0.6 + 9.2 * F) * G;
        const double intake = En / m.CurDietNut(1);
        m.FeedIntake(s, d) = intake;
        m.GrowthRunFlag = false;
        if (intake > kMaxIntake) {
            m.GrowthError = true;
            m.GrowthErrorCode = s == 1 ? kGrowthErrMaleIntake : kGrowthErrFemaleIntake;
            return;
        }

        double T1 = (W + G) * featherFraction(m, s, d) - W * featherFraction(m, s, d - 1);
        m.TissueDayTable(s, d) =
            m.TissueDayTable(s, 0) + (m.TissueDayTable(s, 70) - m.TissueDayTable(s, 0)) * d / 70;
        T2 = (W + G) * m.TissueDayTable(s, d) - W * m.TissueDayTable(s, d - 1);
        if (d > 2)
            for (int k = 2; k <= 14; ++k) m.AADayValue(k) = req[k] * 0.1 * 1.08 * m.CurDietNut(1);
        if (d > 70) T1 = (0.162893 - 0.00543 * (d - 70)) * T2;

        const double P2 = T2 / e;
        const double P1 = 0.85 * T1 / e;
        const double Pm = 0.019805 * metabolicWeight / e;
        double r = 2.0;
        for (int a = 1; a <= kAminoAcids; ++a) {
            double supply = m.CurDietNut(a + 2) * 10 * intake;
            if (supply == 0) supply = 200;
            const double need = (P2 * m.TissueAA(1, a) + P1 * m.TissueAA(2, a) + Pm * m.TissueAA(3, a)) *
                                (1.5 + 0.5 * excess);
            m.AANeeds(s, d, a) = req[a + 2];
            if (need <= 0) continue;  // a deposit without this amino acid cannot be short of it
            const double ratio = supply / need;
            ratios[a] = ratio;
            if (ratio < leastRatio) leastRatio = ratio;
            if (ratio < r) {
                r = ratio;
                m.LimitingAAToday = a;
            }
        }
        m.AANeeds(s, d, 0) = m.AANeeds(s, d, m.LimitingAAToday);
        m.AANeeds(s, d, 13) = m.LimitingAAToday;

        if (passCounter == 0) {
            m.DayFactor = r;
            y2 = r;
        }
        double delta = 0.14 * (r - 1);
        ++passFlag;
        // From the sixth day a strongly limiting amino acid costs more gain, by an empirical term
        // in the diet's energy-protein-lysine balance. A diet without lysine has no such term.
        if (delta < -0.04 && d >= 6 && m.EmpiricalTermOn && m.CurDietNut(kLysine) != 0) {
            const double v = m.CurDietNut(1) * 0.001 * m.CurDietNut(2) / m.CurDietNut(kLysine);
            delta = delta + (9.2092 * v - 263.29 - 0.0818 * (v * v));
        }
        G = G + delta;
        ++passCounter;
        if (G < 0.1) G = 0.1;
        if (d < 3 || passCounter > 10) passFlag = 0;
    } while (passFlag > 0);

    // F. Close of the day.
    m.BodyWeight(s, d) = m.BodyWeight(s, d - 1) + G;
    m.TissueDayTable(s, d) = (T2 + m.TissueDayTable(s, d - 1) * W) / m.BodyWeight(s, d);
    ratios[0] = leastRatio;
    const double limitingRatio = ratios[m.LimitingAAToday];
    m.TissueDayTable(0, 0) = limitingRatio;
    PartWeightsDay(m, s, d, Y, F);
    m.LimitingAAByDay(d) = m.LimitingAAToday;
    m.DayRecordB(d) = limitingRatio;
}

}  // namespace avistrel
