// The amino acids of a diet following its protein, lysine or methionine in proportion.
#include "core/main_window/amino_ratios.h"

#include <algorithm>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"

namespace avistrel::core {
namespace {

int referenceItem(RatioReference reference) {
    switch (reference) {
        case RatioReference::Protein:
            return kProteinItem;
        case RatioReference::Lysine:
            return kLysineItem;
        case RatioReference::Methionine:
            return kMethionineItem;
        case RatioReference::None:
            break;
    }
    return 0;
}

bool dietColumn(const DataModel& m, const Grid& grid, int diet) {
    return diet >= 1 && diet <= std::min(m.DietCount, kMaxDiet) && diet < grid.cols() &&
           grid.rows() > kLastRatioItem + 3;
}

// Parks every diet's protein limits and clears them, unless they are parked already: parking the
// cleared limits a second time would lose the user's.
void parkProtein(DataModel& m) {
    if (m.ProteinMode) return;
    for (int d = 1; d <= kMaxDiet; ++d) {
        for (int kind = kMin; kind <= kMax; ++kind) {
            m.OptCheckLevels(d, kind) = m.NutRestrict(d, kind, kProteinItem);
            m.NutRestrict(d, kind, kProteinItem) = 0;
        }
    }
    m.ProteinMode = true;
}

}  // namespace

RatioReference ratioReference(bool proteinBox, bool lysineBox, bool methionineBox) {
    if (proteinBox) return RatioReference::Protein;
    if (lysineBox) return RatioReference::Lysine;
    if (methionineBox) return RatioReference::Methionine;
    return RatioReference::None;
}

int ratioRow(RatioReference reference) {
    const int item = referenceItem(reference);
    return item > 0 ? item + 3 : 0;
}

void ProteinAdj(DataModel& m, Grid& currFeed, int diet, RatioReference reference, Prompter& prompter) {
    if (!dietColumn(m, currFeed, diet)) return;
    const int d = diet;
    double previous[kLastRatioItem + 1] = {};
    for (int n = 1; n <= kLastRatioItem; ++n) {
        previous[n] = m.DietTable(d, n);
        // Without a restriction file the diet's levels are its calculated contents.
        if (m.RestrictLoaded) m.NutRestrict(d, kLevel, n) = m.DietTable(d, n);
    }
    if (reference == RatioReference::None) return;
    if (previous[kProteinItem] == 0) {
        prompter.message(langText(m, kTextRunCalcFirst));
        return;
    }
    const int q = referenceItem(reference);
    if (previous[q] == 0) {
        // Protein was tested above; only lysine and methionine can be missing here.
        prompter.message(
            langTextWith(m, kTextNoPreviousValueFor,
                         {langText(m, reference == RatioReference::Lysine ? kTextLysine : kTextMethionine)}));
        return;
    }
    if (reference == RatioReference::Lysine && m.NutRestrict(d, kLevel, q) == 0)
        m.NutRestrict(d, kLevel, q) = previous[q];

    const double value = TextToDouble(currFeed.textMatrix(q + 3, d));
    const int first = reference == RatioReference::Lysine ? kFirstRatioItem + 1 : kFirstRatioItem;
    for (int n = first; n <= kLastRatioItem; ++n) {
        if (n == q) continue;  // the reference keeps the value typed
        currFeed.setTextMatrix(n + 3, d, dietCellText(m, n + 3, value * previous[n] / previous[q]));
    }

    // The minimums follow the reference's new minimum over its level; without a level there is no
    // ratio and they stay.
    const double level = m.NutRestrict(d, kLevel, q);
    if (level <= 0) return;
    const double r = m.NutRestrict(d, kMin, q) / level;
    for (int n = kFirstRatioItem; n <= kLastRatioItem; ++n) {
        if (n == q) continue;
        double& minimum = m.NutRestrict(d, kMin, n);
        minimum *= r;
        if (minimum > 0) currFeed.setTextMatrix(n + 3, d, dietCellText(m, n + 3, minimum));
    }
}

void AAadjNo(const DataModel& m, Grid& currFeed, int row, int col, RatioReference reference) {
    if (reference == RatioReference::None || row != ratioRow(reference)) return;
    if (!dietColumn(m, currFeed, col)) return;
    const double value = TextToDouble(currFeed.textMatrix(row, col));
    if (value == 0) return;
    const double old = m.DietTable(col, row - 3);
    if (old == 0) return;
    const double f = value / old;
    for (int n = kFirstRatioItem; n <= kLastRatioItem; ++n)
        currFeed.setTextMatrix(n + 3, col, dietCellText(m, n + 3, f * m.DietTable(col, n)));
}

void Check2_Click(DataModel& m, Grid& currFeed) {
    if (m.ProteinMode) {
        for (int d = 1; d <= kMaxDiet; ++d) {
            for (int kind = kMin; kind <= kMax; ++kind)
                m.NutRestrict(d, kind, kProteinItem) = m.OptCheckLevels(d, kind);
            if (d > m.DietCount || !currFeed.inside(kProteinRow, d)) continue;
            currFeed.setCellBackColour(
                kProteinRow, d,
                m.NutRestrict(d, kMin, kProteinItem) > 0 ? kRestoredProteinColour : kNoProteinColour);
        }
    }
    m.ProteinMode = false;
}

void Check3_Click(DataModel& m, bool checked) {
    m.LysineMode = checked;
    if (checked) parkProtein(m);
}

void Check5_Click(DataModel& m, bool checked) {
    if (!checked) return;
    parkProtein(m);
    m.LysineMode = false;
}

}  // namespace avistrel::core
