// The observed-weights dialog's rules.
#include "core/requirements/observed_weights.h"

#include <cstdio>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"

namespace avistrel::core {

namespace {

// Fifteen significant digits drop trailing zeros and most binary rounding noise, so 2.50 is
// written as 2.5.
std::string plainNumber(double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", x);
    return buffer;
}

// A position outside the grid reads as 0, so callers need no bounds check of their own.
double cell(const Grid& g, int r, int c) { return g.inside(r, c) ? TextToDouble(g.textMatrix(r, c)) : 0; }

}  // namespace

void labelObservedWeights(const DataModel& m, Grid& grid1) {
    const int headings[4] = {kTextDietEndAgeDays, kTextMixed, kTextMales, kTextFemales};
    for (int c = 0; c < 4; ++c) grid1.setTextMatrix(0, c, langText(m, headings[c]));
}

void CalibWtsFormLoad(Grid& grid1, const DataModel& m) {
    grid1.setCols(5);
    // Rows are only ever added: one for the headings plus 100 for observations.
    if (grid1.rows() < kMaxObservations + 1) grid1.setRows(kMaxObservations + 1);
    const int widths[4] = {800, 1200, 1200, 1200};
    for (int c = 0; c < 4; ++c) grid1.setColWidth(c, widths[c]);
    for (int c = 0; c < 5; ++c) grid1.setColAlignment(c, kAlignCentreCentre);
    labelObservedWeights(m, grid1);
    for (int r = 1; r <= m.ObservedCount && r <= kMaxObservations; ++r) {
        grid1.setTextMatrix(r, 0, std::to_string(m.ObservedAge(r)));
        // Sex index s (0 mixed, 1 males, 2 females) sits in column s + 1; saving relies on the
        // same mapping.
        for (int s = 0; s <= 2; ++s)
            grid1.setTextMatrix(r, s + 1, showNumberText(m, plainNumber(m.ObservedWeights(s, r))));
    }
}

void CalibWtsSave(Grid& grid1, DataModel& m) {
    // Row 1 alone decides: a mixed weight there leaves the whole column as typed. Otherwise males
    // 2.5 and females 2.1 give 2.3.
    if (m.FlockSex == kMixed && cell(grid1, 1, 1) == 0 && cell(grid1, 1, 2) > 0 && cell(grid1, 1, 3) > 0) {
        for (int r = 1; r < grid1.rows() && cell(grid1, r, 2) > 0; ++r)
            grid1.setTextMatrix(r, 1, plainNumber((cell(grid1, r, 2) + cell(grid1, r, 3)) * 0.5));
    }
    int count = 0;
    for (int r = 1; r < grid1.rows() && count < kMaxObservations; ++r) {
        const double age = roundHalfEven(cell(grid1, r, 0));
        // An age of 0.5 rounds to 0 and ends the list; the negated test would also stop on NaN.
        if (!(age >= 1)) break;
        ++count;
        // The cap comes before the cast because converting a double beyond int's range is
        // undefined.
        m.ObservedAge(count) = static_cast<int>(std::min(age, 1e6));
        for (int s = 0; s <= 2; ++s) m.ObservedWeights(s, count) = cell(grid1, r, s + 1);
    }
    // Entries past the new count keep their earlier values, so readers must stop at ObservedCount.
    m.ObservedCount = count;
}

const std::vector<Caption>& observedWeightsCaptions() {
    static const std::vector<Caption> captions = {
        {"Label1", kTextObservedWeightsNote},
        {"Command1", kTextSaveAndReturn},
    };
    return captions;
}

}  // namespace avistrel::core
