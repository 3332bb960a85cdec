// Copy, cut, paste, clear and copy-all on grids, and the clipboard text format.
#include <gtest/gtest.h>

#include "core/grid/grid_commands.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"

namespace avistrel::core {
namespace {

// Drives the keyboard copy, cut and paste commands, together with clearing, extents, clipboard
// text, column widths and wheel scrolling, on small grids and a clipboard held in memory. A copy
// test selects a block, sends a key and compares the clipboard text; a paste test fills the
// clipboard, sets the current cell, sends a key and compares the cells, so the current cell has to
// be set before the key. The grid made here leaves rows 0, 3 and 4 and columns 0 and 4 empty,
// which makes any cell taken or written beyond the letters show up. Each test builds its own grids
// and clipboards, so none depends on another having run.
Grid letters() {
    // Rows 1-2, columns 1-3 hold a b c / d e f.
    Grid g("GridCurrFeed", 5, 5, 1, 1);
    const char* t[2][3] = {{"a", "b", "c"}, {"d", "e", "f"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) g.setTextMatrix(r + 1, c + 1, t[r][c]);
    return g;
}

TEST(GridCopyTest, CopyKeysPutTheSelectedBlockOnTheClipboard) {
    struct Case {
        int row, col, rowSel, colSel, key, shift;
        std::optional<std::string> expected;
    };
    // The key acts on the selected block, whichever corner the selection started from; even Ctrl+A
    // takes row 2 alone when only that row is selected. With std::nullopt the clipboard must stay
    // without text: adding Shift to Ctrl+C, or pressing the key without Ctrl, copies nothing.
    const Case cases[] = {
        {1, 1, 1, 1, kKeyC, kCtrlKey, "a"},
        {1, 1, 2, 3, kKeyC, kCtrlKey, "a\tb\tc\nd\te\tf"},
        {2, 3, 1, 1, kKeyC, kCtrlKey, "a\tb\tc\nd\te\tf"},  // selected bottom-right to top-left
        {1, 2, 2, 2, kKeyInsert, kCtrlKey, "b\ne"},
        {2, 1, 2, 3, kKeyA, kCtrlKey, "d\te\tf"},
        {1, 1, 2, 3, kKeyC, kCtrlKey | kShiftKey, std::nullopt},
        {1, 1, 2, 3, kKeyC, 0, std::nullopt},
        {1, 1, 2, 3, kKeyInsert, kAltKey, std::nullopt},
    };
    for (const Case& c : cases) {
        Grid g = letters();
        MemoryClipboard clip;
        g.select(c.row, c.col, c.rowSel, c.colSel);
        GridKeyDown(g, c.key, c.shift, clip);
        EXPECT_EQ(clip.text(), c.expected) << c.key << "/" << c.shift;
        // A key that copies also moves the current cell to 0,0. Code that needs the old position
        // afterwards must save it first, whereas copyAllToClipboard keeps it.
        if (c.expected) {
            EXPECT_EQ(std::make_pair(g.row(), g.col()), std::make_pair(0, 0));
        }
    }
}

TEST(GridCopyTest, CutEmptiesExactlyTheCopiedCells) {
    Grid g = letters();
    MemoryClipboard clip;
    // Selected backwards, from 2,3 to 1,2, the block is still rows 1 to 2 and columns 2 to 3.
    // Column 1 lies just outside, so "a" and "d" must survive the cut.
    g.select(2, 3, 1, 2);
    GridKeyDown(g, kKeyX, kCtrlKey, clip);
    EXPECT_EQ(clip.text(), "b\tc\ne\tf");
    EXPECT_EQ(g.textMatrix(1, 1), "a");
    EXPECT_EQ(g.textMatrix(2, 1), "d");
    for (int r = 1; r <= 2; ++r)
        for (int c = 2; c <= 3; ++c) EXPECT_EQ(g.textMatrix(r, c), "");
}

TEST(GridCopyTest, CopyAllStopsAtTheLastRowWithTextAndKeepsTheCurrentCell) {
    Grid g = letters();
    // The title text in column 4 has no letters below it. Rows 1 and 2 still carry a Tab for that
    // column, so each line has four Tabs for its five columns, and rows 3 and 4 are left out
    // because they hold no text.
    g.setTextMatrix(0, 4, "h");
    g.select(3, 2, 3, 2);
    MemoryClipboard clip;
    copyAllToClipboard(g, clip);
    EXPECT_EQ(clip.text(), "\t\t\t\th\n\ta\tb\tc\t\n\td\te\tf\t");
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 2);
    Grid empty("e", 3, 2, 1, 1);
    copyAllToClipboard(empty, clip);
    EXPECT_EQ(clip.text(), "\t") << "an empty grid copies its title row";
}

TEST(GridPasteTest, SpreadsheetTextFillsTheCellsFromTheCurrentCell) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> cells;  // rows 1.. from column 1: the cells written
    };
    // Inside closed quotes a Tab or line end belongs to the cell and a doubled quote stands for
    // one. Without the closing quote the mark is plain text and the Tab after it separates cells
    // again, so the last case gives "5 in with its quote, then 6. A line end after the last row
    // adds no further row, which would otherwise empty a cell of the old text.
    const Case cases[] = {
        {"CR LF rows", "1\t2\r\n3\t4", {{"1", "2"}, {"3", "4"}}},
        {"LF rows, trailing line end", "1\t2\n3\t4\n", {{"1", "2"}, {"3", "4"}}},
        {"CR LF with trailing line end", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        {"quoted cells",
         "\"a\tb\"\t\"say \"\"hi\"\"\"\r\n\"two\nlines\"\tx\r\n",
         {{"a\tb", "say \"hi\""}, {"two\nlines", "x"}}},
        {"trailing blanks and controls", "7  \t8\x01\r\n", {{"7", "8"}}},
        {"empty line empties a cell", "1\n\n3", {{"1"}, {""}, {"3"}}},
        {"unclosed quote stays as typed", "\"5 in\t6\n", {{"\"5 in", "6"}}},
    };
    const std::string old = "old";
    for (const Case& c : cases) {
        // Every cell holds text, so that a stray empty row or cell written by the paste shows.
        Grid g("GridCurrFeed", 10, 5, 1, 1);
        for (int r = 0; r < g.rows(); ++r)
            for (int k = 0; k < g.cols(); ++k) g.setTextMatrix(r, k, old);
        g.setRow(1);
        g.setCol(1);
        MemoryClipboard clip;
        clip.setText(c.text);
        GridKeyDown(g, kKeyV, kCtrlKey, clip);
        for (int r = 0; r < g.rows(); ++r) {
            for (int k = 0; k < g.cols(); ++k) {
                // For the title row r - 1 is -1, which the cast turns into the largest size_t.
                // That is why the test below checks r and k first and compares row with the size
                // before it indexes the expected cells.
                const auto row = static_cast<std::size_t>(r - 1);
                const auto col = static_cast<std::size_t>(k - 1);
                const bool written = r >= 1 && k >= 1 && row < c.cells.size() && col < c.cells[row].size();
                EXPECT_EQ(g.textMatrix(r, k), written ? c.cells[row][col] : old)
                    << c.name << " at " << r << "," << k;
            }
        }
        EXPECT_EQ(g.rows(), 10) << c.name;
    }
}

TEST(GridPasteTest, PasteRunningPastTheEdgeIsCutAndWideRowsWidenTheGrid) {
    Grid g("Gridformula", 4, 4, 1, 1);
    g.setRow(2);
    g.setCol(1);
    MemoryClipboard clip;
    clip.setText("1\t2\t3\t4\t5\n6\n7\n8\n");
    GridKeyDown(g, kKeyInsert, kShiftKey, clip);
    EXPECT_EQ(g.rows(), 4) << "a paste adds no rows";
    EXPECT_EQ(g.cols(), 6) << "five cells widen the grid to six columns";
    EXPECT_EQ(g.textMatrix(2, 5), "5") << "the widening line keeps its last cell";
    EXPECT_EQ(g.textMatrix(3, 1), "6");
    EXPECT_EQ(g.textMatrix(3, 0), "");

    // The width needed is counted from the number of cells in a line and not from the column where
    // the paste starts. Two cells starting at column 3 would reach column 4, yet the grid keeps
    // its four columns, so 2 is lost along with the second line.
    Grid h("Gridformula", 4, 4, 1, 1);
    h.select(3, 3, 3, 3);
    clip.setText("1\t2\n3\t4");
    GridKeyDown(h, kKeyV, kCtrlKey, clip);
    EXPECT_EQ(h.textMatrix(3, 3), "1");
    EXPECT_EQ(h.cols(), 4) << "two cells fit the width; the one past the edge is dropped";

    // A clipboard of Tabs widens the grid no further than kMaxPasteColumns.
    Grid wide("GridCurrFeed", 124, 7, 1, 1);
    wide.select(1, 1, 1, 1);
    // This single line holds 100001 cells, each of which would ask for a column if the width had
    // no ceiling.
    clip.setText(std::string(100000, '\t') + "last");
    GridKeyDown(wide, kKeyV, kCtrlKey, clip);
    EXPECT_EQ(wide.cols(), static_cast<int>(kMaxPasteColumns));
    EXPECT_EQ(wide.textMatrix(1, 1), "");
}

TEST(GridPasteTest, OtherKeysAndAnEmptyClipboardPasteNothing) {
    Grid g = letters();
    const std::string before = g.saveText();
    MemoryClipboard clip;
    clip.setText("z");
    g.select(1, 1, 1, 1);
    // The paste function is called directly because GridKeyDown treats Ctrl+Insert as a copy,
    // which would replace the "z" on the clipboard. Pasting from the cleared clipboard must leave
    // the "a" in cell 1,1 and not empty it.
    PasteClipboardToGrid(g, kKeyV, kCtrlKey | kShiftKey, clip);
    PasteClipboardToGrid(g, kKeyInsert, kCtrlKey, clip);
    clip.clear();
    PasteClipboardToGrid(g, kKeyV, kCtrlKey, clip);
    EXPECT_EQ(g.saveText(), before);
}

TEST(GridPasteTest, TemperatureGridsTakeOneValuePerLineInColumnOne) {
    struct Case {
        std::string text;
        std::vector<std::string> expected;  // column 1 of rows 1..4
    };
    const Case cases[] = {
        {"20\r\n21\r\n22\r\n", {"20", "21", "22", ""}},
        {"20\n21\n22", {"20", "21", "22", ""}},  // LF only, and a last line without its line end
        {" 9 \r\n10\r\n11\r\n12\r\n13\r\n14\r\n", {"9", "10", "11", "12"}},  // cut at the last row
    };
    for (const Case& c : cases) {
        Grid g("GridCurrTemp", 5, 3, 1, 1);
        g.setTextMatrix(1, 2, "keep");
        // The current cell is in column 2, but the values go to column 1 and the "keep" beside
        // them stays. Blanks around a value are removed, and with rows 1 to 4 to fill, the fifth
        // and sixth of six lines are dropped.
        g.select(1, 2, 1, 2);
        MemoryClipboard clip;
        clip.setText(c.text);
        GridKeyDown(g, kKeyV, kCtrlKey, clip);
        for (int r = 0; r < 4; ++r) EXPECT_EQ(g.textMatrix(r + 1, 1), c.expected[r]) << c.text;
        EXPECT_EQ(g.textMatrix(1, 2), "keep");
    }
}

TEST(GridCommandsTest, ClearEmptiesTheSelectionOnly) {
    Grid g = letters();
    g.select(2, 2, 1, 1);
    ClearGridSelection(g);
    // CellBlock takes the last column, first column, last row and first row, in that order, so
    // this one is columns 1 to 3 of rows 1 to 2. Only the unselected column 3 still has its
    // letters.
    EXPECT_EQ(blockText(g, CellBlock{3, 1, 2, 1}), "\t\tc\n\t\tf");
}

TEST(GridCommandsTest, GridExtentLeavesTheLastRowWhenTheGridIsEmpty) {
    Grid g("g", 6, 3, 1, 1);
    // Starting at -1 shows that the column is set even for a grid without text: it is the last
    // column of the grid, 2 of 0 to 2, and does not depend on where text stands.
    int lastCol = -1, lastRow = 0;
    GetGridExtent(g, lastCol, lastRow);
    EXPECT_EQ(lastCol, 2);
    EXPECT_EQ(lastRow, 0);
    g.setTextMatrix(4, 0, "x");
    GetGridExtent(g, lastCol, lastRow);
    EXPECT_EQ(lastRow, 4);
}

TEST(GridCommandsTest, FilledBlockEndsAtTheLastRowAndColumnWithTextAndItsLinesKeepTheGaps) {
    Grid g("g", 6, 5, 1, 1);
    EXPECT_EQ(filledBlock(g), CellBlock{}) << "an empty grid is its first cell";
    // The last row and the last column come from different cells; empty cells between stay.
    g.setTextMatrix(0, 1, "a");
    g.setTextMatrix(1, 3, "b");
    g.setTextMatrix(3, 0, "c");
    // Row 3 comes from "c" and column 3 from "b", although cell 3,3 itself is empty. Each of the
    // four lines therefore has three Tabs, including the wholly empty row 2.
    EXPECT_EQ(filledBlock(g), (CellBlock{3, 0, 3, 0}));
    EXPECT_EQ(tabSeparatedLines(g, 3, 3),
              (std::vector<std::string>{"\ta\t\t", "\t\t\tb", "\t\t\t", "c\t\t\t"}));
    EXPECT_TRUE(tabSeparatedLines(g, -1, 4).empty());
}

TEST(GridCommandsTest, ClipboardTextAndPasteKeysOfTextBoxes) {
    MemoryClipboard clip;
    ScriptedPrompter prompter;
    // One message is expected for two reads: the empty clipboard reports it and returns an empty
    // text, the filled one just returns its text.
    prompter.expectMessage("Could not allocate memory");
    EXPECT_EQ(GetClipboardText(clip, prompter, "Could not allocate memory"), "");
    CopyTextToClipboard("C:/loc/CARCDATA.TXT", clip);
    EXPECT_EQ(GetClipboardText(clip, prompter, "Could not allocate memory"), "C:/loc/CARCDATA.TXT");
    EXPECT_TRUE(prompter.done());
    ClearClipboardOnPaste(kKeyC, kCtrlKey, clip);
    // What is tested is whether the clipboard holds a text at all. Ctrl+C leaves it there, while
    // the paste key Shift+Insert clears it.
    EXPECT_TRUE(clip.text());
    ClearClipboardOnPaste(kKeyInsert, kShiftKey, clip);
    EXPECT_FALSE(clip.text());
}

TEST(GridCommandsTest, SavedColumnWidthIsTakenWhenZeroAndAppliedOtherwise) {
    Grid g("Gridformula", 3, 3, 1, 1);
    g.setColWidth(1, 1234);
    // The width variable works both ways: zero means not yet known and is filled from the grid,
    // any other value is applied to the grid.
    int saved = 0;
    StoreGridColumnWidth(g, 1, saved);
    EXPECT_EQ(saved, 1234);
    EXPECT_EQ(g.colWidth(1), 1234);
    saved = 2000;
    StoreGridColumnWidth(g, 1, saved);
    EXPECT_EQ(g.colWidth(1), 2000);
}

TEST(GridCommandsTest, WindowsVersionNames) {
    struct Case {
        int platform, major, minor;
        const char* name;
    };
    // On platform 2, versions after 6.1 fall back to plain "Windows NT". An unknown platform gives
    // an empty name, even with 5.1, which is Windows XP on platform 2.
    const Case cases[] = {{0, 9, 9, "Win32s on Windows 3.1"},
                          {1, 4, 0, "Windows 95"},
                          {1, 4, 90, "Windows Me"},
                          {1, 4, 10, "Windows 98"},
                          {2, 3, 51, "Windows NT 3.5"},
                          {2, 4, 0, "Windows NT 4.0"},
                          {2, 5, 0, "Windows 2000"},
                          {2, 5, 1, "Windows XP"},
                          {2, 5, 2, "Windows Server 2003"},
                          {2, 6, 0, "Windows Vista/Server 2008"},
                          {2, 6, 1, "Windows 7/Server 2008 R2"},
                          {2, 6, 2, "Windows NT"},
                          {2, 10, 0, "Windows NT"},
                          {3, 5, 1, ""}};
    for (const Case& c : cases) EXPECT_EQ(windowsVersionName(c.platform, c.major, c.minor), c.name);
}

TEST(GridCommandsTest, WheelMovesTheTopRowByOneAndNeverAboveRowOne) {
    Grid g("GridCurrFeed", 20, 3, 0, 1);
    g.setTopRow(2);
    // The new top row is only returned. The grid stays at row 2 through these three calls, so the
    // second also gives 3 and the third gives 1.
    EXPECT_EQ(topRowAfterWheel(g, -120), 3);
    EXPECT_EQ(topRowAfterWheel(g, -480), 3) << "one row per turn whatever the amount";
    EXPECT_EQ(topRowAfterWheel(g, 120), 1);
    g.setTopRow(1);
    EXPECT_EQ(topRowAfterWheel(g, 120), 1);
    g.setTopRow(19);
    EXPECT_EQ(topRowAfterWheel(g, -120), 19);
    EXPECT_EQ(topRowAfterWheel(g, 0), 19);
}

TEST(ScriptedPrompterTest, ReportsTextsOutOfOrderAndStepsNeverShown) {
    ScriptedPrompter p;
    p.expectYesNo("Delete?", true).expectInput("Name", std::string("Farm")).expectMessage("Done");
    EXPECT_TRUE(p.askYesNo("Delete?"));
    // The mismatch uses up the "Name" step. Had that step stayed in the queue, it would count as
    // never shown and make three problems.
    EXPECT_FALSE(p.askOkCancel("Sure?")) << "a mismatch answers as a cancel";
    EXPECT_EQ(p.problems().size(), 2u);  // the mismatch and the message never shown
    EXPECT_EQ(p.shown(), (std::vector<std::string>{"Delete?", "Sure?"}));
    ScriptedPrompter q;
    // An expected std::nullopt is a scripted cancel, which is a proper answer and no problem.
    q.expectOpenFile("Open", std::nullopt);
    EXPECT_FALSE(q.chooseOpenFile(FileChoice{"Open", "Diets|*.dts", {}, {}}));
    EXPECT_TRUE(q.done());
}

}  // namespace
}  // namespace avistrel::core
