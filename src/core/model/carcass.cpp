// The location's carcass set: part yields and carcass value.
#include "core/model/carcass.h"

namespace avistrel {

namespace {

// Sum of `weightOf(sub-part)` over the members of customer part p.
template <typename WeightOf>
double sumMembers(const DataModel& m, int p, WeightOf weightOf) {
    double sum = 0;
    for (int j = 1; j <= m.CustPartDef(p, 0); ++j) sum += weightOf(m.CustPartDef(p, j));
    return sum;
}

}  // namespace

double CalcCarcassValue(const DataModel& m) {
    double value = 0;
    for (int p = 1; p <= m.CustPartDef(0, 0); ++p) value += CalcPartYield(m, p) * m.CustPartValue(p) / 1000;
    return value;
}

double CalcPartYield(const DataModel& m, int part) {
    return sumMembers(m, part, [&](int sub) { return m.PartWtAtAge(sub); });
}

double CalcPartYieldByDay(const DataModel& m, int day, int part) {
    return sumMembers(m, part, [&](int sub) { return m.PartWtByDay(m.FlockSex, sub, day); });
}

}  // namespace avistrel
