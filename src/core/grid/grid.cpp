// A table of cell texts with fixed title rows and columns, selection, colours and column widths.
#include "core/grid/grid.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <utility>

namespace avistrel::core {

// Keeps a table of cells in one row-major vector, with widths, alignments, heights and selection
// marks in vectors beside it that have to match the row and column counts. Size changes run
// through reshape, or removeRow for a single row, then clampCursor, and only then is the observer
// told, so it finds the cursor and top row already within the new shape. Index checks come before
// a change and throw GridIndexError, leaving the grid as it was. saveText and loadText turn the
// texts into tab-separated lines and back.
Grid::Grid(std::string name, int rows, int cols, int fixedRows, int fixedCols) : name_(std::move(name)) {
    reshape(std::max(rows, 0), std::max(cols, 0));
    fixedRows_ = std::clamp(fixedRows, 0, rows_);
    fixedCols_ = std::clamp(fixedCols, 0, cols_);
    clampCursor();
}

// The copy starts without an observer, so changes to it are not reported to whoever watches the
// original.
Grid::Grid(const Grid& other)
    : name_(other.name_),
      rows_(other.rows_),
      cols_(other.cols_),
      fixedRows_(other.fixedRows_),
      fixedCols_(other.fixedCols_),
      cells_(other.cells_),
      colWidths_(other.colWidths_),
      colAlign_(other.colAlign_),
      rowHeights_(other.rowHeights_),
      rowSelected_(other.rowSelected_),
      row_(other.row_),
      col_(other.col_),
      rowSel_(other.rowSel_),
      colSel_(other.colSel_),
      topRow_(other.topRow_),
      selectionMode_(other.selectionMode_),
      editable_(other.editable_),
      toolTip_(other.toolTip_),
      observer_(nullptr) {}

// Unlike the copy constructor, this leaves name_ and observer_ alone: the grid keeps its identity
// and its watcher, and one shape notice covers everything replaced.
Grid& Grid::operator=(const Grid& other) {
    if (this == &other) return *this;
    rows_ = other.rows_;
    cols_ = other.cols_;
    fixedRows_ = other.fixedRows_;
    fixedCols_ = other.fixedCols_;
    cells_ = other.cells_;
    colWidths_ = other.colWidths_;
    colAlign_ = other.colAlign_;
    rowHeights_ = other.rowHeights_;
    rowSelected_ = other.rowSelected_;
    row_ = other.row_;
    col_ = other.col_;
    rowSel_ = other.rowSel_;
    colSel_ = other.colSel_;
    topRow_ = other.topRow_;
    selectionMode_ = other.selectionMode_;
    editable_ = other.editable_;
    toolTip_ = other.toolTip_;
    notifyShape();
    return *this;
}

// Keeps the cells that lie in both the old and the new shape. Callers must pass counts of zero or
// more, and must clamp the cursor and notify themselves.
void Grid::reshape(int rows, int cols) {
    if (rows == rows_ && cols == cols_) return;
    // A cell's index depends on the column count, so a plain resize would scramble the rows: cell
    // (1, 0) is at index 3 with three columns but at index 5 with five.
    std::vector<Cell> next(static_cast<std::size_t>(rows) * cols);
    const int keepRows = std::min(rows, rows_);
    const int keepCols = std::min(cols, cols_);
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepCols; ++c) next[static_cast<std::size_t>(r) * cols + c] = std::move(at(r, c));
    // The counts change only after the loop above, because at() has to find the old cells by the
    // old column count.
    cells_ = std::move(next);
    rows_ = rows;
    cols_ = cols;
    colWidths_.resize(static_cast<std::size_t>(cols), kDefaultColWidth);
    colAlign_.resize(static_cast<std::size_t>(cols), kAlignGeneral);
    rowHeights_.resize(static_cast<std::size_t>(rows), kDefaultRowHeight);
    rowSelected_.resize(static_cast<std::size_t>(rows), 0);
    // The fixed counts only shrink here; growing the grid again does not bring back fixed rows or
    // columns lost this way.
    fixedRows_ = std::min(fixedRows_, rows_);
    fixedCols_ = std::min(fixedCols_, cols_);
}

// An empty grid gets position 0 although no such cell exists, so a cursor position still has to
// pass check before it is used.
void Grid::clampCursor() {
    const int lastRow = std::max(rows_ - 1, 0);
    const int lastCol = std::max(cols_ - 1, 0);
    row_ = std::clamp(row_, 0, lastRow);
    col_ = std::clamp(col_, 0, lastCol);
    rowSel_ = std::clamp(rowSel_, 0, lastRow);
    colSel_ = std::clamp(colSel_, 0, lastCol);
    // The lower bound is capped because std::clamp needs it no higher than the upper one. With
    // three rows, all fixed, fixedRows_ is 3 but lastRow is 2, and the top row becomes 2.
    topRow_ = std::clamp(topRow_, std::min(fixedRows_, lastRow), lastRow);
}

void Grid::setRows(int n) {
    if (n < 0) throw GridIndexError("grid " + name_ + ": negative row count");
    if (n == rows_) return;
    reshape(n, cols_);
    clampCursor();
    notifyShape();
}

void Grid::setCols(int n) {
    if (n < 0) throw GridIndexError("grid " + name_ + ": negative column count");
    if (n == cols_) return;
    reshape(rows_, n);
    clampCursor();
    notifyShape();
}

void Grid::setFixedRows(int n) {
    if (n < 0 || n > rows_) throw GridIndexError("grid " + name_ + ": fixed rows outside the grid");
    fixedRows_ = n;
    // More fixed rows can overtake the top scrolling row, which clampCursor then moves down to the
    // first row that is not fixed.
    clampCursor();
    notifyShape();
}

void Grid::setFixedCols(int n) {
    if (n < 0 || n > cols_) throw GridIndexError("grid " + name_ + ": fixed columns outside the grid");
    fixedCols_ = n;
    clampCursor();
    notifyShape();
}

void Grid::removeRow(int r) {
    checkRow(r);
    // With four columns, row 2 takes up cells 8 to 11. The erase must use cols_ cells exactly, or
    // every later row would shift sideways.
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(r) * cols_;
    cells_.erase(first, first + cols_);
    rowHeights_.erase(rowHeights_.begin() + r);
    rowSelected_.erase(rowSelected_.begin() + r);
    --rows_;
    fixedRows_ = std::min(fixedRows_, rows_);
    clampCursor();
    notifyShape();
}

void Grid::checkRow(int r) const {
    if (r < 0 || r >= rows_)
        throw GridIndexError("grid " + name_ + ": row " + std::to_string(r) + " outside 0.." +
                             std::to_string(rows_ - 1));
}

void Grid::checkCol(int c) const {
    if (c < 0 || c >= cols_)
        throw GridIndexError("grid " + name_ + ": column " + std::to_string(c) + " outside 0.." +
                             std::to_string(cols_ - 1));
}

void Grid::check(int r, int c) const {
    checkRow(r);
    checkCol(c);
}

// The reference points into the cell itself, so copy the text before changing that cell or the
// grid's shape.
const std::string& Grid::textMatrix(int r, int c) const {
    check(r, c);
    return at(r, c).text;
}

void Grid::setTextMatrix(int r, int c, std::string_view text) {
    check(r, c);
    Cell& cell = at(r, c);
    // An unchanged text sends no notice, so an observer that writes the same text back does not
    // set off another round.
    if (cell.text == text) return;
    cell.text.assign(text);
    notifyCells(r, c, r, c);
}

// Copies the accepted characters into s, with the decimal point normalised, and converts only
// those; trailing text such as a unit is ignored.
double Grid::valueMatrix(int r, int c) const {
    const std::string& t = textMatrix(r, c);
    // Take the longest leading "[sign]digits[.digits][e[sign]digits]" after blanks; "," counts as
    // the decimal point so that numbers typed with a decimal comma read the same.
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    std::string s;
    // The cast matters because std::isdigit is undefined for negative char values, which bytes
    // beyond ASCII can have.
    auto digit = [&](std::size_t k) {
        return k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]));
    };
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) s.push_back(t[i++]);
    bool any = false;
    while (digit(i)) s.push_back(t[i++]), any = true;
    // Only one separator is taken, so "1,234.5" reads as 1.234: the comma becomes the point and
    // the scan stops at the second mark.
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        s.push_back('.');
        ++i;
        while (digit(i)) s.push_back(t[i++]), any = true;
    }
    // Blank cells, words and a lone sign or point give 0, which the caller cannot tell from a
    // typed zero.
    if (!any) return 0.0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < t.size() && (t[k] == '-' || t[k] == '+')) ++k;
        // An "e" without digits after it is not an exponent: "3e+" reads as 3.
        if (digit(k)) {
            s.append(t, i, k - i);
            while (digit(k)) s.push_back(t[k++]);
        }
    }
    return std::strtod(s.c_str(), nullptr);
}

void Grid::clearTexts() {
    for (Cell& c : cells_) c.text.clear();
    // Colours and floods stay. An empty grid sends no notice, as its last row or column would be
    // -1.
    if (rows_ > 0 && cols_ > 0) notifyCells(0, 0, rows_ - 1, cols_ - 1);
}

const Cell& Grid::cell(int r, int c) const {
    check(r, c);
    return at(r, c);
}

void Grid::setCellBackColour(int r, int c, Colour colour) {
    check(r, c);
    at(r, c).backColour = colour;
    notifyCells(r, c, r, c);
}

void Grid::setCellForeColour(int r, int c, Colour colour) {
    check(r, c);
    at(r, c).foreColour = colour;
    notifyCells(r, c, r, c);
}

void Grid::setCellFlood(int r, int c, Colour colour, int percent) {
    check(r, c);
    Cell& cell = at(r, c);
    cell.floodColour = colour;
    cell.floodPercent = std::clamp(percent, 0, 100);
    notifyCells(r, c, r, c);
}

int Grid::colWidth(int c) const {
    checkCol(c);
    return colWidths_[static_cast<std::size_t>(c)];
}

void Grid::setColWidth(int c, int twips) {
    checkCol(c);
    const int w = std::max(twips, 0);
    if (colWidths_[static_cast<std::size_t>(c)] == w) return;
    colWidths_[static_cast<std::size_t>(c)] = w;
    notifyShape();
}

int Grid::rowHeight(int r) const {
    checkRow(r);
    return rowHeights_[static_cast<std::size_t>(r)];
}

void Grid::setRowHeight(int r, int twips) {
    checkRow(r);
    const int h = std::max(twips, 0);
    if (rowHeights_[static_cast<std::size_t>(r)] == h) return;
    rowHeights_[static_cast<std::size_t>(r)] = h;
    notifyShape();
}

int Grid::colAlignment(int c) const {
    checkCol(c);
    return colAlign_[static_cast<std::size_t>(c)];
}

void Grid::setColAlignment(int c, int alignment) {
    checkCol(c);
    colAlign_[static_cast<std::size_t>(c)] = alignment;
    notifyShape();
}

void Grid::setRow(int r) {
    checkRow(r);
    // Moving the row also collapses the selection to it, so setRowSel has to come after: setRow(2)
    // then setRowSel(5) spans rows 2 to 5, while the reverse order leaves only row 2.
    row_ = rowSel_ = r;
    notifyCursor();
}

void Grid::setCol(int c) {
    checkCol(c);
    col_ = colSel_ = c;
    notifyCursor();
}

void Grid::setRowSel(int r) {
    checkRow(r);
    rowSel_ = r;
    notifyCursor();
}

void Grid::setColSel(int c) {
    checkCol(c);
    colSel_ = c;
    notifyCursor();
}

// Both corners are checked before anything is stored, so a bad one leaves the old selection whole.
// The second corner may lie above or left of the first; they are not sorted.
void Grid::select(int row, int col, int rowSel, int colSel) {
    check(row, col);
    check(rowSel, colSel);
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    notifyCursor();
}

// Out-of-range rows are clamped, not refused: with ten rows, two of them fixed, 0 gives 2 and 50
// gives 9.
void Grid::setTopRow(int r) {
    const int lastRow = std::max(rows_ - 1, 0);
    const int t = std::clamp(r, std::min(fixedRows_, lastRow), lastRow);
    if (t == topRow_) return;
    topRow_ = t;
    notifyCursor();
}

bool Grid::isRowSelected(int r) const {
    checkRow(r);
    return rowSelected_[static_cast<std::size_t>(r)] != 0;
}

void Grid::setRowSelected(int r, bool selected) {
    checkRow(r);
    rowSelected_[static_cast<std::size_t>(r)] = selected ? 1 : 0;
    notifyCursor();
}

std::string Grid::saveText() const {
    std::string out;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            if (c > 0) out.push_back('\t');
            out += at(r, c).text;
        }
        // The last row gets a line end too, so trailing empty rows are still counted when loadText
        // reads the text back.
        out += "\r\n";
    }
    return out;
}

namespace {

// Calls row(line) for each row of a saved grid text: rows end at LF, a CR before it is dropped.
template <typename Row>
void forEachTextRow(std::string_view text, Row row) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        row(line);
        // Stepping past the LF ends the loop when the text ends with one, so "a\r\nb\r\n" gives
        // two rows, not a third empty one.
        pos = end + 1;
    }
}

}  // namespace

// Goes through the text twice, first to measure and then to fill. A refused text returns false
// before anything has changed; an empty text is accepted and leaves a grid without rows or
// columns.
bool Grid::loadText(std::string_view text) {
    // The shape first, without building anything: a text of a few Tabs on one line and many line
    // ends would otherwise make a table of rows x widest row cells, far beyond the text's size.
    std::size_t rows = 0;
    std::size_t width = 0;
    forEachTextRow(text, [&](std::string_view line) {
        ++rows;
        width = std::max<std::size_t>(
            width, static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1);
    });
    // A table saved whole takes at least one character (a Tab or a line end) per cell; rows that a
    // spreadsheet saved shorter than the widest leave room for a few times that.
    const std::size_t cellLimit = kLoadCellsPerCharacter * (text.size() + 1);
    // Dividing avoids overflow in rows times width. A line of 1000 Tabs followed by 1000 line ends
    // is 2000 characters, yet would need 1000 x 1001 cells.
    if (rows > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        width > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        (rows > 0 && width > cellLimit / rows))
        return false;

    reshape(static_cast<int>(rows), static_cast<int>(width));
    // reshape carries over old cells, so they are wiped here; otherwise earlier colours, and texts
    // beyond the end of short rows, would show through.
    std::fill(cells_.begin(), cells_.end(), Cell{});
    int r = 0;
    forEachTextRow(text, [&](std::string_view line) {
        std::size_t p = 0;
        for (int c = 0;; ++c) {
            const std::size_t tab = line.find('\t', p);
            // The column stays within the width because the first pass counted the Tabs of these
            // same lines.
            at(r, c).text.assign(line.substr(p, tab == std::string_view::npos ? line.size() - p : tab - p));
            if (tab == std::string_view::npos) break;
            p = tab + 1;
        }
        ++r;
    });
    clampCursor();
    notifyShape();
    return true;
}

void Grid::notifyCells(int r1, int c1, int r2, int c2) const {
    if (observer_) observer_->cellsChanged(r1, c1, r2, c2);
}

void Grid::notifyShape() const {
    if (observer_) observer_->shapeChanged();
}

void Grid::notifyCursor() const {
    if (observer_) observer_->cursorChanged();
}

}  // namespace avistrel::core
