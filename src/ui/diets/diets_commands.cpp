// The main window's commands that open the diet and restriction windows: the nutrient and
// ingredient limits, the enzyme top-off, the shadow prices, the ingredient list and the breakdowns.
#include "ui/diets/diets_commands.h"

#include <QPushButton>
#include <string>

#include "core/data/text_ids.h"
#include "core/diets/ingredient_list.h"
#include "core/main_window/grid_events.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_opening.h"
#include "ui/diets/breakdown_window.h"
#include "ui/diets/diet_window.h"
#include "ui/diets/enzyme_set_up_window.h"
#include "ui/diets/ingredient_list_window.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/diets/shadow_window.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {

// Connects seven of the main window's buttons to handlers that open the diet windows on the shared
// workspace. The object is a Qt child of the main window and is deleted with it. Most handlers
// only open a window, but two carry data further: an ingredient chosen in the list goes on to the
// diet window, and the cost breakdown is worked out first and then handed to the breakdown window.
// Open windows are looked up by type when needed, so no pointer to one is kept here.
DietsCommands::DietsCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    const std::pair<QPushButton*, void (DietsCommands::*)()> buttons[] = {
        {window.CmdDiet1, &DietsCommands::CmdDiet1_Click},
        {window.CMDDiet2, &DietsCommands::CMDDiet2_Click},
        {window.CommandRest1, &DietsCommands::CommandRest1_Click},
        {window.CommandEnzyme2, &DietsCommands::CommandEnzyme2_Click},
        {window.CmdAdjust, &DietsCommands::CmdAdjust_Click},
    };
    for (const auto& [button, handler] : buttons) {
        platform::markAvailable(button);
        // handler refers into the local table, which is gone once the constructor returns, so the
        // lambda keeps its own copy of the member pointer in h.
        connect(button, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
    }
    platform::markAvailable(window.commandShadow);
    platform::markAvailable(window.Command18);
    connect(window.commandShadow, &QPushButton::clicked, this, [this] { commandShadow_Click(); });
    connect(window.Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });
}

void DietsCommands::CmdDiet1_Click() { NutrientEditorWindow::open(workspace_, window_, &window_); }

void DietsCommands::CMDDiet2_Click() { NutrientEditorWindow::open(workspace_, window_, &window_); }

void DietsCommands::CmdAdjust_Click() {
    core::MainGrids& g = workspace_.grids();
    // Both widths are noted on each click, even when no diet can be broken down and no window
    // opens.
    window_.ColWidthFormula = g.Gridformula.colWidth(1);
    window_.ColWidthCurrFeed = g.GridCurrFeed.colWidth(0);
    // The selected diet's cost, broken down by the ingredients of its least-cost formula.
    if (const auto diet = core::formulationByDiet(g, workspace_.model())) {
        // Row 2 and the diet's number as column name the cell that is explained again after a
        // change of language: for diet 3 that is cell (2, 3).
        showBreakdown(*diet, 2, diet->diet, "", kTextFormulationByDiet);
        // The lookup has to follow showBreakdown, which makes the window if there is none.
        breakdownWindow()->Command1_Click();
    }
}

void DietsCommands::CommandRest1_Click() {
    IngredientRestrictionWindow::reopen(workspace_, window_, &window_);
}

void DietsCommands::CommandEnzyme2_Click() { EnzymeSetUpWindow::open(workspace_, window_, &window_); }

void DietsCommands::commandShadow_Click() {
    // A refusal carries the text to show and ends the command before a window is opened or
    // renewed.
    if (auto refusal = core::shadowPricesRefusal(workspace_.model())) {
        workspace_.prompter().message(*refusal);
        return;
    }
    // The table is filled when the window opens; a window still open from an earlier run is renewed.
    platform::openWindowAfresh<ShadowWindow>(
        window_, [&](QWidget* parent) { return new ShadowWindow(workspace_, parent); });
}

void DietsCommands::Command18_Click() {
    platform::openWindow<IngredientListWindow>(window_, [&](QWidget* parent) {
        auto* list = new IngredientListWindow(workspace_, window_, parent);
        // Chosen while another tab than the test-ingredient tab shows: for the diet window's feeds.
        connect(list, &IngredientListWindow::ingredientChosen, this, [this](int ingredient) {
            // The diet window is looked up at the moment of the choice, as it may have been opened
            // or closed since the list appeared; without one the choice is dropped.
            if (DietWindow* diets = window_.currentFlock->dietWindow()) diets->takeIngredient(ingredient);
        });
        return list;
    });
}

void DietsCommands::showBreakdown(const core::CurrFeedDoubleClick& first, int row, int col,
                                  const std::string& weightUnit, int title) {
    BreakdownWindow& breakdown = platform::keepWindow<BreakdownWindow>(
        window_, [&](QWidget* parent) { return new BreakdownWindow(workspace_, parent); });
    // The window calls this again after showBreakdown has returned, so everything is captured by
    // value and nothing refers to the parameters.
    auto explain = [this, row, col, weightUnit, kind = first.kind, text = first.text] {
        const core::CurrFeedDoubleClick again =
            core::currFeedDoubleClick(workspace_.grids(), workspace_.model(), row, col, weightUnit);
        // The cell may have changed its content by then. If its kind is no longer the one first
        // explained, the first text stays, in its old language, instead of an explanation of
        // something else under the same title.
        return again.kind == kind ? again.text : text;
    };
    breakdown.showRequest(first.diet, first.nutrient, explain, title);
    platform::present(breakdown, &window_);
}

ShadowWindow* DietsCommands::shadowWindow() const { return platform::openWindowOf<ShadowWindow>(); }

IngredientListWindow* DietsCommands::ingredientList() const {
    return platform::openWindowOf<IngredientListWindow>();
}

BreakdownWindow* DietsCommands::breakdownWindow() const { return platform::openWindowOf<BreakdownWindow>(); }

}  // namespace avistrel::ui
