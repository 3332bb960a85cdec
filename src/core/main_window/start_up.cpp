// The program's starting state: defaults of the growth model, the enzyme table, the locale's
// decimal separator and the start-up look of the main window's grids.
#include "core/main_window/start_up.h"

#include <cmath>
#include <memory>

#include "core/data/language.h"
#include "core/data/number_field.h"
#include "core/data/restriction_tables.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/told.h"
#include "core/data/value_ranges.h"
#include "core/main_window/formula_grid.h"
#include "core/main_window/run_comparison.h"
#include "core/main_window/test_ingredient.h"

namespace avistrel::core {

void setStartValues(DataModel& m) {
    m.EmpiricalTermOn = true;
    m.TraditionalBreed = false;
    m.GrowthError = false;

    // The body part that carcass-yield factor k adjusts.
    const int parts[16] = {12, 13, 21, 14, 15, 22, 16, 17, 23, 18, 24, 20, 26, 19, 25, 27};
    // The list counts from 0 and the factors from 1: factor 3 adjusts part 21. The sixteen entries
    // name each part from 12 to 27 exactly once, which an edit has to keep if no part is to be
    // adjusted twice or left out.
    for (int k = 1; k <= 16; ++k) m.CarcAdjPart(k) = parts[k - 1];

    m.LysineMode = false;
    m.LocationName.clear();
    m.CarcValueOn = false;
    m.FixCarcass = false;

    m.TissueParam(1, 1) = 0.170893;
    m.TissueParam(1, 2) = 0.653067;
    m.TissueParam(1, 3) = 0.019016;
    m.TissueParam(2, 1) = 0.22;
    m.TissueParam(2, 2) = 1.436713;
    m.TissueParam(2, 3) = 0.009229;
    m.TissueAgeCoef(1, 1) = -0.00023;
    m.TissueAgeCoef(1, 2) = 0.00208;
    m.TissueAgeCoef(1, 3) = -0.000018;
    m.TissueAgeCoef(2, 1) = -0.00096;
    m.TissueAgeCoef(2, 2) = 0.001973;
    m.TissueAgeCoef(2, 3) = -0.000018;
    // These defaults are stored apart from TissueParam and differ from it (0.148 against 0.170893
    // for the first), so changing one set does not change the other.
    m.TissueParamDefault(1, 1) = 0.148;
    m.TissueParamDefault(2, 1) = 0.145;
    m.TissueParamDefault(1, 2) = 0.19;
    m.TissueParamDefault(2, 2) = 0.17;
    const double weeks[4] = {35, 29, 23, 20};
    // Weeks 1 to 4 fall from 35 to 20 and weeks 5 to 15 stay at 20. The test on w keeps the index
    // inside the four listed values.
    for (int w = 1; w <= 15; ++w) m.WeekTempDefault(w) = w <= 4 ? weeks[w - 1] : 20;

    m.DataExt = ".dts";
}

EnzymeTableResult readEnzymeTable(const std::filesystem::path& file, DataModel& m) {
    EnzymeTableResult result;
    // Switched off before anything can fail, so that every early return leaves the enzyme off;
    // only the commit at the end can switch it on again.
    m.EnzymeOn = false;
    std::error_code ec;
    // With the error code the test does not throw: a path that cannot be examined is treated like
    // a missing file.
    if (!std::filesystem::exists(file, ec)) return result;
    result.found = true;
    // Read aside: a file that does not read whole leaves the table as a missing file does.
    int nutrient = m.EnzymeNutrient;
    bool inDiet = m.EnzymeInDiet;
    bool on = false;
    // The copy starts from the present table, so credits that the file does not name keep their
    // values. It is made on the heap, which spares the stack the size of the table.
    auto table = std::make_unique<decltype(m.EnzymeTable)>(m.EnzymeTable);
    // Two results are kept: read collects the records and their problems, while result stays
    // without them for the case that the file is dropped.
    EnzymeTableResult read = result;
    try {
        SeqReader in(file);
        if (in.eof()) return result;
        // The matrix column that gives each ingredient's enzyme class, as the matrix editor asks for
        // it; 0 reads no records.
        const double column = static_cast<double>(in.readInteger());
        NumberField columnField{englishText(kTextEnzymeNutrientValue), 0, kMaxNut, false, 0, true};
        columnField.nameText = kTextEnzymeNutrientValue;
        nutrient = static_cast<int>(fileValueIn(column, columnField, file, in.lineNumber()));
        if (nutrient > 0) inDiet = true;
        while (!in.eof() && nutrient != 0) {
            // A record gives slot, item, basis, level and credit, but the table is indexed by
            // slot, basis, level and item: the record 2 5 1 3 with its credit goes to (2, 1, 3,
            // 5). All five values are read before the indexes are checked, so that the next record
            // starts at the right place.
            const long slot = in.readInteger();
            const long item = in.readInteger();
            const long basis = in.readInteger();
            const long level = in.readInteger();
            const double credit =
                fileValueIn(in.readNumber(), valueRange(ValueRange::EnzymeCredit), file, in.lineNumber());
            if (!m.EnzymeTable.inBounds(slot, basis, level, item)) {
                read.problems.push_back(
                    toldText(m, toldJoined({toldValue(file.filename().string() + " "), told(kTextFileLine),
                                            toldValue(" "), toldNumber(in.lineNumber()), toldValue(": "),
                                            told(kTextEnzymeRecordOutside)})));
                // One record outside the table is told and skipped without giving up the file,
                // unlike a FileError, which drops everything read.
                continue;
            }
            (*table)(slot, basis, level, item) = credit;
            // Only an accepted record turns the enzyme on. A file whose records all lie outside
            // the table still sets the nutrient but leaves EnzymeOn false.
            on = true;
            ++read.records;
        }
    } catch (const FileError& e) {
        result.problems.push_back(
            toldText(m, toldJoined({e.told(), toldValue("; "), told(kTextEnzymeTableNotUsed)})));
        // Returns the result without records: the count and the problems gathered so far are
        // dropped with the table, and the one message about the fault remains.
        return result;
    }
    // The commit comes after the last read that can throw, so nutrient, flag and table change
    // together or not at all.
    m.EnzymeNutrient = nutrient;
    m.EnzymeInDiet = inDiet;
    m.EnzymeOn = on;
    m.EnzymeTable = *table;
    return read;
}

int decimalCommaOf(const std::string& pointTwoText, int current) {
    int v = current;
    if (pointTwoText.find(',') != std::string::npos) v = 1;
    // The point is tested last and wins when both signs occur: "0,2" gives 1, while "1.000,2"
    // gives 0.
    if (pointTwoText.find('.') != std::string::npos) v = 0;
    return v;
}

void setUpMainGrids(MainGrids& g, DataModel& m) {
    Grid& feed = g.GridCurrFeed;
    feed.setRows(124);
    feed.setCols(7);
    feed.setToolTipText(langText(m, kTextRedMarkAtMinimum));
    if (m.NutCount == 0) m.NutCount = 18;
    // Nutrient k stands in row k + 2, so nutrient 2 is in row 4 and, with the default count of 18,
    // the last is in row 20. Rows 0 to 3 are left to setLanguageGridHeadings.
    for (int k = 2; k <= m.NutCount && k + 2 < feed.rows(); ++k) feed.setTextMatrix(k + 2, 0, m.NutName(k));
    for (int c = 1; c <= 5; ++c) feed.setColWidth(c, 900);
    feed.setEditable(true);

    Grid& calib = g.GridCalibFeed;
    calib.setRows(124);
    calib.setCols(7);
    calib.setEditable(true);

    Grid& opt = g.GridOpt;
    // Has to follow the sizing of both diet grids, since it writes their label rows.
    setLanguageGridHeadings(g, m);
    const int optWidths[6] = {900, 1600, 900, 1200, 1200, 1200};
    for (int c = 0; c < 6; ++c) opt.setColWidth(c, optWidths[c]);
    opt.setEditable(true);

    Grid& formula = g.Gridformula;
    formula.setColWidth(0, 410);
    formula.setColWidth(1, 2000);  // the ingredient names
    for (int c = 2; c < formula.cols(); ++c) formula.setColWidth(c, 950);

    g.gridCalibTemp.setEditable(true);
    g.GridCurrTemp.setEditable(true);
    g.GridEnzIngred.setEditable(true);
    setTemperatureGridHeadings(g, m);
}

void setLanguageGridHeadings(MainGrids& g, const DataModel& m) {
    // NutShortNames counts from 1, the grid rows from 0. The current grid takes only its first
    // four labels here; from row 4 on it shows the matrix's own names, which do not change with
    // the language.
    for (int r = 0; r <= 3; ++r) g.GridCurrFeed.setTextMatrix(r, 0, m.NutShortNames(r + 1));
    for (int r = 0; r <= 17; ++r) g.GridCalibFeed.setTextMatrix(r, 0, m.NutShortNames(r + 1));

    SetOptGridHeaders(m, g.GridOpt);
}

void languageChanged(MainGrids& g, DataModel& m) {
    // Comes first because the label rows written below are read from NutShortNames, which this
    // call puts into the new language.
    ApplyLanguageTexts(m);
    // The current diets' tool tip, whichever of its texts it shows (the hint on a restriction row
    // carries a blank after it).
    std::string tip = g.GridCurrFeed.toolTipText();
    const std::string after = !tip.empty() && tip.back() == ' ' ? " " : "";
    // The blank is taken off for the comparison, as the language texts lack it, and put back with
    // the new text. A tip that matches none of the three texts is left alone.
    tip.resize(tip.size() - after.size());
    for (const int n :
         {kTextRedMarkAtMinimum, kTextDietNameDateCostAmount, kTextDoubleClickForRestrictions}) {
        if (isLangText(m, n, tip)) {
            g.GridCurrFeed.setToolTipText(langText(m, n) + after);
            break;
        }
    }
    // The calibration numbers' tip, once a fit has put it there.
    if (isLangText(m, kTextDoubleClickToClose, g.GridCalibNo.toolTipText()))
        g.GridCalibNo.setToolTipText(langText(m, kTextDoubleClickToClose));
    setLanguageGridHeadings(g, m);
    setTemperatureGridHeadings(g, m);
    captionRunComparison(g, m);
    // An empty first heading means that the grid has not been prepared yet, and it then stays
    // empty.
    if (!g.Gridoutcome.textMatrix(0, 0).empty()) headOutcomeGrid(g.Gridoutcome, m);
    headTestIngredientGrid(g.GridEnzIngred, m);
    // The formulas' headings, once a run has written them.
    if (!g.Gridformula.textMatrix(0, 1).empty()) {
        // The cost per bird heads the grid's last column with a heading; the diets stand before it.
        int last = g.Gridformula.cols() - 1;
        while (last > 1 && g.Gridformula.textMatrix(0, last).empty()) --last;
        if (last >= 5) {
            headFormulaGrid(g.Gridformula, m, last - 4);
        } else {
            g.Gridformula.setTextMatrix(0, 0, langText(m, kTextNumberShort));
            g.Gridformula.setTextMatrix(0, 1, langText(m, kTextIngredient));
        }
    }
}

void setTemperatureGridHeadings(MainGrids& g, const DataModel& m) {
    for (Grid* t : {&g.gridCalibTemp, &g.GridCurrTemp}) {
        // Sixteen rows are one heading and fifteen weeks. A grid is only ever made longer here, so
        // further rows and their temperatures survive.
        if (t->rows() < 16) t->setRows(16);
        t->setTextMatrix(0, 0, langText(m, kTextWeekAtStart));
        t->setTextMatrix(0, 1, langText(m, kTextTemperature));
    }
    for (int k = 1; k <= 15; ++k) {
        const std::string week = std::string(1, ' ').append(std::to_string(k));
        g.gridCalibTemp.setTextMatrix(k, 0, week);
        g.GridCurrTemp.setTextMatrix(k, 0, week);
    }
}

CurrentGridWidths showtempWidths(int tabWidth, bool temperaturesShown) {
    CurrentGridWidths w;
    w.temperature = temperaturesShown ? 1200 : 14;
    // Formula and feed grid share equally what the fixed parts leave. A tab of 15000 with the
    // temperatures shown gives (15000 - 5400 - 1200 - 480) / 2 = 3960 for each. On a wide tab the
    // two limits below take hold separately, so the widths may then differ.
    const int h = static_cast<int>(std::nearbyint((tabWidth - 5400 - w.temperature - 480) / 2.0));
    w.formula = std::min(h, 9150);
    w.feed = std::min(h, 8390);
    return w;
}

void MarkCellChangeable(Grid& grid, int row, int col) {
    grid.select(row, col, row, col);
    grid.setCellBackColour(row, col, rgb(255, 255, 192));
}

}  // namespace avistrel::core
