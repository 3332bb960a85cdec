// Start-up values of the shared state.
#include "core/data/data_model.h"

namespace avistrel {

// Assigns the model's start-up settings, tissue coefficients and default week temperatures. It
// writes only the entries listed, so whatever else the model holds stays as it was.
void DataModel::setStartupDefaults() {
    Language = 0;
    LocationName.clear();
    // A nutrient count that is already set is kept; only 0 is replaced.
    if (NutCount == 0) NutCount = 18;
    DietCount = 5;
    EmpiricalTermOn = true;
    TraditionalBreed = false;
    LysineMode = false;
    FixCarcass = false;
    CarcValueOn = false;
    GrowthError = false;
    EnzymeOn = false;
    DataExt = ".dts";

    static constexpr int kCarcAdjPart[16] = {12, 13, 21, 14, 15, 22, 16, 17, 23, 18, 24, 20, 26, 19, 25, 27};
    // The model's table counts from 1 and the array from 0: CarcAdjPart(1) becomes 12 and
    // CarcAdjPart(16) becomes 27.
    for (int k = 1; k <= 16; ++k) CarcAdjPart(k) = kCarcAdjPart[k - 1];

    TissueParam(1, 1) = 0.170893;
    TissueParam(1, 2) = 0.653067;
    TissueParam(1, 3) = 0.019016;
    TissueParam(2, 1) = 0.22;
    TissueParam(2, 2) = 1.436713;
    TissueParam(2, 3) = 0.009229;
    TissueAgeCoef(1, 1) = -0.00023;
    TissueAgeCoef(1, 2) = 0.00208;
    TissueAgeCoef(1, 3) = -0.000018;
    TissueAgeCoef(2, 1) = -0.00096;
    TissueAgeCoef(2, 2) = 0.001973;
    TissueAgeCoef(2, 3) = -0.000018;
    TissueParamDefault(1, 1) = 0.148;
    TissueParamDefault(2, 1) = 0.145;
    TissueParamDefault(1, 2) = 0.19;
    TissueParamDefault(2, 2) = 0.17;

    WeekTempDefault(0) = 0;
    WeekTempDefault(1) = 35;
    WeekTempDefault(2) = 29;
    WeekTempDefault(3) = 23;
    for (int w = 4; w <= 15; ++w) WeekTempDefault(w) = 20;
}

}  // namespace avistrel
