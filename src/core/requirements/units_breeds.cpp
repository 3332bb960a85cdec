// The units, breeds and amino-acid basis dialog's rules.
#include "core/requirements/units_breeds.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/grid/grid.h"
#include "core/model/body_parts.h"
#include "core/workspace/main_form.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

namespace {

// A stored list position the list can show; anything else opens on the list's first item.
int shownPosition(int stored, std::size_t items) {
    return stored >= 0 && static_cast<std::size_t>(stored) < items ? stored : 0;
}

// The breed of a list position, or -1 when the list shows no breed of the table.
int breedAt(const DataModel& m, int position) {
    const int last = std::min({m.BreedCount, m.BreedYieldAdj.upper(), m.BreedNames.upper()});
    return position >= 0 && position <= last ? position : -1;
}

bool enhanced(const DataModel& m, int position) {
    const int breed = breedAt(m, position);
    return breed >= 0 && m.BreedYieldAdj(breed) > 0;
}

}  // namespace

std::vector<std::string> weightUnitItems(const DataModel& m) {
    return {langText(m, kTextKilograms), langText(m, kTextPounds), langText(m, kTextGrams)};
}

std::string weightUnitNote(const DataModel& m, int chosen) {
    const std::vector<std::string> units = weightUnitItems(m);
    const int held = m.Units(1);
    if (chosen == held || chosen < 0 || chosen >= static_cast<int>(units.size()) || held < 0 ||
        held >= static_cast<int>(units.size()))
        return {};
    const auto word = [&](int u) {
        std::string w = units[static_cast<std::size_t>(u)];
        for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return w;
    };
    const std::string weight = std::string("2") + decimalSeparator(m) + "9";
    return langTextWith(m, kTextWeightsNotConverted,
                        {weight, word(held), showSig4(m, ConvertWeightUnit(held, chosen, 2.9)), word(chosen)});
}

const std::vector<std::string>& energyUnitItems() {
    static const std::vector<std::string> items = {"Kcal/Kg", "Kcal/lb", "Mcal/kg", "Mcal/lb", "MJ/kg"};
    return items;
}

std::vector<std::string> aminoBasisItems(const DataModel& m) { return {"Total", langText(m, kTextAvail)}; }

std::vector<std::string> feedCostItems(const DataModel& m) {
    const std::string& currency = langText(m, kTextCost);
    return {currency + "/kg", langText(m, kTextCostPerTonne), currency + "/lb", langText(m, kTextCostPerTon),
            currency + "/100 lb"};
}

std::vector<std::string> readnames(const DataModel& m) {
    std::vector<std::string> names;
    for (int b = 0; b <= m.BreedCount && b <= m.BreedNames.upper(); ++b) names.push_back(m.BreedNames(b));
    return names;
}

std::string breedTypeCaption(const DataModel& m) {
    return langText(m, m.TraditionalBreed ? kTextTraditionalBreeds : kTextLeanBreeds);
}

void setValsFormLoad(UnitsDialog& d, const DataModel& m, bool importedLocation) {
    d.Combo1 = shownPosition(m.Units(1), weightUnitItems(m).size());
    d.Combo2 = shownPosition(m.Units(0), energyUnitItems().size());
    d.Combo3 = shownPosition(m.AABasis, aminoBasisItems(m).size());
    d.Combo4 = shownPosition(m.Units(2), 5);
    if (importedLocation) {
        d.Combo4 = 1;
        d.Combo3 = 1;
    }
    d.Option2 = m.TraditionalBreed;
    d.ComboMales = breedAt(m, std::max(m.BreedMale, 0));
    d.ComboFemales = breedAt(m, std::max(m.BreedFemale, 0));
    d.CheckMales = enhanced(m, d.ComboMales);
    d.Checkfemales = enhanced(m, d.ComboFemales);
    d.BreedAdjSum = 0;
    if (d.ComboMales >= 0) d.BreedAdjSum += m.BreedYieldAdj(d.ComboMales);
    if (d.ComboFemales >= 0) d.BreedAdjSum += m.BreedYieldAdj(d.ComboFemales);
}

void ComboMales_Click(UnitsDialog& d, const DataModel& m, int position) {
    if (breedAt(m, position) < 0) return;
    d.ComboMales = position;
    d.CheckMales = enhanced(m, position);
}

void ComboFemales_Click(UnitsDialog& d, const DataModel& m, int position) {
    if (breedAt(m, position) < 0) return;
    d.ComboFemales = position;
    d.Checkfemales = enhanced(m, position);
}

void chooseBreedType(UnitsDialog& d, DataModel& m, bool traditional) {
    d.Option2 = traditional;
    m.TraditionalBreed = traditional;
    m.TissueParam(kFemales, 1) = traditional ? kTraditionalTissueCoef : kLeanTissueCoef;
}

UnitsOkResult setValsOk(UnitsDialog& d, DataModel& m, Prompter& prompter) {
    UnitsOkResult result;
    m.Units(0) = d.Combo2;
    m.Units(1) = d.Combo1;
    m.Units(2) = d.Combo4;
    m.AABasis = d.Combo3;
    const int male = breedAt(m, d.ComboMales);
    const int female = breedAt(m, d.ComboFemales);
    // A flock without a breed of either sex has no growth curve to take; the user chooses and
    // presses OK again.
    if (male < 0 || female < 0) {
        prompter.message(langText(m, kTextNeedBreeds));
        return result;
    }
    m.BreedMale = male;
    m.BreedFemale = female;
    // Each box speaks for the breed its list shows. When both sexes are of one breed, a tick on
    // either box gives that breed its breast meat.
    if (!d.CheckMales) m.BreedYieldAdj(male) = 0;
    if (!d.Checkfemales) m.BreedYieldAdj(female) = 0;
    if (d.CheckMales) m.BreedYieldAdj(male) = kBreastMeatAdj;
    if (d.Checkfemales) m.BreedYieldAdj(female) = kBreastMeatAdj;

    InitPartModel(m);
    result.closed = true;
    if (m.BreedYieldAdj(male) + m.BreedYieldAdj(female) != d.BreedAdjSum) {
        result.calibrationAsked = true;
        result.calibration = SaveCalibration(m, prompter, m.LocationName);
        if (result.calibration.status == SaveResult::Status::Failed)
            prompter.message(toldText(m, result.calibration.told, result.calibration.message));
        d.BreedAdjSum = m.BreedYieldAdj(male) + m.BreedYieldAdj(female);
    }
    return result;
}

namespace {

// A text that reads as a weight above 0 in unit `was`, as the same weight in the unit in force.
std::optional<double> weightInUnit(const DataModel& m, const std::string& text, int was) {
    const NumberTextReading read = readNumberText(text, numberFormatOf(m));
    if (!read.value || *read.value <= 0) return std::nullopt;
    return ConvertWeightUnit(was, m.Units(1), *read.value);
}

}  // namespace

std::string weightTextInUnit(const DataModel& m, const std::string& text, int was) {
    if (const auto weight = weightInUnit(m, text, was)) return showSig4(m, *weight);
    return text;
}

void convertShownWeights(DataModel& m, MainGrids& grids, CurrentFlockForm& form, int was) {
    const int now = m.Units(1);
    if (now == was) return;
    const auto converted = [&](const std::string& text) { return weightInUnit(m, text, was); };
    const auto convertBox = [&](std::string& text) { text = weightTextInUnit(m, text, was); };
    // The settings keep the final weight as its box shows it.
    const std::string target = weightTextInUnit(m, form.textCurrLivewt, was);
    if (target != form.textCurrLivewt)
        m.FlockWeightTarget = readNumberText(target, numberFormatOf(m)).value.value_or(0);
    else if (m.FlockWeightTarget > 0)
        m.FlockWeightTarget = ConvertWeightUnit(was, now, m.FlockWeightTarget);
    form.textCurrLivewt = target;
    convertBox(form.Text3);
    // Row 3 of a diet grid holds each diet's feed amount.
    constexpr int kFeedAmountRow = 3;
    const auto convertRow = [&](Grid& g) {
        if (g.rows() <= kFeedAmountRow) return;
        for (int c = 1; c < g.cols(); ++c)
            if (const auto weight = converted(g.textMatrix(kFeedAmountRow, c)))
                g.setTextMatrix(kFeedAmountRow, c, showSig4(m, *weight));
    };
    convertRow(grids.GridCurrFeed);
    convertRow(grids.GridCalibFeed);
    // The settings keep the flock's feed amounts in the weight unit they name, as read: the same
    // amounts in the new unit, or a save would write them under a unit they are not in (and refuse
    // those the new unit's range cannot hold).
    for (int k = 1; k <= kMaxDiet; ++k)
        if (m.DietAmount(k) > 0) m.DietAmount(k) = ConvertWeightUnit(was, now, m.DietAmount(k));
    // The weights observed for the calibration, which its inputs file keeps in the user's unit.
    for (int r = 1; r <= std::clamp(m.ObservedCount, 0, 100); ++r)
        for (int s = 0; s <= 2; ++s) m.ObservedWeights(s, r) = ConvertWeightUnit(was, now, m.ObservedWeights(s, r));
}

const std::vector<Caption>& unitsBreedsCaptions() {
    static const std::vector<Caption> captions = {
        {"Label1", kTextUnitsIntro},
        {"Label6", kTextUnitsSelectNote},
        {"Label7", kTextUnitsBreedNote},
        {"Label2", kTextWeights},
        {"Label3", kTextFeedEnergy},
        {"Label4", kTextAminoAcids},
        {"Label5", kTextFeedCost},
        {"Label8", kTextPredominantMaleBreed},
        {"Label9", kTextPredominantFemaleBreed},
        {"CheckMales", kTextEnhancedBreastMeat},
        {"Checkfemales", kTextEnhancedBreastMeat},
        {"Option1", kTextLeanBreed},
        {"Option2", kTextTraditionalBreed},
    };
    return captions;
}

}  // namespace avistrel::core
