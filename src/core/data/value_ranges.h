// The ranges of every value a user types or a location file holds: one table that the boxes, the grid
// cells, the dialogs and the file readers all take their ranges from, so that a file never holds a
// value that its box would refuse. Weights, prices and temperatures are kept here in the model's
// units (kg, per kg, °C or °F as typed); a box shows a weight's range in the user's unit.
#pragma once

#include <string>
#include <string_view>

#include "core/data/data_model.h"
#include "core/data/number_field.h"
#include "core/data/text_ids.h"

namespace avistrel {

// The names of the values of the location's and the program folder's files that no box shows, and
// the fault of a database record out of its range.

enum class ValueRange {
    // Flock targets and results typed in the main window.
    LiveWeightKg,  // a flock's final or target live weight
    FeedGain,      // feed conversion, kg feed per kg gain
    AgeDays,       // a flock's age
    DietCount,     // number of diets in a programme
    FlockSize,     // birds placed
    DietEndAge,    // the age at which a diet ends
    DietAmountKg,  // feed per bird of one diet
    DietEnergy,    // a diet's energy, kcal/kg
    // Prices, in the user's currency per kg of feed or per bird.
    ChickCost,
    BirdPrice,
    IngredientPrice,
    MillHaulCost,
    CarcassPartValue,  // value per kg of a carcass part
    DensityMoney,      // value of a bird, additional costs per bird
    // The house and the growth model.
    Temperature,        // weekly house temperature, °C (or °F above 50)
    GrowthStartWeight,  // B0 of the growth curve, g
    GrowthRate,         // B1
    GrowthShape,        // B2
    GrowthMaturity,     // B3
    TissueCoefficient,  // the curve's fat coefficient
    MaintenanceAdj,     // maintenance energy adjustment
    EnergyAdj,          // calibration energy adjustment
    BreastYieldAdj,     // a breed's breast-yield adjustment
    // The matrix and its limits.
    NutrientPercent,  // a nutrient given in %
    NutrientEnergy,   // an energy, kcal/kg
    NutrientOther,    // a nutrient in another unit (mg/kg, IU/kg, mEq/kg)
    IngredientMin,    // % of the diet
    IngredientMax,    // % of the diet; -1 keeps the ingredient out
    // Side windows.
    ThinRemoved,       // percent of the birds caught
    ThinMales,         // percent males among them
    ThinLiveWeightKg,  // live weight at the cut
    DilutionDose,      // initial dose or maximum, %
    DilutionIncrease,  // daily increase, %
    LysineRatio,       // amino acid to lysine, %
    AminoMinimum,      // amino-acid minimum, % of the diet
    WithdrawalDays,
    AgeLimitDays,    // the optimiser's age limits
    FeedGainTarget,  // the optimiser's feed-to-gain target; 0 none
    PlotEnergy,      // response plot factors
    PlotLysine,
    PlotFeedIntake,
    DensityBirds,       // birds per square metre
    DensityDays,        // days between flocks
    DensityIncrement,   // incremental birds per square metre
    PrintMarginInches,  // a print margin
    PaperSizeInches,    // a paper's height or width
    EnzymeDose,         // enzyme top-off, % of the diet
    TestDose,           // test ingredient dose, %
    UpgradeShare,       // share of the upgrade, %
    OptimisationValue,  // energy or amino-acid limits of the optimisation grid
    ObservedAge,        // an observed weight's age
    ObservedWeightKg,   // an observed weight
    CarcassMinimumG,    // the optimiser's minimum breast or leg-thigh meat per bird, g
    // Worked out by the carcass calibrations and kept in the location's files; no box shows them.
    PartFactor,    // a body part's calibration factor of the carcass set, 1 none
    YieldFactor,   // a cut's yield calibration factor, 0 none
    EnzymeCredit,  // the share of a nutrient an enzyme frees per % of dose
    WindowTwips,   // the main window's kept size
    ColumnTwips,   // a grid column's kept width
};

// The range of a value, named in English with the text of its name beside (nameText): a refusal names
// it in the language chosen (fieldName), a file reader's message in English; a box or cell names it by
// its own caption.
const NumberField& valueRange(ValueRange value);
// The same range under the name a box or cell shows (already in the language chosen).
NumberField namedRange(ValueRange value, std::string name);
// The same under text nameText of the language table: refusals name it in the language chosen.
NumberField namedRange(ValueRange value, int nameText);

// The same range for a box in the user's weight unit: the name, in the language chosen, carries the
// unit and the bounds are converted (two decimals).
NumberField weightRange(const DataModel& m, ValueRange value);
// The same for a file reader, its name in English.
NumberField fileWeightRange(const DataModel& m, ValueRange value);
// That name as told, for the language in use to word: its words as their text, the unit as it stands.
Told toldFileWeightName(const DataModel& m, ValueRange value);

// The range of a nutrient of the matrix by its name: "%" nutrients 0 to 100, energies ("kcal",
// "MJ") 0 to 10,000 kcal/kg, the others their own wide range.
const NumberField& nutrientRange(std::string_view nutrientName);

// A nutrient limit, named "Limit": as the nutrient, but never negative.
NumberField nutrientLimitRange(std::string_view nutrientName);

}  // namespace avistrel
