// The flock-definition window's thinning tab: no change, a split of the females or a plan of up to
// seven catches, shown in a grid and saved to the location's thinning file.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// Options of the thinning tab (optThinType).
inline constexpr int kNoThinning = 0;
inline constexpr int kSplitFlock = 1;
inline constexpr int kThinFlock = 2;
// The plan tables hold rows 1..7.
inline constexpr int kMaxCatches = kMaxThin - 1;

// What the thinning tab shows. The model's plan changes only when the tab is confirmed with OK, so
// closing the window any other way leaves the flock as it was.
struct ThinningTab {
    int typeChoice = kNoThinning;      // optThinType
    bool splitAllowed = true;          // a split takes the females of a mixed flock only
    std::string txtSplitAge;           // split weight, display weight unit
    int countIndex = kMaxCatches - 1;  // cmbNumThinnings: list position, the count less one
    // Live weight (display unit), percent of the placed birds removed, percent males among them.
    Grid vsFlexgrid1{"vsFlexgrid1", kMaxCatches + 1, 3, 1, 0};
    double PercentFlock = 100;  // percent of the placed birds left after the plan's catches
    // A number the tab shows of the plan, and the plan's value behind it (a weight in kg): a box or
    // cell left as shown keeps the plan's value, not the rounded one its text reads as.
    struct Shown {
        std::string text;
        double value = 0;
    };
    std::array<std::array<Shown, 3>, kMaxThin> shownPlan{};  // by row and column of the grid
    Shown shownSplit;

    int count() const { return countIndex + 1; }
    // The grid is for typing only while thinning is chosen.
    bool gridOn() const { return typeChoice == kThinFlock; }
    bool splitWeightOn() const { return typeChoice == kSplitFlock; }
};

// The window's load: the stored type (a split of a single-sex flock becomes none), the count (0
// stored means seven) and the grid from the plan.
void loadThinningTab(DataModel& m, ThinningTab& tab);
// The catches grid's headings in the language in force; the load sets them, and the window again on a
// change of language.
void labelThinningTab(const DataModel& m, ThinningTab& tab);

// A count chosen in the list: the grid takes that many rows, refilled from the stored plan.
void chooseCatchCount(const DataModel& m, ThinningTab& tab, int countIndex);

// After a percentage is typed: PercentFlock from the removals of the rows in use. False, with
// "The Flock Numbers leave no Birds", when no birds would be left.
bool checkBirdsLeft(const DataModel& m, ThinningTab& tab, Prompter& prompter);

enum class ThinningSave {
    Saved,       // the plan is the flock's and its file is written
    Refused,     // the user was told why; the window stays open and the flock is unchanged
    NotWritten,  // the plan is the flock's but its file could not be written (the user was told)
};

// OK on the thinning tab: checks the plan, makes it the flock's (ThinType, NumThin, ThinPlan,
// ThinLiveWt in kg for every sex), runs THINSPLIT and writes the location's thinning file.
ThinningSave saveThinningTab(DataModel& m, const ThinningTab& tab, Prompter& prompter);

// The location's thinning file: LocationFolder, LocationName, ".thn".
std::filesystem::path thinningFilePath(const DataModel& m);

// Writes the thinning file: "Thinning Control ," with the type and count, then the seven plan rows
// (percent removed, percent males, live weight in the display unit) in print zones. Throws FileError.
void writeThinningFile(const DataModel& m, const std::filesystem::path& file);
// The lines writeThinningFile writes. Each value is written with as many digits as it takes to come
// back as the flock holds it, four where they do.
std::vector<std::string> thinningFileLines(const DataModel& m);
// The flock's plan made what its thinning file, written in weight unit fileWeightUnit, gives back:
// the same but for a weight that does not convert back to the very same double.
void thinningAsItsFileGivesItBack(DataModel& m, int fileWeightUnit);

const std::vector<Caption>& flockDefinitionCaptions();

}  // namespace avistrel::core
