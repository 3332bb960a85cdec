// The plot ranges window: the ranges by energy unit, the file's question, save then load again from
// the same folder the scan reads, and the feed-intake study's rows.
#include "core/reports/plot_ranges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/workspace/command_context.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

using testing::TempFolder;

struct RangeSetup {
    TempFolder folder;
    std::unique_ptr<DataModel> m = avistrel::testing::englishModel();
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
        feed.setTextMatrix(3, 1, "1.200");
        feed.setTextMatrix(3, 2, "2.400");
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
        plotRangesLoad(*s.m, s.ranges, s.feed, 0, s.prompter);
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
    plotRangesLoad(*s.m, s.ranges, s.feed, 0, s.prompter);
    s.ranges.GridPlot.setTextMatrix(1, 1, "15");
    s.ranges.GridPlot.setTextMatrix(4, 1, "20");
    ASSERT_TRUE(plotRangesReCalc(*s.m, s.ranges, s.prompter));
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
    s.prompter.expectYesNo("Adjusted Values Exist, do you want to use them? ", true);
    plotRangesLoad(*s.m, again, s.feed, 0, s.prompter);
    EXPECT_EQ(again.factors.energy, 15);
    EXPECT_EQ(again.GridPlot.textMatrix(2, 3), "2700");
    PlotRanges declined;
    s.prompter.expectYesNo("Adjusted Values Exist, do you want to use them? ", false);
    plotRangesLoad(*s.m, declined, s.feed, 0, s.prompter);
    EXPECT_EQ(declined.factors.energy, 10);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.shown());

    // A folder that cannot be written is told.
    s.m->ProgramFolder = (s.folder / "missing" / "").string();
    ScriptedPrompter told;
    EXPECT_FALSE(plotRangesSave(*s.m, s.ranges, told));
    EXPECT_EQ(told.shown().size(), 1u);
}

TEST(PlotRangesTest, FeedIntakeStudyShowsAndRecalculatesTheFeedRows) {
    RangeSetup s;
    plotRangesLoad(*s.m, s.ranges, s.feed, kFeedIntakePlotMode, s.prompter);
    const Grid& g = s.ranges.GridPlot;
    ASSERT_EQ(g.rows(), 10);
    // The diets name rows 1 to 4 over the factors' captions; the feed block below the lysine block.
    EXPECT_EQ(g.textMatrix(1, 0), "Diet 1");
    EXPECT_EQ(g.textMatrix(4, 0), "Diet 4");
    EXPECT_EQ(g.textMatrix(7, 0), "Feed Intake");
    EXPECT_EQ(g.textMatrix(7, 2), "Current Value");
    EXPECT_EQ(g.textMatrix(8, 2), "Min Feed Amount");
    EXPECT_EQ(g.textMatrix(9, 2), "Max Feed Amount");
    EXPECT_EQ(g.textMatrix(7, 1), " 50");
    EXPECT_EQ(g.textMatrix(7, 3), "1.200");
    EXPECT_EQ(g.textMatrix(7, 4), "2.400");
    EXPECT_EQ(g.textMatrix(8, 3), "0.60");
    EXPECT_EQ(g.textMatrix(9, 3), "1.800");
    EXPECT_EQ(g.textMatrix(9, 4), "3.600");
    EXPECT_EQ(g.textMatrix(2, 3), "2800");
    EXPECT_NE(plotRangeHelp(*s.m, s.ranges).find("Feed Weight is shown ranged plus or minus 50 percent"),
              std::string::npos);
    EXPECT_EQ(plotRangeHelp(*s.m, PlotRanges{}).find("Feed Weight"), std::string::npos);

    // ReCalc takes all three factors as typed; a feed factor that is no number is refused and the
    // factor and ranges in force stay.
    s.ranges.GridPlot.setTextMatrix(7, 1, "25");
    s.ranges.GridPlot.setTextMatrix(1, 1, "5");
    ASSERT_TRUE(plotRangesReCalc(*s.m, s.ranges, s.prompter));
    EXPECT_EQ(g.textMatrix(8, 4), "1.80");
    EXPECT_EQ(g.textMatrix(9, 4), "3.000");
    EXPECT_EQ(g.textMatrix(2, 3), "2900");
    // The explanation tells the factors taken.
    const std::string help = plotRangeHelp(*s.m, s.ranges);
    EXPECT_NE(help.find("Energy Factor (now 5)"), std::string::npos) << help;
    EXPECT_NE(help.find("plus or minus 25 percent (the Feed Intake factor)"), std::string::npos) << help;
    s.ranges.GridPlot.setTextMatrix(7, 1, "x");
    ScriptedPrompter told;
    EXPECT_FALSE(plotRangesReCalc(*s.m, s.ranges, told));
    EXPECT_EQ(told.shown().size(), 1u);
    EXPECT_EQ(s.ranges.feedFactor, 25);
    EXPECT_EQ(g.textMatrix(7, 1), " 25");
    EXPECT_EQ(g.textMatrix(8, 3), "0.90");
    EXPECT_EQ(g.textMatrix(9, 3), "1.500");

    // Saving keeps the energy and lysine factors only.
    s.ranges.GridPlot.setTextMatrix(7, 1, "30");
    ASSERT_TRUE(plotRangesSave(*s.m, s.ranges, s.prompter));
    EXPECT_EQ(s.ranges.feedFactor, 30);
    const auto lines = readTextLines(s.folder / "plotdat.dat");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], " 5 ");
    EXPECT_EQ(lines[1], " 10 ");

    // Taking the saved factors keeps the feed range its default width rather than none at all.
    s.prompter.expectYesNo("Adjusted Values Exist, do you want to use them? ", true);
    plotRangesLoad(*s.m, s.ranges, s.feed, kFeedIntakePlotMode, s.prompter);
    EXPECT_EQ(s.ranges.factors.energy, 5);
    EXPECT_EQ(g.textMatrix(7, 1), " 50");
    EXPECT_EQ(g.textMatrix(8, 3), "0.60");

    // The same window opened again for the diet plot: no feed rows, the factors' own captions.
    s.prompter.expectYesNo("Adjusted Values Exist, do you want to use them? ", false);
    plotRangesLoad(*s.m, s.ranges, s.feed, 1, s.prompter);
    EXPECT_EQ(g.rows(), 7);
    EXPECT_EQ(g.textMatrix(1, 0), "Energy Factor");
    EXPECT_EQ(g.textMatrix(2, 0), "");
    EXPECT_EQ(g.textMatrix(4, 0), "Lysine Factor");
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.shown());
}

TEST(PlotRangesTest, FeedIntakeEffectOpensTheRangesOnlyAfterACurrentCalc) {
    const struct {
        const char* grownDiets;  // the diets the figures on show were grown from; "" none on show
        bool shown;
    } cases[] = {{"", false}, {"0.31\t2.1\t", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grownDiets);
        CurrentFlockValues values;
        values.GrownDiets = c.grownDiets;
        EXPECT_EQ(cmdPlotFeed_Click(values), c.shown);
        EXPECT_EQ(values.PlotMode, kFeedIntakePlotMode);
    }
}

// A factor typed or read that is no number of its range is refused with the box's name and range; the
// factors in force stay, and a plot range file holding one gives the default ranges with a note.
TEST(PlotRangesTest, FactorsOutOfRangeAreRefusedWhetherTypedOrRead) {
    const struct {
        const char* energy;
        const char* lysine;
        const char* says;
    } typed[] = {
        {"abc", "10", "In Energy Factor, abc is not a number. Type a number from 0.1 to 100"},
        {"-5", "10", "In Energy Factor, -5 is outside the range 0.1 to 100"},
        {"0", "10", "In Energy Factor, 0 is outside the range 0.1 to 100"},
        {"15", "", "Nothing is typed in Lysine Factor. Type a number from 0.1 to 99"},
        {"15", "100", "In Lysine Factor, 100 is outside the range 0.1 to 99"},
    };
    for (const auto& c : typed) {
        RangeSetup s;
        s.m->ProgramFolder = std::string(AVISTREL_DATA_DIR) + "/";
        ASSERT_TRUE(LoadLanguage(*s.m).loaded);
        s.m->ProgramFolder = s.folder.path().string() + "/";
        plotRangesLoad(*s.m, s.ranges, s.feed, 0, s.prompter);
        Grid& g = s.ranges.GridPlot;
        g.setTextMatrix(1, 1, c.energy);
        g.setTextMatrix(4, 1, c.lysine);
        ScriptedPrompter told;
        EXPECT_FALSE(plotRangesReCalc(*s.m, s.ranges, told)) << c.energy;
        // The refused cell shows the factor kept again; typed once more, the save is refused too.
        EXPECT_EQ(g.textMatrix(c.energy == std::string("15") ? 4 : 1, 1), " 10");
        g.setTextMatrix(1, 1, c.energy);
        g.setTextMatrix(4, 1, c.lysine);
        EXPECT_FALSE(plotRangesSave(*s.m, s.ranges, told)) << c.energy;
        ASSERT_EQ(told.shown().size(), 2u);
        EXPECT_EQ(told.shown()[0].rfind(c.says, 0), 0u) << told.shown()[0];
        EXPECT_EQ(s.ranges.factors.energy, 10);
        EXPECT_EQ(s.ranges.factors.lysine, 10);
        EXPECT_EQ(g.textMatrix(2, 3), "2800") << "the ranges in force stay";
        EXPECT_FALSE(FileExists(s.folder / "plotdat.dat"));
    }

    const std::filesystem::path damaged = std::filesystem::path(AVISTREL_FIXTURE_DIR) / "damaged";
    const struct {
        const char* fixture;
        const char* says;
    } files[] = {
        {"plotdat-negative-energy-factor.dat",
         "plotdat.dat, line 1: Energy Factor -5 lies outside its range 0.1 to 100"},
        {"plotdat-zero-factors.dat",
         "plotdat.dat, line 1: Energy Factor 0 lies outside its range 0.1 to 100"},
    };
    for (const auto& c : files) {
        RangeSetup s;
        std::filesystem::copy_file(damaged / c.fixture, s.folder / "plotdat.dat");
        Told problem;
        EXPECT_FALSE(readPlotFactors(s.folder / "plotdat.dat", &problem));
        EXPECT_NE(inEnglish(problem).find(c.says), std::string::npos) << inEnglish(problem);
        s.prompter.expectYesNo("Adjusted Values Exist, do you want to use them? ", true);
        plotRangesLoad(*s.m, s.ranges, s.feed, 0, s.prompter);
        EXPECT_EQ(s.prompter.shown().size(), 2u) << "the file's problem is told";
        EXPECT_NE(s.prompter.shown().back().find(c.says), std::string::npos);
        EXPECT_EQ(s.ranges.factors.energy, 10);
        EXPECT_EQ(s.ranges.GridPlot.textMatrix(2, 3), "2800");
    }
}

// The explanation under the ranges is the language table's, in the language chosen, with the
// factors in force and the examples worked out with them, its numbers in the separator the windows
// show; it names the buttons that opened it and that make the plot as the buttons read. It names no
// file the program does not write, and the feed factor only for the feed-intake study.
TEST(PlotRangesTest, TheExplanationReadsInTheLanguageChosenWithTheNumbersAsShown) {
    auto m = avistrel::testing::englishModel();
    avistrel::testing::useShippedPortuguese(*m);
    const struct {
        int language;
        int decimalComma;
        int mode;
        PlotFactors factors;
        double feedFactor;
        std::vector<std::string> has;
        std::vector<std::string> hasNot;
    } cases[] = {
        {1,
         1,
         kFeedIntakePlotMode,
         {},
         50,
         {"[Efeito do Consumo]",
          "[Gr\xC3\xA1"
          "fico da Ra\xC3\xA7\xC3\xA3o Atual]",
          "Fator de Energia (agora 10)", "entre 3000 e 3400 kcal/kg", "de 1350 a 1550 kcal/lb",
          "variam 10 por cento", "1,25 por cento", "de 1,125 a 1,375 %", "faixa de 50 por cento",
          "DietPlot.txt"},
         {"When you click", "1.25", "FeedData", "vinte"}},
        {1,
         1,
         0,
         {2.5, 12.5},
         50,
         {"[Gr\xC3\xA1"
          "fico da Ra\xC3\xA7\xC3\xA3o Atual]",
          "(agora 2,5)", "entre 3150 e 3250 kcal/kg", "de 1425 a 1475 kcal/lb", "variam 12,5 por cento",
          "de 1,094 a 1,406 %", "DietPlot.txt"},
         {"Peso da Ra\xC3\xA7\xC3\xA3o", "FeedData"}},
        {0,
         0,
         kFeedIntakePlotMode,
         {},
         50,
         {"[Feed Intake Effect]", "[Plot Current Feed]", "Energy Factor (now 10)",
          "between 3000 and 3400 kcal/kg", "1350 to 1550 kcal/lb",
          "plus or minus 10 percent (the Lysine Factor)", "1.25 percent", "1.125 to 1.375 %",
          "plus or minus 50 percent (the Feed Intake factor)", "does not change the amount of feed",
          "DietPlot.txt"},
         {"Ao clicar", "1,25", "FeedData", "twenty"}},
        {0,
         1,
         0,
         {20, 25},
         50,
         {"[Plot Current Feed]", "(now 20)", "between 2800 and 3600 kcal/kg", "1250 to 1650 kcal/lb",
          "plus or minus 25 percent", "1,25 percent", "0,938 to 1,563 %", "DietPlot.txt"},
         {"Feed Weight", "1.25", "FeedData"}},
    };
    for (const auto& c : cases) {
        m->Language = c.language;
        m->DecimalComma = c.decimalComma;
        PlotRanges ranges;
        ranges.mode = c.mode;
        ranges.factors = c.factors;
        ranges.feedFactor = c.feedFactor;
        const std::string help = plotRangeHelp(*m, ranges);
        for (const std::string& part : c.has)
            EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
        for (const std::string& part : c.hasNot)
            EXPECT_EQ(help.find(part), std::string::npos) << part << "\n" << help;
        // Each paragraph on a line of its own.
        EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), c.mode == kFeedIntakePlotMode ? 4 : 3) << help;
    }
}

}  // namespace
}  // namespace avistrel::core
