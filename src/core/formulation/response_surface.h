// Quadratic response surface predicting six growout results from the feed eaten in four periods.
#pragma once

#include "core/data/data_model.h"

namespace avistrel {

inline constexpr int kResponseTerms = 45;
inline constexpr int kResponseOutputs = 7;

// The surface's working tables; they live as long as the program.
struct ResponseSurface {
    Dbl<50> ResponseTerms;                                    // terms 1..45 at the current point
    Dbl<kResponseOutputs, kResponseTerms> ResponseCoefTable;  // (output 1..7, term 1..45)
};

// Writes the fixed coefficients into ResponseCoefTable.
void LoadResponseCoefficients(ResponseSurface& rs);

// Cuts the programme's feed (DietAmount of diets 1..DietCount, in order) into periods of 0.6, 0.6,
// 1.2 and the rest, weighs each period's feed by the diets' ResponseCoef and SurfaceInputs, and
// fills ResponseTerms with the surface's 45 terms.
void BuildResponseTerms(const DataModel& m, ResponseSurface& rs);

// Sum over the terms of the coefficient of `output` times the term.
double EvalResponseOutput(const ResponseSurface& rs, int output);

// Predicts outputs 1..6 for observation record r into EvalLog(3..8, r), from the diets' saved
// contents (row 9 and the energy, in DietTableSave) and the feed amounts in DietAmount.
void PredictResponseSurface(DataModel& m, ResponseSurface& rs, int r);

}  // namespace avistrel
