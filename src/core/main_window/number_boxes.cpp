// The ranges of the main window's number boxes.
#include "core/main_window/number_boxes.h"

#include <cmath>

#include "core/data/units.h"

namespace avistrel::core {

namespace {

constexpr double kMaxWeightKg = 20;
constexpr double kMaxFeedGain = 10;

std::string withUnit(const DataModel& m, const std::string& caption) {
    std::string unit = weightUnitLabel(m);
    while (!unit.empty() && unit.front() == ' ') unit.erase(0, 1);
    return unit.empty() ? caption : caption + ", " + unit;
}

}  // namespace

NumberField mainNumberBoxField(const DataModel& m, MainNumberBox box, const std::string& caption) {
    NumberField f{caption, 0, 0, true, 0};
    switch (box) {
        case MainNumberBox::CalibWeight:
        case MainNumberBox::CurrWeight:
        case MainNumberBox::OptWeight:
        case MainNumberBox::TestWeight:
            f.name = withUnit(m, caption);
            // Two decimals in the user's unit: 44.1 lb rather than a long fraction.
            f.max = std::floor(ConvertWeight(m, 2, kMaxWeightKg) * 100 + 0.5) / 100;
            break;
        case MainNumberBox::CalibFeedGain:
        case MainNumberBox::TestFeedGain:
            f.max = kMaxFeedGain;
            break;
        case MainNumberBox::CalibAge:
        case MainNumberBox::CurrAge:
        case MainNumberBox::TestAge:
            f.max = kMaxDay;
            break;
        case MainNumberBox::CalibDiets:
        case MainNumberBox::CurrDiets:
        case MainNumberBox::OptDiets:
            f.min = 1;
            f.max = kMaxDiet;
            f.whole = true;
            break;
        case MainNumberBox::FlockSize:
            f.min = 1;
            f.max = kMaxFlockSize;
            f.whole = true;
            break;
    }
    return f;
}

}  // namespace avistrel::core
