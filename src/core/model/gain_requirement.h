// What the diet must supply for a proposed daily gain: energy, intake, protein and amino acids.
#pragma once

#include <array>

#include "core/data/data_model.h"

namespace avistrel {

// Requirement vector of one day: element 2 protein, 3..14 amino acids 1..12, all in percent of
// the diet (elements 0 and 1 are not used).
using GrowthReq = std::array<double, 15>;

// Efficiency of amino-acid use for growth: EffA less the calibration's adjustment.
double aminoEfficiency(const DataModel& m);

// Fraction of the body in feather and other tissue at age t (days), a quadratic in age.
double featherFraction(const DataModel& m, int sex, int t);

// The tissue curve on `day`: its value Y (the body's fat fraction) and its daily rise dY.
struct TissueCurve {
    double Y;
    double dY;
};
TissueCurve tissueCurve(const DataModel& m, int sex, int day);

// Fills req for the bird of sex SimSex on `day` gaining `gain` g: the energy need, the intake it
// implies at the day's diet energy, the protein and amino-acid requirements as percentages of the
// diet, and the protein requirement lowered by the diet's most limiting amino acid. `dayFactor`
// is the day's limiting ratio (1.0 before it is known), `a6` the protein-excess factor and `mm`
// the day's maintenance multiplier. Also writes PrevDayWeight, EnergyReqParts and EnergyPartsStore,
// and sets EffA from AABasis while it is 0.
void GainEnergyRequirement(DataModel& m, int day, double gain, GrowthReq& req, double dayFactor, double a6,
                           double mm);
// The same with the day's tissue curve of SimSex already worked out, for a step that asks for the
// requirement more than once a day.
void GainEnergyRequirement(DataModel& m, int day, double gain, GrowthReq& req, double dayFactor, double a6,
                           double mm, const TissueCurve& curve);

}  // namespace avistrel
