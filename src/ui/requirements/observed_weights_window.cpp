// The observed-weights dialog.
#include "ui/requirements/observed_weights_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/calib_inputs_file.h"
#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

// Lets the user type or paste observed weights into a grid owned by the window and hands them to
// the model on saving. The constructor fills Grid1 from the model before the view is sized to its
// columns, and the view, the pop-up menu and the key handler then all work on that same grid.
// Saving runs in two steps, from the grid into the model and from the model into storage, and
// leaves the window open behind the main window.
ObservedWeightsWindow::ObservedWeightsWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                             QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("frmCalibWts");
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(Label1, QLabel);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    AV_NAMED(Grid1View, platform::GridView);
    Grid1.setEditable(true);
    core::CalibWtsFormLoad(Grid1, workspace_.model());
    Grid1View->setGrid(&Grid1);
    Grid1View->useSharedKeys(&workspace_.clipboard());
    layout->addWidget(Grid1View, 1);
    AV_NAMED(Command1, QPushButton);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    // Every heading and the widest grid show whole.
    resize(std::max(Grid1View->columnsWidth() + 40, 480), 420);

    Popup1 = new platform::GridPopup(workspace_.clipboard(), workspace_.model(), this);
    Popup1->setObjectName("Popup1");
    Popup1->attach(Grid1View, &Grid1);

    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::observedWeightsCaptions())
        .title(kTextTitleCalibrationWeights)
        .retranslate([this] { core::labelObservedWeights(workspace_.model(), Grid1); })
        .apply();

    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    platform::onCommand(workspace_, Grid1View, &platform::GridView::keyDown, this,
                        [this](int key, int shift) { Grid1_KeyDown(key, shift); });
    typedData = new platform::TypedDataGuard(*this, workspace_, [this] { Command1_Click(); });
}

// Grid1 is a member and is gone before QWidget deletes the child view, so the view is detached
// while the grid still exists.
ObservedWeightsWindow::~ObservedWeightsWindow() { Grid1View->setGrid(nullptr); }

void ObservedWeightsWindow::Grid1_KeyDown(int key, int shift) {
    constexpr int kKeyC = 67, kKeyV = 86;
    if (key != kKeyC && key != kKeyV) return;
    // The letters act alone as well as with Ctrl; the shared keys must not act a second time.
    Grid1View->consumeKey();
    // The core commands are given kCtrlKey whatever was held down, so V alone (86) pastes just as
    // Ctrl+V does; the shift that came in plays no part.
    if (key == kKeyV)
        core::PasteClipboardToGrid(Grid1, kKeyV, core::kCtrlKey, workspace_.clipboard());
    else
        core::GridKeyDown(Grid1, kKeyC, core::kCtrlKey, workspace_.clipboard());
    (void)shift;
}

// The grid has to reach the model first, because storeObservedWeights is given the model and not
// the grid.
void ObservedWeightsWindow::Command1_Click() {
    core::CalibWtsSave(Grid1, workspace_.model());
    // Kept with the location, so that they come back when it is opened again.
    const SaveResult kept = storeObservedWeights(workspace_.model());
    // On a failure the model already has the weights, but taken() is not called, so the guard
    // still treats them as unsaved. The main window comes forward either way.
    if (kept.status == SaveResult::Status::Failed)
        workspace_.prompter().message(toldText(workspace_.model(), kept.told, kept.message));
    else
        typedData->taken();
    mainWindow_.bringForward();
}

}  // namespace avistrel::ui
