// The response scan of the current feed: its levels, its points against single Current Calcs, the
// diets put back, failures counted, its two files and the plot range file.
#include "core/main_window/response_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/main_window/current_calc.h"
#include "support/demo_flock.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

using testing::DemoFlock;
using testing::TempFolder;

TEST(ResponseScanLevels, StepAroundTheBasesByEnergyUnitAndShare) {
    struct Case {
        int unit;
        double energy, step0, step20;
    };
    const Case cases[] = {
        {0, 3000, 2800, 3200}, {1, 1400, 1300, 1500}, {2, 3.0, 2.8, 3.2}, {3, 1.4, 1.3, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        auto m = std::make_unique<DataModel>();
        m->DietCount = 1;
        m->Units(0) = c.unit;
        m->NutRestrict(1, kMin, 1) = c.energy;
        m->NutRestrict(1, kMin, 2) = 22;
        m->NutRestrict(1, kMin, 5) = 1.2;
        ResponseScanSettings s;
        s.energyStep = defaultEnergyStep(c.unit);
        fillScanLevels(*m, s);
        EXPECT_NEAR(m->ScanLevels(1, 0, kScanEnergy), c.step0, 1e-9);
        EXPECT_NEAR(m->ScanLevels(1, 10, kScanEnergy), c.energy, 1e-9);
        EXPECT_NEAR(m->ScanLevels(1, 20, kScanEnergy), c.step20, 1e-9);
        EXPECT_NEAR(m->ScanLevels(1, 0, kScanProtein), 19.8, 1e-9);
        EXPECT_NEAR(m->ScanLevels(1, 20, kScanProtein), 24.2, 1e-9);
        EXPECT_NEAR(m->ScanLevels(1, 15, kScanLysine), 1.26, 1e-9);
        EXPECT_EQ(m->WorkValues(0), s.energyStep);
        EXPECT_EQ(m->WorkValues(1), 0.01);
    }
    // Given diets: their contents become the bases.
    auto m = std::make_unique<DataModel>();
    m->DietCount = 1;
    m->DietTable(1, 1) = 3100;
    m->DietTable(1, 2) = 20;
    m->DietTable(1, 5) = 1.1;
    ResponseScanSettings s;
    s.leastCost = false;
    fillScanLevels(*m, s);
    EXPECT_EQ(m->NutRestrict(1, kMin, 1), 3100);
    EXPECT_NEAR(m->ScanLevels(1, 0, kScanLysine), 0.99, 1e-9);
}

TEST(PlotRangeFile, RoundTripsAndSetsTheScanSteps) {
    TempFolder folder;
    const auto file = folder / "plotdat.dat";
    writePlotFactors(file, PlotFactors{15, 20});
    const auto lines = readTextLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], " 15 ");
    EXPECT_EQ(lines[2],
              "top number is energy factor as energy units per step, second is lysine factor as percent");
    const auto back = readPlotFactors(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->energy, 15);
    EXPECT_EQ(back->lysine, 20);

    // The default factors give the default steps in every unit but MJ per kg, whose range the window
    // shows as 0.16 on each side.
    auto m = std::make_unique<DataModel>();
    const double steps[] = {20, 10, 0.02, 0.01, 0.016};
    for (int unit = 0; unit <= 4; ++unit) {
        m->Units(0) = unit;
        ResponseScanSettings s;
        applyPlotFactors(*m, PlotFactors{}, s);
        EXPECT_NEAR(s.energyStep, steps[unit], 1e-12) << unit;
        EXPECT_NEAR(s.aminoStep, 0.01, 1e-12);
    }

    // A file without two numbers reads as no file.
    for (const char* bytes : {"", " 10\r\n", "ten\r\ntwenty\r\n"}) {
        folder.write("bad.dat", bytes);
        EXPECT_FALSE(readPlotFactors(folder / "bad.dat")) << bytes;
    }
    EXPECT_FALSE(readPlotFactors(folder / "none.dat"));
}

// The demo flock after its Current Calc, ready to scan.
struct ScannedDemo : DemoFlock {
    CurrentCalcResult calc;
    ScannedDemo() {
        if (!problem.empty()) return;
        calc = run();
        m.ProgramFolder = folder.path().string() + "/";  // no plot range file
        prompter = ScriptedPrompter{};
    }
    ResponseScanOutcome scan(bool lysine = false) {
        CommandContext ctx = context();
        ResponseScanChoices choices;
        choices.lysineBox = lysine;
        return plotCurrentFeed(ctx, form, choices);
    }
};

TEST(ResponseScanDemo, PointsMatchSingleCurrentCalcsAndTheDietsComeBack) {
    ScannedDemo demo;
    ASSERT_EQ(demo.problem, "");
    ASSERT_TRUE(demo.calc.completed());
    DataModel& m = demo.m;
    const auto table = m.DietTable;
    const auto restrict = m.NutRestrict;
    const auto inclusion = m.IngInclusion;
    const double costPerBird = demo.values.CostPerBird;
    const std::string feedGain = demo.form.TextCurrFG;
    const double finalAge = m.FinalAge;
    const auto weights = m.BodyWeight;

    // A feed-intake study started before: the scan's plot ranges are the diet plot's again.
    demo.values.PlotMode = kFeedIntakePlotMode;
    demo.prompter.expectYesNo("This will take a little time, ok?", true);
    const ResponseScanOutcome outcome = demo.scan();
    ASSERT_TRUE(outcome.completed()) << ::testing::PrintToString(demo.prompter.shown());
    EXPECT_TRUE(demo.prompter.done());
    EXPECT_EQ(demo.values.PlotMode, 0);
    EXPECT_EQ(outcome.tally.points, 4 * 441);
    EXPECT_EQ(outcome.tally.growthFailures, 0);

    // The centre of every diet is the current feed.
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        EXPECT_NEAR(m.ScanResults(kMeasureCost, d, 10, 10), costPerBird, 1e-9);
        EXPECT_EQ(FormatSig4(m.ScanResults(kMeasureFeedGain, d, 10, 10)), feedGain);
        EXPECT_GT(m.ScanResults(kMeasureBreast, d, 10, 10), 0.3);
    }
    // The diets, their restrictions and formulas as before, exactly.
    EXPECT_TRUE(m.DietTable == table);
    EXPECT_TRUE(m.NutRestrict == restrict);
    EXPECT_TRUE(m.IngInclusion == inclusion);
    // And the growth tables are the Current Calc's flock again.
    EXPECT_EQ(m.FinalAge, finalAge);
    EXPECT_TRUE(m.BodyWeight == weights);

    // "DietPlot.txt": header, the note on -1, a line per point.
    const auto plot = readTextLines(demo.folder / "DemoFarmDietPlot.txt");
    // The demo keeps a carcass value: its column ends every line, and there is no note line.
    ASSERT_TRUE(m.CarcValueOn);
    ASSERT_EQ(plot.size(), 1u + 4 * 441);
    EXPECT_EQ(
        plot[0],
        "Diet No.\tEnergy.\tProtein.\tAge,days.\tKestovarn\tDiet 1\tDiet 2\tDiet 3\tDiet 4\tCost/Bird.\t"
        "Br Meatyld\tLeg ThighYld\tWing_yld\tfat_pad wt   Carc Value");
    EXPECT_GT(m.ScanResults(kMeasureBirdValue, 2, 10, 10), 0);
    EXPECT_TRUE(plot.back().ends_with("\t" + FormatSig5(m.ScanResults(kMeasureBirdValue, 4, 20, 20))));
    EXPECT_TRUE(
        plot[1 + 441 + 10 * 21 + 10].starts_with(" 2            " + FormatSig4(m.ScanLevels(2, 10, 1))));
    // "Plot.txt": the run, then 5 measures x 4 diets of 2 + 21 lines.
    const auto summary = readTextLines(demo.folder / "DemoFarmPlot.txt");
    ASSERT_EQ(summary.size(), 5u + 5 * 4 * 23);
    EXPECT_EQ(summary[5], "Diet No. 1     Feed Cost");

    // An off-centre point of diet 2 against a Current Calc at that point's restrictions.
    DemoFlock single;
    ASSERT_EQ(single.problem, "");
    const double share = 1 + (8 - 10) * 0.01;
    single.m.NutRestrict(2, kMin, 1) = m.ScanLevels(2, 13, kScanEnergy);
    for (int n = 2; n <= 14; ++n) single.m.NutRestrict(2, kMin, n) *= share;
    ASSERT_TRUE(single.run().completed());
    EXPECT_NEAR(m.ScanResults(kMeasureCost, 2, 13, 8), single.values.CostPerBird, 1e-9);
    EXPECT_NEAR(m.ScanResults(kMeasureAge, 2, 13, 8), single.m.FinalAge, 1e-9);
}

// Each point after a diet's first is solved from the last point's basis with only its limits
// handed to the solver; every point of the scan is what a whole formulation gives.
TEST(ResponseScanDemo, PointsSolvedFromTheLastAnswerMatchWholeFormulations) {
    ScannedDemo demo;
    ASSERT_EQ(demo.problem, "");
    DataModel& m = demo.m;
    ResponseScanSettings settings;
    settings.targetGrams = 2800;
    settings.energyStep = defaultEnergyStep(m.Units(0));
    FormulationMessages messages;
    formulateDiets(m, *demo.lp, messages);
    fillScanLevels(m, settings);

    auto scanned = [&](Formulation& lp) {
        auto record = std::make_unique<ResponseScanRecord>();
        ResponseScan scan(m, lp, settings, *record);
        scan.scanDiet(2);
        EXPECT_EQ(scan.tally().infeasible, 0);
        return m.ScanResults;
    };
    const auto fromLastAnswer = scanned(*demo.lp);
    Formulation whole(m);
    whole.setWarmStart(false);
    const auto wholeResults = scanned(whole);
    for (int measure = 1; measure <= kScanMeasures; ++measure)
        for (int e = 0; e < kScanSteps; ++e)
            for (int p = 0; p < kScanSteps; ++p) {
                const double expected = wholeResults(measure, 2, e, p);
                ASSERT_NEAR(fromLastAnswer(measure, 2, e, p), expected,
                            1e-9 * std::max(1.0, std::fabs(expected)))
                    << "measure " << measure << " at " << e << ", " << p;
            }
}

TEST(ResponseScanDemo, InfeasiblePointsAreMarkedAndNeverWinners) {
    ScannedDemo demo;
    ASSERT_EQ(demo.problem, "");
    ASSERT_TRUE(demo.calc.completed());
    DataModel& m = demo.m;
    // Diet 1's formula is held where it is: no richer level can be formulated.
    for (int i = 1; i <= m.IngCount; ++i) m.IngRestrict(1, kMax, i) = m.IngInclusion(1, i) + 1e-6;
    const auto restrict = m.NutRestrict;
    // Every feasible point beats this run.
    demo.g.griddiff.setTextMatrix(3, 1, "9");
    demo.g.griddiff.setTextMatrix(5, 1, "99");
    demo.prompter.expectYesNo("This will take a little time, ok?", true);
    const ResponseScanOutcome outcome = demo.scan();
    ASSERT_TRUE(outcome.completed()) << ::testing::PrintToString(demo.prompter.shown());
    EXPECT_GT(outcome.tally.infeasible, 0);
    EXPECT_GT(m.ScanResults(kMeasureCost, 1, 10, 10), 0);
    EXPECT_EQ(m.ScanResults(kMeasureCost, 1, 20, 20), -1);
    EXPECT_TRUE(m.NutRestrict == restrict);

    // Diet 1's cost table in "Plot.txt": feasible cells hold their cost, infeasible ones are blank.
    const auto summary = readTextLines(demo.folder / "DemoFarmPlot.txt");
    int blanks = 0;
    for (int e = 0; e <= 20; ++e) {
        const std::string& row = summary[5 + 2 + e];
        std::vector<std::string> cells;
        std::size_t at = 0;
        for (std::size_t tab; (tab = row.find('\t', at)) != std::string::npos; at = tab + 1)
            cells.push_back(row.substr(at, tab - at));
        ASSERT_EQ(cells.size(), 21u);
        for (int p = 0; p <= 20; ++p) {
            const double cost = m.ScanResults(kMeasureCost, 1, e, p);
            if (cost < 0) {
                EXPECT_EQ(m.ScanResults(kMeasureFeedGain, 1, e, p), -1);
                EXPECT_EQ(m.ScanResults(kMeasureBreast, 1, e, p), -1);
                EXPECT_EQ(cells[p], "     ") << e << " " << p;
                ++blanks;
            } else {
                EXPECT_EQ(cells[p], FormatSig5(cost)) << e << " " << p;
            }
        }
    }
    EXPECT_EQ(blanks, outcome.tally.infeasible - 0) << "diet 1 alone is limited";
}

TEST(ResponseScanDemo, GrowthFailuresAreCountedToldOnceAndTheDietsComeBack) {
    ScannedDemo demo;
    ASSERT_EQ(demo.problem, "");
    ASSERT_TRUE(demo.calc.completed());
    DataModel& m = demo.m;
    const auto table = m.DietTable;
    m.GrowthError = true;             // a stale failure of an earlier run must not end the scan
    demo.form.textCurrLivewt = "25";  // not reached within the growout
    demo.prompter.expectYesNo("This will take a little time, ok?", true);
    demo.prompter.expectMessage(
        "Of the 1764 points, 1764 could not be grown to the live weight; they are marked as infeasible.");
    const ResponseScanOutcome outcome = demo.scan();
    EXPECT_TRUE(demo.prompter.done()) << ::testing::PrintToString(demo.prompter.shown());
    EXPECT_EQ(outcome.tally.growthFailures, 4 * 441);
    EXPECT_EQ(m.ScanResults(kMeasureCost, 2, 10, 10), -1);
    EXPECT_TRUE(m.DietTable == table);
}

TEST(ResponseScanDemo, GivenCostsCarryTheFeedCostAndLeaveOutTheCostColumn) {
    ScannedDemo demo;
    ASSERT_EQ(demo.problem, "");
    demo.form.costChoice = kGivenCosts;
    demo.calc = demo.run();
    ASSERT_TRUE(demo.calc.completed());
    demo.prompter = ScriptedPrompter{};
    DataModel& m = demo.m;
    const double costPerBird = demo.values.CostPerBird;
    m.CarcValueOn = false;
    demo.prompter.expectYesNo("This will take a little time, ok?", true);
    ASSERT_TRUE(demo.scan().completed());
    EXPECT_NEAR(m.ScanResults(kMeasureCost, 3, 10, 10), costPerBird, 1e-9);
    EXPECT_GT(m.ScanResults(kMeasureCost, 3, 10, 10), m.ChickCost + 1);
    // More protein in a given diet changes the growth, not the diet's price.
    EXPECT_NE(m.ScanResults(kMeasureBreast, 1, 10, 20), m.ScanResults(kMeasureBreast, 1, 10, 10));
    const auto plot = readTextLines(demo.folder / "DemoFarmDietPlot.txt");
    ASSERT_EQ(plot.size(), 2u + 4 * 441);
    EXPECT_EQ(plot[0],
              "Diet No.\tEnergy.\tProtein.\tAge,days.\tKestovarn\tDiet 1\tDiet 2\tDiet 3\tDiet 4\t"
              "Br Meatyld\tLeg ThighYld\tWing_yld\tfat_pad wt ");
    EXPECT_EQ(plot[1], "Values of -1 indicate one of the diets was infeasible.");
}

TEST(ResponseScanDemo, RefusalsComputeNothing) {
    ScannedDemo demo;
    ASSERT_EQ(demo.problem, "");
    ASSERT_TRUE(demo.calc.completed());
    DataModel& m = demo.m;
    m.ScanResults(kMeasureCost, 1, 0, 0) = 7;

    demo.prompter.expectYesNo("This will take a little time, ok?", false);
    EXPECT_EQ(demo.scan().end, ResponseScanEnd::Declined);

    demo.prompter.expectYesNo("This will take a little time, ok?", true);
    demo.prompter.expectMessage("If you have a Restriction on Protein, it will be ratioed to Lysine");
    const double lysine = m.NutRestrict(3, kMin, 5);
    m.NutRestrict(3, kMin, 5) = 0;
    demo.prompter.expectMessage("Must have values for Lysine to proceed");
    EXPECT_EQ(demo.scan(true).end, ResponseScanEnd::Refused);
    EXPECT_EQ(m.NutRestrict(3, kMin, 5), 0);
    m.NutRestrict(3, kMin, 5) = lysine;

    // The figures gone with the diets they were grown from: no cost per bird of the diets shown.
    CommandContext ctx = demo.context();
    clearFlockResults(ctx, demo.form);
    demo.prompter.expectMessage("Please run Current Calculation as Cost/Bird is Missing.");
    EXPECT_EQ(demo.scan().end, ResponseScanEnd::Refused);
    EXPECT_TRUE(demo.prompter.done()) << ::testing::PrintToString(demo.prompter.shown());
    EXPECT_EQ(m.ScanResults(kMeasureCost, 1, 0, 0), 7);
    EXPECT_FALSE(FileExists(demo.folder / "DemoFarmDietPlot.txt"));
}

}  // namespace
}  // namespace avistrel::core
