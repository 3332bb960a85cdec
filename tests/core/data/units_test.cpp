// Unit conversions between the user's choice and the internal units.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/data/units.h"

namespace avistrel {
namespace {

TEST(UnitsTest, ConversionsFollowTheUnitChoiceBothWays) {
    auto m = std::make_unique<DataModel>();
    struct Case {
        int element, code;
        double (*convert)(const DataModel&, int, double);
        double shown, internal;
    };
    const Case cases[] = {
        {1, 1, ConvertWeight, 2.205, 1.0},            // lb -> kg
        {1, 2, ConvertWeight, 2500.0, 2.5},           // g -> kg
        {0, 4, ConvertEnergy, 1.0, 1000.0 / 4.184},   // MJ/kg -> kcal/kg
        {0, 3, ConvertEnergy, 1.4, 1.4 * 2205.0},     // Mcal/lb
        {2, 1, ConvertFeedAmount, 300.0, 0.3},        // per tonne -> per kg
        {2, 4, ConvertFeedAmount, 10.0, 0.2205},      // per 100 lb
        {3, 2, ConvertFeedAmountVar, 0.01, 0.02205},  // mill cost per lb
    };
    for (const auto& c : cases) {
        m->Units.fill(0);
        m->Units(c.element) = c.code;
        EXPECT_NEAR(c.convert(*m, 1, c.shown), c.internal, 1e-12) << c.element << "/" << c.code;
        EXPECT_NEAR(c.convert(*m, 0, c.internal), c.shown, 1e-9) << c.element << "/" << c.code;
    }
    // The mill-cost conversion reads its own unit choice, not the feed price's.
    m->Units.fill(0);
    m->Units(2) = 1;
    EXPECT_DOUBLE_EQ(ConvertFeedAmountVar(*m, 1, 5.0), 5.0);
}

// A weight taken through other weight units comes back as it was, and each unit on the way holds the
// weight its file text (fifteen significant digits) gives back.
TEST(UnitsTest, AWeightTakenToOtherUnitsAndBackIsTheWeightItWas) {
    struct Case {
        double weight;
        std::vector<int> units;  // the first is the weight's own
    };
    const Case cases[] = {
        {2.628, {0, 2, 1, 0}},  {2.9, {0, 1, 0}},       {2628, {2, 1, 2}},  {5.79474, {1, 0, 2, 1}},
        {0.045, {0, 1, 2, 0}},  {3.14159, {0, 1, 0}},   {123.456789012345, {2, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        double w = c.weight;
        for (std::size_t k = 1; k < c.units.size(); ++k) {
            w = ConvertWeightUnit(c.units[k - 1], c.units[k], w);
            char text[40];
            std::snprintf(text, sizeof text, "%.15g", w);
            EXPECT_EQ(std::strtod(text, nullptr), w) << c.weight << " in unit " << c.units[k];
        }
        EXPECT_EQ(w, c.weight) << c.weight;
    }
    EXPECT_DOUBLE_EQ(ConvertWeightUnit(0, 1, 2.0), 4.41);
    EXPECT_DOUBLE_EQ(ConvertWeightUnit(1, 2, 2.205), 1000);
}

TEST(UnitsTest, TemperatureAbove50IsTakenAsFahrenheitFromThenOn) {
    auto m = std::make_unique<DataModel>();
    double t = 35;
    EXPECT_DOUBLE_EQ(ConvertTemperature(*m, 1, t), 35.0);
    EXPECT_EQ(m->TempFahrenheit, 0);
    EXPECT_DOUBLE_EQ(ConvertTemperature(*m, 2, t), 35.0);  // shown in degrees C while none came in F
    t = 95;
    EXPECT_DOUBLE_EQ(ConvertTemperature(*m, 1, t), 35.0);
    EXPECT_DOUBLE_EQ(t, 35.0);
    EXPECT_EQ(m->TempFahrenheit, 1);
    t = 20;
    ConvertTemperature(*m, 1, t);  // a low value later does not reset the choice
    EXPECT_DOUBLE_EQ(t, 20.0);
    EXPECT_EQ(m->TempFahrenheit, 1);
    t = 35;
    EXPECT_DOUBLE_EQ(ConvertTemperature(*m, 0, t), 95.0);
    EXPECT_DOUBLE_EQ(t, 95.0);
}

}  // namespace
}  // namespace avistrel
