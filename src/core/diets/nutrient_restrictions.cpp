// The nutrient restriction editor: listing, edits, clipboard import, read-back and saves.
#include "core/diets/nutrient_restrictions.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/formulation/restriction_file.h"
#include "core/grid/grid_commands.h"

namespace avistrel::core {
namespace {

// Edits the nutrients' minimums and maximums per diet in a grid, backed by an editing copy in the
// model (NutRestrictEdit, ImpNutName, ImpNutCount) that the working limits do not follow until a
// save. Opening prepares that copy and DIETIN lists it; typed, cut, pasted and imported cells are
// written through to it. A save runs readBackNutrients first, to take the grid into the copy, and
// then diet_save, to carry the copy into the working limits and the diet grid. Grid row r holds
// the name with index r but the limits with index r - 1, and the code here depends on that offset.
constexpr int kNameHeaderText = kTextNutrient;
constexpr int kDietText = kTextDietLead;
constexpr int kMinimumText = kTextMinimum;
constexpr int kMaximumText = kTextMaximum;
constexpr int kSumNameText = kTextAmount;
constexpr int kFirstDeletable = 16;

bool blank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

std::string trimmed(std::string_view s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(a, b - a + 1));
}

int dietsInUse(const DataModel& m) { return std::clamp(m.DietCount, 0, kMaxDiet); }

// The diet and kind a grid column edits, or diet 0 for a column of no diet in use.
struct DietColumn {
    int diet = 0;
    int kind = kMin;
};
// Columns run in pairs from column 2: column 6 is the minimum of diet 3, column 7 its maximum.
// With two diets in use the last such column is 5, so column 6 then gives diet 0. The listing goes
// the other way with 2 * d + kind - 1.
DietColumn dietColumn(const DataModel& m, int col) {
    if (col < 2 || col > 2 * dietsInUse(m) + 1) return {};
    return {col / 2, col % 2 == 0 ? kMin : kMax};
}

// The heading of a diet's column: two lines high, the diet above, the kind of bound below.
std::string boundHeading(const DataModel& m, int diet, int kind) {
    return langText(m, kDietText) + " " + std::to_string(diet) + "\n" +
           langText(m, kind == kMin ? kMinimumText : kMaximumText);
}

// A value of 0 or less puts the default colour back, so clearing a bound also removes its
// highlight.
void showBound(Grid& g, int row, int col, double value) {
    g.setCellBackColour(row, col, value > 0 ? kNutrientBoundColour : kDefaultColour);
}

}  // namespace

void loadNutrientEditor(DataModel& m, NutrientEditor& e, std::string_view textCurrDiet) {
    // Halves round to the even number, so "2.5" gives 2 diets and "3.5" gives 4. A result of 0 or
    // less selects the full kMaxDiet. The count is settled before the listing because DIETIN draws
    // one pair of columns for each diet in use.
    const int count = static_cast<int>(roundHalfEven(TextToDouble(textCurrDiet)));
    m.DietCount = count <= 0 ? kMaxDiet : std::min(count, kMaxDiet);
    ClearRestrictionArrays(m);
    m.ImpIngCount = m.IngCount;
    m.ImpNutCount = m.NutCount;
    m.NutName(1) = langText(m, kSumNameText);
    CopyNutrientBounds(m);
    e.changed = 0;
    // DIETIN writes only the listed rows and the diets in use, so texts and colours left from a
    // longer or wider listing have to go first.
    e.NUTS.clearTexts();
    for (int r = 0; r < e.NUTS.rows(); ++r)
        for (int c = 0; c < e.NUTS.cols(); ++c) e.NUTS.setCellBackColour(r, c, kDefaultColour);
    DIETIN(m, e);
}

void DIETIN(const DataModel& m, NutrientEditor& e) {
    Grid& g = e.NUTS;
    g.setRows(kNutsRows);
    g.setCols(std::max(g.cols(), kNutsCols));
    g.setRowHeight(0, 600);
    g.setColWidth(0, 500);
    g.setColWidth(1, 1800);
    for (int c = 2; c <= g.cols() - 2; ++c) g.setColWidth(c, 1000);
    g.setColWidth(g.cols() - 1, 50);
    const int diets = dietsInUse(m);

    g.setTextMatrix(0, 1, langText(m, kNameHeaderText));
    for (int d = 1; d <= diets; ++d) {
        g.setTextMatrix(0, 2 * d, boundHeading(m, d, kMin));
        g.setTextMatrix(0, 2 * d + 1, boundHeading(m, d, kMax));
        g.setColAlignment(2 * d, kAlignCentreCentre);
        g.setColAlignment(2 * d + 1, kAlignCentreCentre);
    }
    g.setTextMatrix(1, 0, "1");
    g.setTextMatrix(1, 1, m.NutName(1));
    for (int c = 2; c <= 2 * diets + 1; ++c) g.setTextMatrix(1, c, "100");

    // Moves on only after a row is completely listed. readBackNutrients relies on it to tell
    // listed rows from the empty ones below, where a nutrient counts only if the user named it.
    e.listedRows = 1;
    const int last = std::min(kLastNutrientRow, std::max(m.ImpNutCount, 1));
    for (int r = kFirstNutrientRow; r <= last; ++r) {
        g.setTextMatrix(r, 0, showNumber(m, r, "##"));
        std::string name = m.ImpNutName(r);
        // Falls back to the short name when the name has fewer than two characters, counted as
        // characters and not bytes. If that is too short as well, the listing ends here, even if
        // later nutrients have names.
        if (utf8Length(name) < 2) name = m.NutShortName(r - 1);
        if (utf8Length(name) < 2) break;
        g.setTextMatrix(r, 1, name);
        for (int d = 1; d <= diets; ++d) {
            for (int kind = kMin; kind <= kMax; ++kind) {
                const int c = 2 * d + kind - 1;
                // Row r shows the limits stored at r - 1: row 5 lists ImpNutName(5) with the
                // limits of index 4.
                const double v = m.NutRestrictEdit(d, kind, r - 1);
                g.setTextMatrix(r, c, showSig5(m, v));
                showBound(g, r, c, v);
            }
        }
        e.listedRows = r;
    }
}

void headNutrientEditor(const DataModel& m, NutrientEditor& e) {
    Grid& g = e.NUTS;
    if (g.rows() < 2 || g.cols() < 2) return;
    if (!g.textMatrix(0, 1).empty()) g.setTextMatrix(0, 1, langText(m, kNameHeaderText));
    for (int c = 2; c < g.cols(); ++c) {
        // Works the diet out from the column alone, not from the diets in use. Only cells that
        // already have a heading are rewritten, so unused columns stay blank.
        const DietColumn column{c / 2, c % 2 == 0 ? kMin : kMax};
        if (!g.textMatrix(0, c).empty()) g.setTextMatrix(0, c, boundHeading(m, column.diet, column.kind));
    }
    // The amount's row is named by the program, never by the matrix.
    if (isLangText(m, kSumNameText, g.textMatrix(1, 1))) g.setTextMatrix(1, 1, langText(m, kSumNameText));
}

void nutsAfterEdit(DataModel& m, NutrientEditor& e, int row, int col) {
    Grid& g = e.NUTS;
    if (!g.inside(row, col) || row < kFirstNutrientRow || row > kLastNutrientRow) return;
    const std::string& text = g.textMatrix(row, col);
    if (col == 1) {
        // An emptied name cell does not erase the name in the editing copy.
        if (blank(text)) return;
        m.ImpNutName(row) = trimmed(text);
        e.changed = 1;
        return;
    }
    const DietColumn dc = dietColumn(m, col);
    // The number column and columns beyond the diets in use are ignored and do not mark the editor
    // as changed.
    if (dc.diet == 0) return;
    const double v = TextToDouble(text);
    m.NutRestrictEdit(dc.diet, dc.kind, row - 1) = v;
    showBound(g, row, col, v);
    e.changed = 1;
}

// Checks a bound before it is taken, and stores nothing. The new value stands in for its own side
// of the pair, while the other side comes from the editing copy, so that copy must already hold
// the earlier edits.
bool nutsBoundTaken(const DataModel& m, const Grid& nuts, int row, int col, double value, Prompter& prompter) {
    if (!nuts.inside(row, col) || row < kFirstNutrientRow || row > kLastNutrientRow) return true;
    const DietColumn dc = dietColumn(m, col);
    if (dc.diet == 0) return true;
    const int item = row - 1;
    const double minimum = dc.kind == kMin ? value : m.NutRestrictEdit(dc.diet, kMin, item);
    const double maximum = dc.kind == kMax ? value : m.NutRestrictEdit(dc.diet, kMax, item);
    // A maximum of 0 or less sets no upper limit, so a minimum of 20 passes beside a maximum of 0.
    // Against a maximum of 18 it is refused with a message; equal bounds pass.
    if (!(maximum > 0) || !(minimum > maximum)) return true;
    prompter.message(langTextWith(m, kTextDietMinimumAboveMaximum,
                                  {std::to_string(dc.diet), nutrientNameShown(m, trimmed(nuts.textMatrix(row, 1))),
                                   showSig4(m, minimum), showSig4(m, maximum)}));
    return false;
}

void nutsKeyDown(DataModel& m, NutrientEditor& e, int key, int shift, Clipboard& clipboard) {
    GridKeyDown(e.NUTS, key, shift, clipboard);
    // A paste or cut can change many cells at once, so after either one the whole nutrient area is
    // taken again through nutsAfterEdit, which also renews the highlights. Other keys need no more
    // than the grid's own handling.
    if (!isPasteKey(key, shift) && !(key == kKeyX && shift == kCtrlKey)) return;
    const int lastCol = std::min(2 * dietsInUse(m) + 1, e.NUTS.cols() - 1);
    for (int r = kFirstNutrientRow; r <= kLastNutrientRow && r < e.NUTS.rows(); ++r)
        for (int c = 1; c <= lastCol; ++c) nutsAfterEdit(m, e, r, c);
    e.changed = 1;
}

// Turns the clipboard on its side: each line fills one grid column, its cells going down from the
// first nutrient row. Starting at column 2, the first line gives the minimums of diet 1 and the
// second its maximums. Lines that would fall beyond the last diet in use are dropped, as are cells
// below the last nutrient row. The result counts cells, not lines.
int importNutrientRestrictions(DataModel& m, NutrientEditor& e, std::string_view text) {
    Grid& g = e.NUTS;
    const std::vector<std::vector<std::string>> lines = splitClipboardText(text);
    int col = std::max(2, g.colSel());
    int taken = 0;
    for (const std::vector<std::string>& line : lines) {
        const DietColumn dc = dietColumn(m, col);
        if (dc.diet == 0 || col >= g.cols()) break;
        int row = kFirstNutrientRow;
        for (const std::string& cell : line) {
            if (row > kLastNutrientRow || row >= g.rows()) break;
            const std::string value = trimmed(cell);
            g.setTextMatrix(row, col, value);
            g.setCellBackColour(row, col, kPastedColour);
            // Written directly and not through nutsAfterEdit, which would replace the pasted
            // colour with the highlight of a bound.
            m.NutRestrictEdit(dc.diet, dc.kind, row - 1) = TextToDouble(value);
            ++row;
            ++taken;
        }
        ++col;
    }
    if (taken > 0) e.changed = 1;
    return taken;
}

void readBackNutrients(DataModel& m, const NutrientEditor& e) {
    const Grid& g = e.NUTS;
    const int diets = dietsInUse(m);
    // The nutrients are those the grid lists: the editing side's count may be another window's
    // (the matrix editor adds and deletes nutrients there before it saves).
    int count = std::max(e.listedRows, 1);
    for (int r = kFirstNutrientRow; r <= kLastNutrientRow && r < g.rows(); ++r) {
        const std::string& name = g.textMatrix(r, 1);
        const bool named = !blank(name);
        // Rows below the listing hold a nutrient only when the user named one there.
        if (!named && r > e.listedRows) continue;
        if (named) {
            m.ImpNutName(r) = trimmed(name);
            // A name typed below the listing extends the count: with the listing ending at row 12
            // and a name in row 14, the count becomes 14 and the unnamed row 13 is passed over.
            count = std::max(count, r);
        }
        for (int d = 1; d <= diets; ++d) {
            for (int kind = kMin; kind <= kMax; ++kind) {
                const int c = 2 * d + kind - 1;
                if (c < g.cols()) m.NutRestrictEdit(d, kind, r - 1) = TextToDouble(g.textMatrix(r, c));
            }
        }
    }
    m.ImpNutCount = count;
    m.NutCount = m.ImpNutCount;
}

void diet_save(DataModel& m, Grid& currFeed) {
    m.NutCount = m.ImpNutCount;
    // Starts at 2 because name 1 belongs to the amount and is set by the program. A blank edited
    // name leaves the working name standing.
    for (int n = 2; n <= std::min(m.ImpNutCount, kMaxNut); ++n)
        if (!blank(m.ImpNutName(n))) m.NutName(n) = m.ImpNutName(n);
    for (int d = 1; d <= dietsInUse(m); ++d) {
        for (int k = 1; k <= std::min(m.ImpNutCount, kMaxNut); ++k) {
            const double minimum = m.NutRestrictEdit(d, kMin, k);
            // The diet grid is rewritten only where the minimum really changed, so other diet
            // cells keep their content. The comparison has to come before the assignment below.
            // Limit k sits in grid row k + 3, so limit 4 goes to row 7.
            if (m.NutRestrict(d, kMin, k) != minimum) {
                if (currFeed.inside(k + 3, d))
                    currFeed.setTextMatrix(k + 3, d, dietCellTextKept(m, k + 3, minimum));
                m.NutRestrict(d, kMin, k) = minimum;
            }
            m.NutRestrict(d, kMax, k) = m.NutRestrictEdit(d, kMax, k);
        }
    }
    // Runs after the loops, so it sees the new limits of every diet in use.
    CalcDietDeltas(m);
}

void ClearGrid(const DataModel& m, Grid& currFeed) {
    for (int n = 2; n <= std::min(m.NutCount + 1, kMaxNut); ++n) {
        for (int d = 1; d <= dietsInUse(m); ++d) {
            if (!currFeed.inside(n + 3, d)) continue;
            // Decides from the editing copy, which is why the session save reads the grid back
            // before calling this. Only cells whose two limits add up to 0 lose their colour and
            // flood.
            if (m.NutRestrictEdit(d, kMin, n) + m.NutRestrictEdit(d, kMax, n) != 0) continue;
            currFeed.setCellBackColour(n + 3, d, kDefaultColour);
            currFeed.setCellFlood(n + 3, d, currFeed.cellFloodColour(n + 3, d), 0);
        }
    }
}

void saveNutrientsForSession(DataModel& m, NutrientEditor& e, Grid& currFeed) {
    readBackNutrients(m, e);
    ClearGrid(m, currFeed);
    diet_save(m, currFeed);
    e.changed = 0;
}

std::optional<ModelParts> saveNutrientsToFile(DataModel& m, NutrientEditor& e, Grid& currFeed, Prompter& prompter,
                               std::string_view locationBox) {
    // The edits are taken into a copy of the model and the diet grid, which become the program's
    // only once the file is written: a save cancelled at its file name, or refused, leaves the
    // session's restrictions, the diets shown and the editor's edits as they were.
    const auto work = std::make_unique<DataModel>(m);
    Grid feed = currFeed;
    readBackNutrients(*work, e);
    diet_save(*work, feed);
    bool fileWritten = false;
    const ModelParts written = SaveRestrictionsForLocation(*work, prompter, locationBox, &fileWritten);
    // The copies are simply dropped here. Neither step above touches the editor's changed mark, so
    // its edits still count as unsaved.
    if (!fileWritten) return std::nullopt;
    m = std::move(*work);
    currFeed = feed;
    e.changed = 0;
    return written;
}

void exitNutrientEditor(DataModel& m, NutrientEditor& e, Grid& currFeed, Prompter& prompter) {
    // On No, the working limits and the diet grid stay as they were; only the mark is cleared.
    if (e.changed > 0 && prompter.askYesNo(langText(m, kTextSaveYourChanges))) {
        readBackNutrients(m, e);
        diet_save(m, currFeed);
    }
    e.changed = 0;
}

void deletenut(DataModel& m, NutrientEditor& e, int n) {
    // Nutrients 1 to 15 cannot be deleted, and a number beyond the list does nothing.
    if (n < kFirstDeletable || n > m.ImpNutCount || n > kMaxNut) return;
    const int c = --m.ImpNutCount;
    // Closes the gap, with the limits one index below the names. Deleting 16 of 20 leaves c at 19:
    // names 17 to 20 move to 16 to 19 and limits 16 to 19 to 15 to 18, after which name 20 and
    // limit 19 are emptied. All kMaxDiet diets are shifted, so those not in use stay in step.
    for (int k = n; k <= c; ++k) {
        m.ImpNutName(k) = m.ImpNutName(k + 1);
        m.NutOrder(k) = m.NutOrder(k + 1);
        for (int i = 1; i <= kMaxIng; ++i) m.ImpNutMatrix(k, i) = m.ImpNutMatrix(k + 1, i);
        for (int d = 1; d <= kMaxDiet; ++d)
            for (int kind = kMin; kind <= kMax; ++kind)
                m.NutRestrictEdit(d, kind, k - 1) = m.NutRestrictEdit(d, kind, k);
    }
    m.ImpNutName(c + 1).clear();
    m.NutOrder(c + 1) = 0;
    for (int i = 1; i <= kMaxIng; ++i) m.ImpNutMatrix(c + 1, i) = 0;
    for (int d = 1; d <= kMaxDiet; ++d)
        for (int kind = kMin; kind <= kMax; ++kind) m.NutRestrictEdit(d, kind, c) = 0;
    e.changed = 1;
    // The rows below the new last nutrient are emptied before the listing fills the rest again.
    for (int r = kFirstNutrientRow; r < e.NUTS.rows(); ++r)
        for (int col = 0; col < e.NUTS.cols(); ++col) {
            e.NUTS.setTextMatrix(r, col, "");
            e.NUTS.setCellBackColour(r, col, kDefaultColour);
        }
    // Lists again from the editing copy with the reduced count, so it has to follow the shift.
    DIETIN(m, e);
}

const std::vector<Caption>& nutrientEditorCaptions() {
    // A control may appear twice: once for its caption and once, marked ToolTip, for its hint.
    static const std::vector<Caption> captions = {
        {"Option2", kTextShowAllNutrients},
        {"Option1", kTextLimitNutrients},
        {"CMDIngrid", kTextSaveChangesToFile},
        {"CmdDeleteNut", kTextDeleteNutrient},
        {"Command2", kTextImportRestrictionsClipboard},
        {"Command4", kTextSaveChangesForSession},
        {"Command5", kTextExit},
        {"Label5", kTextChangeRequirementsHere},
        {"Label6", kTextRestrictionsGoToDiets},
        {"Label1", kTextAddDeleteNutrientsWhere},
        {"Label7", kTextSavedWhileLocationOpen},
        {"Command2", kTextTipCopyMinsMaxs, CaptionTarget::ToolTip},
        {"Command4", kTextTipSaveCurrentPermanently, CaptionTarget::ToolTip},
        {"CmdDeleteNut", kTextTipHighlightNutrient, CaptionTarget::ToolTip},
    };
    return captions;
}

// A number past the last nutrient renames the last one: with 20 nutrients, 25 becomes 20. Only the
// editing name changes; diet_save carries it to the working names.
void NameEdit(DataModel& m, int n, const std::string& name) {
    if (blank(name) || n < 1) return;
    n = std::min({n, std::max(m.NutCount, 1), kMaxNut});
    if (name != m.ImpNutName(n)) m.ImpNutName(n) = name;
}

}  // namespace avistrel::core
