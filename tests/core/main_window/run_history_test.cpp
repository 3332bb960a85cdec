// The comparison of Current Calc runs: the columns of three runs on the demo location with a diet
// changed between them, the report and daily file they leave, the values of a run against the
// model, seven thinnings, a run that stops, a daily file that cannot be written, and the reset.
#include "core/main_window/run_comparison.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/flock_report.h"
#include "support/demo_flock.h"

namespace avistrel::core {
namespace {

namespace fs = std::filesystem;

// A text with its blanks made no-break spaces, as the report joins each label to its value.
std::string unbroken(std::string text) {
    for (std::size_t at; (at = text.find(' ')) != std::string::npos;) text.replace(at, 1, "\xC2\xA0");
    return text;
}

// Rows 1..last of one column of the comparison.
std::vector<std::string> column(const Grid& diff, int c) {
    std::vector<std::string> values;
    for (int r = 1; r < diff.rows(); ++r) values.push_back(diff.textMatrix(r, c));
    return values;
}

bool emptyColumn(const Grid& diff, int c) {
    for (const std::string& v : column(diff, c))
        if (!v.empty()) return false;
    return true;
}

// What the current column must hold for a flock that is neither thinned nor diluted.
void expectCurrentRunOfModel(const Grid& diff, const DataModel& m, const CurrentFlockForm& form) {
    const int S = m.FlockSex;
    const int MD = m.MarketDay;
    auto at = [&diff](int r) { return diff.textMatrix(r, kCurrentRun); };
    EXPECT_EQ(at(1), flockSexText(m, S));
    EXPECT_EQ(at(2), FormatSig4(ConvertWeight(m, 2, m.FinalWeight)));
    EXPECT_EQ(at(2), form.textCurrLivewt);
    EXPECT_EQ(at(3), form.TextCurrFG);
    EXPECT_EQ(at(4), form.Text6);
    EXPECT_EQ(at(5), form.Text8) << "the main window's cost per bird, chick included";
    EXPECT_EQ(TextToDouble(form.Text8),
              TextToDouble(FormatSig4(m.ChickCost + m.FeedCostPerBird + m.MillCostPerBird)));
    EXPECT_EQ(at(6), form.TextCostperTon);
    EXPECT_EQ(at(7), FormatSig5(m.FeedCostPerBird));
    EXPECT_EQ(at(8), FormatSig5(m.MillCostPerBird));
    EXPECT_EQ(at(9), FormatSig5(m.EnergyEaten / m.FinalWeight));
    EXPECT_EQ(at(11), FormatSig4(ConvertWeight(m, 2, m.PartWt(S, 12, MD) / 1000)));
}

TEST(RunHistoryTest, ThreeRunsOnTheDemoLocationWithADietChangedBetweenThem) {
    testing::DemoFlock demo;
    ASSERT_EQ(demo.problem, "");
    DataModel& m = demo.m;
    MainGrids& g = demo.g;
    writegriddiff(g, m);
    demo.form.costChoice = kGivenCosts;

    ASSERT_TRUE(demo.run().completed()) << ::testing::PrintToString(demo.prompter.shown());
    const auto first = column(g.griddiff, kCurrentRun);
    expectCurrentRunOfModel(g.griddiff, m, demo.form);
    EXPECT_TRUE(emptyColumn(g.griddiff, kPreviousRun));
    EXPECT_TRUE(emptyColumn(g.griddiff, kRunBefore));
    EXPECT_EQ(column(g.griddiff, kInitialRun), first) << "the first run is the initial run";
    EXPECT_EQ(m.RunCounter, 1);
    EXPECT_EQ(column(g.FrmTrack.griddiff, kCurrentRun), first) << "handed to the comparison window";
    EXPECT_EQ(g.FrmTrack.Gridinitform.textMatrix(0, 0), langText(m, 217));
    EXPECT_EQ(g.FrmTrack.GridInitDiet.textMatrix(kEnergyRow, 2), g.GridCurrFeed.textMatrix(kEnergyRow, 2));
    const int lastNutrientRow = m.NutCount + 2;
    EXPECT_EQ(g.GridInitDiet.textMatrix(lastNutrientRow, 1), g.GridCurrFeed.textMatrix(lastNutrientRow, 1))
        << "the initial diets keep every nutrient";
    // The first run of the session writes the daily file too.
    const fs::path daily = demo.folder / "DemoFarmDaily.txt";
    ASSERT_TRUE(fs::exists(daily));
    const auto firstDaily = readTextLines(daily);
    EXPECT_EQ(firstDaily.size(), static_cast<std::size_t>(2 + m.MarketDay));
    // Opening the diets started the report; the run's summary follows on a line of its own.
    EXPECT_NE(m.ReportText.find(m.DietFileName + "\n\n" + unbroken(langText(m, 196))), std::string::npos)
        << m.ReportText;

    // The user raises the energy of diet 2.
    const std::string energy = g.GridCurrFeed.textMatrix(kEnergyRow, 2);
    g.GridCurrFeed.setTextMatrix(kEnergyRow, 2, FormatSig4(TextToDouble(energy) + 150));
    ASSERT_TRUE(demo.run().completed()) << ::testing::PrintToString(demo.prompter.shown());
    const auto second = column(g.griddiff, kCurrentRun);
    EXPECT_NE(second, first);
    expectCurrentRunOfModel(g.griddiff, m, demo.form);
    EXPECT_EQ(column(g.griddiff, kPreviousRun), first);
    EXPECT_TRUE(emptyColumn(g.griddiff, kRunBefore)) << "there was no run before the first";
    EXPECT_EQ(column(g.griddiff, kInitialRun), first);
    // The previous diets are those of the first run; the cell the user changed is marked.
    const Grid& prevDiet = g.FrmTrack.gridprevdiet;
    EXPECT_EQ(prevDiet.textMatrix(kEnergyRow, 2), energy);
    for (int r = 0; r <= m.NutCount + 2; ++r)
        for (int c = 1; c <= m.DietCount; ++c)
            EXPECT_EQ(prevDiet.cellBackColour(r, c), r == kEnergyRow && c == 2 ? kChangedDietColour : kWhite)
                << r << ", " << c;

    // And then the energy of diet 3.
    const std::string energy3 = g.GridCurrFeed.textMatrix(kEnergyRow, 3);
    g.GridCurrFeed.setTextMatrix(kEnergyRow, 3, FormatSig4(TextToDouble(energy3) + 150));
    ASSERT_TRUE(demo.run().completed()) << ::testing::PrintToString(demo.prompter.shown());
    expectCurrentRunOfModel(g.griddiff, m, demo.form);
    EXPECT_EQ(column(g.griddiff, kPreviousRun), second);
    EXPECT_EQ(column(g.griddiff, kRunBefore), first);
    EXPECT_EQ(column(g.griddiff, kInitialRun), first);
    EXPECT_EQ(column(g.FrmTrack.griddiff, kRunBefore), first);
    EXPECT_NE(column(g.griddiff, kCurrentRun), second);

    // The report holds one summary per run; the last is this run's, as the boxes show it.
    const std::string last = "\n" + unbroken(langText(m, 196) + flockSexText(m, m.FlockSex)) + "   \t" +
                             unbroken("No. of Diets      4") + "   \t" +
                             unbroken("Final Flock Wt   " + demo.form.textCurrLivewt) + "   \t" +
                             unbroken(langText(m, 178) + "   " + demo.form.Text6) + "   \t" +
                             unbroken(langText(m, 74) + "   " + demo.form.Text8) + "   \t" +
                             unbroken("Kestovarn    " + demo.form.TextCurrFG) + "\n";
    EXPECT_TRUE(m.ReportText.ends_with(last)) << m.ReportText;
    std::size_t summaries = 0;
    for (std::size_t p = m.ReportText.find(unbroken(langText(m, 196))); p != std::string::npos;
         p = m.ReportText.find(unbroken(langText(m, 196)), p + 1))
        ++summaries;
    EXPECT_EQ(summaries, 3u);
    // The daily file describes the last run.
    const auto lastDaily = readTextLines(daily);
    EXPECT_EQ(lastDaily.size(), static_cast<std::size_t>(2 + m.MarketDay));
    EXPECT_NE(lastDaily, firstDaily);

    // Reset: the last run becomes the initial one.
    SetInitial(g, m);
    EXPECT_EQ(column(g.griddiff, kInitialRun), column(g.griddiff, kCurrentRun));
    EXPECT_EQ(g.FrmTrack.GridInitDiet.textMatrix(kEnergyRow, 3), g.GridCurrFeed.textMatrix(kEnergyRow, 3));
}

using testing::CurrentCalcFixture;
struct RunHistoryFixtureTest : ::testing::Test, CurrentCalcFixture {
    RunHistoryFixtureTest() { writegriddiff(g, m); }
};

// A flock thinned seven times has an eighth catch, its final sale: the comparison grows by one group
// for it, and the run's tail (report, copies, comparison window) is done whole.
TEST_F(RunHistoryFixtureTest, SevenThinningsFitTheComparisonAndTheTailRunsWhole) {
    m.ThinType = 2;
    m.NumThin = 7;
    for (int k = 1; k <= 7; ++k) {
        m.ThinPlan(k, 0) = 5;
        m.ThinPlan(k, 1) = 50;
        m.ThinPlan(k, 2) = 50;
        for (int c = 0; c <= 2; ++c) m.ThinLiveWt(k, c) = 0.5 + 0.2 * k;
    }
    ASSERT_TRUE(run().completed()) << ::testing::PrintToString(prompter.shown());
    const Grid& diff = g.griddiff;
    ASSERT_EQ(diff.rows(), kComparisonRows + kRowsPerCatch);
    EXPECT_EQ(diff.textMatrix(21, kCurrentRun), "Thinned");
    EXPECT_EQ(diff.textMatrix(46, 0), "Catch  7 Wt");
    EXPECT_EQ(diff.textMatrix(50, 0), "Catch  8 Wt");
    EXPECT_EQ(diff.textMatrix(50, kCurrentRun), "2.400") << "the final sale at the target weight";
    EXPECT_EQ(diff.textMatrix(51, kCurrentRun), FormatSig4(m.FinalAge));
    EXPECT_EQ(diff.textMatrix(53, kCurrentRun), FormatSig4(m.ThinResult(8, m.FlockSex)));
    EXPECT_EQ(diff.textMatrix(53, kInitialRun), diff.textMatrix(53, kCurrentRun));
    EXPECT_EQ(g.FrmTrack.griddiff.rows(), diff.rows());
    EXPECT_NE(m.ReportText.find("7 times at "), std::string::npos) << m.ReportText;
    EXPECT_EQ(m.RunCounter, 1);
    EXPECT_EQ(g.gridsaver.textMatrix(kEnergyRow, 1), g.GridCurrFeed.textMatrix(kEnergyRow, 1));

    // The next run moves every row of the eighth catch as well.
    ASSERT_TRUE(run().completed());
    EXPECT_EQ(diff.textMatrix(53, kPreviousRun), diff.textMatrix(53, kCurrentRun));
}

// The values of a run that the model alone decides: sexes without weight, a single-sex flock's cost,
// a mixed flock without cost, splitting and thinning, dilution.
TEST_F(RunHistoryFixtureTest, CurrentColumnFollowsTheModel) {
    for (int n = 0; n <= 1599; ++n) m.Lingafranca(0, n) = 'T' + std::to_string(n);
    const int MD = 40;
    auto grown = [&](int sex, double maleGrams, double femaleGrams) {
        m.FlockSex = sex;
        m.MarketDay = MD;
        m.FinalAge = 39.5;
        m.BodyWeight(kMales, MD) = maleGrams;
        m.BodyWeight(kFemales, MD) = femaleGrams;
        m.BodyWeight(kMixed, MD) = (maleGrams + femaleGrams) / 2;
        m.FinalWeight = m.BodyWeight(sex, MD) / 1000;
        m.TotalFeed = 4;
        m.FeedCostPerBird = 1.2;
        m.MillCostPerBird = 0.04;
        for (int d = 1; d <= MD; ++d)
            for (int s = 0; s <= 2; ++s) m.FeedIntake(s, d) = 0.1;
        m.CumFeedCost(kMales, MD) = 1.3;
        m.CumFeedCost(kFemales, MD) = 1.1;
        m.CumFeedCost(kMixed, MD) = 1.2;
    };
    const Grid& diff = g.griddiff;
    auto at = [&diff](int r) { return diff.textMatrix(r, kCurrentRun); };

    // A male flock: no female weight, no female values; the males carry the whole cost.
    grown(kMales, 2600, 0);
    UpdateDiff(g, m, {"Males", "512.3", "1.538", "38.0", "2.195"});
    EXPECT_EQ(at(1), "Males");
    // Feed to gain, age, cost per bird and cost per ton read as the main window's boxes show them.
    EXPECT_EQ(at(3), "1.538");
    EXPECT_EQ(at(4), "38.0");
    EXPECT_EQ(at(5), "2.195");
    EXPECT_EQ(at(6), "512.3");
    EXPECT_EQ(at(13), "2.600");
    EXPECT_EQ(at(15), FormatSig4(4.0 / 2.6));
    EXPECT_EQ(at(17), FormatSig5(1.24));
    EXPECT_EQ(at(19), FormatSig5(1.24 / 2.6));
    for (int r : {14, 16, 18, 20}) EXPECT_EQ(at(r), "NA") << r;
    EXPECT_EQ(m.CumFeedCost(kFemales, MD), 0) << "the females' share of a male flock";
    // In Portuguese a value not worked out reads as it does there.
    m.Lingafranca(1, kTextNotAvailableShort) = "ND";
    m.Language = 1;
    UpdateDiff(g, m, {"Males", "512.3", "1.538", "38.0", "2.195"});
    for (int r : {14, 16, 18, 20}) EXPECT_EQ(at(r), "ND") << r;
    m.Language = 0;
    UpdateDiff(g, m, {"Males", "512.3", "1.538", "38.0", "2.195"});

    // Females grown beside a male flock show but carry no cost.
    grown(kMales, 2600, 2100);
    UpdateDiff(g, m, {"Males", "", "", "", ""});
    EXPECT_EQ(at(18), "0");
    EXPECT_EQ(at(14), "2.100");

    // A mixed flock without a mixed cost divides by 1.
    grown(kMixed, 2600, 2100);
    m.CumFeedCost(kMixed, MD) = 0;
    UpdateDiff(g, m, {"Mixed", "", "", "", ""});
    EXPECT_EQ(at(17), FormatSig5(1.24 * 1.3));
    EXPECT_EQ(at(18), FormatSig5(1.24 * 1.1));

    // A flock that left no weight on its market day: nothing divides by zero and the weight stays
    // as the growout left it, so that the daily file shows no weight that was never grown.
    grown(kMales, 0, 0);
    UpdateDiff(g, m, {"Males", "", "", "", ""});
    EXPECT_EQ(m.BodyWeight(kMales, MD), 0);
    EXPECT_EQ(at(13), "NA");
    EXPECT_EQ(at(9), "NA");

    // Splitting and thinning name themselves in row 21; a catch's cost is money per bird whatever
    // the unit of the feed price.
    grown(kMixed, 2600, 2100);
    m.Units(2) = 1;  // prices per tonne
    m.ThinType = 1;
    m.NumThin = 1;
    m.ThinResult(1, kMixed) = 1.51;
    m.ThinCost = 1.9;
    m.ChickCost = 0.35;
    m.Lingafranca(0, 1277) = "T1277 #1";
    UpdateDiff(g, m, {"Mixed", "", "", "", ""});
    EXPECT_EQ(at(21), "T379");
    EXPECT_EQ(diff.textMatrix(22, 0), "T1277 1") << "the catch's own caption, numbered";
    EXPECT_EQ(diff.textMatrix(24, 0), "T158") << "the catch's feed to gain";
    EXPECT_EQ(at(25), "1.510");
    EXPECT_EQ(at(7), FormatSig5(1.9 - 4 * ConvertFeedAmountVar(m, 1, m.MillHaulCost) - 0.35))
        << "the feed cost is the flock's cost less mill and chick";
    m.ThinType = 2;
    UpdateDiff(g, m, {"Mixed", "", "", "", ""});
    EXPECT_EQ(at(21), "T192");

    // Diluted on the farm: row 9 names the diluting ingredient and its amount.
    m.ThinType = 0;
    m.DilutionOn = true;
    m.DilutionIng = 2;
    m.DilutionFeed(kMixed, 0) = 0.3;
    UpdateDiff(g, m, {"Mixed", "", "", "", ""});
    EXPECT_EQ(diff.textMatrix(9, 0), "T114");
    EXPECT_EQ(at(9), m.IngName(2) + "    0.3000 kg");
}

// A run that stops before its results does not count as a run: the comparison stays as it was.
TEST_F(RunHistoryFixtureTest, RunThatStopsLeavesTheComparison) {
    ASSERT_TRUE(run().completed());
    ASSERT_TRUE(run().completed());
    const Grid before = g.griddiff;
    form.costChoice = kGivenCosts;
    form.targetChoice = kTargetTotalFeed;
    for (int k = 1; k <= 3; ++k) g.GridCurrFeed.setTextMatrix(kFeedRow, k, "");
    m.DietChangeBasis = 1;
    for (int k = 1; k <= 3; ++k) m.DietAmount(k) = 0;
    EXPECT_FALSE(run().completed());
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(column(g.griddiff, c), column(before, c)) << c;
}

// The saved copy covers every row the next run compares: only the cells the user changed are marked,
// the last nutrients among them.
TEST_F(RunHistoryFixtureTest, OnlyCellsChangedSinceTheLastRunAreMarked) {
    form.costChoice = kGivenCosts;
    ASSERT_TRUE(run().completed()) << ::testing::PrintToString(prompter.shown());
    ASSERT_TRUE(run().completed());
    const int lastRow = m.NutCount + 2;
    for (int r = 0; r <= lastRow; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(g.gridprevdiet.cellBackColour(r, c), kWhite) << r << ", " << c;

    g.GridCurrFeed.setTextMatrix(lastRow, 3, "1.234");
    ASSERT_TRUE(run().completed());
    for (int r = 0; r <= lastRow; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(g.gridprevdiet.cellBackColour(r, c),
                      r == lastRow && c == 3 ? kChangedDietColour : kWhite)
                << r << ", " << c;
}

// A daily file that cannot be written is told, and the rest of the run's tail still runs.
TEST_F(RunHistoryFixtureTest, DailyFileThatCannotBeWrittenIsToldAndTheTailGoesOn) {
    testing::TempFolder folder;
    m.LocationName = "Farm";
    m.LocationFolder = (folder / "gone").string();
    m.Lingafranca(0, 1093) = "The daily growth file was not written: #1";
    ASSERT_TRUE(run().completed());
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_TRUE(prompter.shown()[0].starts_with("The daily growth file was not written: "))
        << prompter.shown()[0];
    EXPECT_NE(prompter.shown()[0].find("FarmDaily.txt"), std::string::npos);
    EXPECT_EQ(m.RunCounter, 1);
    EXPECT_FALSE(g.FrmTrack.griddiff.textMatrix(2, kCurrentRun).empty());
    EXPECT_EQ(g.gridsaver.textMatrix(kFeedRow, 1), g.GridCurrFeed.textMatrix(kFeedRow, 1));
    EXPECT_GT(values.FormulaRowCount, 0);
}

// The calibration flock's run reports the calibration flock and writes its daily file; the
// comparison of the current flock keeps its columns.
TEST_F(RunHistoryFixtureTest, CalibrationFlockIsReportedAndLeavesTheComparisonColumns) {
    ASSERT_TRUE(run().completed());
    const Grid before = g.griddiff;
    testing::TempFolder folder;
    m.LocationName = "Farm";
    m.LocationFolder = folder.path().string();
    useCalibrationDiets(kFemales);
    form.Text3 = "2.2";
    ASSERT_TRUE(run().completed()) << ::testing::PrintToString(prompter.shown());
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(column(g.griddiff, c), column(before, c)) << c;
    const std::string line = "\n" + unbroken(langText(m, 196) + flockSexText(m, kFemales)) + "   \t" +
                             unbroken("No. of Diets      2") + "   \t" +
                             unbroken("Final Flock Wt   " + form.Text3) + "   \t" +
                             unbroken(langText(m, 178) + "   " + form.Text5);
    EXPECT_NE(m.ReportText.find(line), std::string::npos) << m.ReportText;
    const auto daily = readTextLines(folder / "FarmDaily.txt");
    ASSERT_GE(daily.size(), 3u);
    EXPECT_EQ(daily.back().substr(0, 4), " " + std::to_string(m.MarketDay) + " ");
}

}  // namespace
}  // namespace avistrel::core
