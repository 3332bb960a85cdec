// The comparison grid's captions: the results, the carcass value when it is worked out, and the
// seven catch blocks of a thinned flock that end at the grid's last row.
#include "core/main_window/run_comparison.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/language.h"

namespace avistrel::core {
namespace {

TEST(RunComparison, CaptionsEveryResultRowAndEveryCatch) {
    auto m = std::make_unique<DataModel>();
    for (int n = 0; n <= 800; ++n) m->Lingafranca(0, n) = std::to_string(n).insert(0, 1, 'T');
    MainGrids grids;
    writegriddiff(grids, *m);
    const Grid& g = grids.griddiff;
    ASSERT_EQ(g.rows(), 50);
    EXPECT_EQ(g.textMatrix(0, 4), "T581");
    EXPECT_EQ(g.textMatrix(9, 0), "Energy per KG");
    EXPECT_EQ(g.textMatrix(10, 0), "T30");
    EXPECT_EQ(g.textMatrix(46, 0), "T48") << "the seventh catch";
    EXPECT_EQ(g.textMatrix(49, 0), "T74");
    EXPECT_EQ(grids.gridprevform.rows(), 131);

    m->CarcValueOn = true;
    writegriddiff(grids, *m);
    EXPECT_EQ(g.textMatrix(10, 0), "Carc. Value");
}

}  // namespace
}  // namespace avistrel::core
