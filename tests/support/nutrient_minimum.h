// A diet's nutrient minimum set in Diet Nutrient Restrictions, opened from the main window.
#pragma once

#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>
#include <string>

#include "core/grid/grid_commands.h"
#include "support/cell_edit.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui::testing {

// Show Nutrient Specs on the Current Flock tab, the minimum of `nutrient` (as the window names it)
// for `diet` typed (or, with pasted, pasted from the clipboard into its cell), and Save Changes for
// Session. A minimum typed above the diet's maximum is refused, as the main window's diet grid
// refuses it; a paste takes it, as the diet grid's paste does.
inline void setMinimumInNutrientSpecs(MainWindow& w, const std::string& nutrient, int diet, const QString& value,
                                      bool pasted = false) {
    w.CmdDiet1->click();
    NutrientEditorWindow* specs = NutrientEditorWindow::instance();
    ASSERT_NE(specs, nullptr);
    core::Grid& g = specs->editor.NUTS;
    int row = -1;
    for (int r = g.fixedRows(); r < g.rows() && row < 0; ++r)
        if (g.textMatrix(r, 1) == nutrient) row = r;
    ASSERT_GT(row, 0) << nutrient << " not listed";
    if (pasted) {
        g.select(row, 2 * diet, row, 2 * diet);
        w.clipboard().setText(value.toStdString());
        emit specs->NUTS->keyDown(core::kKeyV, core::kCtrlKey);
    } else {
        EXPECT_TRUE(avistrel::testing::editCell(specs->NUTS, row, 2 * diet, value));
    }
    specs->Command4->click();
    EXPECT_FALSE(specs->isVisible());
}

}  // namespace avistrel::ui::testing
