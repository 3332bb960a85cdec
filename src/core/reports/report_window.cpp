// The report window's text face and its commands.
#include "core/reports/report_window.h"

#include <algorithm>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/main_window/current_calc.h"

namespace avistrel::core {

// Builds tab-separated text: the breed line followed by TextBox2, the headings, one row of B0 to
// B3 for each sex, then the two energy adjustments.
std::string writeReport2(const DataModel& m, std::string_view TextBox2) {
    // An index outside the name table shows the nearest entry, the first or the last, instead of
    // reading beyond it.
    auto breed = [&m](int b) { return m.BreedNames(std::clamp(b, 0, decltype(m.BreedNames)::upper())); };
    // One name when both sexes are of the same breed.
    std::string breeds = breed(m.BreedMale);
    // The breeds are compared by index, not by name.
    if (m.BreedFemale != m.BreedMale) breeds += " / " + breed(m.BreedFemale);
    std::string t = langTextWith(m, kTextCalibrationValuesFor, {breeds});
    t += "\t";
    t += TextBox2;
    t += '\n';
    // The tab goes before each heading except the first, so the line neither starts nor ends with
    // one.
    for (int heading : {kTextSexHeading, kTextInitialWtG, kTextTimeEffect, kTextMaxWtKg, kTextLinearGrowth}) {
        if (heading != kTextSexHeading) t += '\t';
        t += langText(m, heading);
    }
    t += '\n';
    t += "\tB0\t\tB1\t\tB2\t\tB3\n";
    for (int s = kMales; s <= kFemales; ++s) {
        t += langText(m, s == kMales ? kTextMales : kTextFemales);
        t += '\t';
        for (int p = 0; p <= 3; ++p) {
            if (p > 0) t += "\t\t";
            t += showNumber(m, m.GrowthParam(s, p), "#.####0");
        }
        t += '\n';
    }
    t += langText(m, kTextEnergyAdjustmentMales) + "\t" + showSig5(m, m.MaintAdj(1)) + "\n";
    t += langText(m, kTextEnergyAdjustmentFemales) + "\t" + showSig5(m, m.MaintAdj(2)) + "\n";
    return t;
}

int reportCaption(bool flockReport) {
    return flockReport ? kTextCurrentReport : kTextCurrentCalibrationValues;
}

// The main window's tab decides the face. The flockReport flag set here picks the caption and the
// text, and later tells addComment whether to keep what was added.
ReportTextFace reportTextFace(const DataModel& m, int mainTab, std::string_view TextBox2) {
    ReportTextFace face;
    face.flockReport = mainTab == kCurrentFlockTab;
    face.caption = langText(m, reportCaption(face.flockReport));
    face.text = face.flockReport ? m.ReportText : writeReport2(m, TextBox2);
    return face;
}

void CMDReport_Click(DataModel& m) { m.ReportKind = kReportTextFace; }

void Command8_Click(DataModel& m) { m.ReportKind = kReportTextFace; }

// The stored flock report is emptied whichever text the face is showing.
void clearReport(DataModel& m, ReportTextFace& face) {
    m.ReportText.clear();
    face.text.clear();
}

// A missing answer counts as an empty one, so the two line ends are added in either case.
void addComment(DataModel& m, ReportTextFace& face, const std::optional<std::string>& answer) {
    face.text += answer.value_or("");
    face.text += "\n\n";
    // A comment on the calibration values lives only in this face; reportTextFace builds that text
    // anew the next time.
    if (face.flockReport) m.ReportText = face.text;
}

void copyReportText(const ReportTextFace& face, Clipboard& clipboard) {
    // The no-break spaces that keep a label on the line of its value are plain blanks to another
    // program, as the window shows them.
    std::string text = face.text;
    // A no-break space is two bytes in UTF-8, hence the replacement of 2 bytes by one blank. Each
    // pass removes one, so the search from the start comes to an end. Only the copy changes.
    for (std::size_t at; (at = text.find("\xC2\xA0")) != std::string::npos;) text.replace(at, 2, " ");
    clipboard.clear();
    clipboard.setText(text);
}

std::string targetWtText(const DataModel& m, std::string_view Text9) {
    return langTextWith(m, kTextTargetWtIs, {std::string(Text9)});
}

// Captions are matched to controls by name; the entry for TextTargetWt supplies its tooltip, not
// its content.
const std::vector<Caption>& reportWindowCaptions() {
    static const std::vector<Caption> captions = {
        {"Command1", kTextCopyToClipboard},
        {"Command2", kTextShowOptReport},
        {"Command3", kTextClearCurrent},
        {"Command4", kTextAddComments},
        {"Command5", kTextShowCurrent},
        {"CmdPrint", kTextTitlePrint},
        {"TextTargetWt", kTextTargetWt, CaptionTarget::ToolTip},
    };
    return captions;
}

}  // namespace avistrel::core
