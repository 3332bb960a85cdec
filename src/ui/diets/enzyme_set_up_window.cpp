// The enzyme top-off set-up's widgets: the enzyme's number and doses, its list and the two ways out.
#include "ui/diets/enzyme_set_up_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/text_ids.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"
#include "platform/qt/window_opening.h"

namespace avistrel::ui {

using platform::qs;

EnzymeSetUpWindow::EnzymeSetUpWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("FrmEnzyme1");
    auto* outer = new QHBoxLayout(this);
    // The boxes keep their width when the list opens beside them: the window grows instead.
    auto* formBox = new QWidget;
    formBox->setMinimumWidth(platform::twipsToPixels(8000, this));
    auto* form = new QVBoxLayout(formBox);
    form->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(formBox, 1);
    AV_NAMED(Label1, QLabel);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    form->addWidget(Label1);
    auto* number = new QHBoxLayout;
    AV_NAMED(Label2, QLabel);
    number->addWidget(Label2);
    AV_NAMED(TextNumber, QLineEdit);
    TextNumber->setMaximumWidth(platform::twipsToPixels(900, this));
    number->addWidget(TextNumber);
    AV_NAMED(TextName, QLineEdit);
    TextName->setReadOnly(true);
    number->addWidget(TextName, 1);
    form->addLayout(number);
    AV_NAMED(Label3, QPushButton);
    Label3->setFlat(true);
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->setStyleSheet("color: palette(link); text-decoration: underline; text-align: left");
    form->addWidget(Label3, 0, Qt::AlignLeft);
    AV_NAMED(Label4, QLabel);
    form->addWidget(Label4);
    // Each dose box sits under its diet's name, the five of them alike.
    auto* doses = new QGridLayout;
    for (int k = 1; k <= kMaxDiet; ++k) {
        auto* diet = new QLabel;
        diet->setObjectName(QString("LabelDose%1").arg(k));  // captioned by the window's table
        diet->setAlignment(Qt::AlignCenter);
        doses->addWidget(diet, 0, k - 1);
        TextDose[k] = new QLineEdit;
        TextDose[k]->setObjectName(QString("TextDose%1").arg(k));
        doses->addWidget(TextDose[k], 1, k - 1);
        platform::NumberBox::attach(TextDose[k], workspace_.model(), workspace_.prompter(),
                                    core::enzymeDoseField(workspace_.model(), k));
        doses->setColumnStretch(k - 1, 1);
    }
    form->addLayout(doses);
    AV_NAMED(Check1, QCheckBox);
    form->addWidget(Check1);
    AV_NAMED(Label6, QLabel);
    Label6->setWordWrap(true);
    form->addWidget(Label6);
    AV_NAMED(Label7, QLabel);
    Label7->setWordWrap(true);
    form->addWidget(Label7);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    AV_NAMED(OKButton, QPushButton);
    AV_NAMED(CancelButton, QPushButton);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    form->addLayout(buttons);
    AV_NAMED(GridNames, platform::GridView);
    setUp.GridNames.setColWidth(1, 2400);
    GridNames->setGrid(&setUp.GridNames);
    GridNames->setFixedWidth(GridNames->columnsWidth());
    GridNames->hide();
    outer->addWidget(GridNames);

    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::enzymeSetUpCaptions())
        .title(kTextTitleEnzymeSetUp)
        .apply();

    // The load: the enzyme that is on, with its doses.
    load();
    guard = new platform::EditorGuard(
        *this, workspace,
        {core::ModelPart::EnzymeTopOff, core::ModelPart::Matrix, core::ModelPart::IngredientRestrictions},
        {[this] { return edited(); }, [this] { load(); }, [this] { return save(); }},
        windowTitle().toStdString());

    platform::onCommand(workspace_, OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    platform::onCommand(workspace_, CancelButton, &QPushButton::clicked, this,
                        [this] { CancelButton_Click(); });
    platform::onCommand(workspace_, Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    platform::onCommand(workspace_, Label3, &QPushButton::clicked, this, [this] { Label3_Click(); });
    platform::onCommand(workspace_, TextNumber, &QLineEdit::textEdited, this, [this] { TextNumber_KeyUp(); });
    // The ingredient number is held to the matrix as any number box is, named by its label; the name
    // beside it follows the box back when a text is refused.
    auto* numberBox = new platform::NumberBox(TextNumber, workspace_.model(), workspace_.prompter(), [this] {
        NumberField field = core::enzymeNumberField(workspace_.model());
        field.name = platform::NumberBox::captionOf(Label2, field.name);
        return field;
    });
    numberBox->onRefused([this] { TextNumber_KeyUp(); });
    platform::onCommand(workspace_, GridNames, &platform::GridView::cellDoubleClicked, this,
                        [this](int r, int) { GridNames_DblClick(r); });
    // The notes wrap: the boxes take the height their wrapped lines need at the narrowest.
    formBox->setMinimumHeight(form->heightForWidth(formBox->minimumWidth()));
    adjustSize();
}

EnzymeSetUpWindow::~EnzymeSetUpWindow() { GridNames->setGrid(nullptr); }

EnzymeSetUpWindow& EnzymeSetUpWindow::open(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                           QWidget* parent) {
    return platform::openWindow<EnzymeSetUpWindow>(
        parent, [&](QWidget* owner) { return new EnzymeSetUpWindow(workspace, mainWindow, owner); });
}

EnzymeSetUpWindow* EnzymeSetUpWindow::instance() { return platform::openWindowOf<EnzymeSetUpWindow>(); }

// Closing by the frame leaves the top-off as it was; with a number or dose typed it asks first.
void EnzymeSetUpWindow::closeEvent(QCloseEvent* event) { guard->closing(event); }

void EnzymeSetUpWindow::load() {
    core::loadEnzymeSetUp(workspace_.model(), setUp);
    loadedNumber_ = setUp.TextNumber;
    loadedDoses_ = setUp.TextDose;
    showBoxes();
}

bool EnzymeSetUpWindow::edited() {
    readBoxes();
    return setUp.TextNumber != loadedNumber_ || setUp.TextDose != loadedDoses_;
}

bool EnzymeSetUpWindow::save() {
    if (!guard->mayWrite()) return false;
    readBoxes();
    const int costChoice = mainWindow_.readForm().costChoice;
    if (!core::enzymeOkAndClose(workspace_.model(), setUp, costChoice, workspace_.prompter())) return false;
    loadedNumber_ = setUp.TextNumber;
    loadedDoses_ = setUp.TextDose;
    guard->saved();
    showOnMainWindow();
    return true;
}

void EnzymeSetUpWindow::readBoxes() {
    setUp.TextNumber = TextNumber->text().toStdString();
    for (int k = 1; k <= kMaxDiet; ++k) setUp.TextDose[k] = TextDose[k]->text().toStdString();
}

void EnzymeSetUpWindow::showBoxes() {
    TextNumber->setText(qs(setUp.TextNumber));
    TextName->setText(qs(setUp.TextName));
    for (int k = 1; k <= kMaxDiet; ++k) TextDose[k]->setText(qs(setUp.TextDose[k]));
    GridNames->setVisible(setUp.listShown);
}

void EnzymeSetUpWindow::showOnMainWindow() {
    const DataModel& m = workspace_.model();
    mainWindow_.showEnzymeTopOff(core::enzymeNotice(m), core::enzymeButtonCaption(m));
}

void EnzymeSetUpWindow::OKButton_Click() {
    if (!platform::NumberBox::allTaken(this)) return;
    if (save()) close();
}

void EnzymeSetUpWindow::CancelButton_Click() {
    // Cancel turns the top-off off: it too writes only over what the window read.
    if (!guard->mayWrite()) return;
    core::enzymeCancel(workspace_.model(), setUp);
    guard->saved();
    showOnMainWindow();
    // What the boxes show now is what the model holds: closing has nothing to ask.
    readBoxes();
    loadedNumber_ = setUp.TextNumber;
    loadedDoses_ = setUp.TextDose;
    close();
}

void EnzymeSetUpWindow::Check1_Click() {
    if (!Check1->isChecked()) return;
    readBoxes();
    // A dose that is no dose leaves the box unticked, to be ticked again once it is put right.
    if (!core::enzymeDosedTheSame(workspace_.model(), setUp, workspace_.prompter())) {
        Check1->setChecked(false);
        return;
    }
    showBoxes();
}

void EnzymeSetUpWindow::Label3_Click() {
    core::toggleEnzymeList(workspace_.model(), setUp);
    GridNames->setVisible(setUp.listShown);
    adjustSize();
}

void EnzymeSetUpWindow::TextNumber_KeyUp() {
    setUp.TextNumber = TextNumber->text().toStdString();
    core::enzymeNumberTyped(workspace_.model(), setUp);
    TextName->setText(qs(setUp.TextName));
}

void EnzymeSetUpWindow::GridNames_DblClick(int row) {
    core::enzymeListDoubleClick(workspace_.model(), setUp, row);
    TextNumber->setText(qs(setUp.TextNumber));
    TextName->setText(qs(setUp.TextName));
}

}  // namespace avistrel::ui
