// The matrix editor window on its own: a workspace of its own, a stand-in for the main window, and
// one road through its real handlers without a display: a nutrient added at a column, a price typed,
// Save Changes into the working matrix, and a double click.
#include "ui/matrix/matrix_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <string>

#include "platform/qt/qt_helpers.h"
#include "support/current_calc_fixture.h"
#include "support/english_texts.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"

namespace avistrel::ui {
namespace {

struct FakeMainWindow : core::MainWindowAccess {
    core::CurrentFlockForm form;
    std::string status;
    core::CurrentFlockForm readForm() const override { return form; }
    void showForm(const core::CurrentFlockForm& f) override { form = f; }
    int currentTab() const override { return form.tab; }
    void showTab(int tab) override { form.tab = tab; }
    void widenCurrentDiets(int) override {}
    void runCurrentCalc() override {}
    void showStatus(const std::string& text) override { status = text; }
};

TEST(MatrixWindowRoad, CaptionsAddANutrientTypeAPriceAndSaveForTheSession) {
    core::ScriptedPrompter prompter;
    core::MemoryClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    FakeMainWindow main;
    main.form.textCurrDiet = "3";
    DataModel& m = workspace.model();
    m.setStartupDefaults();
    avistrel::testing::fillFixtureMatrix(m);
    m.DietCount = 3;
    m.NutRestrict(2, kMin, 15) = 0.9;  // calcium, matrix nutrient 16
    core::prepareMatrixEditor(m, main.form);
    m.Lingafranca(0, 518) = "Edit Names";
    m.Lingafranca(0, 519) =
        "Edit prices, values and names here, then save them for the session or to the file";
    m.Lingafranca(0, 575) = "Price";
    avistrel::testing::useShippedEnglish(m);

    MatrixWindow window(workspace, main, core::kMatrixMode);
    EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
    EXPECT_EQ(window.Command1->text(), "Save Changes to File");
    EXPECT_TRUE(window.Command2->isEnabled()) << "View ING Restrict.";
    // The workbook import has no action and nothing fills its sheet list: disabled, and they say why.
    for (QWidget* idle :
         {static_cast<QWidget*>(window.CMDnewIng), static_cast<QWidget*>(window.ComboSheet)}) {
        EXPECT_FALSE(idle->isEnabled()) << idle->objectName().toStdString();
        EXPECT_EQ(idle->toolTip(), platform::notAvailable()) << idle->objectName().toStdString();
    }
    core::Grid& grid = window.editor.GridImport;
    EXPECT_EQ(grid.textMatrix(2, 0), "Soybean meal");
    EXPECT_EQ(grid.cellBackColour(3, 1), core::kShadedColumn);

    window.show();
    grid.select(0, 16, 0, 16);
    prompter.expectInput("What is the name of the new Nutrient?", "Phosphorus");
    window.Command5->click();
    grid.setTextMatrix(2, 1, "0.5");
    prompter.expectMessage("Current Value of Nutrient 0 is Ingredient Number 2 Soybean meal");
    emit window.GridImport->cellDoubleClicked(2, 0);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());

    // A price written in another number format than the one in force is refused with the cell's
    // caption and an example, and the editor stays open with nothing saved.
    grid.setTextMatrix(2, 1, "0,5");
    const double price = m.IngPrice(2);
    window.Command3->click();
    ASSERT_FALSE(prompter.shown().empty());
    const std::string refused = prompter.shown().back();
    EXPECT_NE(refused.find("In Price (Soybean meal), 0,5 "), std::string::npos) << refused;
    EXPECT_NE(refused.find("1,234.5"), std::string::npos) << refused;
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(m.IngPrice(2), price);
    EXPECT_EQ(m.NutName(16), "Calcium") << "nothing of the grid is saved";
    prompter.forget();

    grid.setTextMatrix(2, 1, "0.5");
    window.Command3->click();

    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(m.IngPrice(2), 0.5);
    EXPECT_EQ(m.NutName(16), "Phosphorus");
    EXPECT_EQ(m.NutRestrict(2, kMin, 16), 0.9) << "calcium's minimum moved with it";
    EXPECT_EQ(workspace.grids().GridCurrFeed.textMatrix(18, 0), "Phosphorus");
    EXPECT_FALSE(window.isVisible()) << "Save Changes closes the editor";
}

}  // namespace
}  // namespace avistrel::ui
