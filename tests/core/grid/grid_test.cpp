// The grid's shape, index checks, selection, scrolling and whole-grid text.
#include <gtest/gtest.h>

#include "core/grid/grid.h"

namespace avistrel::core {
namespace {

// Checks that a grid keeps its cells, sizes, selection and scroll position consistent through
// resizing, bad indexes, text loading and copying. Most tests start from the grid made here, where
// each cell holds its own row and column, as in "3,2", so a cell that moved or was lost is easy to
// tell. Whole grids are compared through their saved text.
Grid filled(int rows, int cols) {
    Grid g("g", rows, cols, 1, 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, std::to_string(r) + "," + std::to_string(c));
    return g;
}

TEST(GridTest, ResizingKeepsWhatStillFits) {
    Grid g = filled(4, 3);
    g.setColWidth(1, 1500);
    g.setCellBackColour(2, 1, rgb(255, 0, 0));
    g.setRows(6);
    g.setCols(5);
    EXPECT_EQ(g.textMatrix(3, 2), "3,2");
    EXPECT_EQ(g.textMatrix(5, 4), "");
    EXPECT_EQ(g.colWidth(1), 1500);
    EXPECT_EQ(g.colWidth(4), kDefaultColWidth);
    EXPECT_EQ(g.cellBackColour(2, 1), rgb(255, 0, 0));
    g.setRows(2);
    g.setCols(2);
    EXPECT_EQ(g.textMatrix(1, 1), "1,1");
    g.setRows(4);
    EXPECT_EQ(g.textMatrix(3, 1), "") << "rows cut away come back empty";
}

TEST(GridTest, IndexesOutsideTheGridThrowAndWriteNothing) {
    Grid g = filled(3, 3);
    EXPECT_THROW(g.setTextMatrix(3, 0, "x"), GridIndexError);
    EXPECT_THROW(g.setTextMatrix(0, 3, "x"), GridIndexError);
    EXPECT_THROW(g.textMatrix(-1, 0), GridIndexError);
    EXPECT_THROW(g.setCellBackColour(0, -1, 0), GridIndexError);
    EXPECT_THROW(g.setColWidth(3, 100), GridIndexError);
    EXPECT_THROW(g.setRow(3), GridIndexError);
    EXPECT_THROW(g.select(0, 0, 0, 5), GridIndexError);
    EXPECT_THROW(g.setFixedRows(4), GridIndexError);
    // Comparing with a freshly filled grid shows that the refused calls left all cell texts as
    // they were.
    EXPECT_EQ(g.saveText(), filled(3, 3).saveText());
}

TEST(GridTest, CursorFollowsShrinkingAndSettingCurrentCellCollapsesSelection) {
    Grid g = filled(10, 5);
    g.select(2, 1, 8, 4);
    EXPECT_EQ(g.rowSel(), 8);
    g.setRow(3);
    EXPECT_EQ(g.rowSel(), 3);
    EXPECT_EQ(g.colSel(), 4) << "only the row collapses";
    g.select(9, 4, 9, 4);
    g.setTopRow(9);
    // Shrinking to five rows and three columns pulls the current cell from 9,4 to the last one
    // left, 4,2, and the top row from 9 to 4.
    g.setRows(5);
    g.setCols(3);
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.topRow(), 4);
    g.setTopRow(-3);
    EXPECT_EQ(g.topRow(), 1) << "fixed rows never scroll away";
}

TEST(GridTest, ValueMatrixReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // A comma counts as the decimal sign. Reading stops where the number stops making sense, so
    // "2e" gives 2 and "0x10" gives 0, and words such as "inf" are not numbers.
    const Case cases[] = {{"12.5", 12.5}, {" -3,25", -3.25}, {"1e3", 1000}, {"7 kg", 7}, {"abc", 0},  {"", 0},
                          {"inf", 0},     {"0x10", 0},       {".5", 0.5},   {"2e", 2},   {"+4.", 4.0}};
    Grid g("g", 2, 2, 0, 0);
    for (const Case& c : cases) {
        g.setTextMatrix(1, 1, c.text);
        EXPECT_DOUBLE_EQ(g.valueMatrix(1, 1), c.value) << c.text;
    }
}

TEST(GridTest, WholeGridTextRoundTripsAndTakesItsShapeFromTheText) {
    Grid g = filled(3, 4);
    g.setTextMatrix(1, 2, "");
    const std::string text = g.saveText();
    EXPECT_EQ(text.substr(0, 16), "0,0\t0,1\t0,2\t0,3\r");
    Grid back("back", 1, 1, 1, 1);
    back.loadText(text);
    EXPECT_EQ(back.rows(), 3);
    EXPECT_EQ(back.cols(), 4);
    EXPECT_EQ(back.saveText(), text);
    // The widest line sets the column count, the short line is filled up with an empty cell, and
    // the final line end adds no row.
    back.loadText("a\tb\nc\n");
    EXPECT_EQ(back.rows(), 2);
    EXPECT_EQ(back.cols(), 2);
    EXPECT_EQ(back.textMatrix(1, 0), "c");
    EXPECT_EQ(back.textMatrix(1, 1), "");
}

TEST(GridTest, CopiesCarryNoObserverAndAssignmentKeepsTheName) {
    struct Counter : GridObserver {
        int changes = 0;
        void cellsChanged(int, int, int, int) override { ++changes; }
        void shapeChanged() override { ++changes; }
        void cursorChanged() override { ++changes; }
    } counter;
    Grid shown = filled(3, 3);
    shown.setObserver(&counter);
    Grid copy = shown;
    copy.setTextMatrix(1, 1, "x");
    EXPECT_EQ(counter.changes, 0);
    Grid saver("gridsaver", 1, 1, 0, 0);
    saver = shown;
    EXPECT_EQ(saver.name(), "gridsaver");
    EXPECT_EQ(saver.textMatrix(2, 2), "2,2");
    // Assigning replaces all nine cells but reports a single change, and the observer stays
    // attached to the grid assigned to.
    shown = copy;
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(shown.textMatrix(1, 1), "x");
}

}  // namespace
}  // namespace avistrel::core
