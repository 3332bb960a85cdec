// The optimisation tab as it opens: the location's saved optimisation options, the start values taken
// from the current diets, the decimal separator of its ranges, and the rows of the diets in use.
#pragma once

#include <string>
#include <string_view>

#include "core/data/data_model.h"
#include "core/grid/grid.h"

namespace avistrel::core {

// Fills the start values of the optimisation grid from the current diets: per diet k its feed amount
// (row 3k - 2), energy minimum (row 3k - 1) and protein minimum (lysine minimum in the lysine mode,
// row 3k), after the grid's captions (SetOptGridHeaders). optDietText is the optimisation tab's diet count,
// taken when DietCount is 0. False when the current diets hold no diet yet (nothing but the names is
// written).
bool movecurrdiet(Grid& opt, const Grid& currFeed, DataModel& m, std::string& optDietText);

// Brings the ranges of the optimisation grid (columns 4 and 5) to the decimal separator in use; a
// current-diet grid whose numbers hold "," sets DecimalComma first.
void checkoptcomma(Grid& opt, const Grid& currFeed, DataModel& m);

enum class OptionsLoad { AlreadyHeld, DefaultHeaders, Loaded, Failed };

struct OptionsLoadResult {
    OptionsLoad outcome = OptionsLoad::AlreadyHeld;
    bool startValuesSet = false;  // movecurrdiet filled the start values
    std::string message;          // a file that could not be read, in the model's language
};

// Loads the location's optimisation options (its ".opd" file, the grid as saved whole) into the
// optimisation grid the first time the tab opens on a grid without options: the file of the listed
// location in LocationFolder (the program folder when none is set). Without a file the grid gets its
// default headers. After a load the start values come from the current diets and the ranges take the
// separator in use. A grid that holds options keeps them.
OptionsLoadResult loadOptimisationOptions(Grid& opt, const Grid& currFeed, DataModel& m,
                                          std::string_view listText, std::string& optDietText);

// Rows of diet k in the optimisation grid are 3k - 2 to 3k. After the diet count changed to n (up is
// true when it rose): the rows of diet n are in use again with the grid's own colour; the rows of
// the diets above n are greyed out.
void markOptDietRows(Grid& opt, int n, bool up);

}  // namespace avistrel::core
