// A table of cell texts with fixed title rows and columns, selection, colours and column widths.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/fixed_array.h"

namespace avistrel::core {

// Colours are kept as the program writes them: red in the low byte, blue in the high byte
// (&HBBGGRR). kDefaultColour means "the grid's own colour" (window background or header).
using Colour = std::uint32_t;
inline constexpr Colour kDefaultColour = 0xFFFFFFFFu;
constexpr Colour rgb(int r, int g, int b) {
    return static_cast<Colour>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}
constexpr int redOf(Colour c) { return static_cast<int>(c & 255u); }
constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 255u); }
constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 255u); }

inline constexpr int kDefaultColWidth = 960;   // twips
inline constexpr int kDefaultRowHeight = 255;  // twips

// Cell alignment codes as the program sets them (0 left-top ... 8 right-bottom, 9 general).
inline constexpr int kAlignLeftCentre = 1;
inline constexpr int kAlignCentreCentre = 4;
inline constexpr int kAlignRightCentre = 7;
inline constexpr int kAlignGeneral = 9;

// How a click selects: free blocks, whole rows, whole columns, or rows toggled like a list.
enum class SelectionMode { Free = 0, ByRow = 1, ByColumn = 2, ListBox = 3 };

// Thrown for a row or column outside the grid. Callers that work from user input or files check
// first; anything else is a program error reported by the handler that called.
class GridIndexError : public IndexError {
  public:
    using IndexError::IndexError;
};

// A grid's view registers one observer to hear of changes made by code.
class GridObserver {
  public:
    virtual ~GridObserver() = default;
    // Texts or colours of the block changed.
    virtual void cellsChanged(int row1, int col1, int row2, int col2) = 0;
    // Row or column count, fixed counts, widths, heights or alignments changed.
    virtual void shapeChanged() = 0;
    // Current cell, selection or top row changed.
    virtual void cursorChanged() = 0;
};

struct Cell {
    std::string text;
    Colour backColour = kDefaultColour;
    Colour foreColour = kDefaultColour;
    Colour floodColour = kDefaultColour;
    int floodPercent = 0;  // 0..100: the share of the cell's width painted in floodColour
};

class Grid {
  public:
    explicit Grid(std::string name = {}, int rows = 2, int cols = 2, int fixedRows = 1, int fixedCols = 1);
    // A copy holds the same cells and shape but no observer: copies are the hidden grids.
    Grid(const Grid& other);
    // Takes the other grid's cells and shape; keeps this grid's name and observer.
    Grid& operator=(const Grid& other);

    // The control's name: some commands treat particular grids differently.
    const std::string& name() const { return name_; }

    // ---- Shape. Resizing keeps the contents that still fit. ----
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void setRows(int n);
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);
    // Removes one row; the rows below move up.
    void removeRow(int r);

    bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

    // ---- Texts ----
    const std::string& textMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, std::string_view text);
    // The number a cell shows: its text read as a number ("," accepted as decimal point),
    // 0 when the text does not start with one.
    double valueMatrix(int r, int c) const;
    // Empties every cell's text (colours stay).
    void clearTexts();

    // ---- Cell look ----
    const Cell& cell(int r, int c) const;
    Colour cellBackColour(int r, int c) const { return cell(r, c).backColour; }
    void setCellBackColour(int r, int c, Colour colour);
    Colour cellForeColour(int r, int c) const { return cell(r, c).foreColour; }
    void setCellForeColour(int r, int c, Colour colour);
    // Partial fill: percent of the cell's width from the left painted in colour.
    void setCellFlood(int r, int c, Colour colour, int percent);
    int cellFloodPercent(int r, int c) const { return cell(r, c).floodPercent; }
    Colour cellFloodColour(int r, int c) const { return cell(r, c).floodColour; }

    // ---- Columns and rows (twips) ----
    int colWidth(int c) const;
    void setColWidth(int c, int twips);
    int rowHeight(int r) const;
    void setRowHeight(int r, int twips);  // 0 hides the row
    int colAlignment(int c) const;
    void setColAlignment(int c, int alignment);

    // ---- Current cell, selection, scrolling ----
    // Setting the current row or column makes the selection that single row or column again.
    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int r);
    void setCol(int c);
    // The other corner of the selection block; the current cell is the first corner.
    int rowSel() const { return rowSel_; }
    int colSel() const { return colSel_; }
    void setRowSel(int r);
    void setColSel(int c);
    // Current cell (row, col) and the other corner (rowSel, colSel) in one step.
    void select(int row, int col, int rowSel, int colSel);
    // First scrollable row shown; kept within the scrollable rows.
    int topRow() const { return topRow_; }
    void setTopRow(int r);
    SelectionMode selectionMode() const { return selectionMode_; }
    void setSelectionMode(SelectionMode mode) { selectionMode_ = mode; }
    // Rows marked in list selection mode.
    bool isRowSelected(int r) const;
    void setRowSelected(int r, bool selected);

    // ---- Behaviour ----
    bool editable() const { return editable_; }
    void setEditable(bool on) { editable_ = on; }
    const std::string& toolTipText() const { return toolTip_; }
    void setToolTipText(std::string text) { toolTip_ = std::move(text); }

    // ---- Whole grid as Tab-separated text ----
    // Every cell, rows 0 to the last: cells joined by Tab, each row ended by CR LF.
    std::string saveText() const;
    // Takes the grid's shape and texts from text written by saveText (CR LF or LF rows); the
    // fixed counts stay and are cut to the new shape. An empty text leaves an empty grid.
    // A text whose rows and widest row would make more than kLoadCellsPerCharacter cells per
    // character of the text is no saved grid: it is refused (false) and the grid stays as it was,
    // so that what a load allocates is bounded by the size of the text.
    static constexpr std::size_t kLoadCellsPerCharacter = 4;
    bool loadText(std::string_view text);

    void setObserver(GridObserver* observer) { observer_ = observer; }
    GridObserver* observer() const { return observer_; }

  private:
    void checkRow(int r) const;
    void checkCol(int c) const;
    void check(int r, int c) const;
    Cell& at(int r, int c) { return cells_[static_cast<std::size_t>(r) * cols_ + c]; }
    const Cell& at(int r, int c) const { return cells_[static_cast<std::size_t>(r) * cols_ + c]; }
    void reshape(int rows, int cols);
    void clampCursor();
    void notifyCells(int r1, int c1, int r2, int c2) const;
    void notifyShape() const;
    void notifyCursor() const;

    std::string name_;
    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    std::vector<Cell> cells_;
    std::vector<int> colWidths_;
    std::vector<int> colAlign_;
    std::vector<int> rowHeights_;
    std::vector<char> rowSelected_;
    int row_ = 0;
    int col_ = 0;
    int rowSel_ = 0;
    int colSel_ = 0;
    int topRow_ = 0;
    SelectionMode selectionMode_ = SelectionMode::Free;
    bool editable_ = false;
    std::string toolTip_;
    GridObserver* observer_ = nullptr;
};

}  // namespace avistrel::core
