// The ingredient list's search and hand-over, and the shadow-price table against the duals of
// least-cost programmes whose duals are worked out by hand.
#include <gtest/gtest.h>

#include <memory>

#include "core/data/number_text.h"
#include "core/diets/ingredient_list.h"
#include "core/formulation/diet_formulation.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"

namespace avistrel::core {
namespace {

constexpr int kProtein = 2;  // restriction item of the protein (matrix nutrient 3)

std::unique_ptr<DataModel> namedIngredients(int count) {
    auto m = avistrel::testing::englishModel();
    m->IngCount = count;
    for (int i = 1; i <= count; ++i) m->IngName(i) = "ingredient " + std::to_string(i);
    return m;
}

TEST(IngredientListTest, SearchFindsPartsOfNamesDownwardsOnly) {
    auto m = namedIngredients(20);
    m->IngName(3) = "Soybean Meal 46";
    m->IngName(9) = "soybean meal 48";
    m->IngName(12) = "Maize";
    Grid list("gridIngList", 3, 2, 1, 1);
    loadIngredientList(*m, list);
    EXPECT_EQ(list.rows(), 23);
    EXPECT_EQ(list.textMatrix(12, 0), " 12");
    EXPECT_EQ(list.row(), 20) << "the load leaves the last ingredient current";

    ScriptedPrompter prompter;
    // Far below the top row, the search starts from the top row (row 1): row 2 on.
    EXPECT_EQ(searchIngredientList(*m, list, "SOYBEAN", prompter), 3);
    EXPECT_EQ(list.topRow(), 3);
    EXPECT_EQ(searchIngredientList(*m, list, "soybean", prompter), 9) << "the next match below";
    EXPECT_EQ(searchIngredientList(*m, list, "aiz", prompter), 12);
    prompter.expectMessage("Not found: Soybean");
    EXPECT_EQ(searchIngredientList(*m, list, "Soybean", prompter), std::nullopt)
        << "rows above are not searched";
    EXPECT_EQ(list.row(), 12);
    EXPECT_EQ(searchIngredientList(*m, list, "", prompter), std::nullopt);
    list.setRow(20);
    list.setTopRow(10);
    prompter.expectMessage("Not found: ingredient");
    EXPECT_EQ(searchIngredientList(*m, list, "ingredient", prompter), std::nullopt) << "at the last row";
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());

    // A short list keeps its current row on the last ingredient: nothing below it.
    auto few = namedIngredients(16);
    loadIngredientList(*few, list);
    prompter.expectMessage("Not found: ingredient");
    EXPECT_EQ(searchIngredientList(*few, list, "ingredient", prompter), std::nullopt);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

TEST(IngredientListTest, ChosenIngredientGoesToTheGridThatAsked) {
    auto m = namedIngredients(10);
    MainGrids g;
    g.GridEnzIngred.setTextMatrix(1, 0, "3");
    EXPECT_TRUE(handIngredientToTests(*m, 7, g));
    for (const Grid* grid : {&g.GridEnzIngred, &g.Gridoutcome}) {
        EXPECT_EQ(grid->textMatrix(1, 0), " 7");
        EXPECT_EQ(grid->textMatrix(1, 1), "ingredient 7");
    }
    EXPECT_EQ(g.GridEnzIngred.row(), 2);
    EXPECT_FALSE(handIngredientToTests(*m, 11, g)) << "the rows below the last ingredient are empty";

    // Successive choices fill successive rows of the feeds grid, which grows when it must.
    Grid feeds("GridIng", 3, 7, 1, 1);
    feeds.setRow(1);
    for (int i : {4, 2, 9}) EXPECT_TRUE(handIngredientToFeeds(*m, i, feeds));
    EXPECT_EQ(feeds.textMatrix(3, 1), "ingredient 9");
    EXPECT_EQ(feeds.row(), 4);
    EXPECT_EQ(TextToDouble(feeds.textMatrix(2, 0)), 2);
}

// Maize and soybean meal meet a protein minimum of 20 %; the others stay out. With u the value of a
// percent of diet and w that of a percent of protein (maize: 0.2 = u + 8.5 w, soybean meal:
// 0.4 = u + 46 w) an ingredient left out would come in at u + w x its protein.
constexpr double kW = 0.2 / 37.5;
constexpr double kU = 0.2 - 8.5 * kW;

std::unique_ptr<DataModel> proteinProgramme(int count) {
    auto m = namedIngredients(count);
    m->DietCount = 1;
    m->NutCount = 3;
    for (int i = 1; i <= count; ++i) {
        m->NutMatrix(1, i) = 100;
        m->NutMatrix(2, i) = 2500;
        // The others carry 10 to 60 % protein at a price a little above their worth.
        const double protein = i == 1 ? 8.5 : i == 2 ? 46 : 10 + 50.0 * (i % 17) / 16;
        m->NutMatrix(3, i) = protein;
        m->IngPrice(i) = i <= 2 ? (i == 1 ? 0.2 : 0.4) : kU + kW * protein + 0.01 + 0.001 * i;
    }
    m->NutRestrict(1, kMin, kProtein) = 20;
    return m;
}

TEST(ShadowPriceTest, TableAgreesWithTheDualsOfTheProgramme) {
    for (int count : {3, 100}) {
        auto m = proteinProgramme(count);
        EXPECT_EQ(shadowPricesRefusal(*m), "Run LP or Current Calculation first to get the Diet Formulas");
        Formulation f(*m);
        f.BuildLPMatrix(1);
        f.LPCOST(1);
        ASSERT_EQ(m->LPErrorsByDiet(1), 0) << count;
        ASSERT_NEAR(m->DietNutValueB(1, kProtein), kW * 100, 1e-6) << "a percent of protein, per 100 of diet";
        EXPECT_EQ(shadowPricesRefusal(*m), std::nullopt);

        Grid shadow("GridShadow", 2, 2, 1, 1);
        fillShadowPrices(*m, shadow);
        ASSERT_EQ(shadow.rows(), count + 2);
        ASSERT_EQ(shadow.cols(), 3);
        EXPECT_EQ(shadow.textMatrix(0, 2), "Diet  1");
        EXPECT_EQ(shadow.textMatrix(count, 0),
                  " " + std::to_string(count) + " ingredient " + std::to_string(count));
        for (int i = 1; i <= count; ++i) {
            const double expected = i <= 2 ? m->IngPrice(i) : kU + kW * m->NutMatrix(3, i);
            EXPECT_NEAR(m->ShadowPrice(1, i), expected, 1e-9) << i;
            EXPECT_EQ(shadow.textMatrix(i, 2), FormatSig4(expected)) << i;
            EXPECT_EQ(shadow.textMatrix(i, 1), FormatSig4(m->IngPrice(i))) << i;
        }
    }
}

TEST(ShadowPriceTest, OneColumnPerDiet) {
    auto m = namedIngredients(4);
    m->DietCount = 3;
    m->ShadowPrice(3, 4) = 1.25;
    Grid shadow("GridShadow", 2, 2, 1, 1);
    fillShadowPrices(*m, shadow);
    EXPECT_EQ(shadow.cols(), 5);
    EXPECT_EQ(shadow.textMatrix(0, 4), "Diet  3");
    EXPECT_EQ(shadow.textMatrix(4, 4), FormatSig4(1.25));
}

}  // namespace
}  // namespace avistrel::core
