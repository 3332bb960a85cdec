// The nutrient restriction editor on its own workspace, opened from the diet window: a limit typed,
// spreadsheet text imported and pasted, saved to the location's file, the editor opened again, and
// Current Calc formulating to the new limits.
#include "ui/diets/nutrient_editor_window.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "core/data/number_text.h"
#include "core/formulation/restriction_file.h"
#include "core/grid/grid_commands.h"
#include "support/cell_edit.h"
#include "support/current_calc_fixture.h"
#include "support/stand_in_location.h"
#include "ui/diets/diet_window.h"

namespace avistrel::ui {
namespace {

using testing::kCalciumItem;
using testing::kLysineItem;

struct NutrientEditorRoad : ::testing::Test, testing::WestLocation {
    NutrientEditorRoad()
        : WestLocation({{433, "Amount"},
                        {676, "Nutrient"},
                        {99, "Diet "},
                        {260, "Minimum"},
                        {253, "Maximum"},
                        {164, "Replace "},
                        {165, "Create "},
                        {50, "Save File"}}) {}

    // Types text into a cell as the user does: the grid takes it, then the edit is reported.
    static void type(NutrientEditorWindow& w, int row, int col, const std::string& text) {
        EXPECT_TRUE(testing::editCell(w.NUTS, row, col, QString::fromStdString(text)));
    }
};

TEST_F(NutrientEditorRoad, EditsPastesAndImportsReachTheTablesTheFileAndCurrentCalc) {
    // Opened from the diet window, which it replaces.
    DietWindow diets(workspace, main);
    diets.show();
    diets.Command6->click();
    EXPECT_FALSE(diets.isVisible());
    NutrientEditorWindow* opened = NutrientEditorWindow::instance();
    ASSERT_NE(opened, nullptr);
    NutrientEditorWindow& w = *opened;
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.captionMisses().empty()) << ::testing::PrintToString(w.captionMisses());
    EXPECT_EQ(w.windowTitle(), "Diet Nutrient Restrictions - West") << "the title names the location";
    EXPECT_FALSE(w.CmdDeleteNut->isVisible());
    const core::Grid& g = w.editor.NUTS;
    const int lysineRow = kLysineItem + 1, calciumRow = kCalciumItem + 1;
    EXPECT_EQ(g.textMatrix(lysineRow, 1), "Lysine");
    EXPECT_EQ(g.textMatrix(lysineRow, 4), FormatSig5(1.15));
    EXPECT_EQ(g.textMatrix(0, 7), "Diet  3\nMaximum");

    // Typed: diet 2's lysine minimum.
    type(w, lysineRow, 4, "1.2");
    // Imported from spreadsheet text: one line per column from diet 1's minimum, LF and CR LF lines,
    // a quoted cell and an empty one.
    w.editor.NUTS.select(2, 2, 2, 2);
    clipboard.setText("3050\t21.5\n3300\t\"24\"\t\r\n");
    w.Command2->click();
    // Pasted with Ctrl+V: diet 3's calcium minimum and maximum.
    w.editor.NUTS.select(calciumRow, 6, calciumRow, 6);
    clipboard.setText("0.95\t1.05\r\n");
    emit w.NUTS->keyDown(core::kKeyV, core::kCtrlKey);
    EXPECT_EQ(g.textMatrix(calciumRow, 7), "1.05");
    // Both listings show the same limits, those pasted and imported with them.
    w.Option1->click();
    EXPECT_EQ(g.textMatrix(calciumRow, 7), FormatSig5(1.05));
    EXPECT_EQ(g.textMatrix(3, 3), FormatSig5(24));

    // Saved to the location's file: the tables take every edit, the current-diet grid shows the
    // changed minimums, and the editor closes without asking again.
    const std::string path = (folder / "Westrestrict.dat").string();
    prompter.expectInput("Create " + path, path);
    w.CMDIngrid->click();
    EXPECT_EQ(NutrientEditorWindow::instance(), nullptr) << "a save closes the editor";
    struct Limit {
        int diet, kind, item;
        double value;
    };
    const Limit limits[] = {
        {2, kMin, kLysineItem, 1.2},
        {1, kMin, 1, 3050},
        {1, kMin, 2, 21.5},
        {1, kMax, 1, 3300},
        {1, kMax, 2, 24},
        {1, kMax, 3, 0},
        {3, kMin, kCalciumItem, 0.95},
        {3, kMax, kCalciumItem, 1.05},
        {3, kMin, kLysineItem, 1.03},
    };
    for (const Limit& l : limits) {
        SCOPED_TRACE(::testing::Message() << "diet " << l.diet << " kind " << l.kind << " item " << l.item);
        EXPECT_EQ(m.NutRestrict(l.diet, l.kind, l.item), l.value);
    }
    EXPECT_EQ(workspace.grids().GridCurrFeed.textMatrix(kLysineItem + 3, 2), FormatSig4(1.2));
    EXPECT_EQ(workspace.grids().GridCurrFeed.textMatrix(1 + 3, 1), FormatSig4(3050));

    // Opened again from the main window's side: the saved limits are listed.
    NutrientEditorWindow& again = NutrientEditorWindow::open(workspace, main, nullptr);
    EXPECT_NE(&again, &w);
    EXPECT_EQ(again.editor.NUTS.textMatrix(lysineRow, 4), FormatSig5(1.2));
    EXPECT_EQ(again.editor.NUTS.textMatrix(calciumRow, 7), FormatSig5(1.05));
    // Exit after an edit asks; No leaves the limits in force.
    type(again, lysineRow, 2, "1.4");
    prompter.expectYesNoCancel("Do you want to save your changes?", core::YesNoCancel::No);
    again.Command5->click();
    EXPECT_EQ(m.NutRestrict(1, kMin, kLysineItem), 1.28);

    // The file holds what the tables hold.
    const auto saved = m.NutRestrict;
    ASSERT_TRUE(LoadRestrictions(m).found);
    for (int d = 1; d <= 3; ++d)
        for (int kind = kMin; kind <= kMax; ++kind)
            for (int n = 1; n <= m.NutCount; ++n)
                EXPECT_EQ(m.NutRestrictEdit(d, kind, n), saved(d, kind, n)) << d << " " << kind << " " << n;

    // Current Calc formulates to the new limits.
    main.runCurrentCalc();
    ASSERT_TRUE(main.lastCalc.completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_NEAR(m.DietTable(2, kLysineItem), 1.2, 1e-3);
    EXPECT_GE(m.DietTable(1, 2), 21.5 - 1e-6);
    EXPECT_LE(m.DietTable(1, 2), 24 + 1e-6);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
