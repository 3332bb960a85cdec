// The units, breeds and amino-acid basis dialog.
#include "ui/requirements/units_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <string>

#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/requirements/units_breeds.h"
#include "core/workspace/main_window_access.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// Empties the box first, so an item's position equals its index in the vector. Adding the first
// item to an empty combo box selects it and emits a change of index, so the constructor calls this
// before it connects the handlers.
void fill(QComboBox* box, const std::vector<std::string>& items) {
    box->clear();
    for (const std::string& item : items) box->addItem(qs(item));
}

// The items' words in the language in force; the positions, and the one chosen, stay.
void reword(QComboBox* box, const std::vector<std::string>& items) {
    // Stops at the shorter of the two: with three entries and two new texts, the third entry keeps
    // its old words. An empty box stays empty.
    for (int i = 0; i < box->count() && i < static_cast<int>(items.size()); ++i)
        box->setItemText(i, qs(items[static_cast<std::size_t>(i)]));
}

// The label gets no text here and no member keeps it, so its object name is the handle by which it
// can be reached later.
QLabel* heading(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace

// Builds the controls, fills the lists, sets the captions and loads the model's values before
// connecting the handlers, so nothing done during set-up is taken for a choice by the user.
UnitsWindow::UnitsWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                         bool importedLocation, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("frmSetVals");
    AV_NAMED(Label1, QLabel);
    AV_NAMED(Label6, QLabel);
    AV_NAMED(Label7, QLabel);
    AV_NAMED(LabelWeightNote, QLabel);
    // Without wrapping, a note's size hint is as wide as its whole text, and the window takes its
    // width from the size hint at the end of this constructor.
    for (QLabel* note : {Label1, Label6, Label7, LabelWeightNote}) note->setWordWrap(true);
    AV_NAMED(Combo1, QComboBox);
    AV_NAMED(Combo2, QComboBox);
    AV_NAMED(Combo3, QComboBox);
    AV_NAMED(Combo4, QComboBox);
    AV_NAMED(ComboMales, QComboBox);
    AV_NAMED(ComboFemales, QComboBox);
    AV_NAMED(CheckMales, QCheckBox);
    AV_NAMED(Checkfemales, QCheckBox);
    AV_NAMED(Option1, QRadioButton);
    AV_NAMED(Option2, QRadioButton);
    AV_NAMED(OKButton, QPushButton, "OK");  // the same in every language

    auto* units = new QGridLayout;
    units->addWidget(heading("Label2"), 0, 0);
    units->addWidget(Combo1, 1, 0);
    units->addWidget(heading("Label3"), 0, 1);
    units->addWidget(Combo2, 1, 1);
    // Spans both columns, which is why the second pair of lists starts at row 3. showWeightNote
    // hides the label when there is no note.
    units->addWidget(LabelWeightNote, 2, 0, 1, 2);
    units->addWidget(heading("Label4"), 3, 0);
    units->addWidget(Combo3, 4, 0);
    units->addWidget(heading("Label5"), 3, 1);
    units->addWidget(Combo4, 4, 1);

    auto* breeds = new QGridLayout;
    breeds->addWidget(heading("Label8"), 0, 0);
    breeds->addWidget(ComboMales, 1, 0);
    breeds->addWidget(CheckMales, 2, 0);
    breeds->addWidget(heading("Label9"), 0, 1);
    breeds->addWidget(ComboFemales, 1, 1);
    breeds->addWidget(Checkfemales, 2, 1);

    // Installed on the window, so the widgets added below become its children and are deleted with
    // it. Option1 and Option2 thereby share a parent and exclude each other.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(units);
    layout->addWidget(Label6);
    layout->addSpacing(8);
    layout->addWidget(Label7);
    layout->addLayout(breeds);
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    layout->addLayout(buttons);

    const DataModel& m = workspace_.model();
    // The lists need their entries before the captions follow the language, because reword changes
    // the texts of existing items and adds none.
    fill(Combo1, core::weightUnitItems(m));
    fill(Combo2, core::energyUnitItems());
    fill(Combo3, core::aminoBasisItems(m));
    fill(Combo4, core::feedCostItems(m));
    fill(ComboMales, core::readnames(m));
    fill(ComboFemales, core::readnames(m));
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::unitsBreedsCaptions())
        .title(kTextTitleLocationValues)
        .retranslate([this] {
            const DataModel& m = workspace_.model();
            // Combo2 needs neither a blocker nor new words: its items are built without the model,
            // so the language in the model does not affect them.
            const QSignalBlocker b1(Combo1), b3(Combo3), b4(Combo4);
            reword(Combo1, core::weightUnitItems(m));
            reword(Combo3, core::aminoBasisItems(m));
            reword(Combo4, core::feedCostItems(m));
            showWeightNote();
        })
        .apply();
    // Must be set before load(), which passes it on to setValsFormLoad.
    importedLocation_ = importedLocation;
    load();
    // Made after load(), so that edited() compares against values really read, and after the
    // captions, so that the window title it is given is the finished one.
    guard = new platform::EditorGuard(
        *this, workspace, {core::ModelPart::Units},
        {[this] { return edited(); }, [this] { load(); }, [this] { return save(); }},
        windowTitle().toStdString());

    // The unit lists are taken on OK.
    platform::onCommand(workspace_, Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        dialog.Combo1 = i;
        showWeightNote();
    });
    platform::onCommand(workspace_, Combo2, &QComboBox::currentIndexChanged, this,
                        [this](int i) { dialog.Combo2 = i; });
    platform::onCommand(workspace_, Combo3, &QComboBox::currentIndexChanged, this,
                        [this](int i) { dialog.Combo3 = i; });
    platform::onCommand(workspace_, Combo4, &QComboBox::currentIndexChanged, this,
                        [this](int i) { dialog.Combo4 = i; });
    platform::onCommand(workspace_, ComboMales, &QComboBox::currentIndexChanged, this,
                        &UnitsWindow::ComboMales_Click);
    platform::onCommand(workspace_, ComboFemales, &QComboBox::currentIndexChanged, this,
                        &UnitsWindow::ComboFemales_Click);
    platform::onCommand(workspace_, CheckMales, &QCheckBox::toggled, this, &UnitsWindow::CheckMales_Click);
    platform::onCommand(workspace_, Checkfemales, &QCheckBox::toggled, this,
                        &UnitsWindow::Checkfemales_Click);
    // Connecting one of the two radio buttons is enough: they exclude each other, so Option2
    // toggles whichever way the choice goes.
    platform::onCommand(workspace_, Option2, &QRadioButton::toggled, this, &UnitsWindow::Option2_Click);
    platform::onCommand(workspace_, OKButton, &QPushButton::clicked, this, &UnitsWindow::OKButton_Click);
    resize(sizeHint().width() < 640 ? 640 : sizeHint().width(), sizeHint().height());
}

// Copies the whole dialog state into the controls. The blockers keep this one-way: unblocked, a
// changed breed list would run its click handler, which calls showDialog again, and Option2 would
// choose the breed type anew.
void UnitsWindow::showDialog() {
    const QSignalBlocker b1(Combo1), b2(Combo2), b3(Combo3), b4(Combo4), b5(ComboMales), b6(ComboFemales),
        b7(CheckMales), b8(Checkfemales), b9(Option1), b10(Option2);
    Combo1->setCurrentIndex(dialog.Combo1);
    Combo2->setCurrentIndex(dialog.Combo2);
    Combo3->setCurrentIndex(dialog.Combo3);
    Combo4->setCurrentIndex(dialog.Combo4);
    ComboMales->setCurrentIndex(dialog.ComboMales);
    ComboFemales->setCurrentIndex(dialog.ComboFemales);
    CheckMales->setChecked(dialog.CheckMales);
    Checkfemales->setChecked(dialog.Checkfemales);
    Option1->setChecked(!dialog.Option2);
    Option2->setChecked(dialog.Option2);
    showWeightNote();
}

void UnitsWindow::showWeightNote() {
    if (!LabelWeightNote) return;
    // Uses the unit selected in the dialog, not the one in the model, so the note changes before
    // OK is pressed. An empty note hides the label.
    const std::string note = core::weightUnitNote(workspace_.model(), dialog.Combo1);
    LabelWeightNote->setText(qs(note));
    LabelWeightNote->setVisible(!note.empty());
}

// The core rule receives the whole dialog state and not just the position, so every control is
// redrawn afterwards.
void UnitsWindow::ComboMales_Click(int position) {
    core::ComboMales_Click(dialog, workspace_.model(), position);
    showDialog();
}

void UnitsWindow::ComboFemales_Click(int position) {
    core::ComboFemales_Click(dialog, workspace_.model(), position);
    showDialog();
}

void UnitsWindow::CheckMales_Click(bool ticked) { dialog.CheckMales = ticked; }

void UnitsWindow::Checkfemales_Click(bool ticked) { dialog.Checkfemales = ticked; }

// Unlike the unit lists, this does not wait for OK: the caption is read from the model after
// chooseBreedType has run and goes to the main window at once.
void UnitsWindow::Option2_Click(bool traditional) {
    core::chooseBreedType(dialog, workspace_.model(), traditional);
    mainWindow_.showBreedType(core::breedTypeCaption(workspace_.model()));
    showDialog();
}

void UnitsWindow::load() {
    core::setValsFormLoad(dialog, workspace_.model(), importedLocation_);
    // This copy is the baseline for edited(), which reports a difference between it and the dialog
    // state.
    loaded_ = dialog;
    showDialog();
}

// Returns true when the choices were taken and the dialog may close, false when the guard refuses
// or setValsOk wants it kept open.
bool UnitsWindow::save() {
    if (!guard->mayWrite()) return false;
    // Read before setValsOk, which can change the unit; both conversions below need the unit the
    // shown weights were in.
    const int weightUnitWas = workspace_.model().Units(1);
    const core::UnitsOkResult ok = core::setValsOk(dialog, workspace_.model(), workspace_.prompter());
    // The weights shown follow the unit: the same weights in the unit now in force.
    if (workspace_.model().Units(1) != weightUnitWas) {
        core::withForm(mainWindow_, [&](core::CurrentFlockForm& form) {
            core::convertShownWeights(workspace_.model(), workspace_.grids(), form, weightUnitWas);
        });
        mainWindow_.convertWeightBoxes(weightUnitWas);
    }
    // The unit as the main window writes it when a location is opened ("kg", "lbs.", "g.").
    mainWindow_.showWeightUnit(weightUnitLabel(workspace_.model()));
    showWeightNote();
    // The weights and captions are updated before this test, so they follow the model even when
    // the dialog stays open. loaded_ then keeps its old baseline.
    if (!ok.closed) return false;
    loaded_ = dialog;
    guard->saved();
    return true;
}

void UnitsWindow::OKButton_Click() {
    // save() has made loaded_ equal to the dialog state, so edited() is false when close() reaches
    // the guard through closeEvent.
    if (save()) close();
}

// Closing by the frame with choices not taken asks first; Cancel keeps the dialog open.
void UnitsWindow::closeEvent(QCloseEvent* event) { guard->closing(event); }

}  // namespace avistrel::ui
