// The commands every editable grid shares: copy, cut, paste, clear, copy all and their keys.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/grid/clipboard.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// Key codes and shift states as the grids report them (shift: 1 Shift, 2 Ctrl, 4 Alt, summed).
inline constexpr int kShiftKey = 1;
inline constexpr int kCtrlKey = 2;
inline constexpr int kAltKey = 4;
inline constexpr int kKeyInsert = 45;
inline constexpr int kKeyA = 65;
inline constexpr int kKeyC = 67;
inline constexpr int kKeyV = 86;
inline constexpr int kKeyX = 88;

// A block of cells, larger index first in each pair.
struct CellBlock {
    int lastCol = 0;
    int firstCol = 0;
    int lastRow = 0;
    int firstRow = 0;
    bool operator==(const CellBlock&) const = default;
};

// The block spanned by the grid's current cell and the other corner of its selection.
CellBlock selectedBlock(const Grid& grid);

// The block's text: cells joined by Tab, rows by line feed, nothing after the last cell.
// A last column at or beyond the grid's column count is taken as the grid's last column.
std::string blockText(const Grid& grid, CellBlock block);

// Puts the block's text on the clipboard; the grid's current cell moves to (0, 0).
void CopyGridToClipboard(Grid& grid, CellBlock block, Clipboard& clipboard);

// The shared key handler: Ctrl+C, Ctrl+Insert and Ctrl+A copy the selection, Ctrl+X copies and
// empties it, Ctrl+V and Shift+Insert paste from the current cell. The shift state must match
// exactly; any other key does nothing.
void GridKeyDown(Grid& grid, int key, int shift, Clipboard& clipboard);

// True for the paste keys (Ctrl+V, Shift+Insert).
bool isPasteKey(int key, int shift);

// A cell a paste is about to write: where, and the text it would hold.
struct PastedCell {
    int row = 0;
    int col = 0;
    std::string text;
    bool operator==(const PastedCell&) const = default;
};

// The check a user's paste makes of the cells it is about to write: for each cell, in order, whether
// the grid takes it. It tells the user once about the cells it refuses; those keep what they held.
using PasteCheck = std::function<std::vector<bool>(const Grid& grid, std::vector<PastedCell>& cells)>;
// The program sets one check for all of its grids; without one every pasted cell is taken.
void setPasteCheck(PasteCheck check);

// Pastes the clipboard's text from the grid's current cell, for the paste keys only. The weekly
// temperature grids take a single column. Every cell goes through the paste check.
void PasteClipboardToGrid(Grid& grid, int key, int shift, Clipboard& clipboard);

// Splits clipboard text as spreadsheets write it into rows of cells: Tab between cells, LF or
// CR LF between rows, a line end after the last row taken as its end (not as an empty row), and
// cells in double quotes (which may hold Tabs, line ends and doubled quotes) read as their content.
std::vector<std::vector<std::string>> splitClipboardText(std::string_view text);

// The widest a paste makes a grid: a spreadsheet's widest rows fit, and a clipboard of a few Tabs
// cannot make every row of the grid take millions of cells.
inline constexpr std::size_t kMaxPasteColumns = 256;

// Pastes text into the grid from its current cell. A row wider than the grid widens it to one
// column more than the row's cells, up to kMaxPasteColumns columns; the grid gains no rows; cells
// that fall outside are dropped. Each cell loses its trailing characters below code 33. checked:
// the cells go through the paste check (a user's paste), else all are written (a scratch grid).
void pasteTextToGrid(Grid& grid, std::string_view text, bool checked = false);

// Pastes one value per line into column 1 from the current row, blanks trimmed; lines past the
// grid's last row are dropped. checked as for pasteTextToGrid.
void pasteColumnToGrid(Grid& grid, std::string_view text, bool checked = false);

// Writes the cells into the grid, those the paste check refuses left out when checked.
void writePastedCells(Grid& grid, std::vector<PastedCell> cells, bool checked);

// True for the grids that take a single column on paste.
bool isTemperatureGrid(const Grid& grid);

// Empties every cell of the grid's selected block; a cell that may not be left empty keeps its text.
void ClearGridSelection(Grid& grid);

// Empties the cells of the block (Ctrl+X, Clear) through the paste check: a cell that must hold a
// number keeps it, and the user is told.
void emptyCells(Grid& grid, const CellBlock& block);

// Scans every cell: lastRow becomes the last row that holds text (unchanged when none does) and
// lastCol the grid's last column.
void GetGridExtent(const Grid& grid, int& lastCol, int& lastRow);

// The block from cell (0, 0) to the last row and the last column that hold text; cell (0, 0) alone
// when no cell does.
CellBlock filledBlock(const Grid& grid);

// Rows 0 to lastRow, each its cells 0 to lastCol joined by Tab: a grid's lines as a text file holds
// them.
std::vector<std::string> tabSeparatedLines(const Grid& grid, int lastRow, int lastCol);

// Copies rows 0 to the last row with text, every column; the current cell is kept.
void copyAllToClipboard(Grid& grid, Clipboard& clipboard);

// Empties the clipboard on the paste keys, so that a box that sees the key first takes nothing.
void ClearClipboardOnPaste(int key, int shift, Clipboard& clipboard);

void CopyTextToClipboard(const std::string& text, Clipboard& clipboard);

// The clipboard's text; when it holds none, shows noText (the caller's words, in the language in use)
// and gives empty text.
std::string GetClipboardText(const Clipboard& clipboard, Prompter& prompter, const std::string& noText);

// The name of a Windows version from its platform, major and minor numbers (empty for an
// unknown platform).
std::string windowsVersionName(int platform, int major, int minor);

// Keeps or applies a saved column width: a saved width of 0 takes the column's present width,
// any other saved width is given to the column.
void StoreGridColumnWidth(Grid& grid, int column, int& savedWidth);

// The top row after one turn of the mouse wheel: a turn towards the user (amount below 0) shows
// the next row, a turn away the row before, never above row 1 nor past the last row.
int topRowAfterWheel(const Grid& grid, int amount);

// Lower-cases the text in place.
void LowerCaseText(std::string& text);

// The text without its trailing characters below code 33 (blanks, CR, LF, Tab, control codes).
std::string_view trimTrailingBelow33(std::string_view text);

}  // namespace avistrel::core
