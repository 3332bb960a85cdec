// The outcome grid plot: classes over the measure's range, the best-cells mask, infeasible cells,
// axes and legend, the chart's points and ranges, and the transfer to the current feed.
#include "core/reports/grid_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/data/number_text.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"

namespace avistrel::core {
namespace {

// Two diets scanned: feed conversion 1.50 + 0.01 e + 0.001 p, cost 1.80 + 0.002 e - 0.001 p; diet 2's
// corner (20, 20) infeasible.
std::unique_ptr<DataModel> scanned() {
    auto m = avistrel::testing::englishModel();
    m->DietCount = 2;
    m->NutName(3) = "Protein";
    m->NutName(6) = "Lysine";
    // The same relative step, 1 % per scan step, that the protein and lysine levels below are
    // built with.
    m->WorkValues(1) = 0.01;
    m->Lingafranca(0, 562) = "Kestovarn to reach ";
    m->Lingafranca(0, 716) = "Transfer Diet";
    m->Lingafranca(0, 766) =
        "The diet needs a protein minimum above 0 for its amino acids to follow in ratio.";
    for (int d = 1; d <= 2; ++d) {
        // Items 2 and 5 are the protein and lysine minimums the scan is centred on: step 10 gives
        // back exactly 20 and 1.2.
        m->NutRestrict(d, kMin, 2) = 20;
        m->NutRestrict(d, kMin, 5) = 1.2;
        for (int s = 0; s <= 20; ++s) {
            // Energy runs from 2800 at step 0 to 3200 at step 20, protein from 18 to 22, and
            // lysine, in slot 0, from 1.08 to 1.32.
            m->ScanLevels(d, s, 1) = 3000 + (s - 10) * 20;
            m->ScanLevels(d, s, 2) = 20 * (1 + (s - 10) * 0.01);
            m->ScanLevels(d, s, 0) = 1.2 * (1 + (s - 10) * 0.01);
        }
        for (int e = 0; e <= 20; ++e)
            for (int p = 0; p <= 20; ++p) {
                // The indices are measure, diet, energy step, protein step.
                m->ScanResults(1, d, e, p) = 1.5 + 0.01 * e + 0.001 * p;
                // The age is the same everywhere, which gives a measure whose range is zero.
                m->ScanResults(2, d, e, p) = 38;
                // Diet 2 costs 0.1 more in each cell, so a range over both diets differs from that
                // of either one.
                m->ScanResults(3, d, e, p) = 1.8 + 0.002 * e - 0.001 * p + (d - 1) * 0.1;
            }
    }
    // -1 marks a cell as infeasible, here in all three measures.
    for (int measure = 1; measure <= 3; ++measure) m->ScanResults(measure, 2, 20, 20) = -1;
    return m;
}

// With a range of 1 to 10 each class is 1 wide: 1.99 is still class 1, 2.0 opens class 2, 9.99 is
// class 9, and only the maximum itself gets 10. A range of zero gives class 1.
TEST(GridPlotClasses, NinthsOfTheRangeWithTheMaximumAlone) {
    struct Case {
        double v, min, max;
        int cls;
    };
    const Case cases[] = {{1.0, 1.0, 10.0, 1},  {1.99, 1.0, 10.0, 1},  {2.0, 1.0, 10.0, 2},
                          {9.99, 1.0, 10.0, 9}, {10.0, 1.0, 10.0, 10}, {5.0, 5.0, 5.0, 1}};
    for (const Case& c : cases) EXPECT_EQ(plotClass(c.v, c.min, c.max), c.cls) << c.v;
}

TEST(GridPlotDrawingTest, RangesOverAllDietsMarksAxesAndTheBestMask) {
    auto m = scanned();
    GridPlotState state;
    state.diet = 1;
    state.option = kPlotFeedGain;
    // The feed conversion and the cost that the best-cells mask compares each cell with.
    const CurrentRun run{1.60, 1.81};
    GridPlotDrawing g = currentPlot(*m, state, run, false, "2.800 kg", "");
    EXPECT_EQ(g.measure, 1);
    // 1.80 - 0.001 x 20, at the lowest energy and the highest protein.
    EXPECT_DOUBLE_EQ(state.MeasureRange(1, 3), 1.78);  // the smallest cost, of diet 1
    EXPECT_NEAR(state.MeasureRange(2, 3), 1.9 + 0.04 - 0.0, 1e-12) << "diet 2's dearest feasible cell";
    EXPECT_EQ(g.cells[0][0].mark, '1');
    // Class 10 is drawn as "X". The cell is feasible in diet 1, where it reaches 1.5 + 0.2 + 0.02
    // = 1.72.
    EXPECT_EQ(g.cells[20][20].mark, 'X');  // the maximum feed conversion, of both diets
    EXPECT_EQ(g.verticalCaption, "Lysine");
    EXPECT_EQ(g.title, "Kestovarn to reach 2.800 kg");
    // The axis starts at scan step 0, 200 below the central 3000, and moves by 20.
    EXPECT_TRUE(g.energyAxis.starts_with("2800  2820  "));
    EXPECT_TRUE(g.verticalAxis.starts_with(FormatSig4(0.9 * 1.2) + "\n"));
    EXPECT_TRUE(g.legend.ends_with("Black or @ means infeasible diet"));

    // Diet 2's infeasible corner shows "@" whatever the measure.
    state.diet = 2;
    state.option = kPlotAge;
    g = currentPlot(*m, state, run, true, "2.800 kg", "");
    EXPECT_EQ(g.cells[20][20].mark, '@');
    EXPECT_TRUE(g.cells[20][20].infeasible);
    EXPECT_EQ(g.cells[0][0].mark, '1') << "all ages equal: step 0 is taken as 1";
    EXPECT_EQ(g.verticalCaption, "Protein");

    // The mask: a cell worse than the run in feed conversion or cost becomes "X"; better keeps its
    // class; an infeasible cell is never a winner.
    state.diet = 1;
    state.option = kPlotCost;
    state.best = true;
    g = currentPlot(*m, state, run, false, "", "");
    // Costs range from 1.78 to 1.94, so a class is about 0.0178 wide; 1.80 lies 1.12 classes above
    // the minimum, which is class 2.
    EXPECT_EQ(g.cells[0][0].mark, '2') << "fg 1.50, cost 1.80: better in both, keeps its class";
    // Cells are indexed by the vertical step first and energy second, the reverse of ScanResults:
    // 1.5 + 0.01 x 15 = 1.65.
    EXPECT_EQ(g.cells[0][15].mark, 'X') << "fg 1.65: worse";
    // Its feed conversion, 1.60, only equals the run's; the cost alone rules it out.
    EXPECT_EQ(g.cells[0][10].mark, 'X') << "cost 1.82: worse";
    state.diet = 2;
    g = currentPlot(*m, state, run, false, "", "");
    EXPECT_EQ(g.cells[20][20].mark, '@');

    // A carcass part not chosen draws nothing.
    state.option = kPlotCarcass;
    state.carcass = -1;
    // Measure 0 is how currentPlot reports that there is nothing to draw.
    EXPECT_EQ(currentPlot(*m, state, run, false, "", "").measure, 0);
}

TEST(GridPlotChart, FeasibleCellsAndRoundedRanges) {
    auto m = scanned();
    const PlotChart chart = costChart(*m, 2);
    // 21 x 21 = 441 cells, less the infeasible corner.
    EXPECT_EQ(chart.points.size(), 440u);
    EXPECT_EQ(chart.infeasible, 1);
    EXPECT_DOUBLE_EQ(chart.points.front()[0], 1.5);  // protein step outer, energy inner
    EXPECT_DOUBLE_EQ(chart.points[1][0], 1.51);
    EXPECT_DOUBLE_EQ(chart.xMin, 1.5);                                   // 1.5 x 0.998 = 1.497
    EXPECT_DOUBLE_EQ(chart.xMax, std::round(1.72 * 1.004 * 100) / 100);  // the largest of the feasible
    // Diet 2's lowest cost is 1.9 - 0.02 = 1.88; 1.88 x 0.998 = 1.87624, which rounds to 1.88.
    EXPECT_DOUBLE_EQ(chart.yMin, std::round(1.88 * 0.998 * 100) / 100);
    // 1.94 x 1.004 = 1.94776, which rounds to 1.95.
    EXPECT_DOUBLE_EQ(chart.yMax, std::round(1.94 * 1.004 * 100) / 100);
    EXPECT_EQ(chart.header, "Cost and Feed Conversion in Diet  2");
}

// A point's values and the question that takes them to the main window, in the language chosen.
TEST(GridPlotPointTest, ValuesAndTransferQuestionInTheLanguageChosen) {
    struct Case {
        int language;
        bool lysine;
        const char* point;
        const char* question;
    };
    const Case cases[] = {
        {0, false, "3040 KCAL  AND Protein 22.00%\nKestovarn = 1.640\n   Age = 38.00\n   Cost = 1.804",
         "Transfer Diet 1 values , Energy = 3040 AND 22.00% Protein to Main Window?"},
        {0, true, "3040 KCAL  AND Lysine 1.320%\nKestovarn = 1.640\n   Age = 38.00\n   Cost = 1.804",
         "Transfer Diet 1 values , Energy = 3040 AND 1.320% Lysine to Main Window?"},
        {1, false, "3040 KCAL  E Proteína 22.00%\nKestovarn = 1.640\n   Idade = 38.00\n   Custo = 1.804",
         "Transferir os valores da Dieta 1 , Energia = 3040 E 22.00% Proteína para a Janela Principal?"},
        {1, true, "3040 KCAL  E Lisina 1.320%\nKestovarn = 1.640\n   Idade = 38.00\n   Custo = 1.804",
         "Transferir os valores da Dieta 1 , Energia = 3040 E 1.320% Lisina para a Janela Principal?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        auto m = scanned();
        // The Portuguese texts are loaded for the English cases too, so the Language setting alone
        // decides which are shown.
        avistrel::testing::useShippedPortuguese(*m);
        m->Language = c.language;
        // Decides whether the vertical level is given as lysine or as protein; the outcomes of the
        // cell stay the same.
        m->LysineMode = c.lysine;
        GridPlotState state;
        state.diet = 1;
        // Vertical step 20 and energy step 12: protein 20 x 1.1 = 22, lysine 1.2 x 1.1 = 1.32,
        // energy 3000 + 2 x 20 = 3040, feed conversion 1.5 + 0.12 + 0.02 = 1.64, cost 1.8 + 0.024
        // - 0.02 = 1.804.
        EXPECT_EQ(cellOutcomeText(*m, state, 20, 12, ""), c.point);
        Grid feed("GridCurrFeed", 20, 6);
        ScriptedPrompter prompter;
        // The scripted answer is no, so transferDiet has to return false.
        prompter.expectYesNo(c.question, false);
        EXPECT_FALSE(transferDiet(*m, state, 20, 12, feed, false, prompter));
        EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.shown());
        EXPECT_EQ(m->NutRestrict(1, kMin, 1), 0) << "a refused transfer changes nothing";
    }
}

TEST(GridPlotTransfer, LevelsToTheFeedGridAndMinimums) {
    auto m = scanned();
    Grid feed("GridCurrFeed", 20, 6);
    // Row 5 holds the protein, 20, that the transfer scales from. The other rows filled hold 1, so
    // after the transfer a scaled row shows the ratio itself.
    for (int s = 2; s <= 14; ++s) feed.setTextMatrix(s + 3, 1, s == 2 ? "20" : "1");
    m->NutRestrict(1, kMin, 7) = 0.5;
    GridPlotState state;
    state.diet = 1;
    ScriptedPrompter prompter;
    prompter.expectYesNo("Transfer Diet 1 values , Energy = 3040 AND 22.00% Protein to Main Window?", true);
    ASSERT_TRUE(transferDiet(*m, state, 20, 12, feed, true, prompter));
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.shown());
    EXPECT_EQ(feed.textMatrix(4, 1), "3040");
    EXPECT_EQ(feed.textMatrix(5, 1), "22.00");
    // Protein rises from 20 to 22, so the other nutrients follow by 22 / 20 = 1.1.
    EXPECT_EQ(feed.textMatrix(10, 1), FormatSig4(1.1));
    EXPECT_EQ(m->NutRestrict(1, kMin, 1), 3040);
    EXPECT_DOUBLE_EQ(m->NutRestrict(1, kMin, 2), 22);
    // The minimums in the model follow by the same ratio as the grid: 0.5 x 1.1.
    EXPECT_DOUBLE_EQ(m->NutRestrict(1, kMin, 7), 0.55);

    // No protein on the grid: nothing to scale from, nothing changed.
    feed.setTextMatrix(5, 2, "");
    state.diet = 2;
    ScriptedPrompter refused;
    // The user agrees here, so it is the missing protein and not the answer that stops the
    // transfer. Step 0 of both levels gives 2800 and 20 x 0.9 = 18.
    refused.expectYesNo("Transfer Diet 2 values , Energy = 2800 AND 18.00% Protein to Main Window?", true);
    refused.expectMessage("The diet needs a protein minimum above 0 for its amino acids to follow in ratio.");
    EXPECT_FALSE(transferDiet(*m, state, 0, 0, feed, true, refused));
    EXPECT_TRUE(refused.done()) << ::testing::PrintToString(refused.shown());
    // Energy needs no scaling, yet it is not written either: a transfer that cannot scale leaves
    // both the grid and the model as they were.
    EXPECT_EQ(feed.textMatrix(4, 2), "");
    EXPECT_EQ(m->NutRestrict(2, kMin, 1), 0);
}

}  // namespace
}  // namespace avistrel::core
