// Every change of the model, by any command or window, is found where the model changes: the parts
// it changed become unsaved work, and the windows open on them follow. Running a calculation on a
// location nobody changed leaves nothing unsaved.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "core/diets/nutrient_restrictions.h"
#include "support/fresh_install.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/flock/flock_commands.h"
#include "ui/flock/optimisation_limits_windows.h"

namespace avistrel::ui {
namespace {

using core::ModelPart;
using core::ModelParts;
using testing::FreshInstall;

std::vector<std::string> cells(const core::Grid& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) out.push_back(g.textMatrix(r, c));
    return out;
}

std::string partsText(ModelParts parts) {
    static const char* const names[] = {
        "Matrix",       "NutrientRestrictions", "IngredientRestrictions", "Diets",       "Units",
        "EnzymeTopOff", "CalibrationNumbers",   "CarcassParts",           "Calibration", "Costs"};
    std::string text;
    for (int p = 0; p < core::kModelParts; ++p)
        if (parts.has(static_cast<ModelPart>(p))) text += std::string(text.empty() ? "" : " ") + names[p];
    return text.empty() ? "nothing" : text;
}

TEST(ModelChangesRoad, EveryCommandThatChangesTheModelLeavesItsPartsUnsavedAndNothingElse) {
    FreshInstall s("changes");
    s.runDemoCurrentCalc();
    MainWindow& w = *s.window;
    core::Workspace& ws = s.workspace;

    struct Case {
        const char* what;
        std::function<void()> act;
        ModelParts unsaved;
    };
    const int lysineRow = [&] {
        const core::Grid& g = ws.grids().GridCurrFeed;
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, 0).rfind("Lysine", 0) == 0) return r;
        return -1;
    }();
    ASSERT_GT(lysineRow, 0);
    const std::vector<Case> cases = {
        {"Current Calc on the location as read", [&] { w.Command1->click(); }, {}},
        {"Current Calc twice",
         [&] {
             w.Command1->click();
             w.Command1->click();
         },
         {}},
        {"a diet's lysine typed in the diet grid",
         [&] {
             ws.grids().GridCurrFeed.setTextMatrix(lysineRow, 1, "1.3");
             emit w.GridCurrFeed->afterEdit(lysineRow, 1);
         },
         {ModelPart::NutrientRestrictions}},
        {"the diets' values made their minimums",
         [&] { w.Commandrequirements->click(); },
         {ModelPart::NutrientRestrictions}},
        {"a milling and hauling cost",
         [&] {
             MillHaulWindow* mill = w.flockCommands->MillHaul_Click();
             mill->Text1->setText("17.5");
             mill->Command1->click();
         },
         {ModelPart::Costs}},
    };
    for (const Case& c : cases) {
        s.choose("DemoFarm");  // read again: nothing unsaved
        ws.settle();
        ASSERT_TRUE(ws.changes().unsaved().empty()) << c.what << ": " << partsText(ws.changes().unsaved());
        c.act();
        ws.settle();
        EXPECT_EQ(partsText(ws.changes().unsaved()), partsText(c.unsaved)) << c.what;
    }
}

TEST(ModelChangesRoad, AnOpenEditorWithoutEditsShowsWhatAnotherCommandChanged) {
    FreshInstall s("changes_follow");
    s.runDemoCurrentCalc();
    MainWindow& w = *s.window;
    core::Workspace& ws = s.workspace;
    NutrientEditorWindow& editor = NutrientEditorWindow::open(ws, w, &w);
    const std::vector<std::string> before = cells(editor.editor.NUTS);

    w.Commandrequirements->click();  // the diets' values become their minimums
    ws.settle();

    core::NutrientEditor fresh;
    core::loadNutrientEditor(ws.model(), fresh, w.textCurrDiet->text().toStdString());
    EXPECT_NE(cells(editor.editor.NUTS), before);
    EXPECT_EQ(cells(editor.editor.NUTS), cells(fresh.NUTS));
    editor.close();
}

}  // namespace
}  // namespace avistrel::ui
