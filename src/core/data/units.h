// Conversions between the units the user chose and the units the data model keeps.
#pragma once

#include "core/data/data_model.h"

namespace avistrel {

// Direction 1 turns a value shown in the user's unit into the internal unit (value x factor);
// any other direction turns an internal value back into the user's unit (value / factor).
// The factor is taken from the current unit choice on every call.

// Weight: Units(1) 0 kg, 1 lb, 2 g; internal kg.
double ConvertWeight(const DataModel& m, int direction, double value);
// A weight given in weight unit `from` (a Units(1) code) as the same weight in unit `to`, to fifteen
// significant digits: a weight of fewer digits taken to another unit and back is the weight it was.
double ConvertWeightUnit(int from, int to, double value);
// Energy: Units(0) 0 kcal/kg, 1 kcal/lb, 2 Mcal/kg, 3 Mcal/lb, 4 MJ/kg; internal kcal/kg.
double ConvertEnergy(const DataModel& m, int direction, double value);
// Feed price: Units(2) 0 per kg, 1 per tonne, 2 per lb, 3 per short ton, 4 per 100 lb; internal per kg.
double ConvertFeedAmount(const DataModel& m, int direction, double price);
// Mill and haul cost: the same factors as ConvertFeedAmount, chosen by Units(3).
double ConvertFeedAmountVar(const DataModel& m, int direction, double price);
// Temperature, internally degrees C. Direction 1: a value above 50 can only be degrees F; it is
// converted and TempFahrenheit set to 1 for the rest of the run; 50 or below stays as it is.
// Other directions show degrees F when TempFahrenheit is 1. t receives the result, which is also
// returned.
double ConvertTemperature(DataModel& m, int direction, double& t);
// A temperature held in degrees C in the unit the user works in: degrees F once TempFahrenheit is 1.
double temperatureShown(const DataModel& m, double celsius);

// The weight unit as the main window writes it after a weight: " kg", " lbs." or " g.".
const char* weightUnitLabel(const DataModel& m);

// The feed price unit written after "Cost" ("/kg", "/tonne", "/lb", "/sht ton", "/100 lb"), as Units(2)
// sets it, in the language in use.
const std::string& feedPriceUnitText(const DataModel& m);

}  // namespace avistrel
