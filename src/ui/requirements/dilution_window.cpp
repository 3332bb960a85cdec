// The farm-level feed dilution window.
#include "ui/requirements/dilution_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

// Edits farm dilution on a core::DilutionDialog held in the window. The constructor loads that
// state from the model and shows it in the controls, and each handler passes the user's input to a
// core function and then shows what the state holds afterwards. The ingredient list and the number
// box are two views of one choice and meet in Text1_Change, while the grid view works on the
// dialog's own grid. Command1_Click hands the whole state to DilutionApply, and the window closes
// itself just when that reports Saved.
DilutionWindow::DilutionWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("frmDilution");
    auto* layout = new QGridLayout(this);
    AV_NAMED(Combo1, QComboBox);
    AV_NAMED(Label3, QLabel);
    AV_NAMED(Text1, QLineEdit);
    Text1->setMaximumWidth(80);
    AV_NAMED(Option1, QRadioButton);
    AV_NAMED(Option2, QRadioButton);
    AV_NAMED(Label2, QLabel);
    Label2->setStyleSheet("color: red; font-weight: bold");
    AV_NAMED(GridDilution, platform::GridView);
    AV_NAMED(Label4, QLabel);
    AV_NAMED(Label5, QLabel);
    AV_NAMED(Label1, QLabel);
    AV_NAMED(Command1, QPushButton);
    for (QLabel* l : {Label1, Label4, Label5}) l->setWordWrap(true);
    layout->addWidget(Combo1, 0, 0, 1, 2);
    layout->addWidget(Label3, 1, 0);
    layout->addWidget(Text1, 1, 1);
    layout->addWidget(Option1, 2, 0);
    layout->addWidget(Option2, 2, 1);
    layout->addWidget(Label2, 3, 0, 1, 2);
    layout->addWidget(GridDilution, 4, 0, 1, 2);
    layout->addWidget(Label5, 5, 0, 1, 2);
    layout->addWidget(Label4, 6, 0, 1, 2);
    layout->addWidget(Label1, 0, 2, 7, 1);
    layout->addWidget(Command1, 7, 2, Qt::AlignRight);
    layout->setColumnStretch(2, 1);

    filling_ = true;
    core::DilutionLoad(workspace_.model(), dialog);
    // The index is set after the items are in, since QComboBox selects the first item added to an
    // empty list and cannot hold an index it has no item for.
    for (const std::string& item : dialog.Combo1) Combo1->addItem(qs(item));
    Combo1->setCurrentIndex(dialog.listIndex);
    Text1->setText(qs(dialog.Text1));
    filling_ = false;
    dialog.GridDilution.setEditable(true);
    GridDilution->setGrid(&dialog.GridDilution);
    GridDilution->useSharedKeys(&workspace_.clipboard());
    GridDilution->setMinimumSize(GridDilution->columnsWidth() + 40, 200);
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::dilutionCaptions())
        .title(kTextDietDilution)
        .retranslate([this] {
            core::labelDilution(workspace_.model(), dialog);
            // Just the first entry is set again in the new language; the others stay as loaded.
            // The count check keeps front() from being called on an empty list, and setItemText
            // leaves the selection where it was.
            if (Combo1->count() > 0) Combo1->setItemText(0, qs(dialog.Combo1.front()));
        })
        .apply();
    showOption();

    // The ingredient number is held to the list as any number box is, named by its label; the list
    // follows what is typed, and goes back with the box when a text is refused.
    auto* number = new platform::NumberBox(Text1, workspace_.model(), workspace_.prompter(), [this] {
        // Built afresh on each call, so the limits follow the model and the name follows the
        // caption Label3 shows at that moment.
        NumberField field = core::dilutionIngredientField(workspace_.model());
        field.name = platform::NumberBox::captionOf(Label3, field.name);
        return field;
    });
    // QLineEdit does not emit textEdited for text set by code, so the list has to be brought back
    // in step from here.
    number->onRefused([this] { Text1_Change(Text1->text()); });

    Popup1 = new platform::GridPopup(workspace_.clipboard(), workspace_.model(), this);
    Popup1->setObjectName("Popup1");
    Popup1->attach(GridDilution, &dialog.GridDilution);
    platform::onCommand(workspace_, Combo1, &QComboBox::activated, this,
                        [this](int position) { Combo1_Click(position); });
    platform::onCommand(workspace_, Text1, &QLineEdit::textEdited, this,
                        [this](const QString& text) { Text1_Change(text); });
    // One click toggles both buttons, one off and one on. Acting on the one that goes on gives a
    // single call: choosing Option2 while Option1 is checked runs Option_Click(false) once.
    platform::onCommand(workspace_, Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option_Click(true);
    });
    platform::onCommand(workspace_, Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option_Click(false);
    });
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    resize(900, 480);
    typedData = new platform::TypedDataGuard(*this, workspace_, [this] { Command1_Click(); });
}

// The dialog, and the grid inside it, is destroyed before QWidget deletes its child views, so the
// view must let go of the grid first.
DilutionWindow::~DilutionWindow() { GridDilution->setGrid(nullptr); }

// Shows dialog.Option1 without acting on it. setChecked emits toggled, which would lead back into
// Option_Click and from there here again, so both buttons are silenced first.
void DilutionWindow::showOption() {
    const QSignalBlocker quiet1(Option1), quiet2(Option2);
    Option1->setChecked(dialog.Option1);
    Option2->setChecked(!dialog.Option1);
    Label2->setVisible(dialog.Option1);
}

void DilutionWindow::Combo1_Click(int position) {
    core::DilutionCombo1Click(dialog, position);
    Text1_Change(qs(dialog.Text1));
}

// Both ways of choosing an ingredient end here. The box is written only when its text differs:
// typing 12 arrives with 12 already in the box, and setting it again would throw the cursor to the
// end, while a list choice that brings 7 has to replace the 12.
void DilutionWindow::Text1_Change(const QString& text) {
    if (filling_) return;
    core::DilutionText1Change(workspace_.model(), dialog, text.toStdString());
    const QSignalBlocker quiet(Combo1);
    Combo1->setCurrentIndex(dialog.listIndex);
    if (Text1->text() != text) Text1->setText(text);
}

void DilutionWindow::Option_Click(bool on) {
    core::DilutionOption(workspace_.model(), dialog, on);
    showOption();
    mainWindow_.showDilutionNotices(on);
}

void DilutionWindow::Command1_Click() {
    if (!platform::NumberBox::allTaken(this)) return;
    dialog.Text1 = Text1->text().toStdString();
    // With any result but Saved the window stays open and its data still counts as unsaved.
    if (core::DilutionApply(workspace_.model(), dialog, workspace_.prompter()) !=
        core::DilutionApplied::Saved)
        return;
    mainWindow_.showDilutionNotices(workspace_.model().DilutionOn);
    // Must come before close(), or the guard would ask about data that has just been saved.
    typedData->taken();
    close();
}

}  // namespace avistrel::ui
