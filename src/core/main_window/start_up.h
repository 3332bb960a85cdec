// The program's starting state: defaults of the growth model, the enzyme table, the locale's
// decimal separator and the start-up look of the main window's grids.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

inline constexpr const char* kEnzymeTableFileName = "VirizerEnzyme.txt";

// The flags, the carcass-part map, the growth model's default coefficients and weekly
// temperatures, and the data extension the program starts with.
void setStartValues(DataModel& model);

struct EnzymeTableResult {
    bool found = false;
    int records = 0;
    // Records with an index outside the table, and a fault that ended the reading; a file with such a
    // fault is not used at all (the table as a missing file leaves it). Worded in the model's language.
    std::vector<std::string> problems;
};

// Reads the enzyme table file when it exists: the enzyme nutrient, then records of slot, credited
// item, amino-acid basis, dose level and credit. A first value of 0 reads no records.
EnzymeTableResult readEnzymeTable(const std::filesystem::path& file, DataModel& model);

// DecimalComma from the text the locale gives for 0.2: 1 when it holds ",", 0 when it holds ".",
// the current value otherwise.
int decimalCommaOf(const std::string& pointTwoText, int current);

// The start-up headers, sizes and column widths of the main window's grids (texts from the
// language table in the current language).
void setUpMainGrids(MainGrids& grids, DataModel& model);

// The grid headings taken from the language table in the current language: the label rows of the
// current and calibration diet grids (NutShortNames) and the optimisation grid's captions
// (SetOptGridHeaders). The matrix's own nutrient names and every value stay.
void setLanguageGridHeadings(MainGrids& grids, const DataModel& model);

// After the user chose another language: the nutrient labels of that language (ApplyLanguageTexts)
// and every grid heading taken from the language table, so that the grids read in the language of
// the window's captions, as they would after the next location is loaded; the current diets' tool tip
// and the calibration numbers' tip read in that language too.
void languageChanged(MainGrids& grids, DataModel& model);

// The temperature grids' headings and week numbers " 1" to " 15"; the temperatures stay.
void setTemperatureGridHeadings(MainGrids& grids, const DataModel& model);

// Widths (twips) of the current flock's three grids for a tab of the given width: the temperature
// grid is a sliver unless it is shown.
struct CurrentGridWidths {
    int temperature = 0;
    int formula = 0;
    int feed = 0;
};
CurrentGridWidths showtempWidths(int tabWidth, bool temperaturesShown);

// Makes (row, col) the grid's current cell and colours it light yellow.
void MarkCellChangeable(Grid& grid, int row, int col);

}  // namespace avistrel::core
