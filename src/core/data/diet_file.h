// Diet files (".dts") and the reading of the main window's feed-programme grids.
#pragma once

#include <string>

#include "core/data/data_model.h"
#include "core/data/save_result.h"
#include "core/data/told.h"

namespace avistrel {
namespace core {
class Grid;
class Prompter;
}  // namespace core

// Lines per diet in a diet file, and the most diets a file holds.
inline constexpr int kDietBlockLines = 18;
inline constexpr int kMaxDietFileDiets = 5;

// What cell (r, c) of a diet grid holds as its diet file keeps it: a price with the note of a
// formulation that broke its restrictions is the price alone.
std::string dietFileCellText(const DataModel& m, const core::Grid& g, int r, int c);

// Today's date as diet files carry it: "mm/dd/yy".
std::string dietFileDate();

// Writes the formulated diets to the location's diet file (LocationFolder + DietFileName): per
// diet its name (row 0 of the current feed grid), date, cost, feed per bird and 14 nutrient levels.
SaveResult WriteDietFile(const DataModel& m, const core::Grid& gridCurrFeed, const std::string& date);

// Asks for a file name and writes the diets of a diet grid (rows 0..17 of columns 1..DietCount)
// as a diet file, each line labelled with the diet file's own label; the grid is left as it is.
SaveResult SaveGridAsText(DataModel& m, core::Prompter& prompter, const core::Grid& grid);

struct DietFileResult {
    enum class Status { Read, NotFound, Failed };
    Status status = Status::NotFound;
    int dietCount = 0;    // diets read
    std::string message;  // the missing file, or the file and line of a fault, in English
    Told told;            // the same, told for the language in use to word (toldText)
    bool read() const { return status == Status::Read; }
    void tell(Told why) {
        message = inEnglish(why);
        told = std::move(why);
    }
};

// Reads the diet file named by DietFileName (in LocationFolder unless it holds a folder) into
// DietFileLabels and DietFileValues. A file that cannot be read whole changes nothing: so does one
// that holds no diet, or that ends inside a diet before the fifth (a file cut short, whose diets
// after the cut would be lost without a word). The caller then reads the location's restrictions
// and shows the diets.
DietFileResult LoadDietFile(DataModel& m);

// Value v of diet k of the diet file read last as the diets show it (dietCellTextKept, the price
// first): empty where the file held none.
std::string dietFileValueText(const DataModel& m, int k, int v);

// The boxes of the main window that the feed-programme grids depend on.
struct FeedProgramBoxes {
    std::string liveWeightText;  // the current flock's live-weight target
    std::string calibDietText;   // the calibration flock's number of diets
};

// Reads a feed-programme grid into DietTable, DietEndAge and DietAmount: which 1 the current
// flock's grid, any other value the calibration flock's. A diet whose energy is not above 0 ends
// the programme and the diet count (DietCount or PhaseColumns) shrinks to the diets before it.
// Returns the diet count after reading, or -1 when nothing was read.
int ReadFeedProgramGrid(DataModel& m, int which, const core::Grid& grid, const FeedProgramBoxes& boxes);

}  // namespace avistrel
