// The daily amino-acid needs window and the limiting-amino-acid-by-day window.
#include "ui/requirements/amino_needs_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

// Shows amino-acid figures of the growth model in two windows: one has a grid for each sex with a
// box to switch between them, the other a single grid by day. Both constructors load their data
// first, using the number in the main form's Text6, and then bind the views to grids held as
// members of the window. The views therefore have to be unbound in the destructors. The language
// callbacks relabel the loaded data before handing it to the widgets.
AANeedsWindow::AANeedsWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName("frmAANeeds");
    // Loading comes first because the combo box position, the grids and the text of Label2 are all
    // taken from view.
    core::AANeedsLoad(workspace.model(), workspace.grids().GridCurrFeed,
                      TextToDouble(mainWindow.readForm().Text6), view);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    AV_NAMED(Label1, QLabel);
    AV_NAMED(Combo1, QComboBox);
    // Two empty entries hold the places: setCurrentIndex and the later setItemText calls work only
    // on items that exist. The language callback gives them their texts.
    Combo1->addItems({QString(), QString()});
    Combo1->setCurrentIndex(view.Combo1);
    top->addWidget(Label1);
    top->addWidget(Combo1);
    top->addStretch();
    layout->addLayout(top);
    AV_NAMED(GridMales, platform::GridView);
    AV_NAMED(GridFemales, platform::GridView);
    GridMales->setGrid(&view.GridMales);
    GridFemales->setGrid(&view.GridFemales);
    for (platform::GridView* g : {GridMales, GridFemales}) {
        // The amino acids' names as the current-diet grid holds them, shown in the language in use.
        g->setShownText([&workspace](int row, int col, const std::string& text) {
            // Only the heading row is translated, without its corner cell, so (0, 3) goes through
            // the name lookup while (0, 0) and (3, 3) are shown as stored.
            return row == 0 && col > 0 ? nutrientNameShown(workspace.model(), text) : text;
        });
        g->useSharedKeys(&workspace.clipboard());
        layout->addWidget(g, 1);
    }
    AV_NAMED(Label2, QLabel);
    layout->addWidget(Label2);
    platform::followLanguage(*this, workspace.model(), captionMisses_)
        .captions(core::aaNeedsCaptions())
        .title(kTextTitleAminoMinimums)
        .retranslate([this, &workspace] {
            const DataModel& m = workspace.model();
            // This has to precede the lines below, which copy view.Label2 to the label and make
            // the grids show their new headings.
            core::labelAANeeds(m, view);
            Label2->setText(qs(view.Label2));
            Combo1->setItemText(0, qs(langText(m, kTextMales)));
            Combo1->setItemText(1, qs(langText(m, kTextFemales)));
            GridMales->shownTextChanged();
            GridFemales->shownTextChanged();
        })
        .apply();
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so the
    // first grid has to be selected by a direct call.
    Combo1_Click(view.Combo1);
    // The width is the columns plus 60, capped at 1200: columns of 500 give 560, columns of 1500
    // give 1200.
    resize(std::min(GridMales->columnsWidth() + 60, 1200), 640);
    platform::onCommand(workspace, Combo1, &QComboBox::activated, this,
                        [this](int position) { Combo1_Click(position); });
}

// The grids are part of the view member, which is gone before the base class deletes the child
// widgets.
AANeedsWindow::~AANeedsWindow() {
    GridMales->setGrid(nullptr);
    GridFemales->setGrid(nullptr);
}

// Position 0 shows the males and every other value the females, so exactly one of the grids is
// switched on.
void AANeedsWindow::Combo1_Click(int position) {
    GridMales->setVisible(position == 0);
    GridFemales->setVisible(position != 0);
}

LimitingAAWindow::LimitingAAWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmDialog1");
    // The grid is filled before the view is bound to it and before the columns' width sets the
    // size of the dialog.
    core::LimitingAALoad(workspace.model(), TextToDouble(mainWindow.readForm().Text6), grid);
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(Text1, QPlainTextEdit);
    Text1->setReadOnly(true);
    Text1->setMaximumHeight(80);
    layout->addWidget(Text1);
    AV_NAMED(GridAA, platform::GridView);
    GridAA->setGrid(&grid);
    GridAA->useSharedKeys(&workspace.clipboard());
    layout->addWidget(GridAA, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AV_NAMED(OKButton, QPushButton, "OK");  // the same in every language
    AV_NAMED(CancelButton, QPushButton);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    platform::followLanguage(*this, workspace.model())
        .title(kTextTitleAminoValues)
        .retranslate([this, &workspace] {
            const DataModel& m = workspace.model();
            Text1->setPlainText(qs(langText(m, kTextLimitingAminoNote)));
            CancelButton->setText(qs(langText(m, kTextCancel)));
            core::labelLimitingAA(m, grid);
        })
        .apply();
    Popup1 = new platform::GridPopup(workspace.clipboard(), workspace.model(), this);
    Popup1->setObjectName("Popup1");
    // The popup gets the same grid object as the view, so its commands change the cells on
    // display.
    Popup1->attach(GridAA, &grid);
    // Both buttons merely close the dialog: nothing in this class writes the grid back to the
    // model.
    platform::onCommand(workspace, OKButton, &QPushButton::clicked, this, &QDialog::close);
    platform::onCommand(workspace, CancelButton, &QPushButton::clicked, this, &QDialog::close);
    // The height converts 310 points to pixels at 96 dots per inch: 310 * 96 / 72 is 413 in whole
    // numbers, plus 150 makes 563. The multiplication has to come first, as 96 / 72 alone would be
    // cut to 1.
    resize(std::max(GridAA->columnsWidth() + 60, 420), 310 * 96 / 72 + 150);
}

// Unbinds the view while the grid member still exists; the view itself is deleted later, with the
// dialog's children.
LimitingAAWindow::~LimitingAAWindow() { GridAA->setGrid(nullptr); }

}  // namespace avistrel::ui
