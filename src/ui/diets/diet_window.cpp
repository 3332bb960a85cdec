// The diet window: the nutrient-defined diets and their transfer into the main window.
#include "ui/diets/diet_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/diet_file.h"
#include "core/grid/grid_commands.h"
#include "platform/qt/captions.h"
#include "platform/qt/qt_helpers.h"

namespace avistrel::ui {

using platform::qs;

DietWindow::DietWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("DietDisplay");
    setWindowTitle(qs("Kestovarn Feeds - Diet Display       " + workspace.model().LocationName));
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(SSTab1, QTabWidget);
    layout->addWidget(SSTab1);

    auto* nutrientTab = new QWidget;
    auto* grid = new QGridLayout(nutrientTab);
    AV_NAMED(Grid2, platform::GridView);
    Grid2->setGrid(&display.Grid2);
    display.Grid2.setEditable(true);
    grid->addWidget(Grid2, 0, 0, 8, 1);
    AV_NAMED(Command2, QPushButton);
    AV_NAMED(CmdSave, QPushButton);
    AV_NAMED(Command3, QPushButton);
    Command3->setToolTip("Use to import sets of diets from Excel");
    AV_NAMED(Command4, QPushButton);
    AV_NAMED(Command6, QPushButton);
    AV_NAMED(CmdClear, QPushButton);
    CmdClear->setToolTip("Clears Diets from Main Form before transfering Diets from this form.");
    AV_NAMED(Command5, QPushButton);
    AV_NAMED(Command1, QPushButton);
    int row = 0;
    for (QPushButton* b : {Command2, CmdSave, Command3, Command4, Command6, CmdClear, Command5, Command1})
        grid->addWidget(b, row++, 1);
    auto* note = new QLabel;
    note->setObjectName("LabelNumbers");
    grid->addWidget(note, 8, 0, 1, 2);
    SSTab1->addTab(nutrientTab, "Nutrient Based Diets & LP Restrictions");

    auto* ingredientTab = new QWidget;
    auto* ingLayout = new QVBoxLayout(ingredientTab);
    AV_NAMED(GridIngView, platform::GridView);
    GridIngView->setGrid(&GridIng);
    ingLayout->addWidget(GridIngView);
    SSTab1->addTab(ingredientTab, "Ingredient Based Diets");

    captionMisses_ = platform::applyCaptions(*this, core::dietDisplayCaptions());

    // Windows this one opens that the program does not hold yet.
    platform::markNotAvailable(Command6);
    platform::markNotAvailable(Command5);

    const bool otherTab = mainWindow.currentTab() != core::kCalibrationTab;
    Command2->setStyleSheet(otherTab ? "background-color: rgb(128, 255, 128)" : "");

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(CmdSave, &QPushButton::clicked, this, [this] { CmdSave_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(CmdClear, &QPushButton::clicked, this, [this] { CmdClear_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { hide(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { onTabChanged(tab); });
    connect(Grid2, &platform::GridView::keyDown, this, [this](int key, int shift) {
        // A diet number typed into the number column is the handler's to write, not an edit.
        if (display.Grid2.col() == 0 && key >= 49 && key <= 53) Grid2->consumeKey();
        Grid2_KeyDown(key, shift);
    });
    connect(Grid2, &platform::GridView::cellClicked, this, [this](int r, int c) {
        if (r == core::kShowLimitsRow && c == 0) core::showDietLimits(display, !display.limitsShown);
    });
    Grid2->useSharedKeys(&workspace.clipboard());
    resize(900, 500);
}

// The views outlive the grids they show (they go with the widget base), so they let go first.
DietWindow::~DietWindow() {
    Grid2->setGrid(nullptr);
    GridIngView->setGrid(nullptr);
}

void DietWindow::onTabChanged(int tab) {
    const bool ingredients = tab == 1;
    CmdClear->setVisible(!ingredients);
}

void DietWindow::Gridload() {
    core::withForm(mainWindow_, [&](core::CurrentFlockForm& form) {
        core::Gridload(workspace_.model(), display, workspace_.grids(), form);
    });
}

void DietWindow::Command2_Click() {
    Command2->setStyleSheet({});
    if (SSTab1->currentIndex() != 0) return;
    core::withForm(mainWindow_, [&](core::CurrentFlockForm& form) {
        core::openOtherFeedFiles(workspace_.model(), display, workspace_.grids(), form,
                                 workspace_.prompter());
    });
}

void DietWindow::CmdSave_Click() {
    if (SSTab1->currentIndex() != 0) return;
    core::saveDietsAs(workspace_.model(), display, workspace_.prompter());
}

void DietWindow::Command3_Click() {
    if (SSTab1->currentIndex() != 0) return;
    const std::optional<std::string> text = workspace_.clipboard().text();
    if (!text) return;
    const int dropped = core::importDietsFromClipboard(display, *text, dietFileDate());
    if (dropped > 0)
        workspace_.prompter().message(std::to_string(dropped) +
                                      " lines were not imported: the window holds 5 diets.");
}

void DietWindow::Command4_Click() {
    int width = 0;
    core::withForm(mainWindow_, [&](core::CurrentFlockForm& form) {
        width = core::loadAllDietsInOrder(workspace_.model(), display, workspace_.grids(), form);
    });
    if (width > 0) mainWindow_.widenCurrentDiets(width);
    close();
}

void DietWindow::CmdClear_Click() { core::clearDietsOnMainForm(workspace_.grids().GridCurrFeed); }

void DietWindow::Grid2_KeyDown(int key, int shift) {
    (void)shift;
    core::withForm(mainWindow_, [&](core::CurrentFlockForm& form) {
        core::dietNumberKey(workspace_.model(), display, workspace_.grids(), form, key, workspace_.prompter(),
                            dietFileDate());
    });
}

}  // namespace avistrel::ui
