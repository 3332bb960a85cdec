// The current-diet grid of the current-flock tab.
#include "core/main_window/diet_grid.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/main_window/formula_grid.h"

namespace avistrel::core {

std::vector<std::string> dietValueTexts(const Grid& currFeed) {
    std::vector<std::string> texts;
    for (int c = 1; c <= kMaxDiet && c < currFeed.cols(); ++c)
        for (int r = kPriceRow; r < std::min(currFeed.rows(), kDietBlockLines); ++r)
            if (r != kFeedRow) texts.push_back(currFeed.textMatrix(r, c));
    return texts;
}

namespace {

// Restriction items 1..last that have a row in the grid.
int lastItemRow(const Grid& grid, int last) { return std::min(last, std::min(grid.rows() - 4, kMaxNut)); }

int lastDietColumn(const Grid& grid, const DataModel& m) {
    return std::min(m.DietCount, std::min(grid.cols() - 1, kMaxDiet));
}

}  // namespace

void nutvals(Grid& currFeed, const DataModel& m) {
    const int diets = lastDietColumn(currFeed, m);
    const int items = lastItemRow(currFeed, m.NutCount - 1);
    for (int k = 1; k <= diets; ++k) {
        if (m.LPErrorsByDiet(k) == 0) {
            currFeed.setTextMatrix(kPriceRow, k,
                                   dietCellText(m, kPriceRow, ConvertFeedAmount(m, 2, m.DietCost(k))));
            for (int n = 1; n <= items; ++n)
                currFeed.setTextMatrix(n + 3, k, dietCellText(m, n + 3, m.DietTable(k, n)));
        } else {
            // The note's price reads as the row's prices do: in the user's cost unit, with their digits.
            currFeed.setTextMatrix(kPriceRow, k,
                                   langText(m, kTextInfeasible) +
                                       dietCellText(m, kPriceRow, ConvertFeedAmount(m, 2, m.DietTable(k, 0))));
        }
    }
    MarkNutrientLimits(currFeed, m);
}

void MarkNutrientLimits(Grid& currFeed, const DataModel& m) {
    const int diets = lastDietColumn(currFeed, m);
    const int items = lastItemRow(currFeed, m.NutCount);
    for (int d = 1; d <= diets; ++d) {
        for (int n = 1; n <= items; ++n) {
            const double lo = m.NutRestrict(d, kMin, n);
            const double hi = m.NutRestrict(d, kMax, n);
            const double value = roundHalfEven(currFeed.valueMatrix(n + 3, d), 3);
            if (lo > 0)
                currFeed.setCellBackColour(n + 3, d, value == lo ? kAtMinimumColour : kRestrictedColour);
            if (hi > 0 && hi > lo && value == hi) currFeed.setCellBackColour(n + 3, d, kAtMaximumColour);
        }
    }
    currFeed.setRow(0);
    currFeed.setCol(0);
}

void GridSave(MainGrids& g, const DataModel& m) {
    fillformgrid(g);
    Grid& from = g.GridCurrFeed;
    Grid& to = g.gridsaver;
    // Every row of the diets, down to the last nutrient: the next run compares all of them.
    const int rows = std::min(m.NutCount + 2, from.rows() - 1);
    const int cols = std::min(m.DietCount, from.cols() - 1);
    if (to.rows() <= rows) to.setRows(rows + 1);
    if (to.cols() <= cols) to.setCols(cols + 1);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) to.setTextMatrix(r, c, from.textMatrix(r, c));
}

void checkgrid(Grid& currFeed, const DataModel& m, const GridBaselineTable& baseline) {
    if (!(baseline(1, 1) > 0)) return;
    const int row = currFeed.row();
    const int col = currFeed.col();
    // Every nutrient row of every diet, down to the last nutrient: a mark left from an earlier run
    // or edit would say a limit holds where it no longer does.
    const int lastRow = lastItemRow(currFeed, m.NutCount - 1) + 3;
    const int diets = lastDietColumn(currFeed, m);
    for (int r = kFeedRow; r <= lastRow; ++r)
        for (int k = 1; k <= diets; ++k) currFeed.setCellBackColour(r, k, kDefaultColour);
    // The marks then show the limits against the values now in the grid, as after the first run.
    MarkNutrientLimits(currFeed, m);
    currFeed.setRow(row);
    currFeed.setCol(col);
}

void clearRowsPastNutrients(Grid& currFeed, const DataModel& m) {
    // Nutrient n of the matrix has its row at n + 2.
    for (int r = std::max(m.NutCount + 3, kEnergyRow); r < currFeed.rows(); ++r)
        for (int c = 0; c < currFeed.cols(); ++c) {
            currFeed.setTextMatrix(r, c, "");
            currFeed.setCellBackColour(r, c, kDefaultColour);
        }
}

void colorGrid(Grid& currFeed, const DataModel& m) {
    const int diets = lastDietColumn(currFeed, m);
    // Items up to NutCount + 1 would run past the nutrient rows; the grid's rows bound them.
    const int items = lastItemRow(currFeed, m.NutCount + 1);
    for (int n = 2; n <= items; ++n)
        for (int k = 1; k <= diets; ++k)
            if (m.NutRestrict(k, kMin, n) + m.NutRestrict(k, kMax, n) == 0)
                currFeed.setCellBackColour(n + 3, k, kDefaultColour);
}

void diet_save1(Grid& currFeed, DataModel& m) {
    // The edited table always names at least the ingredient sum; an empty one would leave the
    // program without nutrients.
    if (m.ImpNutCount < 1) return;
    const int count = std::min(m.ImpNutCount, kMaxNut);
    m.NutCount = count;
    for (int n = 2; n <= count; ++n) m.NutName(n) = m.ImpNutName(n);
    const int diets = std::min(m.DietCount, kMaxDiet);
    for (int k = 1; k <= diets; ++k) {
        for (int n = 1; n <= count; ++n) {
            const double edited = m.NutRestrictEdit(k, kMin, n);
            if (edited != m.NutRestrict(k, kMin, n)) {
                if (n + 3 < currFeed.rows() && k < currFeed.cols())
                    currFeed.setTextMatrix(n + 3, k, dietCellTextKept(m, n + 3, edited));
                m.NutRestrict(k, kMin, n) = edited;
            }
            m.NutRestrict(k, kMax, n) = m.NutRestrictEdit(k, kMax, n);
        }
    }
    CalcDietDeltas(m);
}

}  // namespace avistrel::core
