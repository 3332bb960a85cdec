// The ingredient list and the shadow-price table.
#include "core/diets/ingredient_list.h"

#include <algorithm>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"

namespace avistrel::core {

namespace {

// Fills the ingredient list, searches it by part of a name, hands a chosen ingredient on to the
// test or feeds grids, and builds the shadow-price table with its note on infeasible diets. The
// row number in the list is the ingredient number throughout, so a row found by the search can go
// straight to either hand-over, which refuses rows outside the ingredient count. The model is only
// read here; results go to the grids passed in, and messages to the prompter.
int ingredientCount(const DataModel& m) { return std::clamp(m.IngCount, 0, kMaxIng); }

// Rows from the current row on that the search may pass before it starts from the top row.
constexpr int kVisibleRows = 15;

}  // namespace

std::string blankBeforeNumber(int n) {
    std::string text = n >= 0 ? std::string(1, ' ') : std::string();
    text.append(std::to_string(n));
    return text;
}

void loadIngredientList(const DataModel& m, Grid& list) {
    const int count = ingredientCount(m);
    list.clearTexts();
    // With 10 ingredients the list gets 13 rows: the header in row 0, the ingredients in rows 1 to
    // 10, and two blank rows below them.
    list.setRows(count + 3);
    if (list.cols() < 2) list.setCols(2);
    list.setColWidth(0, 500);
    for (int i = 1; i <= count; ++i) {
        list.setTextMatrix(i, 0, blankBeforeNumber(i));
        list.setTextMatrix(i, 1, m.IngName(i));
        list.setRow(i);
    }
    list.setTopRow(1);
}

std::optional<int> searchIngredientList(const DataModel& m, Grid& list, const std::string& text,
                                        Prompter& prompter) {
    // With top row 20, a current row of 35 stays, but 36 is brought back to 20 and the search
    // begins at row 21.
    if (list.row() > list.topRow() + kVisibleRows) list.setRow(list.topRow());
    std::string wanted = text;
    LowerCaseText(wanted);
    // An empty text would be found in every name, so it ends the search without a message.
    if (wanted.empty()) return std::nullopt;
    const int last = std::min(ingredientCount(m), list.rows() - 1);
    for (int r = list.row() + 1; r <= last; ++r) {
        std::string name = list.textMatrix(r, 1);
        LowerCaseText(name);
        if (name.find(wanted) == std::string::npos) continue;
        // The row found becomes the starting point of the next search, so repeating the same text
        // steps through the further matches.
        list.setRow(r);
        list.setTopRow(r);
        return r;
    }
    prompter.message(langTextWith(m, kTextNameNotFound, {text}));
    return std::nullopt;
}

bool handIngredientToTests(const DataModel& m, int r, MainGrids& g) {
    if (r < 1 || r > ingredientCount(m)) return false;
    for (Grid* grid : {&g.GridEnzIngred, &g.Gridoutcome}) {
        grid->setTextMatrix(1, 0, blankBeforeNumber(r));
        grid->setTextMatrix(1, 1, m.IngName(r));
    }
    g.GridEnzIngred.setRow(std::min(2, g.GridEnzIngred.rows() - 1));
    return true;
}

bool handIngredientToFeeds(const DataModel& m, int r, Grid& feeds) {
    if (r < 1 || r > ingredientCount(m)) return false;
    // Never above the first row below the header, so the headings are not overwritten.
    const int row = std::max(feeds.row(), feeds.fixedRows());
    // The grid grows before the write because the current row moves one down afterwards: at row 9
    // of a 10-row grid it becomes 11 rows.
    if (row + 1 >= feeds.rows()) feeds.setRows(row + 2);
    feeds.setTextMatrix(row, 0, blankBeforeNumber(r));
    feeds.setTextMatrix(row, 1, m.IngName(r));
    feeds.setRow(row + 1);
    return true;
}

const std::vector<Caption>& ingredientListCaptions() {
    static const std::vector<Caption> captions = {{"Label1", kTextSearchEnterAndDblClick}};
    return captions;
}

std::optional<std::string> shadowPricesRefusal(const DataModel& m) {
    double sum = 0;
    for (int i = 0; i <= kMaxIng; ++i) sum += m.ShadowPrice(1, i);
    if (sum == 0) return langText(m, kTextRunLpFirstForFormulas);
    return std::nullopt;
}

void fillShadowPrices(const DataModel& m, Grid& shadow) {
    const int ings = ingredientCount(m);
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    shadow.clearTexts();
    shadow.setRows(ings + 2);
    // Name and price take columns 0 and 1, so diet d stands in column d + 1.
    shadow.setCols(diets + 2);
    shadow.setColWidth(0, 2000);
    shadow.setColWidth(1, 1400);
    shadow.setTextMatrix(0, 0, langText(m, kTextIngredientNameHeading));
    shadow.setTextMatrix(0, 1, langText(m, kTextCurrentPriceHeading));
    for (int d = 1; d <= diets; ++d)
        shadow.setTextMatrix(0, d + 1,
                             (m.LPErrorsByDiet(d) > 0 ? langText(m, kTextInfeasible) : std::string()) +
                                 langText(m, kTextDiet) + blankBeforeNumber(d));
    for (int i = 1; i <= ings; ++i) {
        shadow.setTextMatrix(i, 0, blankBeforeNumber(i) + " " + m.IngName(i));
        shadow.setTextMatrix(i, 1, showSig4(m, m.IngPrice(i)));
        for (int d = 1; d <= diets; ++d) shadow.setTextMatrix(i, d + 1, showSig4(m, m.ShadowPrice(d, i)));
    }
}

std::string infeasibleDietsNote(const DataModel& m) {
    std::string note;
    for (int d = 1; d <= std::clamp(m.DietCount, 0, kMaxDiet); ++d) {
        if (m.LPErrorsByDiet(d) <= 0) continue;
        if (!note.empty()) note += '\n';
        // The report stored for the diet is preferred; the general sentence with the diet's number
        // stands in when that report is empty.
        note += !m.LPErrorReport(d).empty() ? m.LPErrorReport(d)
                                            : langText(m, kTextDietLead) + std::to_string(d) + " " +
                                                  langText(m, kTextCouldNotMeetRestrictions);
    }
    return note;
}

}  // namespace avistrel::core
