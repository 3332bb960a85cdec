// The intake per unit of gain plot ("Nutrients per Unit of Gain"): for the last growout, each day's
// intake of every nutrient per unit of live-weight gain and the day's feed cost, and the contents each
// diet would need to keep the first day's intake per unit of gain.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/grid.h"

namespace avistrel::core {

struct IntakePlot {
    // Column 0 the day's feed cost per bird; column n intake of nutrient n (of DietTable) per unit of
    // the day's gain. A day without gain holds NaN: its intake per unit of gain has no value.
    FixedArray<double, kMaxNut, kMaxDay> IntakePerGain;
    int lastDay = 0;  // the last day computed: the whole days of the final age
    Grid Grid1{"Grid1", 2, 3, 1, 0};
};

// Datain: fills the table from the last growout. Sets the start weights of the day-0 body weights.
// The contents of each day are those of the diet (or the blend of two diets on a change day) fed
// that day, diluted on the farm when dilution is on.
void Datain(DataModel& m, IntakePlot& plot);

// The list: the daily cost, then nutrients 2..NutCount of the diet table by name, in the language in use.
std::vector<std::string> intakeChoices(const DataModel& m);

// The chart's points of list item k: (day, value) for days 1..Int(FinalAge - 1) that have a value.
std::vector<std::array<double, 2>> intakeSeries(const DataModel& m, const IntakePlot& plot, int item);

// "Equalize Intake per Unit Gain": per diet from the second, its first day's intake per unit of gain
// of nutrient item and the content that would make it equal to day 1's.
void equalizeIntake(const DataModel& m, IntakePlot& plot, int item);
// Its headings in the language in use.
void headEqualizedIntake(const DataModel& m, IntakePlot& plot);

// The window's captions.
const std::vector<Caption>& intakePlotCaptions();

// Whether the age box lets the plot open: an age of at least one whole day.
bool plotDailyAllowed(const std::string& ageText);

}  // namespace avistrel::core
