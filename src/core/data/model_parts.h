// The parts of the model a window edits and a save writes: each part is kept in files of its own, so
// that a save can say which parts it wrote.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace avistrel::core {

// The parts of the model the editing windows read and write.
enum class ModelPart : int {
    Matrix,                  // ingredients, nutrients, their names, prices and values
    NutrientRestrictions,    // every diet's nutrient minimums and maximums
    IngredientRestrictions,  // every diet's ingredient minimums and maximums
    Diets,                   // the current diets and their file
    Units,                   // units, breeds and the amino-acid basis
    EnzymeTopOff,            // the enzyme top-off set-up
    CalibrationNumbers,      // the growth-calibration numbers
    CarcassParts,            // the carcass parts and their values
    Calibration,             // the growth curves Run Calibration found
    Costs,                   // the chick cost and the milling and hauling cost, kept with the settings
    FlockSize,               // the birds placed, kept with the settings
    WeekTemperatures,        // the current flock's weekly temperatures, kept with the settings
    FlockTarget,             // the current flock's sex and final live weight, kept with the settings
};
inline constexpr int kModelParts = 13;

// A set of parts, one bit each.
class ModelParts {
  public:
    constexpr ModelParts() = default;
    constexpr ModelParts(std::initializer_list<ModelPart> parts) {
        for (ModelPart p : parts) bits_ |= bit(p);
    }
    static constexpr ModelParts all() {
        ModelParts p;
        p.bits_ = (1u << kModelParts) - 1;
        return p;
    }
    constexpr bool has(ModelPart p) const { return (bits_ & bit(p)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    // Some part is in both sets.
    constexpr bool meets(ModelParts o) const { return (bits_ & o.bits_) != 0; }
    constexpr ModelParts& operator|=(ModelParts o) {
        bits_ |= o.bits_;
        return *this;
    }
    constexpr ModelParts& operator-=(ModelParts o) {
        bits_ &= ~o.bits_;
        return *this;
    }
    constexpr bool operator==(const ModelParts&) const = default;

  private:
    static constexpr std::uint32_t bit(ModelPart p) { return 1u << static_cast<int>(p); }
    std::uint32_t bits_ = 0;
};

}  // namespace avistrel::core
