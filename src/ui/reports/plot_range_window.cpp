// The plot ranges window: the factors and ranges grid, the help text, ReCalc and Save.
#include "ui/reports/plot_range_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/data/text_ids.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

// Puts a ranges grid, its help text and the ReCalc and Save buttons on one window, all working on
// the single ranges object. Form_Load fills that object from the current feed grid for the study
// mode in force; ReCalc, or an edit of a factor cell, works the ranges out again, and Save hands
// them to core. Each of these paths ends in showHelp, so the text under the grid keeps up with the
// values.
PlotRangeWindow::PlotRangeWindow(core::Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    AV_NAMED(GridPlot, platform::GridView);
    ranges.GridPlot.setEditable(true);
    ranges.GridPlot.setColWidth(0, 1500);
    ranges.GridPlot.setColWidth(2, 1400);
    GridPlot->setGrid(&ranges.GridPlot);
    GridPlot->setMinimumHeight(200);
    AV_NAMED(RichTextBox1, QTextEdit);
    RichTextBox1->setReadOnly(true);
    AV_NAMED(Command1, QPushButton);
    AV_NAMED(Command2, QPushButton);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    buttons->addStretch();
    auto* page = new QVBoxLayout(this);
    page->addWidget(GridPlot);
    page->addLayout(buttons);
    page->addWidget(RichTextBox1);
    resize(760, 520);
    platform::followLanguage(*this, workspace.model(), captionMisses_)
        .captions(core::plotRangeCaptions())
        .title(kTextTitlePlotRange)
        .retranslate([this] {
            // The headings and the help are composed by core, not set as widget captions, so a
            // change of language has to write both again here.
            core::headPlotRanges(workspace_.model(), ranges);
            showHelp();
        })
        .apply();
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    platform::onCommand(workspace_, Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    platform::onCommand(workspace_, GridPlot, &platform::GridView::afterEdit, this,
                        [this](int r, int c) { GridPlot_AfterEdit(r, c); });
    typedData = new platform::TypedDataGuard(*this, workspace_, [this] { Command1_Click(); });
}

// Members are destroyed before the QWidget base deletes its child widgets, so the view must drop
// its pointer to ranges.GridPlot first.
PlotRangeWindow::~PlotRangeWindow() { GridPlot->setGrid(nullptr); }

void PlotRangeWindow::Form_Load() {
    // The study the main window last started decides the rows and the help.
    const int mode = workspace_.flockValues().PlotMode;
    core::plotRangesLoad(workspace_.model(), ranges, workspace_.grids().GridCurrFeed, mode,
                         workspace_.prompter());
    showHelp();
}

void PlotRangeWindow::showHelp() {
    RichTextBox1->setPlainText(qs(core::plotRangeHelp(workspace_.model(), ranges)));
}

void PlotRangeWindow::Command1_Click() {
    // Only a save that returns true marks the typed data as taken; after a refused or failed one
    // the guard still counts it as unsaved.
    if (core::plotRangesSave(workspace_.model(), ranges, workspace_.prompter())) typedData->taken();
    showHelp();
}

void PlotRangeWindow::Command2_Click() {
    core::plotRangesReCalc(workspace_.model(), ranges, workspace_.prompter());
    showHelp();
}

void PlotRangeWindow::GridPlot_AfterEdit(int row, int col) {
    // A factor typed in column 1 shows its ranges, and the help its examples, at once.
    if (col == 1 && (row == 1 || row == 4 || (row == 7 && ranges.feedIntake()))) {
        // An edit of row 4, column 1 gets here in either study, one of row 7 only in the
        // feed-intake study, and one of column 2 never does.
        core::plotRangesReCalc(workspace_.model(), ranges, workspace_.prompter());
        showHelp();
    }
}

}  // namespace avistrel::ui
