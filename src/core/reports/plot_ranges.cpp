// The plot ranges window: factors, per-diet ranges and the plot range file.
#include "core/reports/plot_ranges.h"

#include <algorithm>
#include <filesystem>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"

namespace avistrel::core {

namespace {

// Columns 0 to 2 hold captions and factors, so the diets start at column 3 and the count is cut to
// what the grid has room for. With a DietCount of 5 and 6 grid columns the result is 3, and a loop
// writing column d + 2 ends at column 5, the last one.
int diets(const DataModel& m, const Grid& g) {
    return std::clamp(m.DietCount, 0, std::min(kMaxDiet, g.cols() - 3));
}

// The factors as typed in column 1. A factor that is not a number of its range is told, its cell
// shows the factor kept again, and nothing is taken (false).
bool readFactors(const DataModel& m, PlotRanges& r, Prompter& prompter) {
    Grid& g = r.GridPlot;
    struct Typed {
        int row;
        PlotFactor factor;
        double* value;
    };
    // The typed values go into copies and reach r only after every cell has been accepted, so a
    // refused lysine factor does not leave a new energy factor in force.
    PlotFactors factors = r.factors;
    double feedFactor = r.feedFactor;
    const Typed typed[] = {{1, PlotFactor::Energy, &factors.energy},
                           {4, PlotFactor::Lysine, &factors.lysine},
                           {7, PlotFactor::FeedIntake, &feedFactor}};
    for (const Typed& t : typed) {
        // Row 7 exists only in the feed-intake study; otherwise the grid ends at row 6.
        if (t.factor == PlotFactor::FeedIntake && !r.feedIntake()) continue;
        const FieldReading read = readNumberField(m, plotFactorField(t.factor), g.textMatrix(t.row, 1));
        if (!read) {
            prompter.message(read.message);
            // The copy is overwritten only after a successful reading, so here it still holds the
            // factor in force, which replaces the refused text.
            g.setTextMatrix(t.row, 1, numberText(*t.value));
            return false;
        }
        *t.value = *read.value;
    }
    r.factors = factors;
    r.feedFactor = feedFactor;
    return true;
}

}  // namespace

std::string plotRangeHelp(const DataModel& m, const PlotRanges& r) {
    const bool feedIntake = r.feedIntake();
    // Each paragraph starts indented, as the window has always shown it.
    const std::string indent = "        ";
    std::string help =
        indent + (feedIntake
                      ? langTextWith(m, kTextPlotRangeHelpFeedIntake,
                                     {langText(m, kTextFeedIntakeEffect), langText(m, kTextPlotCurrentFeed)})
                      : langTextWith(m, kTextPlotRangeHelpDiets, {langText(m, kTextPlotCurrentFeed)}));
    // The examples are worked out with the factors in force, as Recalc works out the ranges: 20 times
    // the energy factor either way in kcal/kg (half as much in kcal/lb), the lysine factor's per cent
    // of the standard value.
    const double energy = 20 * r.factors.energy * energyPerFactorUnit(0);
    const double energyPerLb = 20 * r.factors.energy * energyPerFactorUnit(1);
    const auto plain = [&m](double x) { return showNumber(m, x, "0.##"); };
    help += "\n" + indent +
            langTextWith(m, kTextPlotRangeHelpEnergy,
                         {plain(r.factors.energy), plain(3200 - energy), plain(3200 + energy),
                          plain(1450 - energyPerLb), plain(1450 + energyPerLb)});
    // With a lysine factor of 10 the share is 0.1, and the limits come to 1.125 and 1.375. That is
    // why they are shown with an optional third decimal while the standard value has two.
    const double lysine = 1.25, share = r.factors.lysine / 100;
    help += "\n" + indent +
            langTextWith(
                m, kTextPlotRangeHelpLysine,
                {plain(r.factors.lysine), showNumber(m, lysine, "0.00"),
                 showNumber(m, lysine * (1 - share), "0.00#"), showNumber(m, lysine * (1 + share), "0.00#")});
    if (feedIntake)
        help += "\n" + indent + langTextWith(m, kTextPlotRangeHelpFeedWeight, {plain(r.feedFactor)});
    help += "\n" + indent + langText(m, feedIntake ? kTextPlotRangeHelpFeedFile : kTextPlotRangeHelpPlotFile);
    return help;
}

void headPlotRanges(const DataModel& m, PlotRanges& r) {
    Grid& g = r.GridPlot;
    // Columns 0 and 2 are written without a further check, so a narrower grid is left alone.
    if (g.cols() < 3) return;
    g.setTextMatrix(1, 0, langText(m, kTextEnergyFactor));
    g.setTextMatrix(4, 0, langText(m, kTextLysineFactor));
    // Indexed by grid row. Row 0 is the heading row, so its -1 is a filler that the loop, starting
    // at 1, does not look up.
    static constexpr int kCaptions[] = {-1,
                                        kTextCurrentValue,
                                        kTextMinEnergy,
                                        kTextMaxEnergy,
                                        kTextCurrentValue,
                                        kTextMinLysine,
                                        kTextMaxLysine,
                                        kTextCurrentValue,
                                        kTextMinFeedAmount,
                                        kTextMaxFeedAmount};
    // The bound of 10 keeps the index inside kCaptions, and the row count keeps it inside the
    // grid.
    for (int row = 1; row < std::min(g.rows(), 10); ++row)
        g.setTextMatrix(row, 2, langText(m, kCaptions[row]));
    // The mode alone is not enough: the grid starts with 7 rows and gets row 7 only when
    // plotRangesLoad enlarges it. This block has to follow the two factor captions above, because
    // it replaces the texts in rows 1 and 4.
    if (r.feedIntake() && g.rows() > 7) {
        g.setTextMatrix(7, 0, langText(m, kTextFeedIntake));
        // The study's diets name rows 1 to 4, over the two factors' captions.
        for (int d = 1; d <= 4; ++d) g.setTextMatrix(d, 0, langText(m, kTextDietLead) + std::to_string(d));
    }
    for (int d = 1; d <= diets(m, g); ++d)
        g.setTextMatrix(0, d + 2, langText(m, kTextDietLead) + std::to_string(d));
}

const std::vector<Caption>& plotRangeCaptions() {
    static const std::vector<Caption> captions = {
        {"Command1", kTextSave},
        {"Command2", kTextReCalculate},
    };
    return captions;
}

void plotRangesLoad(const DataModel& m, PlotRanges& r, const Grid& currFeed, int plotMode,
                    Prompter& prompter) {
    Grid& g = r.GridPlot;
    // Set before anything else, since feedIntake() reads it to decide the row count, the captions
    // and which values are copied.
    r.mode = plotMode;
    // Loaded afresh: nothing stays of an earlier opening for another study or more diets.
    g.clearTexts();
    // The rows must be in place before headPlotRanges runs, which captions only the rows that
    // exist.
    g.setRows(r.feedIntake() ? 10 : 7);
    headPlotRanges(m, r);
    for (int d = 1; d <= diets(m, g); ++d) {
        // A diet without a column in the current-diet grid keeps blank value cells.
        if (d < currFeed.cols()) {
            g.setTextMatrix(1, d + 2, currFeed.textMatrix(4, d));
            g.setTextMatrix(4, d + 2, currFeed.textMatrix(8, d));
            if (r.feedIntake()) g.setTextMatrix(7, d + 2, currFeed.textMatrix(3, d));
        }
    }
    // Back to the defaults first, so that a missing, declined or unreadable file does not leave
    // the factors of an earlier opening in force.
    r.factors = PlotFactors{};
    r.feedFactor = PlotRanges{}.feedFactor;
    const std::filesystem::path file = std::filesystem::path(m.ProgramFolder) / kPlotRangeFileName;
    // The question is put only when the file exists.
    if (FileExists(file) && prompter.askYesNo(langText(m, kTextAdjustedValuesExist))) {
        Told problem;
        // If reading fails the defaults stay, and the user gets a message only when the problem
        // has a text.
        if (const auto kept = readPlotFactors(file, &problem))
            r.factors = *kept;
        else if (const std::string said = toldText(m, problem); !said.empty())
            prompter.message(said);
    }
    // Column 1 must show the factors in force, because readFactors later takes them back from
    // these cells.
    g.setTextMatrix(1, 1, numberText(r.factors.energy));
    g.setTextMatrix(4, 1, numberText(r.factors.lysine));
    if (r.feedIntake()) g.setTextMatrix(7, 1, numberText(r.feedFactor));
    Recalc(m, r);
}

// Works from r.factors and r.feedFactor, not from the cells of column 1, so typed factors count
// only once readFactors has taken them. The limits are derived from the current values in rows 1,
// 4 and 7, which are not changed here; repeated calls therefore do not widen the range step by
// step.
void Recalc(const DataModel& m, PlotRanges& r) {
    Grid& g = r.GridPlot;
    // Energy moves by a fixed amount in the user's unit, whereas lysine and feed move by a
    // percentage of each diet's own value.
    const double e = r.factors.energy * energyPerFactorUnit(m.Units(0));
    for (int d = 1; d <= diets(m, g); ++d) {
        const int c = d + 2;
        // The cell holds display text, which may carry a decimal comma, so it is turned to a point
        // before conversion.
        const double energy = TextToDouble(CommaToPoint(g.textMatrix(1, c)));
        g.setTextMatrix(2, c, showSig4(m, energy - 20 * e));
        g.setTextMatrix(3, c, showSig4(m, energy + 20 * e));
        const double lysine = TextToDouble(CommaToPoint(g.textMatrix(4, c)));
        g.setTextMatrix(5, c, showSig3(m, lysine * (1 - r.factors.lysine / 100)));
        g.setTextMatrix(6, c, showSig4(m, lysine * (1 + r.factors.lysine / 100)));
        if (!r.feedIntake()) continue;
        const double feed = TextToDouble(CommaToPoint(g.textMatrix(7, c)));
        // With the default factor of 50, a feed amount of 4000 gives limits of 2000 and 6000.
        g.setTextMatrix(8, c, showSig3(m, feed * (1 - r.feedFactor / 100)));
        g.setTextMatrix(9, c, showSig4(m, feed * (1 + r.feedFactor / 100)));
    }
}

// When a factor is refused the limits are not worked out again, so they still match the factors in
// force.
bool plotRangesReCalc(const DataModel& m, PlotRanges& r, Prompter& prompter) {
    if (!readFactors(m, r, prompter)) return false;
    Recalc(m, r);
    return true;
}

bool plotRangesSave(const DataModel& m, PlotRanges& r, Prompter& prompter) {
    if (!readFactors(m, r, prompter)) return false;
    try {
        // The typed factors are already in r at this point, so they stay in force even if the
        // write fails and false is returned.
        writePlotFactors(std::filesystem::path(m.ProgramFolder) / kPlotRangeFileName, r.factors);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return false;
    }
    return true;
}

bool cmdPlotFeed_Click(CurrentFlockValues& values) {
    // The mode is set before the check, so it stays on the feed-intake study even when the result
    // is false.
    values.PlotMode = kFeedIntakePlotMode;
    return flockResultsShown(values);
}

}  // namespace avistrel::core
