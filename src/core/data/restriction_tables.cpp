// The working and editing copies of the matrix and restrictions, the editors' grids, the nutrient
// labels of the main window's grids and the carried width of the item-2 restriction.
#include "core/data/restriction_tables.h"

#include <algorithm>
#include <string>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"

namespace avistrel {
namespace {

// The restriction item whose range moves with its minimum.
constexpr int kRangeItem = 2;
constexpr int kLysineItem = 5;
// Nutrients named by the language: the amount, energy, protein and the twelve amino acids.
constexpr int kLanguageNutrients = 15;

template <typename Table>
void takeWidths(DataModel& m, const Table& t) {
    for (int d = 1; d <= kMaxDiet; ++d) {
        double width = t(d, kMax, kRangeItem) - t(d, kMin, kRangeItem);
        // Equal limits still leave a moved minimum a little room; inverted ones carry nothing.
        if (width == 0) width = 0.01;
        if (width < 0) width = 0;
        m.DietDelta(d) = width;
    }
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// One side of the matrix as the matrix editor shows it.
template <typename Prices, typename Values>
void fillMatrixGrid(const DataModel& m, core::Grid& g, int ings, int nuts, const Str<kMaxIng>& ingName,
                    const Str<kMaxNut>& nutName, const Prices& price, const Values& value) {
    g.clearTexts();
    g.setRows(ings + 1);
    g.setCols(std::max(nuts, 1) + 1);
    g.setTextMatrix(0, 1, langText(m, kTextPrice));
    for (int j = 2; j <= nuts; ++j) g.setTextMatrix(0, j, nutName(j));
    for (int i = 1; i <= ings; ++i) {
        g.setTextMatrix(i, 0, ingName(i));
        g.setTextMatrix(i, 1, showSig4(m, price(i)));
        for (int j = 2; j <= nuts; ++j) g.setTextMatrix(i, j, showSig5(m, value(j, i)));
    }
}

// The restriction editor: per diet k a minimum column 2k - 1 and a maximum column 2k.
template <typename Header>
void fillBoundsGrid(const DataModel& m, core::Grid& g, const decltype(DataModel::IngRestrict)& bounds,
                    const Header& header) {
    g.clearTexts();
    g.setRows(m.IngCount + 1);
    g.setCols(std::max(g.cols(), 2 * m.DietCount + 1));
    for (int d = 1; d <= m.DietCount; ++d) {
        g.setTextMatrix(0, 2 * d - 1, header(d, kMin));
        g.setTextMatrix(0, 2 * d, header(d, kMax));
    }
    for (int i = 1; i <= m.IngCount; ++i) {
        g.setTextMatrix(i, 0, m.IngName(i));
        for (int d = 1; d <= m.DietCount; ++d) {
            for (int kind = kMin; kind <= kMax; ++kind) {
                const int c = 2 * d - 2 + kind;
                const double v = bounds(d, kind, i);
                g.setTextMatrix(i, c, showSig5(m, v));
                g.setCellBackColour(i, c, v != 0 ? kBoundColour : kNoBoundColour);
            }
        }
    }
}

}  // namespace

void ClearRestrictionArrays(DataModel& m) {
    for (int i = 0; i <= kMaxIng; ++i) {
        m.ImpIngPrice(i) = 0;
        m.ImpIngName(i).clear();
    }
    for (int n = 1; n <= kMaxNut; ++n) {
        m.ImpNutName(n).clear();
        for (int i = 1; i <= kMaxIng; ++i) m.ImpNutMatrix(n, i) = 0;
    }
    for (int d = 1; d <= kMaxDiet; ++d) {
        for (int kind = kMin; kind <= kMax; ++kind) {
            for (int n = 0; n <= kMaxNut; ++n) m.NutRestrictEdit(d, kind, n) = 0;
            for (int i = 0; i <= kMaxIng; ++i) m.IngRestrictCopy(d, kind, i) = 0;
        }
    }
}

void PrepareRestrictionDiets(DataModel& m, int dietCount) {
    m.DietCount = dietCount;
    m.ImpIngCount = m.IngCount;
    m.ImpNutCount = m.NutCount;
    for (int d = 1; d <= m.DietCount; ++d) {
        for (int i = 1; i <= m.ImpIngCount; ++i) {
            m.IngRestrictCopy(d, kMin, i) = m.IngRestrict(d, kMin, i);
            m.IngRestrictCopy(d, kMax, i) = m.IngRestrict(d, kMax, i);
        }
    }
    for (int i = 1; i <= m.ImpIngCount; ++i) {
        m.ImpIngName(i) = m.IngName(i);
        m.ImpIngPrice(i) = m.IngPrice(i);
        for (int n = 1; n <= m.NutCount; ++n) m.ImpNutMatrix(n, i) = m.NutMatrix(n, i);
    }
    CopyNutrientBounds(m);
}

void CopyNutrientBounds(DataModel& m) {
    for (int d = 1; d <= m.DietCount; ++d) {
        for (int n = 1; n <= kMaxNut; ++n) {
            m.NutRestrictEdit(d, kMin, n) = m.NutRestrict(d, kMin, n);
            m.NutRestrictEdit(d, kMax, n) = m.NutRestrict(d, kMax, n);
        }
    }
    // A matrix's own names stand; only a missing name of a nutrient the language names is filled.
    // Without a matrix (no location chosen yet) there is nothing to name: looking at the restrictions
    // then changes no matrix, and the editing side alone shows the language's names.
    for (int n = 1; n <= kMaxNut; ++n) {
        const bool unnamed = n >= 2 && n <= kLanguageNutrients && utf8Length(m.NutName(n)) <= 2;
        if (unnamed && m.IngCount == 0) {
            m.ImpNutName(n) = m.NutShortName(n - 1);
            continue;
        }
        if (unnamed) m.NutName(n) = m.NutShortName(n - 1);
        m.ImpNutName(n) = m.NutName(n);
    }
}

void ShowRestrictionTables(DataModel& m, int formMode, core::Grid& gridImport, core::Grid& gridRestrict,
                           core::Grid& gridCurrFeed) {
    const bool editingSide = formMode < 2;
    if (editingSide) {
        fillMatrixGrid(
            m, gridImport, m.ImpIngCount, m.ImpNutCount, m.ImpIngName, m.ImpNutName,
            [&](int i) { return m.ImpIngPrice(i); }, [&](int n, int i) { return m.ImpNutMatrix(n, i); });
    } else {
        fillMatrixGrid(
            m, gridImport, m.IngCount, m.NutCount, m.IngName, m.NutName, [&](int i) { return m.IngPrice(i); },
            [&](int n, int i) { return m.NutMatrix(n, i); });
    }
    fillBoundsGrid(m, gridRestrict, editingSide ? m.IngRestrictCopy : m.IngRestrict,
                   [](int d, int) { return "Res. Diet " + std::to_string(d); });
    SetMainGridNutrientNames(m, gridCurrFeed);
}

void ReadRestrictionGrid(DataModel& m, int formMode, const core::Grid& gridImport,
                         const core::Grid& gridRestrict) {
    const core::Grid& g = gridImport;
    int ings = 0;
    while (ings < kMaxIng && ings + 1 < g.rows() && !blank(g.textMatrix(ings + 1, 0))) ++ings;
    int nuts = 0;
    while (nuts < kMaxNut && nuts + 1 < g.cols() && !blank(g.textMatrix(0, nuts + 1))) ++nuts;
    m.ImpIngCount = ings;
    m.ImpNutCount = nuts;
    for (int n = 1; n <= kMaxNut; ++n) m.ImpNutName(n) = n <= nuts ? g.textMatrix(0, n) : std::string();
    for (int i = 1; i <= kMaxIng; ++i) {
        const bool read = i <= ings;
        m.ImpIngName(i) = read ? g.textMatrix(i, 0) : std::string();
        m.ImpIngPrice(i) = read && nuts >= 1 ? TextToDouble(g.textMatrix(i, 1)) : 0.0;
        // Nutrient 1 is the amount of the ingredient itself; column 1 holds the price.
        m.ImpNutMatrix(1, i) = read ? 100 : 0;
        for (int n = 2; n <= kMaxNut; ++n)
            m.ImpNutMatrix(n, i) = read && n <= nuts ? TextToDouble(g.textMatrix(i, n)) : 0.0;
    }

    if (formMode >= 2) {
        // The counts follow the grid together with the names and values.
        m.IngCount = ings;
        m.NutCount = nuts;
        m.NutMatrix = m.ImpNutMatrix;
        for (int i = 1; i <= kMaxIng; ++i) {
            m.IngName(i) = m.ImpIngName(i);
            m.IngPrice(i) = m.ImpIngPrice(i);
        }
        for (int n = 2; n <= kMaxNut; ++n) m.NutName(n) = m.ImpNutName(n);
    }

    for (int d = 1; d <= m.DietCount; ++d) {
        for (int kind = kMin; kind <= kMax; ++kind) {
            const int c = 2 * d - 2 + kind;
            if (c >= gridRestrict.cols()) continue;
            for (int i = 1; i <= ings && i < gridRestrict.rows(); ++i) {
                const double v = TextToDouble(gridRestrict.textMatrix(i, c));
                m.IngRestrictCopy(d, kind, i) = v;
                m.IngRestrict(d, kind, i) = v;
            }
        }
    }
}

void ShowRestrictionBounds(DataModel& m, int dietCount, core::Grid& gridRestrict) {
    for (int i = 1; i <= m.IngCount; ++i) {
        for (int d = 1; d <= m.DietCount; ++d) {
            m.IngRestrictCopy(d, kMin, i) = m.IngRestrict(d, kMin, i);
            m.IngRestrictCopy(d, kMax, i) = m.IngRestrict(d, kMax, i);
        }
    }
    m.DietCount = dietCount;
    fillBoundsGrid(m, gridRestrict, m.IngRestrict,
                   [&](int d, int kind) { return restrictionBoundHeading(m, d, kind); });
}

std::string restrictionBoundHeading(const DataModel& m, int diet, int kind) {
    return langText(m, kTextDietLead) + " " + std::to_string(diet) +
           langText(m, kind == kMin ? kTextMinRestrictHeading : kTextMaxRestrictHeading);
}

namespace {

// The name of restriction item `item` (1 energy, 2 protein, 5 lysine): the matrix's name of that
// nutrient, as the current-diet grid names its row; the language's name while no matrix is loaded.
const std::string& optNutrientName(const DataModel& m, int item) {
    const std::string& name = m.NutName(item + 1);
    return blank(name) ? m.NutShortName(item) : name;
}

}  // namespace

void SetOptGridHeaders(const DataModel& m, core::Grid& gridOpt) {
    if (gridOpt.cols() > 5) {
        gridOpt.setTextMatrix(0, 2, langText(m, kTextOptimise));
        gridOpt.setTextMatrix(0, 3, langText(m, kTextValue));
        gridOpt.setTextMatrix(0, 4, langText(m, kTextMinimum));
        gridOpt.setTextMatrix(0, 5, std::string(1, ' ').append(langText(m, kTextMaximum)));
    }
    const int dietLabels[kMaxDiet] = {kTextDiet1, kTextDiet2, kTextDiet3, kTextDiet4, kTextDiet5};
    const std::string* names[3] = {&m.NutShortNames(4), &optNutrientName(m, 1),
                                   &optNutrientName(m, m.LysineMode ? kLysineItem : kRangeItem)};
    for (int k = 1; k <= kMaxDiet && 3 * k < gridOpt.rows(); ++k) {
        for (int j = 0; j <= 2; ++j) {
            gridOpt.setTextMatrix(3 * k - 2 + j, 0, langText(m, dietLabels[k - 1]));
            gridOpt.setTextMatrix(3 * k - 2 + j, 1, *names[j]);
        }
    }
}

void SetMainGridNutrientNames(const DataModel& m, core::Grid& feedGrid) {
    if (feedGrid.rows() < m.NutCount + 3) feedGrid.setRows(m.NutCount + 3);
    // Row 3, the feed amount, keeps the main window's own caption.
    for (int n = 2; n <= m.NutCount; ++n) feedGrid.setTextMatrix(n + 2, 0, m.NutName(n));
}

void CalcDietDeltas(DataModel& m) {
    if (m.NutRestrictEdit(1, kMin, kRangeItem) > 0) takeWidths(m, m.NutRestrictEdit);
    if (m.NutRestrict(1, kMin, kRangeItem) != 0) takeWidths(m, m.NutRestrict);
}

void ApplyDietDelta(DataModel& m, int diet) {
    const double width = m.DietDelta(diet);
    if (width <= 0) return;
    const int item = m.LysineMode ? kLysineItem : kRangeItem;
    m.NutRestrict(diet, kMax, item) = m.NutRestrict(diet, kMin, item) + width;
}

}  // namespace avistrel
