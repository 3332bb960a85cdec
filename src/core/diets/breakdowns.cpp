// The "More Information" window's breakdowns.
#include "core/diets/breakdowns.h"

#include <algorithm>
#include <cmath>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"

namespace avistrel::core {

// Breaks down one figure of a diet into its sources and lays the result out in a small grid.
// requestBreakdown leaves the diet and item as texts, and moreInfo later reads them and runs
// NutCalc, CostCalc or IngCalc, each of which reads the same texts again and sets them back to
// "0". The nutrient and cost views first work out rows free of any display, so nutrientBreakdown
// and costBreakdown can be used without a window. Item k of a diet stands for nutrient k + 1 of
// the matrix throughout.
const std::vector<Caption>& breakdownCaptions() {
    static const std::vector<Caption> captions = {
        {"Command1", kTextMoreInfo},
        {"Command2", kTextClose},
        {"Command3", kTextCopyToClipboard},
    };
    return captions;
}

namespace {

constexpr int kRowTwips = 250;

// A text that gives no integer counts as 0, which as a diet number then fails validDiet.
int requestNumber(const std::string& text) { return TextToInteger(text).value_or(0); }

bool validDiet(int diet) { return diet >= 1 && diet <= kMaxDiet; }

// Clamped because the result bounds the loops over the ingredient arrays, which run from 1 to
// kMaxIng.
int ingredientCount(const DataModel& m) { return std::clamp(m.IngCount, 0, kMaxIng); }

// Shares of the sum, in %; an empty list when the sum is not above 0.
std::vector<BreakdownRow> withShares(std::vector<BreakdownRow> rows) {
    // Amounts of 3 and 1 give shares of 75 and 25. The negated test also turns away a sum that is
    // not a number, so the division below never meets 0, NaN or infinity.
    double total = 0;
    for (const BreakdownRow& r : rows) total += r.amount;
    if (!(total > 0) || !std::isfinite(total)) return {};
    for (BreakdownRow& r : rows) r.share = r.amount * 100 / total;
    return rows;
}

void startGrid(const DataModel& m, Breakdown& b, int diet, const std::string& second) {
    Grid& grid = b.Grid1;
    grid.clearTexts();
    if (grid.cols() < 2) grid.setCols(2);
    // Room for the header, one row per ingredient, one more for the enzyme that costBreakdown
    // appends, and a last empty row at which breakdownLastRow stops.
    if (grid.rows() < ingredientCount(m) + 3) grid.setRows(ingredientCount(m) + 3);
    grid.setTextMatrix(0, 0, langText(m, kTextDiet) + " " + std::to_string(diet));
    grid.setTextMatrix(0, 1, second);
    grid.setColWidth(0, 2000);
    grid.setColWidth(1, 1600);
}

void showRows(const DataModel& m, Breakdown& b, const std::vector<BreakdownRow>& rows) {
    int n = 0;
    for (const BreakdownRow& r : rows) {
        ++n;
        b.Grid1.setTextMatrix(n, 0, m.IngName(r.ingredient));
        b.Grid1.setTextMatrix(n, 1, showSig4(m, r.share));
    }
    // moreInfo's callees return this count, and the grid's height is worked out from it.
    b.rowsShown = n;
}

}  // namespace

// The last text "0" selects the nutrient or cost view. The old grid is emptied and hidden at once,
// so nothing of the former item shows before moreInfo runs.
void requestBreakdown(Breakdown& b, int diet, int item, std::string label) {
    b.request = {std::to_string(diet), std::to_string(item), "0"};
    b.label = std::move(label);
    b.gridShown = false;
    b.rowsShown = 0;
    b.Grid1.clearTexts();
}

std::vector<BreakdownRow> nutrientBreakdown(const DataModel& m, int diet, int item) {
    std::vector<BreakdownRow> rows;
    const int n = item + 1;  // the matrix nutrient of the restriction item
    if (!validDiet(diet) || item < 0 || n > kMaxNut) return rows;
    // The enzyme topped on adds its dose on top of the formula; it is counted here, never written
    // into the formula.
    const bool topped = m.EnzymeAddOn && m.EnzymeIng >= 1 && m.EnzymeIng <= kMaxIng;
    for (int i = 1; i <= ingredientCount(m); ++i) {
        const bool enzyme = topped && i == m.EnzymeIng;
        // The enzyme's dose takes the place of its inclusion in the formula, so it appears as one
        // row here and not as two.
        const double inclusion = enzyme ? m.EnzymeDose(diet) : m.IngInclusion(diet, i);
        if (!(inclusion > 0) || !(m.NutMatrix(n, i) > 0)) continue;
        // The inclusion is in % of the feed: an ingredient with 8 % of a nutrient at 60 % of the
        // diet brings 4.8.
        double amount = m.NutMatrix(n, i) * inclusion / 100;
        // With EnzymeInDiet set, the credit worked out for the diet replaces matrix times dose.
        // The check on the upper bound keeps items past the end of the credit table on the plain
        // product.
        if (enzyme && m.EnzymeInDiet && item <= m.EnzymeCredit.upper(1)) amount = m.EnzymeCredit(diet, item);
        rows.push_back({i, amount, 0});
    }
    return withShares(std::move(rows));
}

std::vector<BreakdownRow> costBreakdown(const DataModel& m, int diet) {
    std::vector<BreakdownRow> rows;
    if (!validDiet(diet)) return rows;
    for (int i = 1; i <= ingredientCount(m); ++i)
        if (m.IngInclusion(diet, i) > 1e-06 && m.IngPrice(i) > 0)
            rows.push_back({i, m.IngInclusion(diet, i) * m.IngPrice(i) / 100, 0});
    // Appended after the loop, so an enzyme that is also in the formula gets two rows, one for its
    // inclusion and one for the dose on top. The floor of 0 keeps a negative product out of the
    // sum.
    if (m.EnzymeAddOn && m.EnzymeIng >= 1 && m.EnzymeIng <= kMaxIng)
        rows.push_back({m.EnzymeIng, std::max(0.0, m.EnzymeDose(diet) * m.IngPrice(m.EnzymeIng) / 100), 0});
    return withShares(std::move(rows));
}

BreakdownView moreInfo(const DataModel& m, Breakdown& b) {
    // The request is read before the view runs, because each view clears it.
    const int diet = requestNumber(b.request[0]);
    const int item = requestNumber(b.request[1]);
    const int ingredientView = requestNumber(b.request[2]);
    BreakdownView view = BreakdownView::None;
    if (ingredientView != 0) {
        b.label += "\n" + langText(m, kTextIngredientShares);
        if (IngCalc(m, b) >= 0) view = BreakdownView::Ingredient;
    } else if (item != -1) {
        // Returns before the label grows or the grid is touched, since a nutrient level of 0 has
        // nothing to divide among ingredients.
        if (!validDiet(diet) || item < 0 || item > kMaxNut - 1 || m.DietTable(diet, item) == 0) return view;
        b.label += "\n" + langText(m, kTextNutrientShares);
        if (NutCalc(m, b) >= 0) view = BreakdownView::Nutrient;
    } else {
        if (CostCalc(m, b) >= 0) view = BreakdownView::Cost;
    }
    b.gridShown = view != BreakdownView::None;
    return view;
}

int NutCalc(const DataModel& m, Breakdown& b) {
    const int diet = requestNumber(b.request[0]);
    const int item = requestNumber(b.request[1]);
    b.request = {"0", "0", "0"};
    if (!validDiet(diet) || item < 0 || item + 1 > kMaxNut) return -1;
    startGrid(m, b, diet, nutrientNameShown(m, m.NutName(item + 1)));
    showRows(m, b, nutrientBreakdown(m, diet, item));
    // In twips: five rows and the header give 6 * 250 + 100 = 1600, and the window 2000 more.
    b.gridHeight = (b.rowsShown + 1) * kRowTwips + 100;
    b.windowHeight = b.gridHeight + 2000;
    return b.rowsShown;
}

int CostCalc(const DataModel& m, Breakdown& b) {
    const int diet = requestNumber(b.request[0]);
    b.request = {"0", "0", "0"};
    if (!validDiet(diet)) return -1;
    // Worked out before startGrid, so a diet without cost leaves the grid's texts as they were.
    const std::vector<BreakdownRow> rows = costBreakdown(m, diet);
    // A diet that costs nothing has no shares of its cost to show.
    if (rows.empty()) return -1;
    // Each ingredient's share of the diet's feed cost, in per cent.
    startGrid(m, b, diet, langText(m, kTextFeedCostShare));
    // Has to follow startGrid, which sets this column to 1600 each time.
    b.Grid1.setColWidth(1, 2000);
    showRows(m, b, rows);
    b.gridHeight = (b.rowsShown + 1) * kRowTwips + 20;
    b.windowHeight = b.gridHeight + 1800;
    return b.rowsShown;
}

int IngCalc(const DataModel& m, Breakdown& b) {
    const int diet = requestNumber(b.request[0]);
    // In this view the second text is an ingredient's number, not a nutrient item.
    const int ing = requestNumber(b.request[1]);
    b.request = {"0", "0", "0"};
    if (!validDiet(diet) || ing < 1 || ing > ingredientCount(m)) return -1;
    startGrid(m, b, diet, m.IngName(ing));
    int n = 0;
    for (int k = 1; k <= std::min(m.NutCount, kMaxNut - 1); ++k) {
        if (!(m.DietTable(diet, k) > 0) || !(m.NutMatrix(k + 1, ing) > 0)) continue;
        ++n;
        b.Grid1.setTextMatrix(n, 0, nutrientNameShown(m, m.NutName(k + 1)));
        // The ingredient's part in the diet's level, in %: 60 % inclusion with 8 of the nutrient,
        // in a diet holding 20, gives 60 * 8 / 20 = 24. The division by 100 for the inclusion and
        // the factor 100 for the share cancel out.
        b.Grid1.setTextMatrix(
            n, 1, showSig4(m, m.IngInclusion(diet, ing) * m.NutMatrix(k + 1, ing) / m.DietTable(diet, k)));
    }
    b.rowsShown = n;
    b.gridHeight = (n + 1) * kRowTwips + 20;
    b.windowHeight = b.gridHeight + 2000;
    return n;
}

void shownutcost(const DataModel& m, Breakdown& b, int diet) {
    Grid& grid = b.Grid1;
    grid.clearTexts();
    if (grid.cols() < 3) grid.setCols(3);
    if (!validDiet(diet)) return;
    // Row k shows nutrient k + 1, so the list starts at nutrient 2 and has one row less than there
    // are nutrients.
    const int last = std::min(m.NutCount, kMaxNut) - 1;
    if (grid.rows() <= last) grid.setRows(last + 1);
    for (int k = 1; k <= last; ++k) {
        grid.setTextMatrix(k, 0, nutrientNameShown(m, m.NutName(k + 1)));
        grid.setTextMatrix(k, 1, showSig5(m, m.DietNutValueB(diet, k)));
        grid.setTextMatrix(k, 2, showSig5(m, m.DietNutValueA(diet, k)));
    }
    b.rowsShown = std::max(last, 0);
}

int breakdownLastRow(const Grid& grid) {
    int r = 1;
    while (r < grid.rows() && !grid.textMatrix(r, 0).empty()) ++r;
    // Gives 0 when the first row under the header is already empty.
    return r - 1;
}

}  // namespace avistrel::core
