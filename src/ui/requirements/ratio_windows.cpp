// The two lysine-ratio windows.
#include "ui/requirements/ratio_windows.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

// Gives two windows a shared set of controls over one core::RatioWindow state: a list of sets, a
// ratio grid and a minimum grid. The base constructor makes the controls and the pop-up menu but
// attaches no grid, so a derived constructor first loads the state, then calls buildGrids and lays
// the controls out. User actions go to core functions that work on the state, which the grid views
// show directly. LysineRatioWindow writes the minimum grid into the model, and AARatioWindow saves
// a named set to the ratio file.
RatioWindowBase::RatioWindowBase(core::Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    AV_NAMED(Combo1, QComboBox);
    AV_NAMED(GridAA, platform::GridView);
    AV_NAMED(Grid2, platform::GridView);
    AV_NAMED(Command1, QPushButton);
    AV_NAMED(Label1, QLabel);
    AV_NAMED(Label2, QLabel);
    AV_NAMED(Label3, QLabel);
    AV_NAMED(Label4, QLabel);
    for (QLabel* l : {Label1, Label2, Label3, Label4}) l->setWordWrap(true);
    Popup1 = new QMenu("PopUp", this);
    Popup1->setObjectName("Popup1");
    CopyAll = Popup1->addAction(QString());
    aPaste = Popup1->addAction(QString());
    core::Clipboard& clipboard = workspace_.clipboard();
    // activeGrid_ is null until a grid has been pressed with the mouse, so the menu entries do
    // nothing before that.
    platform::onCommand(workspace_, CopyAll, &QAction::triggered, this, [this, &clipboard] {
        if (activeGrid_) core::copyAllToClipboard(*activeGrid_, clipboard);
    });
    platform::onCommand(workspace_, aPaste, &QAction::triggered, this, [this, &clipboard] {
        // 86 is the key code of V. Sent with kCtrlKey, it makes the menu entry paste through the
        // same core command as the keyboard.
        if (activeGrid_) core::PasteClipboardToGrid(*activeGrid_, 86, core::kCtrlKey, clipboard);
    });
    for (auto [view, grid] : {std::pair{GridAA, &state.GridAA}, std::pair{Grid2, &state.Grid2}}) {
        platform::onCommand(workspace_, view, &platform::GridView::mouseDown, this,
                            [this, grid = grid](int button, int, int, int) {
                                // Any button makes the pressed grid the active one, and button 2
                                // also opens the menu. popup() returns at once and the entry is
                                // chosen later, so the grid has to be remembered in a member.
                                activeGrid_ = grid;
                                if (button == 2) Popup1->popup(QCursor::pos());
                            });
    }
}

// The views are children deleted by QWidget after the state member is gone, so they must drop
// their pointers to its grids here.
RatioWindowBase::~RatioWindowBase() {
    GridAA->setGrid(nullptr);
    Grid2->setGrid(nullptr);
}

// Call this after the state is loaded: columnsWidth() measures the grid just attached, and the
// minimum width is taken from it.
void RatioWindowBase::buildGrids() {
    for (auto [view, grid] : {std::pair{GridAA, &state.GridAA}, std::pair{Grid2, &state.Grid2}}) {
        grid->setEditable(true);
        view->setGrid(grid);
        view->useSharedKeys(&workspace_.clipboard());
        view->setMinimumWidth(view->columnsWidth() + 30);
    }
}

// Runs at every change of language as well as at the start. The placeholder is what the list shows
// while no entry is selected.
void RatioWindowBase::relabel() {
    const DataModel& m = workspace_.model();
    Combo1->setPlaceholderText(qs(langText(m, kTextSelectLysineRatioSource)));
    CopyAll->setText(qs(langText(m, kTextCopyAll)));
    aPaste->setText(qs(langText(m, kTextPaste)));
    core::labelRatioGrids(m, state);
}

// Rebuilds the list from state.names, clearing it first because it runs again after each save and
// would otherwise double the entries. LysRatioSet counts from 1 and the list from 0: set 3 selects
// index 2, and 0 gives -1, which selects nothing.
void RatioWindowBase::listSets() {
    const QSignalBlocker quiet(Combo1);
    Combo1->clear();
    for (const std::string& name : state.names) Combo1->addItem(qs(name));
    Combo1->setCurrentIndex(workspace_.model().LysRatioSet - 1);
}

LysineRatioWindow::LysineRatioWindow(core::Workspace& workspace, QWidget* parent)
    : RatioWindowBase(workspace, parent) {
    setObjectName("LysineRatio");
    core::LysineRatioLoad(workspace_.model(), state);
    buildGrids();
    {
        const QSignalBlocker quiet(Combo1);
        for (const std::string& name : state.names) Combo1->addItem(qs(name));
        // Adding the first item to an empty list selects it; -1 undoes that, so the window opens
        // with the prompt showing and no set chosen.
        Combo1->setCurrentIndex(-1);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Combo1, 0, 1);
    layout->addWidget(Label4, 1, 0, 1, 2);
    layout->addWidget(GridAA, 2, 0, 1, 2);
    layout->addWidget(Label2, 3, 0, 1, 2);
    layout->addWidget(Grid2, 4, 0, 1, 2);
    layout->addWidget(Label3, 5, 0);
    layout->addWidget(Command1, 5, 1, Qt::AlignRight);
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::lysineRatioCaptions())
        .title(kTextTitleAminoRatios)
        .retranslate([this] { relabel(); })
        .apply();
    resize(GridAA->columnsWidth() + 60, 760);
    platform::onCommand(workspace_, Combo1, &QComboBox::activated, this,
                        [this](int position) { Combo1_Click(position); });
    platform::onCommand(workspace_, GridAA, &platform::GridView::afterEdit, this,
                        [this](int r, int c) { GridAA_AfterEdit(r, c); });
    platform::onCommand(workspace_, Grid2, &platform::GridView::cellDoubleClicked, this,
                        [this](int r, int c) { Grid2_DblClick(r, c); });
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    typedData = new platform::TypedDataGuard(*this, workspace_, [this] { Command1_Click(); });
}

void LysineRatioWindow::Combo1_Click(int position) {
    core::LysineRatioChoose(workspace_.model(), state, position);
}

// The edited cell is not passed on, so the core function has just the model and the state to work
// from.
void LysineRatioWindow::GridAA_AfterEdit(int, int) { core::LysineRatioGridAAEdit(workspace_.model(), state); }

// An empty text means there is nothing to tell about this cell, and no message appears.
void LysineRatioWindow::Grid2_DblClick(int row, int col) {
    const std::string text = core::ratioRestrictionText(workspace_.model(), row, col);
    if (!text.empty()) workspace_.prompter().message(text);
}

// Takes the minimums from Grid2, not the ratios in GridAA, so what the lower grid holds at this
// moment is what is written. The window stays open afterwards.
void LysineRatioWindow::Command1_Click() {
    core::UpdateRequirements(workspace_.model(), state.Grid2);
    typedData->taken();
}

AARatioWindow::AARatioWindow(core::Workspace& workspace, QWidget* parent)
    : RatioWindowBase(workspace, parent) {
    setObjectName("frmAARatio");
    AV_NAMED(Text1, QLineEdit);
    AV_NAMED(Command2, QPushButton);
    core::AARatioLoad(workspace_.model(), state);
    buildGrids();
    // Unlike LysineRatioWindow, which opens with no set chosen, this window starts on the model's
    // current set.
    listSets();
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Combo1, 0, 1);
    layout->addWidget(Label3, 1, 0);
    layout->addWidget(Text1, 1, 1);
    layout->addWidget(Label2, 2, 0, 1, 2);
    layout->addWidget(GridAA, 3, 0, 1, 2);
    layout->addWidget(Grid2, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons, 5, 0, 1, 2);
    // The base makes Label4 for both windows, but this layout has no place for it; left visible,
    // it would lie over the other controls in the corner.
    Label4->hide();
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::aaRatioCaptions())
        .title(kTextTitleNewRatioSet)
        .retranslate([this] { relabel(); })
        .apply();
    resize(GridAA->columnsWidth() + 60, 820);
    platform::onCommand(workspace_, Combo1, &QComboBox::activated, this,
                        [this](int position) { Combo1_Click(position); });
    platform::onCommand(workspace_, GridAA, &platform::GridView::afterEdit, this,
                        [this](int r, int c) { GridAA_AfterEdit(r, c); });
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    platform::onCommand(workspace_, Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    typedData = new platform::TypedDataGuard(*this, workspace_, [this] { Command1_Click(); });
}

void AARatioWindow::Combo1_Click(int position) { core::AARatioChoose(workspace_.model(), state, position); }

void AARatioWindow::GridAA_AfterEdit(int row, int col) {
    core::AARatioGridAAEdit(workspace_.model(), state, row, col);
}

void AARatioWindow::Command1_Click() {
    DataModel& m = workspace_.model();
    // The name is matched without regard to case, so the ratio file is found however its name is
    // written in the program folder.
    const std::filesystem::path file =
        findFileCaseInsensitive(std::filesystem::path(m.ProgramFolder), core::kRatioFileName);
    if (core::AARatioSave(m, state, Text1->text().toStdString(), file, workspace_.prompter()) ==
        core::RatioSaved::Saved) {
        // Reached just when the set was saved. Otherwise the typed data stays marked as unsaved
        // and the list is left alone; after a save the list is filled again from state.names.
        typedData->taken();
        listSets();
    }
}

// Saves nothing itself; typed data still unsaved is left to the guard, which asks as the window
// closes.
void AARatioWindow::Command2_Click() { close(); }

}  // namespace avistrel::ui
