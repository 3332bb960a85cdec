// The diets' restrictions carried by name onto a matrix that lists its nutrients and ingredients in
// another order, with some names gone and some new.
#include "core/data/restrictions_by_name.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace avistrel {
namespace {

void setMatrix(DataModel& m, const std::vector<std::string>& nutrients,
               const std::vector<std::string>& ingredients) {
    m.NutCount = static_cast<int>(nutrients.size()) + 1;
    for (int n = 2; n <= kMaxNut; ++n)
        m.NutName(n) = n <= m.NutCount ? nutrients[static_cast<std::size_t>(n - 2)] : std::string();
    m.IngCount = static_cast<int>(ingredients.size());
    for (int i = 1; i <= kMaxIng; ++i)
        m.IngName(i) = i <= m.IngCount ? ingredients[static_cast<std::size_t>(i - 1)] : std::string();
}

TEST(RestrictionsByName, EachLimitStaysOnItsNameAndTheLostOnesAreNamed) {
    auto m = std::make_unique<DataModel>();
    m->DietCount = 2;
    setMatrix(*m, {"ME kcal/kg", "Crude Protein %", "Lysine %", "Crude Fibre %", "Chloride %"},
              {"Maize", "Wheat", "Soybean meal 48", "Salt"});
    m->NutRestrict(1, kMin, 0) = 100;  // the amount
    m->NutRestrict(1, kMin, 1) = 2975;
    m->NutRestrict(2, kMin, 2) = 20.5;
    m->NutRestrict(1, kMax, 4) = 4.5;
    m->NutRestrict(1, kMin, 5) = 0.18;
    m->NutRestrict(1, kMax, 5) = 0.30;
    m->NutRestrictEdit(1, kMin, 2) = 22;
    m->IngRestrict(1, kMax, 0) = 0.05;  // the enzyme dose
    m->IngRestrict(1, kMax, 2) = 30;
    m->IngRestrict(2, kMin, 3) = 10;
    m->IngRestrictCopy(2, kMin, 3) = 10;
    m->IngRestrict(2, kMax, 4) = -1;
    // A limit of a diet not in use names nothing, though its name goes.
    m->NutRestrict(3, kMin, 3) = 1.2;
    const RestrictionsByName kept = keepRestrictionsByName(*m);

    // Another order, names written otherwise, "Chloride %" and "Wheat" gone, "Barley" and "Sodium %" new.
    setMatrix(*m, {" crude protein %", "Sodium %", "ME KCAL/KG", "Crude Fibre %"},
              {"Salt", "Barley", "soybean meal 48 ", "Maize"});
    const std::vector<std::string> dropped = carryRestrictionsByName(*m, kept);
    EXPECT_EQ(dropped, (std::vector<std::string>{"Chloride %", "Wheat"}));

    struct Limit {
        int diet, kind, item;
        double value;
    };
    const Limit nutrients[] = {
        {1, kMin, 0, 100}, {1, kMin, 1, 0}, {2, kMin, 1, 20.5}, {1, kMin, 3, 2975}, {1, kMax, 4, 4.5},
        {1, kMin, 2, 0},   {1, kMin, 5, 0}, {1, kMax, 5, 0},    {3, kMin, 1, 0},    {3, kMin, 3, 0},
    };
    for (const Limit& l : nutrients)
        EXPECT_EQ(m->NutRestrict(l.diet, l.kind, l.item), l.value)
            << l.diet << "," << l.kind << "," << l.item;
    EXPECT_EQ(m->NutRestrictEdit(1, kMin, 1), 22) << "the editors' copy follows too";
    EXPECT_EQ(m->NutRestrictEdit(1, kMin, 2), 0);
    const Limit ingredients[] = {
        {1, kMax, 0, 0.05}, {2, kMax, 1, -1}, {2, kMin, 3, 10},
        {1, kMax, 2, 0},    {1, kMax, 4, 0},  {2, kMin, 4, 0},
    };
    for (const Limit& l : ingredients)
        EXPECT_EQ(m->IngRestrict(l.diet, l.kind, l.item), l.value)
            << l.diet << "," << l.kind << "," << l.item;
    EXPECT_EQ(m->IngRestrictCopy(2, kMin, 3), 10);
    EXPECT_EQ(m->IngRestrictCopy(2, kMin, 1), 0);
}

// The same matrix read again changes nothing and names nothing.
TEST(RestrictionsByName, TheSameNamesKeepEveryLimit) {
    auto m = std::make_unique<DataModel>();
    setMatrix(*m, {"ME kcal/kg", "Crude Protein %"}, {"Maize", "Wheat"});
    for (int d = 1; d <= kMaxDiet; ++d) {
        m->NutRestrict(d, kMin, 2) = 20 + d;
        m->IngRestrict(d, kMax, 2) = 10 * d;
    }
    const auto before = std::make_unique<DataModel>(*m);
    EXPECT_TRUE(carryRestrictionsByName(*m, keepRestrictionsByName(*m)).empty());
    EXPECT_EQ(m->NutRestrict, before->NutRestrict);
    EXPECT_EQ(m->IngRestrict, before->IngRestrict);
}

}  // namespace
}  // namespace avistrel
