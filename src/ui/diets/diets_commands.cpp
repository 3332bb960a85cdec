// The main window's commands that open the diet and restriction editors.
#include "ui/diets/diets_commands.h"

#include <QPushButton>

#include "platform/qt/qt_helpers.h"
#include "ui/diets/enzyme_set_up_window.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {

DietsCommands::DietsCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    const std::pair<QPushButton*, void (DietsCommands::*)()> buttons[] = {
        {window.CmdDiet1, &DietsCommands::CmdDiet1_Click},
        {window.CMDDiet2, &DietsCommands::CMDDiet2_Click},
        {window.CommandRest1, &DietsCommands::CommandRest1_Click},
        {window.CommandEnzyme2, &DietsCommands::CommandEnzyme2_Click},
    };
    for (const auto& [button, handler] : buttons) {
        platform::markAvailable(button);
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    }
}

void DietsCommands::CmdDiet1_Click() { NutrientEditorWindow::open(workspace_, window_, &window_); }

void DietsCommands::CMDDiet2_Click() { NutrientEditorWindow::open(workspace_, window_, &window_); }

void DietsCommands::CommandRest1_Click() {
    IngredientRestrictionWindow::reopen(workspace_, window_, &window_);
}

void DietsCommands::CommandEnzyme2_Click() { EnzymeSetUpWindow::open(workspace_, window_, &window_); }

}  // namespace avistrel::ui
