// The current-diet grid of the current-flock tab: its fill from the formulated diets, its copy for
// the next comparison, its colours and the take-over of edited restrictions.
#pragma once

#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/diet_file.h"
#include "core/data/display_format.h"
#include "core/grid/grid.h"
#include "core/workspace/command_context.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// The diets' own values the grid shows: each diet's price and, from its energy on, the rows a diet
// file keeps (the feed row is what a run fills in). With costs given they are the diets grown.
std::vector<std::string> dietValueTexts(const Grid& currFeed);

// Marks of the restricted nutrients and of values sitting at a limit.
inline constexpr Colour kRestrictedColour = rgb(154, 255, 255);
inline constexpr Colour kAtMinimumColour = rgb(245, 152, 152);
inline constexpr Colour kAtMaximumColour = rgb(0, 0, 255);
inline constexpr Colour kWhite = rgb(255, 255, 255);
// Rows of the current-diet grid: the diet's price, the feed eaten on it, its energy; restriction
// item n sits in row n + 3.
inline constexpr int kPriceRow = kDietPriceRow;
inline constexpr int kFeedRow = 3;
inline constexpr int kEnergyRow = 4;

// Writes the formulated diets into the grid: a diet formulated without problems shows its price
// in the user's cost unit and its nutrients; any other diet shows the infeasibility note and its
// price item, and its nutrient cells keep their texts. Then marks the restricted cells.
void nutvals(Grid& currFeed, const DataModel& m);

// Colours the restricted nutrients of every diet, and the values at a minimum or maximum.
void MarkNutrientLimits(Grid& currFeed, const DataModel& m);

// Saves the formula grid (fillformgrid), then copies the current-diet grid's rows 0..NutCount + 2
// (every row of the diets) and columns 0..DietCount into the hidden gridsaver.
void GridSave(MainGrids& g, const DataModel& m);

// Once a first Current Calc has filled the baseline, clears the colours of every diet's nutrient
// cells and marks them again against the limits (MarkNutrientLimits), so that after every run or
// edit the marks show the values in the grid. The current cell stays where it was.
void checkgrid(Grid& currFeed, const DataModel& m, const GridBaselineTable& baseline);

// Gives the nutrient cells without a minimum or a maximum the grid's own background colour.
void colorGrid(Grid& currFeed, const DataModel& m);

// Empties the rows past the last nutrient of the matrix in force (names, values and colours), which
// another matrix may have filled.
void clearRowsPastNutrients(Grid& currFeed, const DataModel& m);

// Takes the edited restriction table (names, minimums, maximums) into the working one; a changed
// minimum is also written into the grid.
void diet_save1(Grid& currFeed, DataModel& m);

}  // namespace avistrel::core
