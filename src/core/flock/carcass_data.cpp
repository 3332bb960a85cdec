// The carcass-data window: part trees, weights and value by age, daily growth, part recalibration.
#include "core/flock/carcass_data.h"

#include <cmath>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/model/carcass.h"
#include "core/model/growth_run.h"

namespace avistrel::core {

namespace {

// Fills the carcass-data window's four grids from the data model's part-weight tables and the
// daily growth file, and recalibrates the part factors from weights the user types. Names are laid
// out before weights, and the optimised tree copies its names from the current one. Customer
// parts, when defined, take the place of the standard tree. The loops that name, fill and read
// back customer rows walk one shared order, a part's row and then its members' rows, so a change
// to one of them must be made in all. Recalibration scales the factors and reruns the growth model
// in up to eight passes.
constexpr int kByAgeDays = 10;

// The tables hold grams but ConvertWeight is handed kilograms, hence the division: 2450 g goes in
// as 2.45.
std::string weightText(const DataModel& m, double grams, const char* pattern = "#.##0") {
    return showNumber(m, ConvertWeight(m, 2, grams / 1000), pattern);
}

// CustPartDef holds counts and members in one table: (0, 0) is the number of customer parts, (p,
// 0) the number of members of part p, and (p, j) the body part that is its member j.
bool hasCustomerParts(const DataModel& m) { return m.CustPartDef(0, 0) >= 1; }

// Members of customer part p that lie within the body-part tables.
int memberCount(const DataModel& m, int p) {
    // The limit of 6 also bounds the seven-slot array in carcSplitCalc, which is indexed from 1;
    // raising it means enlarging that array.
    const int n = m.CustPartDef(p, 0);
    return n < 0 ? 0 : n > 6 ? 6 : n;
}

int partCount(const DataModel& m) {
    // Part numbers start at 1 and index the 17 slots of the recalibration's skipped list, so the
    // count must not pass 16. A stored 20 is read as 16, a negative count as 0.
    const int n = m.CustPartDef(0, 0);
    return n < 0 ? 0 : n > 16 ? 16 : n;
}

// A member number outside the tables adds nothing to a sum instead of reading past the array.
double partWeight(int sub, const Dbl<kMaxPart>& atAge) {
    return sub >= 0 && sub <= kMaxPart ? atAge(sub) : 0;
}

// One row of the standard tree: the name in column 0 (a part) or of sub-part `sub` in column 2, and
// the body parts whose weights it adds.
struct StdRow {
    int partCaption;  // a text; 0: none
    int sub;
    // Zeros pad the list and add no weight, although 0 is a valid index of the weight tables.
    int parts[3];
};
// Entry i belongs to grid row i + 1. The fill functions test for rows 2 and 3 and for sub-part 27
// by number, so an entry inserted above the breast muscle rows would shift their special handling
// onto the wrong rows.
constexpr StdRow kStdTree[] = {
    {kTextBreastAndSkin, 0, {12, 21, 13}},
    {kTextBreastMuscle, 12, {12, 0, 0}},  // major and minor breast muscle: rows 2 and 3
    {0, 12, {12, 0, 0}},
    {0, 21, {21, 0, 0}},
    {0, 13, {13, 0, 0}},
    {kTextThighWithSkin, 0, {17, 23, 16}},
    {0, 16, {16, 0, 0}},
    {0, 23, {23, 0, 0}},
    {0, 17, {17, 0, 0}},
    {kTextDrumstickAndSkin, 0, {15, 22, 14}},
    {0, 14, {14, 0, 0}},
    {0, 22, {22, 0, 0}},
    {0, 15, {15, 0, 0}},
    {kTextWingAndSkin, 0, {24, 18, 0}},
    {0, 18, {18, 0, 0}},
    {0, 24, {24, 0, 0}},
    {kTextBackAndSkin, 0, {26, 20, 0}},
    {0, 20, {20, 0, 0}},
    {0, 26, {26, 0, 0}},
    {kTextNeckAndSkin, 0, {25, 19, 0}},
    {0, 19, {19, 0, 0}},
    {0, 25, {25, 0, 0}},
    {0, 27, {27, 0, 0}},  // the fat pad: a part of its own, named in column 0
};
constexpr int kStdRows = static_cast<int>(std::size(kStdTree));

// The six parts of the by-age table without customer parts.
struct ByAgeRow {
    int caption;  // a text; 0: the fat pad's own name
    int parts[3];
};
// The six rows are counted by a literal 6 in byAgeRowCaptions, byAgeCaptions and fillByAge; a
// further row needs all three changed.
constexpr ByAgeRow kStdByAge[] = {
    {kTextBreastAndSkin, {21, 12, 13}},    {kTextThighWithSkin, {23, 16, 17}},
    {kTextDrumstickAndSkin, {22, 14, 15}}, {kTextWingAndSkin, {24, 18, 0}},
    {kTextBackAndSkin, {26, 20, 0}},       {0, {27, 0, 0}},
};

// Current Calc keeps its run's part weights (PartWtByDay, day 0 those at market age); a growout
// since (an optimisation's) leaves the model's growth tables holding another run. Before any
// Current Calc kept them the growth tables are the only run there is.
bool currentRunKept(const DataModel& m) { return m.PartWtByDay(m.FlockSex, 12, 0) > 0; }

// The age is cut to its whole day, so 42.8 reads day 42. An age outside the table gives 0, which
// breastMajorShare turns into a share of 0 and the tree shows as blank major and minor cells.
double pectoralPercent(const DataModel& m, double marketAge) {
    const int day = static_cast<int>(marketAge);
    if (day < 0 || day > kMaxDay) return 0;
    return m.PartPct(m.FlockSex, 12, day);
}

// The current run's part weights at market age.
Dbl<kMaxPart> currentAtAge(const DataModel& m) {
    if (!currentRunKept(m)) return m.PartWtAtAge;
    Dbl<kMaxPart> atAge;
    for (int p = 0; p <= kMaxPart; ++p) atAge(p) = m.PartWtByDay(m.FlockSex, p, 0);
    return atAge;
}

// Weights of a tree (columns 1 and 3) from the part weights `atAge` in grams.
void fillTreeWeights(const DataModel& m, Grid& g, const Dbl<kMaxPart>& atAge, double marketAge,
                     const char* pattern) {
    // Customer rows have no fixed place, so the row is counted along. It advances even where the
    // grid is too short to take the text, which keeps later rows in step with their names.
    if (hasCustomerParts(m)) {
        int row = 1;
        for (int p = 1; p <= partCount(m); ++p) {
            double total = 0;
            for (int j = 1; j <= memberCount(m, p); ++j) total += partWeight(m.CustPartDef(p, j), atAge);
            if (row < g.rows()) g.setTextMatrix(row, 1, weightText(m, total, pattern));
            ++row;
            for (int j = 1; j <= memberCount(m, p); ++j, ++row)
                if (row < g.rows())
                    g.setTextMatrix(row, 3, weightText(m, partWeight(m.CustPartDef(p, j), atAge), pattern));
        }
        return;
    }
    // The tables hold breast muscle as one part, 12; its major and minor shares are worked out
    // here from the percentage at market age. With 500 g and a share of 0.698, the major muscle
    // shows about 349 g and the minor about 151 g.
    const double share = breastMajorShare(pectoralPercent(m, marketAge));
    for (int i = 0; i < kStdRows; ++i) {
        const StdRow& r = kStdTree[i];
        const int row = i + 1;
        double sum = 0;
        for (int p : r.parts)
            if (p > 0) sum += atAge(p);
        // Row 2 carries both the whole muscle in column 1 and its major share in column 3; row 3
        // has the minor share alone. A share of 0 means unknown, so the cells stay blank rather
        // than give the minor muscle everything.
        if (row == 2) {
            g.setTextMatrix(row, 1, weightText(m, sum, pattern));
            g.setTextMatrix(row, 3, share > 0 ? weightText(m, share * sum, pattern) : "");
        } else if (row == 3) {
            g.setTextMatrix(row, 3, share > 0 ? weightText(m, (1 - share) * sum, pattern) : "");
        } else {
            // Whole parts go to the total column and sub-parts to column 3. The fat pad has no
            // caption text of its own in the table, so it is picked out by its number to land
            // among the totals.
            g.setTextMatrix(row, r.partCaption || r.sub == 27 ? 1 : 3, weightText(m, sum, pattern));
        }
    }
}

void setTreeCaptions(const DataModel& m, Grid& g) {
    g.setTextMatrix(0, 0, langText(m, kTextCarcPartName));
    g.setTextMatrix(0, 1, langText(m, kTextTotalWt));
    g.setTextMatrix(0, 2, langText(m, kTextSubPart));
    g.setTextMatrix(0, 3, langText(m, kTextSubPartWt));
}

// One heading row, then a row for each part and each of its members: two parts with 3 and 2
// members need 1 + 4 + 3 = 8 rows.
int customerTreeRows(const DataModel& m) {
    int rows = 1;
    for (int p = 1; p <= partCount(m); ++p) rows += 1 + memberCount(m, p);
    return rows;
}

void treeNames(const DataModel& m, Grid& g) {
    // The rows are set here first because the two fill functions only lengthen a grid; rows left
    // from a longer tree would otherwise stay below the new one.
    g.setRows(hasCustomerParts(m) ? customerTreeRows(m) : kStdRows + 1);
    if (hasCustomerParts(m))
        customercarcfill(m, g);
    else
        stdcarcfill(m, g);
}

// The by-age table's row captions above the parts; a bird's value only with customer parts.
void byAgeRowCaptions(const DataModel& m, Grid& g) {
    // The position in this list is the grid row, so the list must have at least kByAgeFirstPartRow
    // entries.
    const int captions[] = {kTextResultsAge,   kTextFlockWeight,         kTextMaleLiveWt,
                            kTextFemaleLiveWt, kTextCarcassValuePerBird, kTextCarcPartName};
    for (int r = 0; r < kByAgeFirstPartRow; ++r) g.setTextMatrix(r, 0, langText(m, captions[r]));
    if (!hasCustomerParts(m)) g.setTextMatrix(4, 0, "");
    // The standard parts: the customer's own are named as the customer named them.
    if (hasCustomerParts(m)) return;
    for (int i = 0; i < 6 && kByAgeFirstPartRow + i < g.rows(); ++i)
        g.setTextMatrix(
            kByAgeFirstPartRow + i, 0,
            kStdByAge[i].caption ? langText(m, kStdByAge[i].caption) : partNameShown(m, m.PartName(27)));
}

// The by-age table without its weights: captions and part names.
void byAgeCaptions(const DataModel& m, Grid& g) {
    const int partRows = hasCustomerParts(m) ? partCount(m) : 6;
    // Clearing first matters because fillByAge skips days outside the tables and rows of the other
    // sex; their cells would otherwise keep figures from an earlier load.
    g.clearTexts();
    g.setRows(kByAgeFirstPartRow + partRows);
    g.setCols(kByAgeDays + 2);
    byAgeRowCaptions(m, g);
    for (int i = 0; i < partRows; ++i) {
        if (hasCustomerParts(m)) g.setTextMatrix(kByAgeFirstPartRow + i, 0, m.CustPartNames(i + 1));
    }
    byAgeRowCaptions(m, g);
}

void fillByAge(const DataModel& m, Grid& g, double marketAge) {
    const int D = static_cast<int>(marketAge);
    const int sex = m.FlockSex;
    for (int k = 1; k <= kByAgeDays; ++k) {
        // With a market age of 42.5, D is 42 and the ten columns read table days 34 to 43. The
        // first nine are headed with their day and the tenth with the market age itself.
        const int day = D - 9 + k;
        // A growout shorter than ten days has no earlier days to show.
        if (day < 0 || day > kMaxDay) continue;
        g.setTextMatrix(0, k, k == kByAgeDays ? showNumber(m, marketAge, "#.##0") : std::to_string(day));
        // In BodyWeight, index 0 is the mixed flock, 1 the males and 2 the females. A mixed flock
        // fills all three rows, a single-sex flock just its own.
        if (sex == kMixed) g.setTextMatrix(1, k, weightText(m, m.BodyWeight(0, day)));
        if (sex != kFemales) g.setTextMatrix(2, k, weightText(m, m.BodyWeight(1, day)));
        if (sex != kMales) g.setTextMatrix(3, k, weightText(m, m.BodyWeight(2, day)));
        if (hasCustomerParts(m)) {
            g.setTextMatrix(4, k, showSig5(m, FNbirdbyage(m, day)));
            for (int p = 1; p <= partCount(m); ++p)
                g.setTextMatrix(kByAgeFirstPartRow + p - 1, k, weightText(m, CalcPartYieldByDay(m, day, p)));
        } else {
            for (int i = 0; i < 6; ++i) {
                double sum = 0;
                for (int p : kStdByAge[i].parts)
                    if (p > 0) sum += m.PartWtByDay(sex, p, day);
                g.setTextMatrix(kByAgeFirstPartRow + i, k, weightText(m, sum));
            }
        }
    }
}

std::string unitCaption(const DataModel& m) {
    switch (m.Units(1)) {
        case 1:
            return " /lb. ";
        case 2:
            return " /g. ";
        default:
            return " /kg ";
    }
}

void dailyCaptions(const DataModel& m, Grid& g) {
    // Live weight, feed eaten and cost, each of males, females and the mixed flock.
    const std::string lead[3] = {langText(m, kTextLiveWt) + " ", langText(m, kTextFeedIn) + " ",
                                 langText(m, kTextCost) + unitCaption(m)};
    const int sexes[3] = {kTextMales, kTextFemales, kTextMixed};
    g.setTextMatrix(0, 0, langText(m, kTextResultsAge));
    // The nine columns are three groups of three: the quotient picks the quantity and the
    // remainder the sex. Column 5 gives (5 - 1) / 3 = 1 and (5 - 1) % 3 = 1, feed eaten by
    // females.
    for (int c = 1; c < 10; ++c) g.setTextMatrix(0, c, lead[(c - 1) / 3] + langText(m, sexes[(c - 1) % 3]));
    g.setColWidth(0, 650);
    g.setRowHeight(0, 600);
}

}  // namespace

double breastMajorShare(double P) {
    if (P <= 0) return 0;
    const double share = ((P - 0.027) / 1.23869) / P;
    return share > 0 ? share : 0;
}

// Part weights are in grams and CustPartValue is applied per kilogram: 600 g at 2.5 adds 1.5. A
// body part listed in two customer parts counts in both, each time at that part's value. Without
// customer parts, or for a day outside the table, the value is 0.
double FNbirdbyage(const DataModel& m, int day) {
    if (!hasCustomerParts(m) || day < 0 || day > kMaxDay) return 0;
    double value = 0;
    for (int p = 1; p <= partCount(m); ++p)
        for (int j = 1; j <= memberCount(m, p); ++j) {
            const int sub = m.CustPartDef(p, j);
            if (sub >= 0 && sub <= kMaxPart)
                value += m.PartWtByDay(m.FlockSex, sub, day) * m.CustPartValue(p) / 1000;
        }
    return value;
}

void stdcarcfill(const DataModel& m, Grid& g) {
    if (g.rows() < kStdRows + 1) g.setRows(kStdRows + 1);
    for (int i = 0; i < kStdRows; ++i) {
        const StdRow& r = kStdTree[i];
        const int row = i + 1;
        if (r.partCaption) g.setTextMatrix(row, 0, langText(m, r.partCaption));
        // Rows 2 and 3 both name body part 12, so they are tested before the general cases;
        // otherwise both would lose the word that tells major from minor.
        if (row == 2)
            g.setTextMatrix(row, 2, partNameShown(m, m.PartName(12)) + " " + langText(m, kTextPartMajor));
        else if (row == 3)
            g.setTextMatrix(row, 2, partNameShown(m, m.PartName(12)) + " " + langText(m, kTextPartMinor));
        else if (r.sub == 27)
            g.setTextMatrix(row, 0, partNameShown(m, m.PartName(27)));
        else if (!r.partCaption)
            g.setTextMatrix(row, 2, partNameShown(m, m.PartName(r.sub)));
    }
}

void customercarcfill(const DataModel& m, Grid& g) {
    if (!hasCustomerParts(m)) return;
    if (g.rows() < customerTreeRows(m)) g.setRows(customerTreeRows(m));
    int row = 1;
    for (int p = 1; p <= partCount(m); ++p) {
        g.setTextMatrix(row++, 0, m.CustPartNames(p));
        for (int j = 1; j <= memberCount(m, p); ++j) {
            const int sub = m.CustPartDef(p, j);
            g.setTextMatrix(row++, 2, sub >= 0 && sub <= kMaxPart ? partNameShown(m, m.PartName(sub)) : "");
        }
    }
}

// Works on grids whose names are already laid out: it writes the weights into the current tree and
// rebuilds the by-age table completely.
void loadwts(DataModel& m, CarcassDataWindow& w, double marketAge) {
    // A zero breast weight is taken as a sign that the weights at market age were not yet copied.
    // This must come before currentAtAge, which falls back on those weights when no run was kept.
    if (m.PartWtAtAge(12) == 0) CopyPartWeightsAtAge(m);
    const Dbl<kMaxPart> atAge = currentAtAge(m);
    fillTreeWeights(m, w.GridCurrCarc, atAge, marketAge, "#.##0");
    // Kept in unrounded grams, so that carcassWeightsStale can compare it exactly with a later
    // reading from the same source.
    w.shownBreastGrams = atAge(12);
    byAgeCaptions(m, w.GridbyAge);
    fillByAge(m, w.GridbyAge, marketAge);
}

// Depends on the current tree for its row count and names, so that tree must be filled first.
// Clearing the grid also removes the program name and note that loadCarcassData put there for the
// case without an optimised run.
void loadopt(const DataModel& m, CarcassDataWindow& w, double marketAge) {
    Grid& g = w.GridOptCarc;
    g.clearTexts();
    g.setRows(w.GridCurrCarc.rows());
    setTreeCaptions(m, g);
    for (int r = 1; r < g.rows(); ++r) {
        g.setTextMatrix(r, 0, w.GridCurrCarc.textMatrix(r, 0));
        g.setTextMatrix(r, 2, w.GridCurrCarc.textMatrix(r, 2));
    }
    Dbl<kMaxPart> atAge;
    // The answer's weights at its own market age (day 0); the market day now in the model may be a
    // later run's.
    const int day = m.OptPartTable(m.FlockSex, 12, 0) > 0        ? 0
                    : m.MarketDay >= 0 && m.MarketDay <= kMaxDay ? m.MarketDay
                                                                 : 0;
    for (int p = 0; p <= kMaxPart; ++p) atAge(p) = m.OptPartTable(m.FlockSex, p, day);
    // "#.##0" rather than "#.###": a weight of 0 shows as "0", not as a lone point.
    fillTreeWeights(m, g, atAge, marketAge, "#.##0");
}

// Breast muscle stands for the whole run: a new run is noticed when this one weight differs.
// Before a successful load the answer is false, since nothing is shown that could be out of date.
bool carcassWeightsStale(const DataModel& m, const CarcassDataWindow& w) {
    return w.loaded && w.shownBreastGrams != currentAtAge(m)(12);
}

void loadCarcassData(DataModel& m, CarcassDataWindow& w, std::string_view marketAgeText, Prompter& prompter) {
    // Cleared before the check of the age, so that leaving early marks the window as not loaded
    // even if it was loaded before.
    w.loaded = false;
    if (marketAgeText.empty()) {
        prompter.message(langText(m, kTextRunTheCalcFirst));
        return;
    }
    const double marketAge = TextToDouble(marketAgeText);
    byAgeCaptions(m, w.GridbyAge);
    w.GridOptCarc.clearTexts();
    setTreeCaptions(m, w.GridOptCarc);
    w.GridOptCarc.setTextMatrix(1, 1, "Avistrel");
    w.GridOptCarc.setTextMatrix(2, 1, langText(m, kTextOptionOnly));

    Grid& g = w.GridCurrCarc;
    g.clearTexts();
    // Calibration adds two columns, for the actual and the newly predicted weights; the widths
    // below cover at most these six columns.
    g.setCols(w.calibrationMode ? 6 : 4);
    g.setEditable(w.calibrationMode);
    const int widths[] = {1600, 1200, 1800, 1200, 1200, 1200};  // the sub-parts: their longest names
    for (int c = 0; c < g.cols(); ++c) g.setColWidth(c, widths[c]);
    setTreeCaptions(m, g);
    treeNames(m, g);
    if (w.calibrationMode) {
        g.setTextMatrix(0, kActualCol, langText(m, kTextActual));
        g.setTextMatrix(0, kNewPredictCol, langText(m, kTextNewPredict));
    }
    loadDailyGrowth(m, w, marketAge, prompter);
    const int sex = m.FlockSex;
    // One cell of each table, part 2 on day 5, serves as the test for whether a run filled it.
    // Without one, the tree keeps its names and no weights.
    if (m.PartWt(sex, 2, 5) != 0) loadwts(m, w, marketAge);
    if (m.OptPartTable(sex, 2, 5) > 0) loadopt(m, w, marketAge);
    w.loaded = true;
    // These numbers are the tab names in carcassDataCaptions: 3 is daily growth and 0 the current
    // calculation.
    w.tab = w.FormMode != kCarcassTreeMode ? 3 : 0;
}

// Column 0 of the result is the part's total and column j its member j, in the units typed, which
// is why the predictions are converted before being compared. A row or column the grid lacks reads
// as 0, meaning not measured.
ActualWeights readActualWeights(const DataModel& m, const Grid& g) {
    ActualWeights A;
    int row = 1;
    auto cell = [&](int r) {
        return r < g.rows() && g.cols() > kActualCol ? g.valueMatrix(r, kActualCol) : 0.0;
    };
    for (int p = 1; p <= partCount(m); ++p) {
        A(p, 0) = cell(row++);
        for (int j = 1; j <= memberCount(m, p); ++j) A(p, j) = cell(row++);
    }
    return A;
}

namespace {

// Both sexes' factors are multiplied, not replaced, so the corrections of successive passes build
// up: 1.1 and then 1.02 leave a factor 1.122 times the first.
void scaleFactors(DataModel& m, int sub, double ratio) {
    // The factor table holds body parts 0..28; a member beyond it has no factor to adjust.
    if (sub < 0 || sub > 28) return;
    m.PartAdj(1, sub) *= ratio;
    m.PartAdj(2, sub) *= ratio;
}

double predictedTotal(const DataModel& m, int p) { return ConvertWeight(m, 2, CalcPartYield(m, p) / 1000); }

}  // namespace

// Corrects how a part's weight is divided among its members, not its total. With a predicted total
// of 1.0 split 0.6 and 0.4, an actual total of 1.2 and a first member measured at 0.66, the first
// factor is scaled by 0.55 / 0.6 = 0.917 and the unmeasured second by 0.45 / 0.4 = 1.125, so the
// shares become 0.55 and 0.45. Returns false when a member could not be adjusted, though others
// may have been.
bool carcSplitCalc(DataModel& m, int p, const ActualWeights& A) {
    const int n = memberCount(m, p);
    double sumActual = 0, sumPredictedMeasured = 0;
    double w[7] = {};
    for (int j = 1; j <= n; ++j) {
        const int sub = m.CustPartDef(p, j);
        w[j] = sub >= 0 && sub <= kMaxPart ? ConvertWeight(m, 2, m.PartWtAtAge(sub) / 1000) : 0;
        sumActual += A(p, j);
        // Predictions are summed for measured members only; the rest of T is what the unmeasured
        // ones share.
        if (A(p, j) > 0) sumPredictedMeasured += w[j];
    }
    const double total = A(p, 0);
    const double T = predictedTotal(m, p);
    // Without an actual total or a predicted one the members' shares mean nothing.
    if (T == 0 || total == 0) return false;
    bool complete = true;
    // This is 0 when the measured members account for the whole prediction. It is then no divisor,
    // and an unmeasured member has no ratio to be scaled by.
    const double unmeasuredShare = (T - sumPredictedMeasured) / T;
    const bool haveR = unmeasuredShare != 0;
    const double r = haveR ? ((total - sumActual) / total) / unmeasuredShare : 0;
    for (int j = 1; j <= n; ++j) {
        const int sub = m.CustPartDef(p, j);
        if (A(p, j) > 0) {
            // A measured member predicted at 0 cannot be brought to its weight by multiplying, so
            // it is passed over and the part reported as incomplete.
            if (w[j] == 0) {
                complete = false;
                continue;
            }
            scaleFactors(m, sub, (A(p, j) / total) / (w[j] / T));
        } else if (haveR) {
            scaleFactors(m, sub, r);
        } else {
            complete = false;
        }
    }
    return complete;
}

RecalibrationOutcome Commandcal_Click(DataModel& m, CarcassDataWindow& w, Prompter& prompter) {
    RecalibrationOutcome out;
    // The first pass compares the actual weights with the current run's predictions, those the
    // window shows, whatever growout ran since.
    m.PartWtAtAge = currentAtAge(m);
    // Read once before the passes, so each pass aims at the same typed weights.
    const ActualWeights A = readActualWeights(m, w.GridCurrCarc);
    // A mark stays once set: a part that could not be adjusted in one pass is reported even if a
    // later pass succeeds. A part without members is passed over and not reported.
    std::vector<bool> skipped(17, false);
    // Passes 0 to 2 leave S at 0 and scale a part's members alike to bring its total into line;
    // from pass 3 on, typed member weights are used to settle the shares within it.
    for (int k = 0; k < 8; ++k) {
        for (int p = 1; p <= partCount(m); ++p) {
            const int n = memberCount(m, p);
            if (n < 1) continue;
            double S = 0;
            if (k > 2)
                for (int j = 1; j <= n; ++j) S += A(p, j);
            const double T = predictedTotal(m, p);
            if (S == 0 || S == T) {
                if (T == 0) {
                    skipped[p] = true;
                    continue;
                }
                // Without an actual total this ratio is 0 and sets the members' factors to 0; the
                // loop after the parts turns those zeros into 1. With an actual 1.2 against a
                // predicted 1.0, each member's factor is scaled by 1.2.
                const double r = A(p, 0) / T;
                for (int j = 1; j <= n; ++j) scaleFactors(m, m.CustPartDef(p, j), r);
            } else if (!carcSplitCalc(m, p, A)) {
                skipped[p] = true;
            }
        }
        // A part left without an actual total comes back to the model's own prediction.
        for (int s = 1; s <= 2; ++s)
            for (int part = 1; part <= 28; ++part)
                if (m.PartAdj(s, part) == 0) m.PartAdj(s, part) = 1.0;
        // Emptied before the rerun, so that no weight of the previous pass remains on days the new
        // run does not write.
        for (int s = 1; s <= 2; ++s)
            for (int part = 1; part <= 28; ++part)
                for (int d = 1; d <= kMaxDay; ++d) m.PartWt(s, part, d) = 0;
        // RunGrowthModel runs the reference part percentages with the new factors itself.
        if (RunGrowthModel(m).outcome != GrowthOutcome::Reached) {
            out.growthFailed = true;
            break;
        }
        ++out.passes;
    }
    for (int p = 1; p <= partCount(m); ++p)
        if (skipped[p]) out.skipped.push_back(m.CustPartNames(p));

    // The new predictions are written only when the growth runs succeeded; after a failure the
    // column keeps what it had.
    if (!out.growthFailed) {
        Grid& g = w.GridCurrCarc;
        int row = 1;
        for (int p = 1; p <= partCount(m); ++p) {
            if (row < g.rows()) g.setTextMatrix(row, kNewPredictCol, weightText(m, CalcPartYield(m, p)));
            ++row;
            for (int j = 1; j <= memberCount(m, p); ++j, ++row) {
                const int sub = m.CustPartDef(p, j);
                if (row < g.rows() && sub >= 0 && sub <= kMaxPart)
                    g.setTextMatrix(row, kNewPredictCol, weightText(m, m.PartWtAtAge(sub)));
            }
        }
    }
    if (!out.skipped.empty()) {
        std::string names;
        for (const std::string& n : out.skipped) names += (names.empty() ? "" : ", ") + n;
        prompter.message(langText(m, kTextCarcassPartsNotAdjusted) + names);
    }
    if (out.growthFailed) prompter.message(langText(m, kTextRecalibrationGrowthFailed));
    return out;
}

// The first two lines are passed over. A data line holds the day and twelve values separated by
// tabs; further fields are ignored. One bad line throws and no rows are returned, so a caller
// never gets part of a file.
std::vector<DailyGrowthRow> readDailyGrowthFile(const std::filesystem::path& file) {
    const std::vector<std::string> lines = readTextLines(file);
    std::vector<DailyGrowthRow> rows;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        // Errors count lines from 1, while the index starts at 0.
        const int lineNo = static_cast<int>(i) + 1;
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Splitting by hand keeps empty fields, so a missing value does not shift the later ones
        // into its place: a line with two tabs in a row yields an empty field between them. A line
        // without tabs gives one field, so fields[0] exists.
        for (;;) {
            const std::size_t tab = lines[i].find('\t', start);
            fields.push_back(
                lines[i].substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (fields[0].find_first_not_of(' ') == std::string::npos) continue;
        if (fields.size() < 13) throw FileError(file, lineNo, told(kTextDailyValueMissing));
        // The day is rounded before the range check, so 7.6 becomes day 8.
        const auto day = wholeNumberIn(std::round(fileNumber(fields[0], file, lineNo)), 0, 100000);
        if (!day) throw FileError(file, lineNo, told(kTextDailyDayOutside));
        DailyGrowthRow row;
        row.day = static_cast<int>(*day);
        for (int v = 0; v < 12; ++v)
            row.values[v] = fileNumber(fields[static_cast<std::size_t>(v) + 1], file, lineNo);
        rows.push_back(row);
    }
    return rows;
}

// Grid row r is day r, so a diet's end age is also its last row. The end is limited before
// rounding so that a huge age still fits an int.
void shadeDietPhases(const DataModel& m, Grid& g) {
    int from = 1;
    const int diets = m.DietCount < 0 ? 0 : m.DietCount > kMaxDiet ? kMaxDiet : m.DietCount;
    for (int d = 1; d <= diets; ++d) {
        const double end = m.DietEndAge(m.FlockSex, d);
        // The last diet often ends far beyond the market age: shade only the rows the grid has.
        const int to = static_cast<int>(std::lround(std::min(std::max(end, 0.0), 1e6)));
        // The five colours repeat, so diet 6 has the colour of diet 1.
        const Colour colour = kPhaseColours[(d - 1) % 5];
        for (int r = std::max(from, 1); r <= to && r < g.rows(); ++r) g.setCellBackColour(r, 0, colour);
        // The next diet starts on this same row and paints it again: with ends at 10 and 24, row
        // 10 finishes in the second diet's colour.
        from = to;
    }
}

void loadDailyGrowth(const DataModel& m, CarcassDataWindow& w, double marketAge, Prompter& prompter) {
    Grid& g = w.GridDaily;
    g.clearTexts();
    // Until a file is read, the grid is sized by the last day of the previous load; the early
    // returns below leave it with captions alone.
    g.setRows(w.lastDailyDay + 3);
    g.setCols(10);
    dailyCaptions(m, g);
    w.dailyFileRead = false;
    w.Label2 = langTextWith(m, kTextDataInFileNamed, {w.dailyFileName});
    // The file the last Current Calc wrote, in the location's folder.
    const std::filesystem::path file = locationFile(m, m.LocationName + "Daily.txt");
    if (m.LocationName.empty() || !FileExists(file) || marketAge == 0) return;
    std::vector<DailyGrowthRow> rows;
    try {
        rows = readDailyGrowthFile(file);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return;
    }
    // A market age of 42.5 gives 47 rows, enough for days 1 to 46. The limits keep at least one
    // row below the headings and stop an extreme age from asking for a huge grid.
    const int gridRows = static_cast<int>(std::min(std::max(marketAge + 5, 2.0), 1000.0));
    g.setRows(gridRows);
    w.dailyFileName = file.filename().string();
    w.dailyFileRead = true;
    w.Label2 = langTextWith(m, kTextDataStoredInFileNamed, {w.dailyFileName});
    int last = 0;
    for (const DailyGrowthRow& row : rows) {
        // A stale file from a longer run holds days the grid has no row for.
        if (row.day < 1 || row.day >= g.rows()) continue;
        g.setTextMatrix(row.day, 0, std::to_string(row.day));
        for (int c = 1; c <= 6; ++c) g.setTextMatrix(row.day, c, showSig4(m, row.values[c - 1]));
        // Cost comes from values 9 to 11; values 6 to 8 of the file are read but not shown.
        for (int c = 7; c <= 9; ++c) g.setTextMatrix(row.day, c, showSig5(m, row.values[c + 2]));
        last = row.day;
    }
    w.lastDailyDay = last;
    // Shading comes after the rows are set because it stops at the grid's last row.
    shadeDietPhases(m, g);
}

// Changes captions and names in place and leaves the figures alone. Whether a grid is in use is
// judged by a caption cell not being empty, so the filling code must keep writing those cells.
void labelCarcassData(const DataModel& m, CarcassDataWindow& w) {
    // Only what the window shows is labelled again: a window opened before any run shows nothing.
    for (Grid* tree : {&w.GridCurrCarc, &w.GridOptCarc}) {
        if (!tree->textMatrix(0, 1).empty()) setTreeCaptions(m, *tree);
        // The parts' names, where the tree shows them.
        if (tree->rows() > 1 && !tree->textMatrix(1, 0).empty()) {
            if (hasCustomerParts(m))
                customercarcfill(m, *tree);
            else
                stdcarcfill(m, *tree);
        }
    }
    Grid& g = w.GridCurrCarc;
    if (w.calibrationMode && g.cols() > kNewPredictCol && !g.textMatrix(0, kActualCol).empty()) {
        g.setTextMatrix(0, kActualCol, langText(m, kTextActual));
        g.setTextMatrix(0, kNewPredictCol, langText(m, kTextNewPredict));
    }
    // Without an optimised run the tab holds the program's name and its note.
    if (w.GridOptCarc.rows() > 2 && w.GridOptCarc.textMatrix(1, 1) == "Avistrel")
        w.GridOptCarc.setTextMatrix(2, 1, langText(m, kTextOptionOnly));
    if (w.GridbyAge.rows() > kByAgeFirstPartRow && !w.GridbyAge.textMatrix(1, 0).empty())
        byAgeRowCaptions(m, w.GridbyAge);
    if (!w.GridDaily.textMatrix(0, 1).empty()) dailyCaptions(m, w.GridDaily);
    // The file name is kept apart from the text, so the sentence can be built again in the new
    // language; dailyFileRead picks the same wording the load used.
    if (!w.Label2.empty())
        w.Label2 = langTextWith(m, w.dailyFileRead ? kTextDataStoredInFileNamed : kTextDataInFileNamed,
                                {w.dailyFileName});
}

std::string recalibrationInstructions(const DataModel& m) {
    return langText(m, kTextRecalibrationInstructions);
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The names "0" to "3" are the tab numbers that loadCarcassData selects from.
const std::vector<Caption>& carcassDataCaptions() {
    static const std::vector<Caption> captions = {
        {"Label1", kTextShowsDataIfExists},
        {"Label3", kTextCarcassFullDayNote},
        {"Commandcal", kTextAdjustValues},
        {"Option1", kTextShowInfo},
        {"Savex", kTextSaveToFile},
        {"0", kTextCurrentCalc, CaptionTarget::Tab},
        {"1", kTextOptimizedValues, CaptionTarget::Tab},
        {"2", kTextCurrentByAge, CaptionTarget::Tab},
        {"3", kTextDailyGrowth, CaptionTarget::Tab},
    };
    return captions;
}

}  // namespace avistrel::core
