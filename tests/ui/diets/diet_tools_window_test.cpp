// The windows that explain a formula, on the demo location through the main window's own handlers:
// the "More Information" breakdown of a double-click on the current-diet grid, the shadow prices, and
// the ingredient list handing an ingredient to the test-ingredient grids.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "core/data/location_load.h"
#include "core/data/number_text.h"
#include "core/grid/grid_commands.h"
#include "platform/qt/grid_view.h"
#include "support/fresh_install.h"
#include "support/scripted_prompter.h"
#include "ui/diets/breakdown_window.h"
#include "ui/diets/diet_window.h"
#include "ui/diets/diets_commands.h"
#include "ui/diets/ingredient_list_window.h"
#include "ui/diets/shadow_window.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

using testing::shot;

// The main window started on the seeded program folder, with no location chosen yet.
struct DemoRun : ::testing::Test {
    testing::FreshInstall install{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    core::ScriptedPrompter& prompter = install.prompter;
    platform::QtClipboard& clipboard = install.clipboard;
    DataModel& m = *install.model;
    std::unique_ptr<MainWindow>& window = install.window;

    // The demo location chosen and Current Calc run on it at least cost.
    void runCurrentCalc() { install.runDemoCurrentCalc(); }
};

TEST_F(DemoRun, DoubleClickOnADietsProteinBreaksItDownByIngredient) {
    runCurrentCalc();
    MainWindow& w = *window;
    const int proteinRow = 5;  // restriction item 2
    emit w.GridCurrFeed->cellDoubleClicked(proteinRow, 2);
    BreakdownWindow* b = w.dietsCommands->breakdownWindow();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->captionMisses().empty()) << ::testing::PrintToString(b->captionMisses());
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->Grid1->isHidden()) << "the breakdown waits for More Info";
    const double inclusionBefore = m.IngInclusion(2, 1);

    b->Command1->click();
    EXPECT_FALSE(b->Grid1->isHidden());
    const core::Grid& grid = b->breakdown.Grid1;
    EXPECT_EQ(grid.textMatrix(0, 1), m.NutName(3));
    double sum = 0;
    const int last = core::breakdownLastRow(grid);
    ASSERT_GE(last, 2);
    for (int r = 1; r <= last; ++r) sum += TextToDouble(grid.textMatrix(r, 1));
    EXPECT_NEAR(sum, 100, 0.05 * last) << "the shares make the diet's protein";
    EXPECT_EQ(m.IngInclusion(2, 1), inclusionBefore);
    shot(*b, "breakdown.png");

    b->Command3->click();
    const std::string copied = clipboard.text().value_or("");
    EXPECT_EQ(core::splitClipboardText(copied).size(), static_cast<std::size_t>(last + 1));

    // The cost of the same diet, in the same window.
    emit w.GridCurrFeed->cellDoubleClicked(2, 2);
    EXPECT_TRUE(b->Grid1->isHidden());
    b->Command1->click();
    EXPECT_EQ(b->breakdown.Grid1.textMatrix(0, 0), m.Lingafranca(0, 100) + " 2");
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

// Each restricted nutrient row of the starter, double-clicked, is explained under the row's own name
// and value: the name in the grid's first column and the figure in the cell.
TEST_F(DemoRun, DoubleClickExplainsTheNutrientOfTheRowClicked) {
    runCurrentCalc();
    MainWindow& w = *window;
    const core::Grid& diets = w.grids.GridCurrFeed;
    int explained = 0;
    for (int row = 4; row < diets.rows() && row - 3 <= m.NutCount; ++row) {
        if (m.NutRestrict(1, kMin, row - 3) + m.NutRestrict(1, kMax, row - 3) <= 0) continue;
        const std::string name = diets.textMatrix(row, 0);
        const std::string value = diets.textMatrix(row, 1);
        emit w.GridCurrFeed->cellDoubleClicked(row, 1);
        BreakdownWindow* b = w.dietsCommands->breakdownWindow();
        ASSERT_NE(b, nullptr);
        const std::string label = b->Label1->text().toStdString();
        EXPECT_EQ(label.substr(0, label.find('\n')), name + "  " + value) << "row " << row;
        EXPECT_EQ(name, m.NutName(row - 2)) << "row " << row;
        b->Command1->click();
        if (m.DietTable(1, row - 3) > 0) {
            EXPECT_EQ(b->breakdown.Grid1.textMatrix(0, 1), name) << "row " << row;
        }
        ++explained;
    }
    EXPECT_GE(explained, 5) << "energy, protein, lysine, met+cys and more are restricted in the starter";
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

TEST_F(DemoRun, ShadowPricesOpenOnceTheDietsAreFormulated) {
    MainWindow& w = *window;
    EXPECT_TRUE(w.commandShadow->isEnabled());
    prompter.expectMessage("Run LP or Current Calculation first to get the Diet Formulas");
    w.dietsCommands->commandShadow_Click();
    EXPECT_EQ(w.dietsCommands->shadowWindow(), nullptr);

    runCurrentCalc();
    w.commandShadow->click();
    ShadowWindow* shadow = w.dietsCommands->shadowWindow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->shadow.rows(), m.IngCount + 2);
    EXPECT_EQ(shadow->shadow.cols(), m.DietCount + 2);
    EXPECT_EQ(shadow->shadow.textMatrix(3, 2), FormatSig4(m.ShadowPrice(1, 3)));
    shot(*shadow, "shadow.png");
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

TEST_F(DemoRun, IngredientListHandsTheChosenIngredientToTheTestGrids) {
    install.choose("DemoFarm");
    MainWindow& w = *window;
    w.SSTab1->setCurrentIndex(core::kTestTab);
    EXPECT_TRUE(w.Command18->isEnabled());
    w.Command18->click();
    IngredientListWindow* list = w.dietsCommands->ingredientList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->list.textMatrix(2, 1), m.IngName(2));
    // Picked as a user does: the first row, then the search for the third ingredient's name.
    list->list.setRow(1);
    list->Text1->setText(QString::fromStdString(m.IngName(3)).toUpper());
    list->Text1_DblClick();
    const int found = list->list.row();
    EXPECT_EQ(found, 3);
    list->gridIngList_DblClick();
    EXPECT_EQ(TextToDouble(w.grids.GridEnzIngred.textMatrix(1, 0)), found);
    EXPECT_EQ(w.grids.Gridoutcome.textMatrix(1, 1), m.IngName(found));
    shot(*list, "ingredient_list.png");
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
