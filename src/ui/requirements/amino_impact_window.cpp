// The amino-acid impact study window.
#include "ui/requirements/amino_impact_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/workspace/main_form.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

// Runs the amino-acid impact study while the window is being built and shows its two result grids
// on two tabs. The constructor takes its inputs from the main form and the current feed grid, runs
// the study, reports a failure, and only then binds the views. The results stay in the study
// member, which the views point into and both commands read. Command1 passes the highlighted
// columns on to the current feed grid, and a double click shows the text belonging to a cell.
AminoImpactWindow::AminoImpactWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    setObjectName("frmAminoAcids");
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(SSTab1, QTabWidget);
    layout->addWidget(SSTab1, 1);
    auto* first = new QWidget;
    auto* firstLayout = new QVBoxLayout(first);
    AV_NAMED(Label1, QLabel);
    Label1->setWordWrap(true);
    AV_NAMED(GridAAMin, platform::GridView);
    AV_NAMED(Command1, QPushButton);
    firstLayout->addWidget(Label1);
    firstLayout->addWidget(GridAAMin, 1);
    firstLayout->addWidget(Command1, 0, Qt::AlignRight);
    auto* second = new QWidget;
    auto* secondLayout = new QVBoxLayout(second);
    AV_NAMED(Label2, QLabel);
    Label2->setWordWrap(true);
    AV_NAMED(Grid1, platform::GridView);
    secondLayout->addWidget(Label2);
    secondLayout->addWidget(Grid1, 1);
    SSTab1->addTab(first, QString());
    SSTab1->addTab(second, QString());
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::aminoImpactCaptions(), SSTab1)
        .title(kTextTitleAminoImpacts)
        .retranslate([this] {
            // The study's own labels are renewed before the views are told to refresh, so that
            // they pick up the new texts.
            core::labelAminoImpact(workspace_.model(), study);
            for (platform::GridView* view : {GridAAMin, Grid1})
                if (view) view->shownTextChanged();
        })
        .apply();

    const core::CurrentFlockForm form = mainWindow.readForm();
    // The last input is true only when the main form's cost choice is least cost.
    const core::ImpactInputs in{workspace_.grids().GridCurrFeed, form.textCurrLivewt,
                                form.costChoice == core::kLeastCost};
    {
        // The block limits the busy cursor to the run itself: it is gone before a message below
        // can wait for the user. The progress number is ignored, since the callback only keeps the
        // window repainting.
        const platform::BusyCursor busy;
        platform::RepaintThrottle repaint;
        started = core::runAminoImpact(workspace_.model(), workspace_.formulation(), in, study,
                                       [&](int) { repaint(); });
    }
    // At most one message appears: the missing calculation comes first, and the study's failure
    // text is asked for only if the run got past that point. Either way the window is still
    // completed, so the grids are bound even after a failure.
    if (started == core::ImpactStart::NoCurrentCalc) {
        workspace_.prompter().message(langText(workspace_.model(), kTextNoCurrentCalcYet));
    } else if (const std::string failed = core::impactFailureText(workspace_.model(), study);
               !failed.empty()) {
        workspace_.prompter().message(failed);
    }
    for (auto [view, grid] : {std::pair{GridAAMin, &study.GridAAMin}, std::pair{Grid1, &study.Grid1}}) {
        // The nutrients' names as the current-diet grid holds them, shown in the language in use.
        view->setShownText([this](int, int col, const std::string& text) {
            return col == 0 ? nutrientNameShown(workspace_.model(), text) : text;
        });
        view->setGrid(grid);
        view->useSharedKeys(&workspace_.clipboard());
    }
    // The width follows the columns, so the grid must be bound by now. Columns of 700 pixels give
    // 780, while columns of 400 give the minimum of 640.
    resize(std::max(GridAAMin->columnsWidth() + 80, 640), 560);
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    platform::onCommand(workspace_, GridAAMin, &platform::GridView::cellDoubleClicked, this,
                        [this](int r, int c) { GridAAMin_DblClick(r, c); });
}

// The study member is destroyed after this body but before the QWidget base deletes the child
// views. Without the unbinding the views would briefly hold pointers to grids that no longer
// exist.
AminoImpactWindow::~AminoImpactWindow() {
    GridAAMin->setGrid(nullptr);
    Grid1->setGrid(nullptr);
}

// A selection made from right to left has its start column above its end column, so the two are
// put in order first: col 5 with colSel 3 transfers columns 3 to 5.
void AminoImpactWindow::Command1_Click() {
    const core::Grid& g = study.GridAAMin;
    core::transferImpactDiets(workspace_.model(), study, workspace_.grids().GridCurrFeed,
                              std::min(g.col(), g.colSel()), std::max(g.col(), g.colSel()));
}

// An empty text means the cell has nothing to explain, and no message is shown.
void AminoImpactWindow::GridAAMin_DblClick(int row, int col) {
    const std::string text = core::impactRequirementText(workspace_.model(), study, row, col);
    if (!text.empty()) workspace_.prompter().message(text);
}

}  // namespace avistrel::ui
