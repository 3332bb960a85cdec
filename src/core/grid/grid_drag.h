// Telling a drag from a click on a grid cell, and the word splitting and list sort used with it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/grid/grid.h"

namespace avistrel::core {

// The low 16 bits of a packed mouse position (x), 0..65535.
std::int32_t LoWord(std::int32_t value);
// The high 16 bits (y), divided rather than shifted, so a value with the top bit set gives a
// negative result.
std::int32_t HiWord(std::int32_t value);

// Follows one press on a grid: press() says whether it may become a drag at all, move() reports
// each mouse move and says when the press has become a drag, release() ends it as a click and
// selects the cell under the mouse.
class DragDetector {
  public:
    explicit DragDetector(int threshold) : threshold_(threshold) {}

    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt. Only a plain left press
    // inside the selection (or on a selected row of a list-like grid), off the fixed cells, counts.
    bool press(const Grid& grid, int button, int shift, int row, int col);
    // True once the distance from the first move, |dx| + |dy|, exceeds the threshold.
    bool move(int x, int y);
    // A release before any drag: the grid selects the cell (or, list-like, only the row) under the mouse.
    void release(Grid& grid);
    bool active() const { return active_; }

  private:
    int threshold_;
    bool active_ = false;
    bool started_ = false;
    int row_ = 0;
    int col_ = 0;
    int startX_ = 0;
    int startY_ = 0;
};

// Sorts the list ascending, keeps each value once at the front (the rest set to 0) and gives the
// number kept; the grid's row of each position where a new value starts gets the running count in
// column 7 and the value in column 8 (rows or columns outside the grid are skipped).
void SortUniqueToCloudGrid(std::vector<int>& list, int& count, Grid& grid);

}  // namespace avistrel::core
