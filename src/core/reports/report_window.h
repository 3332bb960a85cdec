// The report window's text face: whether it shows the flock report or the calibration values, the
// calibration values text, and the commands that change or copy the text shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/clipboard.h"

namespace avistrel::core {

// ReportKind: what the report window shows when it opens.
inline constexpr int kReportTextFace = 1;      // the flock report (or the calibration values)
inline constexpr int kReportOptimisation = 2;  // the optimisation results on tabs

// The calibration values of the location: the breeds, the growth-curve parameters of each sex and
// the energy adjustments, Tab between cells and a line feed after every line. TextBox2 is the
// location's name as the calibration tab shows it.
std::string writeReport2(const DataModel& m, std::string_view TextBox2);

// What the text face shows.
struct ReportTextFace {
    std::string caption;
    std::string text;
    bool flockReport = false;  // the text is the flock report, which comments and clearing change
};

// The language text that titles the text face: the flock report's, or the calibration values'.
int reportCaption(bool flockReport);

// The text face as "View Report" and "View Calibration Nos." open it: the flock report from the
// current-flock tab, the calibration values from any other tab.
ReportTextFace reportTextFace(const DataModel& m, int mainTab, std::string_view TextBox2);

// "View Report" and "View Calibration Nos.": the report window opens on its text face.
void CMDReport_Click(DataModel& m);
void Command8_Click(DataModel& m);

// "Clear Current": the flock report and the text shown become empty, whatever the text shown.
void clearReport(DataModel& m, ReportTextFace& face);

// "Add Comments": the answer and two line feeds go after the text shown (only the line feeds when
// the user cancels); when the text shown is the flock report, the report takes the comment too.
void addComment(DataModel& m, ReportTextFace& face, const std::optional<std::string>& answer);

// "Copy to Clipboard": the text shown goes to the clipboard, its no-break spaces as plain blanks.
void copyReportText(const ReportTextFace& face, Clipboard& clipboard);

// The target weight box over the optimisation results: "Target Wt. " and the optimisation tab's
// target weight as typed there.
std::string targetWtText(const DataModel& m, std::string_view Text9);

// The report window's buttons and the tool tip of its target weight box.
const std::vector<Caption>& reportWindowCaptions();

}  // namespace avistrel::core
