// The main window's own boxes that take a number: the range of each, in the user's units. A text the
// user types is refused, with a message naming the box by its caption and the range, when it is no
// number or lies outside the range; the box then keeps the value it had.
#pragma once

#include <string>

#include "core/data/data_model.h"
#include "core/data/number_field.h"

namespace avistrel::core {

enum class MainNumberBox {
    CalibWeight,    // calibration flock: final weight (Text3)
    CalibFeedGain,  // calibration flock: feed conversion (Text4)
    CalibAge,       // calibration flock: average age, days (Text5)
    CalibDiets,     // calibration flock: number of diets (TextCalibDiet)
    CurrDiets,      // current flock: number of diets (textCurrDiet)
    CurrWeight,     // current flock: final weight target (textCurrLivewt)
    CurrAge,        // current flock: final age, when it is the target (Text6)
    FlockSize,      // current flock: birds placed (TextFlockSize)
    OptWeight,      // optimisation: target weight (Text9)
    OptDiets,       // optimisation: number of diets (TextOptDiet)
    TestWeight,     // ingredient testing: final weight (TextTestWt)
    TestFeedGain,   // ingredient testing: feed conversion (TextTestKvo)
    TestAge,        // ingredient testing: final age (TextTestAge)
};

// The rule of the box, named `caption` (its label as the window shows it), with its range from the
// table of value ranges; a weight box's name carries the weight unit, in which its range is given.
// No box takes an empty text or a 0 where a weight, feed conversion or age stands.
NumberField mainNumberBoxField(const DataModel& m, MainNumberBox box, const std::string& caption);

}  // namespace avistrel::core
