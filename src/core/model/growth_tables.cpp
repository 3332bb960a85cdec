// Tissue tables rebuilt at the start of every growth run.
#include "core/model/growth_tables.h"

namespace avistrel {
namespace {

// Amino-acid content of the three deposits, amino acids 1..12 in the matrix's order
// (arginine, histidine, lysine, tryptophan, phe + tyr, phenylalanine, met + cys, methionine,
// threonine, leucine, isoleucine, valine): protein tissue, feather and other tissue, maintenance.
constexpr double kTissueAA[12][3] = {
    {0.04, 0.073, 0.069},  {0.014, 0.026, 0.014}, {0.04, 0.056, 0.071},  {0.009, 0.007, 0.011},
    {0.052, 0.08, 0.067},  {0.017, 0.055, 0.036}, {0.027, 0.06, 0.043},  {0.023, 0.05, 0.026},
    {0.051, 0.047, 0.034}, {0.034, 0.085, 0.065}, {0.029, 0.064, 0.039}, {0.027, 0.08, 0.044},
};

}  // namespace

void SetupGrowthTables(DataModel& m) {
    for (int s = 1; s <= 2; ++s) {
        m.TissueDayTable(s, 0) = m.TissueParamDefault(s, 1);
        m.TissueDayTable(s, 70) = m.TissueParamDefault(s, 2);
        const double start = m.TissueDayTable(s, 0);
        const double atSeventy = m.TissueDayTable(s, 70);
        for (int d = 1; d <= 69; ++d) m.TissueDayTable(s, d) = start + (atSeventy - start) * d / 70;
        for (int d = 71; d <= 98; ++d) m.TissueDayTable(s, d) = atSeventy;
    }

    // A product-impact edit keeps cell (1, 1) at 0.04; any other value there means the table
    // was never set or was spoilt, and the whole default set is written again.
    if (m.TissueAA(1, 1) == 0.04) return;
    for (int a = 1; a <= 12; ++a)
        for (int c = 1; c <= 3; ++c) m.TissueAA(c, a) = kTissueAA[a - 1][c - 1];
}

}  // namespace avistrel
