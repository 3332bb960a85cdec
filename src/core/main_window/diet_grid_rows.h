// The rows of the diet grids that hold the diets' nutrients: the minimum a nutrient cell takes, and
// the rows following the nutrients of another matrix.
#pragma once

#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/text_ids.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// A number typed into a nutrient cell (row 4 on) of a diet formulated at least cost becomes that
// diet's minimum of the nutrient. One above the diet's maximum of it could never be met, and the
// restriction file would keep a pair its reader refuses: the user is told (the diet, the nutrient as
// the grid names it, both limits) and false returned, so that the cell keeps what it showed.
bool dietMinimumTaken(const DataModel& m, int row, int col, double value, Prompter& prompter);

// The names of the matrix's nutrients by their number (1..NutCount; 0 unused): what the rows of the
// diet grids stand for, kept before another matrix is read.
std::vector<std::string> dietRowNames(const DataModel& m);

// After another matrix is read (before names its nutrients as dietRowNames did before it): each
// nutrient row of a diet grid (row n + 2 for nutrient n) takes the name of the nutrient now in its
// place and the cells, texts and colours, that the row of that name held; a nutrient the grid had
// no row for gets empty cells, and the rows past the last nutrient are emptied.
void carryDietRowsByName(Grid& feed, const DataModel& m, const std::vector<std::string>& before);

}  // namespace avistrel::core
