// A minimum above the maximum typed into Diet Nutrient Restrictions is refused as the current-diet
// grid refuses it, with the same message, whichever of the two bounds is typed; the cell keeps what it
// held and the limits stay as they were. Opened from the real main window on the demo location.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>
#include <string>

#include "core/data/data_model.h"
#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/grid/grid.h"
#include "core/workspace/main_form.h"
#include "support/cell_edit.h"
#include "support/fresh_install.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

TEST(NutrientBoundsRefused, AMinimumAboveTheMaximumIsRefusedWhicheverBoundIsTyped) {
    FreshInstall s("nutrient_bounds");
    MainWindow& w = *s.window;
    const DataModel& m = *s.model;
    s.choose("DemoFarm");
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.CmdDiet1->click();
    NutrientEditorWindow* specs = NutrientEditorWindow::instance();
    ASSERT_NE(specs, nullptr);
    const core::Grid& g = specs->editor.NUTS;
    int row = -1;
    for (int r = g.fixedRows(); r < g.rows() && row < 0; ++r)
        if (g.textMatrix(r, 1) == "Lysine %") row = r;
    ASSERT_GT(row, 0);
    const int item = row - 1;
    const std::string refused = "Diet 1, Lysine %: the minimum #3 lies above the maximum #4";
    const auto told = [&](const char* minimum, const char* maximum) {
        return langTextWith(m, kTextDietMinimumAboveMaximum, {"1", "Lysine %", minimum, maximum});
    };
    ASSERT_EQ(told("#3", "#4"), refused);

    struct Step {
        int col;  // 2 the starter's minimum, 3 its maximum
        const char* typed;
        const char* minimumTold;  // empty: taken
        const char* maximumTold;
        double minimum, maximum;  // the limits held after it
    };
    const double loaded = m.NutRestrictEdit(1, kMin, item);
    const Step steps[] = {
        {3, "0", "", "", loaded, 0},  // no maximum: any minimum goes
        {2, "1.4", "", "", 1.4, 0},
        {3, "1.5", "", "", 1.4, 1.5},
        {2, "1.6", "1.600", "1.500", 1.4, 1.5},  // the minimum typed above the maximum
        {3, "1.3", "1.400", "1.300", 1.4, 1.5},  // the maximum typed below the minimum
        {2, "1.5", "", "", 1.5, 1.5},            // equal bounds are a fixed level
        {3, "0", "", "", 1.5, 0},
        {2, "3", "", "", 3, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("column ") + std::to_string(step.col) + " typed " + step.typed);
        const std::string before = g.textMatrix(row, step.col);
        const bool taken = *step.minimumTold == '\0';
        if (!taken) s.prompter.expectMessage(told(step.minimumTold, step.maximumTold));
        EXPECT_EQ(avistrel::testing::editCell(specs->NUTS, row, step.col, step.typed), taken);
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        if (!taken) {
            EXPECT_EQ(g.textMatrix(row, step.col), before) << "the cell keeps what it held";
        }
        EXPECT_EQ(m.NutRestrictEdit(1, kMin, item), step.minimum);
        EXPECT_EQ(m.NutRestrictEdit(1, kMax, item), step.maximum);
    }
    specs->Command4->click();
    EXPECT_EQ(m.NutRestrict(1, kMin, item), 3);
    EXPECT_EQ(m.NutRestrict(1, kMax, item), 0);
}

}  // namespace
}  // namespace avistrel::ui
