// The matrix editor in its sheet mode: a table with its ingredients across the top, pasted with the
// paste keys, lands ingredients by row after the user confirms the way its names run.
#include <gtest/gtest.h>

#include "core/grid/grid_commands.h"
#include "support/english_texts.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"
#include "support/stand_in_main_window.h"
#include "ui/matrix/matrix_window.h"

namespace avistrel::ui {
namespace {

TEST(SheetPasteRoad, ATableWithItsIngredientsAcrossIsPastedByRow) {
    core::ScriptedPrompter prompter;
    core::MemoryClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    avistrel::testing::useShippedEnglish(workspace.model());
    avistrel::testing::StandInMainWindow main(workspace);
    MatrixWindow window(workspace, main, core::kSheetMode);
    clipboard.setText("Name\tCorn\tSoy\nPrice\t0,21\t0.45\nProtein\t8.5\t46\n");
    prompter.expectInput("Are Ingredient Names in the first Column  (1) or in the top Row(2)", "2");
    emit window.GridImport->keyDown(core::kKeyV, core::kCtrlKey);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    const core::Grid& g = window.editor.GridImport;
    EXPECT_EQ(g.textMatrix(1, 2), "Price");
    EXPECT_EQ(g.textMatrix(2, 1), "Corn");
    EXPECT_EQ(g.textMatrix(3, 3), "46");
    EXPECT_EQ(window.editor.ingredientCount(), 2);
}

}  // namespace
}  // namespace avistrel::ui
