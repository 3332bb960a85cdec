// The ingredient list (numbers and names, a search by part of a name, the hand-over of a chosen
// ingredient) and the shadow-price table: the price at which each ingredient would enter each diet's
// least-cost formula.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// A whole number as the program's plain conversion writes it: a blank before a number of 0 or more.
std::string blankBeforeNumber(int n);

// The ingredient list: rows 1..IngCount hold the number and the name; the current row is left on the
// last ingredient and the top row is row 1.
void loadIngredientList(const DataModel& m, Grid& list);

// The search of the list's search box: from the row below the current row down to the last
// ingredient, the first name holding the text (letter case ignored) becomes the current and the top
// row. Nothing found: the text and " not found" are shown. Returns the row found.
std::optional<int> searchIngredientList(const DataModel& m, Grid& list, const std::string& text,
                                        Prompter& prompter);

// A double-click on row r of the list while the main window shows its test-ingredient tab: the
// ingredient goes to row 1 of both test grids. False when r is not an ingredient's row.
bool handIngredientToTests(const DataModel& m, int r, MainGrids& g);

// The same while the main window shows another tab: the ingredient goes to the current row of the
// feeds grid, whose current row then moves down (the grid grows when it must).
bool handIngredientToFeeds(const DataModel& m, int r, Grid& feeds);

// The list window's captions: the note over its search box.
const std::vector<Caption>& ingredientListCaptions();

// The main window's "Shadow Prices": the text to show instead of the table when the diets have not
// been formulated (diet 1's shadow prices add up to 0).
std::optional<std::string> shadowPricesRefusal(const DataModel& m);

// The shadow-price table: a row per ingredient (number and name, its price, its shadow price in
// each diet). A diet whose last least-cost formulation broke a restriction is headed as infeasible:
// its prices are those of a formula that does not meet its restrictions.
void fillShadowPrices(const DataModel& m, Grid& shadow);

// What the windows that show the diets' least-cost figures say of the diets whose last formulation
// broke a restriction: each one's report, naming the restriction, on a line of its own. Empty when
// every diet met its restrictions.
std::string infeasibleDietsNote(const DataModel& m);

}  // namespace avistrel::core
