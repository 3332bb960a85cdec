// The ingredient restriction editor: listing, the keep-out switch and the saves.
#include "core/diets/ingredient_restrictions.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_ids.h"
#include "core/formulation/restriction_file.h"
#include "core/grid/grid_commands.h"

namespace avistrel::core {
namespace {

constexpr double kKeepOut = -1;

int dietsInUse(const DataModel& m) { return std::clamp(m.DietCount, 0, kMaxDiet); }

}  // namespace

void loadIngredientEditor(DataModel& m, IngredientEditor& e, std::string_view textCurrDiet) {
    if (m.ImpNutCount == 0) m.ImpNutCount = m.NutCount;
    // The count comes first: the limits copied and listed are those of the diets the window shows.
    const std::optional<int> count = TextToInteger(textCurrDiet);
    if (count && *count >= 1) m.DietCount = std::min(*count, kMaxDiet);
    Grid& g = e.GridRestrict;
    g.setCols(kRestrictCols);
    g.setColWidth(kRestrictCols - 1, 40);
    for (int c = 1; c < kRestrictCols; ++c) g.setColAlignment(c, kAlignCentreCentre);
    ShowRestrictionBounds(m, m.DietCount, g);
    // An ingredient the matrix editor has just added shows by its name in its row.
    if (m.ImpSheetFlag > 0 && m.ImpSheetFlag <= kMaxIng) {
        if (g.rows() <= m.ImpSheetFlag) g.setRows(m.ImpSheetFlag + 1);
        g.setTextMatrix(m.ImpSheetFlag, 0, m.ImpSheetName);
    }
    e.changed = false;
}

void headIngredientEditor(const DataModel& m, IngredientEditor& e) {
    Grid& g = e.GridRestrict;
    if (g.rows() < 1) return;
    // Column 2d - 1 the minimum of diet d, column 2d its maximum; a column without a heading has none.
    for (int c = 1; c < g.cols(); ++c)
        if (!g.textMatrix(0, c).empty())
            g.setTextMatrix(0, c, restrictionBoundHeading(m, (c + 1) / 2, c % 2 == 1 ? kMin : kMax));
}

void restrictAfterEdit(IngredientEditor& e, int row, int col) {
    if (row >= 1 && col >= 1) e.changed = true;
}

void restrictKeyDown(IngredientEditor& e, int key, int shift, Clipboard& clipboard) {
    GridKeyDown(e.GridRestrict, key, shift, clipboard);
    if (isPasteKey(key, shift) || (key == kKeyX && shift == kCtrlKey)) e.changed = true;
}

void restrictDoubleClick(const DataModel& m, IngredientEditor& e, int row, int col, Prompter& prompter) {
    Grid& g = e.GridRestrict;
    if (!g.inside(row, col)) return;
    if (col < 2 && row > 0) prompter.message(langTextWith(m, kTextIngredientNumberIs, {std::to_string(row)}));
    // The header row is no ingredient: its maximum caption is never switched. The maximums are the
    // even columns that head a diet, whatever the language of their headings.
    if (row < 1 || col < 1) return;
    if (col % 2 != 0 || g.textMatrix(0, col).empty()) return;
    if (TextToDouble(g.textMatrix(row, col)) == kKeepOut) {
        g.setTextMatrix(row, col, "0");
    } else if (prompter.askYesNo(langText(m, kTextPreventIngredientInDiet))) {
        g.setTextMatrix(row, col, "-1");
    } else {
        return;
    }
    e.changed = true;
}

void saveIngredientChanges(DataModel& m, IngredientEditor& e) {
    const Grid& g = e.GridRestrict;
    for (int i = 1; i <= std::min(m.IngCount, kMaxIng) && i < g.rows(); ++i) {
        for (int d = 1; d <= dietsInUse(m); ++d) {
            for (int kind = kMin; kind <= kMax; ++kind) {
                const int c = 2 * d - 2 + kind;
                if (c >= g.cols()) continue;
                const double v = TextToDouble(g.textMatrix(i, c));
                m.IngRestrictCopy(d, kind, i) = v;
                m.IngRestrict(d, kind, i) = v;
            }
        }
    }
    e.changed = false;
}

std::optional<ModelParts> saveIngredientChangesToFile(DataModel& m, IngredientEditor& e, Prompter& prompter,
                                       std::string_view locationBox) {
    // Taken into a copy of the model, the program's only once the file is written: a save cancelled
    // at its file name, or refused, leaves the session's limits and the window's edits as they were.
    const auto work = std::make_unique<DataModel>(m);
    const bool changed = e.changed;
    saveIngredientChanges(*work, e);
    bool fileWritten = false;
    const ModelParts written = SaveRestrictionsForLocation(*work, prompter, locationBox, &fileWritten);
    if (!fileWritten) {
        e.changed = changed;
        return std::nullopt;
    }
    m = std::move(*work);
    return written;
}

void closeIngredientEditor(DataModel& m, IngredientEditor& e, Prompter& prompter) {
    if (e.changed && prompter.askYesNo(langText(m, kTextSaveYourChanges))) saveIngredientChanges(m, e);
    e.changed = false;
}

const std::vector<Caption>& ingredientEditorCaptions() {
    static const std::vector<Caption> captions = {
        {"CommandSave", kTextSaveChanges},
        {"CommandSaveFile", kTextSaveIngNutrientChangesToFile},
    };
    return captions;
}

const std::vector<Caption>& ingredientEditorTexts() {
    static const std::vector<Caption> texts = {{"labeling", kTextMaximumMinusOneKeepsOut}};
    return texts;
}

}  // namespace avistrel::core
