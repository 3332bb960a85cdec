// The plot ranges window: the ranges by energy unit, the file's question, and save then load again
// from the same folder the scan reads.
#include "core/reports/plot_ranges.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/text_file.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

using testing::TempFolder;

struct RangeSetup {
    TempFolder folder;
    std::unique_ptr<DataModel> m = std::make_unique<DataModel>();
    Grid feed{"GridCurrFeed", 20, 4};
    PlotRanges ranges;
    ScriptedPrompter prompter;
    RangeSetup() {
        m->DietCount = 2;
        m->ProgramFolder = folder.path().string() + "/";
        feed.setTextMatrix(4, 1, "3000");
        feed.setTextMatrix(8, 1, "1.20");
        feed.setTextMatrix(4, 2, "3100");
        feed.setTextMatrix(8, 2, "1.10");
    }
};

TEST(PlotRangesTest, DefaultRangesByEnergyUnit) {
    struct Case {
        int unit;
        const char *energy, *low, *high;
    };
    const Case cases[] = {{0, "3000", "2800", "3200"},
                          {1, "1450", "1350", "1550"},
                          {2, "3.000", "2.800", "3.200"},
                          {4, "12.50", "12.34", "12.66"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        RangeSetup s;
        s.m->Units(0) = c.unit;
        s.feed.setTextMatrix(4, 1, c.energy);
        plotRangesLoad(*s.m, s.ranges, s.feed, s.prompter);
        EXPECT_TRUE(s.prompter.done());
        const Grid& g = s.ranges.GridPlot;
        EXPECT_EQ(g.textMatrix(1, 1), " 10");
        EXPECT_EQ(g.textMatrix(2, 3), c.low);
        EXPECT_EQ(g.textMatrix(3, 3), c.high);
        EXPECT_EQ(g.textMatrix(5, 3), "1.08");
        EXPECT_EQ(g.textMatrix(6, 3), "1.320");
        EXPECT_EQ(g.textMatrix(2, 4), c.unit == 0 ? "2900" : g.textMatrix(2, 4));
    }
}

TEST(PlotRangesTest, SavedFactorsComeBackOnYesOnly) {
    RangeSetup s;
    plotRangesLoad(*s.m, s.ranges, s.feed, s.prompter);
    s.ranges.GridPlot.setTextMatrix(1, 1, "15");
    s.ranges.GridPlot.setTextMatrix(4, 1, "20");
    plotRangesReCalc(*s.m, s.ranges);
    EXPECT_EQ(s.ranges.GridPlot.textMatrix(3, 3), "3300");
    EXPECT_EQ(s.ranges.GridPlot.textMatrix(6, 3), "1.440");
    ASSERT_TRUE(plotRangesSave(*s.m, s.ranges, s.prompter));
    const auto lines = readTextLines(s.folder / "plotdat.dat");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], " 15 ");

    // The scan's steps from the saved file: 15 x 2 kcal a step, 2 % a step.
    ResponseScanSettings steps;
    applyPlotFactors(*s.m, *readPlotFactors(s.folder / "plotdat.dat"), steps);
    EXPECT_DOUBLE_EQ(steps.energyStep, 30);
    EXPECT_DOUBLE_EQ(steps.aminoStep, 0.02);

    PlotRanges again;
    s.prompter.expectYesNo("Adjusted Values Exist, DO you want to use them? ", true);
    plotRangesLoad(*s.m, again, s.feed, s.prompter);
    EXPECT_EQ(again.factors.energy, 15);
    EXPECT_EQ(again.GridPlot.textMatrix(2, 3), "2700");
    PlotRanges declined;
    s.prompter.expectYesNo("Adjusted Values Exist, DO you want to use them? ", false);
    plotRangesLoad(*s.m, declined, s.feed, s.prompter);
    EXPECT_EQ(declined.factors.energy, 10);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.shown());

    // A folder that cannot be written is told.
    s.m->ProgramFolder = (s.folder / "missing" / "").string();
    ScriptedPrompter told;
    EXPECT_FALSE(plotRangesSave(*s.m, s.ranges, told));
    EXPECT_EQ(told.shown().size(), 1u);
}

}  // namespace
}  // namespace avistrel::core
