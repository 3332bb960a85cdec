// The enzyme top-off set-up's widgets: the enzyme's number and doses, its list and the two ways out.
#include "ui/diets/enzyme_set_up_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "platform/qt/captions.h"
#include "platform/qt/qt_helpers.h"

namespace avistrel::ui {

using platform::qs;

namespace {

QPointer<EnzymeSetUpWindow> theSetUp;

}  // namespace

EnzymeSetUpWindow::EnzymeSetUpWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("FrmEnzyme1");
    setWindowTitle("Enzyme Set Up");
    auto* layout = new QGridLayout(this);
    AV_NAMED(Label1, QLabel);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    layout->addWidget(Label1, 0, 0, 1, 5);
    AV_NAMED(Label2, QLabel);
    layout->addWidget(Label2, 1, 0);
    AV_NAMED(TextNumber, QLineEdit);
    layout->addWidget(TextNumber, 1, 1);
    AV_NAMED(TextName, QLineEdit);
    TextName->setReadOnly(true);
    layout->addWidget(TextName, 1, 2, 1, 3);
    AV_NAMED(Label3, QPushButton);
    Label3->setFlat(true);
    Label3->setCursor(Qt::PointingHandCursor);
    layout->addWidget(Label3, 2, 0, 1, 2);
    AV_NAMED(Label4, QLabel);
    layout->addWidget(Label4, 3, 0, 1, 5);
    // Each dose box sits under its diet's name.
    for (int k = 1; k <= kMaxDiet; ++k) {
        auto* diet = new QLabel(QString("Diet %1").arg(k));
        diet->setAlignment(Qt::AlignCenter);
        layout->addWidget(diet, 4, k - 1);
        TextDose[k] = new QLineEdit;
        TextDose[k]->setObjectName(QString("TextDose%1").arg(k));
        layout->addWidget(TextDose[k], 5, k - 1);
    }
    AV_NAMED(Check1, QCheckBox);
    Check1->setToolTip("Enter The Dose in one Box then click this Space");
    layout->addWidget(Check1, 6, 0, 1, 5);
    AV_NAMED(Label6, QLabel);
    Label6->setWordWrap(true);
    layout->addWidget(Label6, 7, 0, 1, 5);
    AV_NAMED(Label7, QLabel);
    Label7->setWordWrap(true);
    layout->addWidget(Label7, 8, 0, 1, 5);
    AV_NAMED(OKButton, QPushButton);
    AV_NAMED(CancelButton, QPushButton);
    layout->addWidget(OKButton, 9, 3);
    layout->addWidget(CancelButton, 9, 4);
    AV_NAMED(GridNames, platform::GridView);
    GridNames->setGrid(&setUp.GridNames);
    GridNames->hide();
    layout->addWidget(GridNames, 0, 5, 10, 1);

    captionMisses_ = platform::applyCaptions(*this, core::enzymeSetUpCaptions());

    // The load: the enzyme that is on, with its doses.
    core::loadEnzymeSetUp(workspace.model(), setUp);
    showBoxes();

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Label3, &QPushButton::clicked, this, [this] { Label3_Click(); });
    connect(TextNumber, &QLineEdit::textEdited, this, [this] { TextNumber_KeyUp(); });
    connect(GridNames, &platform::GridView::cellDoubleClicked, this,
            [this](int r, int) { GridNames_DblClick(r); });
    resize(platform::twipsToPixels(7000, this), sizeHint().height());
}

EnzymeSetUpWindow::~EnzymeSetUpWindow() { GridNames->setGrid(nullptr); }

EnzymeSetUpWindow& EnzymeSetUpWindow::open(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                           QWidget* parent) {
    if (!theSetUp) {
        theSetUp = new EnzymeSetUpWindow(workspace, mainWindow, parent);
        theSetUp->setAttribute(Qt::WA_DeleteOnClose);
    }
    theSetUp->show();
    theSetUp->raise();
    theSetUp->activateWindow();
    return *theSetUp;
}

EnzymeSetUpWindow* EnzymeSetUpWindow::instance() { return theSetUp.data(); }

// Closing by the frame leaves the top-off as it was.
void EnzymeSetUpWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (theSetUp == this) theSetUp = nullptr;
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
    readBoxes();
    const int costChoice = mainWindow_.readForm().costChoice;
    if (!core::enzymeOkAndClose(workspace_.model(), setUp, costChoice, workspace_.prompter())) return;
    showOnMainWindow();
    close();
}

void EnzymeSetUpWindow::CancelButton_Click() {
    core::enzymeCancel(workspace_.model(), setUp);
    showOnMainWindow();
    close();
}

void EnzymeSetUpWindow::Check1_Click() {
    if (!Check1->isChecked()) return;
    readBoxes();
    core::enzymeDosedTheSame(workspace_.model(), setUp, workspace_.prompter());
    showBoxes();
}

void EnzymeSetUpWindow::Label3_Click() {
    core::toggleEnzymeList(workspace_.model(), setUp);
    GridNames->setVisible(setUp.listShown);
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
