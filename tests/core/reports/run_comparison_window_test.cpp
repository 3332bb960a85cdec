// The run comparison window's rules: the comparison before any run, the initial run's diets and
// formulas taken on opening, the reset and the copy of the comparison.
#include "core/reports/run_comparison_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/main_window/run_comparison.h"
#include "support/memory_clipboard.h"

namespace avistrel::core {
namespace {

struct RunComparisonWindowTest : ::testing::Test {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    DataModel& m = *model;
    std::unique_ptr<MainGrids> grids = std::make_unique<MainGrids>();
    MainGrids& g = *grids;
    MemoryClipboard clipboard;

    void SetUp() override {
        for (int n = 0; n <= 1599; ++n) m.Lingafranca(0, n) = 'T' + std::to_string(n);
        m.NutCount = 6;
        m.DietCount = 2;
        writegriddiff(g, m);
    }
};

TEST_F(RunComparisonWindowTest, BeforeAnyRunOnlyHeadingsAndCaptions) {
    openRunComparison(g, m);
    const Grid& diff = g.FrmTrack.griddiff;
    ASSERT_EQ(diff.rows(), kComparisonRows);
    EXPECT_EQ(diff.textMatrix(0, kInitialRun), "T581");
    EXPECT_EQ(diff.textMatrix(22, 0), "T173");
    for (int r = 1; r < diff.rows(); ++r)
        for (int c = kCurrentRun; c <= kInitialRun; ++c)
            EXPECT_EQ(diff.textMatrix(r, c), "") << r << ", " << c;
    EXPECT_EQ(diff.colWidth(kCurrentRun), kRunColumnWidth);
    EXPECT_FALSE(enzymeNoteShown(m));
    EXPECT_EQ(g.FrmTrack.GridInitDiet.textMatrix(0, 0), "T219");
    EXPECT_EQ(g.FrmTrack.gridprevdiet.textMatrix(0, 0), "T1276");
}

TEST_F(RunComparisonWindowTest, OpeningTakesTheInitialRunAndResetMakesTheLastRunInitial) {
    // A run with a formula longer than the nutrient count.
    for (int r = 1; r <= 20; ++r) {
        g.Gridformula.setTextMatrix(r, 1, "Ingredient " + std::to_string(r));
        g.Gridformula.setTextMatrix(r, 2, std::to_string(r));
    }
    for (int r = 2; r <= m.NutCount + 2; ++r) g.GridCurrFeed.setTextMatrix(r, 1, std::to_string(r * 10));
    for (int r = 1; r <= 21; ++r) g.griddiff.setTextMatrix(r, kCurrentRun, "first " + std::to_string(r));
    SetInitial(g, m);

    openRunComparison(g, m);
    const TrackingGrids& shown = g.FrmTrack;
    EXPECT_EQ(shown.Gridinitform.textMatrix(20, 1), "Ingredient 20") << "every row of the formula";
    EXPECT_EQ(shown.Gridinitform.textMatrix(0, 0), "T305");
    EXPECT_EQ(shown.GridInitDiet.textMatrix(m.NutCount + 2, 1), "80") << "every nutrient of the diets";
    EXPECT_EQ(shown.griddiff.textMatrix(5, kInitialRun), "first 5");

    // A later run, then the reset: the later run becomes the initial one.
    trackupdate(g, m);
    for (int r = 1; r <= 21; ++r) g.griddiff.setTextMatrix(r, kCurrentRun, "second " + std::to_string(r));
    resetInitialRun(g, m);
    for (int r = 1; r < kComparisonRows; ++r)
        EXPECT_EQ(shown.griddiff.textMatrix(r, kInitialRun), shown.griddiff.textMatrix(r, kCurrentRun)) << r;
    EXPECT_EQ(shown.griddiff.textMatrix(5, kInitialRun), "second 5");
    EXPECT_EQ(shown.griddiff.textMatrix(5, kPreviousRun), "first 5");
}

// The note on the enzyme added on top speaks of a run with the enzyme and one without: it shows only
// while an enzyme is added on top and a run has been made.
TEST_F(RunComparisonWindowTest, TheEnzymeNoteShowsOnlyWithAnEnzymeOnTopAfterARun) {
    struct Case {
        bool enzymeOnTop;
        int runCounter;
        bool shown;
    };
    const Case cases[] = {{false, 0, false}, {false, 1, false}, {false, 5, false},
                          {true, 0, false},  {true, 1, true},   {true, 5, true}};
    for (const Case& c : cases) {
        m.EnzymeAddOn = c.enzymeOnTop;
        m.RunCounter = c.runCounter;
        EXPECT_EQ(enzymeNoteShown(m), c.shown)
            << "enzyme on top " << c.enzymeOnTop << ", runs " << c.runCounter;
    }
    // The first run without an enzyme makes the initial run, and still no note.
    m.EnzymeAddOn = false;
    m.RunCounter = 0;
    SetInitial(g, m);
    EXPECT_FALSE(enzymeNoteShown(m));
}

TEST_F(RunComparisonWindowTest, CopyGivesEveryRowAsFiveCells) {
    g.griddiff.setTextMatrix(2, kCurrentRun, "2.800");
    openRunComparison(g, m);
    copyComparison(g, clipboard);
    const std::string text = clipboard.text().value_or("");
    std::size_t lines = 0, start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 4) << line;
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    EXPECT_EQ(lines, static_cast<std::size_t>(kComparisonRows));
    EXPECT_NE(text.find("T233\t2.800\t\t\t\n"), std::string::npos);
}

}  // namespace
}  // namespace avistrel::core
