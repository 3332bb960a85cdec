// The one table of value ranges.
#include "core/data/value_ranges.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/data/units.h"

namespace avistrel {

namespace {

// Ranges a broiler flock, its house and a farm's prices can have. Prices are in the user's currency
// per kg (or per bird): wide enough for a currency of many small units, far below what a damaged
// file or a slip of the keyboard gives.
constexpr double kMaxPrice = 100000;

struct Row {
    ValueRange value;
    NumberField field;
};

// name, min, max, blankAllowed, blankValue, whole
const Row kTable[] = {
    {ValueRange::LiveWeightKg, {"Live weight, kg", 0.05, 20, false, 0}},
    {ValueRange::FeedGain, {"Feed conversion", 0.5, 10, false, 0}},
    {ValueRange::AgeDays, {"Age, days", 1, kMaxDay, false, 0}},
    {ValueRange::DietCount, {"Number of diets", 1, kMaxDiet, false, 0, true}},
    {ValueRange::FlockSize, {"Flock size", 1, 10000000, false, 0, true}},
    {ValueRange::DietEndAge, {"Diet end age, days", 0, kMaxDay, false, 0}},
    {ValueRange::DietAmountKg, {"Feed amount, kg", 0, 20, false, 0}},
    {ValueRange::DietEnergy, {"Diet energy, kcal/kg", 0, 5000, false, 0}},
    {ValueRange::ChickCost, {"Price of a chick", 0, kMaxPrice, false, 0}},
    {ValueRange::BirdPrice, {"Price received on sale of the birds", 0, kMaxPrice, false, 0}},
    {ValueRange::IngredientPrice, {"Ingredient price", 0, kMaxPrice, false, 0}},
    {ValueRange::MillHaulCost, {"Milling and Hauling Costs", 0, kMaxPrice, true, 0}},
    {ValueRange::CarcassPartValue, {"Value per kg", 0, kMaxPrice, false, 0}},
    {ValueRange::DensityMoney, {"Value per Bird", 0, kMaxPrice, true, 0}},
    // Up to 45 °C; typed above 50 a temperature is read as °F, up to 113 °F (45 °C).
    {ValueRange::Temperature, {"Temperature, °C or °F", 5, 113, false, 0}},
    {ValueRange::GrowthStartWeight, {"B0, start weight in g", 0.1, 1000, false, 0}},
    {ValueRange::GrowthRate, {"B1", 0.01, 10, false, 0}},
    {ValueRange::GrowthShape, {"B2", 0.01, 20, false, 0}},
    {ValueRange::GrowthMaturity, {"B3", 0.00001, 10, false, 0}},
    {ValueRange::TissueCoefficient, {"Fat coefficient", 0, 1, false, 0}},
    {ValueRange::MaintenanceAdj, {"Maintenance adjustment", -0.99, 10, false, 0}},
    {ValueRange::EnergyAdj, {"Energy adjustment", -0.5, 2, false, 0}},
    {ValueRange::BreastYieldAdj, {"Breast-yield adjustment", -1, 2, false, 0}},
    {ValueRange::NutrientPercent, {"Nutrient value, %", 0, 100, true, 0}},
    {ValueRange::NutrientEnergy, {"Energy, kcal/kg", 0, 10000, true, 0}},
    {ValueRange::NutrientOther, {"Nutrient value", -100000, 1000000, true, 0}},
    {ValueRange::IngredientMin, {"Minimum", 0, 100, true, 0}},
    {ValueRange::IngredientMax, {"Maximum", -1, 100, true, 0}},
    {ValueRange::ThinRemoved, {"Percent of the birds caught", 0, 100, true, 0}},
    {ValueRange::ThinMales, {"Percent males", 0, 100, true, 0}},
    {ValueRange::ThinLiveWeightKg, {"Live weight, kg", 0, 20, true, 0}},
    {ValueRange::DilutionDose, {"Initial dose", 0, 100, true, 0}},
    {ValueRange::DilutionIncrease, {"Daily increase", -99, 100, true, 0}},
    {ValueRange::LysineRatio, {"Ratio to lysine, %", 0, 1000, true, 0}},
    {ValueRange::AminoMinimum, {"Minimum, % of diet", 0, 10, true, 0}},
    {ValueRange::WithdrawalDays, {"Withdrawal of the last feed, days", 0, 30, true, 0}},
    {ValueRange::AgeLimitDays, {"Age, days", 0, kMaxDay, true, 0}},
    {ValueRange::FeedGainTarget, {"Kestovarn Target", 0, 10, true, 0}},
    {ValueRange::PlotEnergy, {"Energy Factor", 0.1, 100, false, 0}},
    {ValueRange::PlotLysine, {"Lysine Factor", 0.1, 99, false, 0}},
    {ValueRange::PlotFeedIntake, {"Feed Intake", 0.1, 99, false, 0}},
    {ValueRange::DensityBirds, {"Birds per sq. meter", 0, 100, true, 0}},
    {ValueRange::DensityDays, {"Average Days between flocks", 0, 365, true, 0}},
    {ValueRange::DensityIncrement, {"Incremental No. of Birds", 0, 50, true, 0}},
    {ValueRange::PrintMarginInches, {"Margin, inches", 0, 5, false, 0}},
    {ValueRange::PaperSizeInches, {"Paper size, inches", 1, 100, false, 0}},
    {ValueRange::EnzymeDose, {"Dose (% of diet)", 0, 100, true, 0}},
    {ValueRange::TestDose, {"Dose of the test ingredient (%)", 0.001, 100, false, 0}},
    {ValueRange::UpgradeShare, {"Share of the upgrade (%)", 0, 100, true, 100}},
    {ValueRange::OptimisationValue, {"Value", 0, 10000, true, 0}},
    {ValueRange::ObservedAge, {"Age", 0, kMaxDay, true, 0}},
    {ValueRange::ObservedWeightKg, {"Live weight", 0, 20, true, 0}},
    // The meat of the heaviest broilers is well below 10 kg a bird.
    {ValueRange::CarcassMinimumG, {"Meat minimum, g", 0, 10000, false, 0}},
};

constexpr std::size_t kRows = sizeof kTable / sizeof kTable[0];

// The table indexed by its enumeration, checked once: every value has its row, in order.
const std::array<const NumberField*, kRows>& byValue() {
    static const std::array<const NumberField*, kRows> rows = [] {
        std::array<const NumberField*, kRows> r{};
        for (std::size_t k = 0; k < kRows; ++k) {
            if (static_cast<std::size_t>(kTable[k].value) != k)
                throw std::logic_error("value ranges out of order");
            r[k] = &kTable[k].field;
        }
        return r;
    }();
    return rows;
}

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

}  // namespace

const NumberField& valueRange(ValueRange value) { return *byValue().at(static_cast<std::size_t>(value)); }

NumberField namedRange(ValueRange value, std::string name) {
    NumberField f = valueRange(value);
    f.name = std::move(name);
    return f;
}

NumberField weightRange(const DataModel& m, ValueRange value) {
    NumberField f = valueRange(value);
    std::string unit = weightUnitLabel(m);
    while (!unit.empty() && unit.front() == ' ') unit.erase(0, 1);
    if (const auto comma = f.name.find(", kg"); comma != std::string::npos) f.name.resize(comma);
    if (!unit.empty()) f.name += ", " + unit;
    // Two decimals in the user's unit, rounded inwards: 44.09 lb rather than a long fraction.
    f.min = std::ceil(ConvertWeight(m, 2, f.min) * 100 - 1e-9) / 100;
    f.max = std::floor(ConvertWeight(m, 2, f.max) * 100 + 1e-9) / 100;
    return f;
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
    if (f.min < 0) f.min = 0;
    return f;
}

}  // namespace avistrel
