// Telling a drag from a click, the packed mouse position and the nutrient list sort.
#include <gtest/gtest.h>

#include "core/grid/grid_drag.h"

namespace avistrel::core {
namespace {

// Checks how a mouse press on a selection becomes either a drag or a plain click, and also tests
// the splitting of a packed position and a sort that drops duplicates. A press says whether a drag
// may start, later moves measure the distance, and a release without a drag reduces the selection
// to what was pressed. The calls must come in that order on one detector. The block selected here
// is rows 2 to 4 and columns 2 to 5.
Grid selectedBlock() {
    Grid g("Tempgrid", 10, 10, 1, 1);
    g.select(2, 2, 4, 5);
    return g;
}

TEST(DragDetectorTest, OnlyAPlainLeftPressInsideTheSelectionCanStartADrag) {
    struct Case {
        int button, shift, row, col;
        bool candidate;
    };
    const Case cases[] = {{1, 0, 3, 3, true},  {2, 0, 3, 3, false},
                          {1, 2, 3, 3, false}, {1, 0, 0, 3, false},  // fixed title row
                          {1, 0, 3, 0, false},                       // fixed title column
                          {1, 0, 6, 3, false},                       // outside the selection
                          {1, 0, 4, 5, true}};
    // A new grid and detector for each case keep an earlier press from affecting the next.
    for (const Case& c : cases) {
        Grid g = selectedBlock();
        DragDetector d(5);
        EXPECT_EQ(d.press(g, c.button, c.shift, c.row, c.col), c.candidate)
            << c.button << "/" << c.shift << " at " << c.row << "," << c.col;
    }
}

TEST(DragDetectorTest, DistanceCountsFromTheFirstMoveAndMustExceedTheThreshold) {
    Grid g = selectedBlock();
    DragDetector d(5);
    ASSERT_TRUE(d.press(g, 1, 0, 3, 3));
    // A press gives only a cell, so the first move sets the origin. The distance is the sum of
    // both directions: 3 + 2 = 5 does not exceed 5, but 4 + 2 = 6 does.
    EXPECT_FALSE(d.move(100, 100));
    EXPECT_FALSE(d.move(103, 102));
    EXPECT_TRUE(d.move(104, 102));
}

TEST(DragDetectorTest, ReleaseWithoutDragSelectsTheCellOrTheRow) {
    Grid g = selectedBlock();
    DragDetector d(5);
    ASSERT_TRUE(d.press(g, 1, 0, 3, 4));
    d.release(g);
    EXPECT_EQ(std::vector<int>({g.row(), g.col(), g.rowSel(), g.colSel()}), std::vector<int>({3, 4, 3, 4}));

    Grid list("Tempgrid", 6, 3, 1, 1);
    list.setSelectionMode(SelectionMode::ListBox);
    list.setRowSelected(2, true);
    list.setRowSelected(4, true);
    EXPECT_FALSE(d.press(list, 1, 0, 3, 1)) << "a row not selected";
    ASSERT_TRUE(d.press(list, 1, 0, 4, 1));
    d.release(list);
    EXPECT_FALSE(list.isRowSelected(2));
    EXPECT_TRUE(list.isRowSelected(4));
}

TEST(DragDetectorTest, PackedPositionWords) {
    EXPECT_EQ(LoWord(0x00320010), 16);
    EXPECT_EQ(HiWord(0x00320010), 50);
    // The low word is unsigned, while the high word keeps the sign of the packed value.
    EXPECT_EQ(LoWord(-1), 65535);
    EXPECT_LT(HiWord(static_cast<std::int32_t>(0x80000005u)), 0);
}

TEST(SortUniqueTest, KeepsEachValueOnceInOrder) {
    std::vector<int> list{5, 3, 5, 1};
    int count = 0;
    Grid g("Tempgrid", 3, 9, 1, 1);  // too few rows for every position: the rest are skipped
    SortUniqueToCloudGrid(list, count, g);
    // The list keeps its length of four: the place freed by the second 5 is filled with 0, so
    // readers must stop at count.
    EXPECT_EQ(list, (std::vector<int>{1, 3, 5, 0}));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(g.textMatrix(1, 7), "2");
    EXPECT_EQ(g.textMatrix(1, 8), "3");
}

}  // namespace
}  // namespace avistrel::core
