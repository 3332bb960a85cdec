// Quadratic response surface predicting six growout results from the feed eaten in four periods.
#include "core/formulation/response_surface.h"

#include <algorithm>
#include <array>

namespace avistrel {

namespace {

struct CoefRow {
    int term;
    std::array<double, kResponseOutputs> byOutput;  // outputs 1..7
};

// The rows of the fitted surface that the table holds; every other term weighs 0 in every output.
constexpr CoefRow kCoefRows[] = {
    {1, {0.54648, 0.003154, 0.04077, 0.16254, 0.20683, 0.07656, 0.051319}},
    {2, {0.042881, -0.0073099, 0.03102, 0.033653, -0.0020733, 0.0084842, -0.0040578}},
    {10, {0.0048738, 0.0012777, 0.00035, 0.0014796, 0.00080605, 8.4629e-05, -0.000432}},
    {18, {-0.00090139, -0.00039054, -0.00051, -0.00026338, -0.0009829, -1.6007e-05, 6.026e-05}},
    {45, {0.00013227, -5.5757e-05, 2e-05, -2.9962e-06, -4.808e-06, 2.3876e-05, -7.8398e-06}},
};

// Feed per bird in the first three periods; the fourth takes the rest.
constexpr std::array<double, 3> kPeriodFeed{0.6, 0.6, 1.2};

}  // namespace

void LoadResponseCoefficients(ResponseSurface& rs) {
    rs.ResponseCoefTable.fill(0);
    for (const CoefRow& row : kCoefRows)
        for (int out = 1; out <= kResponseOutputs; ++out)
            rs.ResponseCoefTable(out, row.term) = row.byOutput[static_cast<std::size_t>(out - 1)];
}

void BuildResponseTerms(const DataModel& m, ResponseSurface& rs) {
    std::array<double, 5> periodTotal{}, a{}, e{};  // index 1..4
    for (int d = 1; d <= m.DietCount; ++d) {
        const double amount = m.DietAmount(d);
        std::array<double, 5> share{};
        double placed = 0;
        for (int p = 1; p <= 3; ++p) {
            share[p] = std::max(0.0, std::min(kPeriodFeed[p - 1] - periodTotal[p], amount - placed));
            placed += share[p];
        }
        share[4] = amount - placed;
        for (int p = 1; p <= 4; ++p) {
            periodTotal[p] += share[p];
            a[p] += share[p] * m.ResponseCoef(d);
            e[p] += share[p] * m.SurfaceInputs(d);
        }
    }

    Dbl<50>& t = rs.ResponseTerms;
    t(1) = 1;
    for (int p = 1; p <= 4; ++p) {
        t(1 + p) = a[p];
        t(5 + p) = a[p] * a[p];
        t(9 + p) = e[p];
        t(13 + p) = e[p] * e[p];
        t(17 + p) = a[p] * e[p];
    }
    // Cross products of the periods, in the order the coefficients were fitted.
    constexpr std::array<std::array<int, 2>, 6> kPairs{{{1, 3}, {1, 4}, {3, 4}, {1, 2}, {2, 3}, {2, 4}}};
    for (int k = 0; k < 6; ++k) {
        const auto [p, q] = kPairs[static_cast<std::size_t>(k)];
        t(22 + k) = a[p] * a[q];
        t(28 + k) = e[p] * e[q];
    }
    // Each period's amino-acid feed against the other periods' energy feed.
    int term = 34;
    for (int p : {1, 2, 3, 4}) {
        const std::array<int, 3> others = p == 1   ? std::array<int, 3>{3, 2, 4}
                                          : p == 2 ? std::array<int, 3>{1, 3, 4}
                                          : p == 3 ? std::array<int, 3>{1, 2, 4}
                                                   : std::array<int, 3>{1, 2, 3};
        for (int q : others) t(term++) = a[p] * e[q];
    }
}

double EvalResponseOutput(const ResponseSurface& rs, int output) {
    double y = 0;
    for (int term = 1; term <= kResponseTerms; ++term)
        y += rs.ResponseCoefTable(output, term) * rs.ResponseTerms(term);
    return y;
}

void PredictResponseSurface(DataModel& m, ResponseSurface& rs, int r) {
    for (int d = 1; d <= m.DietCount; ++d) {
        m.ResponseCoef(d) = m.DietTableSave(d, 9);
        m.SurfaceInputs(d) = m.DietTableSave(d, 1) / 220;
    }
    LoadResponseCoefficients(rs);
    BuildResponseTerms(m, rs);
    for (int j = 1; j <= 6; ++j) m.EvalLog(j + 2, r) = EvalResponseOutput(rs, j);
}

}  // namespace avistrel
