// The carcass-data window: the bird of the last Current Calc divided into carcass parts (current and
// optimised), its parts and value over the last days of the growout, the daily growth table, and the
// part-weight recalibration from weights measured at the plant.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// How the window was opened.
inline constexpr int kCarcassTreeMode = 0;  // "Carcass Yield" or "Calibrate Carcass Yield"
inline constexpr int kDailyGrowthMode = 1;  // "Daily Weights and Intakes"
// Columns of GridCurrCarc in the recalibration mode.
inline constexpr int kActualCol = 4;
inline constexpr int kNewPredictCol = 5;
// Rows of GridbyAge above the part rows.
inline constexpr int kByAgeFirstPartRow = 6;
// Back colours of the Age cells of each diet phase, diets 1..5.
inline constexpr Colour kPhaseColours[5] = {0xC080FF, 0xFFFF97, 0xA8FFFF, 0xC080FF, 0x80FF80};

struct CarcassDataWindow {
    int FormMode = kCarcassTreeMode;
    bool calibrationMode = false;  // opened by "Calibrate Carcass Yield": actual weights typed in
    Grid GridCurrCarc{"GridCurrCarc", 24, 4, 1, 0};
    Grid GridOptCarc{"GridOptCarc", 24, 4, 1, 0};
    Grid GridbyAge{"GridbyAge", 12, 12, 1, 1};
    Grid GridDaily{"GridDaily", 4, 10, 1, 1};
    std::string Label2;            // where the daily growth table comes from
    std::string dailyFileName;     // the daily growth file read last
    bool dailyFileRead = false;    // the daily growth table comes from that file
    int lastDailyDay = 0;          // the last day it held
    double shownBreastGrams = -1;  // the breast muscle weight tab 0 was built from
    bool loaded = false;           // a Current Calc was there to show
    int tab = 0;                   // the tab the window opens on
};

// Form_Load: nothing but "Run the Current Calc first" when the market age box is empty; otherwise
// the captions, the trees, the weights by age, the daily growth table and the tab to open on.
// marketAgeText is the main window's market age box.
void loadCarcassData(DataModel& m, CarcassDataWindow& w, std::string_view marketAgeText, Prompter& prompter);

// Share of the pectoral weight that is the major breast muscle, from the pectoral percentage of live
// weight; 0 when the share is not positive (no split is shown then).
double breastMajorShare(double pectoralPercent);

// Value of one bird of the flock's sex on `day` (0..100): each customer part's member weights times
// the part's value per kg. 0 without customer parts or for a day outside the tables.
double FNbirdbyage(const DataModel& m, int day);

// Part names of the standard tree (23 rows) or the customer tree into columns 0 and 2.
void stdcarcfill(const DataModel& m, Grid& g);
void customercarcfill(const DataModel& m, Grid& g);

// Weights of tab 0 at market age, and the whole of tab 2 (days D - 8 .. D + 1, D the whole market age).
void loadwts(DataModel& m, CarcassDataWindow& w, double marketAge);
// Tab 1 from the optimised run's part weights at its market day.
void loadopt(const DataModel& m, CarcassDataWindow& w, double marketAge);
// True when tab 0 no longer shows the part weights of the last run (the window refreshes on focus).
bool carcassWeightsStale(const DataModel& m, const CarcassDataWindow& w);

// Actual weights typed in column "Actual": A(p, 0) the part total, A(p, j) member j; 0 for empty.
using ActualWeights = FixedArray<double, 16, 6>;
ActualWeights readActualWeights(const DataModel& m, const Grid& g);

// The split adjustment of customer part p from its measured members. Ratios that are undefined (no
// actual total, no predicted weight, nothing left for the unmeasured members) are skipped; the
// return is false when something of the part was skipped.
bool carcSplitCalc(DataModel& m, int p, const ActualWeights& A);

struct RecalibrationOutcome {
    int passes = 0;                    // growth runs completed (8 when all went well)
    bool growthFailed = false;         // a growth run failed; the passes stopped there
    std::vector<std::string> skipped;  // names of the customer parts not fully adjusted
};
// "Adjust Values": eight passes of adjusting PartAdj for males and females and re-growing the
// flock, then the new predictions in column "New Predict". Tells the user of skipped parts and of a
// failed growth run.
RecalibrationOutcome Commandcal_Click(DataModel& m, CarcassDataWindow& w, Prompter& prompter);

// One line of the daily growth file: the day and its twelve values.
struct DailyGrowthRow {
    int day = 0;
    double values[12] = {};
};
// Reads the daily growth file. Lines after the two heading lines that hold no day are skipped; a line
// with a day but a missing or unreadable value throws FileError naming file and line.
std::vector<DailyGrowthRow> readDailyGrowthFile(const std::filesystem::path& file);

// The daily growth tab: captions, the rows of the location's daily growth file (days beyond the grid
// are left out) and the Age cells shaded by diet phase.
void loadDailyGrowth(const DataModel& m, CarcassDataWindow& w, double marketAge, Prompter& prompter);

// Shades the Age cells of each diet phase, within the grid's rows.
void shadeDietPhases(const DataModel& m, Grid& g);

// The window's headings, row captions and note in the language in force, where the window shows them
// (a change of language while it is open).
void labelCarcassData(const DataModel& m, CarcassDataWindow& w);

// Instructions shown by "Show Info".
std::string recalibrationInstructions(const DataModel& m);

const std::vector<Caption>& carcassDataCaptions();

}  // namespace avistrel::core
