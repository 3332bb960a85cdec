// The main window's boxes: the diet counts and their spin bars, the calibration diets' marks, the
// report lines the boxes add, and the explanations a double-click on a result shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_model.h"
#include "core/grid/grid.h"

namespace avistrel::core {

// Light blue of the calibration diets' cells that calibration needs.
inline constexpr Colour kCalibrationNeedsColour = rgb(164, 249, 251);

// A diet count as typed: its whole number held to 1..5 (every per-diet table holds five diets);
// nothing when the box holds no number.
std::optional<int> dietCountOf(std::string_view text);

// One step of a diet-count spin bar: the box's number less the bar's value (the bar rests at 0, its
// upper arrow gives -1), held to 1..5.
int stepDietCount(std::string_view boxText, int barValue);

// The current-diet grid's columns of the diets above n are emptied (rows 0..NutCount + 4).
void clearDietColumnsAbove(Grid& currFeed, const DataModel& m, int n);

// The programme ends with its last diet that holds an energy, 0 included: diets emptied after it
// (cleared from the grid, none moved in since, their energy cells showing nothing) are no diets, as a
// start reading the diets saved takes none of them. DietCount becomes that diet's number and the grid keeps nothing of the diets past it. A
// programme without any energy stands as it is. True when the count changed.
bool endProgrammeAtItsLastDiet(Grid& currFeed, DataModel& m);

// The calibration diets' grid once their number is set to PhaseColumns: the cells calibration needs
// (rows 3, 4, 5 and 8 of diets 1..PhaseColumns) light blue, the others the window colour; an energy
// of exactly 100 becomes 0.
void markCalibrationDiets(Grid& calibFeed, const DataModel& m);

// The line a new target (an age, else a live weight) adds to the report when the user leaves its box:
// `taken` is the box's text as the box took it, `held` what it held before the user typed in it.
// Nothing while no report is under way, nor when the box holds no number (a text it refused leaves it
// with `held`) or the same value as before, however it is written ("2,8" over "2,800").
std::optional<std::string> targetReportLine(const DataModel& m, bool ageTarget, std::string_view held,
                                            std::string_view taken);

// Explanations of the results, as the double-clicks on their boxes show them. Each item is one
// message.
std::string dietChangeAgesText(const DataModel& m);
std::string costPerBirdText(const DataModel& m, std::string_view costPerTonText);
std::string feedToGainText(const DataModel& m, std::string_view liveWeightText,
                           std::string_view costPerBirdText);
std::vector<std::string> liveWeightTexts(const DataModel& m);

}  // namespace avistrel::core
