// The ingredient restriction editor on its own workspace, opened as the main window's button opens it:
// edits thrown away on reopening, then a limit typed, an ingredient kept out of a diet, limits pasted,
// saved to the location's file, listed again, and Current Calc formulating within the new limits.
#include "ui/diets/ingredient_restriction_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "core/data/number_text.h"
#include "core/formulation/restriction_file.h"
#include "core/grid/grid_commands.h"
#include "support/cell_edit.h"
#include "support/current_calc_fixture.h"
#include "support/stand_in_location.h"

namespace avistrel::ui {
namespace {

constexpr int kSoybean = 2, kFishMeal = 3, kLimestone = 7;
constexpr const char* kKeepOutNote =
    "A Maximum Restriction of -1 prevents the use of an ingredient, zero is no restriction!";

struct IngredientRestrictionRoad : ::testing::Test, testing::WestLocation {
    IngredientRestrictionRoad()
        : WestLocation(
              {{99, "Diet "}, {440, kKeepOutNote}, {164, "Replace "}, {165, "Create "}, {50, "Save File"}}) {}

    static void type(IngredientRestrictionWindow& w, int row, int col, const std::string& text) {
        EXPECT_TRUE(testing::editCell(w.GridRestrict, row, col, QString::fromStdString(text)));
    }
};

TEST_F(IngredientRestrictionRoad, EditsReachTheTablesTheFileAndCurrentCalc) {
    IngredientRestrictionWindow* first = &IngredientRestrictionWindow::reopen(workspace, main, nullptr);
    EXPECT_TRUE(first->captionMisses().empty()) << ::testing::PrintToString(first->captionMisses());
    EXPECT_EQ(first->windowTitle(), "Ingredient Restrictions - West") << "the title names the location";
    EXPECT_EQ(first->labeling->text(), kKeepOutNote);
    EXPECT_EQ(first->CommandSaveFile->text(), "Save Ing. and Nutrient Changes to File");
    EXPECT_EQ(first->editor.GridRestrict.textMatrix(kFishMeal, 0), "Fish meal");
    EXPECT_EQ(first->editor.GridRestrict.textMatrix(0, 4), "Diet  2 MAX Restrict.");
    EXPECT_EQ(first->editor.GridRestrict.textMatrix(kFishMeal, 4), FormatSig5(5));

    // Opening it again over an edit asks; No throws the edit away.
    type(*first, kSoybean, 2, "12");
    prompter.expectYesNoCancel("Do you want to save your changes?", core::YesNoCancel::No);
    IngredientRestrictionWindow& w = IngredientRestrictionWindow::reopen(workspace, main, nullptr);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(m.IngRestrict(1, kMax, kSoybean), 0);
    const core::Grid& g = w.editor.GridRestrict;
    EXPECT_EQ(g.textMatrix(kSoybean, 2), "0");

    // Typed: soybean meal at most 35% of diet 1.
    type(w, kSoybean, 2, "35");
    // The name tells the ingredient's number; a maximum switched to -1 keeps fish meal out of diet 2.
    prompter.expectMessage("Ingredient number is 3");
    emit w.GridRestrict->cellDoubleClicked(kFishMeal, 0);
    prompter.expectYesNo("Do you want to prevent use of this ingredient in this diet?", true);
    emit w.GridRestrict->cellDoubleClicked(kFishMeal, 4);
    EXPECT_EQ(g.textMatrix(kFishMeal, 4), "-1");
    // Pasted with Ctrl+V: limestone between 1.5% and 2.5% of diet 3.
    w.editor.GridRestrict.select(kLimestone, 5, kLimestone, 5);
    clipboard.setText("1.5\t2.5\r\n");
    emit w.GridRestrict->keyDown(core::kKeyV, core::kCtrlKey);

    // Saved to the location's file: the working and editing tables take every limit.
    const std::string path = (folder / "Westrestrict.dat").string();
    prompter.expectInput("Create " + path, path);
    w.CommandSaveFile->click();
    EXPECT_EQ(IngredientRestrictionWindow::instance(), nullptr) << "the save closes the editor";
    struct Limit {
        int diet, kind, ingredient;
        double value;
    };
    const Limit limits[] = {{1, kMax, kSoybean, 35},    {2, kMax, kFishMeal, -1},   {1, kMax, kFishMeal, 5},
                            {3, kMin, kLimestone, 1.5}, {3, kMax, kLimestone, 2.5}, {2, kMin, kSoybean, 0}};
    for (const Limit& l : limits) {
        SCOPED_TRACE(::testing::Message()
                     << "diet " << l.diet << " kind " << l.kind << " ing " << l.ingredient);
        EXPECT_EQ(m.IngRestrict(l.diet, l.kind, l.ingredient), l.value);
        EXPECT_EQ(m.IngRestrictCopy(l.diet, l.kind, l.ingredient), l.value);
    }

    // Listed again as saved, the limits marked; closing without an edit asks nothing.
    IngredientRestrictionWindow& again = IngredientRestrictionWindow::reopen(workspace, main, nullptr);
    EXPECT_EQ(again.editor.GridRestrict.textMatrix(kLimestone, 6), FormatSig5(2.5));
    EXPECT_NE(again.editor.GridRestrict.cellBackColour(kFishMeal, 4), core::kDefaultColour);
    EXPECT_EQ(again.editor.GridRestrict.cellBackColour(kSoybean, 1), core::rgb(255, 255, 255));
    again.close();

    // The file holds what the tables hold.
    const auto saved = m.IngRestrict;
    ASSERT_TRUE(LoadRestrictions(m).found);
    for (int d = 1; d <= 3; ++d)
        for (int kind = kMin; kind <= kMax; ++kind)
            for (int i = 1; i <= m.IngCount; ++i)
                EXPECT_EQ(m.IngRestrict(d, kind, i), saved(d, kind, i)) << d << " " << kind << " " << i;

    // Current Calc formulates within the new limits.
    main.runCurrentCalc();
    ASSERT_TRUE(main.lastCalc.completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_LE(m.IngInclusion(1, kSoybean), 35 + 1e-6);
    EXPECT_EQ(m.IngInclusion(2, kFishMeal), 0);
    EXPECT_GE(m.IngInclusion(3, kLimestone), 1.5 - 1e-6);
    EXPECT_LE(m.IngInclusion(3, kLimestone), 2.5 + 1e-6);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
