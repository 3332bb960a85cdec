// A spreadsheet table pasted into the matrix editor: either orientation lands the same, ingredients
// by row, the guess of the orientation, and tables larger than the matrix cut without overflow.
#include "core/matrix/pasted_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/english_texts.h"
#include "support/scripted_prompter.h"

namespace avistrel {
namespace {

// Both tests script this exact text as the question they expect, and its digits 1 and 2 are the
// answers they give.
const char* kQuestion = "Are Ingredient Names in the first Column  (1) or in the top Row(2)";

// Reads the cells of row r from column from to column to, both ends included, so a whole row
// compares in one expectation.
std::vector<std::string> row(const core::Grid& g, int r, int from, int to) {
    std::vector<std::string> cells;
    for (int c = from; c <= to; ++c) cells.push_back(g.textMatrix(r, c));
    return cells;
}

TEST(PastedTable, EitherOrientationIsWrittenIngredientsByRowUpToTheFirstEmptyName) {
    auto m = avistrel::testing::englishModel();
    // The fourth line has an empty name, so Lost after it must not arrive; the price 0,21 must
    // keep its comma as typed.
    const std::string down =
        "Name\tPrice\tProtein\tLys\nCorn\t0,21\t8.5\t0.24\nSoy\t0.45\t46\t2.9\n\t\t\t\nLost\t1\t2\t3\n";
    // The same cells transposed: the empty name is now the empty column between Soy and Lost.
    const std::string across =
        "Name\tCorn\tSoy\t\tLost\nPrice\t0,21\t0.45\t\t1\nProtein\t8.5\t46\t\t2\nLys\t0.24\t2.9\t\t3\n";
    struct Case {
        const char* name;
        const std::string* text;
        int guess;
    };
    // The guess is also the answer typed at the prompt, so each table is read in its true
    // orientation.
    const Case cases[] = {{"down", &down, 1}, {"across", &across, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::Grid table = core::tableFromText(*c.text);
        EXPECT_EQ(core::finddirection(table, *m), c.guess);
        core::MatrixEditor e;
        e.formMode = core::kSheetMode;
        core::ScriptedPrompter p;
        p.expectInput(kQuestion, std::to_string(c.guess));
        ASSERT_TRUE(core::writedirect(table, e, *m, p));
        EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
        // The sheet's layout starts at row 1, column 1.
        EXPECT_EQ(row(e.GridImport, 1, 1, 4), (std::vector<std::string>{"Name", "Price", "Protein", "Lys"}));
        EXPECT_EQ(row(e.GridImport, 2, 1, 4), (std::vector<std::string>{"Corn", "0,21", "8.5", "0.24"}));
        EXPECT_EQ(row(e.GridImport, 3, 1, 4), (std::vector<std::string>{"Soy", "0.45", "46", "2.9"}));
        // Row 0 stays blank in this layout, then come the headings, Corn and Soy: 1 + 1 + 2 = 4
        // rows.
        EXPECT_EQ(e.GridImport.rows(), 4) << "nothing after the first empty name";
        EXPECT_EQ(e.ingredientCount(), 2);
    }

    // Cancelled, or answered with neither layout ("1x" is no 1, nor "1.6" a 2): the grid stays as it
    // was.
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>{}, std::optional<std::string>{"3"}, std::optional<std::string>{"1x"},
          std::optional<std::string>{"1.6"}}) {
        // A new editor for each answer, so the empty cell at row 1, column 1 shows that this
        // answer wrote nothing.
        core::MatrixEditor e;
        e.formMode = core::kSheetMode;
        core::ScriptedPrompter p;
        p.expectInput(kQuestion, answer);
        EXPECT_FALSE(core::writedirect(core::tableFromText(down), e, *m, p));
        EXPECT_EQ(e.GridImport.textMatrix(1, 1), "");
        // An answer is named with the layouts it may give; a cancel says nothing.
        ASSERT_EQ(p.shown().size(), answer ? 2u : 1u);
        if (answer) {
            // rfind from position 0 can match only at the start, so the message must begin with
            // this caption and the answer as typed.
            EXPECT_EQ(p.shown().back().rfind(
                          "In Names in the first column (1) or in the top row (2), " + *answer, 0),
                      0u)
                << p.shown().back();
        }
    }
}

TEST(PastedTable, ATableLargerThanTheMatrixIsCutAtItsLimits) {
    auto m = avistrel::testing::englishModel();
    // 140 nutrient columns and 120 ingredients.
    std::string text = "Name";
    for (int n = 1; n <= 140; ++n) text.append("\tN").append(std::to_string(n));
    text += "\n";
    for (int i = 1; i <= 120; ++i) {
        text.append("Ing").append(std::to_string(i));
        for (int n = 1; n <= 140; ++n) text.append("\t1,5");
        text += "\n";
    }
    core::MatrixEditor e;
    // In this mode the headings lie in row 0 and the names in column 0, without the sheet's
    // one-cell offset.
    e.formMode = core::kMatrixMode;
    core::ScriptedPrompter p;
    p.expectInput(kQuestion, "1");
    ASSERT_TRUE(core::writedirect(core::tableFromText(text), e, *m, p));
    // Column n holds Nn, so the last column kept, 121, shows N121 while N122 to N140 are dropped.
    EXPECT_EQ(e.GridImport.textMatrix(0, kMaxNut), "N121");
    EXPECT_EQ(e.GridImport.textMatrix(kMaxIng, 0), "Ing100");
    // Up to ten spare rows and columns are allowed beyond the heading row, the name column and the
    // limits.
    EXPECT_LE(e.GridImport.rows(), kMaxIng + 1 + 10);
    EXPECT_TRUE(e.GridImport.cols() <= kMaxNut + 1 + 10);
    // The counts must stop at the limits too, not at the 120 and 140 pasted.
    EXPECT_EQ(e.ingredientCount(), kMaxIng);
    EXPECT_EQ(e.nutrientCount(), kMaxNut);
}

}  // namespace
}  // namespace avistrel
