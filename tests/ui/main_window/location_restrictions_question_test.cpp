// The question about the restrictions in force when a location is chosen, asked where its answer
// matters: the location saved in place a moment ago comes back with the restrictions it was saved
// with, unasked; a location whose own restrictions differ from those in force asks, and No leaves
// it none. Walked through the main window, and the saved restrictions read again after a restart.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <string>

#include "core/data/data_model.h"
#include "core/data/language.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/main_window/amino_ratios.h"
#include "core/workspace/main_form.h"
#include "support/cell_edit.h"
#include "support/fresh_install.h"
#include "support/restart.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;
using testing::Restart;

TEST(LocationRestrictionsQuestion, IsAskedOnlyWhenTheLocationsOwnDifferFromThoseInForce) {
    FreshInstall s("restrictions_question");
    MainWindow& w = *s.window;
    const DataModel& m = *s.model;
    s.choose("DemoFarm");
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    ASSERT_GT(m.NutRestrict(1, kMin, 2), 0) << "the demo comes with restrictions";

    // Chosen again as it is: its restrictions are those in force.
    s.choose("DemoFarm");
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());

    // The first diet's lysine minimum raised in the diet grid and saved in place.
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    const std::string raised = plainNumberText(m.NutRestrict(1, kMin, core::kLysineItem) + 0.05, '.');
    ASSERT_TRUE(avistrel::testing::editCell(w.GridCurrFeed, core::kLysineRow, 1, QString::fromStdString(raised)));
    const double lysine = TextToDouble(raised);
    ASSERT_EQ(m.NutRestrict(1, kMin, core::kLysineItem), lysine);
    s.prompter.expectYesNo(langTextWith(m, kTextSaveToLocation, {"DemoFarm"}), true);
    w.CommandSaveCurr->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    const auto saved = m.NutRestrict;
    const auto savedIngredients = m.IngRestrict;

    // Chosen again: it comes with the restrictions it was saved with, and nothing is asked.
    s.choose("DemoFarm");
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    for (int d = 1; d <= kMaxDiet; ++d)
        for (int k = kMin; k <= kMax; ++k) {
            for (int n = 1; n <= kMaxNut; ++n)
                EXPECT_EQ(m.NutRestrict(d, k, n), saved(d, k, n)) << d << " " << k << " " << n;
            for (int i = 1; i <= kMaxIng; ++i)
                EXPECT_EQ(m.IngRestrict(d, k, i), savedIngredients(d, k, i)) << d << " " << k << " " << i;
        }

    // Raised again and not saved: the location's own differ from those in force, and No leaves none.
    const std::string again = plainNumberText(lysine + 0.05, '.');
    ASSERT_TRUE(avistrel::testing::editCell(w.GridCurrFeed, core::kLysineRow, 1, QString::fromStdString(again)));
    testing::expectWorkDropped(s.prompter, s.workspace);
    s.prompter.expectYesNo(langText(m, kTextLoadSavedRestrictions), false);
    s.choose("DemoFarm");
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(m.NutRestrict(1, kMin, 2), 0);
    EXPECT_EQ(m.NutRestrict(1, kMin, core::kLysineItem), 0);
    s.window.reset();

    // The program started again reads the restrictions saved.
    Restart restart(s.program);
    restart.choose("DemoFarm");
    EXPECT_EQ(restart.workspace.model().NutRestrict(1, kMin, core::kLysineItem), lysine);
    EXPECT_TRUE(restart.prompter.done()) << ::testing::PrintToString(restart.prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
