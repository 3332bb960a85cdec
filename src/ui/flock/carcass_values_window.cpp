// The carcass values dialog: two tabs over the part grid and the cut calibration grid.
#include "ui/flock/carcass_values_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

// Edits carcass parts and cut calibration in two grids that share one dialog state. The
// constructor loads that state before building the widgets, since several of them take their first
// values from it. Edits in the grids set edited_, which the editor guard reads to know whether
// there is something to lose. The buttons that save, accept or cancel ask the guard first, run
// their core command, then set finished_ and close, and closeEvent uses that flag to tell such a
// close from one by the window frame.
CarcassValuesWindow::CarcassValuesWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("FrmCarcVal");
    DataModel& m = workspace.model();
    core::loadCarcassValues(m, dialog, m.CarcMode(0) == 1);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    AV_NAMED(LabelCarcValue, QLabel);
    top->addWidget(LabelCarcValue);
    AV_NAMED(ComboCarcValue, QComboBox);
    // The two items start empty and get their words in the retranslate step. Their order carries
    // the meaning: index 0 is true and index 1 is false, here and wherever the index is set or
    // read.
    ComboCarcValue->addItems({QString(), QString()});
    ComboCarcValue->setCurrentIndex(dialog.valueChoice ? 0 : 1);
    top->addWidget(ComboCarcValue);
    top->addStretch();
    AV_NAMED(Option1, QPushButton);
    top->addWidget(Option1);
    layout->addLayout(top);

    AV_NAMED(SSTab1, QTabWidget);
    layout->addWidget(SSTab1);
    auto* definition = new QWidget;
    auto* defBox = new QVBoxLayout(definition);
    AV_NAMED(GridParts, platform::GridView);
    GridParts->setGrid(&dialog.GridParts);
    GridParts->useSharedKeys(&workspace.clipboard());
    // The member cells read in the language chosen; what they hold, and the carcass files, keep the
    // body parts' own names.
    GridParts->setShownText([this](int row, int col, const std::string& text) {
        // Row 0 and columns 0 and 1 pass through unchanged: the text at row 1, column 2 is
        // translated, while row 0, column 2 and row 1, column 1 show what they hold.
        return row >= 1 && col >= 2 ? partNameShown(workspace_.model(), text) : text;
    });
    defBox->addWidget(GridParts);
    // The member cells take the names of these cuts.
    AV_NAMED(LabelCuts, QLabel);
    LabelCuts->setWordWrap(true);
    defBox->addWidget(LabelCuts);
    SSTab1->addTab(definition, QString());

    auto* calibration = new QWidget;
    auto* calBox = new QVBoxLayout(calibration);
    AV_NAMED(GridCalib, platform::GridView);
    GridCalib->setGrid(&dialog.GridCalib);
    GridCalib->useSharedKeys(&workspace.clipboard());
    calBox->addWidget(GridCalib);
    AV_NAMED(Command1, QPushButton);
    calBox->addWidget(Command1, 0, Qt::AlignLeft);
    SSTab1->addTab(calibration, QString());

    auto* buttons = new QHBoxLayout;
    AV_NAMED(CommandOpen, QPushButton);
    AV_NAMED(CommandSave, QPushButton);
    AV_NAMED(CommandTemp, QPushButton);
    AV_NAMED(CmdAccept, QPushButton);
    AV_NAMED(CmdCancel, QPushButton);
    AV_NAMED(CommandCancel, QPushButton);
    for (QPushButton* b : {CommandOpen, CommandSave, CommandTemp}) buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {CmdAccept, CmdCancel, CommandCancel}) buttons->addWidget(b);
    layout->addLayout(buttons);
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::carcassValuesCaptions(), SSTab1)
        .title(kTextTitleCarcassValues)
        .retranslate([this] {
            const DataModel& model = workspace_.model();
            ComboCarcValue->setItemText(0, qs(langText(model, kTextTrue)));
            ComboCarcValue->setItemText(1, qs(langText(model, kTextFalse)));
            LabelCuts->setText(qs(core::carcassCutsText(model, dialog)));
            core::labelCarcassValues(model, dialog);
            GridParts->shownTextChanged();
            GridCalib->shownTextChanged();
        })
        .apply();
    // Accept stays hidden until a calibration run in Command1_Click brings it out.
    CmdAccept->setVisible(false);
    CmdCancel->setVisible(dialog.acceptShown);

    // Qt sends activated when the user picks an item, not when code calls setCurrentIndex, so
    // load() and CommandOpen_Click can set the box without running this handler.
    platform::onCommand(workspace_, ComboCarcValue, &QComboBox::activated, this,
                        [this](int i) { ComboCarcValue_Click(i); });
    platform::onCommand(workspace_, CommandOpen, &QPushButton::clicked, this,
                        [this] { CommandOpen_Click(); });
    platform::onCommand(workspace_, CommandSave, &QPushButton::clicked, this,
                        [this] { CommandSave_Click(); });
    platform::onCommand(workspace_, CommandTemp, &QPushButton::clicked, this,
                        [this] { CommandTemp_Click(); });
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    platform::onCommand(workspace_, CmdAccept, &QPushButton::clicked, this, [this] { CmdAccept_Click(); });
    platform::onCommand(workspace_, CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    platform::onCommand(workspace_, CommandCancel, &QPushButton::clicked, this,
                        [this] { CommandCancel_Click(); });
    platform::onCommand(workspace_, Option1, &QPushButton::clicked, this, [this] { Option1_Click(); });
    for (platform::GridView* grid : {GridParts, GridCalib}) {
        platform::onCommand(workspace_, grid, &platform::GridView::afterEdit, this,
                            [this](int, int) { edited_ = true; });
        platform::onCommand(workspace_, grid, &platform::GridView::keyDown, this, [this](int key, int shift) {
            // Paste, Delete and cut change cells from the keyboard, so they count as edits here;
            // other keys, such as those for copying, leave the flag alone. The key is not
            // consumed.
            if (core::isPasteKey(key, shift) || key == 46 /* Delete */ ||
                (shift == core::kCtrlKey && key == core::kKeyX))
                edited_ = true;
        });
    }
    // Made after the language step because it takes the window title, which is set there. The
    // three callbacks tell the guard whether there are edits, how to load afresh and how to save.
    guard = new platform::EditorGuard(
        *this, workspace, {core::ModelPart::CarcassParts},
        {[this] { return edited_; }, [this] { load(); }, [this] { return saveForSession(); }},
        windowTitle().toStdString());
    resize(1000, 520);
}

// Brings the dialog state back to what the model holds and drops the edits, so the combo box and
// the cut names, which are copies of that state, have to be set again too.
void CarcassValuesWindow::load() {
    DataModel& m = workspace_.model();
    core::loadCarcassValues(m, dialog, m.CarcMode(0) == 1);
    ComboCarcValue->setCurrentIndex(dialog.valueChoice ? 0 : 1);
    LabelCuts->setText(qs(core::carcassCutsText(m, dialog)));
    edited_ = false;
}

bool CarcassValuesWindow::saveForSession() {
    if (!guard->mayWrite()) return false;
    // A refused save returns before any flag changes, so the edits still count as unsaved and the
    // window stays open.
    if (!core::CommandTemp_Click(workspace_.model(), dialog, workspace_.prompter())) return false;
    edited_ = false;
    // Set here as well as in finish(), because the guard can call this function directly; a close
    // that follows then neither asks about edits nor runs closeCarcassValues.
    finished_ = true;
    guard->saved();
    return true;
}

// Both grids live in the dialog member, which is destroyed before the child views are, so the
// views are detached first.
CarcassValuesWindow::~CarcassValuesWindow() {
    GridParts->setGrid(nullptr);
    GridCalib->setGrid(nullptr);
}

void CarcassValuesWindow::ComboCarcValue_Click(int index) {
    dialog.valueChoice = index == 0;
    // The choice goes into the model at once, without waiting for a save.
    workspace_.model().CarcValueOn = dialog.valueChoice;
}

void CarcassValuesWindow::CommandOpen_Click() {
    core::openCarcassSet(workspace_.model(), dialog, workspace_.prompter());
    // The opened set may carry another value choice, so the box is matched to the dialog state
    // again.
    ComboCarcValue->setCurrentIndex(dialog.valueChoice ? 0 : 1);
}

void CarcassValuesWindow::CommandSave_Click() {
    if (!guard->mayWrite()) return;
    // When the core command reports false, the window stays open and edited_ keeps its value.
    if (!core::CommandSave_Click(workspace_.model(), dialog, SSTab1->currentIndex(), workspace_.prompter()))
        return;
    edited_ = false;
    guard->saved({core::ModelPart::CarcassParts});
    finish(false);
}

void CarcassValuesWindow::CommandTemp_Click() {
    if (saveForSession()) finish(false);
}

void CarcassValuesWindow::Command1_Click() {
    platform::BusyCursor busy;
    // The button follows dialog.acceptShown when the calibration reports success; otherwise it
    // stays as it was.
    if (core::runCutCalibration(workspace_.model(), dialog, mainWindow_.readForm().TextCurrFG,
                                workspace_.prompter()))
        CmdAccept->setVisible(dialog.acceptShown);
}

void CarcassValuesWindow::CmdAccept_Click() {
    if (!guard->mayWrite()) return;
    core::CmdAccept_Click(workspace_.model(), dialog, SSTab1->currentIndex(), workspace_.prompter());
    edited_ = false;
    guard->saved();
    finish(false);
}

// Cancel puts back the parts as this window found them: never over what another window saved since
// (without edits the window takes that as what it found; with edits it asks first).
void CarcassValuesWindow::CmdCancel_Click() {
    if (!guard->mayWrite()) return;
    finish(true);
}

void CarcassValuesWindow::CommandCancel_Click() {
    if (!guard->mayWrite()) return;
    // This button has its own core command in place of restoreCarcassValues, so it sets finished_
    // and closes by itself and does not go through finish().
    core::CommandCancel_Click(workspace_.model(), dialog);
    finished_ = true;
    close();
}

void CarcassValuesWindow::Option1_Click() {
    workspace_.prompter().message(
        core::carcassValuesInstructions(workspace_.model(), SSTab1->currentIndex()));
}

void CarcassValuesWindow::finish(bool restore) {
    if (restore) core::restoreCarcassValues(workspace_.model(), dialog);
    // Must come before close(), which runs closeEvent before it returns; with the flag still
    // false, closeEvent would ask the guard and run closeCarcassValues after the command had
    // already dealt with the parts.
    finished_ = true;
    close();
}

void CarcassValuesWindow::closeEvent(QCloseEvent* event) {
    // Parts typed and not saved are asked about; Cancel keeps the dialog open with them.
    platform::runCommand(workspace_, this, [&] {
        // With finished_ set, both steps are skipped and the window just closes. Otherwise the
        // guard decides first, and closeCarcassValues runs once it has agreed, so a cancelled
        // close leaves the dialog state untouched.
        if (!finished_ && !guard->closing(event)) return;
        if (!finished_) core::closeCarcassValues(workspace_.model(), dialog);
        QWidget::closeEvent(event);
    });
}

}  // namespace avistrel::ui
