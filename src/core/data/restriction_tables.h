// The two copies of the matrix and restrictions (working side and editing side), the editors' grids
// filled from them and read back, the nutrient labels of the main window's grids, and the width of the
// second named nutrient's restriction that a moved minimum carries along.
#pragma once

#include <string>

#include "core/data/data_model.h"
#include "core/grid/grid.h"

namespace avistrel {

// Background of a restriction cell that holds a bound.
inline constexpr core::Colour kBoundColour = core::rgb(250, 225, 210);
inline constexpr core::Colour kNoBoundColour = core::rgb(255, 255, 255);

// Empties the editing side: ImpIngPrice, ImpIngName, ImpNutName, ImpNutMatrix and the edited bounds
// (NutRestrictEdit, IngRestrictCopy) of diets 1..5.
void ClearRestrictionArrays(DataModel& m);

// Copies the working side to the editing side for dietCount diets (the number in the main window's
// diet-count box, which becomes DietCount): counts, ingredient bounds, names, prices and levels; then
// CopyNutrientBounds.
void PrepareRestrictionDiets(DataModel& m, int dietCount);

// Copies the nutrient bounds of diets 1..DietCount to the editing side and gives the editing side the
// working nutrient names. A nutrient among the first 15 without a name of its own takes its name in
// the language in use.
void CopyNutrientBounds(DataModel& m);

// Fills the matrix editor's grid (row 0: the price column's caption and the nutrient names; then per
// ingredient its name, price and nutrient levels, nutrient j in column j) and the ingredient
// restriction editor's grid (per diet k a minimum and a maximum column, 2k - 1 and 2k), from the
// editing side when formMode is below 2, else from the working side; then labels the current-feed grid.
void ShowRestrictionTables(DataModel& m, int formMode, core::Grid& gridImport, core::Grid& gridRestrict,
                           core::Grid& gridCurrFeed);

// Reads the matrix editor's grid back into the editing side and, when it shows the working side
// (formMode 2 or above), into the working matrix; then the bounds of the restriction editor's grid
// into both ingredient restriction tables. Names end at the first empty name cell; cells without a
// number read as 0.
void ReadRestrictionGrid(DataModel& m, int formMode, const core::Grid& gridImport,
                         const core::Grid& gridRestrict);

// Copies the working ingredient bounds to the editing side, takes dietCount as DietCount and fills the
// restriction editor's grid with a minimum and a maximum column per diet.
void ShowRestrictionBounds(DataModel& m, int dietCount, core::Grid& gridRestrict);

// The heading of the restriction editor's column of diet `diet` and kind kMin or kMax, in the
// language in use ("Diet  1 MIN Restrict.").
std::string restrictionBoundHeading(const DataModel& m, int diet, int kind);

// Every caption of the optimisation grid, its one source whenever the grid is set up, the language
// changes, the matrix changes, its start values come from the current diets or its inputs are read:
// the column headings, and for diet k (1..5) its label in column 0 of rows 3k - 2 to 3k and in
// column 1 what each row holds: the feed amount label, then energy and protein (lysine in the
// lysine mode) named as the current-diet grid names them, by the matrix's nutrients 2 and 3 (6),
// or by the language while no matrix is loaded. The grid shows them through nutrientNameShown.
void SetOptGridHeaders(const DataModel& m, core::Grid& gridOpt);

// Puts nutrient n's name in column 0 of row n + 2 of a feed grid, n = 2..NutCount (row 3 is the feed
// amount's, captioned by the main window).
void SetMainGridNutrientNames(const DataModel& m, core::Grid& feedGrid);

// Keeps in DietDelta, per diet 1..5, the width (maximum minus minimum) of the restriction of item 2:
// from the edited restrictions when diet 1 has a minimum there, replaced by the working restrictions
// when diet 1 has a minimum there. A width of 0 becomes 0.01 and a negative width 0.
void CalcDietDeltas(DataModel& m);

// Moves the maximum along with the minimum of one diet by its stored width: the maximum of item 5
// (lysine) in the lysine mode, else of item 2. A width of 0 or below changes nothing.
void ApplyDietDelta(DataModel& m, int diet);

}  // namespace avistrel
