// The carcass-data window: four tabs over the grids its core fills.
#include "ui/flock/carcass_data_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/carcass_file.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

// Builds four tabs, each a view over a grid held in the data member, and leaves the loading and
// calculating to the core functions. The constructor first makes the widgets and sets the
// captions, then loads the data, and after that decides which buttons and which tab to show. Later
// the buttons run the core commands on the same data, and coming back to the window reloads the
// weights when they have gone stale.
CarcassDataWindow::CarcassDataWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                     int formMode, bool calibrationMode, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("CarcData");
    data.FormMode = formMode;
    data.calibrationMode = calibrationMode;
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(SSTab1, QTabWidget);
    layout->addWidget(SSTab1);
    // The tabs take their captions from the window's table.
    auto addGridTab = [&](platform::GridView*& view, const char* name, core::Grid& grid, QLabel* below) {
        auto* page = new QWidget;
        auto* box = new QVBoxLayout(page);
        view = new platform::GridView;
        view->setObjectName(name);
        view->setGrid(&grid);
        view->useSharedKeys(&workspace.clipboard());
        box->addWidget(view);
        if (below) box->addWidget(below);
        SSTab1->addTab(page, QString());
    };
    AV_NAMED(Label1, QLabel);
    AV_NAMED(Label3, QLabel);
    Label3->setWordWrap(true);
    AV_NAMED(Label2, QLabel);
    // The order of these calls fixes the tab indexes, 0 for GridCurrCarc up to 3 for GridDaily,
    // which data.tab refers to further down.
    addGridTab(GridCurrCarc, "GridCurrCarc", data.GridCurrCarc, Label1);
    addGridTab(GridOptCarc, "GridOptCarc", data.GridOptCarc, nullptr);
    addGridTab(GridbyAge, "GridbyAge", data.GridbyAge, Label3);
    addGridTab(GridDaily, "GridDaily", data.GridDaily, Label2);

    auto* buttons = new QHBoxLayout;
    AV_NAMED(Commandcal, QPushButton);
    AV_NAMED(Option1, QPushButton);
    AV_NAMED(Savex, QPushButton);
    buttons->addWidget(Commandcal);
    buttons->addWidget(Option1);
    buttons->addStretch();
    buttons->addWidget(Savex);
    layout->addLayout(buttons);
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::carcassDataCaptions(), SSTab1)
        .title(kTextTitleCarcassData)
        .retranslate([this] {
            core::labelCarcassData(workspace_.model(), data);
            Label2->setText(qs(data.Label2));
        })
        .apply();

    const core::CurrentFlockForm form = mainWindow.readForm();
    core::loadCarcassData(workspace.model(), data, form.Text6, workspace.prompter());
    // The retranslate step set this label before the load; it is set again to show the text as the
    // load left it.
    Label2->setText(qs(data.Label2));
    // The two calibration buttons need both a load that succeeded and the calibration mode; with
    // either missing they stay hidden.
    Commandcal->setVisible(data.loaded && calibrationMode);
    Option1->setVisible(data.loaded && calibrationMode);
    SSTab1->setCurrentIndex(data.tab);

    platform::onCommand(workspace_, Commandcal, &QPushButton::clicked, this, [this] { Commandcal_Click(); });
    platform::onCommand(workspace_, Option1, &QPushButton::clicked, this, [this] { Option1_Click(); });
    platform::onCommand(workspace_, Savex, &QPushButton::clicked, this, [this] { Savex_Click(); });
    resize(calibrationMode ? 900 : 720, 560);
}

// The grids belong to the data member, which is destroyed before the base class deletes the child
// views. Detaching here keeps a view from pointing at a grid that is gone.
CarcassDataWindow::~CarcassDataWindow() {
    for (platform::GridView* view : {GridCurrCarc, GridOptCarc, GridbyAge, GridDaily}) view->setGrid(nullptr);
}

void CarcassDataWindow::Commandcal_Click() {
    platform::BusyCursor busy;
    core::Commandcal_Click(workspace_.model(), data, workspace_.prompter());
}

void CarcassDataWindow::Option1_Click() {
    workspace_.prompter().message(core::recalibrationInstructions(workspace_.model()));
}

void CarcassDataWindow::Savex_Click() { SaveCarcassFile(workspace_.model(), workspace_.prompter()); }

void CarcassDataWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A Current Calc run while the window stood behind changes the weights it shows.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        core::carcassWeightsStale(workspace_.model(), data))
        core::loadwts(workspace_.model(), data, TextToDouble(mainWindow_.readForm().Text6));
}

}  // namespace avistrel::ui
