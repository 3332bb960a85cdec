// The amino acids of a diet following its protein, lysine or methionine in proportion: the three
// ratio boxes of the current-flock tab, the adjustment of the diet's minimums after a least-cost
// edit and the scaling of the given diets' amino acids.
#pragma once

#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// The nutrient the other amino acids follow, and where it sits: restriction item and current-diet
// grid row (row = item + 3).
enum class RatioReference { None, Protein, Lysine, Methionine };
inline constexpr int kProteinItem = 2;
inline constexpr int kLysineItem = 5;
inline constexpr int kMethionineItem = 10;
inline constexpr int kProteinRow = kProteinItem + 3;
inline constexpr int kLysineRow = kLysineItem + 3;
inline constexpr int kMethionineRow = kMethionineItem + 3;

// The amino acids follow: items 3..14 of a diet (grid rows 6..17).
inline constexpr int kFirstRatioItem = 3;
inline constexpr int kLastRatioItem = 14;

// Colours: a protein limit given back, one given back without a minimum, and the optimisation's
// protein option while amino acids follow lysine or methionine.
inline constexpr Colour kRestoredProteinColour = rgb(160, 220, 250);
inline constexpr Colour kNoProteinColour = rgb(250, 130, 130);
inline constexpr Colour kRatioOptionColour = 0xA8FFFF;

// The reference of the box ticked (the boxes exclude each other; protein wins, then lysine).
RatioReference ratioReference(bool proteinBox, bool lysineBox, bool methionineBox);

// The grid row whose edit moves the amino acids for that reference (0 for None).
int ratioRow(RatioReference reference);

// After the least-cost edit of the reference's row in a diet's column: the diet's other amino-acid
// cells follow the new value in the proportions of the last calculation (DietTable), and their
// minimums follow the reference's new minimum over its level. Says "Run Current Calc First" when the
// diet has no calculated protein, "No previous value for Lysine found" when it has no calculated
// lysine to ratio to, and then changes nothing. A diet outside 1..DietCount changes nothing.
void ProteinAdj(DataModel& m, Grid& currFeed, int diet, RatioReference reference, Prompter& prompter);

// After an edit of cell (row, col) in the given-cost mode: when the row is the reference's, every
// amino acid of that diet becomes its level before the edit times the new over the old reference
// value. A value of 0, an old value of 0, another row or a column outside the diets changes nothing.
void AAadjNo(const DataModel& m, Grid& currFeed, int row, int col, RatioReference reference);

// The protein box clicked: protein limits parked by the lysine or methionine box come back to every
// diet, with their cells coloured as given back. The grid is then recoloured by the caller.
void Check2_Click(DataModel& m, Grid& currFeed);

// The lysine or methionine box clicked: when ticked, the protein limits of every diet are parked (once,
// however often the boxes change) and cleared, so that the amino acids alone set the protein.
void Check3_Click(DataModel& m, bool checked);
void Check5_Click(DataModel& m, bool checked);

}  // namespace avistrel::core
