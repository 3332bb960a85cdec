// The matrix editor's rules: the grid as the edit buffer, its commands and its save.
#include "core/matrix/matrix_editor.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_load.h"
#include "core/data/location_paths.h"
#include "core/data/matrix_file.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/text_trim.h"
#include "core/data/value_ranges.h"
#include "core/formulation/restriction_file.h"

namespace avistrel::core {
namespace {

// Spare rows and columns the grid keeps beyond the matrix, for what the user adds or pastes.
constexpr int kSpare = 5;

// True for an empty string too. Only spaces and tabs count as blank, so a cell holding any other
// character is taken as filled.
bool blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// A cell outside the grid reads as empty, so the counting loops below end at the grid's edge
// without checks of their own. The empty string is static because the result is a reference that
// must outlive the call.
const std::string& cellText(const Grid& g, int r, int c) {
    static const std::string empty;
    return g.inside(r, c) ? g.textMatrix(r, c) : empty;
}

// Grows the grid and never shrinks it, so the spare rows and columns already there stay.
void ensureSize(Grid& g, int rows, int cols) {
    if (g.rows() < rows) g.setRows(rows);
    if (g.cols() < cols) g.setCols(cols);
}

// Shades columns 1, 3, 5 and so on, heading included. Columns added by a later resize are not
// covered, so the grid must have its final size first.
void shadeOddColumns(Grid& g) {
    for (int c = 1; c < g.cols(); c += 2)
        for (int r = 0; r < g.rows(); ++r) g.setCellBackColour(r, c, kShadedColumn);
}

// Restriction item n of a nutrient table stands for matrix nutrient n + 1.
template <typename Table>
void insertItem(Table& t, int item, int lastItem) {
    for (int d = 1; d <= kMaxDiet; ++d) {
        for (int kind = kMin; kind <= kMax; ++kind) {
            // Runs from the top down so that each bound is copied before its place is overwritten:
            // inserting at item 3 with last item 5 moves 5 to 6, 4 to 5 and 3 to 4. Starting no
            // higher than kMaxNut - 1 keeps n + 1 inside the table; a bound already at kMaxNut is
            // overwritten.
            for (int n = std::min(lastItem, kMaxNut - 1); n >= item; --n) t(d, kind, n + 1) = t(d, kind, n);
            t(d, kind, item) = 0;
        }
    }
}

// The reverse of insertItem, so it runs upwards: deleting item 3 of 5 moves 4 to 3 and 5 to 4,
// then empties 5. Without the emptying, the last bound would stand twice.
template <typename Table>
void deleteItem(Table& t, int item, int lastItem) {
    for (int d = 1; d <= kMaxDiet; ++d) {
        for (int kind = kMin; kind <= kMax; ++kind) {
            for (int n = item; n < lastItem; ++n) t(d, kind, n) = t(d, kind, n + 1);
            t(d, kind, lastItem) = 0;
        }
    }
}

// Closes the gap as deleteItem does, but here the index is the ingredient's own number, without
// the shift of one that nutrient items have.
template <typename Table>
void deleteIngredientBounds(Table& t, int ing, int last) {
    for (int d = 1; d <= kMaxDiet; ++d) {
        for (int kind = kMin; kind <= kMax; ++kind) {
            for (int i = ing; i < last; ++i) t(d, kind, i) = t(d, kind, i + 1);
            t(d, kind, last) = 0;
        }
    }
}

// Clears both bounds of one ingredient in every diet slot, so that an added ingredient does not
// take over what an earlier one left at that place.
template <typename Table>
void clearIngredientBounds(Table& t, int ing) {
    for (int d = 1; d <= kMaxDiet; ++d)
        for (int kind = kMin; kind <= kMax; ++kind) t(d, kind, ing) = 0;
}

}  // namespace

// Counts the names in column o downwards from row o + 1 and stops at the first blank one.
// Ingredients must therefore stand without gaps: with names in rows 1, 2 and 4 below the heading,
// the count is 2. It is read from the grid each time, so typed and pasted names count at once.
int MatrixEditor::ingredientCount() const {
    const int o = offset();
    int i = 0;
    while (i < kMaxIng && !blank(cellText(GridImport, o + i + 1, o))) ++i;
    return i;
}

// Starts at 1 because column o + 1 is the price, which counts without a look at its heading; the
// result is thus never below 1. Headings are then checked from o + 2 on, and the first one shorter
// than two characters after trimming ends the count, so a one-letter heading hides itself and the
// columns after it.
int MatrixEditor::nutrientCount() const {
    const int o = offset();
    int j = 1;
    while (j < kMaxNut && utf8Length(trimBlanksAndTabs(cellText(GridImport, o, o + j + 1))) >= 2) ++j;
    return j;
}

// A control may stand here twice, once for its caption and once for its tooltip, told apart by the
// CaptionTarget. The list is built on the first call and shared afterwards.
const std::vector<Caption>& matrixEditorCaptions() {
    static const std::vector<Caption> captions = {
        {"Command3", kTextSaveChanges},
        {"Command1", kTextSaveChangesToFile},
        {"Command4", kTextAddAnIng},
        {"Command5", kTextAddANutrient},
        {"DeleteIng", kTextDeleteIng},
        {"CmdDeleteNut", kTextDeleteNutrient},
        {"CmdEnzyme", kTextEnzymeMatrixValue},
        {"Command2", kTextViewIngRestrict},
        {"labeling", kTextMaxMinusOnePrevents},
        {"LabelWiden", kTextWidenColumnHelp},
        {"Label4", kTextAddIngredientHelp},
        {"Label1", kTextExcelFile},
        {"Label2", kTextSheet},
        {"CMDnewIng", kTextImportIngredientValues},
        {"CmdSheet", kTextPasteASpreadsheet},
        {"Command3", kTextTipSavesForSession, CaptionTarget::ToolTip},
        {"Command5", kTextTipNewNutColumn, CaptionTarget::ToolTip},
        {"CmdSheet", kTextTipEmptiesGrid, CaptionTarget::ToolTip},
    };
    return captions;
}

std::string matrixEditorTitle(const DataModel& m, int formMode) {
    return langText(m, formMode == kSheetMode ? kTextMatrixFromSheet : kTextIngredientMatrix);
}

std::string matrixEditorNote(const DataModel& m, int formMode) {
    return langText(m, formMode == kSheetMode ? kTextPasteSheetNote : kTextMatrixEditNote);
}

// The diet count typed in the form is used only when it is a whole number from 1 to kMaxDiet;
// otherwise the model's own count stands. The arrays are cleared first, since the preparation
// fills them anew.
void prepareMatrixEditor(DataModel& m, const CurrentFlockForm& form) {
    ClearRestrictionArrays(m);
    const std::optional<int> diets = TextToInteger(form.textCurrDiet);
    PrepareRestrictionDiets(m, diets && *diets >= 1 && *diets <= kMaxDiet ? *diets : m.DietCount);
}

// Moves recorded for an earlier content are dropped here, because their places would not fit the
// matrix now shown. Sheet mode only empties the grid and gives it room for the largest matrix; the
// other modes show the model's tables.
void loadMatrixEditor(DataModel& m, MatrixEditor& e, MainGrids& g) {
    e.moves.clear();
    e.namesFixed = true;
    Grid& grid = e.GridImport;
    grid.setEditable(true);
    grid.setToolTipText(langText(m, kTextGridCopyTip));
    if (e.formMode == kSheetMode) {
        grid.clearTexts();
        grid.setRows(kMaxIng + 2 + kSpare);
        grid.setCols(kMaxNut + 2 + kSpare);
        return;
    }
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    ShowRestrictionTables(m, e.formMode, grid, e.GridRestrict, g.GridCurrFeed);
    // Modes below kMatrixFileMode take their size from the import side's counts, the others from
    // the working matrix.
    const bool editingSide = e.formMode < kMatrixFileMode;
    const int ings = editingSide ? m.ImpIngCount : m.IngCount;
    const int nuts = editingSide ? m.ImpNutCount : m.NutCount;
    // One heading row, the ingredients and the spare rows: 40 ingredients give 46 rows. The
    // columns are sized the same way, with at least the price column, and the shading follows once
    // the size is set.
    grid.setRows(ings + 1 + kSpare);
    grid.setCols(std::max(nuts, 1) + 1 + kSpare);
    shadeOddColumns(grid);
}

// Works in two phases: all cells are read into a buffer, then the import side, the working matrix
// and the working restrictions are written from it. A return of false comes before the first write
// to the model and leaves the recorded moves in place, so the next attempt still has them.
bool saveMatrixChanges(DataModel& m, MatrixEditor& e, MainGrids& g, const CurrentFlockForm& form,
                       Prompter& prompter) {
    Grid& grid = e.GridImport;
    const int o = e.offset();
    const int ings = e.ingredientCount();
    const int nuts = e.nutrientCount();

    // Every price and value read first, as its cell takes a typed number, in the number format in
    // force: the first cell that holds no number of that format, or one outside its range, is told
    // with its caption and an example of the format, and is selected; nothing changes.
    const int stride = std::max(nuts, 1) + 1;
    // A flat table with stride cells per ingredient; row 0 and column 0 stay unused so that the
    // indices match the matrix. With 20 nutrients the stride is 21, and ingredient 2, nutrient 3
    // lies at 2 * 21 + 3 = 45.
    std::vector<double> values(static_cast<std::size_t>((ings + 1) * stride), 0.0);
    for (int i = 1; i <= ings; ++i)
        for (int j = 1; j < stride; ++j) {
            const std::optional<NumberField> field = matrixCellField(m, e, o + i, o + j);
            if (!field) continue;
            const FieldReading read = readNumberField(m, *field, cellText(grid, o + i, o + j));
            if (!read) {
                grid.setRow(o + i);
                grid.setCol(o + j);
                prompter.message(read.message);
                return false;
            }
            values[static_cast<std::size_t>(i * stride + j)] = *read.value;
        }
    const auto value = [&](int i, int j) { return values[static_cast<std::size_t>(i * stride + j)]; };

    m.ImpIngCount = ings;
    m.ImpNutCount = nuts;
    // Goes over all kMaxIng places, not just those in use, so that nothing of a longer earlier
    // matrix remains behind the new end.
    for (int i = 1; i <= kMaxIng; ++i) {
        const bool read = i <= ings;
        m.ImpIngName(i) = read ? trimBlanksAndTabs(grid.textMatrix(o + i, o)) : std::string();
        m.ImpIngPrice(i) = read ? value(i, 1) : 0.0;
        // Grid column 1 holds the price, which goes to ImpIngPrice. Matrix nutrient 1 therefore
        // has no cell of its own and is set here, and the values from the grid start at nutrient
        // 2.
        m.ImpNutMatrix(1, i) = read ? 100 : 0;
        for (int j = 2; j <= kMaxNut; ++j) m.ImpNutMatrix(j, i) = read && j <= nuts ? value(i, j) : 0.0;
    }
    for (int j = 2; j <= kMaxNut; ++j)
        m.ImpNutName(j) = j <= nuts ? trimBlanksAndTabs(grid.textMatrix(o, o + j)) : "";
    if (m.DietCount == 0) m.DietCount = 3;

    // A price left empty keeps the price the same ingredient had; an ingredient new at this place
    // (added, or moved up by a delete) takes no other ingredient's price.
    for (int i = 1; i <= kMaxIng; ++i) {
        // Must be evaluated before the name is overwritten below and before IngCount changes after
        // the loop, since it compares with the old matrix. If the ingredient at place 4 cost 250
        // and its price cell is empty, it stays 250; if another name now stands at place 4, the
        // price becomes 0.
        const bool same = m.IngName(i) == m.ImpIngName(i) && i <= m.IngCount;
        double price = m.ImpIngPrice(i);
        if (price <= 0) price = same ? m.IngPrice(i) : 0.0;
        m.IngPrice(i) = i <= ings ? price : 0.0;
        m.IngName(i) = m.ImpIngName(i);
    }
    m.IngCount = ings;
    m.NutCount = nuts;
    for (int j = 2; j <= kMaxNut; ++j) m.NutName(j) = m.ImpNutName(j);
    for (int i = 1; i <= kMaxIng; ++i)
        for (int j = 1; j <= kMaxNut; ++j) m.NutMatrix(j, i) = i <= ings ? m.ImpNutMatrix(j, i) : 0.0;

    // The working restrictions follow the nutrients and ingredients the commands moved, so that each
    // bound stays with its own nutrient or ingredient.
    for (const TableMove& move : e.moves) {
        // Replayed in the order the commands were given, because each index is the place as it was
        // at that moment. The shifts run over the full table width, as the counts of that moment
        // are not recorded.
        switch (move.kind) {
            case TableMove::InsertNutrientItem:
                insertItem(m.NutRestrict, move.index, kMaxNut - 1);
                break;
            case TableMove::DeleteNutrientItem:
                deleteItem(m.NutRestrict, move.index, kMaxNut);
                break;
            case TableMove::DeleteIngredient:
                deleteIngredientBounds(m.IngRestrict, move.index, kMaxIng);
                break;
            case TableMove::AddIngredient:
                clearIngredientBounds(m.IngRestrict, move.index);
                break;
        }
    }
    // Without this, a second save would shift the same bounds again.
    e.moves.clear();

    // The main window's headings are set only now, when the model holds the new names and counts.
    SetMainGridNutrientNames(m, g.GridCurrFeed);
    SetMainGridNutrientNames(m, g.GridCalibFeed);
    SetOptGridHeaders(m, g.GridOpt);

    // A location that already has a name keeps it; the form's text serves only for a matrix
    // without one.
    if (m.LocationName.empty()) m.LocationName = form.Text2;
    return true;
}

// Saves into the model first and then to the file. An empty result means that nothing was written,
// yet the model may already hold the changes: a failed write does not take them back.
ModelParts saveMatrixChangesToFile(DataModel& m, MatrixEditor& e, MainGrids& g, const CurrentFlockForm& form,
                                   Prompter& prompter) {
    if (!saveMatrixChanges(m, e, g, form, prompter)) return {};
    MatrixSaveContext context;
    context.tab = form.tab;
    context.locationBox = form.TextBox2;
    ModelParts wrote;
    try {
        // The restrictions name the ingredients and nutrients by their places, which the editor's
        // commands may have moved: they are written with the matrix.
        wrote = SaveMatrixWithItsRestrictions(m, prompter, context);
    } catch (const std::exception& error) {
        prompter.message(failureText(m, error));
        return {};
    }
    if (wrote.empty()) return {};
    // The location goes on with its matrix as the file gives it back, as a choice of it would read it.
    const MatrixLoad load = LoadLP(m);
    if (!load.message.empty()) prompter.message(toldText(m, load.told, load.message));
    // The import side is brought back in line with the working matrix just read, so that the
    // editor goes on from the same values as the file.
    copyWorkingToImportSide(m);
    return wrote;
}

// Only the name is entered here; prices and values are typed into the new row afterwards. The
// working restrictions stay untouched until the save replays the recorded move.
bool addIngredient(DataModel& m, MatrixEditor& e, Prompter& prompter) {
    prompter.askOkCancel(langText(m, kTextIngredientGoesAtBottom));
    const std::optional<std::string> answer = prompter.inputText(langText(m, kTextNameOfNewIngredient));
    if (!answer || blank(*answer)) return false;
    const int count = e.ingredientCount();
    if (count >= kMaxIng) {
        prompter.message(langText(m, kTextMatrixFullIngredients));
        return false;
    }
    const int i = count + 1;
    const int o = e.offset();
    m.ImpIngCount = i;
    m.ImpIngName(i) = trimBlanksAndTabs(*answer);
    for (int d = 1; d <= kMaxDiet; ++d) {
        // The edit copy of the bounds is cleared at once, while IngRestrict follows at the save
        // through the AddIngredient move.
        m.IngRestrictCopy(d, kMin, i) = 0;
        m.IngRestrictCopy(d, kMax, i) = 0;
    }
    // Row o + i is the highest written, so o + i + 1 rows are needed.
    ensureSize(e.GridImport, o + i + 1, o + 2);
    e.GridImport.setTextMatrix(o + i, o, m.ImpIngName(i));
    e.moves.push_back({TableMove::AddIngredient, i});
    // Hands the new ingredient's place and name over; endSheetHandOver takes both back, with 0
    // meaning that none is handed over.
    m.ImpSheetFlag = i;
    m.ImpSheetName = m.ImpIngName(i);
    return true;
}

void endSheetHandOver(DataModel& m) {
    m.ImpSheetFlag = 0;
    m.ImpSheetName.clear();
}

// The question comes first because a new MatrixEditor replaces the old one whole, with its grid,
// its recorded moves and any unsaved edits. The mode must be set before the load, which chooses
// its branch by it.
bool startSheet(DataModel& m, MatrixEditor& e, MainGrids& g, Prompter& prompter) {
    if (!prompter.askOkCancel(kStartSheetQuestion)) return false;
    e = MatrixEditor{};
    e.formMode = kSheetMode;
    loadMatrixEditor(m, e, g);
    return true;
}

bool addNutrient(DataModel& m, MatrixEditor& e, Prompter& prompter) {
    Grid& grid = e.GridImport;
    const int o = e.offset();
    const int nuts = e.nutrientCount();
    // The nutrient number of the selected column, where 1 is the price. The new nutrient takes
    // this place and pushes the selected one to the right.
    int k = grid.col() - o;
    // The first columns keep their places; saying so, by the heading of the last of them as the
    // grid shows it, spares the user a name typed for nothing.
    if (k < kFirstMovableNutrient) {
        // With fewer nutrients than fixed columns, the last heading present is named instead of an
        // empty one.
        const int lastFixed = std::clamp(nuts, 1, kFirstMovableNutrient - 1);
        prompter.message(langTextWith(m, kTextNewNutrientColumns,
                                      {nutrientNameShown(m, grid.textMatrix(o, o + lastFixed))}));
        return false;
    }
    if (nuts >= kMaxNut) {
        prompter.message(langText(m, kTextMatrixFullNutrients));
        return false;
    }
    const std::optional<std::string> answer = prompter.inputText(langText(m, kTextNameOfNewNutrient));
    if (!answer || blank(*answer)) return false;
    // A selection in the spare columns means adding at the end; going further right would leave an
    // empty heading, where nutrientCount stops.
    if (k > nuts) k = nuts + 1;

    // The shift writes up to column o + nuts + 1, which needs o + nuts + 2 columns; the extra one
    // leaves an empty column behind the last nutrient.
    ensureSize(grid, o + 2, o + nuts + 2 + 1);
    // Goes from right to left so that no column is overwritten before it is copied: with 20
    // nutrients and k = 5, columns 20 to 5 move to 21 to 6. Whole columns move, heading and spare
    // rows included.
    for (int c = o + nuts; c >= o + k; --c)
        for (int r = 0; r < grid.rows(); ++r) grid.setTextMatrix(r, c + 1, grid.textMatrix(r, c));
    for (int r = 0; r < grid.rows(); ++r) grid.setTextMatrix(r, o + k, "");
    const std::string name = trimBlanksAndTabs(*answer);
    grid.setTextMatrix(o, o + k, name);

    // The same shift on the import side. The check against kMaxNut above keeps j + 1 within the
    // arrays.
    for (int j = nuts; j >= k; --j) {
        m.ImpNutName(j + 1) = m.ImpNutName(j);
        for (int i = 1; i <= kMaxIng; ++i) m.ImpNutMatrix(j + 1, i) = m.ImpNutMatrix(j, i);
    }
    m.ImpNutName(k) = name;
    for (int i = 1; i <= kMaxIng; ++i) m.ImpNutMatrix(k, i) = 0;
    m.ImpNutCount = nuts + 1;
    // Matrix nutrient k is restriction item k - 1: the new nutrient starts without bounds and every
    // nutrient after it keeps its own.
    insertItem(m.NutRestrictEdit, k - 1, nuts - 1);
    // NutRestrictEdit has the change already; NutRestrict gets it only when the save replays this
    // move.
    e.moves.push_back({TableMove::InsertNutrientItem, k - 1});
    // No restriction window reloads within this command: the hand-over ends with it.
    endSheetHandOver(m);
    // The new column is the one selected, as a click on its heading selects it.
    grid.select(grid.fixedRows(), o + k, grid.rows() - 1, o + k);
    return true;
}

bool deleteIngredient(DataModel& m, MatrixEditor& e, Prompter& prompter) {
    Grid& grid = e.GridImport;
    const int o = e.offset();
    const int count = e.ingredientCount();
    const int r = grid.row();
    const int i = r - o;
    // Only a row that holds an ingredient: the header row and the empty rows below stay.
    if (i < 1 || i > count) return false;
    if (!prompter.askOkCancel(langText(m, kTextDeleteLead) + grid.textMatrix(r, o) + "?")) return false;
    const int cols = grid.cols();
    // Shifts every row below, down to the grid's end and not just to the last ingredient, so that
    // text in the spare rows keeps its distance. The last row is then emptied, as it would
    // otherwise stand twice.
    for (int row = r; row + 1 < grid.rows(); ++row)
        for (int c = 0; c < cols; ++c) grid.setTextMatrix(row, c, grid.textMatrix(row + 1, c));
    for (int c = 0; c < cols; ++c) grid.setTextMatrix(grid.rows() - 1, c, "");

    // Closes the same gap on the import side: deleting ingredient 3 of 5 moves 4 to 3 and 5 to 4,
    // after which the name and price at place 5 are cleared.
    for (int k = i; k < count; ++k) {
        m.ImpIngName(k) = m.ImpIngName(k + 1);
        m.ImpIngPrice(k) = m.ImpIngPrice(k + 1);
        for (int j = 1; j <= kMaxNut; ++j) m.ImpNutMatrix(j, k) = m.ImpNutMatrix(j, k + 1);
    }
    m.ImpIngName(count).clear();
    m.ImpIngPrice(count) = 0;
    m.ImpIngCount = count - 1;
    deleteIngredientBounds(m.IngRestrictCopy, i, count);
    e.moves.push_back({TableMove::DeleteIngredient, i});
    return true;
}

bool deleteNutrient(DataModel& m, MatrixEditor& e, Prompter& prompter) {
    Grid& grid = e.GridImport;
    const int o = e.offset();
    const int nuts = e.nutrientCount();
    const int k = grid.col() - o;
    // The first columns, the price among them, cannot be deleted, nor can an empty column behind
    // the last nutrient.
    if (k < kFirstMovableNutrient || k > nuts) return false;
    if (!prompter.askOkCancel(langText(m, kTextDeleteLead) + grid.textMatrix(o, o + k) + "?")) return false;
    for (int c = o + k; c < o + nuts; ++c)
        for (int r = 0; r < grid.rows(); ++r) grid.setTextMatrix(r, c, grid.textMatrix(r, c + 1));
    // The last nutrient's old column must be emptied, heading included, or nutrientCount would
    // still count it.
    for (int r = 0; r < grid.rows(); ++r) grid.setTextMatrix(r, o + nuts, "");

    for (int j = k; j < nuts; ++j) {
        m.ImpNutName(j) = m.ImpNutName(j + 1);
        m.NutOrder(j) = m.NutOrder(j + 1);
        for (int i = 1; i <= kMaxIng; ++i) m.ImpNutMatrix(j, i) = m.ImpNutMatrix(j + 1, i);
    }
    m.ImpNutName(nuts).clear();
    for (int i = 1; i <= kMaxIng; ++i) m.ImpNutMatrix(nuts, i) = 0;
    m.ImpNutCount = nuts - 1;
    // Matrix nutrient k is restriction item k - 1: its bounds go with it.
    deleteItem(m.NutRestrictEdit, k - 1, nuts - 1);
    // As with an insertion, the working restrictions follow only at the save.
    e.moves.push_back({TableMove::DeleteNutrientItem, k - 1});
    return true;
}

// The returned caption names what the next click does: while the names are fixed it offers editing
// them, and the other way round.
std::string toggleEditNames(const DataModel& m, MatrixEditor& e) {
    e.namesFixed = !e.namesFixed;
    e.GridImport.setFixedRows(e.namesFixed ? 1 : 0);
    e.GridImport.setFixedCols(e.namesFixed ? 1 : 0);
    return langText(m, e.namesFixed ? kTextEditNames : kTextFixNames);
}

void setEnzymeNutrient(DataModel& m, Prompter& prompter) {
    const std::optional<std::string> answer =
        prompter.inputText(langText(m, kTextChangeEnzymeNutrientColumn),
                           langText(m, kTextEnzymeNutrientValue), std::to_string(m.EnzymeNutrient));
    // Nothing typed keeps the column; anything else must be a column of the matrix, read as a box
    // reads it ("22x" or "21.6" is none), or the user is told.
    if (!answer || answer->find_first_not_of(" \t") == std::string::npos) return;
    const std::string& title = langText(m, kTextEnzymeNutrientValue);
    // A missing translation falls back to the English name, so that the message about a wrong
    // entry still names the box.
    const NumberField column{title.empty() ? "Enzyme Nutrient Value" : title, 1, kMaxNut, false, 0, true};
    const FieldReading read = readNumberField(m, column, *answer);
    if (!read) {
        prompter.message(read.message);
        return;
    }
    m.EnzymeNutrient = static_cast<int>(*read.value);
}

const NumberField& matrixNutrientField() { return valueRange(ValueRange::NutrientOther); }

// Gives the rule by which a cell's number is read, or none for a heading, a name or a place
// outside the grid. The save reads its cells through it, so a change of a range here also changes
// what can be saved.
std::optional<NumberField> matrixCellField(const DataModel& m, const MatrixEditor& e, int row, int col) {
    const Grid& g = e.GridImport;
    const int o = e.offset();
    if (!g.inside(row, col) || row <= o || col <= o) return std::nullopt;
    NumberField field;
    if (col == o + 1) {
        field = ingredientPriceField();
        // An empty price reads as 0, which the save then takes as a sign to keep the ingredient's
        // former price.
        field.blankAllowed = true;
        field.blankValue = 0;
    }
    const std::string heading = trimBlanksAndTabs(g.textMatrix(o, col));
    // A nutrient's values in the range its unit gives them: 0 to 100 for a percentage.
    if (col != o + 1) field = nutrientRange(heading);
    if (!heading.empty())
        field.name = nutrientNameShown(m, heading);
    else if (col == o + 1 && !langText(m, kTextPrice).empty())
        field.name = langText(m, kTextPrice);
    const std::string ingredient = trimBlanksAndTabs(g.textMatrix(row, o));
    // The ingredient follows in brackets, so that a message points to one cell and not just to a
    // column.
    if (!ingredient.empty()) field.name += " (" + ingredient + ")";
    return field;
}

// Tells the values held in the model, not the text in the cell, so an edit not yet saved does not
// show here.
std::optional<std::string> matrixCellInfo(const DataModel& m, const MatrixEditor& e, int row, int col) {
    const int o = e.offset();
    const int i = row - o;
    const int j = col - o;
    if (i < 0 || j < 0 || i > kMaxIng) return std::nullopt;
    if (j == 0) {
        if (i < 1) return std::nullopt;
        return langTextWith(m, kTextCurrentValueIngredient, {std::to_string(i), m.IngName(i)});
    }
    if (i < 1) return std::nullopt;
    if (j == 1) {
        if (i <= 1) return std::nullopt;
        std::string text = langTextWith(m, kTextCurrentValueOfNutrient, {"1", showSig5(m, m.IngPrice(i))});
        for (int d = 1; d <= std::min(m.DietCount, kMaxDiet); ++d) {
            const std::string diet = std::to_string(d);
            // A diet adds a line only where it has something to tell: a shadow price that differs
            // from the price, or a restriction cost other than 0.
            if (m.ShadowPrice(d, i) != m.IngPrice(i))
                text +=
                    "\n" + langTextWith(m, kTextShadowPriceDietIs, {diet, showSig5(m, m.ShadowPrice(d, i))});
            if (m.LPRangeB(d, i) != 0)
                text +=
                    "\n" + langTextWith(m, kTextMinRestrictionCostIs, {diet, showSig5(m, m.LPRangeB(d, i))});
            if (m.LPRangeA(d, i) != 0)
                text +=
                    "\n" + langTextWith(m, kTextMaxRestrictionCostIs, {diet, showSig5(m, m.LPRangeA(d, i))});
        }
        return text;
    }
    const int nuts = m.ImpNutCount;
    if (j <= nuts)
        return langTextWith(m, kTextCurrentValueOfNutrient,
                            {std::to_string(j), showSig5(m, m.NutMatrix(j, i))});
    // Columns after the last nutrient stand for the ingredient bounds: diet d's minimum, then maximum.
    const int d = (j - nuts) / 2;
    if (d < 1 || d > kMaxDiet) return std::nullopt;
    const int kind = (j - nuts) % 2 == 0 ? kMin : kMax;
    return langTextWith(m, kTextCurrentValueOfNutrient,
                        {std::to_string(j), showSig5(m, m.IngRestrictCopy(d, kind, i))});
}

}  // namespace avistrel::core
