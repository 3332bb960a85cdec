// The test-ingredient values dialog: the values of a new test ingredient from the fitted diets, the
// upgraded copies of the ingredients analysed, and both added to the matrix and kept by its file.
#include "core/matrix/test_ingredient_values.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/matrix_file.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/value_ranges.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

// A matrix of three ingredients and 17 nutrients, and a test of ingredients 2 and 3 over two
// diets fed 1 and 3 kg whose energy the product raised by 40 and 20.
struct Fixture {
    std::unique_ptr<DataModel> mp = avistrel::testing::englishModel();
    DataModel& m = *mp;
    Grid outcome{"Gridoutcome", 50, 20, 1, 1};
    TestIngredientValues d;
    ScriptedPrompter prompter;

    Fixture() {
        m.IngCount = 3;
        m.NutCount = 17;
        m.DietCount = 2;
        for (int i = 1; i <= 3; ++i) {
            m.IngName(i) = std::string("Ing").append(std::to_string(i));
            m.IngPrice(i) = 100 * i;
            m.NutMatrix(1, i) = 100;
            m.NutMatrix(2, i) = 3000;
            for (int r = 3; r <= 17; ++r) m.NutMatrix(r, i) = r;
        }
        for (int r = 1; r <= 17; ++r) m.NutName(r) = std::string(1, 'N').append(std::to_string(r));
        m.TestIngFlags(1) = 2;
        m.TestIngFlags(2) = 3;
        outcome.setTextMatrix(1, 1, "10");  // ingredient 2: +10 % energy, +5 % protein
        outcome.setTextMatrix(1, 2, "5");
        outcome.setTextMatrix(2, 1, "0");
        outcome.setTextMatrix(2, 2, "0");
        m.DietAmount(1) = 1;
        m.DietAmount(2) = 3;
        for (int k = 1; k <= 2; ++k)
            for (int j = 1; j <= 14; ++j) m.EnzTestBase(k, j) = m.EnzTestNew(k, j) = 10 * j;
        m.EnzTestNew(1, 1) += 40;
        m.EnzTestNew(2, 1) += 20;
        loadTestIngredientValues(m, outcome, d);
    }
    const Grid& grid() const { return d.GridOneValue; }
};

TEST(TestIngredientValues, LoadShowsAnUpgradedColumnPerTestedIngredient) {
    Fixture f;
    const Grid& g = f.grid();
    EXPECT_EQ(g.textMatrix(0, 1), "New Single Ingredient");
    EXPECT_EQ(g.textMatrix(1, 0), "Price");
    EXPECT_EQ(g.textMatrix(5, 0), "N5");
    EXPECT_EQ(g.textMatrix(0, 3), "New Ing2");
    EXPECT_EQ(g.textMatrix(0, 4), "New Ing3");
    EXPECT_EQ(g.textMatrix(0, 5), "");
    EXPECT_EQ(TextToDouble(g.textMatrix(2, 3)), 3300);  // energy x 1.10
    EXPECT_EQ(TextToDouble(g.textMatrix(4, 3)), 4.2);   // protein side x 1.05
    EXPECT_EQ(TextToDouble(g.textMatrix(16, 3)), 16);   // beyond the amino acids: unchanged
    EXPECT_EQ(TextToDouble(g.textMatrix(2, 4)), 3000);
    EXPECT_EQ(f.d.Text3, "Dose, % here");
    EXPECT_FALSE(f.d.command1Enabled);
}

TEST(TestIngredientValues, DoseTexts) {
    const std::string name = "Dose of the test ingredient (%)";
    const struct {
        int decimalComma;
        const char* typed;
        const char* cleaned;
        std::string says;  // empty when the dose is taken
    } cases[] = {
        {0, "0,5 %", "0,5",
         "In " + name +
             ", 0,5 is not a number as written here, where '.' separates the decimals and ',' groups "
             "thousands "
             "in threes, as in 1,234.5. Type a number from 0.001 to 100; the value stays as it was."},
        {0, "0.5%", "0.5", ""},
        {0, "100", "100", ""},
        {0, "%0.5", "%0.5",
         "In " + name +
             ", %0.5 is not a number. Type a number from 0.001 to 100; the value stays as it was."},
        {0, "abc", "abc",
         "In " + name + ", abc is not a number. Type a number from 0.001 to 100; the value stays as it was."},
        {0, "0", "0", "In " + name + ", 0 is outside the range 0.001 to 100. The value stays as it was."},
        {0, "-1", "-1", "In " + name + ", -1 is outside the range 0.001 to 100. The value stays as it was."},
        {0, "150", "150",
         "In " + name + ", 150 is outside the range 0.001 to 100. The value stays as it was."},
        {0, "Dose, % here", "", "Nothing is typed in " + name + ". Type a number from 0.001 to 100."},
        // A thousands separator is one, as in every box: never a dose of 1 %.
        {0, "1,000", "1,000",
         "In " + name + ", 1,000 is outside the range 0.001 to 100. The value stays as it was."},
        {1, "0,5 %", "0,5", ""},
        {1, "0.5", "0.5",
         "In " + name +
             ", 0.5 is not a number as written here, where ',' separates the decimals and '.' groups "
             "thousands "
             "in threes, as in 1.234,5. Type a number from 0,001 to 100; the value stays as it was."},
        {1, "1.000 %", "1.000",
         "In " + name + ", 1.000 is outside the range 0,001 to 100. The value stays as it was."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.decimalComma ? " with a decimal comma" : ""));
        Fixture f;
        f.m.DecimalComma = c.decimalComma;
        f.d.Text3 = c.typed;
        const bool accepted = c.says.empty();
        if (!accepted) f.prompter.expectMessage(c.says);
        EXPECT_EQ(computeTestIngredient(f.m, f.d, f.prompter), accepted);
        EXPECT_EQ(f.d.Text3, c.cleaned);
        // A refused dose leaves the new ingredient's values as they were.
        if (!accepted) {
            EXPECT_EQ(f.grid().textMatrix(2, 1), "");
        }
        EXPECT_TRUE(f.prompter.done()) << ::testing::PrintToString(f.prompter.problems());
    }
}

// Energy: (40 x 1 + 20 x 3) / 4 kg / 0.005 = 5000 per unit of product; the others did not change.
TEST(TestIngredientValues, NewIngredientValuesPerUnitOfDose) {
    Fixture f;
    f.d.Text2 = "Zyme";
    f.d.Text3 = "0.5 %";
    ASSERT_TRUE(computeTestIngredient(f.m, f.d, f.prompter));
    EXPECT_EQ(TextToDouble(f.grid().textMatrix(2, 1)), 5000);
    EXPECT_EQ(TextToDouble(f.grid().textMatrix(3, 1)), 0);
    EXPECT_EQ(f.grid().textMatrix(0, 1), "Zyme");
    EXPECT_EQ(f.grid().textMatrix(1, 2), "Dose 0.5 %");
    EXPECT_TRUE(f.d.command1Enabled);

    // Diets without amounts give no values rather than a division by 0.
    Fixture none;
    none.m.DietAmount(1) = none.m.DietAmount(2) = 0;
    none.d.Text3 = "1";
    none.prompter.expectMessage(langText(none.m, kTextNoDietAmounts));
    EXPECT_FALSE(computeTestIngredient(none.m, none.d, none.prompter));
    EXPECT_EQ(none.grid().textMatrix(2, 1), "");
    EXPECT_TRUE(none.prompter.done());
}

// Both ways of adding reach the matrix and its file: written and read back, the new ingredients
// are there with their values.
TEST(TestIngredientValues, AddedIngredientsAreKeptByTheMatrixFile) {
    Fixture f;
    DataModel& m = f.m;
    f.prompter.expectMessage("Calculate Matrix with Dose and Button Below");
    EXPECT_FALSE(addNewTestIngredient(m, f.d, f.prompter));

    f.d.Text2 = "Zyme";
    f.d.Text3 = "0.5";
    ASSERT_TRUE(computeTestIngredient(m, f.d, f.prompter));
    f.d.GridOneValue.setTextMatrix(1, 1, "900");
    m.IngRestrict(1, kMax, 4) = -1;  // left by an earlier, larger matrix
    m.NutMatrix(16, 4) = 7;
    f.prompter.expectYesNo("Do you want to Save Zyme to the Matrix as Ingredient # 4 ?", true);
    ASSERT_TRUE(addNewTestIngredient(m, f.d, f.prompter));
    EXPECT_EQ(m.IngCount, 4);
    EXPECT_EQ(m.IngName(4), "Zyme");
    EXPECT_EQ(m.IngPrice(4), 900);
    EXPECT_EQ(m.NutMatrix(1, 4), 100);
    EXPECT_EQ(m.NutMatrix(2, 4), 5000);
    EXPECT_EQ(m.NutMatrix(16, 4), 0);
    EXPECT_EQ(m.IngRestrict(1, kMax, 4), 0);

    // Upgraded: ingredient 2 renamed and taken at half its upgrade, ingredient 3 skipped.
    f.d.GridOneValue.setTextMatrix(1, 3, "250");
    f.prompter.expectInput("Set the Name for Ingredient New Ing2", std::string("Ing2 Plus"))
        .expectYesNo("Do you want to Save Ing2 Plus to the Matrix as Ingredient # 5 ?", true)
        .expectInput(
            "Do you want more conservative matrix value, enter a value here, in percent, otherwise it "
            "will be 100 %",
            std::string("50"))
        .expectInput("Set the Name for Ingredient New Ing3", std::nullopt);
    EXPECT_EQ(addUpgradedIngredients(m, f.d, f.prompter), 1);
    EXPECT_TRUE(f.prompter.done()) << ::testing::PrintToString(f.prompter.problems());
    EXPECT_EQ(m.IngCount, 5);
    EXPECT_EQ(m.IngName(5), "Ing2 Plus");
    EXPECT_EQ(m.IngPrice(5), 250);
    EXPECT_EQ(m.NutMatrix(2, 5), 3150);  // halfway from 3000 to 3300
    EXPECT_DOUBLE_EQ(m.NutMatrix(4, 5), 4.1);
    EXPECT_EQ(f.grid().textMatrix(0, 3), "Ing2 Plus");

    testing::TempFolder folder;
    const auto file = folder.path() / "test.mat";
    writeMatrixFile(file, m);
    auto read = std::make_unique<DataModel>();
    read->LocationFolder = folder.path().string() + "/";
    read->MatFileName = "test.mat";
    ASSERT_TRUE(LoadLP(*read).loaded);
    ASSERT_EQ(read->IngCount, 5);
    EXPECT_EQ(read->IngName(4), "Zyme");
    EXPECT_EQ(read->IngName(5), "Ing2 Plus");
    EXPECT_NEAR(read->NutMatrix(2, 4), 5000, 1e-6);
    EXPECT_NEAR(read->NutMatrix(2, 5), 3150, 1e-6);
}

// A value outside its nutrient's range (a fit that lowered the diets' energy gives a negative one)
// never enters the matrix: the matrix file would hold it, and the location saved with it could not
// be opened again. The value is told, naming nutrient and ingredient, and nothing is added.
TEST(TestIngredientValues, AValueOutsideItsNutrientsRangeIsNotAdded) {
    struct Case {
        int row;
        const char* value;
        const char* says;
    };
    const Case cases[] = {
        {2, "-50", "In ME kcal/kg (Zyme), -50 is outside the range 0 to 10000. The value stays as it was."},
        {2, "12000", "In ME kcal/kg (Zyme), 12000 is outside the range 0 to 10000. The value stays as it was."},
        {3, "-1", "In Crude Protein % (Zyme), -1 is outside the range 0 to 100. The value stays as it was."},
        {3, "101", "In Crude Protein % (Zyme), 101 is outside the range 0 to 100. The value stays as it was."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        Fixture f;
        f.m.NutName(2) = "ME kcal/kg";
        f.m.NutName(3) = "Crude Protein %";
        f.d.Text2 = "Zyme";
        f.d.Text3 = "0.5";
        ASSERT_TRUE(computeTestIngredient(f.m, f.d, f.prompter));
        f.d.GridOneValue.setTextMatrix(1, 1, "900");
        f.d.GridOneValue.setTextMatrix(2, 1, "3000");
        f.d.GridOneValue.setTextMatrix(c.row, 1, c.value);
        f.prompter.expectMessage(c.says);
        EXPECT_FALSE(addNewTestIngredient(f.m, f.d, f.prompter));
        EXPECT_TRUE(f.prompter.done()) << ::testing::PrintToString(f.prompter.problems());
        EXPECT_EQ(f.m.IngCount, 3);
    }

    // An upgrade that takes the energy past 10000 kcal/kg: that copy is not added.
    Fixture f;
    f.m.NutName(2) = "ME kcal/kg";
    f.outcome.setTextMatrix(1, 1, "300");
    loadTestIngredientValues(f.m, f.outcome, f.d);
    f.d.GridOneValue.setTextMatrix(1, 3, "250");
    f.prompter.expectInput("Set the Name for Ingredient New Ing2", std::string("Ing2 Plus"))
        .expectYesNo("Do you want to Save Ing2 Plus to the Matrix as Ingredient # 4 ?", true)
        .expectInput(langText(f.m, kTextMoreConservativeValue), std::string("100"))
        .expectMessage(
            "In ME kcal/kg (Ing2 Plus), 12000 is outside the range 0 to 10000. The value stays as it was.")
        .expectInput("Set the Name for Ingredient New Ing3", std::nullopt);
    EXPECT_EQ(addUpgradedIngredients(f.m, f.d, f.prompter), 0);
    EXPECT_TRUE(f.prompter.done()) << ::testing::PrintToString(f.prompter.problems());
    EXPECT_EQ(f.m.IngCount, 3);
}

// No answer to the conservative share keeps the whole upgrade; an emptied header is skipped; a
// full matrix takes no more.
TEST(TestIngredientValues, UpgradeEdges) {
    Fixture f;
    f.d.GridOneValue.setTextMatrix(0, 4, "");
    f.d.GridOneValue.setTextMatrix(1, 3, "150");
    f.prompter.expectInput("Set the Name for Ingredient New Ing2", std::string("New Ing2"))
        .expectYesNo("Do you want to Save New Ing2 to the Matrix as Ingredient # 4 ?", true)
        .expectInput(
            "Do you want more conservative matrix value, enter a value here, in percent, otherwise it "
            "will be 100 %",
            std::nullopt);
    EXPECT_EQ(addUpgradedIngredients(f.m, f.d, f.prompter), 1);
    EXPECT_EQ(f.m.NutMatrix(2, 4), 3300);

    // A share that is no percentage is asked again; the upgrade then keeps the share given.
    Fixture half;
    half.d.GridOneValue.setTextMatrix(0, 4, "");
    half.d.GridOneValue.setTextMatrix(1, 3, "150");
    const char* share =
        "Do you want more conservative matrix value, enter a value here, in percent, otherwise it will be "
        "100 %";
    half.prompter.expectInput("Set the Name for Ingredient New Ing2", std::string("Half Ing2"))
        .expectYesNo("Do you want to Save Half Ing2 to the Matrix as Ingredient # 4 ?", true)
        .expectInput(share, std::string("abc"))
        .expectMessage(
            "In Share of the upgrade (%), abc is not a number. Type a number from 0 to 100; the "
            "value stays as it was.")
        .expectInput(share, std::string("150"))
        .expectMessage(
            "In Share of the upgrade (%), 150 is outside the range 0 to 100. The value stays as it "
            "was.")
        .expectInput(share, std::string("50"));
    EXPECT_EQ(addUpgradedIngredients(half.m, half.d, half.prompter), 1);
    EXPECT_EQ(half.m.NutMatrix(2, 4), 3150);
    EXPECT_TRUE(half.prompter.done()) << ::testing::PrintToString(half.prompter.problems());

    Fixture full;
    full.m.IngCount = kMaxIng;
    full.prompter.expectInput("Set the Name for Ingredient New Ing2", std::string("X"))
        .expectYesNo("Do you want to Save X to the Matrix as Ingredient # 101 ?", true)
        .expectMessage(langText(full.m, kTextMatrixFull));
    EXPECT_EQ(addUpgradedIngredients(full.m, full.d, full.prompter), 0);
    EXPECT_EQ(full.m.IngCount, kMaxIng);
    EXPECT_TRUE(full.prompter.done()) << ::testing::PrintToString(full.prompter.problems());
}

// An ingredient never enters the matrix without a price, which the formulation would take as free:
// a column without one asks for it, and without an answer the ingredient is not added.
TEST(TestIngredientValues, AnIngredientEntersOnlyWithAPrice) {
    const std::string priceOfIng2 = "Enter the price of Ing2 Plus";
    const char* share =
        "Do you want more conservative matrix value, enter a value here, in percent, otherwise it will be "
        "100 %";
    struct Case {
        const char* typedInCell;
        std::vector<std::optional<std::string>> answers;  // to the price question, in turn
        std::vector<std::string> told;                    // after each answer
        double price;                                     // 0: not added
    };
    const Case cases[] = {
        {"240", {}, {}, 240},
        {"", {std::string("260")}, {""}, 260},
        {"", {std::nullopt}, {"Prices are missing"}, 0},
        {"", {std::string("")}, {"Prices are missing"}, 0},
        {"", {std::string("0")}, {"Prices are missing"}, 0},
        {"0", {std::string("abc"), std::string("275")}, {"refused", ""}, 275},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("cell \"") + c.typedInCell + "\"");
        Fixture f;
        f.d.GridOneValue.setTextMatrix(0, 4, "");
        f.d.GridOneValue.setTextMatrix(1, 3, c.typedInCell);
        f.prompter.expectInput("Set the Name for Ingredient New Ing2", std::string("Ing2 Plus"))
            .expectYesNo("Do you want to Save Ing2 Plus to the Matrix as Ingredient # 4 ?", true);
        for (std::size_t k = 0; k < c.answers.size(); ++k) {
            f.prompter.expectInput(priceOfIng2, c.answers[k]);
            // A price that is no number is refused as a price box refuses it, and asked again.
            const std::string refusal =
                readNumberField(f.m, valueRange(ValueRange::IngredientPrice), c.answers[k].value_or(""))
                    .message;
            if (!c.told[k].empty()) f.prompter.expectMessage(c.told[k] == "refused" ? refusal : c.told[k]);
        }
        if (c.price > 0) f.prompter.expectInput(share, std::string("100"));
        EXPECT_EQ(addUpgradedIngredients(f.m, f.d, f.prompter), c.price > 0 ? 1 : 0);
        EXPECT_TRUE(f.prompter.done()) << ::testing::PrintToString(f.prompter.problems());
        EXPECT_EQ(f.m.IngCount, c.price > 0 ? 4 : 3);
        if (c.price > 0) {
            EXPECT_EQ(f.m.IngPrice(4), c.price);
        }
    }

    // The new test ingredient alike.
    Fixture f;
    f.d.Text2 = "Zyme";
    f.d.Text3 = "0.5";
    ASSERT_TRUE(computeTestIngredient(f.m, f.d, f.prompter));
    f.prompter.expectYesNo("Do you want to Save Zyme to the Matrix as Ingredient # 4 ?", true)
        .expectInput("Enter the price of Zyme", std::nullopt)
        .expectMessage("Prices are missing");
    EXPECT_FALSE(addNewTestIngredient(f.m, f.d, f.prompter));
    EXPECT_EQ(f.m.IngCount, 3);
    f.prompter.expectYesNo("Do you want to Save Zyme to the Matrix as Ingredient # 4 ?", true)
        .expectInput("Enter the price of Zyme", std::string("310"));
    EXPECT_TRUE(addNewTestIngredient(f.m, f.d, f.prompter));
    EXPECT_EQ(f.m.IngPrice(4), 310);
    EXPECT_TRUE(f.prompter.done()) << ::testing::PrintToString(f.prompter.problems());
}

// The program's own headings and the boxes' prompts follow the language chosen and come back; what
// the user typed stays as typed.
TEST(TestIngredientValues, HeadingsAndPromptsFollowTheLanguage) {
    Fixture f;
    const struct {
        int n;
        const char* text;
    } second[] = {
        {kTextPrice, "Preço"},
        {kTextNewSingleIngredient, "Novo Ingrediente Único"},
        {kTextNewIngredientOf, "Novo #1"},
        {kTextDoseHeading, "Dose #1 % (pt)"},
        {kTextNewNamePrompt, "Novo Nome Aqui"},
        {kTextDosePrompt, "Dose, % aqui"},
        {kTextSaveAsIngredient, "Salvar #1 como Ingrediente nº #2 ?"},
    };
    for (const auto& t : second) f.m.Lingafranca(1, t.n) = t.text;
    f.d.Text3 = "0.5";
    ASSERT_TRUE(computeTestIngredient(f.m, f.d, f.prompter));
    f.d.Text3 = "Dose, % here";
    const Grid& g = f.grid();
    f.m.Language = 1;
    testValuesHeadings(f.m, f.d);
    EXPECT_EQ(g.textMatrix(1, 0), "Preço");
    EXPECT_EQ(g.textMatrix(0, 1), "Novo Nome Aqui");  // the name box's prompt, taken as typed
    EXPECT_EQ(g.textMatrix(1, 2), "Dose 0.5 % (pt)");
    EXPECT_EQ(g.textMatrix(0, 3), "Novo Ing2");
    EXPECT_EQ(g.textMatrix(0, 4), "Novo Ing3");
    EXPECT_EQ(g.textMatrix(0, 5), "");
    EXPECT_EQ(f.d.Text2, "Novo Nome Aqui");
    EXPECT_EQ(f.d.Text3, "Dose, % aqui");
    f.d.Text2 = "Zyme";
    f.prompter.expectYesNo("Salvar Zyme como Ingrediente nº 4 ?", false);
    EXPECT_FALSE(addNewTestIngredient(f.m, f.d, f.prompter));

    f.m.Language = 0;
    testValuesHeadings(f.m, f.d);
    EXPECT_EQ(g.textMatrix(1, 0), "Price");
    EXPECT_EQ(g.textMatrix(1, 2), "Dose 0.5 %");
    EXPECT_EQ(g.textMatrix(0, 3), "New Ing2");
    EXPECT_EQ(f.d.Text2, "Zyme");
    EXPECT_EQ(f.d.Text3, "Dose, % here");

    // A fresh load shows the program's own texts of the language in use.
    f.m.Language = 1;
    loadTestIngredientValues(f.m, f.outcome, f.d);
    EXPECT_EQ(g.textMatrix(0, 1), "Novo Ingrediente Único");
    EXPECT_TRUE(f.prompter.done()) << ::testing::PrintToString(f.prompter.problems());
}

}  // namespace
}  // namespace avistrel::core
