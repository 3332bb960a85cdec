// The growth-calibration numbers dialog's rules.
#include "core/requirements/calib_numbers.h"

#include <algorithm>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/value_ranges.h"

namespace avistrel::core {

namespace {

// Carries the growth-curve and maintenance numbers of males and females between the model and the
// dialog's text boxes. The boxes hold plain text, and boxesOf gives both sexes the same box order,
// so loading, saving and breed loading can loop over sex and position. Loading from the model or
// from the breeds changes the boxes alone. CalibnoSave is the step that changes the model, and it
// does so after all ten boxes have been read as numbers.
constexpr const char* kParamPattern = "#.####0";

// The four curve boxes and the maintenance box of a sex.
struct SexBoxes {
    // Positions 0 to 3 match the second index of GrowthParam. The pointers lead into the dialog
    // passed to boxesOf, so they must not outlive it.
    std::string* curve[4];
    std::string* maint;
};
// Any sex other than kMales gets the female boxes. The dialog must be non-const because the
// pointers allow writing.
SexBoxes boxesOf(CalibNumbersDialog& d, int sex) {
    if (sex == kMales) return {{&d.TextWtMales, &d.Text1, &d.Text2, &d.Text3}, &d.TextDigestM};
    return {{&d.TextWtFem, &d.Text4, &d.Text5, &d.Text6}, &d.TextDigestF};
}

}  // namespace

void CalibnoFormLoad(CalibNumbersDialog& d, const DataModel& m) { LoadCurrent(d, m); }

void LoadCurrent(CalibNumbersDialog& d, const DataModel& m) {
    for (int s = kMales; s <= kFemales; ++s) {
        const SexBoxes b = boxesOf(d, s);
        for (int p = 0; p <= 3; ++p) *b.curve[p] = showNumber(m, m.GrowthParam(s, p), kParamPattern);
        *b.maint = showSig5(m, m.MaintAdj(s));
    }
}

// Builds the rule and the spoken name of one box together, so that a refusal tells the user which
// number and which sex is meant.
NumberField calibNumberField(const DataModel& m, int sex, int param) {
    const std::string who = " (" + langText(m, sex == kMales ? kTextMales : kTextFemales) + ")";
    // The order follows the box positions: four curve parameters, then maintenance at index 4.
    // Moving an entry would check a box against another box's range.
    static constexpr ValueRange ranges[] = {ValueRange::GrowthStartWeight, ValueRange::GrowthRate,
                                            ValueRange::GrowthShape, ValueRange::GrowthMaturity,
                                            ValueRange::MaintenanceAdj};
    // An outside param is pulled to the nearest entry: 7 takes the maintenance range and -1 the
    // start weight's.
    const NumberField& f = valueRange(ranges[std::clamp(param, 0, 4)]);
    return namedRange(ranges[std::clamp(param, 0, 4)], fieldName(m, f) + who);
}

// Works in two passes, reading then storing, so a refused box never leaves the model with half of
// the new numbers.
bool CalibnoSave(const CalibNumbersDialog& d, DataModel& m, Prompter& prompter) {
    // boxesOf needs a dialog it may write to, and d is const; the copy is only read.
    CalibNumbersDialog boxes = d;
    // Every box read first: one that holds no number of its range is told and nothing is stored.
    double value[kFemales + 1][5] = {};
    for (int s = kMales; s <= kFemales; ++s) {
        const SexBoxes b = boxesOf(boxes, s);
        for (int p = 0; p <= 4; ++p) {
            const FieldReading read =
                readNumberField(m, calibNumberField(m, s, p), p < 4 ? *b.curve[p] : *b.maint);
            // The first refused box ends the save, so the user hears of one box at a time. The
            // value below is taken only once this test has passed.
            if (!read) {
                prompter.message(read.message);
                return false;
            }
            value[s][p] = *read.value;
        }
    }
    for (int s = kMales; s <= kFemales; ++s) {
        for (int p = 0; p <= 3; ++p) m.GrowthParam(s, p) = value[s][p];
        m.MaintAdj(s) = value[s][4];
    }
    // These lines read back the start weights stored just above, so they must follow that loop.
    // The mixed flock gets the plain mean: 42 for males and 40 for females give 41.
    m.BodyWeight(kMales, 0) = m.GrowthParam(kMales, 0);
    m.BodyWeight(kFemales, 0) = m.GrowthParam(kFemales, 0);
    m.BodyWeight(kMixed, 0) = (m.BodyWeight(kMales, 0) + m.BodyWeight(kFemales, 0)) * 0.5;
    return true;
}

// Takes the box texts without reading them as numbers, so unsaved or unreadable entries are copied
// too.
std::string CalibnoCopyAll(const DataModel& m, const CalibNumbersDialog& d) {
    std::string t;
    for (const int heading :
         {kTextSexHeading, kTextInitialWtG, kTextTimeEffect, kTextMaxWtKg, kTextLinearGrowth})
        t += langText(m, heading) + '\t';
    // The sixth heading closes the line, which matches the six cells of each row below: the sex,
    // four curve boxes and maintenance.
    t += langText(m, kTextExponentialGrowth) + '\n';
    t += langText(m, kTextMales) + '\t' + d.TextWtMales + '\t' + d.Text1 + '\t' + d.Text2 + '\t' + d.Text3 +
         '\t' + d.TextDigestM + '\n';
    t += langText(m, kTextFemales) + '\t' + d.TextWtFem + '\t' + d.Text4 + '\t' + d.Text5 + '\t' + d.Text6 +
         '\t' + d.TextDigestF;
    return t;
}

bool CalibnoLoadBreed(CalibNumbersDialog& d, const DataModel& m, Prompter& prompter) {
    // A breed number outside the name table gives an empty name in the question instead of a read
    // past the table.
    const auto name = [&](int b) { return Str<35>::inBounds(b) ? m.BreedNames(b) : std::string(); };
    if (!prompter.askYesNo(langTextWith(m, kTextYourBreedsWere, {name(m.BreedMale), name(m.BreedFemale)})))
        return false;
    for (int s = kMales; s <= kFemales; ++s) {
        const int breed = s == kMales ? m.BreedMale : m.BreedFemale;
        const SexBoxes b = boxesOf(d, s);
        for (int p = 0; p <= 3; ++p) {
            // The same guard for the book values: a breed outside the table puts 0 into the four
            // curve boxes, and the load still counts as done.
            const double v = Dbl<3, 2, 35>::inBounds(p, s, breed) ? m.BreedParams(p, s, breed) : 0.0;
            *b.curve[p] = showNumber(m, v, kParamPattern);
        }
        // The maintenance boxes become the single character 0 whatever the breed; the model keeps
        // its own adjustment until CalibnoSave.
        b.maint->assign(1, '0');
    }
    return true;
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. It pairs control names with text numbers rather than words.
const std::vector<Caption>& calibNumbersCaptions() {
    static const std::vector<Caption> captions = {
        {"LabelHelp", kTextCalibNumbersWarning},
        {"Label1", kTextCurrentCalibrationValues},
        {"LabelMales", kTextMales},
        {"LabelFemales", kTextFemales},
        {"Command1", kTextSave},
        {"Command2", kTextClose},
        {"Command3", kTextCopyAll},
        {"CommandBreed", kTextLoadBreed},
    };
    return captions;
}

const std::vector<FixedCaption>& calibNumbersSymbols() {
    static const std::vector<FixedCaption> symbols = {
        {"LabelB0", "B0"},
        {"LabelB1", "B1"},
        {"LabelB2", "B2"},
        {"LabelB3", "B3"},
    };
    return symbols;
}

const std::vector<Caption>& calibNumbersToolTips() {
    static const std::vector<Caption> tips = {
        {"CommandBreed", kTextTipLoadsOriginalBreed, CaptionTarget::ToolTip},
    };
    return tips;
}

}  // namespace avistrel::core
