// The restriction and shadow-price listings: the lines of non-zero values in print zones, the maximum
// pass from the second item, and a full matrix of 100 ingredients listed without overrunning.
#include "core/main_window/restriction_listing.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/text_file.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

using avistrel::testing::TempFolder;

TEST(RestrictionListing, ListsTheNonZeroValuesOfEachDiet) {
    TempFolder folder;
    auto m = std::make_unique<DataModel>();
    m->LocationFolder = folder.path().string() + "/";
    m->LocationName = "North";
    m->DietCount = 2;
    m->NutCount = 4;
    for (int n = 1; n <= 4; ++n) m->NutName(n) = std::to_string(n).insert(0, 1, 'N');
    m->DietNutValueB(1, 1) = 0.25;
    m->DietNutValueA(1, 1) = 7;  // the maximum pass starts at the second item
    m->DietNutValueA(1, 3) = -1.5;
    m->DietNutValueB(2, 2) = 12.5;
    m->IngCount = kMaxIng;
    m->IngName(kMaxIng) = "Salt";
    m->ShadowPrice(2, kMaxIng) = 3.25;

    const auto files = PrintRestrictVals(*m);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(readTextLines(folder / "North.rst"),
              (std::vector<std::string>{" 1            min           N2             0            0.2500",
                                        " 1            max           N4             2            -1.5 ",
                                        " 2            min           N3             1            12.500"}));
    EXPECT_EQ(readTextLines(folder / "North.shd"),
              (std::vector<std::string>{" 2            min           Salt           99           3.2500"}));

    m->DietCount = 0;
    PrintRestrictVals(*m);
    EXPECT_TRUE(readTextLines(folder / "North.rst").empty());
}

}  // namespace
}  // namespace avistrel::core
