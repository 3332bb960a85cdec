// The matrix editor: edits saved into the working matrix and the matrix file and read back, the
// restriction tables following added and deleted nutrients and ingredients, the pasted sheet's
// layout, and the texts of a double click.
#include "core/matrix/matrix_editor.h"

#include <gtest/gtest.h>

#include "core/data/matrix_file.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/diets/ingredient_restrictions.h"
#include "support/current_calc_fixture.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

using avistrel::testing::CurrentCalcFixture;
using avistrel::testing::kCalciumItem;

// The fixture's location (seven ingredients, sixteen nutrients, three diets) opened in the editor by
// the ingredient matrix command.
struct MatrixEditorTest : ::testing::Test, CurrentCalcFixture {
    MatrixEditor e;
    avistrel::testing::TempFolder folder;

    void SetUp() override {
        m.Lingafranca(0, 511) = "Delete ";
        m.Lingafranca(0, 575) = "Price";
        m.Lingafranca(0, 165) = "A new file will be created: ";
        m.Lingafranca(0, 164) = "This file exists and will be replaced: ";
        m.Lingafranca(0, 1331) = "Matrix - ";
        m.LocationFolder = folder.path().string() + "/";
        m.LocationName = "Farm";
        m.MatrixFileName = "FarmMatrix.txt";
        writeMatrixFile(folder / "FarmMatrix.txt", m);
        open();
    }
    void open() {
        prepareMatrixEditor(m, form);
        loadMatrixEditor(m, e, g);
    }
    Grid& grid() { return e.GridImport; }
    void selectColumn(int c) { grid().select(0, c, 0, c); }
    void selectRow(int r) { grid().select(r, 0, r, 0); }
};

TEST_F(MatrixEditorTest, EditsSavedToTheFileReadBackTheSameAndAPriceChangeReachesCurrentCalc) {
    ASSERT_TRUE(run().completed());
    const double starterCost = m.DietCost(1);
    EXPECT_EQ(grid().textMatrix(1, 0), "Maize");
    EXPECT_EQ(grid().textMatrix(0, 16), "Calcium");

    grid().setTextMatrix(1, 1, "0.45");         // maize dearer
    grid().setTextMatrix(2, 2, "2250.5");       // soybean meal's energy
    grid().setTextMatrix(4, 0, "Soybean oil");  // renamed
    grid().setTextMatrix(0, 16, "Calcium, total");
    prompter.expectInput(
        "Matrix - This file exists and will be replaced: " + (folder / "FarmMatrix.txt").string(),
        (folder / "NewMatrix.txt").string());
    // The restrictions, which name the ingredients and nutrients by place, are written with it.
    ASSERT_EQ(saveMatrixChangesToFile(m, e, g, form, prompter),
              (ModelParts{ModelPart::Matrix, ModelPart::NutrientRestrictions, ModelPart::IngredientRestrictions}));
    EXPECT_TRUE(FileExists(folder / "Farmrestrict.dat"));
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());

    EXPECT_EQ(m.IngPrice(1), 0.45);
    EXPECT_EQ(m.NutMatrix(2, 2), 2250.5);
    EXPECT_EQ(m.IngName(4), "Soybean oil");
    EXPECT_EQ(m.NutName(16), "Calcium, total");
    EXPECT_EQ(m.NutMatrix(1, 5), 100) << "every ingredient holds 100 of itself";
    EXPECT_EQ(m.MatrixFileName, "NewMatrix.txt");

    // Another program start reading the same file gets the same matrix.
    auto other = std::make_unique<DataModel>();
    other->LocationFolder = m.LocationFolder;
    other->MatrixFileName = "NewMatrix.txt";
    ASSERT_TRUE(LoadLP(*other).loaded);
    EXPECT_EQ(other->IngCount, m.IngCount);
    EXPECT_EQ(other->NutCount, m.NutCount);
    for (int i = 1; i <= m.IngCount; ++i) {
        EXPECT_EQ(other->IngName(i), m.IngName(i));
        EXPECT_EQ(other->IngPrice(i), m.IngPrice(i));
        for (int j = 1; j <= m.NutCount; ++j)
            EXPECT_EQ(other->NutMatrix(j, i), m.NutMatrix(j, i)) << i << " " << j;
    }

    ASSERT_TRUE(run().completed());
    EXPECT_GT(m.DietCost(1), starterCost) << "the formulation pays the new maize price";
}

TEST_F(MatrixEditorTest, AnAddedNutrientStartsWithoutBoundsAndTheOthersKeepTheirOwn) {
    selectColumn(16);  // before calcium
    prompter.expectInput("What is the name of the new Nutrient?", "Phosphorus");
    ASSERT_TRUE(addNutrient(m, e, prompter));
    EXPECT_EQ(grid().textMatrix(0, 16), "Phosphorus");
    EXPECT_EQ(grid().textMatrix(0, 17), "Calcium");
    EXPECT_EQ(grid().textMatrix(5, 16), "");
    EXPECT_EQ(grid().col(), 16) << "the new column is the one selected";
    EXPECT_EQ(grid().colSel(), 16);
    EXPECT_EQ(m.NutRestrictEdit(1, kMin, kCalciumItem), 0) << "the new nutrient inherits nothing";
    EXPECT_EQ(m.NutRestrictEdit(1, kMin, kCalciumItem + 1), 0.9) << "calcium keeps its minimum";
    EXPECT_EQ(m.NutRestrict(1, kMin, kCalciumItem), 0.9) << "the working side waits for the save";

    ASSERT_TRUE(saveMatrixChanges(m, e, g, form, prompter));
    EXPECT_EQ(m.NutCount, 17);
    EXPECT_EQ(m.NutName(17), "Calcium");
    EXPECT_EQ(m.NutMatrix(17, 7), 38) << "limestone's calcium";
    EXPECT_EQ(m.NutMatrix(16, 7), 0);
    for (int d = 1; d <= 3; ++d) {
        EXPECT_EQ(m.NutRestrict(d, kMin, kCalciumItem), 0);
        EXPECT_EQ(m.NutRestrict(d, kMin, kCalciumItem + 1), 0.9);
        EXPECT_EQ(m.NutRestrict(d, kMax, kCalciumItem + 1), 1.0);
        EXPECT_EQ(m.NutRestrict(d, kMin, avistrel::testing::kLysineItem),
                  avistrel::testing::kFixtureDiets[d - 1].lysine);
    }
    EXPECT_EQ(g.GridCurrFeed.textMatrix(19, 0), "Calcium") << "the main grids label the moved nutrient";
    ASSERT_TRUE(run().completed()) << "the formulation still meets calcium";

    // Deleting the new nutrient gives calcium its place and its bounds back.
    open();
    selectColumn(16);
    prompter.expectOkCancel("Delete Phosphorus?", true);
    ASSERT_TRUE(deleteNutrient(m, e, prompter));
    ASSERT_TRUE(saveMatrixChanges(m, e, g, form, prompter));
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(m.NutCount, 16);
    EXPECT_EQ(m.NutName(16), "Calcium");
    EXPECT_EQ(m.NutRestrict(2, kMin, kCalciumItem), 0.9);
    EXPECT_EQ(m.NutRestrict(2, kMin, kCalciumItem + 1), 0);
}

TEST_F(MatrixEditorTest, NutrientCommandsLeftOfTheMovableColumnsChangeNothing) {
    const auto before = std::make_unique<DataModel>(m);
    const Grid gridBefore = grid();
    selectColumn(5);
    // The columns carry no numbers: the message names the last fixed column by its heading.
    prompter.expectMessage(
        "New nutrients go after Leucine: click the heading of the column where the new nutrient goes, "
        "then click 'Add a Nutrient'.");
    EXPECT_FALSE(addNutrient(m, e, prompter));
    EXPECT_FALSE(deleteNutrient(m, e, prompter)) << "silently";
    selectColumn(16);
    prompter.expectOkCancel("Delete Calcium?", false);
    EXPECT_FALSE(deleteNutrient(m, e, prompter));
    prompter.expectInput("What is the name of the new Nutrient?", "");
    EXPECT_FALSE(addNutrient(m, e, prompter));
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_TRUE(*before == m);
    for (int c = 0; c < grid().cols(); ++c) EXPECT_EQ(grid().textMatrix(0, c), gridBefore.textMatrix(0, c));
}

TEST_F(MatrixEditorTest, DeletedAndAddedIngredientsTakeNoOtherIngredientsBoundsOrPrice) {
    selectRow(3);  // fish meal, at most 5 in every diet
    prompter.expectOkCancel("Delete Fish meal?", true);
    ASSERT_TRUE(deleteIngredient(m, e, prompter));
    EXPECT_EQ(m.IngRestrictCopy(1, kMax, 3), 0) << "soy oil moves up without fish meal's bound";

    prompter.expectOkCancel(
        "The Ingredient Name will be put at the bottom and copy in the matrix values, then save for session "
        "or to file",
        true);
    prompter.expectInput("What is the name of the new Ingredient?", "  Wheat ");
    ASSERT_TRUE(addIngredient(m, e, prompter));
    EXPECT_EQ(grid().textMatrix(7, 0), "Wheat");
    // The ingredient restriction window, loaded again now, lists the new ingredient by its name;
    // once the hand-over ends a load lists the ingredients in force.
    EXPECT_EQ(m.ImpSheetFlag, 7);
    IngredientEditor restrictions;
    loadIngredientEditor(m, restrictions, "3");
    EXPECT_EQ(restrictions.GridRestrict.textMatrix(7, 0), "Wheat");
    endSheetHandOver(m);
    EXPECT_EQ(m.ImpSheetFlag, 0);
    EXPECT_EQ(m.ImpSheetName, "");
    IngredientEditor after;
    loadIngredientEditor(m, after, "3");
    EXPECT_EQ(after.GridRestrict.textMatrix(7, 0), m.IngName(7)) << "the ingredient in force";
    grid().setTextMatrix(7, 2, "3100");
    grid().setTextMatrix(1, 1, "");  // maize's price cleared

    // Rows that hold no ingredient are not deleted, and ask nothing.
    for (int r : {0, 8, 12}) {
        selectRow(r);
        EXPECT_FALSE(deleteIngredient(m, e, prompter)) << r;
    }
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());

    ASSERT_TRUE(saveMatrixChanges(m, e, g, form, prompter));
    EXPECT_EQ(m.IngCount, 7);
    EXPECT_EQ(m.IngName(3), "Soy oil");
    EXPECT_EQ(m.IngPrice(3), 0.9);
    EXPECT_EQ(m.IngPrice(1), 0.2) << "an emptied price keeps the ingredient's own";
    EXPECT_EQ(m.IngName(7), "Wheat");
    EXPECT_EQ(m.IngPrice(7), 0) << "not the price limestone had at this place";
    EXPECT_EQ(m.NutMatrix(2, 7), 3100);
    EXPECT_EQ(m.NutMatrix(1, 7), 100);
    for (int d = 1; d <= 3; ++d) {
        EXPECT_EQ(m.IngRestrict(d, kMax, 3), 0) << d;
        EXPECT_EQ(m.IngRestrict(d, kMax, 7), 0) << d;
    }
}

TEST_F(MatrixEditorTest, APastedSheetReadsLikeTheMatrixAndStopsAtShortHeadersAndEmptyNames) {
    // The fixture's matrix as the editor shows it, copied into a sheet one row and column in.
    const Grid shown = grid();
    e.formMode = kSheetMode;
    loadMatrixEditor(m, e, g);
    for (int r = 0; r < shown.rows(); ++r)
        for (int c = 0; c < shown.cols(); ++c) grid().setTextMatrix(r + 1, c + 1, shown.textMatrix(r, c));
    grid().setTextMatrix(1, 18, "K");  // a one-letter header ends the nutrients
    grid().setTextMatrix(1, 19, "Sodium");
    grid().setTextMatrix(3, 19, "0.2");
    grid().setTextMatrix(10, 1, "Lost");  // after the empty name row 9
    const auto before = std::make_unique<DataModel>(m);
    m.DietCount = 0;

    ASSERT_TRUE(saveMatrixChanges(m, e, g, form, prompter));
    EXPECT_EQ(m.IngCount, before->IngCount);
    EXPECT_EQ(m.NutCount, 16);
    EXPECT_EQ(m.DietCount, 3);
    for (int i = 1; i <= m.IngCount; ++i) {
        EXPECT_EQ(m.IngName(i), before->IngName(i));
        EXPECT_EQ(m.IngPrice(i), before->IngPrice(i));
        for (int j = 2; j <= 16; ++j)
            EXPECT_NEAR(m.NutMatrix(j, i), before->NutMatrix(j, i), 1e-3 * std::abs(before->NutMatrix(j, i)));
    }
}

// "Paste a Spreadsheet" empties the editor for a pasted sheet only once the user agrees.
TEST_F(MatrixEditorTest, PasteASpreadsheetStartsAnEmptySheetWhenTheUserAgrees) {
    grid().setTextMatrix(1, 1, "0.99");
    prompter.expectOkCancel(kStartSheetQuestion, false);
    EXPECT_FALSE(startSheet(m, e, g, prompter));
    EXPECT_EQ(e.formMode, kMatrixMode);
    EXPECT_EQ(grid().textMatrix(1, 1), "0.99");
    prompter.expectOkCancel(kStartSheetQuestion, true);
    ASSERT_TRUE(startSheet(m, e, g, prompter));
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(e.formMode, kSheetMode);
    EXPECT_EQ(e.offset(), 1);
    EXPECT_EQ(e.ingredientCount(), 0);
    EXPECT_EQ(grid().textMatrix(1, 1), "");
    EXPECT_EQ(grid().textMatrix(0, 16), "");
}

TEST_F(MatrixEditorTest, ADoubleClickShowsTheCellsMeaning) {
    m.ShadowPrice(1, 2) = 0.3;
    m.ShadowPrice(2, 2) = 0.4;  // the price itself: not shown
    m.ShadowPrice(3, 2) = 0.4;
    m.LPRangeB(2, 2) = 0.25;
    m.IngRestrictCopy(2, kMax, 3) = 7;
    struct Case {
        int row, col;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {0, 0, std::nullopt},
        {3, 0, "Current Value of Nutrient 0 is Ingredient Number 3 Fish meal"},
        {1, 1, std::nullopt},
        {2, 1,
         "Current Value of Nutrient 1 is 0.4000\nShadow Price Diet 1 is 0.3000\nMin Restriction Cost 2 is "
         "0.2500"},
        {7, 16, "Current Value of Nutrient 16 is 38.000"},
        {3, 16 + 5, "Current Value of Nutrient 21 is 7.0000"},  // diet 2's maximum
        {3, 16 + 4, "Current Value of Nutrient 20 is 0"},       // diet 2's minimum
    };
    for (const Case& c : cases)
        EXPECT_EQ(matrixCellInfo(m, e, c.row, c.col), c.text) << c.row << "," << c.col;
}

TEST_F(MatrixEditorTest, EditNamesAndTheEnzymeNutrient) {
    m.Lingafranca(0, 518) = "Edit Names";
    m.Lingafranca(0, 522) = "Fix Names";
    EXPECT_EQ(toggleEditNames(m, e), "Fix Names");
    EXPECT_EQ(grid().fixedRows(), 0);
    EXPECT_EQ(toggleEditNames(m, e), "Edit Names");
    EXPECT_EQ(grid().fixedCols(), 1);

    m.EnzymeNutrient = 20;
    // A text that is no column of the matrix is named with the range, never read as its leading
    // number or rounded; nothing typed keeps the column without a word.
    const struct {
        const char* answer;
        const char* says;  // "" when nothing is said
    } refused[] = {
        {"0", "0 is outside the range 1 to "},     {"abc", "abc is not a number."},
        {"500", "500 is outside the range 1 to "}, {"22x", "22x is not a number."},
        {"21.6", "21.6 has a decimal part"},       {" ", ""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.answer);
        prompter.expectInput("Do you want to change the Nutrient Column for your enzyme?", c.answer);
        const std::size_t before = prompter.shown().size();
        setEnzymeNutrient(m, prompter);
        EXPECT_EQ(m.EnzymeNutrient, 20);
        if (*c.says == 0) {
            EXPECT_EQ(prompter.shown().size(), before + 1);
        } else {
            ASSERT_EQ(prompter.shown().size(), before + 2);
            EXPECT_NE(prompter.shown().back().find(std::string("In Enzyme Nutrient Value, ") + c.says),
                      std::string::npos)
                << prompter.shown().back();
        }
    }
    prompter.expectInput("Do you want to change the Nutrient Column for your enzyme?", "22");
    setEnzymeNutrient(m, prompter);
    EXPECT_EQ(m.EnzymeNutrient, 22);
    EXPECT_EQ(prompter.defaults().back(), "20");
}

// Save Changes reads each cell as the cell takes a typed number, in the number format in force: a
// text of another format is refused with the cell's caption and an example, the cell is selected and
// nothing of the grid reaches the model; a number of the format is taken as it reads.
TEST_F(MatrixEditorTest, SaveChangesReadsEachCellInTheNumberFormatInForce) {
    const std::string energy = grid().textMatrix(0, 2) + " (" + grid().textMatrix(2, 0) + ")";
    const struct {
        int decimalComma;
        int row, col;
        const char* typed;
        double taken;         // the value taken, when the text is one of the format
        const char* caption;  // the caption of a refusal; nullptr when taken
        const char* example;
    } cases[] = {
        {0, 1, 1, "0,45", 0, "Price (Maize)", "1,234.5"},  // the comma groups thousands here
        {0, 2, 2, "2250,5", 0, nullptr, "1,234.5"},       {0, 1, 1, "4x", 0, "Price (Maize)", nullptr},
        {1, 1, 1, "0.45", 0, "Price (Maize)", "1.234,5"},  // the point groups thousands here
        {0, 1, 1, "0.45", 0.45, nullptr, nullptr},        {0, 2, 2, "2,250.5", 2250.5, nullptr, nullptr},
        {1, 1, 1, "0,45", 0.45, nullptr, nullptr},        {1, 2, 2, "2.250,5", 2250.5, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m.DecimalComma = c.decimalComma;
        open();
        const auto before = std::make_unique<DataModel>(m);
        grid().setTextMatrix(c.row, c.col, c.typed);
        grid().setTextMatrix(4, 0, "Soybean oil");  // an edit beside it, which a refusal drops too
        const bool refused = c.caption != nullptr || c.example != nullptr;
        const std::size_t shown = prompter.shown().size();
        EXPECT_EQ(saveMatrixChanges(m, e, g, form, prompter), !refused);
        prompter.forget();
        if (!refused) {
            EXPECT_EQ(prompter.shown().size(), shown);
            EXPECT_EQ(c.col == 1 ? m.IngPrice(c.row) : m.NutMatrix(c.col, c.row), c.taken);
            EXPECT_EQ(m.IngName(4), "Soybean oil");
            continue;
        }
        ASSERT_EQ(prompter.shown().size(), shown + 1);
        const std::string& said = prompter.shown().back();
        const std::string caption = c.caption ? c.caption : energy;
        EXPECT_NE(said.find("In " + caption + ", "), std::string::npos) << said;
        if (c.example) {
            EXPECT_NE(said.find(c.example), std::string::npos) << said;
        }
        EXPECT_EQ(grid().row(), c.row);
        EXPECT_EQ(grid().col(), c.col);
        EXPECT_EQ(m.IngName(4), before->IngName(4));
        EXPECT_EQ(m.IngPrice(1), before->IngPrice(1));
        EXPECT_EQ(m.NutMatrix(2, 2), before->NutMatrix(2, 2));
        EXPECT_EQ(m.ImpIngName(4), before->ImpIngName(4));
    }
}

}  // namespace
}  // namespace avistrel::core
