// The carcass-data window's rules: part trees and bird value, the weights by age, the part-weight
// recalibration from actual weights, and the daily growth table read from the location's folder.
#include "core/flock/carcass_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/main_window/formula_grid.h"
#include "core/model/body_parts.h"
#include "core/model/carcass.h"
#include "core/model/growth_run.h"
#include "support/growth_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"
#include "support/told_in_portuguese.h"

namespace avistrel::core {
namespace {

struct CarcassDataTest : ::testing::Test {
    std::unique_ptr<DataModel> m = std::make_unique<DataModel>();
    std::unique_ptr<CarcassDataWindow> w = std::make_unique<CarcassDataWindow>();
    ScriptedPrompter prompter;

    void SetUp() override {
        testing::setTypicalFlock(*m, kMales);
        InitPartModel(*m);
        m->ProgramFolder = AVISTREL_DATA_DIR;
        ASSERT_TRUE(LoadLanguage(*m).loaded);
    }
    // "Breast" of pectoral and breast skin at 5 per kg; "Wing" of wing and pectoral at 2 per kg, so the
    // pectoral belongs to two parts.
    void twoCustomerParts() {
        m->CustPartDef(0, 0) = 2;
        m->CustPartNames(1) = "Breast";
        m->CustPartValue(1) = 5;
        m->CustPartDef(1, 0) = 2;
        m->CustPartDef(1, 1) = 12;
        m->CustPartDef(1, 2) = 21;
        m->CustPartNames(2) = "Wing";
        m->CustPartValue(2) = 2;
        m->CustPartDef(2, 0) = 2;
        m->CustPartDef(2, 1) = 18;
        m->CustPartDef(2, 2) = 12;
    }
    void weights(int day, double pectoral, double skin, double wing) {
        m->PartWtByDay(m->FlockSex, 12, day) = pectoral;
        m->PartWtByDay(m->FlockSex, 21, day) = skin;
        m->PartWtByDay(m->FlockSex, 18, day) = wing;
    }
};

TEST_F(CarcassDataTest, CustomerTreeAndBirdValueCountASharedCutInEveryPart) {
    twoCustomerParts();
    weights(40, 600, 50, 100);
    // (600 + 50) x 5 / 1000 + (100 + 600) x 2 / 1000
    EXPECT_NEAR(FNbirdbyage(*m, 40), 4.65, 1e-12);
    EXPECT_EQ(FNbirdbyage(*m, 101), 0);
    m->PartWtAtAge(12) = 600;
    m->PartWtAtAge(21) = 50;
    m->PartWtAtAge(18) = 100;
    m->MarketDay = 42;
    m->Units(1) = 2;  // grams
    prompter.expectMessage("Run the Current Calc first");
    loadCarcassData(*m, *w, "", prompter);  // no Current Calc: only the message
    EXPECT_TRUE(prompter.done());
    EXPECT_FALSE(w->loaded);

    w->GridCurrCarc.setRows(2);
    customercarcfill(*m, w->GridCurrCarc);
    loadwts(*m, *w, 42.3);
    const Grid& g = w->GridCurrCarc;
    ASSERT_EQ(g.rows(), 7);
    EXPECT_EQ(g.textMatrix(1, 0), "Breast");
    EXPECT_EQ(g.textMatrix(1, 1), formatNumber(650, "#.##0"));
    EXPECT_EQ(g.textMatrix(2, 2), m->PartName(12));
    EXPECT_EQ(g.textMatrix(2, 3), formatNumber(600, "#.##0"));
    EXPECT_EQ(g.textMatrix(4, 0), "Wing");
    EXPECT_EQ(g.textMatrix(4, 1), formatNumber(700, "#.##0"));
    // By age: day 40 is column 40 - 42 + 9 = 7; the bird value is per kg whatever the unit.
    const Grid& a = w->GridbyAge;
    EXPECT_EQ(a.textMatrix(0, 7), "40");
    EXPECT_EQ(a.textMatrix(4, 0), "Carcass Value per Bird");
    EXPECT_EQ(a.textMatrix(4, 7), FormatSig5(4.65));
    EXPECT_EQ(a.textMatrix(kByAgeFirstPartRow + 1, 7), formatNumber(700, "#.##0"));
    EXPECT_EQ(a.textMatrix(0, 10), formatNumber(42.3, "#.##0"));
}

TEST_F(CarcassDataTest, StandardTreeSplitsTheBreastAndByAgeShowsOnlyTheFlocksSexes) {
    for (int p = 12; p <= 27; ++p) m->PartWtAtAge(p) = 10 * p;
    m->PartPct(kMales, 12, 42) = 20;
    m->BodyWeight(1, 42) = 2500;
    m->BodyWeight(2, 42) = 2100;
    m->Units(1) = 0;
    w->GridCurrCarc.setRows(24);
    stdcarcfill(*m, w->GridCurrCarc);
    loadwts(*m, *w, 42);
    const Grid& g = w->GridCurrCarc;
    const double share = breastMajorShare(20);
    EXPECT_NEAR(share, 0.80621, 1e-5);
    EXPECT_EQ(g.textMatrix(1, 0), "Breast and Skin");
    EXPECT_EQ(g.textMatrix(1, 1), "0" + formatNumber((120 + 210 + 130) / 1000.0, "#.##0"));
    EXPECT_EQ(g.textMatrix(2, 3), "0" + formatNumber(share * 0.12, "#.##0"));
    EXPECT_EQ(g.textMatrix(3, 3), "0" + formatNumber((1 - share) * 0.12, "#.##0"));
    EXPECT_EQ(g.textMatrix(23, 0), m->PartName(27));
    EXPECT_EQ(g.textMatrix(23, 1), "0" + formatNumber(0.27, "#.##0"));
    // No pectoral percentage, or one too small for a major muscle: no split shown.
    EXPECT_EQ(breastMajorShare(0), 0);
    EXPECT_EQ(breastMajorShare(0.02), 0);

    const Grid& a = w->GridbyAge;
    ASSERT_EQ(a.rows(), kByAgeFirstPartRow + 6);
    EXPECT_EQ(a.textMatrix(4, 0), "");  // no bird value without customer parts
    EXPECT_EQ(a.textMatrix(2, 9), formatNumber(2.5, "#.##0"));
    EXPECT_EQ(a.textMatrix(1, 9), "");  // a male flock: no mixed or female weights
    EXPECT_EQ(a.textMatrix(3, 9), "");

    // A growout shorter than ten days shows only the days it had.
    loadwts(*m, *w, 4);
    EXPECT_EQ(a.textMatrix(0, 4), "");
    EXPECT_EQ(a.textMatrix(0, 5), "0");
}

// Predicted weights (g) of the members of one part set up by hand, kilograms shown.
struct SplitCase {
    const char* what;
    double total, actual1, actual2;  // typed, kg
    double factor1, factor2;         // expected PartAdj multipliers of the members
    bool complete;
};

TEST_F(CarcassDataTest, SplitAdjustsMeasuredAndUnmeasuredMembersAndSkipsUndefinedRatios) {
    const SplitCase cases[] = {
        // Member 1 actual 0.6 of 1.0 against 0.5 of 0.9 predicted; member 2 takes the rest.
        {"one measured", 1.0, 0.6, 0, (0.6 / 1.0) / (0.5 / 0.9), (0.4 / 1.0) / (0.4 / 0.9), true},
        {"no actual total", 0, 0.6, 0, 1, 1, false},
        // Both measured: the unmeasured share is 0 and is never needed.
        {"all measured", 1.0, 0.6, 0.4, (0.6 / 1.0) / (0.5 / 0.9), (0.4 / 1.0) / (0.4 / 0.9), true},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.what);
        m->PartAdj.fill(1.0);
        m->CustPartDef(0, 0) = 1;
        m->CustPartDef(1, 0) = 2;
        m->CustPartDef(1, 1) = 14;
        m->CustPartDef(1, 2) = 15;
        m->PartWtAtAge(14) = 500;
        m->PartWtAtAge(15) = 400;
        ActualWeights A;
        A(1, 0) = c.total;
        A(1, 1) = c.actual1;
        A(1, 2) = c.actual2;
        EXPECT_EQ(carcSplitCalc(*m, 1, A), c.complete);
        for (int s = 1; s <= 2; ++s) {
            EXPECT_NEAR(m->PartAdj(s, 14), c.factor1, 1e-12);
            EXPECT_NEAR(m->PartAdj(s, 15), c.factor2, 1e-12);
            EXPECT_TRUE(std::isfinite(m->PartAdj(s, 14)));
        }
        EXPECT_EQ(m->PartAdj(0, 14), 1.0);  // the mixed flock's factors are never changed
    }
    // No predicted weight at all: nothing changes.
    m->PartAdj.fill(1.0);
    m->PartWtAtAge(14) = m->PartWtAtAge(15) = 0;
    ActualWeights A;
    A(1, 0) = 1;
    A(1, 1) = 0.5;
    EXPECT_FALSE(carcSplitCalc(*m, 1, A));
    EXPECT_EQ(m->PartAdj(1, 14), 1.0);
}

TEST_F(CarcassDataTest, AdjustValuesMovesThePredictionTowardsTheActualAndResetsEmptyParts) {
    testing::setTypicalFlock(*m, kMales);
    ASSERT_EQ(RunGrowthModel(*m).outcome, GrowthOutcome::Reached);
    m->CustPartDef(0, 0) = 2;
    m->CustPartNames(1) = "Drum";
    m->CustPartDef(1, 0) = 2;
    m->CustPartDef(1, 1) = 14;
    m->CustPartDef(1, 2) = 15;
    m->CustPartNames(2) = "Neck";
    m->CustPartDef(2, 0) = 1;
    m->CustPartDef(2, 1) = 19;
    const double before = CalcPartYield(*m, 1);
    const double neckBefore = CalcPartYield(*m, 2);
    w->calibrationMode = true;
    loadCarcassData(*m, *w, "42", prompter);
    ASSERT_EQ(w->GridCurrCarc.cols(), 6);
    // 10 % more drumstick than predicted; the neck left empty.
    const double target = before * 1.1 / 1000;
    w->GridCurrCarc.setTextMatrix(1, kActualCol, SwapDecimalSeparator(FormatSig5(target), true));
    const RecalibrationOutcome out = Commandcal_Click(*m, *w, prompter);
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(out.passes, 8);
    EXPECT_TRUE(out.skipped.empty());
    EXPECT_NEAR(CalcPartYield(*m, 1) / 1000, target, target * 0.01);
    EXPECT_EQ(m->PartAdj(1, 19), 1.0);
    EXPECT_NEAR(CalcPartYield(*m, 2), neckBefore, neckBefore * 0.05);
    EXPECT_EQ(w->GridCurrCarc.textMatrix(1, kNewPredictCol),
              "0" + formatNumber(CalcPartYield(*m, 1) / 1000, "#.##0"));

    // A part whose predicted total is 0 is skipped and said so; no factor becomes NaN.
    m->CustPartDef(2, 1) = 29;
    w->GridCurrCarc.setTextMatrix(4, kActualCol, "0.1");
    prompter.expectMessage(
        std::string("These parts could not be adjusted, their weights leave no ratio to use: Neck"));
    const RecalibrationOutcome skipped = Commandcal_Click(*m, *w, prompter);
    EXPECT_TRUE(prompter.done());
    ASSERT_EQ(skipped.skipped.size(), 1u);
    for (int s = 0; s <= 2; ++s)
        for (int p = 0; p <= 28; ++p) EXPECT_TRUE(std::isfinite(m->PartAdj(s, p)));
}

struct DailyGrowthTest : CarcassDataTest {
    testing::TempFolder folder;
    void SetUp() override {
        CarcassDataTest::SetUp();
        m->LocationFolder = folder.path().string() + "/";
        m->LocationName = "Farm1";
    }
    static std::string line(int day, double base) {
        std::string s = std::to_string(day);
        for (int v = 0; v < 12; ++v) s.append("\t").append(std::to_string(base + v));
        return s + "\r\n";
    }
};

TEST_F(DailyGrowthTest, RowsPlacedByDayShadedByPhaseAndBoundedByTheGrid) {
    m->DietCount = 3;
    m->DietEndAge(kMales, 1) = 2;
    m->DietEndAge(kMales, 2) = 4.4;
    m->DietEndAge(kMales, 3) = 120;  // far beyond the market age
    // Day 3 missing; day 40 from an older, longer run.
    folder.write("Farm1Daily.txt",
                 "Farm1\r\nheading\r\n" + line(1, 1) + line(2, 2) + line(4, 4) + line(40, 40));
    loadDailyGrowth(*m, *w, 6, prompter);
    const Grid& g = w->GridDaily;
    ASSERT_EQ(g.rows(), 11);
    EXPECT_EQ(g.textMatrix(0, 7), "Cost /kg Males");
    EXPECT_EQ(g.textMatrix(1, 0), "1");
    EXPECT_EQ(g.textMatrix(2, 1), FormatSig4(2));
    EXPECT_EQ(g.textMatrix(2, 7), FormatSig5(2 + 9));
    EXPECT_EQ(g.textMatrix(3, 0), "");
    EXPECT_EQ(g.textMatrix(4, 9), FormatSig5(4 + 11));
    EXPECT_EQ(w->Label2, "These Data are stored in a file named Farm1Daily.txt");
    EXPECT_EQ(g.cellBackColour(1, 0), kPhaseColours[0]);
    EXPECT_EQ(g.cellBackColour(2, 0), kPhaseColours[1]);  // a shared day takes the later phase
    EXPECT_EQ(g.cellBackColour(4, 0), kPhaseColours[2]);
    EXPECT_EQ(g.cellBackColour(10, 0), kPhaseColours[2]);
    EXPECT_EQ(kPhaseColours[0], kPhaseColours[3]);

    // A damaged line: the user is told of file and line, and the grid keeps its captions only.
    folder.write("Farm1Daily.txt", "Farm1\r\nheading\r\n" + line(1, 1) + "2\t1\t2\r\n");
    auto fresh = std::make_unique<CarcassDataWindow>();
    loadDailyGrowth(*m, *fresh, 6, prompter);
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_NE(prompter.shown()[0].find("Farm1Daily.txt"), std::string::npos);
    EXPECT_NE(prompter.shown()[0].find("4"), std::string::npos);
    EXPECT_EQ(fresh->GridDaily.textMatrix(1, 0), "");
    EXPECT_EQ(fresh->GridDaily.textMatrix(0, 0), "Age");
}

// A damaged daily growth file is told in Portuguese to a user who chose it: file, "linha" and number,
// and what is wrong with the line.
TEST_F(DailyGrowthTest, ADamagedFileIsToldInTheLanguageInUse) {
    testing::showInPortuguese(*m);
    const struct {
        std::string rows;
        int line;
        const char* says;
    } cases[] = {
        {line(1, 1) + "2\t1\t2\r\n", 4, "falta um valor"},
        {line(1, 1) + line(-5, 2), 4, "o dia de idade está fora da faixa"},
        {line(1, 1) + "1e9" + line(0, 0).substr(1), 4, "o dia de idade está fora da faixa"},
    };
    for (const auto& c : cases) {
        folder.write("Farm1Daily.txt", "Farm1\r\nheading\r\n" + c.rows);
        auto fresh = std::make_unique<CarcassDataWindow>();
        core::ScriptedPrompter shown;
        loadDailyGrowth(*m, *fresh, 6, shown);
        ASSERT_EQ(shown.shown().size(), 1u) << c.rows;
        const std::string& said = shown.shown()[0];
        EXPECT_NE(said.find("Farm1Daily.txt, linha " + std::to_string(c.line) + ": " + c.says),
                  std::string::npos)
            << said;
        EXPECT_EQ(testing::englishIn(said), std::vector<std::string>{}) << said;
    }
}

// A change of language while the window is open: what it shows is labelled again in the language now
// in force (here a stand-in language that brackets each English text); what it does not show stays
// empty, and the figures stay as they were.
TEST_F(DailyGrowthTest, AChangeOfLanguageRelabelsWhatTheWindowShowsAndNothingElse) {
    const auto bracketed = [&] {
        m->Language = 1;
        for (int n = 0; n < kLanguageTexts; ++n) m->Lingafranca(1, n) = "<" + m->Lingafranca(0, n) + ">";
    };
    auto unopened = std::make_unique<CarcassDataWindow>();
    bracketed();
    labelCarcassData(*m, *unopened);
    for (const Grid* g :
         {&unopened->GridCurrCarc, &unopened->GridOptCarc, &unopened->GridbyAge, &unopened->GridDaily})
        EXPECT_EQ(g->textMatrix(0, 1), "") << g->name();
    EXPECT_EQ(unopened->Label2, "");

    m->Language = 0;
    folder.write("Farm1Daily.txt", "Farm1\r\nheading\r\n" + line(1, 1) + line(2, 2));
    w->calibrationMode = true;
    loadCarcassData(*m, *w, "6", prompter);
    ASSERT_TRUE(w->loaded);
    EXPECT_TRUE(prompter.shown().empty());
    const std::string weight = w->GridDaily.textMatrix(2, 1);
    bracketed();
    labelCarcassData(*m, *w);
    const struct {
        const Grid* grid;
        int row, col;
        std::string shown;
    } cases[] = {
        {&w->GridCurrCarc, 0, 1, "<Total Wt>"},
        {&w->GridCurrCarc, 0, 3, "<Sub Part Wt.>"},
        {&w->GridCurrCarc, 0, kActualCol, "<Actual>"},
        {&w->GridCurrCarc, 0, kNewPredictCol, "<New Predict>"},
        {&w->GridOptCarc, 0, 2, "<Sub Part>"},
        {&w->GridOptCarc, 2, 1, "<Option Only>"},
        {&w->GridOptCarc, 1, 1, "Avistrel"},
        {&w->GridbyAge, 1, 0, "<Flock Weight>"},
        {&w->GridDaily, 0, 0, "<Age>"},
        {&w->GridDaily, 0, 1, "<Live Wt> <Males>"},
        {&w->GridDaily, 0, 6, "<Feed In> <Mixed>"},
        {&w->GridDaily, 0, 8, "<Cost> /kg <Females>"},
        {&w->GridDaily, 2, 1, weight},
        // The standard parts and the body parts they are made of; no tree without an optimised run.
        {&w->GridCurrCarc, 1, 0, "<Breast and Skin>"},
        {&w->GridCurrCarc, 2, 2, "<Pectoral> <Major>"},
        {&w->GridCurrCarc, 4, 2, "<Breast_Skin>"},
        {&w->GridCurrCarc, 16, 2, "<Wing_Skin>"},
        {&w->GridCurrCarc, 23, 0, "<Fat_Pad>"},
        {&w->GridOptCarc, 1, 0, ""},
        {&w->GridbyAge, kByAgeFirstPartRow + 2, 0, "<Drumstick and Skin>"},
        {&w->GridbyAge, kByAgeFirstPartRow + 5, 0, "<Fat_Pad>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.grid->textMatrix(c.row, c.col), c.shown) << c.grid->name();
    EXPECT_EQ(w->Label2, "<These Data are stored in a file named Farm1Daily.txt>");
}

}  // namespace
}  // namespace avistrel::core
