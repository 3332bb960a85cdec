// The flock report that every Current Calc extends, and the location's daily growth file: weights,
// feed and cost by day and sex of the flock just grown.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/save_result.h"

namespace avistrel::core {

// The main window's box texts that the report shows, as the run left them.
struct FlockReportBoxes {
    std::string List1;           // the location
    std::string ComboCurrSex;    // the flock's sex
    std::string textCurrLivewt;  // the flock's live weight
    std::string Text6;           // its age
    std::string Text8;           // its cost per bird
    std::string TextCurrFG;      // its feed to gain
};

// The flock's sex (0 mixed, 1 males, 2 females) as the sex lists show it.
std::string flockSexText(const DataModel& m, int sex);

// Starts the report: a title with the location and the date (as the windows show dates), the flock's
// summary, the catches of a split or thinned flock, and its cost and feed to gain.
void newreport(DataModel& m, const FlockReportBoxes& boxes, std::string_view date);

// Adds the flock's summary (and the diluting ingredient's amount while the feed is diluted on the
// farm) to the report.
void OLDReport(DataModel& m, const FlockReportBoxes& boxes);

// The results of the flock just grown, as the printed Current Calc shows them under the report: its
// live weight, age and feed to gain, and its cost per bird with what that cost holds (the feed, the
// chick, the milling and hauling), so that it is not taken for the formulas' ingredient costs alone.
// A box left empty (the calibration flock has no cost) leaves its value out.
std::string flockResultsText(const DataModel& m, const FlockReportBoxes& boxes);

// The daily growth file of the location: its name, a heading, then a line per day of the growout
// from day 1 to the market day, while the flock's own sex has weight: the day, then live weight,
// feed intake, feed eaten so far and feed cost per weight, each for males, females and the mixed
// flock, in the user's weight unit, Tab before each value.
std::vector<std::string> dailyFileLines(const DataModel& m);

// The location's daily growth file: the location's name and "Daily.txt", in the location's folder.
std::filesystem::path dailyFilePath(const DataModel& m);

// Writes the daily growth file (replacing the old one only once the new one is complete). Nothing is
// written, and the result is Cancelled, while no location is chosen.
SaveResult writeDailyFile(const DataModel& m);

// Today's date as the report's title shows it: in the locale's order (showToday).
std::string reportDate(const DataModel& m);

}  // namespace avistrel::core
