// A spreadsheet table pasted into the matrix editor.
#include "core/matrix/pasted_table.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/data/language.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "core/matrix/sort_matrix.h"

namespace avistrel::core {

namespace {

// Turns clipboard text into a scratch grid, judges whether its ingredient names run down the first
// column or along the top row, and copies it into the editor's grid with one ingredient per row.
// tableFromText comes first, because the other two functions read the grid it returns; writedirect
// calls finddirection itself to get the answer it offers. The editor's grid is touched only once
// the user's answer has been read as 1 or 2.
std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Tries whole names first, then fragments, so "Lysine %" still counts through "lys". Fragments
// also match inside ingredient names such as "Fish protein", so one hit proves little and
// finddirection compares totals. Texts under 2 characters are turned away first, which keeps an
// empty cell from equalling an empty name in the model.
bool isNutrientName(const std::string& cell, const DataModel& m) {
    const std::string text = lowered(cell);
    if (text.size() < 2) return false;
    for (const std::string& label : sortNutrientLabels())
        if (lowered(label) == text) return true;
    for (int n = 1; n <= 15; ++n) {
        if (lowered(m.NutShortName(n)) == text || lowered(m.NutName(n)) == text) return true;
    }
    for (const char* word : {"energy", "protein", "lys", "met", "thr", "trp", "arg", "price", "cost"})
        if (text.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

Grid tableFromText(std::string_view text) {
    const auto rows = splitClipboardText(text);
    // Starting at 1 column, with at least 1 row below, gives empty text a one-cell grid.
    std::size_t cols = 1;
    for (const auto& row : rows) cols = std::max(cols, row.size());
    cols = std::min(cols, kMaxPasteColumns);
    Grid table("Pasted", std::max<int>(static_cast<int>(rows.size()), 1), static_cast<int>(cols), 0, 0);
    pasteTextToGrid(table, text);
    return table;
}

int finddirection(const Grid& table, const DataModel& m) {
    int inRow = 0, inColumn = 0;
    // Both counts skip the corner, which belongs to the top row and the first column alike.
    for (int c = 1; c < table.cols(); ++c) inRow += isNutrientName(table.textMatrix(0, c), m) ? 1 : 0;
    for (int r = 1; r < table.rows(); ++r) inColumn += isNutrientName(table.textMatrix(r, 0), m) ? 1 : 0;
    return inColumn > inRow ? kNamesAlongTopRow : kNamesDownFirstColumn;
}

bool writedirect(const Grid& table, MatrixEditor& e, const DataModel& m, Prompter& prompter) {
    const int guess = finddirection(table, m);
    const auto answer = prompter.inputText(langText(m, kTextNamesInColumnOrRow), {}, std::to_string(guess));
    if (!answer) return false;
    // 1 or 2, read as a box reads it: "1x" or "1.6" is neither, and the user is told.
    const std::string& name = langText(m, kTextNamesColumnOrRowChoice);
    const NumberField layouts{name.empty() ? "Names in the first column (1) or in the top row (2)" : name,
                              kNamesDownFirstColumn,
                              kNamesAlongTopRow,
                              false,
                              0,
                              true};
    const FieldReading layout = readNumberField(m, layouts, *answer);
    if (!layout) {
        prompter.message(layout.message);
        return false;
    }
    const bool across = static_cast<int>(*layout.value) == kNamesAlongTopRow;
    // The table as ingredients by row.
    const int rows = across ? table.cols() : table.rows();
    const int cols = across ? table.rows() : table.cols();
    auto cell = [&](int r, int c) -> const std::string& {
        return across ? table.textMatrix(c, r) : table.textMatrix(r, c);
    };
    int ings = 0;
    while (ings + 1 < rows && ings < kMaxIng && !cell(ings + 1, 0).empty()) ++ings;
    // Column 0 holds the names, so this is the last value column's index, not a count.
    const int lastCol = std::min(cols - 1, kMaxNut);

    Grid& grid = e.GridImport;
    const int o = e.offset();
    // The grid only grows. With offset 1 and 3 ingredients, the header sits in row 1 and the last
    // ingredient in row 4, so 5 rows are needed.
    if (grid.rows() < o + ings + 1) grid.setRows(o + ings + 1);
    if (grid.cols() < o + lastCol + 1) grid.setCols(o + lastCol + 1);
    // The names first, so that the check of the values names their cells as the grid will show them.
    for (int c = 0; c <= lastCol; ++c) grid.setTextMatrix(o, o + c, cell(0, c));
    for (int r = 1; r <= ings; ++r) grid.setTextMatrix(o + r, o, cell(r, 0));
    std::vector<PastedCell> values;
    for (int r = 1; r <= ings; ++r)
        for (int c = 1; c <= lastCol; ++c) values.push_back({o + r, o + c, cell(r, c)});
    writePastedCells(grid, values, true);
    return true;
}

}  // namespace avistrel::core
