// A hand-set data model for growth runs: three typical broiler diets fed by age, the default
// house temperatures and no stocking-density limit.
#pragma once

#include "core/data/data_model.h"
#include "core/model/body_parts.h"

namespace avistrel::testing {

// Amino acids 1..12 as multiples of lysine: arginine, histidine, lysine, tryptophan, phe + tyr,
// phenylalanine, met + cys, methionine, threonine, leucine, isoleucine, valine.
inline constexpr double kRatioToLysine[12] = {1.05, 0.35, 1.0,  0.17, 1.05, 0.60,
                                              0.75, 0.40, 0.67, 1.09, 0.67, 0.77};

struct TypicalDiet {
    double energy, protein, lysine, price, endAge;
};
// Starter to day 10, grower to day 24, finisher to the end; prices per kg.
inline constexpr TypicalDiet kTypicalDiets[3] = {
    {3000, 22, 1.28, 0.40, 11}, {3100, 20, 1.15, 0.38, 25}, {3200, 18, 1.03, 0.36, 98}};

// Growth-curve parameters (start weight g, exponent, log of mature over start weight, rate).
struct Curve {
    double male[4], female[4];
};
inline constexpr Curve kDefaultCurve = {{42.85, 0.9057, 5.139, 0.0588}, {38.6, 0.8061, 4.6172, 0.0635}};

inline void setDiet(DataModel& m, int k, double energy, double protein, double lysine, double price) {
    m.DietTable(k, 0) = price;
    m.DietCost(k) = price;
    m.DietTable(k, 1) = energy;
    m.DietTable(k, 2) = protein;
    for (int a = 1; a <= 12; ++a) m.DietTable(k, a + 2) = lysine * kRatioToLysine[a - 1];
    // The location's calibration was made on the same diets.
    for (int s = 0; s <= 2; ++s) m.DietEnergy(s, k) = energy;
}

// A flock of `sex` on the typical programme to a 42-day age target.
inline void setTypicalFlock(DataModel& m, int sex, const Curve& curve = kDefaultCurve) {
    m.setStartupDefaults();
    for (int w = 1; w <= 15; ++w) m.WeekTemp(w) = m.WeekTempDefault(w);
    for (int c = 0; c <= 3; ++c) {
        m.GrowthParam(1, c) = curve.male[c];
        m.GrowthParam(2, c) = curve.female[c];
    }
    m.FlockSex = sex;
    m.DietCount = 3;
    m.DietChangeBasis = 0;
    for (int k = 1; k <= 3; ++k) {
        const TypicalDiet& d = kTypicalDiets[k - 1];
        setDiet(m, k, d.energy, d.protein, d.lysine, d.price);
        for (int s = 0; s <= 2; ++s) m.DietEndAge(s, k) = d.endAge;
    }
    m.TargetKind = 3;
    m.TargetValue = 42;
}

}  // namespace avistrel::testing
