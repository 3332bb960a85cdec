// The main window's boxes: the diet counts and their spin bars, the calibration diets' marks, the
// report lines the boxes add, and the explanations a double-click on a result shows.
#include "core/main_window/window_boxes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/main_window/diet_grid.h"

namespace avistrel::core {

// Reads only the number the text starts with, so "3.7" gives 3, "0" gives 1 and "9" gives 5.
std::optional<int> dietCountOf(std::string_view text) {
    std::size_t used = 0;
    const double v = readLeadingNumber(text, &used);
    // The count of characters used tells a box without a number from a typed 0, which is a number
    // and becomes 1 below.
    if (used == 0 || !std::isfinite(v)) return std::nullopt;
    // The limits are applied while the value is still a double: converting one too large for an
    // int would be undefined.
    return static_cast<int>(std::clamp(std::trunc(v), 1.0, static_cast<double>(kMaxDiet)));
}

// With 3 in the box, a bar value of -1 gives 4 and a bar value of 1 gives 2. A box without a whole
// number counts as 0, so either step then gives 1.
int stepDietCount(std::string_view boxText, int barValue) {
    const int shown = TextToInteger(boxText).value_or(0);
    return std::clamp(shown - barValue, 1, kMaxDiet);
}

void clearDietColumnsAbove(Grid& currFeed, const DataModel& m, int n) {
    // The first column cleared is at least 1, so column 0 keeps its text even for a negative n.
    // Both loops also stop at the grid's own size, which may be smaller than the diet table.
    for (int c = std::max(n + 1, 1); c <= kMaxDiet && c < currFeed.cols(); ++c)
        for (int r = 0; r <= m.NutCount + 4 && r < currFeed.rows(); ++r) currFeed.setTextMatrix(r, c, "");
}

bool endProgrammeAtItsLastDiet(Grid& currFeed, DataModel& m) {
    // A diet formulated to an energy of 0 (nothing asked of it) is a diet of the programme still:
    // only a diet whose energy cell shows nothing was emptied.
    int last = 0;
    // The highest diet with text in its energy cell wins, so a gap before it is kept: with
    // energies in diets 1 and 3 of 5 the count becomes 3 and diet 2 stays, empty. A cell of blanks
    // or tabs counts as empty.
    for (int k = 1; k <= std::min(m.DietCount, currFeed.cols() - 1); ++k)
        if (kEnergyRow < currFeed.rows() &&
            currFeed.textMatrix(kEnergyRow, k).find_first_not_of(" \t") != std::string::npos)
            last = k;
    if (last == 0 || last >= m.DietCount) return false;
    clearDietColumnsAbove(currFeed, m, last);
    m.DietCount = last;
    return true;
}

void markCalibrationDiets(Grid& calibFeed, const DataModel& m) {
    const int rows[4] = {3, 4, 5, 8};
    // The marks are taken off every diet column first; otherwise lowering the number of diets
    // would leave the dropped ones coloured.
    for (int r : rows)
        for (int c = 1; c <= kMaxDiet && c < calibFeed.cols(); ++c)
            calibFeed.setCellBackColour(r, c, kDefaultColour);
    const int diets = std::clamp(m.PhaseColumns, 0, std::min(kMaxDiet, calibFeed.cols() - 1));
    for (int k = 1; k <= diets; ++k) {
        // The energy row of diet k: 100 is no energy a diet can have.
        if (calibFeed.textMatrix(4, k) == "100") calibFeed.setTextMatrix(4, k, "0");
        for (int r : rows) calibFeed.setCellBackColour(r, k, kCalibrationNeedsColour);
    }
    calibFeed.select(0, 0, 0, 0);
}

std::optional<std::string> targetReportLine(const DataModel& m, bool ageTarget, std::string_view held,
                                            std::string_view taken) {
    if (m.ReportText.empty()) return std::nullopt;
    const NumberFormat format = numberFormatOf(m);
    const std::optional<double> now = readNumberText(taken, format).value;
    // When `held` has no number its value is nullopt, which equals no number, so the first number
    // entered in an empty box is reported.
    if (!now || *now == readNumberText(held, format).value) return std::nullopt;
    // The line carries the text as the box took it, not a reformatted number.
    return (ageTarget ? langText(m, kTextNewAgeTarget) : langText(m, kTextNewLiveWeightTarget)) +
           std::string(taken) + "\t";
}

std::string dietChangeAgesText(const DataModel& m) {
    // The sex is an index into the per-sex tables, so it is held to 0..2 before use.
    const int s = std::clamp(m.FlockSex, 0, 2);
    std::string text;
    for (int k = 1; k <= std::clamp(m.DietCount, 0, kMaxDiet); ++k)
        text += langText(m, kTextDietChangeLead) + std::to_string(k) + langText(m, kTextChangeAt) +
                showSig3(m, m.DietEndAge(s, k)) + "\n";
    if (m.ThinType >= 1) {
        // The cuts of the plan, then the last catch at the final age.
        const int cuts = std::clamp(m.NumThin, 0, kMaxThin - 1);
        // With two cuts the list has three lines: 1 and 2 with their FlockTarget ages, and 3 with
        // FinalAge. Holding the cuts to kMaxThin - 1 leaves room for that last catch.
        text += langText(m, kTextAgeOfEachCatch) + "\n";
        for (int k = 1; k <= cuts; ++k)
            text += "  " + std::to_string(k) + "  " + langText(m, kTextNumberShort) + " " +
                    showSig3(m, m.FlockTarget(k)) + "\n";
        text += "  " + std::to_string(cuts + 1) + "  " + langText(m, kTextNumberShort) + " " +
                showSig3(m, m.FinalAge) + "\n";
    }
    return text;
}

std::string costPerBirdText(const DataModel& m, std::string_view costPerTonText) {
    const int s = std::clamp(m.FlockSex, 0, 2);
    std::string text = langTextWith(
        m, kTextCostPerBirdParts,
        {showSig5(m, m.FeedCostPerBird), showSig5(m, m.ChickCost), showSig5(m, m.MillCostPerBird)});
    // The ingredient number must be above 0 as well as the switch on, because it is used to look
    // up the name.
    if (m.DilutionOn && m.DilutionIng > 0) {
        text += '\n';
        text += langTextWith(m, kTextDilutingFeedCost,
                             {m.IngName(m.DilutionIng), showSig5(m, m.DilutionFeed(s, 0))});
    }
    if (m.CarcValueOn) text += langTextWith(m, kTextAndCarcassValue, {showSig3(m, m.CarcValuePerBird(0))});
    text += '\n';
    // Units(1) only chooses the wording; the cost text is shown as passed in, so the caller must
    // supply it for the matching ton.
    text += langTextWith(m, m.Units(1) == 1 ? kTextCostPerShortTonIs : kTextCostPerTonneIs,
                         {std::string(costPerTonText)});
    // Only the cuts are listed here; unlike the age and weight lists, no line is added for the
    // last catch.
    if (m.ThinType > 0)
        for (int k = 1; k <= std::clamp(m.NumThin, 0, kMaxThin - 1); ++k) {
            text += '\n';
            text +=
                langTextWith(m, kTextCatchCost,
                             {std::to_string(k), showSig5(m, ConvertFeedAmount(m, 2, m.ThinResult(k, s)))});
        }
    return text;
}

std::string feedToGainText(const DataModel& m, std::string_view liveWeightText,
                           std::string_view costPerBirdText) {
    const int s = std::clamp(m.FlockSex, 0, 2);
    const double e = m.EnergyEaten;
    // The weight comes from the box's text, so the energy figure is per displayed weight unit. An
    // empty or zero weight shows 0 instead of dividing by it.
    const double w = TextToDouble(liveWeightText);
    std::string text = langText(m, kTextEnergyPerLiveWeight) + showSig4(m, w != 0 ? e / w : 0.0);
    // A cost of 2 per bird with 8000 of energy eaten gives 2 * 1000 / 8000 = 0.25. Without energy
    // eaten the figure is 0.
    text += langTextWith(m, kTextCostPer1000Kcal,
                         {showSig5(m, e != 0 ? TextToDouble(costPerBirdText) * 1000 / e : e)});
    if (m.ThinType > 0)
        for (int k = 1; k <= std::clamp(m.NumThin, 0, kMaxThin - 1); ++k)
            text += langTextWith(m, kTextFlockKvoIs, {std::to_string(k), showSig4(m, m.ThinWeight(k, s))});
    const double diluting = m.DilutionFeed(s, 0);
    // Milled feed is the total less the diluting ingredient: 4.2 of feed with 0.2 diluting and a 2
    // kg bird gives 2.0. The weight is converted to kg first, since the displayed unit may differ.
    if (m.DilutionOn && m.DilutionIng > 0 && diluting > 0) {
        const double kg = ConvertWeight(m, 1, w);
        text += "\n" + langText(m, kTextFeedDilutedWith) + m.IngName(m.DilutionIng) +
                langTextWith(m, kTextMilledFeedToGain,
                             {showSig4(m, kg > 0 ? (m.TotalFeed - diluting) / kg : 0.0)});
    }
    return text;
}

// Up to two messages, the catches before the sexes. A flock that is neither thinned nor mixed
// gives an empty list, so callers must not expect a first item.
std::vector<std::string> liveWeightTexts(const DataModel& m) {
    std::vector<std::string> texts;
    const int s = std::clamp(m.FlockSex, 0, 2);
    if (m.ThinType > 0) {
        // The cuts of the plan, then the last catch at the flock's final weight.
        const int cuts = std::clamp(m.NumThin, 0, kMaxThin - 1);
        std::string text = langText(m, kTextLiveWeightOfEachCatch);
        for (int k = 1; k <= cuts; ++k)
            text += "\n  " + std::to_string(k) + langText(m, kTextNumberShort) +
                    showSig4(m, ConvertWeight(m, 2, m.ThinLiveWt(k, s)));
        text += "\n  " + std::to_string(cuts + 1) + langText(m, kTextNumberShort) +
                showSig4(m, ConvertWeight(m, 2, m.FinalWeight));
        texts.push_back(text);
    }
    if (m.FlockSex == kMixed) {
        // The day indexes BodyWeight, so it is held within the table.
        const int day = std::clamp(m.MarketDay, 0, kMaxDay);
        const double male = m.BodyWeight(kMales, day), female = m.BodyWeight(kFemales, day);
        const double start = (m.BodyWeight(kMales, 0) + m.BodyWeight(kFemales, 0)) / 2;
        // The gain is the mean of both sexes less their mean at day 0, spread over FinalAge: 3000
        // and 2600 from a start of 40 over 40 days give 2760 / 40 = 69. It stays in BodyWeight's
        // own unit, while the weights shown below are divided by 1000 and converted. An age of 0
        // gives 0.
        const double gain = m.FinalAge > 0 ? ((male + female) / 2 - start) / m.FinalAge : 0.0;
        std::string text = langTextWith(
            m, kTextMaleFemaleWeights,
            {showSig4(m, ConvertWeight(m, 2, male / 1000)), showSig4(m, ConvertWeight(m, 2, female / 1000))});
        text += '\n';
        text += langTextWith(m, kTextWeightGainForPeriod, {showSig4(m, gain)});
        texts.push_back(text);
    }
    return texts;
}

}  // namespace avistrel::core
