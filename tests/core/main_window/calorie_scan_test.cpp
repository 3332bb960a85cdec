// The least-cost calorie scan on the demo flock: refused before a first Current Calc, a line per step
// that could be run, the restrictions, feed cells and results as before, and one line in the report.
#include "core/main_window/calorie_scan.h"

#include <gtest/gtest.h>

#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "support/demo_flock.h"

namespace avistrel::core {
namespace {

TEST(CalorieScanTest, StepsEveryDietAndPutsTheRestrictionsBack) {
    testing::DemoFlock demo;
    ASSERT_EQ(demo.problem, "");
    DataModel& m = demo.m;
    {
        CommandContext ctx = demo.context();
        demo.prompter.expectMessage("Run Current Cost First");
        EXPECT_FALSE(LeastCost_Click(ctx, demo.form).ran);
        EXPECT_TRUE(demo.prompter.done());
    }
    ASSERT_TRUE(demo.run().completed());
    const auto restrictions = m.NutRestrict;
    const std::string cost = demo.form.Text8, feed2 = demo.g.GridCurrFeed.textMatrix(3, 2);
    CommandContext ctx = demo.context();
    const std::size_t shown = demo.prompter.shown().size();
    const std::string report = m.ReportText;
    ASSERT_NE(report, "");
    int calls = 0;
    const CalorieScanOutcome outcome = LeastCost_Click(ctx, demo.form, [&](int, int) { ++calls; });
    ASSERT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.steps, 4 * 21);
    EXPECT_EQ(calls, 4 * 21);
    EXPECT_TRUE(m.NutRestrict == restrictions);
    EXPECT_EQ(demo.g.GridCurrFeed.textMatrix(3, 2), feed2);
    EXPECT_EQ(demo.form.Text8, cost);

    // The report names the scan once instead of holding a summary of every step's run.
    EXPECT_EQ(m.ReportText, report + "Least-cost calorie scan: 84 steps, each one grown and written to " +
                                (demo.folder / "LCCalorie.txt").string() + "\n");

    const auto lines = readTextLines(demo.folder / "LCCalorie.txt");
    ASSERT_EQ(static_cast<int>(lines.size()), outcome.steps - outcome.notWritten);
    // Diet 1 at its own energy is the first run again.
    bool centre = false;
    for (const std::string& line : lines) {
        SeqReader in("LCCalorie.txt", {line});
        if (in.readNumber() != 1 || in.readNumber() != 0) continue;
        centre = true;
        EXPECT_NE(line.find(cost), std::string::npos) << line;
    }
    EXPECT_TRUE(centre);
    // The runs' own messages are not shown; steps left out are told once, and the scan ends by
    // saying where its log is.
    EXPECT_EQ(demo.prompter.shown().size(), shown + 1 + (outcome.notWritten > 0 ? 1u : 0u))
        << ::testing::PrintToString(demo.prompter.shown());
    EXPECT_TRUE(demo.prompter.shown().back().starts_with("The least-cost calorie scan is written to "));
}

}  // namespace
}  // namespace avistrel::core
