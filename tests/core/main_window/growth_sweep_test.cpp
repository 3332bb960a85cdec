// The growth sweep: 121 points around the demo flock's coefficients, its file, and the coefficients
// and growth tables as before.
#include "core/main_window/growth_sweep.h"

#include <gtest/gtest.h>

#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "support/demo_flock.h"

namespace avistrel::core {
namespace {

TEST(GrowthSweepTest, SweepsAroundTheFlockAndPutsItBack) {
    testing::DemoFlock demo;
    ASSERT_EQ(demo.problem, "");
    DataModel& m = demo.m;
    demo.prompter.expectMessage("Run Current Cost First");
    EXPECT_FALSE(cmdAA_Click(m, demo.prompter));
    EXPECT_FALSE(FileExists(demo.folder / "Gomp.txt"));

    ASSERT_TRUE(demo.run().completed());
    const int sex = m.FlockSex;
    const double g0 = m.GrowthParam(sex, 2), m0 = m.MaintAdj(sex), finalAge = m.FinalAge;
    const auto weights = m.BodyWeight;
    m.GrowthError = true;  // a stale failure of an earlier run does not end the sweep
    int calls = 0;
    demo.prompter.expectMessage(
        "The growth sweep is done: the age and feed-to-gain at each of its 121 growth and "
        "maintenance factors are in " +
        (std::filesystem::path(m.LocationFolder) / "Gomp.txt").string() + ".");
    ASSERT_TRUE(cmdAA_Click(m, demo.prompter, [&](int, int) { ++calls; }));
    EXPECT_TRUE(demo.prompter.done()) << ::testing::PrintToString(demo.prompter.shown());
    EXPECT_EQ(calls, 121);
    EXPECT_EQ(m.GrowthParam(sex, 2), g0);
    EXPECT_EQ(m.MaintAdj(sex), m0);
    EXPECT_EQ(m.FinalAge, finalAge);
    EXPECT_TRUE(m.BodyWeight == weights);

    const auto lines = readTextLines(demo.folder / "Gomp.txt");
    ASSERT_EQ(lines.size(), 2u + 121);
    EXPECT_EQ(lines[0], "Flock Sex  " + std::to_string(sex));
    // The starting coefficients read back as two numbers.
    const auto semicolon = lines[1].find(';');
    ASSERT_NE(semicolon, std::string::npos);
    EXPECT_NEAR(TextToDouble(lines[1].substr(0, semicolon)), g0, 1e-12 * std::abs(g0) + 1e-12);
    EXPECT_NEAR(TextToDouble(lines[1].substr(semicolon + 1)), m0, 1e-12 * std::abs(m0) + 1e-12);
    // The centre point is the flock itself; a faster growth rate reaches the weight sooner.
    auto field = [&](int line, int k) {
        std::string rest = lines[static_cast<std::size_t>(line)];
        for (int i = 0; i < k; ++i) rest = rest.substr(rest.find(';') + 1);
        return TextToDouble(rest);
    };
    const int centre = 2 + 5 * 11 + 5;
    EXPECT_EQ(field(centre, 0), 1);
    EXPECT_EQ(field(centre, 1), 1);
    EXPECT_NEAR(field(centre, 2), finalAge, 1e-9);
    EXPECT_NE(field(2 + 10 * 11 + 5, 2), field(2 + 0 * 11 + 5, 2));
}

}  // namespace
}  // namespace avistrel::core
