// The diet window's ingredient-defined feeds: nutrients worked out from the matrix, the export to the
// main window's grids, the clipboard import and the feeds file.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/diets/diet_display.h"
#include "core/diets/ingredient_feeds.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"
#include "support/told_in_portuguese.h"

namespace avistrel::core {
namespace {

// Maize and soybean meal with energy (nutrient 2) and protein (nutrient 3), and a premix without
// either; twelve ingredients in the matrix so that number 12 names one.
struct FeedsTest : ::testing::Test {
    std::unique_ptr<DataModel> owned = std::make_unique<DataModel>();
    // m refers into owned, so owned has to stay declared above it: members are initialised in
    // declaration order.
    DataModel& m = *owned;
    IngredientFeeds f;
    MainGrids g;
    CurrentFlockForm form;
    ScriptedPrompter prompter;
    testing::TempFolder folder;

    void SetUp() override {
        m.IngCount = 12;
        m.NutCount = 3;
        m.DietCount = 3;
        m.NutName(2) = "Energy";
        m.NutName(3) = "Protein";
        for (int i = 1; i <= 12; ++i) m.IngName(i) = "Ingredient " + std::to_string(i);
        m.IngName(1) = "Maize";
        m.IngName(2) = "Soybean meal";
        // The arrays count from 0 and the ingredients from 1, hence the i - 1 below. Only
        // ingredients 1 and 2 get nutrients and a price; 3 to 12 get a name alone.
        const double energy[] = {3300, 2400}, protein[] = {8, 46}, price[] = {0.2, 0.4};
        for (int i = 1; i <= 2; ++i) {
            m.NutMatrix(1, i) = 100;
            m.NutMatrix(2, i) = energy[i - 1];
            m.NutMatrix(3, i) = protein[i - 1];
            m.IngPrice(i) = price[i - 1];
        }
        // The tests compare against these texts: "Cost" labels the first result row, and entry
        // 1109 is the title expected of the file dialog.
        m.Lingafranca(0, 487) = "Cost";
        m.Lingafranca(0, 99) = "Diet ";
        m.Lingafranca(0, 1109) = "Select Ingredient defined Feeds Input File";
        // The grid is prepared last, once the counts, names and texts above are in place.
        gridprep(m, f);
    }

    // Ingredient rows: number, then the amount in each feed.
    void rows(std::initializer_list<std::vector<std::string>> lines) {
        // Row 0 is the header, so ingredient lines start at row 1. Cells that a call does not list
        // keep what they held before.
        int r = 1;
        for (const std::vector<std::string>& line : lines) {
            // Column 1 holds the name and is skipped, so feed n sits in column n + 1: {"1", "60",
            // "3"} puts 1 in column 0, 60 in column 2 and 3 in column 3.
            for (int c = 0; c < static_cast<int>(line.size()); ++c)
                f.GridIng.setTextMatrix(r, c == 0 ? 0 : c + 1, line[static_cast<std::size_t>(c)]);
            ++r;
        }
    }
    // Reads result k of a feed, where k = 1 is the cost, in the row just above firstNutrientRow,
    // and k = 2 and 3 are energy and protein. With firstNutrientRow at 5 these are rows 4, 5 and
    // 6. It is meaningful only after calculateNutrients has set that row.
    double nutrient(int k, int feed) const {
        return f.GridIng.valueMatrix(f.firstNutrientRow - 2 + k, feed + 1);
    }
};

TEST_F(FeedsTest, NutrientsPerUnitOfFeedFromTheMatrix) {
    // Feed 1 is 60:40, feed 2 the same ratio in other amounts, feed 3 maize only.
    rows({{"1", "60", "3", "1"}, {"2", "40", "2", ""}});
    // The return value is the number of feeds worked out.
    EXPECT_EQ(calculateNutrients(m, f), 3);
    ASSERT_EQ(f.firstNutrientRow, 5);
    EXPECT_EQ(f.GridIng.textMatrix(1, 1), "Maize") << "an empty name cell gets the ingredient's name";
    EXPECT_EQ(f.GridIng.textMatrix(4, 1), "Cost");
    EXPECT_EQ(f.GridIng.textMatrix(5, 1), "Energy");
    // Amounts count as shares of the feed's total: 0.6 x 0.2 + 0.4 x 0.4 = 0.28 for the cost, 0.6
    // x 3300 + 0.4 x 2400 = 2940 for energy and 0.6 x 8 + 0.4 x 46 = 23.2 for protein.
    EXPECT_NEAR(nutrient(1, 1), 0.28, 1e-9);
    EXPECT_NEAR(nutrient(2, 1), 2940, 1e-6);
    EXPECT_NEAR(nutrient(3, 1), 23.2, 1e-9);
    // Feed 2 holds 3 and 2, again shares of 0.6 and 0.4, so its column 3 must show the very same
    // text as feed 1 in column 2.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(f.GridIng.textMatrix(3 + k, 3), f.GridIng.textMatrix(3 + k, 2)) << k;
    EXPECT_NEAR(nutrient(3, 3), 8, 1e-9);
}

TEST_F(FeedsTest, AFeedWithoutAmountsEndsTheWorkAndOldResultsGo) {
    // Feed 2 is left empty between two filled feeds, so feed 3 has amounts but stands behind a
    // gap.
    rows({{"1", "60", "", "5"}, {"2", "40", "", "5"}});
    calculateNutrients(m, f);
    // Recalculated after the user emptied feed 1: nothing beyond it is worked out, and the block
    // left by the first run does not stay behind.
    for (int r = 1; r <= 2; ++r) f.GridIng.setTextMatrix(r, 2, "");
    // Feed 3 still holds 5 and 5, yet the count is 0: the work stops at the first empty feed
    // instead of skipping it.
    EXPECT_EQ(calculateNutrients(m, f), 0);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(f.GridIng.textMatrix(3 + k, 4), "") << k;
}

TEST_F(FeedsTest, ReadingTakesTheRowsUpToTheFirstNumberThatIsNotAnIngredient) {
    // 3, 7, then 0 ends the block; 150 (no such ingredient) and 2.5 are passed over, not read.
    rows({{"3", "10"}, {"150", "20"}, {"2.5", "25"}, {"7", "30"}, {"0", "40"}, {"5", "50"}});
    // Ingredient 5 of diet 2 is given an amount that no row of the grid supplies, so that only the
    // clearing inside reading can bring it back to 0.
    m.IngInclusion(2, 5) = 9;
    reading(m, f);
    EXPECT_EQ(m.IngInclusion(1, 3), 10);
    EXPECT_EQ(m.IngInclusion(1, 7), 30);
    // Ingredient 5 does have a row, but it lies below the 0 that ends the block, so its 50 is not
    // taken.
    EXPECT_EQ(m.IngInclusion(1, 5), 0);
    EXPECT_EQ(m.IngInclusion(2, 5), 0) << "the formulas are cleared first";
    calculateNutrients(m, f);  // an unknown number must not index the matrix
}

TEST_F(FeedsTest, NamesFollowTheNumberTyped) {
    // The matrix has 12 ingredients, so 12 is the last number with a name and 13 the first without
    // one. The other cases are far too high, negative and not a number.
    struct Case {
        const char* number;
        bool known;
        const char* name;
    } cases[] = {{"12", true, "Ingredient 12"},
                 {"13", false, ""},
                 {"150", false, ""},
                 {"-1", false, ""},
                 {"x", false, ""}};
    for (const Case& c : cases) {
        // The old name is put back before every case, so that a name cell left untouched would
        // show up as "old" instead of passing as empty.
        f.GridIng.setTextMatrix(1, 1, "old");
        f.GridIng.setTextMatrix(1, 0, c.number);
        EXPECT_EQ(ingredientNumberEdit(m, f.GridIng, 1, 0), c.known) << c.number;
        EXPECT_EQ(f.GridIng.textMatrix(1, 1), c.name) << c.number;
    }
}

TEST_F(FeedsTest, IncomingFormulasListEveryIngredientAnyDietHolds) {
    // The incoming formulas come with their own ingredient count, names and diet count, which are
    // set here apart from IngCount, IngName and DietCount.
    m.ImpIngCount = 12;
    for (int i = 1; i <= 12; ++i) m.ImpIngName(i) = m.IngName(i);
    m.DietCountCopy = 2;
    m.IngInclusion(1, 1) = 60;
    m.IngInclusion(2, 9) = 1.5;  // only the second diet holds it
    IncomingDiet(m, f);
    EXPECT_EQ(f.GridIng.textMatrix(1, 0), "1");
    // Ingredient 9 follows ingredient 1 directly: ingredients that neither diet holds take no row.
    // Its 1.5 belongs to diet 2 and so stands in column 3.
    EXPECT_EQ(f.GridIng.textMatrix(2, 0), "9");
    EXPECT_EQ(f.GridIng.textMatrix(2, 1), "Ingredient 9");
    EXPECT_EQ(TextToDouble(f.GridIng.textMatrix(2, 3)), 1.5);
}

TEST_F(FeedsTest, ExportToCurrentSendsTheFeedsWithNutrientsAndTheirFormulas) {
    rows({{"1", "60", "70"}, {"2", "40", "30"}});
    form.textCurrDiet = "5";
    // The two feeds fill columns 2 and 3 of the formula grid, so column 4 is the first one the
    // export must not touch.
    g.Gridformula.setTextMatrix(1, 4, "old");
    EXPECT_EQ(exportFeedsToCurrent(m, f, g, form), 2) << "worked out first when not done yet";
    EXPECT_EQ(m.DietCount, 2);
    EXPECT_EQ(form.textCurrDiet, "2") << "the box follows, so that Current Calc grows two diets";
    EXPECT_EQ(form.costChoice, kGivenCosts);
    // This grid has no name column, so the column is the feed's number. Row 2 takes the cost, row
    // 3 the amount fed, and nutrient k from 2 up goes to row k + 2: energy in row 4, protein in
    // row 5.
    EXPECT_EQ(g.GridCurrFeed.textMatrix(2, 1), FormatSig4(0.28));
    EXPECT_EQ(g.GridCurrFeed.textMatrix(4, 1), FormatSig4(2940));
    EXPECT_EQ(g.GridCurrFeed.textMatrix(5, 2), FormatSig4(0.7 * 8 + 0.3 * 46));
    EXPECT_EQ(g.GridCurrFeed.textMatrix(3, 1), "") << "the amount fed stays the user's";
    EXPECT_EQ(g.Gridformula.textMatrix(2, 0), "2");
    // The formula grid is laid out like the feeds grid, number and name first, so feed 2 is in
    // column 3 here but in column 1 + 1 = 2 of the grid above.
    EXPECT_EQ(g.Gridformula.textMatrix(2, 3), "30");
    EXPECT_EQ(g.Gridformula.textMatrix(1, 4), "old") << "columns past the feeds sent stay";

    EXPECT_EQ(exportFeedsToCalibration(m, f, g), 2);
    // The calibration grid gets the text of the feeds grid as it stands; feed 2 moves from column
    // 3 to column 2.
    EXPECT_EQ(g.GridCalibFeed.textMatrix(2, 2), f.GridIng.textMatrix(4, 3));
    EXPECT_EQ(g.GridCalibFeed.textMatrix(6, 1), "");  // the matrix has no nutrient 4
}

TEST_F(FeedsTest, NothingToSendLeavesTheMainWindowAlone) {
    // With no amounts entered both exports return 0, and neither the diet count of 3 nor the
    // least-cost choice is changed, unlike after a successful export to the current flock.
    form.textCurrDiet = "3";
    EXPECT_EQ(exportFeedsToCurrent(m, f, g, form), 0);
    EXPECT_EQ(m.DietCount, 3);
    EXPECT_EQ(form.costChoice, kLeastCost);
    EXPECT_EQ(exportFeedsToCalibration(m, f, g), 0);
}

TEST_F(FeedsTest, FormulasComeBackFromTheFormulaGrid) {
    m.DietCount = 2;
    // Each line is number, name, then one amount per diet, in the same columns as the feeds grid,
    // so the 34 of diet 2 arrives in column 3.
    const char* formula[][4] = {{"1", "Maize", "61", "66"}, {"2", "Soybean meal", "39", "34"}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 0; c < 4; ++c) g.Gridformula.setTextMatrix(r, c, formula[r - 1][c]);
    transferFeedsFromCurrent(m, f, g);
    EXPECT_EQ(f.GridIng.textMatrix(2, 3), "34");
    EXPECT_EQ(f.GridIng.textMatrix(0, 0), "") << "the header stays the feeds grid's";
}

TEST_F(FeedsTest, ClipboardRowsAddBelowTheIngredients) {
    rows({{"1", "60"}});
    EXPECT_EQ(importFeedsFromClipboard(m, f, "2\tx\t4"), 0) << "fewer than 10 characters";
    // The first line has a quoted cell with a comma and doubled quotes, then an empty cell for
    // feed 2. The last line is a valid row, placed after the one without a Tab to show that it is
    // no longer read.
    const std::string text =
        "2\t\"Soy, \"\"hi pro\"\"\"\t40\t\t5\r\n12\t\t1\t2\t3\r\nno tab here\r\n3\t\t9\r\n";
    EXPECT_EQ(importFeedsFromClipboard(m, f, text), 2);
    // Row 1 already holds ingredient 1, so the imported lines go to rows 2 and 3.
    EXPECT_EQ(f.GridIng.textMatrix(2, 0), "2");
    EXPECT_EQ(f.GridIng.textMatrix(2, 1), "Soybean meal") << "names come from the matrix";
    EXPECT_EQ(f.GridIng.textMatrix(2, 3), "") << "an empty cell keeps its place";
    EXPECT_EQ(f.GridIng.textMatrix(2, 4), "5");
    EXPECT_EQ(f.GridIng.textMatrix(3, 1), "Ingredient 12");
    EXPECT_EQ(f.GridIng.textMatrix(3, 4), "3") << "the last cell of a line counts";
    EXPECT_EQ(f.GridIng.textMatrix(4, 0), "") << "the line without a Tab ends the import";
}

TEST_F(FeedsTest, FeedsFileKeepsTheIngredientsAndReadsBackTheSame) {
    rows({{"1", "60", "55.5"}, {"2", "40", "44,5"}});
    f.GridIng.setTextMatrix(1, 1, "Maize");
    // A Tab separates cells in the file, so one inside a name would push the amounts a column
    // along; it is written as a space.
    f.GridIng.setTextMatrix(2, 1, "Soy\tmeal");
    // The results are worked out first so that the grid holds a result block, which the file must
    // then leave out.
    calculateNutrients(m, f);
    const auto path = folder.path() / "Feeds.ing";
    writeFeedsFile(path, f.GridIng);
    const std::vector<std::string> lines = readTextLines(path);
    ASSERT_EQ(lines.size(), 3u) << "the header and the ingredients; the nutrients are worked out again";
    // A line has seven cells, number, name and five feeds; the Tabs of the three empty feeds are
    // kept.
    EXPECT_EQ(lines[1], "1\tMaize\t60\t55.5\t\t\t");
    EXPECT_EQ(lines[2], "2\tSoy meal\t40\t44.5\t\t\t")
        << "a number typed with a comma is written with a point";

    IngredientFeeds back;
    readFeedsFile(path, back.GridIng);
    // Two cells come back different from what was typed, the name that held a Tab and the amount
    // with a comma; the rest must match cell for cell.
    for (int r = 0; r <= 2; ++r)
        for (int c = 0; c <= 6; ++c)
            EXPECT_EQ(back.GridIng.textMatrix(r, c), r == 2 && c == 1   ? "Soy meal"
                                                     : r == 2 && c == 3 ? "44.5"
                                                                        : f.GridIng.textMatrix(r, c))
                << r << "," << c;
    EXPECT_EQ(back.GridIng.textMatrix(3, 0), "");
}

TEST_F(FeedsTest, DamagedFeedsFilesAreRefusedWithTheirLineAndChangeNothing) {
    struct Case {
        // A std::string, because one case contains a zero byte and is built with its length of 7;
        // a plain C string would end at that byte.
        std::string content;
        int line;
        const char* says;
    } cases[] = {
        {"", 0, "no feeds"},
        {"No.\tIngredient\r\n1\tMaize\t60\r\nabc\tX\t1\r\n", 3, "ingredient number"},
        {"No.\tIngredient\r\n101\tX\t1\r\n", 2, "ingredient number"},
        {"No.\tIngredient\r\n1\tMaize\t-4\r\n", 2, "amount of feed 1"},
        {"No.\tIngredient\r\n1\tMaize\t1\t2\t3\t4\t5\t6\r\n", 2, "more than 5 feeds"},
        {"No.\tIngredient\r\n1\tMaize\t1\t2e999\r\n", 2, "amount of feed 2"},
        {std::string("\xD0\xCF\x11\xE0\x00\x01\x02", 7), 1, "older versions"},
    };
    std::string many = "No.\r\n";
    for (int i = 0; i < 101; ++i) many += "1\tX\t1\r\n";
    const auto path = folder.path() / "Damaged.ing";
    auto check = [&](const std::string& content, int line, const char* says) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is read.
        std::ofstream(path, std::ios::binary) << content;
        rows({{"1", "60"}});
        // A copy taken before the read, to prove that a file refused at a late line has not
        // already written its earlier lines into the grid.
        const Grid before = f.GridIng;
        try {
            readFeedsFile(path, f.GridIng);
            // Reached only when the read did not throw; without it an accepted file would pass
            // unnoticed.
            ADD_FAILURE() << "read: " << says;
        } catch (const FileError& e) {
            EXPECT_EQ(e.line, line) << says;
            EXPECT_NE(e.message.find(says), std::string::npos) << e.message;
            EXPECT_NE(std::string(e.what()).find("Damaged.ing"), std::string::npos) << e.what();
        }
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 7; ++c)
                EXPECT_EQ(f.GridIng.textMatrix(r, c), before.textMatrix(r, c)) << says;
    };
    for (const Case& c : cases) check(c.content, c.line, c.says);
    check(many, 102, "more than 100");

    // Through the window's command: the message names the file, and the formulas stay.
    std::ofstream(path, std::ios::binary) << "No.\r\n1\tMaize\tlots\r\n";
    // The true passed to openFeedsFile also sets the diets' formulas from the file, so an amount
    // is stored here to show that a refused file leaves it alone.
    m.IngInclusion(1, 1) = 61;
    prompter.expectOpenFile("Select Ingredient defined Feeds Input File", path);
    prompter.expectMessage(path.string() + ", line 2: the amount of feed 1 is not a number of 0 or more");
    EXPECT_FALSE(openFeedsFile(m, f, prompter, true));
    EXPECT_EQ(m.IngInclusion(1, 1), 61);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

// In Portuguese a refused file is told in Portuguese: its name, "linha n" and no English sentence, and
// the numbers the program writes with the comma.
TEST_F(FeedsTest, DamagedFeedsFilesAreToldInPortuguese) {
    testing::showInPortuguese(m);
    const std::string title = langText(m, kTextSelectIngredientFeeds);
    // Stops the test at once if the title is not the Portuguese one, since every dialog below is
    // expected under it.
    ASSERT_EQ(title, "Selecionar Arquivo de Rações Definidas por Ingredientes");
    std::string many = "No.\r\n";
    for (int i = 0; i < 101; ++i) many += "1\tX\t1\r\n";
    const struct {
        std::string content;
        const char* where;  // after the file's name
    } cases[] = {
        {"", ": o arquivo não contém rações"},
        {"No.\tIngredient\r\n1\tMaize\t60\r\nabc\tX\t1\r\n",
         ", linha 3: o número do ingrediente deve ser um número inteiro de 1 a 100"},
        {"No.\tIngredient\r\n1\tMaize\t-4.5\r\n",
         ", linha 2: a quantidade da ração 1 não é um número igual ou maior que 0"},
        {"No.\tIngredient\r\n1\tMaize\t1\t2\t3\t4\t5\t6\r\n", ", linha 2: mais de 5 rações"},
        {"No.\tIngredient\r\n1\tMaize\t1\t2e999\r\n",
         ", linha 2: a quantidade da ração 2 não é um número igual ou maior que 0"},
        {std::string("\xD0\xCF\x11\xE0\x00\x01\x02", 7),
         ", linha 1: não é um arquivo de rações em texto (arquivos de rações salvos por versões anteriores "
         "não "
         "podem ser lidos)"},
        {many, ", linha 102: mais de 100 linhas de ingredientes"},
    };
    const auto path = folder.path() / "Damaged.ing";
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary) << c.content;
        // A new prompter for each case, so that done() and shown() speak of that file alone.
        ScriptedPrompter said;
        said.expectOpenFile(title, path).expectMessage(path.string() + c.where);
        EXPECT_FALSE(openFeedsFile(m, f, said, true));
        EXPECT_TRUE(said.done()) << ::testing::PrintToString(said.problems());
        for (const std::string& shown : said.shown())
            EXPECT_EQ(testing::englishIn(shown), std::vector<std::string>{}) << shown;
    }

    // A diet file opened beside the feeds: cut short inside its second diet.
    std::string dts;
    // A diet takes 18 lines, so 30 lines hold one whole diet and 30 - 18 = 12 lines of the second,
    // the figures the message must give.
    for (int line = 1; line <= 30; ++line) dts += "Label\t" + std::to_string(line) + ".5\r\n";
    const auto diets = folder.write("Short.dts", dts);
    DietDisplay d;
    ScriptedPrompter said;
    said.expectOpenFile(langText(m, kTextSelectNutrientFeeds), diets)
        .expectMessage(diets.string() +
                       ", linha 30: o arquivo termina dentro da dieta 2, após 12 das suas 18 linhas");
    EXPECT_FALSE(openOtherFeedFiles(m, d, g, form, said));
    EXPECT_TRUE(said.done()) << ::testing::PrintToString(said.problems());
}

TEST_F(FeedsTest, OpeningAFeedsFileForTheDietsSetsTheFormulas) {
    const auto path = folder.path() / "Farm.ing";
    // Soybean meal comes first so that row order and ingredient number differ, and the name cells
    // are left empty.
    rows({{"2", "40", "30"}, {"1", "60", "70"}});
    writeFeedsFile(path, f.GridIng);
    IngredientFeeds other;
    // A left-over position of a result block. The file brings no results, so opening it has to set
    // this back to 0.
    other.firstNutrientRow = 9;
    prompter.expectOpenFile("Select Ingredient defined Feeds Input File", path);
    ASSERT_TRUE(openFeedsFile(m, other, prompter, true));
    EXPECT_EQ(other.firstNutrientRow, 0);
    // The file was written without names, so this one was filled in from the matrix on opening.
    EXPECT_EQ(other.GridIng.textMatrix(1, 1), "Soybean meal");
    // The amount is stored by ingredient number, not by row: maize is in row 2, and its 70 in feed
    // 2 goes to ingredient 1 of diet 2.
    EXPECT_EQ(m.IngInclusion(2, 1), 70);
    // No path stands for a cancelled dialog: the command returns false and shows no message.
    prompter.expectOpenFile("Select Ingredient defined Feeds Input File", std::nullopt);
    EXPECT_FALSE(openFeedsFile(m, other, prompter, false));
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

}  // namespace
}  // namespace avistrel::core
