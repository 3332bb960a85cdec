// The matrix editor window: its controls, wired to the editor's rules.
#include "ui/matrix/matrix_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/data/language.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "core/matrix/pasted_table.h"
#include "platform/qt/captions.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"
#include "platform/qt/window_opening.h"
#include "ui/diets/ingredient_restriction_window.h"

namespace avistrel::ui {

using platform::qs;

MatrixWindow::MatrixWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, int formMode,
                           QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("frmExcel");
    DataModel& m = workspace.model();
    editor.formMode = formMode;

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
    AV_NAMED(Command1, QPushButton);
    AV_NAMED(Command4, QPushButton);
    AV_NAMED(Command5, QPushButton);
    AV_NAMED(DeleteIng, QPushButton);
    AV_NAMED(CmdDeleteNut, QPushButton);
    AV_NAMED(Cmdedit, QPushButton);
    AV_NAMED(CmdEnzyme, QPushButton);
    AV_NAMED(Command2, QPushButton);
    AV_NAMED(CMDnewIng, QPushButton);
    AV_NAMED(CmdSheet, QPushButton);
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

    // The program's nutrients head their columns in the language in use; what is typed over a name
    // is the matrix's.
    GridImport->setShownText([this](int row, int col, const std::string& text) {
        const DataModel& shown = workspace_.model();
        if (row != 0 || col < 1) return text;
        // The price column is headed by the program (a pasted sheet's headings are the sheet's own);
        // every other heading names a nutrient.
        if (col == 1 && editor.formMode != core::kSheetMode && isLangText(shown, kTextPrice, text))
            return langText(shown, kTextPrice);
        return nutrientNameShown(shown, text);
    });
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::matrixEditorCaptions())
        .retranslate([this] {
            // The captions that tell the window's mode and whether names are fixed.
            const DataModel& shown = workspace_.model();
            Cmdedit->setText(qs(langText(shown, editor.namesFixed ? kTextEditNames : kTextFixNames)));
            if (guard)
                guard->setTitleBase(core::matrixEditorTitle(shown, editor.formMode));
            else
                setWindowTitle(qs(core::matrixEditorTitle(shown, editor.formMode)));
            Label3->setText(qs(core::matrixEditorNote(shown, editor.formMode)));
            editor.GridImport.setToolTipText(langText(shown, kTextGridCopyTip));
            GridImport->shownTextChanged();
        })
        .apply();

    // The ingredient-values import from a workbook's sheet has no action, and nothing fills the sheet
    // list: both say so in their tool tips.
    platform::markNotAvailable(CMDnewIng);
    platform::markNotAvailable(ComboSheet);

    core::loadMatrixEditor(m, editor, workspace.grids());
    GridImport->setGrid(&editor.GridImport);
    // A click on a column's heading selects the column: a new nutrient goes where it is.
    GridImport->horizontalHeader()->setSectionsClickable(true);
    // A pasted sheet is the user's own matrix, read from no part of the model.
    const core::ModelParts reads =
        formMode == core::kSheetMode
            ? core::ModelParts{}
            : core::ModelParts{core::ModelPart::Matrix, core::ModelPart::NutrientRestrictions,
                               core::ModelPart::IngredientRestrictions};
    guard = new platform::EditorGuard(
        *this, workspace, reads,
        {[this] { return edited(); }, [this] { load(); }, [this] { return saveForSession(); }},
        core::matrixEditorTitle(m, formMode));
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
    // What the user types, pastes, cuts or clears in the grid is an edit to save or to drop.
    connect(GridImport, &platform::GridView::afterEdit, this, [this](int, int) { edited_ = true; });
    connect(GridImport, &platform::GridView::keyDown, this, [this](int key, int shift) {
        if (core::isPasteKey(key, shift) || key == 46 /* Delete */ ||
            (shift == core::kCtrlKey && key == core::kKeyX))
            edited_ = true;
    });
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
    if (guard)
        guard->setTitleBase(core::matrixEditorTitle(m, formMode));
    else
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

void MatrixWindow::load() {
    DataModel& m = workspace_.model();
    if (editor.formMode == core::kMatrixMode) core::prepareMatrixEditor(m, mainWindow_.readForm());
    core::loadMatrixEditor(m, editor, workspace_.grids());
    edited_ = false;
}

bool MatrixWindow::saveForSession() {
    if (!guard->mayWrite()) return false;
    const core::CurrentFlockForm form = mainWindow_.readForm();
    if (!core::saveMatrixChanges(workspace_.model(), editor, workspace_.grids(), form, workspace_.prompter()))
        return false;
    edited_ = false;
    guard->saved();
    return true;
}

void MatrixWindow::Command3_Click() {
    if (saveForSession()) close();
}

void MatrixWindow::Command1_Click() {
    if (!guard->mayWrite()) return;
    DataModel& m = workspace_.model();
    core::MainGrids& g = workspace_.grids();
    // A file not written (the user cancelled its name, or the write failed) leaves the model as it
    // was and the window open with its edits.
    const auto before = std::make_unique<DataModel>(m);
    const std::vector<core::TableMove> moves = editor.moves;
    const core::CurrentFlockForm form = mainWindow_.readForm();
    const core::ModelParts wrote = core::saveMatrixChangesToFile(m, editor, g, form, workspace_.prompter());
    if (wrote.empty()) {
        m = *before;
        editor.moves = moves;
        SetMainGridNutrientNames(m, g.GridCurrFeed);
        SetMainGridNutrientNames(m, g.GridCalibFeed);
        SetOptGridHeaders(m, g.GridOpt);
        return;
    }
    edited_ = false;
    guard->saved(wrote);
    mainWindow_.showStatus(langTextWith(m, kTextMatrixSavedIn, {m.MatrixFileName}));
    close();
}

void MatrixWindow::Command4_Click() {
    if (!core::addIngredient(workspace_.model(), editor, workspace_.prompter())) return;
    edited_ = true;
    // The ingredient restriction window lists the new ingredient by its name, while the user goes on
    // in the editor, copying the new ingredient's values in.
    IngredientRestrictionWindow::listAgain(workspace_, mainWindow_, restrictionsParent(), *this);
    core::endSheetHandOver(workspace_.model());
}

IngredientRestrictionWindow& MatrixWindow::Command2_Click() {
    if (IngredientRestrictionWindow* open = IngredientRestrictionWindow::instance()) {
        platform::present(*open, this);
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

void MatrixWindow::Command5_Click() {
    if (core::addNutrient(workspace_.model(), editor, workspace_.prompter())) edited_ = true;
}

void MatrixWindow::DeleteIng_Click() {
    if (core::deleteIngredient(workspace_.model(), editor, workspace_.prompter())) edited_ = true;
}

void MatrixWindow::CmdDeleteNut_Click() {
    if (core::deleteNutrient(workspace_.model(), editor, workspace_.prompter())) edited_ = true;
}

// Closing by the frame asks before the grid's edits are dropped; Cancel keeps the editor open.
void MatrixWindow::closeEvent(QCloseEvent* event) {
    if (!guard->closing(event)) return;
    // An ingredient added and then dropped with the editor's other edits is no row of the
    // ingredient restrictions either: the open editor of them lists the matrix's ingredients again.
    const bool addedAndDropped = std::any_of(editor.moves.begin(), editor.moves.end(), [](const auto& move) {
        return move.kind == core::TableMove::AddIngredient;
    });
    editor.moves.clear();
    if (!addedAndDropped) return;
    // Once the close is over: the program ending closes that editor too, and then nothing opens.
    QPointer<QWidget> parent = restrictionsParent();
    core::Workspace& workspace = workspace_;
    core::MainWindowAccess& mainWindow = mainWindow_;
    QTimer::singleShot(0, [parent, &workspace, &mainWindow] {
        const IngredientRestrictionWindow* open = IngredientRestrictionWindow::instance();
        if (open && open->isVisible() && parent)
            IngredientRestrictionWindow::reopen(workspace, mainWindow, parent);
    });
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
    const std::string text =
        core::GetClipboardText(workspace_.clipboard(), workspace_.prompter(),
                               langText(workspace_.model(), kTextCouldNotAllocateMemory));
    if (text.empty()) return;
    core::writedirect(core::tableFromText(text), editor, workspace_.model(), workspace_.prompter());
    edited_ = true;
}

}  // namespace avistrel::ui
