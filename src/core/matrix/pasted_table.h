// A table pasted from a spreadsheet into the matrix editor: which way its ingredient names run, and
// its names and values written into the editor's grid with the ingredients by row.
#pragma once

#include <string_view>

#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/matrix/matrix_editor.h"

namespace avistrel::core {

// The two ways a table's ingredient names run.
inline constexpr int kNamesDownFirstColumn = 1;
inline constexpr int kNamesAlongTopRow = 2;

// The clipboard's table as a grid of its own size (no fixed rows or columns).
Grid tableFromText(std::string_view text);

// Guesses which way the ingredient names run: the names the program knows for its nutrients ("Price",
// energy, protein, the amino acids) stand in the header the nutrients run along. The first row wins
// a tie: most spreadsheets keep their ingredients down the first column.
int finddirection(const Grid& table, const DataModel& m);

// Asks "Are Ingredient Names in the first Column  (1) or in the top Row(2)" (the guess offered) and
// writes the table into the editor's grid from its layout offset: its header row (the price, then the
// nutrients, at most 121 columns) and one row per ingredient up to the first empty name (at most
// 100). The values go through the paste check as any paste does. False, and the grid unchanged, when
// the user cancels or answers neither 1 nor 2.
bool writedirect(const Grid& table, MatrixEditor& e, const DataModel& m, Prompter& prompter);

}  // namespace avistrel::core
