// The grid cells that take a number, by grid: the rule of each such cell, and the check of a text
// typed into one. A cell that takes any text (names, labels) has no rule.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/number_field.h"
#include "core/grid/grid.h"
#include "core/grid/grid_commands.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// The rule of cell (row, col) of the grid, named by its column heading and its row's first cell; none
// for a cell that takes any text or a grid without number cells.
std::optional<NumberField> numberCellField(const DataModel& m, const Grid& grid, int row, int col);

// A text typed into a cell: the text the cell takes, or none, when the user is told the cell's name
// and range and the cell keeps its text. A number taken is written as the grid writes its own numbers
// (the restriction grids in five significant digits, "2,8000"), or plainly where the grid has no one
// way or its way would change the number; always with the decimal separator in force, so that "1.5"
// typed with a decimal comma is kept as "1,5". A blank is kept as typed.
std::optional<std::string> typedCellTaken(const DataModel& m, const Grid& grid, int row, int col,
                                          std::string_view text, Prompter& prompter);

// The cells a paste is about to write: for each, whether its cell may take its text (a number taken
// is written as typedCellTaken keeps it). The user is told once about all the cells refused, each
// named with its range (the first few, then how many more); those cells keep their text.
std::vector<bool> pastedCellsTaken(const DataModel& m, const Grid& grid, std::vector<PastedCell>& cells,
                                   Prompter& prompter);

// The rule of a grid whose number cells move with its state (where its names stand): the field of
// cell (row, col), named as the user sees it, or none for a cell that takes any text.
using OwnCellRule = std::function<std::optional<NumberField>(int row, int col)>;

// While it lives, the grid's cells follow its own rule rather than the rules kept by grid name.
class OwnNumberCells {
  public:
    OwnNumberCells(const Grid& grid, OwnCellRule rule);
    ~OwnNumberCells();
    OwnNumberCells(const OwnNumberCells&) = delete;
    OwnNumberCells& operator=(const OwnNumberCells&) = delete;

  private:
    const Grid* grid_;
};

}  // namespace avistrel::core
