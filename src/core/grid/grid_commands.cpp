// The commands every editable grid shares: copy, cut, paste, clear, copy all and their keys.
#include "core/grid/grid_commands.h"

#include <algorithm>
#include <cctype>

namespace avistrel::core {

// Turns key presses into transfers between a grid and the clipboard, with the parsing, trimming
// and extent helpers these need. GridKeyDown hands paste keys to PasteClipboardToGrid; for a copy
// or cut it takes the selected block, puts its text on the clipboard and, for a cut, empties the
// block. Pasting and emptying both build a list of PastedCell and pass it to writePastedCells,
// where one check shared by the whole program can refuse cells before anything is written. That
// check has to be set through setPasteCheck before the first checked write that is to obey it.
std::string_view trimTrailingBelow33(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 33) text.remove_suffix(1);
    return text;
}

namespace {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Lines of text cut at LF; a remainder after the last LF that is empty is no line.
std::vector<std::string_view> splitLines(std::string_view text) {
    // The views point into the caller's text, which must outlive them. "a\n\nb\n" gives "a", ""
    // and "b".
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, lf - pos));
        pos = lf + 1;
    }
    return lines;
}

// A quoted cell starting at text[pos] == '"': the position just past its closing quote, or npos
// when the quotes do not close before a cell end (then the cell is taken as it stands).
std::size_t quotedCellEnd(std::string_view text, std::size_t pos) {
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        // A doubled quote is content, so both characters are stepped over: in "a""b" the scan
        // passes the pair at 2 and 3, closes at 5 and returns 6.
        if (i + 1 < text.size() && text[i + 1] == '"') {
            ++i;
            continue;
        }
        const std::size_t after = i + 1;
        if (after == text.size() || text[after] == '\t' || text[after] == '\n' ||
            (text[after] == '\r' && (after + 1 == text.size() || text[after + 1] == '\n')))
            return after;
        // Other text follows the closing quote, as in "a"b, so the cell is read raw with its
        // quotes kept.
        return std::string_view::npos;
    }
    return std::string_view::npos;
}

}  // namespace

std::vector<std::vector<std::string>> splitClipboardText(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::size_t pos = 0;
    // One pass reads one cell and then the separator behind it, so an empty line still becomes a
    // row with one empty cell.
    while (pos < text.size()) {
        std::string cell;
        std::size_t end = std::string_view::npos;
        if (text[pos] == '"') end = quotedCellEnd(text, pos);
        if (end != std::string_view::npos) {
            for (std::size_t i = pos + 1; i + 1 < end; ++i) {
                cell.push_back(text[i]);
                if (text[i] == '"') ++i;  // a doubled quote stands for one
            }
            pos = end;
        } else {
            end = text.find_first_of("\t\n", pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view raw = text.substr(pos, end - pos);
            // Only a CR that belongs to the line end is dropped; one before a Tab or inside the
            // cell stays part of the text.
            if (!raw.empty() && raw.back() == '\r' && (end == text.size() || text[end] == '\n'))
                raw.remove_suffix(1);
            cell.assign(raw);
            pos = end;
        }
        row.push_back(std::move(cell));
        // pos is at a Tab, a CR before LF, an LF or the end.
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos >= text.size()) break;
        if (text[pos] == '\t') {
            ++pos;
            // The loop stops at the end of the text, so without this "a\t" would give one cell
            // instead of two.
            if (pos == text.size()) row.emplace_back();  // a Tab at the very end ends an empty cell
            continue;
        }
        ++pos;  // line feed: the row ends
        rows.push_back(std::move(row));
        row.clear();
    }
    // The last row may lack a line end and is stored here; after a final LF the row is empty and
    // adds nothing.
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

CellBlock selectedBlock(const Grid& grid) {
    CellBlock b;
    b.lastCol = std::max(grid.col(), grid.colSel());
    b.firstCol = std::min(grid.col(), grid.colSel());
    b.lastRow = std::max(grid.row(), grid.rowSel());
    b.firstRow = std::min(grid.row(), grid.rowSel());
    return b;
}

std::string blockText(const Grid& grid, CellBlock block) {
    // Only the last column is cut to the grid; the caller must keep the other bounds inside it.
    if (block.lastCol >= grid.cols()) block.lastCol = grid.cols() - 1;
    std::string out;
    for (int r = block.firstRow; r <= block.lastRow; ++r) {
        for (int c = block.firstCol; c <= block.lastCol; ++c) {
            out += grid.textMatrix(r, c);
            if (c < block.lastCol) out.push_back('\t');
        }
        if (r < block.lastRow) out.push_back('\n');
    }
    return out;
}

void CopyGridToClipboard(Grid& grid, CellBlock block, Clipboard& clipboard) {
    const std::string text = blockText(grid, block);
    // Setting row and column also collapses the selection, so a caller that still needs the
    // selected block must take it before this call.
    if (grid.rows() > 0) grid.setRow(0);
    if (grid.cols() > 0) grid.setCol(0);
    clipboard.clear();
    clipboard.setText(text);
}

bool isPasteKey(int key, int shift) {
    return (key == kKeyV && shift == kCtrlKey) || (key == kKeyInsert && shift == kShiftKey);
}

void GridKeyDown(Grid& grid, int key, int shift, Clipboard& clipboard) {
    // Paste keys come first because Shift+Insert would fail the Ctrl test below.
    if (isPasteKey(key, shift)) {
        PasteClipboardToGrid(grid, key, shift, clipboard);
        return;
    }
    if (shift != kCtrlKey) return;
    if (key != kKeyC && key != kKeyInsert && key != kKeyA && key != kKeyX) return;
    if (grid.rows() == 0 || grid.cols() == 0) return;
    // Taken before the copy moves the current cell to (0, 0); read afterwards, a cut would empty
    // that cell instead of the selection.
    const CellBlock block = selectedBlock(grid);
    CopyGridToClipboard(grid, block, clipboard);
    if (key == kKeyX) emptyCells(grid, block);
}

bool isTemperatureGrid(const Grid& grid) {
    return grid.name() == "GridCurrTemp" || grid.name() == "gridCalibTemp";
}

namespace {

PasteCheck& pasteCheck() {
    // Built on first use, so a check can be set even while other static objects are still being
    // initialised. It stays empty until then.
    static PasteCheck check;
    return check;
}

}  // namespace

void setPasteCheck(PasteCheck check) { pasteCheck() = std::move(check); }

void PasteClipboardToGrid(Grid& grid, int key, int shift, Clipboard& clipboard) {
    if (!isPasteKey(key, shift)) return;
    const std::optional<std::string> text = clipboard.text();
    if (!text) return;
    if (isTemperatureGrid(grid))
        pasteColumnToGrid(grid, *text, true);
    else
        pasteTextToGrid(grid, *text, true);
}

void writePastedCells(Grid& grid, std::vector<PastedCell> cells, bool checked) {
    std::vector<bool> taken;
    // The check may write a taken number plainly.
    if (checked && pasteCheck()) taken = pasteCheck()(grid, cells);
    // Cells beyond the end of the answer are written, so an empty answer, as when no check runs,
    // writes the whole list. Three cells with the answer {true, false} write the first and third.
    for (std::size_t k = 0; k < cells.size(); ++k)
        if (k >= taken.size() || taken[k]) grid.setTextMatrix(cells[k].row, cells[k].col, cells[k].text);
}

void emptyCells(Grid& grid, const CellBlock& block) {
    // Emptied as a paste of blanks is, so a cell that must hold a number keeps it.
    std::vector<PastedCell> cells;
    // The block is cut to the grid on all sides: with 5 rows, a last row of 9 stops at row 4.
    for (int r = std::max(block.firstRow, 0); r <= std::min(block.lastRow, grid.rows() - 1); ++r)
        for (int c = std::max(block.firstCol, 0); c <= std::min(block.lastCol, grid.cols() - 1); ++c)
            cells.push_back({r, c, ""});
    writePastedCells(grid, cells, true);
}

void pasteTextToGrid(Grid& grid, std::string_view text, bool checked) {
    std::vector<PastedCell> cells;
    int r = grid.row();
    for (const std::vector<std::string>& line : splitClipboardText(text)) {
        if (r >= grid.rows()) break;
        const int n = static_cast<int>(std::min<std::size_t>(line.size(), kMaxPasteColumns - 1));
        // Five cells in a 4-column grid widen it to 6 columns; a line of 300 counts as 255 and
        // stops at 256. The count ignores the current column, so a paste started further right can
        // still lose cells at the edge. The new width stays even if the check then refuses the
        // cells.
        if (n > grid.cols() - 1) grid.setCols(n + 1);
        int c = grid.col();
        for (const std::string& cell : line) {
            if (c < grid.cols()) cells.push_back({r, c, std::string(trimTrailingBelow33(cell))});
            ++c;
        }
        ++r;
    }
    writePastedCells(grid, cells, checked);
}

void pasteColumnToGrid(Grid& grid, std::string_view text, bool checked) {
    // Values go to column 1 whatever the current column is, so that column must exist.
    if (grid.cols() < 2) return;
    std::vector<PastedCell> cells;
    int r = grid.row();
    for (std::string_view line : splitLines(text)) {
        if (r >= grid.rows()) break;
        const std::size_t cr = line.find('\r');
        if (cr != std::string_view::npos) line = line.substr(0, cr);
        // A blank line still uses up a row and empties its cell: "12\n\n14" pasted from row 3
        // fills rows 3 and 5 and blanks row 4.
        cells.push_back({r, 1, std::string(trimBlanks(line))});
        ++r;
    }
    writePastedCells(grid, cells, checked);
}

void ClearGridSelection(Grid& grid) {
    if (grid.rows() == 0 || grid.cols() == 0) return;
    emptyCells(grid, selectedBlock(grid));
}

void GetGridExtent(const Grid& grid, int& lastCol, int& lastRow) {
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            if (!grid.textMatrix(r, c).empty()) lastRow = r;
            // lastCol is only raised, so the caller must start it below the grid's last column,
            // for instance at -1.
            if (c > lastCol) lastCol = c;
        }
    }
}

CellBlock filledBlock(const Grid& grid) {
    CellBlock block;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            if (!grid.textMatrix(r, c).empty()) {
                // Row and column grow independently: texts at (5, 0) and (2, 3) give a block
                // ending at (5, 3), a cell that may itself be empty.
                block.lastRow = std::max(block.lastRow, r);
                block.lastCol = std::max(block.lastCol, c);
            }
    return block;
}

std::vector<std::string> tabSeparatedLines(const Grid& grid, int lastRow, int lastCol) {
    std::vector<std::string> lines;
    // A lastRow below 0 means no lines; without the max, a negative count would turn into a huge
    // size.
    lines.reserve(static_cast<std::size_t>(std::max(lastRow + 1, 0)));
    for (int r = 0; r <= lastRow; ++r) {
        std::string line;
        for (int c = 0; c <= lastCol; ++c) {
            if (c > 0) line += '\t';
            line += grid.textMatrix(r, c);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void copyAllToClipboard(Grid& grid, Clipboard& clipboard) {
    if (grid.rows() == 0 || grid.cols() == 0) return;
    const int savedCol = grid.col();
    const int savedRow = grid.row();
    int lastCol = -1;
    // A grid without any text keeps this 0, so its first row is still copied.
    int lastRow = 0;
    GetGridExtent(grid, lastCol, lastRow);
    // The key handler copies whatever is selected, so the wanted block is selected first.
    grid.select(0, 0, lastRow, lastCol);
    GridKeyDown(grid, kKeyA, kCtrlKey, clipboard);
    // Brings back the current cell only; an earlier selection of several cells shrinks to this
    // one.
    grid.setCol(savedCol);
    grid.setRow(savedRow);
}

void ClearClipboardOnPaste(int key, int shift, Clipboard& clipboard) {
    if (isPasteKey(key, shift)) clipboard.clear();
}

void CopyTextToClipboard(const std::string& text, Clipboard& clipboard) {
    clipboard.clear();
    clipboard.setText(text);
}

std::string GetClipboardText(const Clipboard& clipboard, Prompter& prompter, const std::string& noText) {
    std::optional<std::string> text = clipboard.text();
    // Only a missing text shows the message; a text of length 0 is returned silently.
    if (!text) {
        prompter.message(noText);
        return {};
    }
    // Text handed over with a terminating NUL ends there.
    const std::size_t nul = text->find('\0');
    if (nul != std::string::npos) text->resize(nul);
    return *text;
}

std::string windowsVersionName(int platform, int major, int minor) {
    switch (platform) {
        case 0:
            return "Win32s on Windows 3.1";
        case 1:
            if (minor == 0) return "Windows 95";
            if (minor == 90) return "Windows Me";
            // Any other minor number on this platform ends here, for example 10; the major number
            // is not looked at.
            return "Windows 98";
        case 2:
            if (major == 3) return "Windows NT 3.5";
            if (major == 4) return "Windows NT 4.0";
            if (major == 5 && minor == 0) return "Windows 2000";
            if (major == 5 && minor == 1) return "Windows XP";
            if (major == 5 && minor == 2) return "Windows Server 2003";
            if (major == 6 && minor == 0) return "Windows Vista/Server 2008";
            if (major == 6 && minor == 1) return "Windows 7/Server 2008 R2";
            // Covers pairs not listed above, so 10.0 also gives this general name.
            return "Windows NT";
        default:
            return {};
    }
}

void StoreGridColumnWidth(Grid& grid, int column, int& savedWidth) {
    // The first call, with 0, stores for example 960; a later call with that 960 sets the column
    // back to it.
    if (savedWidth == 0)
        savedWidth = grid.colWidth(column);
    else
        grid.setColWidth(column, savedWidth);
}

int topRowAfterWheel(const Grid& grid, int amount) {
    if (amount == 0) return grid.topRow();
    const int next = grid.topRow() + (amount < 0 ? 1 : -1);
    // With 10 rows the result stays within 1 to 9. With a single row the lower bound drops to 0,
    // which keeps the bounds in the order clamp requires.
    return std::clamp(next, std::min(1, grid.rows() - 1), std::max(grid.rows() - 1, 0));
}

void LowerCaseText(std::string& text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can be. Bytes are converted one by one, so letters
    // encoded in several bytes are not handled as letters.
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

}  // namespace avistrel::core
