// Telling a drag from a click on a grid cell, and the word splitting and list sort used with it.
#include "core/grid/grid_drag.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace avistrel::core {

std::int32_t LoWord(std::int32_t value) { return value & 65535; }

std::int32_t HiWord(std::int32_t value) { return value / 65536; }

bool DragDetector::press(const Grid& grid, int button, int shift, int row, int col) {
    active_ = started_ = false;
    if (button != 1 || shift != 0) return false;
    if (!grid.inside(row, col) || row < grid.fixedRows() || col < grid.fixedCols()) return false;
    if (grid.selectionMode() == SelectionMode::ListBox) {
        if (!grid.isRowSelected(row)) return false;
    } else {
        const int r1 = std::min(grid.row(), grid.rowSel()), r2 = std::max(grid.row(), grid.rowSel());
        const int c1 = std::min(grid.col(), grid.colSel()), c2 = std::max(grid.col(), grid.colSel());
        if (row < r1 || row > r2 || col < c1 || col > c2) return false;
    }
    active_ = true;
    row_ = row;
    col_ = col;
    return true;
}

bool DragDetector::move(int x, int y) {
    if (!active_) return false;
    if (!started_) {
        started_ = true;
        startX_ = x;
        startY_ = y;
        return false;
    }
    if (std::abs(x - startX_) + std::abs(y - startY_) > threshold_) {
        active_ = false;
        return true;
    }
    return false;
}

void DragDetector::release(Grid& grid) {
    if (!active_) return;
    active_ = false;
    if (!grid.inside(row_, col_)) return;
    if (grid.selectionMode() == SelectionMode::ListBox) {
        for (int r = 0; r < grid.rows(); ++r) grid.setRowSelected(r, r == row_);
    } else {
        grid.select(row_, col_, row_, col_);
    }
}

void SortUniqueToCloudGrid(std::vector<int>& list, int& count, Grid& grid) {
    std::sort(list.begin(), list.end());
    std::vector<int> unique;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0 && list[i] == list[i - 1]) continue;
        unique.push_back(list[i]);
        const int row = static_cast<int>(i);
        if (grid.inside(row, 8)) {
            grid.setTextMatrix(row, 7, std::to_string(unique.size()));
            grid.setTextMatrix(row, 8, std::to_string(list[i]));
        }
    }
    count = static_cast<int>(unique.size());
    std::fill(list.begin(), list.end(), 0);
    std::copy(unique.begin(), unique.end(), list.begin());
}

}  // namespace avistrel::core
