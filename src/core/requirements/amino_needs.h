// The daily amino-acid needs of the last growth run by sex, and the amino acid that limited growth
// on each day.
#pragma once

#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/workspace/command_context.h"

namespace avistrel::core {

// The age column's colour while diet d (1..5) is fed.
Colour dietPhaseColour(int diet);

// The needs window: a grid per sex (row 0 the amino-acid names, column 0 the age), the list's
// choice (0 males, 1 females) and the note of the file the needs were saved to.
struct AANeedsView {
    Grid GridMales{"GridMales", 2, 14, 1, 1};
    Grid GridFemales{"GridFemales", 2, 15, 1, 1};
    int Combo1 = 0;
    std::string Label2;
};

// Opening: market age m (the main window's age box) gives m + 3 rows and the ages 1..m + 1 (never
// past day 100); each sex's needs where the run recorded them for that sex; the age cells coloured by
// the diet fed, never beyond the grid's rows or the diets in use. The names come from column 0,
// rows 6..17, of the current-diet grid.
void AANeedsLoad(const DataModel& m, const Grid& currFeed, double marketAge, AANeedsView& v);

// The needs window's words in the language in force: the age columns' heading and the note of the
// file the needs were saved to. Opening sets them, and the window again on a change of language.
void labelAANeeds(const DataModel& m, AANeedsView& v);

// The limiting-amino-acid window's table: per day 1..the market age, the day, the amino acid that
// limited growth (empty on a day none did), the diet fed and how far that amino acid met its need.
void LimitingAALoad(const DataModel& m, double marketAge, Grid& gridAA);
// Its day and diet names in the language in force (LimitingAALoad sets them; the window again on a
// change of language).
void labelLimitingAA(const DataModel& m, Grid& gridAA);

// The menu's check: the results of a Current Calc of the diets shown are on show.
bool limitingAAAvailable(const CurrentFlockValues& values);

// The needs window's captions.
const std::vector<Caption>& aaNeedsCaptions();

}  // namespace avistrel::core
