// The small files a location keeps beside its calibration and settings (stocking density, thinning
// plan, feed dilution, amino acids not tracked) and the program's lysine-ratio sets.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_model.h"
#include "core/requirements/lysine_ratio.h"

namespace avistrel::core {

inline constexpr const char* kLysineRatioFileName = kRatioFileName;

// Each reader looks for LocationFolder + LocationName + its ending. A missing file is no fault: the
// tables keep what they held after the reader's own clearing. A file that ends early or holds a
// value that is not a number (or one beyond the range of numbers) is taken as a whole or not at
// all: the tables are left as a missing file leaves them, and the result names the file and line.
// The problems are worded in the model's language.
using SideFileProblems = std::vector<std::string>;

// The end of the problem told for a side file that was not taken, as the English words it
// ("; " and text kTextSideFileNotTaken).
inline constexpr std::string_view kSideFileNotTaken = "; nothing of the file is used";

// ".den": Density(1), (2), (3) are cleared; lines 1 to 3 give the leading numbers of Density(1) to
// (3), line 4 of Density(5) and a line 5, when there is one, of Density(6).
SideFileProblems DensityIn(DataModel& m);

// ".thn": ThinType := 0; then a label, ThinType and NumThin (0 meaning all seven), and NumThin
// records of percent removed, percent males and the live weight in the display weight unit. The
// weight is kept in kg for every sex, so that the plan holds whatever the flock's sex. A count
// outside the table's seven thinnings is cut to seven and reported. Then THINSPLIT.
SideFileProblems thinin(DataModel& m);

// ".dil" (or, from earlier versions, the location's name without its blanks and ".dil"): DilutionOn :=
// false (loading a location always leaves farm dilution off); then a label, the diluting ingredient
// after the line's last comma and five rows of three values into Dilution, each held to the range of
// the dilution grid's column that shows it. An ingredient number outside the matrix is reported and
// taken as none.
SideFileProblems dilutin(DataModel& m);

// ".val": DataExt := ".val", AAIgnore(1..12) := 0; then twelve records of a name and a flag.
SideFileProblems readvalues(DataModel& m);

// "Price.txt": BirdPrice := 0; then the sale price of a bird on the first line, as "Sale Price of a
// Bird" writes it, held to the range of its box.
SideFileProblems priceIn(DataModel& m);

// The lysine-ratio sets of the program folder's ratio file: per set its name (a whole line; empty
// lines and notes, lines whose first character is "#", between sets are skipped), the number of age ranges (1
// to 5), the range labels, whose trailing number is the range's last age, and per range twelve lines whose
// third field is the ratio of that amino acid to lysine, held to the range of the ratio grid's cells. At
// most ten sets are held; a missing file, or one that does not read whole, changes nothing.
SideFileProblems ReadLysineRatio(DataModel& m, const std::filesystem::path& file);

}  // namespace avistrel::core
