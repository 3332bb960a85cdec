// The optimisation report's tables: where the results, single changes and highlights go, what the
// summary computes without touching the model, and the restriction and formula tables' bounds.
#include "core/reports/optimisation_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "support/english_texts.h"

namespace avistrel::core {
namespace {

struct OptimisationTablesTest : ::testing::Test {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    DataModel& m = *model;
    OptimisationReportInputs in{"2.8", "1.72", "42", "0.6", "0.7"};
    OptimisationTables t;

    // Three diets of one kg each at 0.5 a kg and a chick at 0.4: 1.90 a bird against 2.00 at the start.
    void SetUp() override {
        for (int n = 0; n <= 700; ++n) m.Lingafranca(0, n) = std::string(1, 't').append(std::to_string(n));
        avistrel::testing::useShippedEnglish(m);
        m.DietCount = 3;
        m.FlockSex = 1;
        m.FinalWeight = 2.8;
        m.FinalAge = 41;
        m.MarketDay = 41;
        m.ChickCost = 0.4;
        m.BaselineCost = 2.0;
        m.OptCarcTable(1, 0) = 2.0;
        m.OptReportFlag = 812;
        for (int d = 1; d <= 3; ++d) {
            m.DietFeedWt(d) = 1;
            m.OptDietCost(d) = 0.5;
            m.OptDietNutValue(d, 0) = 500;
            m.OptDietNutValue(d, 1) = 3000 + 50 * d;
            m.OptDietNutValue(d, 2) = 22 - d;
            m.OptDietEndAge(d) = 10.0 * d + 4;
            for (int j = 0; j <= 2; ++j) {
                m.OptLevels(d, j, 0) = 10 + j;
                m.OptLevels(d, j, 1) = 8 + j;
                m.OptLevels(d, j, 2) = 12 + j;
            }
        }
        m.PartWt(1, 12, 41) = 560;
    }
};

// The starting run's energy and protein (lysine in the lysine mode) are what its diets held on the
// current-diet grid, not the restriction minimums the search started from; a diet the grid holds no
// figures for (infeasible, or not run) shows the search's start.
TEST_F(OptimisationTablesTest, StartingRunShowsTheDietsAsTheyCameOut) {
    Grid diets{"GridCurrFeed", 20, 7, 1, 1};
    for (int d = 1; d <= 3; ++d) {
        diets.setTextMatrix(4, d, std::to_string(3000 + 10 * d));
        diets.setTextMatrix(5, d, d == 1 ? "22.62" : "21.43");
        diets.setTextMatrix(8, d, "1.32");
    }
    m.LPErrorsByDiet(3) = 1;
    struct Case {
        bool lysine;
        const char* level;
    };
    for (const Case c : {Case{false, "22.62"}, Case{true, "1.320"}}) {
        m.LysineMode = c.lysine;
        takeStartingDiets(m, diets, in);
        FILLOPT(m, in, t);
        const Grid& g = t.Grid3;
        EXPECT_EQ(g.textMatrix(9, 2), "3010");
        EXPECT_EQ(g.textMatrix(10, 2), c.level);
        EXPECT_EQ(g.textMatrix(14, 2), c.lysine ? "1.320" : "21.43");
        EXPECT_EQ(g.textMatrix(11, 2), "10.00") << "the change point is the search's";
        EXPECT_EQ(g.textMatrix(17, 2), "11.00") << "an infeasible diet has no figures of its own";
        EXPECT_EQ(g.textMatrix(18, 2), "12.00");
    }
    // Without figures taken, the search's start as before.
    FILLOPT(m, OptimisationReportInputs{}, t);
    EXPECT_EQ(t.Grid3.textMatrix(10, 2), "12.00");
}

// Every number of the tables is written with the separator of the decimal-comma setting, as the
// windows write numbers; the starting run's figures come in that format from the main window.
TEST_F(OptimisationTablesTest, NumbersTakeTheSeparatorInForce) {
    for (int c = 1; c <= 8; ++c) {
        m.OptResultTable(1, c) = 1.99 - 0.001 * c;
        m.OptResultTable(2, c) = 9.5;
    }
    const struct {
        int decimalComma;
        OptimisationReportInputs in;
        char other;
    } cases[] = {{0, {"2.8", "1.72", "42", "0.6", "0.7"}, ','},
                 {1, {"2,8", "1,72", "42", "0,6", "0,7"}, '.'}};
    for (const auto& c : cases) {
        m.DecimalComma = c.decimalComma;
        OptimisationTables tables;
        FILLOPT(m, c.in, tables);
        int numbers = 0;
        for (int r = 0; r < tables.Grid3.rows(); ++r)
            for (int col = 0; col < tables.Grid3.cols(); ++col) {
                const std::string& text = tables.Grid3.textMatrix(r, col);
                const std::size_t digit = text.find_first_not_of(" -");
                if (digit == std::string::npos || text[digit] < '0' || text[digit] > '9') continue;
                ++numbers;
                EXPECT_EQ(text.find(c.other), std::string::npos)
                    << "comma " << c.decimalComma << " row " << r << " col " << col << ": " << text;
            }
        EXPECT_GT(numbers, 40);
    }
}

// The diets' feed cost is headed by the price unit the user chose, in the language chosen.
TEST_F(OptimisationTablesTest, FeedCostHeadingNamesThePriceUnitInTheLanguageChosen) {
    avistrel::testing::useShippedPortuguese(m);
    const struct {
        int language, unit;
        const char* heading;
    } cases[] = {{0, 0, "t487/kg"},
                 {0, 1, "t487/tonne"},
                 {0, 3, "t487/sht ton"},  // the fixture names "Cost" t487
                 {1, 1, "Custo/tonelada"},
                 {1, 4, "Custo/100 lb"}};
    for (const auto& c : cases) {
        m.Language = c.language;
        m.Units(2) = c.unit;
        OptimisationTables tables;
        FILLOPT(m, in, tables);
        EXPECT_EQ(tables.Grid3.textMatrix(8, 6), c.heading) << c.language << " " << c.unit;
    }
}

// With the carcass composition fixed the search runs no single changes and leaves no end ages: the
// levels reached stand empty (a change with no cost ran none) rather than 0, and the withdrawal cell
// shows no unit without its number. A search with end ages shows its days, 0 days too.
TEST_F(OptimisationTablesTest, WhatTheSearchDidNotRunShowsNoFigures) {
    const int withdrawalRow = 3 * 4 + 7;
    const struct {
        const char* what;
        double lastEnd, endBefore;
        std::string days;  // the number of days shown; "" the cell empty
    } cases[] = {
        {"no end ages", 0, 0, ""},
        {"ten days", 34, 24, "10"},
        {"no days on the last diet", 24, 24, "0"},
    };
    for (const auto& c : cases) {
        for (int k = 1; k <= 8; ++k) {
            m.OptResultTable(1, k) = k == 2 ? 1.95 : 0.0;
            m.OptResultTable(2, k) = k == 2 ? 20.5 : 0.0;
        }
        m.OptDietEndAge(3) = c.lastEnd;
        m.OptDietEndAge(2) = c.endBefore;
        OptimisationTables tables;
        FILLOPT(m, in, tables);
        const Grid& g = tables.Grid3;
        for (const int row : {9, 11, 13, 14, 15, 17, 18}) {
            EXPECT_EQ(g.textMatrix(row, 7), "") << c.what << " " << row;
            EXPECT_NEAR(TextToDouble(g.textMatrix(row, 8)), 2.0, 1e-9) << row;  // the starting cost
        }
        EXPECT_EQ(g.textMatrix(10, 7), "20.50") << c.what;
        EXPECT_EQ(g.textMatrix(withdrawalRow, 6), c.days.empty() ? "" : c.days + " " + langText(m, kTextDays))
            << c.what;
    }
}

TEST_F(OptimisationTablesTest, SummaryAndSingleChangesWithoutTouchingTheModel) {
    // Single changes 1..8: the costs and levels they reached; change 4 never lowered the cost.
    for (int c = 1; c <= 8; ++c) {
        m.OptResultTable(1, c) = c == 4 ? 0.0 : 1.99 - 0.001 * c;
        m.OptResultTable(2, c) = 9 + c % 3;
        m.OptResultPerf(1, c) = 40 + c;
        m.OptResultPerf(2, c) = 1.7;
    }
    const auto before = std::make_unique<DataModel>(m);
    FILLOPT(m, in, t);
    const Grid& g = t.Grid3;

    EXPECT_NEAR(TextToDouble(g.textMatrix(1, 1)), 1.9, 1e-9);
    EXPECT_NEAR(TextToDouble(g.textMatrix(1, 4)), 5.0, 1e-9);        // percent saved
    EXPECT_NEAR(TextToDouble(g.textMatrix(4, 4)), 100000, 1e-3);     // saved per million birds
    EXPECT_NEAR(TextToDouble(g.textMatrix(1, 2)), 3.0 / 2.8, 1e-3);  // feed per kg of bird
    EXPECT_EQ(g.textMatrix(2, 2), "1.72");
    EXPECT_EQ(g.cellFloodColour(1, 1), kOptimisedShade);
    EXPECT_EQ(g.cellFloodColour(2, 1), kStartingShade);
    EXPECT_NE(t.Label1.find("812"), std::string::npos);

    // Three diets: single changes in rows 9-11, 13-15 and 17-18; the last change point has none.
    const int rows[] = {9, 10, 11, 13, 14, 15, 17, 18};
    for (int c = 1; c <= 8; ++c) {
        const int row = rows[c - 1];
        EXPECT_EQ(singleChangeOfRow(row), c);
        const double cost = c == 4 ? 2.0 : 1.99 - 0.001 * c;
        EXPECT_NEAR(TextToDouble(g.textMatrix(row, 8)), cost, 1e-9) << c;
    }
    EXPECT_EQ(g.textMatrix(19, 8), "");
    // The cheapest single change is highlighted; levels at their minimum or maximum are marked.
    EXPECT_EQ(g.cellBackColour(18, 8), kAtMinimumMark);
    EXPECT_EQ(g.cellBackColour(17, 8), kDefaultColour);
    EXPECT_EQ(g.cellBackColour(9, 7), kDefaultColour);  // 10 lies inside 9..13

    // The model keeps what the run left: the report computes with copies.
    EXPECT_EQ(m.BestCost, before->BestCost);
    EXPECT_EQ(m.FeedGainCalc, before->FeedGainCalc);
    EXPECT_EQ(m.MillCostPerBird, before->MillCostPerBird);
    EXPECT_EQ(m.OptResultTable, before->OptResultTable);
    EXPECT_EQ(m.FinalWeight, before->FinalWeight);

    // Double clicks: only on a single change's cost.
    EXPECT_EQ(Grid3_DblClick(m, g, 13, 8), "Results were Final Age 44.00 And Kestovarn 1.700");
    EXPECT_FALSE(Grid3_DblClick(m, g, 0, 8));
    EXPECT_FALSE(Grid3_DblClick(m, g, 13, 7));
    EXPECT_FALSE(Grid3_DblClick(m, g, 12, 8));
    EXPECT_FALSE(Grid3_DblClick(m, g, 19, 8));

    // Scrolled below the summary the diet table's headings show at the top, and go back.
    Grid3_Scroll(t, 9);
    EXPECT_EQ(g.textMatrix(0, 1), "t636");
    Grid3_Scroll(t, 0);
    EXPECT_EQ(g.textMatrix(0, 1), "t74");
}

TEST_F(OptimisationTablesTest, CarcassValuesThinningAndNothingToDivideBy) {
    m.CarcValueOn = true;
    m.CarcValuePerBird(1) = 2.5;
    m.FinalWeight = 0;
    in.Text9 = "";
    FILLOPT(m, in, t);
    EXPECT_EQ(t.Grid3.textMatrix(0, 4), "t665");
    EXPECT_EQ(t.Grid3.textMatrix(0, 6), "t408");
    EXPECT_NEAR(TextToDouble(t.Grid3.textMatrix(1, 4)), 0.6, 1e-9);  // the margin over the cost
    EXPECT_EQ(t.Grid3.textMatrix(1, 2), "");                         // no weight to divide by
    EXPECT_EQ(t.Grid3.textMatrix(4, 1), "");

    // With thinning the cost is the thinning's, and each diet's price goes below the carcass rows.
    m.ThinType = 2;
    m.ThinCost = 1.85;
    m.ThinBirds = 2.6;
    FILLOPT(m, in, t);
    EXPECT_NEAR(TextToDouble(t.Grid3.textMatrix(1, 1)), 1.85, 1e-9);
    EXPECT_EQ(t.Grid3.textMatrix(21, 0), "t28");
    EXPECT_EQ(t.Grid3.textMatrix(23, 0), "t99 1");
    EXPECT_EQ(t.Grid3.textMatrix(25, 1), FormatSig5(500));
    EXPECT_EQ(t.Grid3.textMatrix(9, 0), "     t123");  // diet 1's energy row is left alone
}

TEST_F(OptimisationTablesTest, RestrictionsAndFormulasMarkTheirBounds) {
    m.IngCount = 3;
    m.NutCount = 4;
    m.IngName(1) = "Maize";
    m.IngName(2) = "Soybean meal";
    m.IngName(3) = "Fish meal";
    m.IngName(4) = "Chalk";
    for (int n = 1; n <= 5; ++n) m.NutName(n) = "N" + std::to_string(n);
    // Diet 1: maize at its minimum (to half a thousandth), soybean meal just off its maximum, fish
    // meal excluded (-1) and used nowhere.
    m.OptIngInclusion(1, 1) = 60.0004;
    m.OptIngRestrict(1, kMin, 1) = 60;
    m.OptIngInclusion(1, 2) = 30.0006;
    m.OptIngRestrict(1, kMax, 2) = 30;
    m.OptIngRestrict(1, kMax, 3) = -1;
    m.OptIngInclusion(2, 2) = 25;
    m.OptDietNutValue(1, 2) = 22.0;
    m.OptNutRestrict(1, kMin, 2) = 22;
    m.OptNutRestrict(1, kMax, 2) = 24;

    Ingredrestct(m, t.GridIngred);
    EXPECT_EQ(t.GridIngred.textMatrix(2, 1), "Maize");
    EXPECT_EQ(t.GridIngred.cellBackColour(2, 2), kRestrictionSet);
    EXPECT_EQ(t.GridIngred.textMatrix(4, 3), FormatSig5(-1));
    EXPECT_NE(t.GridIngred.cellBackColour(4, 3), kRestrictionSet);

    NutRestriction(m, t.GridNuts);
    EXPECT_EQ(t.GridNuts.textMatrix(3, 1), "N3");  // restriction item 2 is the matrix's nutrient 3
    EXPECT_EQ(t.GridNuts.cellFloodColour(3, 2), kOnMinimumTint);
    EXPECT_EQ(t.GridNuts.cellFloodPercent(3, 2), 25);
    EXPECT_EQ(t.GridNuts.cellFloodPercent(3, 3), 0);

    INGWT(m, t.GridInWt);
    ASSERT_EQ(t.GridInWt.rows(), 3);  // maize and soybean meal; fish meal and chalk have no row
    EXPECT_EQ(t.GridInWt.textMatrix(1, 0), "Maize");
    EXPECT_EQ(t.GridInWt.textMatrix(2, 0), "Soybean meal");
    EXPECT_EQ(t.GridInWt.cellFloodColour(1, 1), kOnMinimumTint);
    EXPECT_EQ(t.GridInWt.cellFloodPercent(2, 1), 0);

    m.DilutionOn = true;
    m.DilutionIng = 4;
    m.DilutionFeed(1, 2) = 0.25;
    INGWT(m, t.GridInWt);
    EXPECT_EQ(t.GridInWt.textMatrix(3, 0), "t114");
    EXPECT_EQ(t.GridInWt.textMatrix(4, 0), "Chalk");
    EXPECT_EQ(t.GridInWt.textMatrix(4, 2), FormatSig5(0.25));
}

// The nutrient restrictions' page names the matrix's nutrients as the main window's diet grid does:
// in the language chosen, the matrix keeping its own names.
TEST_F(OptimisationTablesTest, NutrientRestrictionsNameTheNutrientsInTheLanguageChosen) {
    avistrel::testing::useShippedPortuguese(m);
    const char* const matrix[] = {"Cost",      "ME kcal/kg",          "Crude Protein %",
                                  "Calcium %", "Avail. Phosphorus %", "Linoleic Acid %",
                                  "Zinc mg/kg"};
    m.NutCount = 7;
    for (int n = 1; n <= 7; ++n) m.NutName(n) = matrix[n - 1];
    const struct {
        int language;
        std::vector<std::string> shown;  // rows 2 to 7: restriction items 1 to 6
    } cases[] = {
        {1,
         {"Energia kcal/kg", "Prote\xC3\xADna %", "C\xC3\xA1lcio %", "F\xC3\xB3sforo Disp. %",
          "\xC3\x81"
          "cido Linoleico %",
          "Zinc mg/kg"}},
        {0,
         {"ME kcal/kg", "Crude Protein %", "Calcium %", "Avail. Phosphorus %", "Linoleic Acid %",
          "Zinc mg/kg"}},
    };
    for (const auto& c : cases) {
        m.Language = c.language;
        NutRestriction(m, t.GridNuts);
        for (int r = 2; r <= 7; ++r) EXPECT_EQ(t.GridNuts.textMatrix(r, 1), c.shown[r - 2]) << c.language;
        EXPECT_EQ(m.NutName(2), "ME kcal/kg");
    }
}

TEST(OptimisationTables, OnBoundAtThreeDecimals) {
    const struct {
        double value, bound;
        bool on;
    } cases[] = {{0.7804, 0.78, true}, {0.7806, 0.78, false}, {22.0, 22, true}, {21.9994, 22, false}};
    for (const auto& c : cases) EXPECT_EQ(onBound(c.value, c.bound), c.on) << c.value;
}

}  // namespace
}  // namespace avistrel::core
