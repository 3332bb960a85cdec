// Body-part curves, reference shares by age and the daily growth of each part.
#include "core/model/body_parts.h"

#include <cmath>

#include "core/data/language.h"
#include "core/data/text_ids.h"

namespace avistrel {
namespace {

constexpr int kParts = 28;
constexpr int kLastRefDay = 98;
constexpr int kWing = 18;
constexpr int kFatPad = 27;
constexpr int kTotalSlot = 29;

struct PartCurve {
    const char* name;  // nullptr: named by the language in use
    double maleA, maleB, maleK;
    double femaleA, femaleB, femaleK;
};

// Mature weight A (g), shape b and rate k per day of every part; part 1 is the whole body.
constexpr PartCurve kPartCurves[kParts] = {
    {"body_weight", 7962.0157, 4.7774, 0.03638, 6419.0497, 4.0908, 0.0356},
    {"blood", 185.300937, 4.494551, 0.049318, 136.292384, 4.197551, 0.048383},
    {nullptr, 256.652433, 5.930524, 0.057039, 232.837959, 5.718697, 0.057709},
    {"head", 91.170143, 4.100721, 0.051798, 60.058599, 3.681329, 0.062364},
    {"shanks", 202.451289, 4.399628, 0.047653, 105.553602, 3.866955, 0.060793},
    {"heart", 21.458466, 3.664393, 0.043465, 12.450963, 19.81287, 0.118009},
    {"bursa", 5.050515, 4480.861272, 0.322496, 3.019763, 9510.059186, 2.760425},
    {"gizzard", 40.193036, 3.161954, 0.058686, 36.615687, 3.389018, 0.056356},
    {"liver", 60.037146, 3.942449, 0.053677, 62.475045, 3.974504, 0.048994},
    {"lung", 41.022019, 5.120036, 0.037572, 20.083821, 4.391348, 0.048335},
    {"spleen", 12.924485, 4.663537, 0.024587, 5.051012, 3.812481, 0.034745},
    {"Pectoral", 836.709, 14.75493, 0.0752, 848.7613316, 11.3393207076, 0.06689407094},
    {"Sternum", 195.111752, 4.656483, 0.041434, 276.669386, 4.892665, 0.031896},
    {"Drum_Meat", 447, 4.84675, 0.04047, 308.605801, 4.607135, 0.042132},
    {"Tibia", 142.062665, 4.244089, 0.038489, 81.010306, 3.680983, 0.044437},
    {"Thigh_Meat", 636.385041, 5.251697, 0.038188, 411.072505, 4.771695, 0.043443},
    {"Femur", 111.721164, 4.551406, 0.036088, 62.151373, 3.939554, 0.042277},
    {nullptr, 326.196721, 4.750765, 0.042351, 242.574937, 4.477039, 0.046179},
    {"Neck", 117.388289, 4.200041, 0.045021, 113.592032, 4.044825, 0.039118},
    {"Back", 461.961471, 4.43069, 0.051567, 368.452468, 4.298033, 0.055873},
    {"Breast_Skin", 94.374351, 4.60146, 0.037461, 111.003645, 4.687972, 0.032041},
    {"Drum_Skin", 83.271991, 5.133756, 0.033061, 81.049513, 5.046864, 0.030168},
    {"Thigh_Skin", 80.880976, 4.713295, 0.032947, 122.637549, 5.043033, 0.028657},
    {"Wing_Skin", 81.601953, 4.470278, 0.041834, 97.763439, 4.813224, 0.035952},
    {"Neck_Skin", 71.435119, 8.717007, 0.063479, 72.809891, 4.277041, 0.044212},
    {"Back_Skin", 122.55928, 4.659793, 0.034569, 96.899012, 4.43613, 0.039764},
    {"Fat_Pad", 75.416798, 8.647825, 0.065999, 137.892483, 9.638438, 0.054239},
    {"intestine", 167.288988, 27.262276, 0.118162, 167.125583, 5.485094, 0.061775},
};

// How strongly the females' skin parts, fat pad and intestine (parts 21..28) follow the fat
// content of the gain; all but the fat pad's are per unit of the reference fat fraction 0.1467.
constexpr double kFemaleFatCoef[8] = {0.0069192 / 0.1467,
                                      0.0069192 / 0.1467,
                                      0.0157232 / 0.1467,
                                      0.012896 / 0.1467,
                                      0.0153016 / 0.1467,
                                      0.0188976 / 0.1467,
                                      0.248,
                                      0.007068 / 0.1467};

// The flock's growth curve when none has been set: start weight (g), exponent, log of mature over
// start weight, rate per day.
constexpr double kDefaultGrowth[2][4] = {{42.85, 0.9057, 5.139, 0.0588}, {38.6, 0.8061, 4.6172, 0.0635}};

}  // namespace

void InitPartModel(DataModel& m) {
    for (int p = 1; p <= kParts; ++p) {
        const PartCurve& c = kPartCurves[p - 1];
        if (c.name) m.PartName(p) = c.name;
        m.PartGompertz(1, 1, p) = c.maleA;
        m.PartGompertz(2, 1, p) = c.maleB;
        m.PartGompertz(3, 1, p) = c.maleK;
        m.PartGompertz(1, 2, p) = c.femaleA;
        m.PartGompertz(2, 2, p) = c.femaleB;
        m.PartGompertz(3, 2, p) = c.femaleK;
    }
    m.PartName(3) = langText(m, kTextFeathers);   // feathers
    m.PartName(kWing) = langText(m, kTextWings);  // wings

    const double breastYield =
        1.7 * (1 + (m.BreedYieldAdj(m.BreedFemale) + m.BreedYieldAdj(m.BreedMale)) / 2);
    for (int s = 1; s <= 2; ++s) {
        m.PartGompertz(1, s, kPectoral) *= breastYield;
        m.PartGompertz(1, s, kDrumMeat) *= 1.3;
        m.PartGompertz(1, s, kThighMeat) *= 1.3;
    }
    // The carcass yield calibration scales the males' curves only.
    for (int k = 1; k <= 16; ++k)
        if (m.CarcAdjFactor(k) > 0) m.PartGompertz(1, 1, m.CarcAdjPart(k)) *= m.CarcAdjFactor(k);

    if (m.GrowthParam(1, 1) == 0)
        for (int s = 1; s <= 2; ++s)
            for (int c = 0; c <= 3; ++c) m.GrowthParam(s, c) = kDefaultGrowth[s - 1][c];

    ReferencePartPercents(m);
}

namespace {

struct SexCurves {
    double A[kParts + 1], b[kParts + 1], k[kParts + 1];
};

SexCurves curvesOf(const DataModel& m, int s) {
    SexCurves c;
    for (int p = 1; p <= kParts; ++p) {
        c.A[p] = m.PartGompertz(1, s, p) * m.PartAdj(s, p);
        c.b[p] = m.PartGompertz(2, s, p);
        c.k[p] = m.PartGompertz(3, s, p);
    }
    return c;
}

// One day of the reference tables: the reference body weight in pct[1], the parts' shares
// scaled to 98 in pct[2..28], and their unscaled sum.
double referenceDay(const SexCurves& c, int t, double (&pct)[kParts + 1]) {
    pct[1] = c.A[1] * std::exp(-c.b[1] * std::exp(-c.k[1] * t));
    double sum = 0;
    for (int p = 2; p <= kParts; ++p) {
        pct[p] = 100 * (c.A[p] * std::exp(-c.b[p] * std::exp(-c.k[p] * t))) / pct[1];
        sum += pct[p];
    }
    for (int p = 2; p <= kParts; ++p) pct[p] = pct[p] * 98 / sum;
    return sum;
}

// The tables are only ever written whole, from one set of curves; when one day of them matches
// what the current curves give, all of it does. Every growth run asks for the tables again, and
// this spares the thousands of runs of an optimisation from rebuilding them each time.
constexpr int kCheckDay = 40;

bool tablesHold(const DataModel& m, int s, const SexCurves& c) {
    double pct[kParts + 1];
    const double sum = referenceDay(c, kCheckDay, pct);
    if (m.RefPct(s, kTotalSlot, kCheckDay) != sum) return false;
    for (int p = 1; p <= kParts; ++p)
        if (m.RefPct(s, p, kCheckDay) != pct[p] || m.RefPctScaled(s, p, kCheckDay) != pct[p] * sum)
            return false;
    return true;
}

}  // namespace

void ReferencePartPercents(DataModel& m) {
    for (int s = 1; s <= 2; ++s)
        for (int p = 0; p <= kParts; ++p)
            if (m.PartAdj(s, p) == 0) m.PartAdj(s, p) = 1.0;

    for (int s = 1; s <= 2; ++s) {
        const SexCurves c = curvesOf(m, s);
        if (tablesHold(m, s, c)) continue;
        for (int t = 0; t <= kLastRefDay; ++t) {
            double pct[kParts + 1];
            const double sum = referenceDay(c, t, pct);
            m.RefPct(s, kTotalSlot, t) = sum;
            for (int p = 1; p <= kParts; ++p) {
                m.RefPct(s, p, t) = pct[p];
                m.RefPctScaled(s, p, t) = pct[p] * sum;
            }
        }
    }
}

void PartWeightsDay(DataModel& m, int sex, int day, double bodyFat, double gainFat) {
    const int s = sex;
    const int d = day;
    const double W0 = m.BodyWeight(s, d - 1);
    const double W = m.BodyWeight(s, d);
    const double G = W - W0;

    // After the first two weeks a limiting amino acid holds back the lean parts and a generous
    // supply pushes them; f steers the breast and wings, g = 1 / f the rest.
    double f = 1;
    if (d > 14) f = 1 + 0.8 * (m.TissueDayTable(0, 0) - 1);
    const double g = 1 / f;

    if (d == 1) {
        m.PartWt(1, kTotalSlot, 0) = 0;
        m.PartWt(2, kTotalSlot, 0) = 0;
        for (int p = 2; p <= kParts; ++p) {
            m.PartWt(s, p, 0) = W0 * m.PartPct(s, p, 0) / 100;
            if (s == 1) m.PartWt(1, kTotalSlot, 0) += m.PartWt(1, p, 0);
        }
    }

    m.PartWt(1, kTotalSlot, d) = 0;
    m.PartWt(2, kTotalSlot, d) = 0;
    double total = 0;
    const double fatGain = gainFat - bodyFat;
    for (int p = 2; p <= kParts; ++p) {
        // The part's share of the day's gain (percent): its reference share plus the change of that
        // share carried over the whole body; a falling share never takes weight away.
        const double now = m.PartPct(s, p, d);
        double x = now + (now - m.PartPct(s, p, d - 1)) * W / G;
        if (x < 0) x = 0;

        double gain;
        if (s == 1) {
            double mult = g;
            if (p == kPectoral) mult = m.DayTempFactor * m.DayTempFactor * f;
            if (p == kWing) mult = f;
            if (d == 1) mult = 1;
            if (p == kFatPad) mult = 1;
            gain = G / 100 * x * mult;
        } else if (p <= 20) {
            double mult = g;
            if (p == kPectoral) mult = f;
            if (d == 1) mult = 1;
            gain = G / 100 * x * mult;
        } else if (d == 1) {
            gain = G * x / 100;
        } else {
            const double c = fatGain > 0 ? kFemaleFatCoef[p - 21] : 0;
            gain = G * (x / 100 + c * fatGain);
        }
        m.PartWt(s, p, d) = m.PartWt(s, p, d - 1) + gain;
        total += m.PartWt(s, p, d);
        m.PartWt(s, kTotalSlot, d) = total;
    }

    if (s == 1) {
        for (int p = 2; p <= kParts; ++p) m.PartWt(1, p, d) = m.PartWt(1, p, d) * W / total;
    } else {
        // The females' meat and fat parts are counted out of the rescaling sums but rescaled too.
        const double M = m.PartWt(2, kPectoral, d) + m.PartWt(2, kDrumMeat, d) + m.PartWt(2, kThighMeat, d) +
                         m.PartWt(2, kFatPad, d);
        for (int p = 2; p <= kParts; ++p) m.PartWt(2, p, d) = m.PartWt(2, p, d) * (W - M) / (total - M);
    }
}

}  // namespace avistrel
