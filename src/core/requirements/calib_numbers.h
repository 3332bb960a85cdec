// The growth-calibration numbers dialog: the growth curves and maintenance adjustments of males and
// females shown and edited in ten boxes, replaced by the breeds' book values, and copied as a table.
#pragma once

#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/number_field.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// The dialog's boxes: per sex the start weight (g), exponent, mature-weight term, rate and
// maintenance adjustment.
struct CalibNumbersDialog {
    std::string TextWtMales, Text1, Text2, Text3, TextDigestM;
    std::string TextWtFem, Text4, Text5, Text6, TextDigestF;
    bool operator==(const CalibNumbersDialog&) const = default;
};

// Opening: the numbers in force (LoadCurrent).
void CalibnoFormLoad(CalibNumbersDialog& d, const DataModel& m);

// The boxes from GrowthParam ("#.####0") and MaintAdj (FormatSig5).
void LoadCurrent(CalibNumbersDialog& d, const DataModel& m);

// The range of a box: sex kMales or kFemales, param 0..3 the curve's B0..B3, 4 the maintenance
// adjustment. Named with the sex as the window shows it, in the language in use.
NumberField calibNumberField(const DataModel& m, int sex, int param);

// "Save": every box as a number of its range into GrowthParam and MaintAdj, and the day-0 weights of
// males, females and the mixed flock from the start weights. A box holding no number of its range is
// told and nothing is stored (false). Nothing is written to a file.
bool CalibnoSave(const CalibNumbersDialog& d, DataModel& m, Prompter& prompter);

// "Copy All": a heading line and a line per sex, cells Tab-separated, lines ended by a line feed
// (none after the last), with the boxes' texts as they stand; the headings and the sexes in the
// language in use.
std::string CalibnoCopyAll(const DataModel& m, const CalibNumbersDialog& d);

// "Load Breed": asks "Your Breeds were: ... and ..." and, unless the answer is No, puts the breeds' book
// curves into the boxes and 0 into the two maintenance boxes. Returns true when the boxes changed.
bool CalibnoLoadBreed(CalibNumbersDialog& d, const DataModel& m, Prompter& prompter);

// The dialog's captions: its warning, its title line, the row labels and the buttons.
const std::vector<Caption>& calibNumbersCaptions();
// The column labels: the growth curve's symbols, the same in every language.
const std::vector<FixedCaption>& calibNumbersSymbols();
// The tool tip of its breed button, in the language in use.
const std::vector<Caption>& calibNumbersToolTips();

}  // namespace avistrel::core
