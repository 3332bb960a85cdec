// The ingredient restriction editor's widgets: the grid of limits, the keep-out switch and the saves.
#include "ui/diets/ingredient_restriction_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/formulation/restriction_file.h"
#include "core/grid/grid_commands.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"
#include "platform/qt/window_opening.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// Edits the ingredient limits in a grid and saves them for the session or to a file. load fills
// editor from the model, the grid view shows editor through a pointer, and the grid's handlers
// pass each edit to the core functions that work on it. Both saves ask the guard for leave before
// writing and report to it afterwards, so that limits changed elsewhere since the load are not
// overwritten. The guard also handles closing, with the session save as its way to keep the edits.
bool isSharedKey(int key, int shift) {
    if (core::isPasteKey(key, shift)) return true;
    // The modifier is compared as a whole, so Ctrl must be held alone: Ctrl+C counts, Ctrl+Shift+C
    // does not.
    return shift == core::kCtrlKey &&
           (key == core::kKeyC || key == core::kKeyInsert || key == core::kKeyA || key == core::kKeyX);
}

}  // namespace

IngredientRestrictionWindow::IngredientRestrictionWindow(core::Workspace& workspace,
                                                         core::MainWindowAccess& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("frmINGMINMAX");
    auto* layout = new QGridLayout(this);
    AV_NAMED(GridRestrict, platform::GridView);
    layout->addWidget(GridRestrict, 0, 0, 3, 1);
    AV_NAMED(CommandSave, QPushButton);
    AV_NAMED(CommandSaveFile, QPushButton);
    layout->addWidget(CommandSave, 0, 1);
    layout->addWidget(CommandSaveFile, 1, 1);
    layout->setRowStretch(2, 1);
    AV_NAMED(labeling, QLabel);
    labeling->setWordWrap(true);
    layout->addWidget(labeling, 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);

    // The grid's headings are cell texts in editor and not captions of controls, so a change of
    // language has to write them again through the retranslate step.
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::ingredientEditorCaptions())
        .captions(core::ingredientEditorTexts())
        .title(kTextTitleIngredientRestrictions)
        .retranslate([this] { core::headIngredientEditor(workspace_.model(), editor); })
        .apply();

    // The load: the limits in force, for the diet count on the main window.
    load();
    // The grid is attached after the load, and the width worked out at the end of the constructor
    // measures the loaded columns.
    GridRestrict->setGrid(&editor.GridRestrict);
    // The guard gets three functions: whether there are edits, how to read the limits again and
    // how to save. The last is the session save, so a save made through the guard does not write
    // the file.
    guard = new platform::EditorGuard(
        *this, workspace, {core::ModelPart::Matrix, core::ModelPart::IngredientRestrictions},
        {[this] { return editor.changed; }, [this] { load(); }, [this] { return saveForSession(); }},
        langText(workspace.model(), kTextTitleIngredientRestrictions));

    platform::onCommand(workspace_, CommandSave, &QPushButton::clicked, this,
                        [this] { CommandSave_Click(); });
    platform::onCommand(workspace_, CommandSaveFile, &QPushButton::clicked, this,
                        [this] { CommandSaveFile_Click(); });
    platform::onCommand(workspace_, GridRestrict, &platform::GridView::cellDoubleClicked, this,
                        [this](int r, int c) { GridRestrict_DblClick(r, c); });
    platform::onCommand(workspace_, GridRestrict, &platform::GridView::afterEdit, this,
                        [this](int r, int c) { GridRestrict_AfterEdit(r, c); });
    platform::onCommand(workspace_, GridRestrict, &platform::GridView::keyDown, this,
                        [this](int key, int shift) {
                            // Other keys return before consumeKey and are left to the view, so
                            // typing and moving in the grid go on as usual. A shared key is
                            // consumed after its handler, or the view would act on it a second
                            // time.
                            if (!isSharedKey(key, shift)) return;
                            GridRestrict_KeyDown(key, shift);
                            GridRestrict->consumeKey();
                        });
    // Wide enough for every diet's limits beside the buttons, where the screen allows.
    const int wanted = GridRestrict->columnsWidth() + CommandSaveFile->sizeHint().width() + 40;
    // At fifteen twips to the pixel the limit is 1200 pixels: a wanted width of 900 is used as it
    // is, while 1500 is cut to 1200.
    resize(std::min(wanted, platform::twipsToPixels(18000, this)), 520);
}

// editor is destroyed before the base class deletes the child view, so the view has to drop its
// pointer to the grid first.
IngredientRestrictionWindow::~IngredientRestrictionWindow() { GridRestrict->setGrid(nullptr); }

// Renews an editor that is already open instead of just raising it, so that it shows the limits
// now in force and the present diet count.
IngredientRestrictionWindow& IngredientRestrictionWindow::reopen(core::Workspace& workspace,
                                                                 core::MainWindowAccess& mainWindow,
                                                                 QWidget* parent) {
    // An editor the user keeps open with its edits (Cancel to the save question) stays as it is.
    return platform::openWindowAfresh<IngredientRestrictionWindow>(parent, [&](QWidget* owner) {
        return new IngredientRestrictionWindow(workspace, mainWindow, owner);
    });
}

IngredientRestrictionWindow* IngredientRestrictionWindow::instance() {
    return platform::openWindowOf<IngredientRestrictionWindow>();
}

// Brings the listed limits up to date while inFront stays the window the user works in. There are
// three outcomes: a visible editor without edits is loaded again in place, an editor that refuses
// to close is returned with its edits, and otherwise a new one is made behind inFront.
IngredientRestrictionWindow& IngredientRestrictionWindow::listAgain(core::Workspace& workspace,
                                                                    core::MainWindowAccess& mainWindow,
                                                                    QWidget* parent, QWidget& inFront) {
    IngredientRestrictionWindow* open = instance();
    // Loading replaces what editor holds, so this short way is taken only when there are no edits
    // to lose.
    if (open && open->isVisible() && !open->editor.changed) {
        open->load();
        return *open;
    }
    // An editor with edits is asked about as it closes; one the user keeps stays as it is.
    if (open && !open->close()) {
        // Asking about the edits can have taken the front place from inFront, so it is raised
        // again.
        platform::bringToFront(inFront);
        return *open;
    }
    IngredientRestrictionWindow& made = platform::keepWindow<IngredientRestrictionWindow>(
        parent,
        [&](QWidget* owner) { return new IngredientRestrictionWindow(workspace, mainWindow, owner); });
    // parent is dereferenced here, so it must not be null when a new editor is made.
    platform::showBehind(made, *parent->window(), inFront);
    return made;
}

void IngredientRestrictionWindow::load() {
    // The diet count is read from the main window's form at each load; a count changed there later
    // shows only after the next load.
    core::loadIngredientEditor(workspace_.model(), editor, mainWindow_.readForm().textCurrDiet);
    editor.GridRestrict.setEditable(true);
}

bool IngredientRestrictionWindow::saveForSession() {
    // When the guard says no, nothing is written and the edits stay in editor; the false result
    // also keeps CommandSave_Click from closing the window.
    if (!guard->mayWrite()) return false;
    core::saveIngredientChanges(workspace_.model(), editor);
    // Reported only after the write, so that the guard does not take this window's own change for
    // one made elsewhere.
    guard->saved();
    return true;
}

void IngredientRestrictionWindow::CommandSave_Click() {
    if (saveForSession()) close();
}

void IngredientRestrictionWindow::CommandSaveFile_Click() {
    // Asked before the prompt for a file, so the user does not choose a name for a save that is
    // then refused.
    if (!guard->mayWrite()) return;
    const std::string location = mainWindow_.readForm().TextBox2;
    // Cancelled at the file's name, or not written: the window stays open with its edits, and
    // nothing else changed.
    const std::optional<core::ModelParts> written =
        core::saveIngredientChangesToFile(workspace_.model(), editor, workspace_.prompter(), location);
    if (!written) return;
    // Unlike the session save, this tells the guard which parts the write returned. It must come
    // before close, or the guard could still ask about edits that are already saved.
    guard->saved(*written, kRestrictionFileParts);
    close();
}

void IngredientRestrictionWindow::GridRestrict_DblClick(int row, int col) {
    core::restrictDoubleClick(workspace_.model(), editor, row, col, workspace_.prompter());
}

void IngredientRestrictionWindow::GridRestrict_AfterEdit(int row, int col) {
    core::restrictAfterEdit(editor, row, col);
}

void IngredientRestrictionWindow::GridRestrict_KeyDown(int key, int shift) {
    // The clipboard is the workspace's, the same one the ingredient list uses, so cells can be
    // carried from one window's grid to another's.
    core::restrictKeyDown(editor, key, shift, workspace_.clipboard());
}

// Closing by the frame asks before edits not saved are thrown away.
void IngredientRestrictionWindow::closeEvent(QCloseEvent* event) { guard->closing(event); }

}  // namespace avistrel::ui
