// The "More Information" breakdowns of a diet's nutrient and cost by ingredient.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "core/data/number_text.h"
#include "core/diets/breakdowns.h"
#include "core/formulation/diet_formulation.h"

namespace avistrel::core {
namespace {

constexpr int kEnergy = 1;   // restriction item of the energy (matrix nutrient 2)
constexpr int kProtein = 2;  // restriction item of the protein (matrix nutrient 3)

// Maize, soybean meal, fish meal and an additive of protein (number 4), as a least-cost run leaves
// them: diet 1 is 60 % maize and 40 % soybean meal.
struct BreakdownTest : ::testing::Test {
    std::unique_ptr<DataModel> owned = std::make_unique<DataModel>();
    DataModel& m = *owned;
    Breakdown b;

    void SetUp() override {
        m.IngCount = 4;
        m.NutCount = 3;
        m.DietCount = 2;
        m.NutName(2) = "Energy";
        m.NutName(3) = "Protein";
        m.Lingafranca(0, 100) = "Diet ";
        m.Lingafranca(0, 150) = "Feed Cost";
        m.Lingafranca(0, 3186) = "Share of Feed Cost, %";
        m.Lingafranca(0, 704) = "Share of this nutrient that each ingredient supplies, %";
        const char* names[] = {"Maize", "Soybean meal", "Fish meal", "Additive"};
        const double energy[] = {3300, 2400, 2800, 0}, protein[] = {8, 46, 62, 80},
                     price[] = {0.2, 0.4, 1.2, 0};
        for (int i = 1; i <= 4; ++i) {
            m.IngName(i) = names[i - 1];
            m.NutMatrix(1, i) = 100;
            m.NutMatrix(2, i) = energy[i - 1];
            m.NutMatrix(3, i) = protein[i - 1];
            m.IngPrice(i) = price[i - 1];
        }
        m.IngInclusion(1, 1) = 60;
        m.IngInclusion(1, 2) = 40;
        m.DietTable(1, kEnergy) = 2940;
        m.DietTable(1, kProtein) = 23.2;
        m.DietCost(1) = 0.28;
    }
    std::vector<std::string> column(int c) const {
        std::vector<std::string> texts;
        for (int r = 0; r <= breakdownLastRow(b.Grid1); ++r) texts.push_back(b.Grid1.textMatrix(r, c));
        return texts;
    }
};

double sumOf(const std::vector<BreakdownRow>& rows, double BreakdownRow::*field) {
    double s = 0;
    for (const BreakdownRow& r : rows) s += r.*field;
    return s;
}

TEST_F(BreakdownTest, NutrientAndCostSharesByIngredient) {
    requestBreakdown(b, 1, kProtein, "Protein  23.2");
    EXPECT_EQ(moreInfo(m, b), BreakdownView::Nutrient);
    EXPECT_TRUE(b.gridShown);
    EXPECT_EQ(b.label, "Protein  23.2\nShare of this nutrient that each ingredient supplies, %");
    EXPECT_EQ(column(0), (std::vector<std::string>{"Diet  1", "Maize", "Soybean meal"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"Protein", FormatSig4(20.689655), FormatSig4(79.310345)}));
    EXPECT_EQ(b.gridHeight, 3 * 250 + 100);
    EXPECT_EQ(b.windowHeight, b.gridHeight + 2000);
    EXPECT_EQ(b.request, (BreakdownRequest{"0", "0", "0"})) << "the request is used up";

    requestBreakdown(b, 1, -1, "Feed Cost");
    EXPECT_EQ(moreInfo(m, b), BreakdownView::Cost);
    EXPECT_EQ(column(1), (std::vector<std::string>{"Share of Feed Cost, %", FormatSig4(42.857143),
                                                   FormatSig4(57.142857)}))
        << "the column says its figures are each ingredient's share of the cost, in per cent";
    EXPECT_EQ(b.windowHeight, 3 * 250 + 20 + 1800);
}

TEST_F(BreakdownTest, BreakdownsOfAFormulatedDietAddUpToItsTotals) {
    // A least-cost diet of 20 % protein with at most 3000 kcal: three ingredients come in.
    m.IngInclusion(1, 1) = m.IngInclusion(1, 2) = 0;
    m.IngCount = 3;
    m.NutRestrict(1, kMin, kProtein) = 24;
    m.NutRestrict(1, kMax, kEnergy) = 2900;
    m.IngRestrict(1, kMin, 3) = 2;
    Formulation f(m);
    f.BuildLPMatrix(1);
    f.LPCOST(1);
    ASSERT_EQ(m.LPErrorsByDiet(1), 0);
    for (int item : {kEnergy, kProtein}) {
        const std::vector<BreakdownRow> rows = nutrientBreakdown(m, 1, item);
        EXPECT_EQ(rows.size(), 3u) << item;
        EXPECT_NEAR(sumOf(rows, &BreakdownRow::amount), m.DietTable(1, item), 1e-6 * m.DietTable(1, item))
            << item;
        EXPECT_NEAR(sumOf(rows, &BreakdownRow::share), 100, 1e-9) << item;
    }
    const std::vector<BreakdownRow> cost = costBreakdown(m, 1);
    EXPECT_NEAR(sumOf(cost, &BreakdownRow::amount), m.DietCost(1), 1e-9);
    EXPECT_NEAR(sumOf(cost, &BreakdownRow::share), 100, 1e-9);
}

TEST_F(BreakdownTest, TheEnzymeToppedOnIsCountedWithoutChangingTheFormula) {
    m.EnzymeAddOn = true;
    m.EnzymeIng = 4;
    m.EnzymeDose(1) = 0.5;
    m.DietTable(1, kProtein) = 23.6;
    const std::vector<BreakdownRow> rows = nutrientBreakdown(m, 1, kProtein);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].ingredient, 4);
    EXPECT_NEAR(rows[2].amount, 0.4, 1e-12);
    EXPECT_NEAR(sumOf(rows, &BreakdownRow::amount), 23.6, 1e-9);
    requestBreakdown(b, 1, kProtein, "");
    moreInfo(m, b);
    EXPECT_EQ(m.IngInclusion(1, 4), 0) << "viewing never writes the dose into the formula";

    // The cost view ends with the enzyme even at no price.
    const std::vector<BreakdownRow> cost = costBreakdown(m, 1);
    ASSERT_EQ(cost.size(), 3u);
    EXPECT_EQ(cost[2].ingredient, 4);
    EXPECT_EQ(cost[2].share, 0);
}

TEST_F(BreakdownTest, NothingToBreakDown) {
    // A nutrient no ingredient holds: the header alone.
    m.NutName(4) = "Calcium";
    m.NutCount = 4;
    m.DietTable(1, 3) = 0.9;
    requestBreakdown(b, 1, 3, "");
    EXPECT_EQ(moreInfo(m, b), BreakdownView::Nutrient);
    EXPECT_EQ(b.rowsShown, 0);
    EXPECT_EQ(b.gridHeight, 350);
    // A nutrient the diet does not hold: no breakdown at all.
    requestBreakdown(b, 2, kProtein, "x");
    EXPECT_EQ(moreInfo(m, b), BreakdownView::None);
    EXPECT_FALSE(b.gridShown);
    EXPECT_EQ(b.label, "x");
    // A diet that costs nothing: no shares of nothing.
    requestBreakdown(b, 2, -1, "");
    EXPECT_EQ(moreInfo(m, b), BreakdownView::None);
    // Diets and items outside the tables.
    for (auto [diet, item] : {std::pair{0, 2}, {6, 2}, {1, 999}, {-3, -1}}) {
        requestBreakdown(b, diet, item, "");
        EXPECT_EQ(moreInfo(m, b), BreakdownView::None) << diet << "," << item;
    }
    // A share of a millionth of a percent does not count in the cost.
    m.IngInclusion(1, 3) = 1e-6;
    EXPECT_EQ(costBreakdown(m, 1).size(), 2u);
}

TEST_F(BreakdownTest, RestrictionValuesAndTheIngredientView) {
    m.DietNutValueB(1, kProtein) = 0.5333;
    m.DietNutValueA(1, kEnergy) = -0.0222;
    shownutcost(m, b, 1);
    EXPECT_EQ(b.Grid1.textMatrix(2, 0), "Protein");
    EXPECT_EQ(b.Grid1.textMatrix(2, 1), FormatSig5(0.5333));
    EXPECT_EQ(b.Grid1.textMatrix(1, 2), FormatSig5(-0.0222));

    b.request = {"1", "2", "1"};
    m.Lingafranca(0, 650) = "From this ingredient, %";
    EXPECT_EQ(moreInfo(m, b), BreakdownView::Ingredient);
    EXPECT_EQ(column(1), (std::vector<std::string>{"Soybean meal", FormatSig4(40 * 2400 / 2940.0),
                                                   FormatSig4(40 * 46 / 23.2)}));
}

}  // namespace
}  // namespace avistrel::core
