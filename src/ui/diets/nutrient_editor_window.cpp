// The nutrient restriction editor's widgets: the grid of limits, its listings, imports and saves.
#include "ui/diets/nutrient_editor_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/model_parts.h"
#include "core/data/text_ids.h"
#include "core/diets/ingredient_list.h"
#include "core/formulation/restriction_file.h"
#include "core/grid/grid_commands.h"
#include "core/main_window/diet_grid.h"
#include "core/workspace/main_form.h"
#include "core/workspace/model_changes.h"
#include "core/workspace/workspace.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"
#include "platform/qt/window_opening.h"

namespace avistrel::ui {

namespace {

// The keys the grid's copy, cut and paste take.
bool isSharedKey(int key, int shift) {
    if (core::isPasteKey(key, shift)) return true;
    return shift == core::kCtrlKey &&
           (key == core::kKeyC || key == core::kKeyInsert || key == core::kKeyA || key == core::kKeyX);
}

}  // namespace

NutrientEditorWindow::NutrientEditorWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("Diets");
    auto* layout = new QGridLayout(this);
    AV_NAMED(Label5, QLabel);
    layout->addWidget(Label5, 0, 0);
    AV_NAMED(NUTS, platform::GridView);
    layout->addWidget(NUTS, 1, 0, 9, 1);
    AV_NAMED(Option2, QRadioButton);
    AV_NAMED(Option1, QRadioButton);
    AV_NAMED(Command2, QPushButton);
    AV_NAMED(Command4, QPushButton);
    AV_NAMED(CMDIngrid, QPushButton);
    AV_NAMED(CmdDeleteNut, QPushButton);
    AV_NAMED(Command5, QPushButton);
    AV_NAMED(Label1, QLabel);
    Label1->setWordWrap(true);
    int row = 1;
    for (QWidget* w : std::initializer_list<QWidget*>{Option2, Option1, Label1, Command2, Command4, CMDIngrid,
                                                      CmdDeleteNut, Command5})
        layout->addWidget(w, row++, 1);
    layout->setRowStretch(row, 1);
    AV_NAMED(Label6, QLabel);
    Label6->setWordWrap(true);
    layout->addWidget(Label6, 10, 0, 1, 2);
    AV_NAMED(Label7, QLabel);
    Label7->setWordWrap(true);
    layout->addWidget(Label7, 11, 0, 1, 2);
    AV_NAMED(LabelInfeasible, QLabel);
    LabelInfeasible->setWordWrap(true);
    LabelInfeasible->setStyleSheet("color: #c00000");
    layout->addWidget(LabelInfeasible, 12, 0, 1, 2);
    layout->setColumnStretch(0, 1);

    // The program's nutrients read in the language in use; what is typed over a name is the matrix's.
    NUTS->setShownText([this](int row, int col, const std::string& text) {
        return col == 1 && row >= 1 ? nutrientNameShown(workspace_.model(), text) : text;
    });
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::nutrientEditorCaptions())
        .title(kTextTitleNutrientRestrictions)
        .retranslate([this] {
            core::headNutrientEditor(workspace_.model(), editor);
            NUTS->shownTextChanged();
        })
        .apply();
    // Deleting a nutrient belongs to the matrix editor; the button stays out of sight here.
    CmdDeleteNut->hide();

    // The load: the restrictions in force, for the diet count on the main window.
    load();
    NUTS->setGrid(&editor.NUTS);
    guard = new platform::EditorGuard(
        *this, workspace, {core::ModelPart::Matrix, core::ModelPart::NutrientRestrictions},
        {[this] { return editor.changed > 0; }, [this] { load(); }, [this] { return saveForSession(); }},
        langText(workspace.model(), kTextTitleNutrientRestrictions));
    Option2->setChecked(true);

    // Both listings show every nutrient.
    for (QRadioButton* option : {Option1, Option2})
        platform::onCommand(workspace_, option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) core::DIETIN(workspace_.model(), editor);
        });
    platform::onCommand(workspace_, Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    platform::onCommand(workspace_, CMDIngrid, &QPushButton::clicked, this, [this] { CMDIngrid_Click(); });
    platform::onCommand(workspace_, Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    platform::onCommand(workspace_, Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    platform::onCommand(workspace_, CmdDeleteNut, &QPushButton::clicked, this,
                        [this] { core::deletenut(workspace_.model(), editor, editor.NUTS.rowSel()); });
    platform::onCommand(workspace_, NUTS, &platform::GridView::afterEdit, this,
                        [this](int r, int c) { NUTS_AfterEdit(r, c); });
    platform::onCommand(workspace_, NUTS, &platform::GridView::keyDown, this, [this](int key, int shift) {
        if (!isSharedKey(key, shift)) return;
        NUTS_KeyDown(key, shift);
        NUTS->consumeKey();
    });
    // Wide enough for every diet's minimum and maximum beside the commands, where the screen allows.
    const int wanted = NUTS->columnsWidth() + Command2->sizeHint().width() + 40;
    resize(std::clamp(wanted, platform::twipsToPixels(11150, this), platform::twipsToPixels(19000, this)),
           620);
}

NutrientEditorWindow::~NutrientEditorWindow() { NUTS->setGrid(nullptr); }

NutrientEditorWindow& NutrientEditorWindow::open(core::Workspace& workspace,
                                                 core::MainWindowAccess& mainWindow, QWidget* parent) {
    NutrientEditorWindow& editor = platform::keepWindow<NutrientEditorWindow>(
        parent, [&](QWidget* owner) { return new NutrientEditorWindow(workspace, mainWindow, owner); });
    editor.showInfeasibleDiets();
    platform::present(editor, parent);
    return editor;
}

NutrientEditorWindow* NutrientEditorWindow::instance() {
    return platform::openWindowOf<NutrientEditorWindow>();
}

void NutrientEditorWindow::load() {
    core::loadNutrientEditor(workspace_.model(), editor, mainWindow_.readForm().textCurrDiet);
    editor.NUTS.setEditable(true);
}

bool NutrientEditorWindow::saveForSession() {
    if (!guard->mayWrite()) return false;
    DataModel& m = workspace_.model();
    const std::vector<std::string> diets = core::dietValueTexts(workspace_.grids().GridCurrFeed);
    core::saveNutrientsForSession(m, editor, workspace_.grids().GridCurrFeed);
    guard->saved();
    noteGivenDiets(diets);
    return true;
}

void NutrientEditorWindow::noteGivenDiets(const std::vector<std::string>& before) {
    // With costs given the grid's values are the diets themselves: a minimum written into them
    // changes a diet, which the diet file keeps and the restriction file does not.
    if (mainWindow_.readForm().costChoice == core::kGivenCosts &&
        core::dietValueTexts(workspace_.grids().GridCurrFeed) != before)
        workspace_.changes().dietValuesWritten();
}

void NutrientEditorWindow::showInfeasibleDiets() {
    LabelInfeasible->setText(QString::fromStdString(core::infeasibleDietsNote(workspace_.model())));
    LabelInfeasible->setVisible(!LabelInfeasible->text().isEmpty());
}

void NutrientEditorWindow::Command4_Click() {
    if (saveForSession()) close();
}

void NutrientEditorWindow::CMDIngrid_Click() {
    if (!guard->mayWrite()) return;
    DataModel& m = workspace_.model();
    const std::string location = mainWindow_.readForm().TextBox2;
    // Cancelled at the file's name, or not written: the window stays open with its edits, and
    // nothing else changed.
    const std::vector<std::string> diets = core::dietValueTexts(workspace_.grids().GridCurrFeed);
    const std::optional<core::ModelParts> written =
        core::saveNutrientsToFile(m, editor, workspace_.grids().GridCurrFeed, workspace_.prompter(), location);
    if (!written) return;
    guard->saved(*written, kRestrictionFileParts);
    noteGivenDiets(diets);
    close();
}

void NutrientEditorWindow::Command5_Click() { close(); }

void NutrientEditorWindow::Command2_Click() {
    const std::optional<std::string> text = workspace_.clipboard().text();
    if (text) core::importNutrientRestrictions(workspace_.model(), editor, *text);
}

void NutrientEditorWindow::NUTS_AfterEdit(int row, int col) {
    core::nutsAfterEdit(workspace_.model(), editor, row, col);
}

void NutrientEditorWindow::NUTS_KeyDown(int key, int shift) {
    core::nutsKeyDown(workspace_.model(), editor, key, shift, workspace_.clipboard());
}

// Closing by the frame is Exit: edits not saved are asked about first, and Cancel keeps them open.
void NutrientEditorWindow::closeEvent(QCloseEvent* event) {
    // Closed is unloaded: the next opening loads the restrictions afresh.
    guard->closing(event);
}

}  // namespace avistrel::ui
