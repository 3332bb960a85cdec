// Energy, protein and amino-acid requirement of one day's gain.
#include "core/model/gain_requirement.h"

#include <cmath>

namespace avistrel {

double aminoEfficiency(const DataModel& m) { return m.EffA - m.CalibEnergyAdj; }

double featherFraction(const DataModel& m, int sex, int t) {
    return m.TissueAgeCoef(sex, 3) * (t * t) + m.TissueAgeCoef(sex, 2) * t + m.TissueAgeCoef(sex, 1);
}

TissueCurve tissueCurve(const DataModel& m, int sex, int day) {
    const double A = m.TissueParam(sex, 1), L = m.TissueParam(sex, 2), B = m.TissueParam(sex, 3);
    const double Y = A * std::exp(-L * std::exp(-B * (day - 1)));
    return {Y, Y * L * B * std::exp(-B * day)};
}

void GainEnergyRequirement(DataModel& m, int day, double gain, GrowthReq& req, double dayFactor, double a6,
                           double mm) {
    GainEnergyRequirement(m, day, gain, req, dayFactor, a6, mm, tissueCurve(m, m.SimSex, day));
}

void GainEnergyRequirement(DataModel& m, int day, double gain, GrowthReq& req, double dayFactor, double a6,
                           double mm, const TissueCurve& curve) {
    if (m.AABasis == 0 && m.EffA == 0) m.EffA = 0.85;
    if (m.AABasis > 0 && m.EffA == 0) m.EffA = 1.0;
    const double e = aminoEfficiency(m);

    const int s = m.SimSex;
    const int d = day;
    const double G = gain;
    const double W = m.BodyWeight(s, d - 1);
    m.PrevDayWeight = W;

    // Feather and other tissue follows a quadratic in age; protein tissue a fraction of the body.
    double T1 = (W + G) * featherFraction(m, s, d) - W * featherFraction(m, s, d - 1);
    const double T2 = (W + G) * m.TissueDayTable(s, d) - W * m.TissueDayTable(s, d - 1);
    if (d > 70) T1 = (0.162893 - 0.00543 * (d - 70)) * T2;

    const auto [Y, dY] = curve;

    const double y = dayFactor < 0.71 ? 0.71 : dayFactor;
    const double F = a6 * (Y + dY + dY * W / G) * ((1 - y) * 0.75 + 1);

    const double Wm = std::sqrt((W + G) * W);
    const double metabolicWeight = std::pow(Wm, 0.642);
    const double M = (1 + m.MaintAdj(s)) * mm * metabolicWeight;
    const double E = M + (0.6 + 9.2 * F) * G;
    m.EnergyReqParts(s, d) = M;
    m.EnergyReqParts(0, d) = E;

    const double I = E / m.CurDietNut(1);

    const double P2 = T2 / e;
    const double P1 = 0.85 * T1 / e;
    const double Pm = 0.019805 * metabolicWeight / e;
    const double P = P1 + P2 + Pm;
    req[2] = 0.1 * P / I;

    // The diet's supply over requirement, protein first (at most 1.5), then every amino acid the
    // diet holds; the least of them scales the protein requirement down.
    double rp = req[2] != 0 ? m.CurDietNut(2) / req[2] : 1.5;
    if (rp > 1.5) rp = 1.5;
    for (int k = 3; k <= 14; ++k) {
        const int a = k - 2;
        // Here the protein-tissue term takes the maintenance column and the maintenance term the
        // protein-tissue column, the reverse of the daily step's amino-acid need.
        req[k] = 0.1 * (P2 * m.TissueAA(3, a) + P1 * m.TissueAA(2, a) + Pm * m.TissueAA(1, a)) / I;
        if (m.CurDietNut(k) > 0 && req[k] != 0) {
            const double ratio = m.CurDietNut(k) / req[k];
            m.EnergyPartsStore(s, k, d) = ratio;
            if (ratio < rp) rp = ratio;
        }
    }
    if (rp < 1) req[2] = rp * req[2];
    if (req[2] == 0) req[2] = 0.1 * P / I;
}

}  // namespace avistrel
