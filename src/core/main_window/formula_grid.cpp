// The formula grid of the current-flock tab.
#include "core/main_window/formula_grid.h"

#include <algorithm>
#include <cmath>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/formulation/diet_nutrients.h"
#include "core/main_window/diet_grid.h"

namespace avistrel::core {

namespace {

// The tonnage of the formula grid: tonnes for kilograms and grams, short tons for pounds.
struct Tonnage {
    // How many of the user's weight units make one ton or tonne.
    double divisor;
    // The text number of the unit's name, looked up in the language in use when a heading is
    // written.
    int label;
};
// Units(1) is 1 for pounds (2,000 to a short ton) and 2 for grams (1,000,000 to a tonne); any
// other value is taken as kilograms.
Tonnage tonnageOf(const DataModel& m) {
    switch (m.Units(1)) {
        case 1:
            return {2000, kTextShortTons};
        case 2:
            return {1000000, kTextTonnes};
        default:
            return {1000, kTextTonnes};
    }
}

// Kilograms of feed as the grid's tonnage: first into the user's weight unit, then into tonnes or tons
// of that unit.
double tonnage(const DataModel& m, const Tonnage& t, double kilograms) {
    // With pounds in use, 5,000 kg is about 11,023 lb, shown as about 5.51 short tons; with grams
    // it is 5,000,000 / 1,000,000 = 5 tonnes.
    return ConvertWeight(m, 2, kilograms) / t.divisor;
}

// The colours have to go with the texts: MarkIngredientLimits only sets colours, so an old one
// would go on marking a share that is no longer at its limit.
void clearGrid(Grid& grid) {
    grid.clearTexts();
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) grid.setCellBackColour(r, c, kDefaultColour);
}

}  // namespace

// Sets the column layout the rest of the code relies on: number, ingredient, one column per diet
// from column 2, the marker column, total weight, cost. With 3 diets these are columns 0, 1, 2 to
// 4, 5, 6 and 7. A grid too narrow for it is left untouched.
void headFormulaGrid(Grid& formula, const DataModel& m, int diets) {
    if (formula.rows() < 1 || formula.cols() < diets + 5) return;
    formula.setTextMatrix(0, 0, langText(m, kTextNumberShort));
    formula.setTextMatrix(0, 1, langText(m, kTextIngredient));
    formula.setTextMatrix(0, diets + 3, langTextWith(m, kTextTotalWtIn, {langText(m, tonnageOf(m).label)}));
    formula.setTextMatrix(0, diets + 4, langText(m, kTextCostPerBirdHeading));
}

// Puts the headings of a saved copy into the language in use. A heading is replaced only when it
// is recognised as one of the program's own texts, so anything else in those cells stays.
void headFormulaCopy(Grid& copy, const DataModel& m) {
    if (copy.rows() < 1 || copy.cols() < 2) return;
    const auto inLanguageInUse = [&](int c, int n) {
        if (isLangText(m, n, copy.textMatrix(0, c))) copy.setTextMatrix(0, c, langText(m, n));
    };
    inLanguageInUse(0, kTextNumberShort);
    inLanguageInUse(1, kTextIngredient);
    // The cost per bird heads the last column with a heading, the total weight the one before it.
    int last = copy.cols() - 1;
    while (last > 1 && copy.textMatrix(0, last).empty()) --last;
    // One diet already puts the cost in column 1 + 4 = 5, so a smaller last column is not this
    // layout.
    if (last < 5) return;
    inLanguageInUse(last, kTextCostPerBirdHeading);
    const std::string& total = copy.textMatrix(0, last - 1);
    // The total's heading has a unit's name inside it, so it is recognised by building it for each
    // unit and language and comparing. The unit found is kept, even if the user's weight unit has
    // changed since, because the figures under it are not converted.
    for (const int unit : {kTextTonnes, kTextShortTons}) {
        for (int language = 0; language <= m.Lingafranca.upper(0); ++language) {
            std::string said = m.Lingafranca(language, kTextTotalWtIn);
            const std::size_t mark = said.find("#1");
            // A language that lacks the heading's place for the unit, or the unit's name, can
            // match nothing.
            if (mark == std::string::npos || m.Lingafranca(language, unit).empty()) continue;
            said.replace(mark, 2, m.Lingafranca(language, unit));
            if (said != total) continue;
            copy.setTextMatrix(0, last - 1, langTextWith(m, kTextTotalWtIn, {langText(m, unit)}));
            return;
        }
    }
}

// Sorts from largest to smallest, in place and counted from 1, moving each key with its value.
// Values 3, 7, 5 become 7, 3, 5 after the first pass and 7, 5, 3 after the second, so keys 1, 2, 3
// end as 2, 3, 1.
void SortByValue(Dbl<kMaxIng>& values, Int<kMaxIng>& keys, int count) {
    count = std::min(count, kMaxIng);
    for (int i = 1; i <= count; ++i) {
        for (int j = i; j <= count; ++j) {
            if (values(i) < values(j)) {
                std::swap(values(i), values(j));
                std::swap(keys(i), keys(j));
            }
        }
    }
}

// Works out each ingredient's weight for the whole flock, lists those used from the heaviest down,
// then adds the diluting ingredient's row and the limit colours. The number returned counts the
// ingredient rows only, without the dilution row. DietFeed may be filled in from the current-feed
// grid on the way.
int LoadFormulas(MainGrids& g, DataModel& m, std::string_view flockSizeText) {
    Grid& formula = g.Gridformula;
    const Grid& currFeed = g.GridCurrFeed;
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    const int ings = std::clamp(m.IngCount, 0, kMaxIng);
    const int sex = m.FlockSex;

    // A flock size that reads or rounds to 0 counts as one bird, so the totals are then those of a
    // single bird.
    double birds = roundHalfEven(TextToDouble(flockSizeText));
    if (birds == 0) birds = 1;
    const Tonnage unit = tonnageOf(m);

    // The grid is only ever enlarged. The rows allow for the heading, every ingredient and the
    // dilution row after them.
    if (formula.cols() < diets + 5) formula.setCols(diets + 5);
    if (formula.rows() < ings + 3) formula.setRows(ings + 3);
    clearGrid(formula);
    formula.setRow(0);
    formula.setColWidth(0, 400);
    for (int k = 1; k <= diets; ++k)
        if (k < currFeed.cols()) formula.setTextMatrix(0, k + 1, currFeed.textMatrix(0, k));
    headFormulaGrid(formula, m, diets);
    // Wide enough for their headings.
    formula.setColWidth(diets + 3, 1600);
    formula.setColWidth(diets + 4, 1600);

    // Feed per bird on each diet (kg): the growout's, or what the grid shows when there was none.
    for (int k = 1; k <= diets; ++k)
        if (m.DietFeed(k) == 0 && k < currFeed.cols())
            m.DietFeed(k) = ConvertWeight(m, 1, currFeed.valueMatrix(kFeedRow, k));

    Dbl<kMaxIng> total;
    Int<kMaxIng> keys;
    int used = 0;
    for (int i = 1; i <= ings; ++i) {
        double kilograms = 0;
        for (int k = 1; k <= diets; ++k) {
            // A thinned flock's feed per diet is per bird placed; both are kilograms per bird.
            const double perBird = m.ThinType == 0 ? m.DietFeed(k) : m.ThinValue(k, sex);
            // Inclusions are percentages, hence the 0.01. What is added on the farm is taken off
            // first, as it is no part of the formula: 4 kg per bird less 0.5 kg, at 60 % for 1,000
            // birds, is 2,100 kg.
            kilograms += (perBird - m.DilutionFeed(sex, k)) * m.IngInclusion(k, i) * birds * 0.01;
        }
        total(i) = tonnage(m, unit, kilograms);
        // An ingredient below this trace gets key 0 and no row. Every total above it sorts ahead
        // of those below, so the first "used" keys are all real ingredient numbers.
        if (total(i) > 0.00001) {
            ++used;
            keys(i) = i;
        } else {
            keys(i) = 0;
        }
    }
    // Sorts over all ingredients, not just "used" of them, since the used ones are still scattered
    // over the whole list.
    SortByValue(total, keys, ings);

    for (int r = 1; r <= used; ++r) {
        // After the sort the totals go by row, while names, inclusions and prices still go by
        // ingredient number; r and i must not be exchanged below.
        const int i = keys(r);
        formula.setTextMatrix(r, 0, std::to_string(i));
        formula.setTextMatrix(r, 1, m.IngName(i));
        for (int k = 1; k <= diets; ++k) formula.setTextMatrix(r, k + 1, showSig4(m, m.IngInclusion(k, i)));
        formula.setTextMatrix(r, diets + 3, showSig4(m, total(r)));
        formula.setTextMatrix(r, diets + 4, showSig4(m, ConvertFeedAmount(m, 1, m.IngPrice(i)) * total(r)));
    }

    if (m.DilutionFeed(sex, 0) > 0) {
        const int r = used + 1;
        const int ing = m.DilutionIng;
        formula.setTextMatrix(r, 0, std::to_string(ing));
        if (ing >= 0 && ing <= kMaxIng) formula.setTextMatrix(r, 1, m.IngName(ing));
        for (int k = 1; k <= diets; ++k) {
            const double feed = m.DietFeed(k);
            // A diet on which nothing was eaten shows 0 instead of dividing by zero.
            formula.setTextMatrix(r, k + 1, showSig5(m, feed > 0 ? m.DilutionFeed(sex, k) / feed : 0.0));
        }
        // formula_recalc tells this row from the formula's own by this label, so both must use the
        // same text.
        formula.setTextMatrix(r, diets + 2, langText(m, kTextDilution));
        formula.setTextMatrix(r, diets + 3, showSig4(m, tonnage(m, unit, birds * m.DilutionFeed(sex, 0))));
    }

    formula.setTextMatrix(1, diets + 2, "  =>>");
    // Has to come after the rows are filled, because it reads the ingredient numbers and shares
    // back from the cells.
    MarkIngredientLimits(formula, m);
    return used;
}

// Compares the shares as the cells show them, not IngInclusion, with the limits of each diet.
void MarkIngredientLimits(Grid& formula, const DataModel& m) {
    const int diets = std::min(m.DietCount, std::min(formula.cols() - 2, kMaxDiet));
    for (int r = 1; r < formula.rows(); ++r) {
        const int i = TextToInteger(formula.textMatrix(r, 0)).value_or(0);
        // The first row without a positive number ends the list; a number beyond the ingredient
        // table only skips its own row.
        if (i <= 0) break;
        if (i > kMaxIng) continue;
        for (int d = 1; d <= diets; ++d) {
            const double share = roundHalfEven(formula.valueMatrix(r, d + 1), 3);
            const double lo = m.IngRestrict(d, kMin, i);
            const double hi = m.IngRestrict(d, kMax, i);
            if (lo > 0 && share == lo) formula.setCellBackColour(r, d + 1, kAtMinimumColour);
            // A maximum of 0 (none) or -1 (kept out) marks nothing. When both limits are equal,
            // say 5 and 5, a share of 5 keeps the minimum's colour.
            if (hi > 0 && hi > lo && share == hi) formula.setCellBackColour(r, d + 1, kAtMaximumColour);
        }
    }
    formula.setRow(0);
    formula.setCol(0);
}

// Copies texts only, without colours. The cells outside the fixed rows and columns are emptied
// first, so that a shorter formula leaves no rows of an earlier one below it.
void fillformgrid(MainGrids& g) {
    const Grid& from = g.Gridformula;
    Grid& to = g.Gridformsaver;
    for (int r = to.fixedRows(); r < to.rows(); ++r)
        for (int c = to.fixedCols(); c < to.cols(); ++c) to.setTextMatrix(r, c, "");
    to.setRow(0);
    // These are last indexes, not counts: at most rows 0 to 20 and columns 0 to 8 are copied. A
    // grid without rows gives -1 and the loop does not run.
    const int rows = std::min({20, from.rows() - 1, to.rows() - 1});
    const int cols = std::min({8, from.cols() - 1, to.cols() - 1});
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) to.setTextMatrix(r, c, from.textMatrix(r, c));
}

// Recomputes each diet's price and nutrients from the shares now in the formula grid and writes
// them to the current-feed grid. It stops with false at the first diet whose shares add up to 0;
// the diets before it already show their new figures.
bool formula_recalc(MainGrids& g, DataModel& m) {
    Grid& formula = g.Gridformula;
    Grid& currFeed = g.GridCurrFeed;
    const int diets = std::min({m.DietCount, kMaxDiet, formula.cols() - 2});

    int count = 0;
    while (count + 1 < formula.rows() && formula.valueMatrix(count + 1, 0) != 0) ++count;
    // The diluting ingredient's row is not part of any formula. It is told by its label, so that a
    // last ingredient with an empty marker cell is never mistaken for it.
    const std::string& dilutionLabel = langText(m, kTextDilution);
    const int marker = formulaMarkerColumn(m);
    if (count > 0 && !dilutionLabel.empty() && marker < formula.cols() &&
        formula.textMatrix(count, marker) == dilutionLabel)
        --count;

    // Shared by all diets: each diet reads the same rows, so every listed ingredient's share is
    // overwritten before it is used.
    Dbl<kMaxIng> shares;
    Dbl<kMaxNut> sums;
    const int lastRow = std::min(m.NutCount + 2, currFeed.rows() - 1);
    for (int k = 1; k <= diets; ++k) {
        for (int r = 1; r <= count; ++r) {
            const int i = static_cast<int>(formula.valueMatrix(r, 0));
            if (i >= 1 && i <= kMaxIng) shares(i) = formula.valueMatrix(r, k + 1);
        }
        double total = 0;
        for (int i = 1; i <= std::min(m.IngCount, kMaxIng); ++i) total += shares(i);
        // Must come before the divisions by total below.
        if (total == 0) return false;
        CalcDietNutrients(m, k, shares, sums, formula);
        if (k >= currFeed.cols()) continue;
        // Dividing by the sum of the shares keeps the figures right when edited shares no longer
        // add up to 100, for instance 105 after one was raised by 5.
        currFeed.setTextMatrix(kPriceRow, k, dietCellText(m, kPriceRow, sums(1) / total));
        // Nutrient j stands in row j + 2, so with a NutCount of 14 this fills rows 4 to 16.
        for (int j = 2; j + 2 <= lastRow; ++j)
            currFeed.setTextMatrix(j + 2, k, dietCellText(m, j + 2, sums(j) / total));
    }
    return true;
}

// Takes a share typed in the formula grid as that ingredient's new minimum in the diet of its
// column; column 2 is diet 1. Cells outside the diet columns, and rows without a valid ingredient
// number, change nothing.
void updateIngMin(const Grid& formula, DataModel& m, int row, int col) {
    const int d = col - 1;
    if (d < 1 || d > std::min(m.DietCount, kMaxDiet) || !formula.inside(row, col)) return;
    const std::optional<int> ing = TextToInteger(formula.textMatrix(row, 0));
    if (!ing || *ing < 1 || *ing > kMaxIng) return;
    const int i = *ing;
    const double hi = m.IngRestrict(d, kMax, i);
    // An ingredient kept out of the diet (maximum -1) cannot be given a minimum; a maximum of 0 means
    // there is none, so the new minimum stands as typed.
    if (hi == -1) return;
    const double typed = formula.valueMatrix(row, col);
    if (typed != m.IngRestrict(d, kMin, i)) m.IngRestrict(d, kMin, i) = typed;
    // With a maximum of 10, a typed 12 is stored as 10. A minimum that already stood above the
    // maximum is lowered too, even if the cell was not changed.
    if (hi > 0 && m.IngRestrict(d, kMin, i) > hi) m.IngRestrict(d, kMin, i) = hi;
}

// Cost per ton or tonne of live weight, with the same units per ton as tonnageOf: 1.50 per bird at
// 2.5 kg is 1.50 x 1000 / 2.5 = 600. A weight of 0 gives an empty text.
std::string fnCostperTon(const DataModel& m, std::string_view costPerBirdText,
                         std::string_view liveWeightText) {
    const double cost = TextToDouble(costPerBirdText);
    const double weight = TextToDouble(liveWeightText);
    const double factor = m.Units(1) == 1 ? 2000 : m.Units(1) == 2 ? 1000000 : 1000;
    if (weight == 0) return "";
    return showSig5(m, cost * factor / weight);
}

// Keeps the part weights of the current run by day. A mixed flock fills all three sexes; a flock
// of one sex fills only its own, and the others keep what they held.
void loadcarccurr(DataModel& m) {
    const int sex = m.FlockSex;
    for (int d = 1; d <= 98; ++d)
        for (int p = 1; p <= 29; ++p)
            for (int s = 0; s <= 2; ++s)
                if (sex == kMixed || s == sex) m.PartWtByDay(s, p, d) = m.PartWt(s, p, d);
    // Day 0 is no day of growth: it holds the weights of PartWtAtAge, for the flock's own sex
    // only.
    for (int p = 1; p <= 29; ++p) m.PartWtByDay(sex, p, 0) = m.PartWtAtAge(p);
}

// The same for the optimisation's answer, in a table of its own so that a later current run does
// not overwrite it. It takes parts 1 to 28, where loadcarccurr takes 29.
void loadcarcopt(DataModel& m) {
    const int sex = m.FlockSex;
    for (int d = 1; d <= 98; ++d)
        for (int p = 1; p <= 28; ++p)
            for (int s = 0; s <= 2; ++s)
                if (sex == kMixed || s == sex) m.OptPartTable(s, p, d) = m.PartWt(s, p, d);
    // Day 0 holds the part weights at the answer's market age, as PartWtByDay does for the current
    // run: a later run's market day says nothing of the answer's.
    for (int p = 1; p <= 28; ++p) m.OptPartTable(sex, p, 0) = m.PartWtAtAge(p);
}

}  // namespace avistrel::core
