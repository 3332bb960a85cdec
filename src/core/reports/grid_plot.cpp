// The outcome grid plot of the response scan: classes, axes, legend, chart, a cell's outcomes and the
// transfer to the current feed.
#include "core/reports/grid_plot.h"

#include <algorithm>
#include <cmath>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"

namespace avistrel::core {

namespace {

// Levels per axis, numbered 0 to 20. The vertical axis text runs from -10 to 10, and
// cellOutcomeText and transferDiet hold their limits as 20; all of them have to change together
// with this.
constexpr int kSteps = 21;

// Keeps the loops within the diets the tables have room for; a negative count gives none.
int dietsOf(const DataModel& m) { return std::clamp(m.DietCount, 0, kMaxDiet); }

// Gives the first index of ScanResults for the chosen option. Carcass choice 0 is measure 4, so
// the six possible choices end at 9, the last measure findMinMax covers. 0 means that there is no
// measure to grid: the chart option, or no carcass part chosen.
int measureOf(const GridPlotState& state) {
    switch (state.option) {
        case kPlotFeedGain:
            return 1;
        case kPlotAge:
            return 2;
        case kPlotCost:
            return 3;
        case kPlotCarcass:
            return state.carcass < 0 ? 0 : state.carcass + 4;
        default:
            return 0;
    }
}

double round2(double x) { return std::round(x * 100) / 100; }

}  // namespace

CurrentRun currentRunOf(const Grid& griddiff) {
    CurrentRun run;
    // Row 5 is the last one read. A smaller grid leaves the run at its initial values.
    if (griddiff.rows() > 5 && griddiff.cols() > 1) {
        // The cells hold text that may have a decimal comma, so it is turned into a point before
        // the number is read.
        run.feedGain = TextToDouble(CommaToPoint(griddiff.textMatrix(3, 1)));
        run.cost = TextToDouble(CommaToPoint(griddiff.textMatrix(5, 1)));
    }
    return run;
}

// The position in this list fixes the measure (position + 4 in measureOf), so the order has to
// match ScanResults. The bird value stands last, so leaving it out does not move the others.
std::vector<std::string> carcassChoices(const DataModel& m) {
    std::vector<std::string> items;
    for (const int text : {kTextBreastMeat, kTextLegAndThighMeat, kTextWings, kTextDryCarcass, kTextFatPad})
        items.push_back(langText(m, text));
    if (m.CarcValueOn) items.push_back(langText(m, kTextBirdValue));
    return items;
}

// Every diet gets an item, with its number when the heading is empty, so the position in the list
// always tells the diet.
std::vector<std::string> dietChoices(const DataModel& m, const Grid& currFeed) {
    std::vector<std::string> items;
    for (int d = 1; d <= dietsOf(m); ++d) {
        const std::string heading = d < currFeed.cols() ? currFeed.textMatrix(0, d) : std::string();
        if (!heading.empty()) {
            items.push_back(heading);
            continue;
        }
        // The number as the program prints it, with the blank where a sign would stand.
        std::string number(1, ' ');
        number.append(std::to_string(d));
        items.push_back(number);
    }
    return items;
}

// The range runs over all diets, not just the one shown, so a class means the same values
// whichever diet is selected. Zero (nothing scanned) and negative (infeasible) results are left
// out. With no result at all the low end stays at 10000000 and the high end at 0.
void findMinMax(const DataModel& m, GridPlotState& state) {
    for (int measure = 1; measure <= 9; ++measure) {
        double lo = 10'000'000, hi = 0;
        for (int d = 1; d <= dietsOf(m); ++d)
            for (int e = 0; e < kSteps; ++e)
                for (int p = 0; p < kSteps; ++p) {
                    const double v = m.ScanResults(measure, d, e, p);
                    if (!(v > 0)) continue;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
        state.MeasureRange(1, measure) = lo;
        state.MeasureRange(2, measure) = hi;
    }
}

// Nine equal steps from min to max. With 10 to 28 the step is 2, so 15 gives floor(2.5) + 1 = 3,
// and 28 itself gives class 10. Values outside the range are held to 1 and 10.
int plotClass(double v, double min, double max) {
    double step = (max - min) / 9;
    // The step is zero when all values are equal and negative when findMinMax met no value; 1
    // avoids dividing by either.
    if (!(step > 0)) step = 1;
    const double c = std::floor((v - min) / step) + 1;
    return static_cast<int>(std::clamp(c, 1.0, 10.0));
}

// Refreshes state.MeasureRange before anything reads it, so the colours and the legend rest on the
// same range. With the carcass option and no part chosen it returns early, with just the chart
// hint set.
GridPlotDrawing currentPlot(const DataModel& m, GridPlotState& state, const CurrentRun& run, bool proteinAxis,
                            const std::string& liveWeight, const std::string& carcassName) {
    GridPlotDrawing out;
    out.hint = langText(m, kTextPlotChartHint);
    findMinMax(m, state);
    const int measure = measureOf(state);
    if (state.option == kPlotCarcass && measure == 0) return out;
    out.measure = measure;
    out.hint = langText(m, kTextPlotGridHint);
    const int d = std::clamp(state.diet, 1, kMaxDiet);

    // The names count the amount first, so nutrient s of NutRestrict is called NutName(s + 1): 3
    // goes with 2 and 6 with 5.
    out.verticalCaption = nutrientNameShown(m, m.NutName(proteinAxis ? 3 : 6));
    const double ref = m.NutRestrict(d, kMin, proteinAxis ? 2 : 5);

    if (measure > 0) {
        const double lo = state.MeasureRange(1, measure), hi = state.MeasureRange(2, measure);
        for (int k = 0; k < kSteps; ++k) {
            for (int r = 0; r < kSteps; ++r) {
                const double v = m.ScanResults(measure, d, k, r);
                // Cells are addressed by row and then energy column, while ScanResults takes the
                // energy index first.
                PlotCell& cell = out.cells[r][k];
                // A negative cost marks the combination as infeasible for every measure, even if
                // the measure shown has a value there.
                if (v < 0 || m.ScanResults(3, d, k, r) < 0) {
                    cell.infeasible = true;
                    cell.mark = '@';
                    continue;
                }
                if (!(v > 0)) continue;  // nothing scanned here
                int cls = plotClass(v, lo, hi);
                // Cells where the current run is better in feed gain or in cost go to class 10, so
                // only those at least as good in both keep their own class. With a run cost of 50
                // and a chick cost of 30, a cell of 85 counts as 55 and is moved to 10.
                if (state.best) {
                    // The run's cost is feed and milling; the cell's holds the chick as well.
                    if (run.feedGain < m.ScanResults(1, d, k, r) ||
                        run.cost < m.ScanResults(3, d, k, r) - m.ChickCost)
                        cls = 10;
                }
                cell.cls = cls;
                cell.mark = kClassMarks[cls - 1];
            }
        }
    }

    for (int k = 0; k < kSteps; ++k) out.energyAxis += showSig4(m, m.ScanLevels(d, k, 1)) + "  ";
    // WorkValues(1) is the step as a fraction of ref: with 0.01 and a ref of 20 the labels run
    // from 18 to 22.
    for (int i = -10; i <= 10; ++i) out.verticalAxis += showSig4(m, (1 + i * m.WorkValues(1)) * ref) + "\n";

    switch (state.option) {
        case kPlotAge:
            out.title = langText(m, kTextPlotAgeTitle) + liveWeight;
            break;
        case kPlotFeedGain:
            out.title = langText(m, kTextPlotFeedGainTitle) + liveWeight;
            break;
        case kPlotCost:
            out.title = langText(m, kTextPlotCostTitle) + liveWeight;
            break;
        case kPlotCarcass:
            out.title = langText(m, kTextPlotCarcassTitle) + carcassName + " " + liveWeight;
            break;
        case kPlotChart:
            // The chart names its own measures; the heading must not keep the grid's last one.
            out.title = langText(m, kTextPlotOutcomesTitle) + liveWeight;
            break;
        default:
            break;
    }

    if (measure > 0) {
        const double lo = state.MeasureRange(1, measure), hi = state.MeasureRange(2, measure);
        const double step = (hi - lo) / 9;
        const std::string& to = langText(m, kTextLegendTo);
        // Each line shows two neighbouring classes. With a range of 10 to 28 the first line reads
        // 10 to 12 and 12 to 14, the last 26 to 28 and 28 to 30; class 10 starts at the highest
        // value, as in plotClass.
        for (int j = 1; j <= 9; j += 2) {
            out.legend += std::string(1, kClassMarks[j - 1]) + "      " + showSig4(m, lo + (j - 1) * step) +
                          to + showSig4(m, lo + j * step) + std::string(33, ' ') + kClassMarks[j] + "      " +
                          showSig4(m, lo + j * step) + to + showSig4(m, lo + (j + 1) * step) + "\n";
        }
        out.legend += langText(m, kTextBlackMeansInfeasible);
    }
    return out;
}

// Plots cost against feed gain for one diet and does not use the grid's classes or ranges.
PlotChart costChart(const DataModel& m, int diet) {
    PlotChart chart;
    const int d = std::clamp(diet, 1, kMaxDiet);
    double fgLo = 1000, fgHi = 0, costLo = 1000, costHi = 0;
    for (int p = 0; p < kSteps; ++p) {
        for (int e = 0; e < kSteps; ++e) {
            const double fg = m.ScanResults(1, d, e, p), cost = m.ScanResults(3, d, e, p);
            // Only a negative cost counts as infeasible. A cost of zero was not scanned and gives
            // neither a point nor a count.
            if (cost < 0) ++chart.infeasible;
            if (!(fg > 0) || !(cost > 0)) continue;
            chart.points.push_back({fg, cost});
            fgLo = std::min(fgLo, fg);
            fgHi = std::max(fgHi, fg);
            costLo = std::min(costLo, cost);
            costHi = std::max(costHi, cost);
        }
    }
    if (!chart.points.empty()) {
        // The axes get a margin of 0.2 per cent below and 0.4 above: costs of 50 to 60 give an
        // axis from 49.9 to 60.24.
        chart.xMin = round2(fgLo * 0.998);
        chart.xMax = round2(fgHi * 1.004);
        chart.yMin = round2(costLo * 0.998);
        chart.yMax = round2(costHi * 1.004);
        // Two decimals can close a narrow range; the chart keeps every point inside.
        if (chart.xMax <= chart.xMin) chart.xMax = chart.xMin + 0.01;
        if (chart.yMax <= chart.yMin) chart.yMax = chart.yMin + 0.01;
    }
    chart.header = langTextWith(m, kTextCostAndFeedGainInDiet, {std::to_string(d)});
    return chart;
}

// The row picks the protein or lysine level and the column the energy. Both are held to the grid,
// so a position just outside it reads the nearest cell.
std::string cellOutcomeText(const DataModel& m, const GridPlotState& state, int row, int col,
                            const std::string& carcassName) {
    const int d = std::clamp(state.diet, 1, kMaxDiet);
    const int r = std::clamp(row, 0, 20), k = std::clamp(col, 0, 20);
    std::string text = showSig4(m, m.ScanLevels(d, k, 1));
    if (m.LysineMode)
        text += langTextWith(m, kTextPointKcalLysine, {showSig4(m, m.ScanLevels(d, r, 0))});
    else
        text += langTextWith(m, kTextPointKcalProtein, {showSig4(m, m.ScanLevels(d, r, 2))});
    text += "\nKestovarn = " + showSig4(m, m.ScanResults(1, d, k, r));
    text += "\n" + langTextWith(m, kTextPointAge, {showSig4(m, m.ScanResults(2, d, k, r))});
    text += "\n" + langTextWith(m, kTextPointCost, {showSig4(m, m.ScanResults(3, d, k, r))});
    // Feed gain, age and cost are already listed above, so just the carcass measures, 4 and up,
    // add a line.
    const int measure = measureOf(state);
    if (state.option == kPlotCarcass && measure > 3)
        text += "\n" + carcassName + " " + showSig4(m, m.ScanResults(measure, d, k, r));
    return text;
}

// Asks and checks first and writes afterwards: each return of false leaves both the grid and the
// model as they were.
bool transferDiet(DataModel& m, const GridPlotState& state, int row, int col, Grid& currFeed, bool aminoRatio,
                  Prompter& prompter) {
    const int d = std::clamp(state.diet, 1, kMaxDiet);
    // A position outside the grid is refused here, not moved to the nearest cell, because the
    // result is written into the diet.
    if (row < 0 || row > 20 || col < 0 || col > 20 || d >= currFeed.cols()) return false;
    double a[15] = {};
    // Nutrient s stands in row s + 3. The old values are kept because the protein cell is
    // overwritten before the others are scaled from it.
    for (int s = 2; s <= 14 && s + 3 < currFeed.rows(); ++s) a[s] = currFeed.valueMatrix(s + 3, d);
    const double energy = m.ScanLevels(d, col, 1);
    const double protein = m.ScanLevels(d, row, 2);
    const double level = m.LysineMode ? m.ScanLevels(d, row, 0) : protein;
    const std::string question =
        langTextWith(m, m.LysineMode ? kTextTransferDietLysine : kTextTransferDietProtein,
                     {std::to_string(d), showSig4(m, energy), showSig4(m, level)});
    if (!prompter.askYesNo(question)) return false;
    const double base = m.NutRestrict(d, kMin, m.LysineMode ? 5 : 2);
    // a[2] and base are the divisors of the two factors below.
    if (aminoRatio && (a[2] == 0 || base == 0)) {
        prompter.message(
            langText(m, m.LysineMode ? kTextRatioNeedsProteinAndLysine : kTextRatioNeedsProtein));
        return false;
    }
    currFeed.setTextMatrix(4, d, dietCellText(m, 4, energy));
    currFeed.setTextMatrix(5, d, dietCellText(m, 5, protein));
    m.NutRestrict(d, kMin, 1) = energy;
    // The model's minimums are scaled by nf and the grid's values by pf. A level of 22 over a base
    // of 20 gives 1.1, so a minimum of 0.5 becomes 0.55. In lysine mode this brings the lysine
    // minimum to the chosen level.
    const double nf = aminoRatio ? level / base : 1;
    const double pf = aminoRatio ? protein / a[2] : 1;
    m.NutRestrict(d, kMin, 2) = protein;
    if (aminoRatio) {
        for (int s = 3; s <= 14; ++s) {
            // A grid with fewer rows skips the cell, but the minimum in the model is still scaled.
            if (s + 3 < currFeed.rows()) currFeed.setTextMatrix(s + 3, d, dietCellText(m, s + 3, pf * a[s]));
            m.NutRestrict(d, kMin, s) = nf * m.NutRestrict(d, kMin, s);
        }
    }
    return true;
}

const std::vector<Caption>& gridPlotCaptions() {
    static const std::vector<Caption> captions = {
        {"Label1", kTextSelectDietToDisplay},
        {"Option1_1", kTextResultsAge},
        {"Option1_2", kTextCost},
        {"Option1_3", kTextCarcassPartWts},
        {"Option1_4", kTextCostVsKestovarn},
        {"CheckBest", kTextShowLowKestovarnAndCost},
        {"Command1", kTextTransferDiet},
    };
    return captions;
}

const std::vector<FixedCaption>& gridPlotFixedCaptions() {
    // A literal and not a text number, so this caption is the same in every language.
    static const std::vector<FixedCaption> captions = {
        {"Option1_0", "Kestovarn"},
    };
    return captions;
}

const std::vector<Caption>& gridPlotToolTips() {
    // The target sends these texts to the tool tip, so CheckBest can be listed here and in
    // gridPlotCaptions without one replacing the other.
    static const std::vector<Caption> tips = {
        {"CheckBest", kTextTipBestFeeds, CaptionTarget::ToolTip},
        {"Label4", kTextTipProteinInRatio, CaptionTarget::ToolTip},
        {"Label3", kTextTipEnergyOfDiet, CaptionTarget::ToolTip},
    };
    return tips;
}

}  // namespace avistrel::core
