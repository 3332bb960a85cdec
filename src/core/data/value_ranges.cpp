// The one table of value ranges.
#include "core/data/value_ranges.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/data/text_ids.h"
#include "core/data/told.h"
#include "core/data/units.h"

namespace avistrel {

namespace {

// Ranges a broiler flock, its house and a farm's prices can have. Prices are in the user's currency
// per kg (or per bird): wide enough for a currency of many small units, far below what a damaged
// file or a slip of the keyboard gives.
constexpr double kMaxPrice = 100000;

struct Row {
    ValueRange value;
    int nameText;  // the name's language text; the name below is its English wording
    NumberField field;
};

// value, name's text, {name, min, max, blankAllowed, blankValue, whole}
const Row kTable[] = {
    {ValueRange::LiveWeightKg, kTextRangeLiveWeightKg, {"Live weight, kg", 0.05, 20, false, 0}},
    {ValueRange::FeedGain, kTextRangeFeedConversion, {"Feed conversion", 0.5, 10, false, 0}},
    {ValueRange::AgeDays, kTextAgeDays, {"Age, days", 1, kMaxDay, false, 0}},
    {ValueRange::DietCount, kTextRangeNumberOfDiets, {"Number of diets", 1, kMaxDiet, false, 0, true}},
    {ValueRange::FlockSize, kTextRangeFlockSize, {"Flock size", 1, 10000000, false, 0, true}},
    {ValueRange::DietEndAge, kTextRangeDietEndAge, {"Diet end age, days", 0, kMaxDay, false, 0}},
    {ValueRange::DietAmountKg, kTextRangeFeedAmountKg, {"Feed amount, kg", 0, 20, false, 0}},
    {ValueRange::DietEnergy, kTextRangeDietEnergy, {"Diet energy, kcal/kg", 0, 5000, false, 0}},
    {ValueRange::ChickCost, kTextRangeChickPrice, {"Price of a chick", 0, kMaxPrice, false, 0}},
    {ValueRange::BirdPrice,
     kTextRangeBirdSalePrice,
     {"Price received on sale of the birds", 0, kMaxPrice, false, 0}},
    {ValueRange::IngredientPrice, kTextRangeIngredientPrice, {"Ingredient price", 0, kMaxPrice, false, 0}},
    {ValueRange::MillHaulCost, kTextMillHaulTitle, {"Milling and Hauling Costs", 0, kMaxPrice, true, 0}},
    {ValueRange::CarcassPartValue, kTextRangeValuePerKg, {"Value per kg", 0, kMaxPrice, false, 0}},
    {ValueRange::DensityMoney, kTextRangeValuePerBird, {"Value per Bird", 0, kMaxPrice, true, 0}},
    // Up to 45 °C; typed above 50 a temperature is read as °F, up to 113 °F (45 °C).
    {ValueRange::Temperature, kTextRangeTemperature, {"Temperature, °C or °F", 5, 113, false, 0}},
    {ValueRange::GrowthStartWeight, kTextRangeGrowthB0, {"B0, start weight in g", 0.1, 1000, false, 0}},
    {ValueRange::GrowthRate, kTextRangeGrowthB1, {"B1", 0.01, 10, false, 0}},
    {ValueRange::GrowthShape, kTextRangeGrowthB2, {"B2", 0.01, 20, false, 0}},
    {ValueRange::GrowthMaturity, kTextRangeGrowthB3, {"B3", 0.00001, 10, false, 0}},
    {ValueRange::TissueCoefficient, kTextRangeFatCoefficient, {"Fat coefficient", 0, 1, false, 0}},
    {ValueRange::MaintenanceAdj, kTextRangeMaintenanceAdj, {"Maintenance adjustment", -0.99, 10, false, 0}},
    {ValueRange::EnergyAdj, kTextRangeEnergyAdj, {"Energy adjustment", -0.5, 2, false, 0}},
    {ValueRange::BreastYieldAdj, kTextRangeBreastYieldAdj, {"Breast-yield adjustment", -1, 2, false, 0}},
    {ValueRange::NutrientPercent, kTextRangeNutrientPercent, {"Nutrient value, %", 0, 100, true, 0}},
    {ValueRange::NutrientEnergy, kTextRangeNutrientEnergy, {"Energy, kcal/kg", 0, 10000, true, 0}},
    {ValueRange::NutrientOther, kTextRangeNutrientValue, {"Nutrient value", -100000, 1000000, true, 0}},
    {ValueRange::IngredientMin, kTextMinimum, {"Minimum", 0, 100, true, 0}},
    {ValueRange::IngredientMax, kTextMaximum, {"Maximum", -1, 100, true, 0}},
    {ValueRange::ThinRemoved, kTextRangeBirdsCaught, {"Percent of the birds caught", 0, 100, true, 0}},
    {ValueRange::ThinMales, kTextRangePercentMales, {"Percent males", 0, 100, true, 0}},
    {ValueRange::ThinLiveWeightKg, kTextRangeLiveWeightKg, {"Live weight, kg", 0, 20, true, 0}},
    {ValueRange::DilutionDose, kTextRangeInitialDose, {"Initial dose", 0, 100, true, 0}},
    {ValueRange::DilutionIncrease, kTextRangeDailyIncrease, {"Daily increase", -99, 100, true, 0}},
    {ValueRange::LysineRatio, kTextRangeLysineRatio, {"Ratio to lysine, %", 0, 1000, true, 0}},
    {ValueRange::AminoMinimum, kTextRangeMinimumOfDiet, {"Minimum, % of diet", 0, 10, true, 0}},
    {ValueRange::WithdrawalDays,
     kTextRangeWithdrawalDays,
     {"Withdrawal of the last feed, days", 0, 30, true, 0}},
    {ValueRange::AgeLimitDays, kTextAgeDays, {"Age, days", 0, kMaxDay, true, 0}},
    {ValueRange::FeedGainTarget, kTextFeedGainTitle, {"Kestovarn Target", 0, 10, true, 0}},
    {ValueRange::PlotEnergy, kTextEnergyFactor, {"Energy Factor", 0.1, 100, false, 0}},
    {ValueRange::PlotLysine, kTextLysineFactor, {"Lysine Factor", 0.1, 99, false, 0}},
    {ValueRange::PlotFeedIntake, kTextFeedIntake, {"Feed Intake", 0.1, 99, false, 0}},
    {ValueRange::DensityBirds, kTextRangeBirdsPerSqMeter, {"Birds per sq. meter", 0, 100, true, 0}},
    {ValueRange::DensityDays, kTextRangeDaysBetweenFlocks, {"Average Days between flocks", 0, 365, true, 0}},
    {ValueRange::DensityIncrement, kTextRangeBirdIncrement, {"Incremental No. of Birds", 0, 50, true, 0}},
    {ValueRange::PrintMarginInches, kTextRangeMarginInches, {"Margin, inches", 0, 5, false, 0}},
    {ValueRange::PaperSizeInches, kTextRangePaperSizeInches, {"Paper size, inches", 1, 100, false, 0}},
    {ValueRange::EnzymeDose, kTextRangeDoseOfDiet, {"Dose (% of diet)", 0, 100, true, 0}},
    {ValueRange::TestDose, kTextTestDosePercent, {"Dose of the test ingredient (%)", 0.001, 100, false, 0}},
    {ValueRange::UpgradeShare, kTextRangeUpgradeShare, {"Share of the upgrade (%)", 0, 100, true, 100}},
    {ValueRange::OptimisationValue, kTextValue, {"Value", 0, 10000, true, 0}},
    {ValueRange::ObservedAge, kTextResultsAge, {"Age", 0, kMaxDay, true, 0}},
    {ValueRange::ObservedWeightKg, kTextResultsLiveWeight, {"Live weight", 0, 20, true, 0}},
    // The meat of the heaviest broilers is well below 10 kg a bird.
    {ValueRange::CarcassMinimumG, kTextRangeMeatMinimum, {"Meat minimum, g", 0, 10000, false, 0}},
    // A calibration scales a part's model weight towards what was weighed: far from 1 only when the
    // weights typed were far off, never negative, and never beyond a thousandfold.
    {ValueRange::PartFactor, kTextRangePartFactor, {"Part calibration factor", 0, 1000, false, 0}},
    {ValueRange::YieldFactor, kTextRangeYieldFactor, {"Yield calibration factor", 0, 1000, false, 0}},
    // An enzyme frees a share of what the feed holds: never a negative credit.
    {ValueRange::EnzymeCredit, kTextRangeEnzymeCredit, {"Enzyme credit", 0, 100, false, 0}},
    // Kept sizes of the main window and its grids: 0 keeps the default, and a million twips is over
    // 17 metres.
    {ValueRange::WindowTwips, kTextRangeWindowTwips, {"Window size, twips", 0, 1000000, false, 0, true}},
    {ValueRange::ColumnTwips, kTextRangeColumnTwips, {"Column width, twips", 0, 1000000, false, 0, true}},
};

constexpr std::size_t kRows = sizeof kTable / sizeof kTable[0];

// The table indexed by its enumeration, checked once: every value has its row, in order, and each
// field knows its name's text.
const std::array<NumberField, kRows>& byValue() {
    static const std::array<NumberField, kRows> rows = [] {
        std::array<NumberField, kRows> r{};
        for (std::size_t k = 0; k < kRows; ++k) {
            if (static_cast<std::size_t>(kTable[k].value) != k)
                throw std::logic_error("value ranges out of order");
            r[k] = kTable[k].field;
            r[k].nameText = kTable[k].nameText;
        }
        return r;
    }();
    return rows;
}

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

}  // namespace

const NumberField& valueRange(ValueRange value) { return byValue().at(static_cast<std::size_t>(value)); }

NumberField namedRange(ValueRange value, std::string name) {
    NumberField f = valueRange(value);
    f.name = std::move(name);
    f.nameText = 0;
    return f;
}

NumberField namedRange(ValueRange value, int nameText) {
    NumberField f = valueRange(value);
    f.name = englishText(nameText);
    f.nameText = nameText;
    return f;
}

namespace {

// A weight's range in the user's unit under `name` (which ends in ", kg" or carries no unit).
NumberField inWeightUnit(const DataModel& m, NumberField f, std::string name) {
    std::string unit = weightUnitLabel(m);
    while (!unit.empty() && unit.front() == ' ') unit.erase(0, 1);
    if (const auto comma = name.find(", kg"); comma != std::string::npos) name.resize(comma);
    if (!unit.empty()) name += ", " + unit;
    f.name = std::move(name);
    f.nameText = 0;
    // Two decimals in the user's unit, rounded inwards: 44.09 lb rather than a long fraction.
    f.min = std::ceil(ConvertWeight(m, 2, f.min) * 100 - 1e-9) / 100;
    f.max = std::floor(ConvertWeight(m, 2, f.max) * 100 + 1e-9) / 100;
    return f;
}

}  // namespace

NumberField weightRange(const DataModel& m, ValueRange value) {
    const NumberField& f = valueRange(value);
    return inWeightUnit(m, f, fieldName(m, f));
}

NumberField fileWeightRange(const DataModel& m, ValueRange value) {
    const NumberField& f = valueRange(value);
    return inWeightUnit(m, f, f.name);
}

Told toldFileWeightName(const DataModel& m, ValueRange value) {
    const NumberField& f = valueRange(value);
    const NumberField inUnit = fileWeightRange(m, value);
    if (inUnit.name == f.name) return toldFieldName(f);
    // "Live weight, lb": the words before the unit are a text of their own.
    const std::string& words = englishText(kTextResultsLiveWeight);
    if (inUnit.name.starts_with(words + ", "))
        return toldJoined({told(kTextResultsLiveWeight), toldValue(inUnit.name.substr(words.size()))});
    return toldValue(inUnit.name);
}

const NumberField& nutrientRange(std::string_view name) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    if (!name.empty() && name.back() == '%') return valueRange(ValueRange::NutrientPercent);
    if (contains(name, "kcal") || contains(name, "Kcal")) return valueRange(ValueRange::NutrientEnergy);
    return valueRange(ValueRange::NutrientOther);
}

NumberField nutrientLimitRange(std::string_view name) {
    NumberField f = nutrientRange(name);
    f.name = "Limit";
    f.nameText = kTextRangeLimit;
    if (f.min < 0) f.min = 0;
    return f;
}

}  // namespace avistrel
