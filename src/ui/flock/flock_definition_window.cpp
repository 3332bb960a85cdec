// The flock-definition window: thinning plan and stocking-density economics.
#include "ui/flock/flock_definition_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/workspace/model_changes.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// Edits the flock's thinning plan and density economics through two working records, thinning and
// density, which the grids show directly and the text boxes are copied to and from. The
// constructor loads both from the model, keeps copies for comparison and restoring, and connects
// the handlers last. Handlers change the records and pass them to core functions; OK decides which
// tab to save. Each close ends in closeEvent, which uses densitySaved_ and okPressed_ to choose
// between keeping the model's state and putting the old one back.
std::string text(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

FlockDefinitionWindow::FlockDefinitionWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                             int tab, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("FlockDef");
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(SSTab1, QTabWidget);
    layout->addWidget(SSTab1);

    // Thinning tab.
    auto* thinTab = new QWidget;
    auto* thin = new QGridLayout(thinTab);
    // The position in this array is the thinning type itself: it is stored in typeChoice and
    // compared with kNoThinning, kSplitFlock and kThinFlock, so the buttons must keep the order of
    // those constants.
    for (int i = 0; i < 3; ++i) {
        optThinType[i] = new QRadioButton;
        optThinType[i]->setObjectName(QString("optThinType%1").arg(i));
        thin->addWidget(optThinType[i], i, 0, 1, 3);
    }
    AV_NAMED(lblSplit, QLabel);
    AV_NAMED(txtSplitAge, QLineEdit);
    thin->addWidget(lblSplit, 3, 0);
    thin->addWidget(txtSplitAge, 3, 1);
    AV_NAMED(cmbNumThinnings, QComboBox);
    // Item texts start at 1 but indexes at 0, so index 2 stands for 3 thinnings. countIndex and
    // cmbNumThinnings_Click use the index, not the number shown.
    for (int k = 1; k <= core::kMaxCatches; ++k) cmbNumThinnings->addItem(QString::number(k));
    AV_NAMED(lblNumThinnings, QLabel);
    thin->addWidget(lblNumThinnings, 4, 0);
    thin->addWidget(cmbNumThinnings, 4, 1);
    AV_NAMED(lblThin, QLabel);
    lblThin->setWordWrap(true);
    thin->addWidget(lblThin, 5, 0, 1, 3);
    AV_NAMED(vsFlexgrid1, platform::GridView);
    // The view works on the window's own record rather than a copy, so an edited cell is in
    // thinning at once and OK needs no read-back for the grid.
    vsFlexgrid1->setGrid(&thinning.vsFlexgrid1);
    thin->addWidget(vsFlexgrid1, 6, 0, 1, 3);
    SSTab1->addTab(thinTab, "Splitting and Thinning");

    // Economics tab.
    auto* econTab = new QWidget;
    auto* econ = new QGridLayout(econTab);
    AV_NAMED(Label1, QLabel);
    AV_NAMED(txtBirdNo, QLineEdit);
    auto* Label4 = new QLabel;
    Label4->setObjectName("Label4");
    AV_NAMED(txtDaysOpen, QLineEdit);
    auto* Label2 = new QLabel;
    Label2->setObjectName("Label2");
    AV_NAMED(txtBVal, QLineEdit);
    AV_NAMED(Label5, QLabel);
    Label5->setWordWrap(true);
    AV_NAMED(TextAddcost, QLineEdit);
    auto* LabelBrids = new QLabel;
    LabelBrids->setObjectName("LabelBrids");
    AV_NAMED(TextNoBirds, QLineEdit);
    // The order matters: the row number is also cast to core::DensityBox to find the field that
    // checks the box. A pair moved here without the enumeration would be checked as another field.
    const std::pair<QLabel*, QLineEdit*> boxes[] = {{Label1, txtBirdNo},
                                                    {Label4, txtDaysOpen},
                                                    {Label2, txtBVal},
                                                    {Label5, TextAddcost},
                                                    {LabelBrids, TextNoBirds}};
    int row = 0;
    for (const auto& [label, box] : boxes) {
        platform::NumberBox::attach(box, workspace_.model(), workspace_.prompter(),
                                    core::densityBoxField(static_cast<core::DensityBox>(row)), label);
        box->setMaximumWidth(100);
        econ->addWidget(box, row, 0);
        // The increment comes after the label is placed, so box and label share a row. After five
        // pairs row is 5, which puts Label3 in row 5, the buttons in row 6 and the grid in row 7.
        econ->addWidget(label, row++, 1);
    }
    auto* Label3 = new QLabel;
    Label3->setObjectName("Label3");
    Label3->setWordWrap(true);
    econ->addWidget(Label3, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    AV_NAMED(Command1, QPushButton);
    AV_NAMED(Evaluate, QPushButton);
    AV_NAMED(Command2, QPushButton);
    for (QPushButton* b : {Command1, Evaluate, Command2}) buttons->addWidget(b);
    econ->addLayout(buttons, row++, 0, 1, 2);
    AV_NAMED(GridDensity, platform::GridView);
    GridDensity->setGrid(&density.GridDensity);
    GridDensity->useSharedKeys(&workspace.clipboard());
    econ->addWidget(GridDensity, row, 0, 1, 2);
    SSTab1->addTab(econTab, "Flock Density");

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    AV_NAMED(cmdOK, QPushButton, "OK");  // the same in every language
    AV_NAMED(CmdCancel, QPushButton);
    bottom->addWidget(cmdOK);
    bottom->addWidget(CmdCancel);
    layout->addLayout(bottom);

    // Label5 needs its own step because its text is worked out from the model by labelDensityTab
    // and so is not a fixed caption.
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::flockDefinitionCaptions(), SSTab1)
        .captions(core::densityTabCaptions())
        .title(kTextTitleFlockSplitting)
        .retranslate([this] {
            core::labelThinningTab(workspace_.model(), thinning);
            core::labelDensityTab(workspace_.model(), density);
            Label5->setText(qs(density.Label5));
        })
        .apply();

    DataModel& m = workspace.model();
    // Read before loadThinningTab, which can drop a split from the model. Taken afterwards, the
    // original type would be lost and closing without OK could not restore it.
    thinTypeKept_ = m.ThinType;
    core::loadThinningTab(m, thinning);
    optThinType[core::kSplitFlock]->setEnabled(thinning.splitAllowed);
    optThinType[thinning.typeChoice]->setChecked(true);
    txtSplitAge->setText(qs(thinning.txtSplitAge));
    cmbNumThinnings->setCurrentIndex(thinning.countIndex);
    thinning.vsFlexgrid1.setEditable(true);
    showThinningChoice();
    // A full copy, taken once the tab is loaded and before any handler is connected, so
    // thinningChanged compares against a state without user edits.
    thinningLoaded_ = thinning;
    core::loadDensityTab(m, density);
    densityLoaded_ = density;
    densityKept_ = core::keepDensityRecord(m);
    showDensityBoxes();
    SSTab1->setCurrentIndex(tab == 1 ? 1 : 0);

    // Connected only after the loaded choice was checked above; otherwise opening the window would
    // already run optThinType_Click, with its notices and focus change. One switch toggles two
    // buttons, one off and one on, and only the one turned on is acted on.
    for (int i = 0; i < 3; ++i)
        platform::onCommand(workspace_, optThinType[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optThinType_Click(i);
        });
    // The activated signal comes from a user's choice and not from setCurrentIndex, so a count set
    // by code does not run the handler.
    platform::onCommand(workspace_, cmbNumThinnings, &QComboBox::activated, this,
                        [this](int i) { cmbNumThinnings_Click(i); });
    platform::onCommand(workspace_, vsFlexgrid1, &platform::GridView::afterEdit, this,
                        [this](int r, int c) { vsFlexgrid1_AfterEdit(r, c); });
    platform::onCommand(workspace_, cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    platform::onCommand(workspace_, CmdCancel, &QPushButton::clicked, this, [this] { close(); });
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    platform::onCommand(workspace_, Evaluate, &QPushButton::clicked, this, [this] { Evaluate_Click(); });
    platform::onCommand(workspace_, Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    vsFlexgrid1->useSharedKeys(&workspace.clipboard());
    resize(760, 560);
    typedData = new platform::TypedDataGuard(*this, workspace_, [this] { cmdOK_Click(); });
    // The note says whether a chick cost will be added: it follows the chick cost wherever it is set.
    workspaceAlive_ = workspace.lifetime();
    costsListener_ = workspace.listen([this](core::ModelParts changed, const void*) {
        if (!changed.has(core::ModelPart::Costs)) return;
        core::labelDensityTab(workspace_.model(), density);
        Label5->setText(qs(density.Label5));
    });
}

FlockDefinitionWindow::~FlockDefinitionWindow() {
    // The listener captures this, so it must be removed before the window is gone. The weak
    // pointer covers a workspace destroyed first, when workspace_ must not be touched; 0 means
    // that no listener was registered.
    if (costsListener_ != 0 && !workspaceAlive_.expired()) workspace_.stopListening(costsListener_);
    // The grids belong to the members thinning and density, which are destroyed before the QWidget
    // base deletes its child views. Detaching them here keeps the views from holding pointers to
    // destroyed grids in between.
    vsFlexgrid1->setGrid(nullptr);
    GridDensity->setGrid(nullptr);
}

void FlockDefinitionWindow::showThinningChoice() {
    txtSplitAge->setEnabled(thinning.splitWeightOn());
    lblSplit->setEnabled(thinning.splitWeightOn());
    lblThin->setEnabled(thinning.gridOn());
    cmbNumThinnings->setEnabled(thinning.gridOn());
    vsFlexgrid1->setEnabled(thinning.gridOn());
}

void FlockDefinitionWindow::optThinType_Click(int index) {
    // Stored first, because showThinningChoice asks thinning what to enable. Focus comes last,
    // since Qt ignores setFocus on a box that is still disabled.
    thinning.typeChoice = index;
    showThinningChoice();
    // The notices follow the choice while the window is open; the flock's plan changes on OK.
    mainWindow_.showThinningNotices(index > core::kNoThinning);
    if (index == core::kSplitFlock) txtSplitAge->setFocus();
}

void FlockDefinitionWindow::cmbNumThinnings_Click(int index) {
    core::chooseCatchCount(workspace_.model(), thinning, index);
}

void FlockDefinitionWindow::vsFlexgrid1_AfterEdit(int row, int col) {
    (void)row;
    if (col == 0) return;
    if (core::checkBirdsLeft(workspace_.model(), thinning, workspace_.prompter()))
        Label1->setText(qs(langText(workspace_.model(), kTextBirdsPlacedPerSqMetre)));
}

void FlockDefinitionWindow::cmdOK_Click() {
    DataModel& m = workspace_.model();
    // OK keeps what both tabs hold: the tab shown, and the other tab when the user changed it there
    // (an untouched tab writes no file, nor does the density tab shown untouched with nothing in its
    // boxes: there is no density to keep). Every box is checked first: a refusal keeps nothing.
    if (!platform::NumberBox::allTaken(this)) return;
    // The split age box is copied only here, while the type, the count and the grid have been kept
    // up to date by their handlers. Both reads must precede the comparisons below, which look at
    // the records and not at the boxes.
    thinning.txtSplitAge = text(txtSplitAge);
    readDensityBoxes();
    const bool thinningShown = SSTab1->currentIndex() == 0;
    // A split the window dropped on opening is a change of the plan, which the thinning file follows.
    const bool saveThinning = thinningShown || thinningChanged() || m.ThinType != thinTypeKept_;
    const bool densityChanged = density.txtBirdNo != densityLoaded_.txtBirdNo ||
                                density.txtDaysOpen != densityLoaded_.txtDaysOpen ||
                                density.txtBVal != densityLoaded_.txtBVal ||
                                density.TextAddcost != densityLoaded_.TextAddcost ||
                                density.TextNoBirds != densityLoaded_.TextNoBirds;
    // An empty text and one of spaces alone both count as blank, since find_first_not_of finds
    // nothing in either. A box holding "0" is not blank.
    const auto blank = [](const std::string& box) { return box.find_first_not_of(' ') == std::string::npos; };
    const bool densityEmpty = blank(density.txtBirdNo) && blank(density.txtDaysOpen) && blank(density.txtBVal) &&
                              blank(density.TextAddcost) && blank(density.TextNoBirds);
    // With the density tab shown, untouched, and one box reading "12", the density is saved and an
    // unchanged thinning plan is not. With the thinning tab shown and the density untouched, only
    // the thinning is saved.
    const bool saveDensity = densityChanged || (!thinningShown && !densityEmpty);
    if (saveThinning) {
        const core::ThinningSave saved = core::saveThinningTab(m, thinning, workspace_.prompter());
        // A refusal brings the thinning tab forward and leaves before the density is saved;
        // okPressed_ stays false, so a later Cancel still restores the old type.
        if (saved == core::ThinningSave::Refused) {
            SSTab1->setCurrentIndex(0);
            return;
        }
        mainWindow_.showThinningNotices(m.ThinType > core::kNoThinning);
        if (saved == core::ThinningSave::Saved)
            mainWindow_.showStatus(core::thinningFilePath(m).string() + langText(m, kTextWritten));
    }
    if (saveDensity) {
        if (!core::saveDensityTab(m, density, workspace_.prompter())) {
            SSTab1->setCurrentIndex(1);
            return;
        }
        // Tells closeEvent to pass no kept record, so the economics just saved are not replaced by
        // the earlier ones.
        densitySaved_ = true;
    }
    // These steps must come before close(), which runs closeEvent before it returns: the guard
    // would otherwise still see unsaved typing, and closeEvent would put the old thinning type
    // back.
    typedData->taken();
    okPressed_ = true;
    close();
}

// Compares only what the chosen type uses. With no thinning chosen before and now, the result is
// false whatever the grid or split age holds; with a split, only the age counts beyond the type.
bool FlockDefinitionWindow::thinningChanged() const {
    const core::ThinningTab& was = thinningLoaded_;
    if (thinning.typeChoice != was.typeChoice) return true;
    if (thinning.typeChoice == core::kSplitFlock && thinning.txtSplitAge != was.txtSplitAge) return true;
    if (thinning.typeChoice != core::kThinFlock) return false;
    if (thinning.countIndex != was.countIndex) return true;
    const core::Grid& now = thinning.vsFlexgrid1;
    const core::Grid& before = was.vsFlexgrid1;
    // Fixed rows are headings and are skipped. The inside() test comes first, so a cell that the
    // loaded grid lacks counts as a change and is never read from it.
    for (int r = now.fixedRows(); r < now.rows(); ++r)
        for (int c = 0; c < now.cols(); ++c)
            if (!before.inside(r, c) || now.textMatrix(r, c) != before.textMatrix(r, c)) return true;
    return false;
}

void FlockDefinitionWindow::readDensityBoxes() {
    density.txtBirdNo = text(txtBirdNo);
    density.txtDaysOpen = text(txtDaysOpen);
    density.txtBVal = text(txtBVal);
    density.TextAddcost = text(TextAddcost);
    density.TextNoBirds = text(TextNoBirds);
}

void FlockDefinitionWindow::showDensityBoxes() {
    txtBirdNo->setText(qs(density.txtBirdNo));
    txtDaysOpen->setText(qs(density.txtDaysOpen));
    txtBVal->setText(qs(density.txtBVal));
    TextAddcost->setText(qs(density.TextAddcost));
    TextNoBirds->setText(qs(density.TextNoBirds));
    Label5->setText(qs(density.Label5));
}

// Works on what the boxes hold now, saved or not, which is why they are checked and copied into
// density first. Text6 is read from the main form at each run, so a value changed there since the
// window opened is used.
void FlockDefinitionWindow::Command1_Click() {
    if (!platform::NumberBox::allTaken(this)) return;
    readDensityBoxes();
    platform::BusyCursor busy;
    core::recalculateDensity(workspace_.model(), density, mainWindow_.readForm().Text6,
                             workspace_.prompter());
}

void FlockDefinitionWindow::Evaluate_Click() {
    if (!platform::NumberBox::allTaken(this)) return;
    readDensityBoxes();
    platform::BusyCursor busy;
    core::evaluateDensity(workspace_.model(), density, mainWindow_.readForm().Text6, workspace_.prompter());
}

// Like the other density commands, it may leave trial values in the model; they stay after closing
// only if OK saved the density tab.
void FlockDefinitionWindow::Command2_Click() {
    if (!platform::NumberBox::allTaken(this)) return;
    readDensityBoxes();
    core::useDifferentDensity(workspace_.model(), density, workspace_.prompter());
}

// Runs for OK, Cancel and the title bar alike. The type is restored before the notices are shown,
// because these are worked out from the model and would otherwise reflect the wrong plan.
void FlockDefinitionWindow::closeEvent(QCloseEvent* event) {
    platform::runCommand(workspace_, this, [&] {
        // Cancel, or OK on the thinning tab: what the density commands tried goes with the window.
        core::closeDensityTab(workspace_.model(), densitySaved_ ? nullptr : &densityKept_);
        // Closed without OK: the flock keeps the plan it had, a split the window dropped included.
        if (!okPressed_) workspace_.model().ThinType = thinTypeKept_;
        // Closed without OK: the notices show the flock's plan again.
        mainWindow_.showThinningNotices(workspace_.model().ThinType > core::kNoThinning);
    });
    QWidget::closeEvent(event);
}

}  // namespace avistrel::ui
