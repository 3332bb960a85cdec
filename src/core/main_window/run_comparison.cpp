// The comparison of the current run with the runs before it and with the initial run.
#include "core/main_window/run_comparison.h"

#include <algorithm>
#include <initializer_list>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/text_trim.h"
#include "core/data/units.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/formula_grid.h"

namespace avistrel::core {

namespace {

// Captions of the catch groups: the weight of the catch, then its age, feed to gain and cost.
constexpr int kCatchCaptions[kCatchGroups] = {173, 339, 391, 45, 46, 47, 48};

int catchRow(int catchNo) { return kFirstCatchRow + kRowsPerCatch * (catchNo - 1); }

void captionCatch(Grid& g, const DataModel& m, int catchNo, const std::string& caption) {
    const int r = catchRow(catchNo);
    g.setTextMatrix(r, 0, caption);
    g.setTextMatrix(r + 1, 0, langText(m, kTextAgeDays));
    // The catch's feed to gain, captioned as the flock's is.
    g.setTextMatrix(r + 2, 0, langText(m, kTextFeedToGain));
    g.setTextMatrix(r + 3, 0, langText(m, kTextCostPerBird));
}

// The column headings and the caption of each result row.
void captionResults(Grid& g, const DataModel& m) {
    const int headings[5] = {67, kTextCurrentRun, 308, 730, 581};
    for (int c = 0; c < 5; ++c) g.setTextMatrix(0, c, langText(m, headings[c]));

    // Rows 1 to 21: the flock's results; row 9 is the energy eaten per unit of weight (the dilution
    // while the farm dilutes the feed), row 10 names the carcass value when it is worked out.
    const int rows[22] = {0,  196, 233, 158, 12,  74,  77,  150, 75,  0,   30,
                          28, 227, 246, 160, 144, 143, 731, 732, 244, 141, 30};
    for (int r = 1; r <= 21; ++r)
        if (rows[r] != 0) g.setTextMatrix(r, 0, langText(m, rows[r]));
    g.setTextMatrix(9, 0, langText(m, kTextEnergyPerKg));
    if (m.CarcValueOn) g.setTextMatrix(10, 0, langText(m, kTextCarcValueShort));
    for (int i = 1; i <= kCatchGroups; ++i) captionCatch(g, m, i, langText(m, kCatchCaptions[i - 1]));
}

// The caption of catch n of a thinned flock.
std::string catchCaption(const DataModel& m, int n) {
    return langTextWith(m, kTextCatchNumberWt, {std::to_string(n)});
}

// A cell that holds one of texts in some language holds it in the language in use.
void inLanguageInUse(Grid& g, int r, int c, const DataModel& m, std::initializer_list<int> texts) {
    if (!g.inside(r, c) || g.textMatrix(r, c).empty()) return;
    for (const int n : texts) {
        for (int language = 0; language <= m.Lingafranca.upper(0); ++language) {
            const std::string said = trimBlanksAndTabs(m.Lingafranca(language, n));
            if (!said.empty() && g.textMatrix(r, c) == said) {
                g.setTextMatrix(r, c, trimBlanksAndTabs(langText(m, n)));
                return;
            }
        }
    }
}

// The rows 1 to 3 of a copy of the diet grid: the labels of the diet name, date, cost and amount.
void captionDietCopy(Grid& g, const DataModel& m, int corner) {
    if (g.rows() < 1 || g.cols() < 1) return;
    g.setTextMatrix(0, 0, langText(m, corner));
    if (g.rows() < 4 || g.textMatrix(1, 0).empty()) return;
    for (int r = 1; r <= 3; ++r) g.setTextMatrix(r, 0, m.NutShortNames(r + 1));
}

}  // namespace

void writegriddiff(MainGrids& grids, const DataModel& m) {
    Grid& g = grids.griddiff;
    g.setRows(kComparisonRows);
    g.setColWidth(0, 1000);
    g.setRowHeight(0, 550);
    captionResults(g, m);
    grids.gridprevform.setRows(131);

    TrackingGrids& shown = grids.FrmTrack;
    shown.gridprevform.setRows(131);
    shown.GridInitDiet.setTextMatrix(0, 0, langText(m, kTextTrackedInitialDiets));
    shown.gridprevdiet.setTextMatrix(0, 0, langText(m, kTextPrevDiets));
    shown.gridprevform.setTextMatrix(0, 0, langText(m, kTextFormulas));
    shown.Gridinitform.setTextMatrix(0, 0, langText(m, kTextFormulas));
}

void captionRunComparison(MainGrids& grids, const DataModel& m) {
    for (Grid* g : {&grids.griddiff, &grids.FrmTrack.griddiff}) {
        if (g->rows() < kComparisonRows || g->cols() < 5) continue;
        captionResults(*g, m);
        if (m.DilutionOn) g->setTextMatrix(9, 0, langText(m, kTextDilution));
        if (m.ThinType != 0)
            for (int i = 1; i <= std::clamp(m.NumThin + 1, 1, kMaxThin) && catchRow(i) < g->rows(); ++i)
                g->setTextMatrix(catchRow(i), 0, catchCaption(m, i));
        // The sex and the thinning of each run, as the lists of the language in use name them.
        for (int c = kCurrentRun; c < g->cols(); ++c) {
            for (const int r : {1, 21})
                inLanguageInUse(*g, r, c, m, {261, 247, 161, kTextSplit, kTextThinnedLead});
            // A figure that could not be worked out.
            for (int r = 2; r < g->rows(); ++r) inLanguageInUse(*g, r, c, m, {kTextNotAvailableShort});
        }
    }
    for (Grid* g : {&grids.GridInitDiet, &grids.FrmTrack.GridInitDiet})
        captionDietCopy(*g, m, kTextInitialDiets);
    for (Grid* g : {&grids.gridprevdiet, &grids.FrmTrack.gridprevdiet})
        captionDietCopy(*g, m, kTextPrevDiets);
    for (Grid* g : {&grids.Gridinitform, &grids.gridprevform, &grids.FrmTrack.Gridinitform,
                    &grids.FrmTrack.gridprevform}) {
        inLanguageInUse(*g, 0, 0, m, {kTextFormulas, kTextInitialFormulas, kTextCurrentCostPerBird});
        headFormulaCopy(*g, m);
    }
    // The formulas the next run hands over as the previous ones.
    headFormulaCopy(grids.Gridformsaver, m);
}

void trackupdate(MainGrids& grids, const DataModel& m) {
    Grid& diff = grids.griddiff;
    const int lastRow = diff.rows() - 1;

    const Grid& formSaved = grids.Gridformsaver;
    Grid& prevForm = grids.gridprevform;
    prevForm.setRows(std::max(formSaved.rows(), prevForm.fixedRows() + 1));
    prevForm.clearTexts();
    for (int r = 0; r < std::min(formSaved.rows(), prevForm.rows()); ++r)
        for (int c = 0; c < std::min(formSaved.cols(), prevForm.cols()); ++c)
            prevForm.setTextMatrix(r, c, formSaved.textMatrix(r, c));
    headFormulaCopy(prevForm, m);

    // The diets as the last run left them, row for row as the current-diet grid shows them: names,
    // dates, prices, feed and nutrients. A value the user has changed since is marked; before any run
    // there is nothing to have changed.
    const Grid& saved = grids.gridsaver;
    const Grid& current = grids.GridCurrFeed;
    Grid& prevDiet = grids.gridprevdiet;
    const bool runBefore = !saved.textMatrix(kEnergyRow, 1).empty();
    const int diets = std::min({m.DietCount, kMaxDiet, prevDiet.cols() - 1});
    const int rows = std::min({lastDietRow(m), saved.rows() - 1, current.rows() - 1});
    if (prevDiet.rows() <= rows) prevDiet.setRows(rows + 1);
    prevDiet.clearTexts();
    for (int c = 0; c <= diets; ++c) {
        for (int r = 0; r <= rows; ++r) {
            const std::string& was = saved.textMatrix(r, c);
            prevDiet.setTextMatrix(r, c, was);
            const bool changed = runBefore && r > 0 && c > 0 && was != current.textMatrix(r, c);
            prevDiet.setCellBackColour(r, c, changed ? kChangedDietColour : kWhite);
        }
    }
    // The last run may have been made in the other language: its labels read in the language in use.
    captionDietCopy(prevDiet, m, kTextPrevDiets);

    for (int r = 1; r <= lastRow; ++r) {
        diff.setTextMatrix(r, kRunBefore, diff.textMatrix(r, kPreviousRun));
        diff.setTextMatrix(r, kPreviousRun, diff.textMatrix(r, kCurrentRun));
    }
}

void UpdateDiff(MainGrids& grids, DataModel& m, const ComparisonBoxes& boxes) {
    grids.FrmTrack.gridprevdiet = grids.gridprevdiet;
    grids.FrmTrack.gridprevform = grids.gridprevform;

    Grid& g = grids.griddiff;
    auto put = [&g](int r, const std::string& value) { g.setTextMatrix(r, kCurrentRun, value); };
    const int S = std::clamp(m.FlockSex, 0, 2);
    const int MD = std::clamp(m.MarketDay, 0, kMaxDay);
    auto weight = [&m](double kg) { return showSig4(m, ConvertWeight(m, 2, kg)); };

    put(1, boxes.ComboCurrSex);
    const double mill = m.TotalFeed * ConvertFeedAmountVar(m, 1, m.MillHaulCost);
    // Feed to gain, age and cost per bird read as the main window showed them; the cost per bird
    // holds the chick, feed, mill and haul costs, as the main window's does.
    if (m.ThinType == 0) {
        put(2, weight(m.FinalWeight));
        put(3, boxes.TextCurrFG);
        put(5, boxes.Text8);
        put(7, showSig5(m, m.FeedCostPerBird));
        put(8, showSig5(m, m.MillCostPerBird));
        put(9, m.FinalWeight != 0 ? showSig5(m, m.EnergyEaten / m.FinalWeight)
                                  : langText(m, kTextNotAvailableShort));
    } else {
        put(2, weight(m.ThinBirds));
        put(3, boxes.TextCurrFG);
        put(5, boxes.Text8);
        // The flock's cost per bird less its mill and haul cost and the chick.
        put(7, showSig5(m, m.ThinCost - mill - m.ChickCost));
        put(8, showSig5(m, mill));
    }
    put(4, boxes.Text6);
    put(6, boxes.TextCostperTon);
    if (m.CarcValueOn) {
        put(10, showSig3(m, m.CarcValuePerBird(0)));
        g.setTextMatrix(10, 0, langText(m, kTextCarcValueShort));
    }
    put(11, weight(m.PartWt(S, 12, MD) / 1000));
    put(12, weight((m.PartWt(S, 16, MD) + m.PartWt(S, 14, MD)) / 1000));

    const double grams[3] = {0, m.BodyWeight(kMales, MD), m.BodyWeight(kFemales, MD)};
    double feed[3] = {0, 0, 0};
    for (int d = 1; d <= MD; ++d) {
        feed[kMales] += m.FeedIntake(kMales, d);
        feed[kFemales] += m.FeedIntake(kFemales, d);
    }
    // Each sex's share of the flock's cost: all of it for a flock of one sex, otherwise as the
    // growout shared the feed cost out.
    const double mixedCost = m.CumFeedCost(kMixed, MD) != 0 ? m.CumFeedCost(kMixed, MD) : 1.0;
    double share[3] = {0, 0, 0};
    for (int k = kMales; k <= kFemales; ++k)
        share[k] = S == kMales || S == kFemales ? (k == S ? 1.0 : 0.0) : m.CumFeedCost(k, MD) / mixedCost;
    for (int k = kMales; k <= kFemales; ++k)
        m.CumFeedCost(k, MD) = (m.MillCostPerBird + m.FeedCostPerBird) * share[k];

    for (int k = kMales; k <= kFemales; ++k) {
        const int offset = k - kMales;
        const bool grown = grams[k] > 0;
        put(13 + offset, grown ? weight(grams[k] / 1000) : langText(m, kTextNotAvailableShort));
        put(15 + offset,
            grown ? showSig4(m, feed[k] / (grams[k] / 1000)) : langText(m, kTextNotAvailableShort));
        put(17 + offset, grown ? showSig5(m, m.CumFeedCost(k, MD)) : langText(m, kTextNotAvailableShort));
        put(19 + offset, grown ? showSig5(m, m.CumFeedCost(k, MD) / ConvertWeight(m, 2, grams[k] / 1000))
                               : langText(m, kTextNotAvailableShort));
    }

    if (m.DilutionOn) {
        g.setTextMatrix(9, 0, langText(m, kTextDilution));
        put(9, m.IngName(std::clamp(m.DilutionIng, 0, kMaxIng)) + "    " + showSig5(m, m.DilutionFeed(S, 0)) +
                   weightUnitLabel(m));
        g.setRowHeight(9, 800);
    }

    if (m.ThinType != 0) {
        put(21, trimBlanksAndTabs(langText(m, m.ThinType == 1 ? kTextSplit : kTextThinnedLead)));
        const int catches = std::clamp(m.NumThin + 1, 1, kMaxThin);
        if (g.rows() < catchRow(catches) + kRowsPerCatch) g.setRows(catchRow(catches) + kRowsPerCatch);
        for (int i = 1; i <= catches; ++i) {
            const int r = catchRow(i);
            captionCatch(g, m, i, catchCaption(m, i));
            put(r, weight(m.ThinLiveWt(i, S)));
            put(r + 1, showSig4(m, m.FlockTarget(i)));
            put(r + 2, showSig4(m, m.ThinWeight(i, S)));
            // A catch's cost is per bird, in money: no unit of feed to convert.
            put(r + 3, showSig4(m, m.ThinResult(i, S)));
        }
    }
}

void SetInitial(MainGrids& grids, DataModel& m) {
    Grid& diff = grids.griddiff;
    for (int r = 1; r < diff.rows(); ++r) diff.setTextMatrix(r, kInitialRun, diff.textMatrix(r, kCurrentRun));

    TrackingGrids& shown = grids.FrmTrack;
    copyTexts(grids.Gridformula, grids.Gridinitform, 20, 8);
    grids.Gridinitform.setTextMatrix(0, 0, langText(m, kTextCurrentCostPerBird));
    copyTexts(grids.Gridformula, shown.Gridinitform, 20, 8);
    shown.Gridinitform.setTextMatrix(0, 0, langText(m, kTextInitialFormulas));
    // Every row of the diets, so that the initial diets lose none of their nutrients.
    copyTexts(grids.GridCurrFeed, grids.GridInitDiet, lastDietRow(m), 6);
    grids.GridInitDiet.setTextMatrix(0, 0, langText(m, kTextInitialDiets));
    copyTexts(grids.GridCurrFeed, shown.GridInitDiet, lastDietRow(m), 6);
    shown.GridInitDiet.setTextMatrix(0, 0, langText(m, kTextInitialDiets));
    ++m.RunCounter;
}

void trackwrite(MainGrids& grids) { grids.FrmTrack.griddiff = grids.griddiff; }

void copyTexts(const Grid& from, Grid& to, int lastRow, int lastCol) {
    to.clearTexts();
    const int rows = std::min({lastRow, from.rows() - 1, to.rows() - 1});
    const int cols = std::min({lastCol, from.cols() - 1, to.cols() - 1});
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) to.setTextMatrix(r, c, from.textMatrix(r, c));
}

int lastDietRow(const DataModel& m) { return std::clamp(m.NutCount, 0, kMaxNut) + 2; }

}  // namespace avistrel::core
