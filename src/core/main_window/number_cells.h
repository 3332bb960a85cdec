// The grid cells that take a number, by grid: the rule of each such cell, and the check of a text
// typed into one. A cell that takes any text (names, labels) has no rule.
#pragma once

#include <optional>
#include <string_view>

#include "core/data/data_model.h"
#include "core/data/number_field.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// The rule of cell (row, col) of the grid, named by its column heading and its row's first cell; none
// for a cell that takes any text or a grid without number cells.
std::optional<NumberField> numberCellField(const DataModel& m, const Grid& grid, int row, int col);

// A text typed into a cell: true when the cell may take it; otherwise the user is told the cell's name
// and range and the cell keeps its text.
bool typedCellTaken(const DataModel& m, const Grid& grid, int row, int col, std::string_view text,
                    Prompter& prompter);

}  // namespace avistrel::core
