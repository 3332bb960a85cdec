// The ingredient restriction editor: listing, the keep-out switch, saves into the tables and the
// restriction file, the question before edits are thrown away, and a Current Calc on the new limits.
#include <gtest/gtest.h>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_ids.h"
#include "core/diets/ingredient_restrictions.h"
#include "core/formulation/restriction_file.h"
#include "core/grid/grid_commands.h"
#include "support/current_calc_fixture.h"
#include "support/english_texts.h"
#include "support/memory_clipboard.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

using testing::CurrentCalcFixture;

// Each test starts from the fixture's model and an editor listed for the diets of the main window,
// changes grid cells, and passes them through the editor's functions for double click, paste,
// closing or file save. Edits stay in the grid until a save, so the tests compare the grid with
// the tables in m on both sides of that step. Questions and their answers are queued on the
// prompter before the call that asks them. Column 0 holds the ingredient names; diet d has its
// minimum in column 2d - 1 and its maximum in column 2d.
constexpr int kFishMeal = 3;
// Both numbers serve as table index and as grid row, because row 0 holds the headings and
// ingredient i stands in row i.
constexpr int kSoybeanMeal = 2;

struct IngredientEditorTest : ::testing::Test, CurrentCalcFixture {
    IngredientEditor e;

    void SetUp() override {
        // The texts must be in place before the load at the end, which builds the headings from
        // them.
        m.Lingafranca(0, 99) = "Diet ";
        m.Lingafranca(0, 1173) = "Do you want to save your changes?";
        m.Lingafranca(0, 164) = "Replace ";
        m.Lingafranca(0, 165) = "Create ";
        m.Lingafranca(0, 50) = "Save File";
        loadIngredientEditor(m, e, form.textCurrDiet);
    }
};

TEST_F(IngredientEditorTest, ListsEveryIngredientsLimitsForTheDietsOfTheMainWindow) {
    const Grid& g = e.GridRestrict;
    EXPECT_EQ(g.rows(), testing::kFixtureIngredientCount + 1);
    EXPECT_EQ(g.textMatrix(0, 1), "Diet  1 MIN Restrict.");
    EXPECT_EQ(g.textMatrix(0, 6), "Diet  3 MAX Restrict.");
    EXPECT_EQ(g.textMatrix(kFishMeal, 0), "Fish meal");
    // Column 4 is diet 2's maximum (2 x 2). A limit shows as a figure on the bound colour; no
    // limit shows as "0" without it.
    EXPECT_EQ(g.textMatrix(kFishMeal, 4), FormatSig5(5));
    EXPECT_EQ(g.cellBackColour(kFishMeal, 4), avistrel::kBoundColour);
    EXPECT_EQ(g.textMatrix(kFishMeal, 3), "0");
    EXPECT_EQ(g.cellBackColour(kFishMeal, 3), avistrel::kNoBoundColour);

    // The diet count is read before the limits are copied: a fourth diet's limits reach the editing side.
    m.IngRestrict(4, kMax, kFishMeal) = 7;
    IngredientEditor four;
    loadIngredientEditor(m, four, "4");
    EXPECT_EQ(m.DietCount, 4);
    EXPECT_EQ(m.IngRestrictCopy(4, kMax, kFishMeal), 7);
    // Column 8 is the fourth diet's maximum, 2 x 4.
    EXPECT_EQ(four.GridRestrict.textMatrix(kFishMeal, 8), FormatSig5(7));
}

TEST_F(IngredientEditorTest, DoubleClickSwitchesAMaximumBetweenKeptOutAndFree) {
    struct Case {
        int row, col;
        const char* before;
        std::optional<bool> answer;  // the question asked and its answer
        const char* message;         // the ingredient's number shown, or nothing
        const char* after;
    };
    // In a maximum column -1 keeps the ingredient out and 0 leaves it free. Only the step to -1
    // asks first; going back from -1 gives 0 and does not restore an earlier limit such as 5.
    const Case cases[] = {
        {kFishMeal, 2, "5", true, nullptr, "-1"},
        {kFishMeal, 2, "5", false, nullptr, "5"},
        {kFishMeal, 2, "-1", std::nullopt, nullptr, "0"},
        {kFishMeal, 1, "0", std::nullopt, "Ingredient number is 3", "0"},  // a minimum column
        {kFishMeal, 0, "Fish meal", std::nullopt, "Ingredient number is 3", "Fish meal"},
        {0, 2, "Diet  1 MAX Restrict.", std::nullopt, nullptr, "Diet  1 MAX Restrict."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " " + c.before);
        // Loading again clears the changed flag and the cell left by the case before.
        loadIngredientEditor(m, e, "3");
        // Writing the cell directly does not set the changed flag, so the check below sees the
        // effect of the double click alone.
        e.GridRestrict.setTextMatrix(c.row, c.col, c.before);
        if (c.message) prompter.expectMessage(c.message);
        if (c.answer)
            prompter.expectYesNo("Do you want to prevent use of this ingredient in this diet?", *c.answer);
        restrictDoubleClick(m, e, c.row, c.col, prompter);
        EXPECT_TRUE(prompter.done() && prompter.problems().empty())
            << ::testing::PrintToString(prompter.problems());
        EXPECT_EQ(e.GridRestrict.textMatrix(c.row, c.col), c.after);
        EXPECT_EQ(e.changed, std::string(c.before) != c.after);
        EXPECT_EQ(m.IngRestrict(1, kMax, kFishMeal), 5) << "only a save changes the tables";
    }

    // In Portuguese the headings follow the language, the limits stay, and a maximum is still known
    // by its column; back in English the headings read as before.
    loadIngredientEditor(m, e, "3");
    testing::useShippedPortuguese(m);
    m.Language = 1;
    headIngredientEditor(m, e);
    EXPECT_EQ(e.GridRestrict.textMatrix(0, 1), "Dieta  1 Restr. MÍN.");
    EXPECT_EQ(e.GridRestrict.textMatrix(0, 6), "Dieta  3 Restr. MÁX.");
    EXPECT_EQ(e.GridRestrict.textMatrix(kFishMeal, 2), FormatSig5(5));
    // The expected question is looked up after the language was switched, so it is the Portuguese
    // text.
    prompter.expectYesNo(langText(m, kTextPreventIngredientInDiet), true);
    restrictDoubleClick(m, e, kFishMeal, 2, prompter);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(e.GridRestrict.textMatrix(kFishMeal, 2), "-1");
    m.Language = 0;
    headIngredientEditor(m, e);
    EXPECT_EQ(e.GridRestrict.textMatrix(0, 1), "Diet  1 MIN Restrict.");
    EXPECT_EQ(e.GridRestrict.textMatrix(0, 6), "Diet  3 MAX Restrict.");
    EXPECT_EQ(e.GridRestrict.textMatrix(0, 7), "") << "no heading for a diet not in use";
}

TEST_F(IngredientEditorTest, SaveTakesTheGridsDietsAndClosingAsksBeforeDiscarding) {
    MemoryClipboard clipboard;
    // Diet 2's minimum, typed with a decimal comma; the save must read it as 2.5.
    e.GridRestrict.setTextMatrix(kSoybeanMeal, 3, "2,5");
    restrictAfterEdit(e, kSoybeanMeal, 3);
    // The tab splits the text over two cells: from column 5, diet 3's minimum takes 1 and its
    // maximum in column 6 takes -1.
    clipboard.setText("1\t-1\n");
    e.GridRestrict.select(kFishMeal, 5, kFishMeal, 5);
    restrictKeyDown(e, kKeyV, kCtrlKey, clipboard);
    e.GridRestrict.setTextMatrix(kFishMeal, 8, "9");  // a column of no diet in use

    // No keeps the tables; Yes takes every edit.
    prompter.expectYesNo("Do you want to save your changes?", false);
    closeIngredientEditor(m, e, prompter);
    EXPECT_EQ(m.IngRestrict(2, kMin, kSoybeanMeal), 0);
    prompter.expectYesNo("Do you want to save your changes?", true);
    // After No the edits are still in the grid, so raising the flag by hand makes the next close
    // ask again and Yes can take those same edits.
    e.changed = true;
    closeIngredientEditor(m, e, prompter);
    EXPECT_TRUE(prompter.done() && prompter.problems().empty());
    EXPECT_EQ(m.IngRestrict(2, kMin, kSoybeanMeal), 2.5);
    // A save fills the editing copy as well as the table, so the two agree afterwards.
    EXPECT_EQ(m.IngRestrictCopy(2, kMin, kSoybeanMeal), 2.5);
    EXPECT_EQ(m.IngRestrict(3, kMin, kFishMeal), 1);
    EXPECT_EQ(m.IngRestrict(3, kMax, kFishMeal), -1);
    EXPECT_EQ(m.IngRestrict(4, kMax, kFishMeal), 0) << "diet 4 is not in use";
    // Nothing changed since: closing asks nothing.
    closeIngredientEditor(m, e, prompter);
    // The two questions are the No and the Yes above; a third would mean the save left the changed
    // flag set.
    EXPECT_EQ(prompter.shown().size(), 2u);
}

TEST_F(IngredientEditorTest, FileSaveWritesBothKindsOfLimitsAndCurrentCalcKeepsTheIngredientOut) {
    testing::TempFolder folder;
    // The folder needs its closing slash because the expected path is folder, location name and
    // "restrict.dat" joined together.
    m.LocationFolder = folder.path().string() + "/";
    m.LocationName = "West";
    ASSERT_TRUE(run().completed());
    // Diet 2 must use soybean meal before the edit, or the zero inclusion at the end would prove
    // nothing.
    ASSERT_GT(m.IngInclusion(2, kSoybeanMeal), 0);

    e.GridRestrict.setTextMatrix(kSoybeanMeal, 4, "-1");  // soybean meal out of diet 2
    e.GridRestrict.setTextMatrix(kFishMeal, 3, "1.5");
    const std::string path = (folder / "Westrestrict.dat").string();
    // The folder is new and holds no such file yet, so the prompt says "Create ".
    prompter.expectInput("Create " + path, path);
    // Both parts are reported although only ingredient limits were edited, since the one file
    // carries both kinds.
    EXPECT_EQ(saveIngredientChangesToFile(m, e, prompter, "West"),
              (ModelParts{ModelPart::NutrientRestrictions, ModelPart::IngredientRestrictions}));
    EXPECT_TRUE(prompter.problems().empty()) << ::testing::PrintToString(prompter.problems());

    // These are copies by value, taken before the load below writes the limits from the file into
    // the model.
    const auto ingredients = m.IngRestrict;
    const auto nutrients = m.NutRestrict;
    ASSERT_TRUE(LoadRestrictions(m).found);
    for (int d = 1; d <= 3; ++d) {
        for (int kind = kMin; kind <= kMax; ++kind) {
            for (int i = 1; i <= m.IngCount; ++i)
                EXPECT_EQ(m.IngRestrict(d, kind, i), ingredients(d, kind, i));
            for (int n = 1; n <= m.NutCount; ++n)
                EXPECT_EQ(m.NutRestrictEdit(d, kind, n), nutrients(d, kind, n));
        }
    }
    // This run works on the limits read back from the file, so it covers the whole way from grid
    // to formula.
    ASSERT_TRUE(run().completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_EQ(m.IngInclusion(2, kSoybeanMeal), 0);
    // The small tolerance allows for rounding when the minimum of 1.5 is met exactly.
    EXPECT_GE(m.IngInclusion(2, kFishMeal), 1.5 - 1e-6);
    EXPECT_GT(m.IngInclusion(1, kSoybeanMeal), 0) << "diet 1 keeps soybean meal";
}

}  // namespace
}  // namespace avistrel::core
