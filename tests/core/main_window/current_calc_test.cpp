// Current Calc on a hand-built location: least-cost and given-cost roads, the restriction report,
// the input checks, the withdrawal time, the calibration flock and the selectors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/data/number_text.h"
#include "core/data/units.h"
#include "core/grid/grid.h"
#include "core/main_window/diet_grid.h"
#include "support/current_calc_fixture.h"
#include "support/english_texts.h"

namespace avistrel::core {
namespace {

using testing::CurrentCalcFixture;

// Joins the gtest fixture and the hand-built location, so a TEST_F body reaches m, form, g,
// values, prompter and run() directly, on a location built anew for that test. Tests that need
// several independent locations build CurrentCalcFixture objects of their own instead.
struct CurrentCalcTest : ::testing::Test, CurrentCalcFixture {};

// Works the feed cost per bird out again from the model's kilograms and prices, as a second road
// to FeedCostPerBird. Diets count from 1, so entry 0 is left out; with DietCount at 0 the sum is
// 0.
double feedCostOfDiets(const DataModel& m) {
    double cost = 0;
    for (int k = 1; k <= m.DietCount; ++k) cost += m.DietFeed(k) * m.DietCost(k);
    return cost;
}

// The whole least-cost road in one run: formulate, grow to 2.4 kg, fill the grid and the boxes.
// Expected texts are built from the model's own values with the same formatters, so these checks
// tie the window to the model, while the fixed numbers tie the model to the fixture.
TEST_F(CurrentCalcTest, LeastCostRunFormulatesGrowsAndShowsTheFlock) {
    const CurrentCalcResult result = run();
    ASSERT_TRUE(result.completed()) << (prompter.shown().empty() ? "" : prompter.shown().front());
    EXPECT_TRUE(prompter.shown().empty());

    // Every diet formulated, its price and nutrients in the grid.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(m.LPErrorsByDiet(k), 0);
        // A solver may land a hair under a bound, so the protein minimum is checked with a slack
        // of 1e-6 and not exactly.
        EXPECT_GE(m.DietTable(k, 2), testing::kFixtureDiets[k - 1].protein - 1e-6);
        // Price and feed are compared without any unit conversion, so these two lines hold only
        // while the fixture shows prices and weights in the units the model keeps.
        EXPECT_EQ(g.GridCurrFeed.textMatrix(2, k), FormatSig5(m.DietCost(k)));
        EXPECT_EQ(g.GridCurrFeed.textMatrix(3, k), FormatSig4Wide(m.DietFeed(k)));
        EXPECT_NEAR(m.DietTableSave(k, 1), testing::kFixtureDiets[k - 1].energy, 1);
    }
    // The flock grew to its target; the boxes hold its results.
    EXPECT_NEAR(m.FinalWeight, 2.4, 1e-6);
    EXPECT_EQ(form.textCurrLivewt, "2.400");
    EXPECT_GT(m.FinalAge, 30);
    EXPECT_LT(m.FinalAge, 50);
    EXPECT_EQ(form.Text6, FormatSig3(m.FinalAge));
    double feed = 0;
    for (int k = 1; k <= 3; ++k) feed += m.DietFeed(k);
    // The total feed is checked along two roads: the sum over the diets, and the entry at index 99
    // of FeedIntake.
    EXPECT_NEAR(m.TotalFeed, feed, 1e-9);
    EXPECT_NEAR(m.TotalFeed, m.FeedIntake(0, 99), 1e-9);
    EXPECT_EQ(form.TextCurrFG, FormatSig4(feed / 2.4));
    EXPECT_NEAR(m.FeedCostPerBird, feedCostOfDiets(m), 1e-9);
    // The mill and haul charge is 0.01 per kg of feed. With 4 kg eaten and a feed cost of 1.20,
    // the charge is 0.04 and the box shows 0.35 + 1.20 + 0.04 = 1.590.
    EXPECT_NEAR(m.MillCostPerBird, 0.01 * feed, 1e-12);
    EXPECT_EQ(form.Text8, FormatSig4(0.35 + m.FeedCostPerBird + m.MillCostPerBird));
    EXPECT_EQ(form.TextProfitperBird, "  -  ");
    // The cost per ton is worked out from the rounded text in Text8, not from the model's full
    // figure: 1.590 there gives 1.590 * 1000 / 2.4 = 662.5. Taking the unrounded cost could differ
    // in the last figure shown.
    EXPECT_EQ(form.TextCostperTon, FormatSig5(TextToDouble(form.Text8) * 1000 / 2.4));
    EXPECT_FALSE(form.costPerTonShown) << "a short window hides the cost per ton";
    EXPECT_TRUE(form.shadowPricesShown);
    EXPECT_TRUE(form.resultsMarked);
    EXPECT_TRUE(form.printFormulasShown) << "the formulas just made can be printed";
    EXPECT_EQ(form.Text2, "Test Farm");
    // A live-weight target is kind 1 and is kept in grams, so the 2.4 kg of the form becomes 2400.
    EXPECT_EQ(m.TargetKind, 1);
    EXPECT_EQ(m.TargetValue, 2400);

    // Formulas, the comparison copy and the changed-cell baseline.
    EXPECT_GT(values.FormulaRowCount, 3);
    EXPECT_EQ(g.Gridformula.textMatrix(1, 1), "Maize");
    EXPECT_EQ(g.gridsaver.textMatrix(2, 1), g.GridCurrFeed.textMatrix(2, 1));
    // Nutrient item n stands in grid row n + 3, so baseline item 1, the energy, is compared with
    // row 4.
    EXPECT_EQ(values.GridBaseline(1, 1), g.GridCurrFeed.valueMatrix(4, 1));
    EXPECT_EQ(m.RunCounter, 1);
    // The last diet has no change after it; the run sets its end to the age at which the flock
    // finished.
    EXPECT_NEAR(m.DietEndAge(0, 3), m.FinalAge, 1e-12);
}

// A repeat run must not depend on what the first left in the model or the grid. The age target
// comes last because it is refused until a live-weight run has been made.
TEST_F(CurrentCalcTest, SecondRunGivesTheSameFlockAndAgeTargetGrowsToTheAgeReached) {
    ASSERT_TRUE(run().completed());
    const double age = m.FinalAge;
    const std::string cost = form.Text8;
    ASSERT_TRUE(run().completed());
    EXPECT_NEAR(m.FinalAge, age, 1e-9);
    EXPECT_EQ(form.Text8, cost);

    form.targetChoice = kTargetAge;
    form.Text6 = "35";
    ASSERT_TRUE(run().completed());
    EXPECT_EQ(m.TargetKind, 3);
    EXPECT_NEAR(m.FinalAge, 35, 1e-9);
    // The weight run took longer than 35 days to reach 2.4 kg, so a flock stopped at 35 days has
    // to be lighter.
    EXPECT_LT(m.FinalWeight, 2.4);
}

// Given costs read the diets back from the grid the least-cost run filled. The second half guards
// the energy conversion: it must be applied once on the way into the model and must not change the
// value kept as shown.
TEST_F(CurrentCalcTest, GivenCostsTakeTheGridsDietsAndConvertTheirEnergyOnce) {
    ASSERT_TRUE(run().completed());
    const double age = m.FinalAge;
    const double feedCost = m.FeedCostPerBird;

    // The same diets as given: same growout, same cost.
    form.costChoice = kGivenCosts;
    ASSERT_TRUE(run().completed()) << (prompter.shown().empty() ? "" : prompter.shown().front());
    // The grid holds rounded text, so the flock grown from it matches the formulated one only to
    // about a thousandth.
    EXPECT_NEAR(m.FinalAge, age, 1e-3);
    EXPECT_NEAR(m.FeedCostPerBird, feedCost, 1e-3);
    EXPECT_EQ(g.Gridformula.textMatrix(1, 1), "Maize") << "given costs leave the formulas";

    // The same diets with their energy shown in Mcal per kg.
    m.Units(0) = 2;
    // Setting the unit in the model does not rewrite the cells, so the test divides them itself:
    // 3000 becomes 3.0000. Left as they were, they would be read as a thousand times the energy.
    for (int k = 1; k <= 3; ++k)
        g.GridCurrFeed.setTextMatrix(4, k, FormatSig5(g.GridCurrFeed.valueMatrix(4, k) / 1000));
    ASSERT_TRUE(run().completed());
    EXPECT_NEAR(m.FinalAge, age, 0.05);
    // DietTable holds the energy the model grows on and DietTableSave the energy as shown. With
    // 3.0 saved, the table must hold 3000; a second conversion would make it 3000000.
    EXPECT_NEAR(m.DietTable(1, 1), m.DietTableSave(1, 1) * 1000, 1e-9);
}

// One diet that cannot be formulated must not keep the others from being solved, but it must keep
// the flock from being grown. The two later runs show what given costs ask of the same grid
// afterwards: a price for diet 2, and nothing more.
TEST_F(CurrentCalcTest, InfeasibleDietIsReportedOthersAreFormulatedAndNoFlockIsGrown) {
    m.NutRestrict(2, kMin, testing::kCalciumItem) = 5;
    // The maximum is set above the new minimum so that the two limits do not contradict each
    // other. It is the cap on limestone that leaves the calcium out of reach, which makes this a
    // solver result and not a refused input.
    m.NutRestrict(2, kMax, testing::kCalciumItem) = 5.5;
    m.IngRestrict(2, kMax, 7) = 3;  // limestone
    m.FinalAge = -1;                // no growout may run
    const CurrentCalcResult result = run();
    EXPECT_EQ(result.end, CurrentCalcEnd::Infeasible);
    ASSERT_EQ(prompter.shown().size(), 1u);
    const std::string expected =
        "Diet 2 could not meet its restrictions: At Min Value of Calcium  Restriction was 5  Result was ";
    // Only the start of the message is compared, because the result at its end depends on where
    // the solver stopped.
    EXPECT_EQ(prompter.shown()[0].substr(0, expected.size()), expected) << prompter.shown()[0];
    EXPECT_EQ(m.LPErrorsByDiet(1), 0);
    EXPECT_EQ(m.LPErrorsByDiet(3), 0);
    // Diet 3 comes after the failed one, so its price above 0 shows that the formulation went on
    // past diet 2.
    EXPECT_GT(m.DietCost(3), 0);
    EXPECT_EQ(g.GridCurrFeed.textMatrix(2, 2).substr(0, 11), "Infeasible ");
    EXPECT_EQ(m.FinalAge, -1);

    // Given costs do not grow the flock on a diet whose price cell still holds the note: it would
    // be fed free.
    form.costChoice = kGivenCosts;
    // A fresh prompter drops the messages of the run before, so the count of 1 below belongs to
    // this run alone.
    prompter = ScriptedPrompter();
    EXPECT_EQ(run().end, CurrentCalcEnd::Refused);
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown()[0].rfind("Diet 2 has no price", 0), 0u) << prompter.shown()[0];
    EXPECT_EQ(m.FinalAge, -1);

    // With a price given, the earlier formulation's problems do not stop them.
    g.GridCurrFeed.setTextMatrix(2, 2, "0.3");
    prompter = ScriptedPrompter();
    EXPECT_TRUE(run().completed()) << (prompter.shown().empty() ? "" : prompter.shown().front());
}

// Calls the report directly with hand-set error codes. Codes 1 to NutCount mean a minimum missed
// and codes above NutCount a maximum; entry 0 is apart and holds the code for the weight of 100.
// Both nutrient counts matter: with 121 nutrients, 101 and 111 fall inside the range of minimum
// codes, yet in entry 0 they must still be told as the weight.
TEST(RestrictionReportTest, OneLinePerRestrictionMissedAndTheSumOnce) {
    for (int nutCount : {18, 121}) {
        SCOPED_TRACE(nutCount);
        auto model = avistrel::testing::englishModel();
        DataModel& m = *model;
        m.Lingafranca(0, 100) = "Diet ";
        m.Lingafranca(0, 101) = "is infeasible:";
        m.NutCount = nutCount;
        // Names are kept one place further on than items: item 2 of NutRestrict and DietTable is
        // called NutName(3), and item 5 is NutName(6).
        m.NutName(3) = "Protein";
        m.NutName(6) = "Lysine";
        m.NutRestrict(2, kMin, 2) = 20;
        m.NutRestrict(2, kMax, 5) = 1.3;
        m.DietTable(2, 2) = 18;
        m.DietTable(2, 5) = 1.4;
        // The count covers entries 1 to 3 and includes the empty one, but not entry 0.
        m.LPErrorCount = 3;
        m.LPErrorCodes(0) = 101;
        m.LPErrorCodes(1) = 2;
        // The maximum of item 5 is code 23 with 18 nutrients and code 126 with 121.
        m.LPErrorCodes(2) = 5 + nutCount;
        m.LPErrorCodes(3) = 0;  // an empty entry
        // The empty entry leaves no line, and the weight comes last although its code is in entry
        // 0. Restrictions are written trimmed (20, 1.3), results with their trailing zeros (18.00,
        // 1.400).
        EXPECT_EQ(restrictionReport(m, 2),
                  "Diet 2 is infeasible: At Min Value of Protein  Restriction was 20  Result was 18.00\n"
                  "Diet 2 is infeasible: At Max Value of Lysine  Restriction was 1.3  Result was 1.400\n"
                  "Diet 2 is infeasible: MIN WEIGHT OF 100");
        m.LPErrorCodes(0) = 111;
        // With a count of 0 the weight line must still appear, so entry 0 is read whatever the
        // count says.
        m.LPErrorCount = 0;
        EXPECT_EQ(restrictionReport(m, 2), "Diet 2 is infeasible: MAX WEIGHT OF 100");
        // A problem is counted but has no code to name it; the report then keeps its opening words
        // instead of coming out empty.
        m.LPErrorCodes(0) = 0;
        m.LPErrorCount = 1;
        m.LPErrorCodes(1) = 0;
        EXPECT_EQ(restrictionReport(m, 2), "Diet 2 is infeasible:") << "a problem without a code";
    }
}

// The report names each nutrient as the main grid does in the language chosen and writes its
// restriction with the separator the windows show; the matrix keeps its names.
TEST(RestrictionReportTest, NutrientsAndRestrictionsReadInTheLanguageChosen) {
    // Language and decimal separator are crossed in all four pairings, because the separator
    // follows its own setting and not the language.
    const struct {
        int language;
        int decimalComma;
        const char* report;
    } cases[] = {
        {0, 0,
         "Diet 2 could not meet its restrictions: At Min Value of Calcium %  Restriction was 0.95  Result "
         "was "
         "0.850\n"
         "Diet 2 could not meet its restrictions: At Max Value of Lysine  Restriction was 1.3  Result was "
         "1.400"},
        {0, 1,
         "Diet 2 could not meet its restrictions: At Min Value of Calcium %  Restriction was 0,95  Result "
         "was "
         "0,850\n"
         "Diet 2 could not meet its restrictions: At Max Value of Lysine  Restriction was 1,3  Result was "
         "1,400"},
        {1, 1,
         "Dieta 2 não pôde atender às suas restrições: No Valor Mínimo de Cálcio %  a Restrição era 0,95  o "
         "Resultado foi 0,850\n"
         "Dieta 2 não pôde atender às suas restrições: No Valor Máximo de Lisina  a Restrição era 1,3  o "
         "Resultado foi 1,400"},
        {1, 0,
         "Dieta 2 não pôde atender às suas restrições: No Valor Mínimo de Cálcio %  a Restrição era 0.95  o "
         "Resultado foi 0.850\n"
         "Dieta 2 não pôde atender às suas restrições: No Valor Máximo de Lisina  a Restrição era 1.3  o "
         "Resultado foi 1.400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        auto model = avistrel::testing::englishModel();
        // The Portuguese texts are loaded for the English cases too, so that Language alone
        // decides which are used.
        avistrel::testing::useShippedPortuguese(*model);
        DataModel& m = *model;
        m.Language = c.language;
        m.DecimalComma = c.decimalComma;
        m.NutCount = 18;
        m.NutName(4) = "Calcium %";
        m.NutName(6) = "Lysine";
        m.NutRestrict(2, kMin, 3) = 0.95;
        m.NutRestrict(2, kMax, 5) = 1.3;
        m.DietTable(2, 3) = 0.85;
        m.DietTable(2, 5) = 1.4;
        m.LPErrorCount = 2;
        m.LPErrorCodes(1) = 3;
        // Code 3 is the minimum of item 3; 5 + 18 = 23 is the maximum of item 5.
        m.LPErrorCodes(2) = 5 + m.NutCount;
        EXPECT_EQ(restrictionReport(m, 2), c.report);
        EXPECT_EQ(m.NutName(4), "Calcium %");
    }
}

// Each case spoils one input of an otherwise runnable location and expects the run to be refused
// with that input's message. A new check on the inputs belongs here as a further row.
TEST_F(CurrentCalcTest, InputChecksStopWithTheirMessageAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(CurrentCalcFixture&)> set;
        std::string message;
    };
    const Case cases[] = {
        {"age target before a weight run", [](CurrentCalcFixture& f) { f.form.targetChoice = kTargetAge; },
         " Run Current Calc with Live Weight first"},
        {"no amino-acid minimums",
         [](CurrentCalcFixture& f) {
             // All three amino-acid minimums are cleared together, so diet 1 keeps none of them to
             // formulate to.
             f.m.NutRestrict(1, kMin, testing::kLysineItem) = 0;
             f.m.NutRestrict(1, kMin, testing::kMetCysItem) = 0;
             f.m.NutRestrict(1, kMin, testing::kMethionineItem) = 0;
         },
         "Set the restrictions on energy or protein Or Change to Given Cost"},
        {"no prices", [](CurrentCalcFixture& f) { f.m.IngPrice(1) = 0; }, "Prices are missing"},
        {"no calibration", [](CurrentCalcFixture& f) { f.m.GrowthParam(1, 2) = 0; },
         "This location has no calibration values.  Click on Desired Location and choose the location "
         "again."},
        {"no target", [](CurrentCalcFixture& f) { f.form.textCurrLivewt = "0"; },
         "Enter the target of the flock"},
        {"ingredient maximum below its minimum",
         [](CurrentCalcFixture& f) {
             f.m.IngRestrict(2, kMin, 2) = 10;
             f.m.IngRestrict(2, kMax, 2) = 5;
         },
         "The maximum limit of Soybean meal in diet 2 is less than its minimum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A location of its own for each case keeps one spoiled input from reaching the next; the
        // fixture the test inherits is not used.
        CurrentCalcFixture f;
        c.set(f);
        // No growout ends at an age of -1, so finding it unchanged after the run proves that no
        // flock was grown.
        f.m.FinalAge = -1;
        f.prompter.expectMessage(c.message);
        EXPECT_EQ(f.run().end, CurrentCalcEnd::Refused);
        EXPECT_TRUE(f.prompter.done()) << ::testing::PrintToString(f.prompter.problems());
        EXPECT_EQ(f.m.FinalAge, -1);
        EXPECT_EQ(f.form.Text8, "");
        // This matters in the first case, which set an age target: the refusal puts the choice
        // back to live weight.
        EXPECT_EQ(f.form.targetChoice, kTargetLiveWeight);
    }
}

// Two gaps the run fills by itself: a diet count of 0 is taken from the diets in the grid and
// written to the form, and a missing energy level switches the form to given costs.
TEST_F(CurrentCalcTest, DietCountTakenFromTheGridAndNoEnergyLevelMeansGivenCosts) {
    m.DietCount = 0;
    ASSERT_TRUE(run().completed());
    EXPECT_EQ(m.DietCount, 3);
    EXPECT_EQ(form.textCurrDiet, "3");

    // Without an energy level for diet 1 there is nothing to formulate to: the grid's diets stand.
    m.NutRestrict(1, kLevel, 1) = 0;
    // Level and minimum are both cleared, so neither can supply an energy for diet 1.
    m.NutRestrict(1, kMin, 1) = 0;
    form.costChoice = kLeastCost;
    ASSERT_TRUE(run().completed());
    EXPECT_EQ(form.costChoice, kGivenCosts);
}

// A diet the grid shows without an energy above 0 ends the programme at the diet before: the number
// of diets shows the programme grown, and the grid shows no diet past it (a diet formulated to
// nothing shows its energy as 0), as a start of the program on the programme saved shows it. The
// diets before it stand as they were, but for the feed row, which the run works out.
TEST(CurrentCalcProgrammeEndTest, ADietWithNoEnergyEndsTheProgrammeAndTheGridShowsNoneAfterIt) {
    struct Case {
        int diet;            // the diet whose energy cell is set
        const char* energy;  // what it shows
        int programme;       // the diets grown
    };
    // Zero, an empty cell and a negative number all count as no energy. In the rows for diet 2 the
    // programme is one diet long, although diet 3 still has its energy: the first gap ends it.
    const Case cases[] = {{2, "0", 1}, {3, "0", 2}, {2, "", 1}, {3, "-5", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("diet ") + std::to_string(c.diet) + " energy \"" + c.energy + "\"");
        CurrentCalcFixture f;
        f.form.costChoice = kGivenCosts;
        Grid& feed = f.g.GridCurrFeed;
        ASSERT_EQ(f.m.DietCount, 3);
        for (int k = 1; k <= 3; ++k) feed.setTextMatrix(0, k, "Diet " + std::to_string(k));
        feed.setTextMatrix(kEnergyRow, c.diet, c.energy);
        // Indexed by column, then row. It is taken after the energy cell is changed and before the
        // run, and it includes column 0, so changed row labels would be noticed too.
        std::vector<std::vector<std::string>> before;
        for (int k = 0; k <= c.programme; ++k) {
            before.emplace_back();
            for (int r = 0; r < feed.rows(); ++r) before.back().push_back(feed.textMatrix(r, k));
        }
        // How the run ends is not checked here; the count and the grid must be right either way.
        f.run();
        EXPECT_EQ(f.m.DietCount, c.programme);
        EXPECT_EQ(f.form.textCurrDiet, std::to_string(c.programme));
        for (int k = 0; k <= c.programme; ++k)
            for (int r = 0; r < feed.rows(); ++r) {
                // The feed row stands just above the energy row and is the one row the run may
                // rewrite for the diets that stay.
                if (r == kEnergyRow - 1) continue;
                EXPECT_EQ(feed.textMatrix(r, k), before[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)])
                    << "row " << r << " of diet " << k;
            }
        // Covers later diets that had energy as well as the one without. Nutrient n is in row n +
        // 3, so NutCount + 4 reaches one row past the last nutrient; the second bound keeps a
        // shorter grid from being read past its end.
        for (int k = c.programme + 1; k < feed.cols(); ++k)
            for (int r = 0; r <= f.m.NutCount + 4 && r < feed.rows(); ++r)
                EXPECT_EQ(feed.textMatrix(r, k), "") << "row " << r << " of diet " << k << " past the programme";
    }
}

// Given costs are used so that the energy typed in the grid is what the flock is grown on. A
// failure has to come out as GrowthFailed, not Refused, and leave the cost box empty.
TEST_F(CurrentCalcTest, GrowthFailureIsToldAndStopsTheCommand) {
    form.costChoice = kGivenCosts;
    g.GridCurrFeed.setTextMatrix(4, 1, "2000");
    prompter.expectMessage("The energy in diet 1 is too low");
    EXPECT_EQ(run().end, CurrentCalcEnd::GrowthFailed);
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(form.Text8, "");

    prompter = ScriptedPrompter();
    // The energy is put back first; otherwise the run would stop on diet 1 again and never get as
    // far as the target.
    g.GridCurrFeed.setTextMatrix(4, 1, "3000");
    form.textCurrLivewt = "9";  // beyond what the flock reaches in 97 days
    prompter.expectMessage("The flock does not reach its target within 97 days.");
    EXPECT_EQ(run().end, CurrentCalcEnd::GrowthFailed);
    EXPECT_TRUE(prompter.done());
}

// The growout's failures are told in the language chosen, naming the diet and the sex that failed.
TEST(GrowthFailureTextTest, EachFailureInEachLanguage) {
    // Builds the failure status by hand and runs no growout. One model serves all cases, with the
    // error code and language set anew before each text is made.
    auto m = avistrel::testing::englishModel();
    avistrel::testing::useShippedPortuguese(*m);
    struct Case {
        GrowthOutcome outcome;
        // Tells the sex in the intake message: 0 gives the males and 16 the females.
        int errorCode;
        const char* english;
        const char* portuguese;
    };
    const Case cases[] = {
        {GrowthOutcome::FirstDietEnergyLow, 0, "The energy in diet 1 is too low",
         "A energia da dieta 1 é baixa demais"},
        {GrowthOutcome::DietEnergyInvalid, 0, "Check energy value of diet #3",
         "Verifique o valor de energia da dieta #3"},
        {GrowthOutcome::IntakeTooHigh, 0,
         "The growout stopped: the males would eat more than 6 kg of feed a day on diet 3.  Check the diet's "
         "energy.",
         "A criação parou: os machos comeriam mais de 6 kg de ração por dia na dieta 3.  Verifique a energia "
         "da "
         "dieta."},
        {GrowthOutcome::IntakeTooHigh, 16,
         "The growout stopped: the females would eat more than 6 kg of feed a day on diet 3.  Check the "
         "diet's "
         "energy.",
         "A criação parou: as fêmeas comeriam mais de 6 kg de ração por dia na dieta 3.  Verifique a energia "
         "da "
         "dieta."},
    };
    for (const Case& c : cases) {
        GrowthRunStatus status;
        status.outcome = c.outcome;
        // The diet is 3 in all cases, yet the first message must name diet 1: that outcome is
        // about the first diet by definition.
        status.diet = 3;
        m->GrowthErrorCode = c.errorCode;
        for (int language : {0, 1}) {
            m->Language = language;
            EXPECT_EQ(growthFailureText(*m, status), language == 0 ? c.english : c.portuguese);
        }
    }
}

// Entry 0 of DietEndAge holds the days spent on the last diet. The run moves the change to that
// diet until those days come near the 7 asked for: a flock finished at day 40 would change at
// about day 33. The bounds allow a little under and less over, as the search stops once it is
// close enough.
TEST_F(CurrentCalcTest, WithdrawalTimeMovesTheChangeToTheLastDietUntilItFits) {
    values.WithdrawalDays = 7;
    ASSERT_TRUE(run().completed()) << ::testing::PrintToString(prompter.shown());
    const double length = m.DietEndAge(0, 0);
    EXPECT_GE(length, 6.75);
    EXPECT_LE(length, 7.1);
    EXPECT_NEAR(m.DietEndAge(0, 3) - m.DietEndAge(0, 2), length, 1e-9);
    EXPECT_TRUE(prompter.shown().empty());
}

// Two setups in which the search for the change could fail to settle: no earlier diet whose end
// can move, and changes that move only by whole days and so may never hit 7 exactly.
TEST_F(CurrentCalcTest, WithdrawalTimeNeverHangsWithOneDietOrDietsByAge) {
    values.WithdrawalDays = 7;
    m.DietCount = 1;
    form.textCurrDiet = "1";
    ASSERT_TRUE(run().completed());
    EXPECT_NEAR(m.DietEndAge(0, 0), m.FinalAge, 1e-9) << "one diet lasts the whole growout";

    // Diets that change by age: the change moves by whole days, to within half a day.
    CurrentCalcFixture byAge;
    byAge.values.WithdrawalDays = 7;
    // Basis 0 makes the end ages below count as days.
    byAge.m.DietChangeBasis = 0;
    // The last end lies beyond the 97 days a growout may take, so the finisher lasts until the
    // flock is done.
    const double ends[] = {10, 24, 98};
    for (int k = 1; k <= 3; ++k) byAge.m.DietEndAge(0, k) = ends[k - 1];
    ASSERT_TRUE(byAge.run().completed()) << ::testing::PrintToString(byAge.prompter.shown());
    EXPECT_TRUE(byAge.prompter.shown().empty());
    EXPECT_NEAR(byAge.m.DietEndAge(0, 0), 7, 0.5);
    // Only the change to the last diet may move: the starter keeps its day 10, while the second
    // diet leaves day 24 for another whole day.
    EXPECT_EQ(byAge.m.DietEndAge(0, 1), 10);
    EXPECT_EQ(byAge.m.DietEndAge(0, 2), std::floor(byAge.m.DietEndAge(0, 2)));
    EXPECT_NE(byAge.m.DietEndAge(0, 2), 24);
}

TEST_F(CurrentCalcTest, DietsByAgeKeepTheirProgrammeFromRunToRun) {
    m.DietChangeBasis = 0;
    const double ends[] = {10, 24, 60};
    for (int k = 1; k <= 3; ++k) m.DietEndAge(0, k) = ends[k - 1];
    ASSERT_TRUE(run().completed());
    const double age = m.FinalAge;
    const double starter = m.DietFeed(1);
    EXPECT_EQ(m.DietEndAge(0, 1), 10);
    EXPECT_EQ(m.DietEndAge(0, 2), 24);
    // The day of the change is counted with the last diet: finished at day 40, it is fed on days
    // 24 to 40, which is 40 - 23 = 17 days.
    EXPECT_NEAR(m.DietEndAge(0, 0), age - 23, 1e-9) << "the finisher is fed from day 24";
    // The feed row now shows kilograms; they are not read back as end ages.
    for (int pass = 0; pass < 3; ++pass) ASSERT_TRUE(run().completed());
    // Three further runs are made so that a programme drifting a little from run to run would
    // show.
    EXPECT_EQ(m.DietEndAge(0, 1), 10);
    EXPECT_NEAR(m.FinalAge, age, 1e-9);
    EXPECT_NEAR(m.DietFeed(1), starter, 1e-12);
}

// On the calibration tab the run takes its diets and target from that tab and its results go back
// there in the user's units. The current flock's sex, diet count and formulas must come through
// unchanged.
TEST_F(CurrentCalcTest, CalibrationTabGrowsTheCalibrationFlockInTheUsersUnits) {
    useCalibrationDiets(kMales);
    m.Units(1) = 1;  // pounds
    // The target is typed in pounds: 2.6 * 2.205 = 5.733, which the run must turn back into 2600
    // g.
    form.Text3 = FormatSig4(2.6 * 2.205);
    ASSERT_TRUE(run().completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_EQ(m.TargetKind, 1);
    EXPECT_NEAR(m.TargetValue, 2600, 1);
    EXPECT_NEAR(m.BodyWeight(1, m.MarketDay), 2600, 1);
    // The model keeps body weight in grams, so it is brought to kilograms before the conversion to
    // pounds.
    EXPECT_EQ(form.Text3, FormatSig5(ConvertWeight(m, 2, m.BodyWeight(1, m.MarketDay) / 1000)));
    EXPECT_EQ(form.Text5, FormatSig4(m.FinalAge));
    // Feed is in kilograms and body weight in grams, hence the 1000: 4.42 kg eaten by a bird of
    // 2600 g gives 1.700.
    EXPECT_EQ(form.Text7, FormatSig4(m.TotalFeed * 1000 / m.BodyWeight(1, m.MarketDay)));
    EXPECT_EQ(g.GridCalibFeed.textMatrix(3, 1), FormatSig4Wide(ConvertWeight(m, 2, m.DietFeed(1))));
    EXPECT_EQ(m.FlockSex, 0) << "the current flock's sex is put back";
    EXPECT_EQ(m.DietCount, 3);
    EXPECT_EQ(g.Gridformula.textMatrix(1, 1), "") << "the current flock's formulas are not touched";

    // A calibration grid without diets grows nothing on the diets of the last run.
    prompter = ScriptedPrompter();
    // Emptying the energy cells is enough to leave the tab without diets. The model still holds
    // those of the last run, which must not be used in their place.
    for (int k = 1; k <= 2; ++k) g.GridCalibFeed.setTextMatrix(4, k, "");
    m.FinalAge = -1;
    prompter.expectMessage("The calibration tab holds no diets to grow the flock on.");
    EXPECT_EQ(run().end, CurrentCalcEnd::Refused);
    EXPECT_EQ(m.FinalAge, -1);

    prompter = ScriptedPrompter();
    form.Text3 = "";
    prompter.expectMessage("Enter the final weight of the calibration flock before Current Calc.");
    EXPECT_EQ(run().end, CurrentCalcEnd::Refused);
    // The current flock's target box is blanked with two spaces, not emptied, and greyed while the
    // calibration flock is the one in use.
    EXPECT_EQ(form.textCurrLivewt, "  ");
    EXPECT_TRUE(form.liveWeightGreyed);
}

TEST(CurrentCalcSelectorsTest, AgeTargetInWholeDaysAndSexChoice) {
    // Halves go to the even day: 42.5 becomes 42 and 43.5 becomes 44, where rounding halves up
    // would give 43 for the first. An age already whole is left as typed and brings no message.
    struct Case {
        const char* typed;
        const char* shown;  // "" when nothing is said
    } cases[] = {{"42.4", "42"}, {"42.5", "42"}, {"43.5", "44"}, {"42", ""}};
    // The age target is known by its place in the list, whatever the language calls it; the
    // message is in the language chosen.
    const auto texts = testing::englishModel();
    testing::useShippedPortuguese(*texts);
    for (const int language : {0, 1}) {
        texts->Language = language;
        for (const Case& c : cases) {
            CurrentFlockForm form;
            form.targetChoice = kTargetAge;
            form.Text6 = c.typed;
            ScriptedPrompter prompter;
            if (*c.shown)
                prompter.expectMessage(
                    language == 0 ? std::string("Flock Age has to be in Whole Days.  This will be ") +
                                        c.shown + " unless you change it"
                                  : std::string("A Idade do Lote deve ser em dias inteiros. Será ") +
                                        c.shown + " se você não a alterar");
            combotargetLostFocus(*texts, form, prompter);
            EXPECT_TRUE(prompter.done()) << c.typed << ::testing::PrintToString(prompter.problems());
            EXPECT_EQ(form.Text6, *c.shown ? c.shown : c.typed);
            // The same text with a weight target: Text6 is then no target, so leaving the box must
            // not round it.
            form.targetChoice = kTargetLiveWeight;
            form.Text6 = c.typed;
            combotargetLostFocus(*texts, form, prompter);
            EXPECT_EQ(form.Text6, c.typed) << "a weight target leaves the age as typed";
        }
    }

    auto model = std::make_unique<DataModel>();
    // With no report yet, the choice changes the sex but writes nothing. Once a run is in the
    // report, the change is added after it, with two spaces before the name and a tab at the end.
    ComboCurrSexClick(*model, 2, "Females");
    EXPECT_EQ(model->FlockSex, 2);
    EXPECT_EQ(model->ReportText, "");
    model->ReportText = "Run 1\n";
    ComboCurrSexClick(*model, 1, "Males");
    EXPECT_EQ(model->ReportText, "Run 1\nChanged to  Males\t");
}

}  // namespace
}  // namespace avistrel::core
