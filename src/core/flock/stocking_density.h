// The flock-definition window's economics tab: what the stocking density and the days between
// flocks are worth, by growing the flock at five densities and pricing each growout.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/number_field.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// Rows of GridDensity.
inline constexpr int kDensityRecalcRow = 1;
inline constexpr int kDensityFirstSweepRow = 3;  // densities base - 2 steps .. base + 2 steps
inline constexpr int kDensityDaysRow = 10;       // days between flocks - 2 .. + 2
inline constexpr int kDensitySweepSize = 5;
// Back colour of the row of the most profitable density.
inline constexpr Colour kBestDensityColour = rgb(192, 255, 192);

// The boxes of the tab as typed, and the results grid.
struct DensityTab {
    std::string txtBirdNo;    // birds per square metre of the calibration
    std::string txtDaysOpen;  // average days between flocks
    std::string txtBVal;      // value of an average bird
    std::string TextAddcost;  // added cost per bird, without the chick cost
    std::string TextNoBirds;  // density step
    std::string Label5;       // the added cost's label
    Grid GridDensity{"GridDensity", 15, 5, 1, 1};
    int bestRow = 0;  // the sweep row of the most profitable density, 0 before a sweep
};

// One growout of the sweep.
struct DensityPoint {
    double density = 0;  // birds per square metre
    double profit = 0;   // per square metre and year
    double flocksPerYear = 0;
    double marketAge = 0;
    double feedGain = 0;
};

struct DensitySweep {
    DensityPoint points[kDensitySweepSize];
    int grown = 0;  // growouts that succeeded, in sweep order
    bool completed() const { return grown == kDensitySweepSize; }
};

// The window's load: the added cost's label, the grid's headings and, with a calibration density,
// the boxes from the flock's density record.
void loadDensityTab(const DataModel& m, DensityTab& tab);
// The added cost's label (whether the chick cost is added), the grid's headings and the units after
// the swept densities and days in the language in force; the load sets them, and the window again on
// a change of language.
void labelDensityTab(const DataModel& m, DensityTab& tab);

// The rules of the tab's five boxes, which the density file is held to as well: birds per square
// metre 0 to 100 (0: none), days between flocks 0 to 365, the bird's value and the added cost 0 to
// 1000000, the density step 0 to 50. A blank box is 0.
enum class DensityBox { Birds = 0, DaysOpen, BirdValue, AddedCost, Step };
const NumberField& densityBoxField(DensityBox box);

// The record's inputs from the boxes: Density(1), (2), (3), the added cost (Density(5) adds the chick
// cost to it) and, when withStep, the step Density(6). Numbers may carry a decimal comma. A box that
// is not a number of its range is told and nothing is kept (false). For a sweep (forSweep) the
// density must be at least 1 bird per square metre, and two steps below it too.
bool readDensityBoxes(DataModel& m, const DensityTab& tab, bool withStep, Prompter& prompter,
                      bool forSweep = false);

// ReCalculate: one growout at the calibration density into row 1, then the sweep. Refused, with
// "Run Current Calc First", while the market-age box is empty or 0, and with the box's message while
// a box does not hold a number of its range. The density in use is what it was
// before, whatever the sweep grew.
DensitySweep recalculateDensity(DataModel& m, DensityTab& tab, std::string_view marketAgeText,
                                Prompter& prompter);

// Evaluate Density: growouts at the calibration density and two steps either side, each priced and
// written to the location's density report, then the days-between-flocks table worked from the
// middle growout. A failed growout ends the sweep with a message; the rows grown stay. The density in
// use and the final age are put back afterwards.
DensitySweep evaluateDensity(DataModel& m, DensityTab& tab, std::string_view marketAgeText,
                             Prompter& prompter);

// The days table (rows 10..14) from the market age, the middle density's profit per square metre and
// year and the record's days between flocks and calibration density.
void fillDaysSweep(const DataModel& m, DensityTab& tab, double marketAge, double middleProfit);

// Use a Different Density: asks for the density in use (none while the calibration box is 0); a
// density other than 0 stays in force after the window closes. An answer that is not a density of
// the birds box's range is told and changes nothing.
void useDifferentDensity(DataModel& m, const DensityTab& tab, Prompter& prompter);

// OK on the economics tab: the boxes into the record and the location's density file. False when a
// box was refused or the file could not be written (the user was told).
bool saveDensityTab(DataModel& m, const DensityTab& tab, Prompter& prompter);

// What the tab's commands write of the flock's density record besides the density in use: kept
// when the window opens and put back when it closes without saving the tab, so that a sweep tried
// and cancelled leaves no density of its own for the next run.
struct DensityKept {
    Dbl<6> density;
    double addedCost = 0;
};
DensityKept keepDensityRecord(const DataModel& m);

// The window closes: with `cancelled` (the tab not saved) the record as it was kept, all but the
// density in use; then the density in use goes back to none unless the user fixed one.
void closeDensityTab(DataModel& m, const DensityKept* cancelled = nullptr);

// The location's density file (LocationName + ".den") and density report (+ "Density.txt").
std::filesystem::path densityFilePath(const DataModel& m);
std::filesystem::path densityReportPath(const DataModel& m);

// The five lines of the density file: each box as typed (decimal comma made a point) and its label.
std::vector<std::string> densityFileLines(const DataModel& m, const DensityTab& tab);

// The report block of one growout: the density, the column titles and a line per day grown.
void appendDensityReport(const DataModel& m, std::vector<std::string>& lines);

const std::vector<Caption>& densityTabCaptions();

}  // namespace avistrel::core
