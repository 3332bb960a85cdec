// The matrix editor window: its controls, wired to the editor's rules.
#include "ui/matrix/matrix_window.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "core/matrix/pasted_table.h"
#include "platform/qt/captions.h"
#include "platform/qt/qt_helpers.h"
#include "ui/diets/ingredient_restriction_window.h"

namespace avistrel::ui {

using platform::qs;

MatrixWindow::MatrixWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, int formMode,
                           QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("frmExcel");
    DataModel& m = workspace.model();
    editor.formMode = formMode;
    setWindowTitle(qs(core::matrixEditorTitle(m, formMode)));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    AV_NAMED(Label3, QLabel);
    Label3->setWordWrap(true);
    AV_NAMED(Label1, QLabel);
    AV_NAMED(Text1, QLineEdit);
    AV_NAMED(Label2, QLabel);
    AV_NAMED(ComboSheet, QComboBox);
    top->addWidget(Label3, 3);
    top->addWidget(Label1);
    top->addWidget(Text1, 1);
    top->addWidget(Label2);
    top->addWidget(ComboSheet);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    AV_NAMED(GridImport, platform::GridView);
    middle->addWidget(GridImport, 1);
    auto* buttons = new QVBoxLayout;
    AV_NAMED(Command3, QPushButton);
    Command3->setToolTip("Saves Ing Values, Names and Restrictions for the Session");
    AV_NAMED(Command1, QPushButton);
    AV_NAMED(Command4, QPushButton);
    AV_NAMED(Command5, QPushButton);
    Command5->setToolTip("Click on the top of the column where the new Nut goes then click here");
    AV_NAMED(DeleteIng, QPushButton);
    AV_NAMED(CmdDeleteNut, QPushButton);
    AV_NAMED(Cmdedit, QPushButton);
    AV_NAMED(CmdEnzyme, QPushButton);
    AV_NAMED(Command2, QPushButton);
    AV_NAMED(CMDnewIng, QPushButton);
    AV_NAMED(CmdSheet, QPushButton);
    CmdSheet->setToolTip("Empties the grid for a matrix pasted from a spreadsheet");
    for (QPushButton* b : {Command3, Command1, Command4, Command5, DeleteIng, CmdDeleteNut, Cmdedit,
                           CmdEnzyme, Command2, CmdSheet, CMDnewIng})
        buttons->addWidget(b);
    buttons->addStretch();
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);

    AV_NAMED(labeling, QLabel);
    AV_NAMED(LabelWiden, QLabel);
    AV_NAMED(Label4, QLabel);
    for (QLabel* l : {labeling, LabelWiden, Label4}) {
        l->setWordWrap(true);
        layout->addWidget(l);
    }

    captionMisses_ = platform::applyCaptions(*this, core::matrixEditorCaptions());
    Cmdedit->setText(qs(langText(m, kTextEditNames)));

    // The ingredient-values import has no action.
    CMDnewIng->setEnabled(false);

    core::loadMatrixEditor(m, editor, workspace.grids());
    GridImport->setGrid(&editor.GridImport);
    GridImport->useSharedKeys(&workspace.clipboard());
    showModeLook();
    // A sheet is pasted the way its names run, which the user confirms.
    connect(GridImport, &platform::GridView::keyDown, this, [this](int key, int shift) {
        if (editor.formMode != core::kSheetMode || !core::isPasteKey(key, shift)) return;
        GridImport->consumeKey();
        pasteSheet();
    });

    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(DeleteIng, &QPushButton::clicked, this, [this] { DeleteIng_Click(); });
    connect(CmdDeleteNut, &QPushButton::clicked, this, [this] { CmdDeleteNut_Click(); });
    connect(Cmdedit, &QPushButton::clicked, this, [this] { Cmdedit_Click(); });
    connect(CmdEnzyme, &QPushButton::clicked, this, [this] { CmdEnzyme_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(CmdSheet, &QPushButton::clicked, this, [this] { CmdSheet_Click(); });
    connect(GridImport, &platform::GridView::cellDoubleClicked, this,
            [this](int r, int c) { GridImport_DblClick(r, c); });
    resize(1130, 732);
}

MatrixWindow::~MatrixWindow() { GridImport->setGrid(nullptr); }

// The title, the note, the file box and the buttons that go with the form mode.
void MatrixWindow::showModeLook() {
    const DataModel& m = workspace_.model();
    const int formMode = editor.formMode;
    const bool sheet = formMode == core::kSheetMode;
    setWindowTitle(qs(core::matrixEditorTitle(m, formMode)));
    Label3->setText(qs(core::matrixEditorNote(m, formMode)));
    QFont font = Label3->font();
    font.setPointSize(sheet ? QFont().pointSize() : 12);
    Label3->setFont(font);
    LabelWiden->setVisible(formMode == core::kMatrixMode);
    CmdEnzyme->setVisible(!sheet && m.EnzymeNutrient > 0);
    CmdSheet->setVisible(!sheet);
    if (sheet) Text1->setText(qs(m.MatrixFileName));
}

void MatrixWindow::Command3_Click() {
    const core::CurrentFlockForm form = mainWindow_.readForm();
    core::saveMatrixChanges(workspace_.model(), editor, workspace_.grids(), form);
    close();
}

void MatrixWindow::Command1_Click() {
    const core::CurrentFlockForm form = mainWindow_.readForm();
    if (core::saveMatrixChangesToFile(workspace_.model(), editor, workspace_.grids(), form,
                                      workspace_.prompter()))
        mainWindow_.showStatus("Matrix saved: " + workspace_.model().MatrixFileName);
    close();
}

void MatrixWindow::Command4_Click() {
    if (!core::addIngredient(workspace_.model(), editor, workspace_.prompter())) return;
    // The ingredient restriction window opens again, listing the new ingredient by its name.
    IngredientRestrictionWindow::reopen(workspace_, mainWindow_, restrictionsParent());
    core::endSheetHandOver(workspace_.model());
}

IngredientRestrictionWindow& MatrixWindow::Command2_Click() {
    if (IngredientRestrictionWindow* open = IngredientRestrictionWindow::instance()) {
        open->show();
        open->raise();
        open->activateWindow();
        return *open;
    }
    return IngredientRestrictionWindow::reopen(workspace_, mainWindow_, restrictionsParent());
}

// The restriction window outlives the editor beside the main window; an editor on its own keeps it.
QWidget* MatrixWindow::restrictionsParent() { return parentWidget() ? parentWidget() : this; }

void MatrixWindow::CmdSheet_Click() {
    if (!core::startSheet(workspace_.model(), editor, workspace_.grids(), workspace_.prompter())) return;
    GridImport->setGrid(&editor.GridImport);
    showModeLook();
}

void MatrixWindow::Command5_Click() { core::addNutrient(workspace_.model(), editor, workspace_.prompter()); }

void MatrixWindow::DeleteIng_Click() {
    core::deleteIngredient(workspace_.model(), editor, workspace_.prompter());
}

void MatrixWindow::CmdDeleteNut_Click() {
    core::deleteNutrient(workspace_.model(), editor, workspace_.prompter());
}

void MatrixWindow::Cmdedit_Click() {
    Cmdedit->setText(qs(core::toggleEditNames(workspace_.model(), editor)));
}

void MatrixWindow::CmdEnzyme_Click() { core::setEnzymeNutrient(workspace_.model(), workspace_.prompter()); }

void MatrixWindow::GridImport_DblClick(int row, int col) {
    const auto text = core::matrixCellInfo(workspace_.model(), editor, row, col);
    if (text) workspace_.prompter().message(*text);
}

void MatrixWindow::pasteSheet() {
    const std::string text = core::GetClipboardText(workspace_.clipboard(), workspace_.prompter());
    if (text.empty()) return;
    core::writedirect(core::tableFromText(text), editor, workspace_.model(), workspace_.prompter());
}

}  // namespace avistrel::ui
