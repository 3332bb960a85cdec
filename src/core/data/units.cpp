// Conversions between the user's units and the internal units.
#include "core/data/units.h"

#include <array>
#include <charconv>
#include <limits>
#include <system_error>

#include "core/data/language.h"
#include "core/data/text_ids.h"

namespace avistrel {
namespace {

double weightFactor(int code) {
    switch (code) {
        case 1:
            return 1.0 / 2.205;
        case 2:
            return 1.0 / 1000.0;
        default:
            return 1.0;
    }
}

double energyFactor(int code) {
    switch (code) {
        case 1:
            return 2.205;
        case 2:
            return 1000.0;
        case 3:
            return 2205.0;
        case 4:
            return 1000.0 / 4.184;
        default:
            return 1.0;
    }
}

double priceFactor(int code) {
    switch (code) {
        case 1:
            return 1.0 / 1000.0;
        case 2:
            return 2.205;
        case 3:
            return 0.0011025;
        case 4:
            return 0.02205;
        default:
            return 1.0;
    }
}

double apply(int direction, double value, double factor) {
    return direction == 1 ? value * factor : value / factor;
}

}  // namespace

double ConvertWeight(const DataModel& m, int direction, double value) {
    return apply(direction, value, weightFactor(m.Units(1)));
}

double ConvertWeightUnit(int from, int to, double value) {
    const double converted = value * weightFactor(from) / weightFactor(to);
    // Multiplied and divided, the weight carries the rounding of both steps in its last digits, so
    // that a weight taken to another unit and back is not always the weight it was, nor what the
    // files, which write fifteen significant digits, give back. Those digits are no part of the weight.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), converted,
                                       std::chars_format::general, std::numeric_limits<double>::digits10);
    double kept = converted;
    if (written.ec == std::errc{}) std::from_chars(text.data(), written.ptr, kept);
    return kept;
}

double ConvertEnergy(const DataModel& m, int direction, double value) {
    return apply(direction, value, energyFactor(m.Units(0)));
}

double ConvertFeedAmount(const DataModel& m, int direction, double price) {
    return apply(direction, price, priceFactor(m.Units(2)));
}

double ConvertFeedAmountVar(const DataModel& m, int direction, double price) {
    return apply(direction, price, priceFactor(m.Units(3)));
}

double ConvertTemperature(DataModel& m, int direction, double& t) {
    if (direction == 1) {
        if (t > 50) {
            m.TempFahrenheit = 1;
            t = (t - 32) * 5 / 9;
        }
    } else {
        t = temperatureShown(m, t);
    }
    return t;
}

double temperatureShown(const DataModel& m, double celsius) {
    return m.TempFahrenheit == 1 ? celsius * 9 / 5 + 32 : celsius;
}

const char* weightUnitLabel(const DataModel& m) {
    return m.Units(1) == 1 ? " lbs." : m.Units(1) == 2 ? " g." : " kg";
}

const std::string& feedPriceUnitText(const DataModel& m) {
    static constexpr int units[] = {kTextPerKg, kTextPerTonne, kTextPerLb, kTextPerShortTon,
                                    kTextPerHundredLb};
    const int u = m.Units(2);
    return langText(m, units[u >= 1 && u <= 4 ? u : 0]);
}

}  // namespace avistrel
