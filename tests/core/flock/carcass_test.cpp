// Customer part yields and the carcass value per bird.
#include "core/flock/carcass.h"

#include <gtest/gtest.h>

#include <memory>

namespace avistrel {
namespace {

// Two customer parts: "Breast" of sub-parts 12 (300 g) and 13 (200 g) at 4.0 per kg, and "Wings"
// of sub-part 20 (150 g) at 1.5 per kg; a third part with no members.
std::unique_ptr<DataModel> twoPartSet() {
    auto m = std::make_unique<DataModel>();
    m->CustPartDef(0, 0) = 3;
    m->CustPartNames(1) = "Breast";
    m->CustPartValue(1) = 4.0;
    m->CustPartDef(1, 0) = 2;
    m->CustPartDef(1, 1) = 12;
    m->CustPartDef(1, 2) = 13;
    m->CustPartNames(2) = "Wings";
    m->CustPartValue(2) = 1.5;
    m->CustPartDef(2, 0) = 1;
    m->CustPartDef(2, 1) = 20;
    m->CustPartNames(3) = "Nothing yet";
    m->CustPartValue(3) = 9.0;
    m->PartWtAtAge(12) = 300;
    m->PartWtAtAge(13) = 200;
    m->PartWtAtAge(20) = 150;
    m->PartWtAtAge(14) = 999;  // not in any part
    return m;
}

TEST(CarcassValueTest, GramsOfEachPartAtItsValuePerKg) {
    auto m = twoPartSet();
    EXPECT_DOUBLE_EQ(CalcPartYield(*m, 1), 500);
    EXPECT_DOUBLE_EQ(CalcPartYield(*m, 2), 150);
    EXPECT_DOUBLE_EQ(CalcPartYield(*m, 3), 0);
    EXPECT_DOUBLE_EQ(CalcCarcassValue(*m), 2.0 + 0.225);

    m->CustPartDef(0, 0) = 0;
    EXPECT_DOUBLE_EQ(CalcCarcassValue(*m), 0);
}

TEST(CarcassValueTest, YieldByDayFollowsTheFlockSex) {
    auto m = twoPartSet();
    for (int s = 0; s <= 2; ++s) {
        m->PartWtByDay(s, 12, 35) = 100.0 * (s + 1);
        m->PartWtByDay(s, 13, 35) = 10.0 * (s + 1);
    }
    m->PartWtByDay(kFemales, 12, 36) = 5000;
    for (int s = 0; s <= 2; ++s) {
        m->FlockSex = s;
        EXPECT_DOUBLE_EQ(CalcPartYieldByDay(*m, 35, 1), 110.0 * (s + 1)) << "sex " << s;
    }
}

}  // namespace
}  // namespace avistrel
