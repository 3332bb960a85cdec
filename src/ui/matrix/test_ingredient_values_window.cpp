// The test-ingredient values dialog.
#include "ui/matrix/test_ingredient_values_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/grid_popup.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

TestIngredientValuesWindow::TestIngredientValuesWindow(core::Workspace& workspace,
                                                       core::MainWindowAccess& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("Dialog1");
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(Text1, QTextEdit);
    Text1->setReadOnly(true);
    Text1->setMaximumHeight(Text1->fontMetrics().lineSpacing() * 5);
    layout->addWidget(Text1);
    auto* boxes = new QHBoxLayout;
    AV_NAMED(Text2, QLineEdit);
    AV_NAMED(Text3, QLineEdit);
    AV_NAMED(CommandSave, QPushButton);
    boxes->addWidget(Text2, 2);
    boxes->addWidget(Text3, 1);
    boxes->addWidget(CommandSave);
    layout->addLayout(boxes);
    AV_NAMED(GridOneValue, platform::GridView);
    GridOneValue->useSharedKeys(&workspace.clipboard());
    // The program's nutrients name their rows in the language in use; the matrix keeps its names.
    GridOneValue->setShownText([this](int row, int col, const std::string& text) {
        return col == 0 && row >= 1 ? nutrientNameShown(workspace_.model(), text) : text;
    });
    layout->addWidget(GridOneValue, 1);
    auto* buttons = new QHBoxLayout;
    AV_NAMED(Command1, QPushButton);
    AV_NAMED(Command2, QPushButton);
    AV_NAMED(SaveExcel, QPushButton);
    AV_NAMED(CancelButton, QPushButton);
    for (QPushButton* b : {Command1, Command2, SaveExcel, CancelButton}) buttons->addWidget(b);
    layout->addLayout(buttons);
    core::loadTestIngredientValues(workspace_.model(), workspace_.grids().Gridoutcome, dialog);
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::testIngredientValuesCaptions())
        .title(kTextTitleIngredientAnalysis)
        .retranslate([this] {
            dialog.Text1 = langText(workspace_.model(), kTextTestValuesSaveNote);
            Text1->setPlainText(qs(dialog.Text1));
            core::testValuesHeadings(workspace_.model(), dialog);
            // A box still showing its prompt shows it in the language chosen.
            const DataModel& m = workspace_.model();
            if (core::isNewNamePrompt(m, Text2->text().toStdString()))
                Text2->setText(qs(core::newNamePrompt(m)));
            if (core::isDosePrompt(m, Text3->text().toStdString())) Text3->setText(qs(core::dosePrompt(m)));
            GridOneValue->shownTextChanged();
        })
        .apply();
    GridOneValue->setGrid(&dialog.GridOneValue);
    // The right button opens the shared copy, clear and paste menu over the grid.
    auto* PopupA = new platform::GridPopup(workspace.clipboard(), workspace.model(), this);
    PopupA->setObjectName("PopupA");
    PopupA->attach(GridOneValue, &dialog.GridOneValue);
    showBoxes();
    // The dose is held to its range as it is left, in the format in force; the box shows its prompt
    // until the user types, and may show "%" after the number.
    auto* dose = new platform::NumberBox(Text3, workspace_.model(), workspace_.prompter(),
                                         [this] { return core::testDoseField(workspace_.model()); });
    dose->setUnitMark("%");

    platform::onCommand(workspace_, CommandSave, &QPushButton::clicked, this,
                        [this] { CommandSave_Click(); });
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    platform::onCommand(workspace_, Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    platform::onCommand(workspace_, SaveExcel, &QPushButton::clicked, this, [this] { SaveExcel_Click(); });
    platform::onCommand(workspace_, CancelButton, &QPushButton::clicked, this, [this] { close(); });
    // The name typed shows at the head of the new ingredient's column at once.
    platform::onCommand(workspace_, Text2, &QLineEdit::textEdited, this, [this](const QString& text) {
        dialog.GridOneValue.setTextMatrix(0, 1, text.toStdString());
        Command1->setEnabled(true);
    });
    Text2->installEventFilter(this);
    Text3->installEventFilter(this);
    resize(900, 560);
}

// A box still showing its prompt is emptied when the user clicks into it; the name box then lets
// the new ingredient be added.
bool TestIngredientValuesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Text2 && core::isNewNamePrompt(workspace_.model(), Text2->text().toStdString())) {
            Text2->clear();
            Command1->setEnabled(true);
        } else if (watched == Text3 && core::isDosePrompt(workspace_.model(), Text3->text().toStdString())) {
            Text3->clear();
        }
    }
    return QWidget::eventFilter(watched, event);
}

TestIngredientValuesWindow::~TestIngredientValuesWindow() { GridOneValue->setGrid(nullptr); }

void TestIngredientValuesWindow::readBoxes() {
    dialog.Text2 = Text2->text().toStdString();
    dialog.Text3 = Text3->text().toStdString();
}

void TestIngredientValuesWindow::showBoxes() {
    Text1->setPlainText(qs(dialog.Text1));
    Text2->setText(qs(dialog.Text2));
    Text3->setText(qs(dialog.Text3));
    Command1->setEnabled(dialog.command1Enabled);
}

void TestIngredientValuesWindow::CommandSave_Click() {
    if (!platform::NumberBox::allTaken(this)) return;
    readBoxes();
    core::computeTestIngredient(workspace_.model(), dialog, workspace_.prompter());
    showBoxes();
}

void TestIngredientValuesWindow::Command1_Click() {
    if (!platform::NumberBox::allTaken(this)) return;
    readBoxes();
    core::addNewTestIngredient(workspace_.model(), dialog, workspace_.prompter());
}

void TestIngredientValuesWindow::Command2_Click() {
    core::addUpgradedIngredients(workspace_.model(), dialog, workspace_.prompter());
}

void TestIngredientValuesWindow::SaveExcel_Click() {
    core::saveTestIngredientValues(workspace_.model(), dialog, mainWindow_.readForm().List1,
                                   workspace_.prompter());
}

}  // namespace avistrel::ui
