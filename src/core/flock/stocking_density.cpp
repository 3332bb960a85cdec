// The flock-definition window's economics tab: density and days-between-flocks sweeps.
#include "core/flock/stocking_density.h"

#include <algorithm>
#include <cmath>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/data/value_ranges.h"
#include "core/model/flock_economics.h"
#include "core/model/growth_run.h"

namespace avistrel::core {

namespace {

// The sweeps need the market age of a finished calculation, and take it from the text shown. An
// empty text or one that reads as 0 counts as not known.
bool marketAgeKnown(std::string_view marketAgeText) {
    return !marketAgeText.empty() && TextToDouble(marketAgeText) != 0;
}

// Puts back what a sweep changes that the rest of the program reads: the density in use and the
// final age of the Current Calc shown.
struct SweepGuard {
    DataModel& m;
    double densityInUse;
    double finalAge;
    // The final age comes from the text shown, not from the model, so after a sweep FinalAge holds
    // the age as the user sees it.
    SweepGuard(DataModel& model, std::string_view marketAgeText)
        : m(model), densityInUse(model.Density(0)), finalAge(TextToDouble(marketAgeText)) {}
    // Runs however the sweep's block is left, so a flock that fails to grow part way through still
    // gives back the density in use.
    ~SweepGuard() {
        m.Density(0) = densityInUse;
        m.FinalAge = finalAge;
    }
};

// Grows and prices the flock at the density in use.
bool growAndPrice(DataModel& m, std::string_view marketAgeText, DensityPoint& point) {
    // Growth has to come first, since the economics price the flock just grown. On failure the
    // point is left untouched and the caller must not count it.
    if (RunGrowthModel(m).outcome != GrowthOutcome::Reached) return false;
    CalcGrownFlockEconomics(m, marketAgeText);
    // The results are copied out at once because they sit in shared model fields that the next run
    // overwrites: Density(4) holds the profit and WorkValues(20) the flocks per year.
    point.density = m.Density(0);
    point.profit = m.Density(4);
    point.marketAge = m.FinalAge;
    point.flocksPerYear = m.WorkValues(20);
    point.feedGain = m.FeedGainCalc;
    return true;
}

std::string plainNumber(double x) {
    // Drops one leading blank, if numberText gives one, so that " 14" becomes "14" and can start a
    // cell or a report line.
    std::string text = numberText(x);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

}  // namespace

namespace {

// A density in birds per square metre, with two decimals whatever its size.
std::string densityShown(const DataModel& m, double density) { return showNumber(m, density, "0.00"); }

// The captions above the rows of days between flocks.
void daysSweepCaptions(const DataModel& m, Grid& g) {
    g.setTextMatrix(8, 1, langText(m, kTextNoDensityChange));
    g.setTextMatrix(9, 0, langText(m, kTextBirdsPerSqMetreYear));
    g.setTextMatrix(9, 1, langText(m, kTextProfitPerSqMetre));
    g.setTextMatrix(9, 2, langText(m, kTextTimeBetweenFlocks));
}

// A figure's cell ending in unit text n as that text reads in the language in force: the unit as any
// language words it is replaced; a cell without it stays as it is.
void relabelUnit(const DataModel& m, Grid& g, int row, int col, int n) {
    const std::string& cell = g.textMatrix(row, col);
    // The cell may have been written under another language, so each language's wording is tried
    // as its ending. The first match is cut off and replaced, and the figure in front is kept as
    // it was.
    for (int language = 0; language <= m.Lingafranca.upper(0); ++language) {
        const std::string& unit = m.Lingafranca(language, n);
        // An empty unit has to be skipped: every text ends with an empty one, so it would match at
        // once and a second unit would be added behind the old one.
        if (unit.empty() || !cell.ends_with(unit)) continue;
        g.setTextMatrix(row, col, cell.substr(0, cell.size() - unit.size()) + langText(m, n));
        return;
    }
}

}  // namespace

// Can be called on a grid already filled: it rewrites headings and units but leaves the figures,
// so a change of language needs no new sweep.
void labelDensityTab(const DataModel& m, DensityTab& tab) {
    tab.Label5 =
        langText(m, m.ChickCost > 0 ? kTextDensityCostsChickCostAdded : kTextDensityCostsAddChickCost);
    Grid& g = tab.GridDensity;
    g.setTextMatrix(0, 0, langText(m, kTextFlockDensity));
    g.setTextMatrix(0, 1, langText(m, kTextProfitPerSqMetreYear));
    g.setTextMatrix(0, 2, langText(m, kTextFlocksPerYear));
    g.setTextMatrix(0, 3, langText(m, kTextAgeDays));
    g.setTextMatrix(0, 4, "Kestovarn");
    g.setTextMatrix(1, 0, langText(m, kTextCalibrationDensity));
    // A filled cell (9, 0) shows that a sweep has put up the days table. Before that its captions
    // stay blank, so they do not stand above empty rows.
    if (g.rows() > 9 && !g.textMatrix(9, 0).empty()) daysSweepCaptions(m, g);
    for (int j = 0; j < kDensitySweepSize; ++j) {
        if (kDensityFirstSweepRow + j < g.rows())
            relabelUnit(m, g, kDensityFirstSweepRow + j, 0, kTextPerSqMetre);
        if (kDensityDaysRow + j < g.rows()) relabelUnit(m, g, kDensityDaysRow + j, 2, kTextDaysAfterAge);
    }
}

void loadDensityTab(const DataModel& m, DensityTab& tab) {
    labelDensityTab(m, tab);
    Grid& g = tab.GridDensity;
    g.setColWidth(0, 2200);
    for (int c = 1; c < 5; ++c) g.setColWidth(c, 1800);
    g.setColWidth(1, 2600);  // wide enough for the days table's caption above it
    // With no calibration density stored the boxes are left as the tab holds them, rather than
    // filled with zeros.
    if (m.Density(1) > 0) {
        tab.txtBirdNo = showSig4(m, m.Density(1));
        tab.txtDaysOpen = showSig4(m, m.Density(2));
        tab.txtBVal = showSig5(m, m.Density(3));
        tab.TextAddcost = showSig5(m, m.DensityAddedCost);
        tab.TextNoBirds = showSig4(m, m.Density(6));
    }
}

namespace {

// The added costs share the value's range under their own name: a refusal names them in the language
// chosen, a file reader in English.
NumberField addedCostsField() { return namedRange(ValueRange::DensityMoney, kTextDensityAdditionalCosts); }

}  // namespace

// The order here must match DensityBox and the list of texts in readDensityBoxes, which turns its
// loop index straight into a DensityBox. Moving one entry alone would check a box by another box's
// rule.
const NumberField& densityBoxField(DensityBox box) {
    static const NumberField fields[] = {
        valueRange(ValueRange::DensityBirds),     valueRange(ValueRange::DensityDays),
        valueRange(ValueRange::DensityMoney),     addedCostsField(),
        valueRange(ValueRange::DensityIncrement),
    };
    return fields[static_cast<int>(box)];
}

// Reads the boxes into v and writes the model only when all have passed, so a refusal changes
// nothing. Without withStep the step box is not read and Density(6) keeps its value.
bool readDensityBoxes(DataModel& m, const DensityTab& tab, bool withStep, Prompter& prompter, bool forSweep) {
    double v[5] = {};
    const std::string* texts[5] = {&tab.txtBirdNo, &tab.txtDaysOpen, &tab.txtBVal, &tab.TextAddcost,
                                   &tab.TextNoBirds};
    for (int b = 0; b < (withStep ? 5 : 4); ++b) {
        // A copy, because the sweep's tighter limits below must not reach the shared rules that
        // saving and useDifferentDensity also go by.
        NumberField field = densityBoxField(static_cast<DensityBox>(b));
        // A sweep grows the flock at its densities: at least one bird per square metre, two steps
        // below the calibration density too.
        if (forSweep && b == 0) {
            field.min = 1;
            field.blankAllowed = false;
        }
        // Relies on box 0 having been read already. At 14 birds the step may be at most (14 - 1) /
        // 2 = 6.5, which puts the lowest density of the sweep at 14 - 2 * 6.5 = 1.
        if (forSweep && b == 4) field.max = std::min(field.max, (v[0] - 1) / 2);
        const FieldReading read = readNumberField(m, field, *texts[b]);
        if (!read) {
            prompter.message(read.message);
            return false;
        }
        v[b] = *read.value;
    }
    m.Density(1) = v[0];
    m.Density(2) = v[1];
    m.Density(3) = v[2];
    m.DensityAddedCost = v[3];
    // Derived from the added cost and the chick cost, so it is worked out again each time the
    // boxes are taken.
    m.Density(5) = m.DensityAddedCost + m.ChickCost;
    if (withStep) m.Density(6) = v[4];
    return true;
}

// Grows the flock once at the calibration density, fills that row of the grid and then hands over
// to evaluateDensity for the sweep around it. A refusal or a failed run returns an empty sweep
// before the grid is touched.
DensitySweep recalculateDensity(DataModel& m, DensityTab& tab, std::string_view marketAgeText,
                                Prompter& prompter) {
    if (!marketAgeKnown(marketAgeText)) {
        prompter.message(langText(m, kTextRunCalcFirst));
        return {};
    }
    if (!readDensityBoxes(m, tab, true, prompter, true)) return {};
    DensityPoint point;
    {
        // The guard lives only in this block, so the density in use is back before the grid is
        // filled and before evaluateDensity sets up its own guard. The failure message still reads
        // Density(0) while it is the density tried.
        SweepGuard guard(m, marketAgeText);
        m.Density(0) = m.Density(1);
        if (!growAndPrice(m, marketAgeText, point)) {
            prompter.message(langTextWith(m, kTextFlockNotGrownAtDensity, {densityShown(m, m.Density(0))}));
            return {};
        }
    }
    Grid& g = tab.GridDensity;
    g.setTextMatrix(kDensityRecalcRow, 1, showNumber(m, point.profit, "###.#0"));
    g.setTextMatrix(kDensityRecalcRow, 3, showSig3(m, point.marketAge));
    g.setTextMatrix(kDensityRecalcRow, 4, showSig3(m, m.FeedGain));
    if (point.marketAge > 0) g.setTextMatrix(kDensityRecalcRow, 2, showSig3(m, point.flocksPerYear));
    // Flocks per year times birds per flock: 6.5 flocks at 14 birds per square metre make 91 birds
    // per square metre and year.
    g.setTextMatrix(2, 0,
                    showSig3(m, point.flocksPerYear * m.Density(1)) + langText(m, kTextBirdsPerSqMPerYear));
    return evaluateDensity(m, tab, marketAgeText, prompter);
}

// Grows the flock at up to five densities, marks the most profitable one and derives the days
// table from the middle one. The result's grown says how many entries at the front of points are
// filled.
DensitySweep evaluateDensity(DataModel& m, DensityTab& tab, std::string_view marketAgeText,
                             Prompter& prompter) {
    DensitySweep sweep;
    if (!marketAgeKnown(marketAgeText)) {
        prompter.message(langText(m, kTextRunCalcFirst));
        return sweep;
    }
    if (!readDensityBoxes(m, tab, true, prompter, true)) return sweep;
    Grid& g = tab.GridDensity;
    // Clears the old sweep, the days table and the colour of the last best row together. A sweep
    // that stops early then shows no figures left from the one before.
    for (int r = kDensityFirstSweepRow; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            g.setTextMatrix(r, c, "");
            g.setCellBackColour(r, c, kDefaultColour);
        }
    tab.bestRow = 0;

    std::vector<std::string> report;
    {
        SweepGuard guard(m, marketAgeText);
        // Two steps below the calibration density to two above: 14 birds with a step of 2 gives
        // 10, 12, 14, 16 and 18.
        for (int i = -2; i <= 2; ++i) {
            const double density = m.Density(1) + i * m.Density(6);
            m.Density(0) = density;
            // The slot is claimed by index, but grown rises only at the end of the pass, after a
            // successful run. The points therefore stay without gaps, and point k belongs to grid
            // row kDensityFirstSweepRow + k.
            DensityPoint& point = sweep.points[sweep.grown];
            if (!growAndPrice(m, marketAgeText, point)) {
                prompter.message(langTextWith(m, kTextFlockNotGrownAtDensity, {densityShown(m, density)}));
                // The first density that cannot be grown ends the sweep. The rows before it stay
                // and are still reported and compared.
                break;
            }
            // Must follow its own run directly, since the report reads the daily weights and
            // intakes from the model and the next density replaces them.
            appendDensityReport(m, report);
            const int row = kDensityFirstSweepRow + sweep.grown;
            g.setTextMatrix(row, 0, densityShown(m, density) + langText(m, kTextPerSqMetre));
            g.setTextMatrix(row, 1, showSig4(m, point.profit));
            // The days between flocks count towards the cycle: a market age of 42 with 14 days
            // between gives 365 / 56, about 6.52 flocks a year. A cycle of zero or less shows 0
            // instead of dividing.
            g.setTextMatrix(
                row, 2,
                showSig4(m,
                         m.Density(2) + point.marketAge > 0 ? 365 / (point.marketAge + m.Density(2)) : 0.0));
            g.setTextMatrix(row, 3, showSig4(m, point.marketAge));
            g.setTextMatrix(row, 4, showSig5(m, point.feedGain));
            ++sweep.grown;
        }
    }
    // Written once, after the loop. A file that cannot be written is told to the user, but the
    // sweep goes on to mark the best density and fill the days table.
    if (!report.empty()) {
        try {
            writeTextLines(densityReportPath(m), report);
        } catch (const FileError& e) {
            prompter.message(failureText(m, e));
        }
    }
    if (sweep.grown == 0) return sweep;

    // The most profitable density grown.
    int best = 0;
    // Only a strictly higher profit takes over, so of two equal ones the lower density is marked.
    for (int k = 1; k < sweep.grown; ++k)
        if (sweep.points[k].profit > sweep.points[best].profit) best = k;
    tab.bestRow = kDensityFirstSweepRow + best;
    for (int c = 0; c < g.cols(); ++c) g.setCellBackColour(tab.bestRow, c, kBestDensityColour);

    daysSweepCaptions(m, g);
    // Point 2 is the calibration density itself (i = 0), which exists only when at least three
    // densities were grown. The days table starts from its profit.
    if (sweep.grown > 2) fillDaysSweep(m, tab, TextToDouble(marketAgeText), sweep.points[2].profit);
    return sweep;
}

// Grows nothing: the profit of one flock is held fixed and only the number of flocks per year
// changes. With a market age of 42, 14 days between flocks and a yearly profit of 13, two days
// fewer give 13 * 56 / 54, about 13.48.
void fillDaysSweep(const DataModel& m, DensityTab& tab, double marketAge, double middleProfit) {
    // A started day counts as a whole one, so 41.3 is taken as 42.
    const double A = std::ceil(marketAge);
    const double y0 = A + m.Density(2) > 0 ? 365 / (A + m.Density(2)) : 0;
    // Turns the yearly profit back into the profit of one flock, which each row then multiplies by
    // its own flocks per year.
    const double perFlock = y0 > 0 ? middleProfit / y0 : 0;
    Grid& g = tab.GridDensity;
    for (int j = 1; j <= kDensitySweepSize; ++j) {
        // The third row (j = 3) has the days as typed, with the shorter gaps above it and the
        // longer ones below: 14 gives 12, 13, 14 and so on.
        const double days = m.Density(2) + j - 3;
        const double y = A + days > 0 ? 365 / (A + days) : 0;
        const int row = kDensityDaysRow + j - 1;
        g.setTextMatrix(row, 2, plainNumber(days) + langText(m, kTextDaysAfterAge));
        g.setTextMatrix(row, 1, showSig4(m, perFlock * y));
        g.setTextMatrix(row, 0, showSig4(m, y * m.Density(1)));
    }
}

// Sets the density in use apart from the calibration density. DensityOverride records that choice,
// and closeDensityTab keeps Density(0) only while it is set.
void useDifferentDensity(DataModel& m, const DensityTab& tab, Prompter& prompter) {
    const FieldReading birds = readNumberField(m, densityBoxField(DensityBox::Birds), tab.txtBirdNo);
    if (!birds) {
        prompter.message(birds.message);
        return;
    }
    // Stored before the question is asked, so the calibration density is taken even when the user
    // then cancels the input.
    m.Density(1) = *birds.value;
    // Without a calibration density there is nothing to differ from, so an earlier override is
    // dropped and no question is asked.
    if (m.Density(1) == 0) {
        m.Density(0) = 0;
        m.DensityOverride = false;
        return;
    }
    const std::optional<std::string> answer = prompter.inputText(langText(m, kTextEnterDensity));
    // Cancelling leaves Density(0) and the override as they were.
    if (!answer) return;
    const FieldReading typed = readNumberField(m, densityBoxField(DensityBox::Birds), *answer);
    if (!typed) {
        prompter.message(typed.message);
        return;
    }
    m.Density(0) = *typed.value;
    // An answer of 0, or a blank one where the rule reads it as 0, switches the override off, and
    // no message follows.
    m.DensityOverride = m.Density(0) != 0;
    if (m.DensityOverride)
        prompter.message(
            langTextWith(m, kTextUsingDensity, {densityShown(m, m.Density(0)), densityShown(m, m.Density(1))}));
}

bool saveDensityTab(DataModel& m, const DensityTab& tab, Prompter& prompter) {
    // Read without the sweep's tighter limits, so a density that could not be swept can still be
    // saved if it is within the box's ordinary range.
    if (!readDensityBoxes(m, tab, true, prompter)) return false;
    const std::filesystem::path file = densityFilePath(m);
    // Without a location name there is no file to write. The boxes' values are in the model by
    // then.
    if (file.empty()) return false;
    try {
        writeTextLines(file, densityFileLines(m, tab));
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return false;
    }
    return true;
}

// To be taken before the tab's boxes are read into the model, since closeDensityTab puts back
// exactly what is held here.
DensityKept keepDensityRecord(const DataModel& m) { return DensityKept{m.Density, m.DensityAddedCost}; }

// Pass the kept record when the tab is cancelled, and null when its values are to stay.
void closeDensityTab(DataModel& m, const DensityKept* cancelled) {
    if (cancelled) {
        // Starts at 1 because entry 0, the density in use, is not the tab's to restore. It follows
        // DensityOverride below, so a different density chosen in the tab outlasts a cancel.
        for (int k = 1; k <= m.Density.upper(); ++k) m.Density(k) = cancelled->density(k);
        m.DensityAddedCost = cancelled->addedCost;
    }
    if (!m.DensityOverride) m.Density(0) = 0;
}

std::filesystem::path densityFilePath(const DataModel& m) {
    // Beside the location's other files, under the name they carry.
    if (m.LocationName.empty()) return {};
    return locationFile(m, m.LocationName + ".den");
}

std::filesystem::path densityReportPath(const DataModel& m) {
    return locationFile(m, m.LocationName + "Density.txt");
}

// The lines carry the boxes as typed, not the model's numbers, so no digits are lost to rounding.
// The number comes first on each line, with its label behind it.
std::vector<std::string> densityFileLines(const DataModel& m, const DensityTab& tab) {
    // A box left empty stands for 0, and the file says so: its reader wants a number on every line.
    auto box = [](const std::string& text) {
        // A decimal comma is written as a point, so "2,5" goes into the file as "2.5" whatever the
        // user typed.
        const std::string typed = TrimTrailingBlanks(CommaToPoint(text));
        return typed.find_first_not_of(" \t") == std::string::npos ? std::string("0") : typed;
    };
    return {box(tab.txtBirdNo) + "  No of birds per sq meter", box(tab.txtDaysOpen) + " Days between flocks",
            box(tab.txtBVal) + " Value of average bird",
            box(tab.TextAddcost) + langText(m, kTextAddedCostLabel),
            box(tab.TextNoBirds) + "Incremental change"};
}

// Appends one block for the density in use: a title, the headings and a line per day. It reads the
// run now in the model, so it belongs between one growth run and the next.
void appendDensityReport(const DataModel& m, std::vector<std::string>& lines) {
    const std::string T247 = langText(m, kTextMales), T161 = langText(m, kTextFemales),
                      T261 = langText(m, kTextMixed), T185 = langText(m, kTextFeedColumn);
    lines.push_back(plainNumber(m.Density(0)) + " Birds / Sq; Meter; ");
    lines.push_back("Age  Live Wt " + T247 + "   Live Wt " + T161 + " Live Wt " + T261 + T185 + " In " +
                    T247 + "   Feed In " + T161 + " Feed In " + T261 + " Total Feed In " + T247 +
                    " Total Feed In " + T161 + " Total Feed In " + T261 + " Cost per WT " + T247 +
                    " Cost per Wt " + T161 + " Cost per Wt " + T261);
    // Males, females, then the mixed flock, as the titles.
    const int order[3] = {kMales, kFemales, kMixed};
    double total[3] = {};
    const int fs = m.FlockSex;
    // The flock's own sex decides how many days are listed: the block ends at the first day
    // without a weight for it, or at kMaxDay. The other sexes' columns are filled for the same
    // days.
    for (int d = 1; d <= kMaxDay && m.BodyWeight(fs, d) > 0; ++d) {
        std::string weights, intakes, totals, costs;
        for (int k = 0; k < 3; ++k) {
            const int s = order[k];
            const double weight = ConvertWeight(m, 2, m.BodyWeight(s, d) / 1000);
            const double intake = ConvertWeight(m, 2, m.FeedIntake(s, d));
            // The running total adds the unrounded intakes, so the rounding of the printed figures
            // does not build up over the days.
            total[k] += intake;
            weights.append("\t").append(FormatSig4(weight));
            intakes.append("\t").append(FormatSig4(intake));
            totals.append("\t").append(FormatSig4(total[k]));
            // A sex not grown has no cost per weight.
            costs.append("\t").append(FormatSig5(weight > 0 ? m.CumFeedCost(s, d) / weight : 0.0));
        }
        // Each text holds three tabbed figures in the order males, females, mixed. They are joined
        // in the order of the headings: weights, intakes, totals, costs.
        lines.push_back(integerText(d) + " " + weights + intakes + totals + costs);
    }
}

// Pairs control names with text ids rather than words, so the one static table serves whichever
// language is in force.
const std::vector<Caption>& densityTabCaptions() {
    static const std::vector<Caption> captions = {
        {"Label1", kTextBirdsPerSqMeter},       {"Label4", kTextDaysBetweenFlocks},
        {"Label2", kTextValuePerBirdForProfit}, {"LabelBrids", kTextIncrementalBirds},
        {"Label3", kTextDensityNote},           {"Command1", kTextReCalculate},
        {"Evaluate", kTextEvaluateDensity},     {"Command2", kTextUseDifferentDensity},
    };
    return captions;
}

}  // namespace avistrel::core
