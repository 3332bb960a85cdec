// The outside-matrix sorting dialog.
#include "ui/matrix/sort_matrix_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/grid/grid.h"
#include "core/grid/grid_commands.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/location_list.h"
#include "core/workspace/model_changes.h"
#include "platform/qt/captions.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// Runs a worksheet for a pasted ingredient by nutrient matrix before it becomes the program's
// matrix. The worksheet state lives in sort: GridMat shows its main grid, and GridNutnames shows a
// narrow strip of names that scrolls along with it. Buttons, menu entries, keys and drags become
// core calls on sort, and showLocations and showNamesFixed then bring the controls back in line
// with it. Handlers that save, open or export first copy the location box into sort. Saving goes
// through the typed data guard, then updates the feed grids, and moves the program to another
// location when the saved name differs from the open one.
constexpr int kKeyN = 78;

// What Save Matrix replaces: the working matrix and the restrictions that follow its names.
constexpr core::ModelParts kReplacedParts{core::ModelPart::Matrix, core::ModelPart::NutrientRestrictions,
                                          core::ModelPart::IngredientRestrictions};

// The menu creates and owns the action, so the pointer the window keeps needs no delete. The text
// stays empty here because the wording is applied in the constructor's language step, once every
// control exists.
QAction* entry(QMenu* menu, const char* name) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(name);
    return a;
}

}  // namespace

// The order matters: controls first, then sort is loaded and bound to the views, then texts and
// states are filled in, and only then are the signals connected. The first fill therefore runs
// none of the click handlers.
SortMatrixWindow::SortMatrixWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("frmSortMat");
    AV_NAMED(Text1, QPlainTextEdit);
    Text1->setReadOnly(true);
    // Room for five text lines and a margin: with a line spacing of 16 pixels this gives 5 * 16 +
    // 12 = 92.
    Text1->setMaximumHeight(Text1->fontMetrics().lineSpacing() * 5 + 12);
    AV_NAMED(GridNutnames, platform::GridView);
    AV_NAMED(GridMat, platform::GridView);
    GridNutnames->setMaximumHeight(GridNutnames->fontMetrics().lineSpacing() * 2 + 8);
    // The strip has no visible scroll bars of its own; its horizontal position is driven from
    // GridMat's bar, connected below.
    GridNutnames->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridNutnames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AV_NAMED(Command1, QPushButton);
    AV_NAMED(Command2, QPushButton);
    AV_NAMED(Command3, QPushButton);
    AV_NAMED(Command4, QPushButton);
    AV_NAMED(Command5, QPushButton);
    AV_NAMED(Option1, QRadioButton);
    AV_NAMED(Option2, QRadioButton);
    AV_NAMED(chkByRow, QCheckBox);
    AV_NAMED(List1, QComboBox);
    // Must come before any use of List1->lineEdit(), which is null while a combo box is not
    // editable. A location name can then be typed as well as picked.
    List1->setEditable(true);
    List1->setMinimumContentsLength(24);
    AV_NAMED(Label1, QLabel);
    Label1->setWordWrap(true);

    Popup1 = new QMenu(this);
    Popup1->setObjectName("Popup1");
    CopyHot = entry(Popup1, "CopyHot");
    CopyAll = entry(Popup1, "CopyAll");
    Clear = entry(Popup1, "Clear");
    aPaste = entry(Popup1, "aPaste");
    SaveExcel = entry(Popup1, "SaveExcel");
    AddColumn = entry(Popup1, "AddColumn");
    RemoveColumn = entry(Popup1, "RemoveColumn");

    auto* buttons = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{List1, Command1, Command2, Command3, Command4, Command5})
        buttons->addWidget(w);
    buttons->addStretch();
    auto* options = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, chkByRow}) options->addWidget(w);
    options->addSpacing(20);
    options->addWidget(Label1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    layout->addLayout(buttons);
    layout->addLayout(options);
    layout->addWidget(GridNutnames);
    layout->addWidget(GridMat, 1);

    core::sortMatLoad(sort, workspace_.model());
    // The views hold pointers to the grids inside sort, so the core functions and the screen work
    // on the same cells. The destructor has to undo this binding.
    GridMat->setGrid(&sort.GridMat);
    GridNutnames->setGrid(&sort.GridNutnames);
    // The headings of the program's own show in the language in use; what is pasted stands as it is.
    GridMat->setShownText([this](int row, int col, const std::string& text) {
        // Only the corner cell is looked up: cell (0, 0) is translated, while a pasted name in (0,
        // 3) comes back unchanged. This affects the display and not the text stored in the grid.
        return row == 0 && col == 0 ? core::sortHeadingShown(workspace_.model(), text) : text;
    });
    GridNutnames->setShownText([this](int row, int, const std::string& text) {
        return row == 0 ? core::sortHeadingShown(workspace_.model(), text) : text;
    });
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::sortMatrixCaptions())
        .captions(core::sortMatrixToolTips())
        .title(kTextTitlePasteSortMatrix)
        .retranslate([this] {
            Text1->setPlainText(qs(core::sortMatrixNote(workspace_.model())));
            GridMat->shownTextChanged();
            GridNutnames->shownTextChanged();
            // While the list is still empty the box has no text, and copying it would wipe the
            // location that was just loaded. Once filled, the current text is kept, because
            // showLocations rebuilds the box from sort.
            if (List1->count() > 0) sort.locationBox = List1->currentText().toStdString();
            showLocations();
        })
        .apply();
    showLocations();
    showNamesFixed();

    connect(Command1, &QPushButton::clicked, this, &SortMatrixWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SortMatrixWindow::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &SortMatrixWindow::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &SortMatrixWindow::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &SortMatrixWindow::Command5_Click);
    // One click toggles both radio buttons, one off and one on. Reacting only to the one turned on
    // runs a single handler per change.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2_Click();
    });
    // Qt emits activated for a choice by the user and not for index changes made in code, so
    // rebuilding the list does not run List1_Click.
    connect(List1, &QComboBox::activated, this, &SortMatrixWindow::List1_Click);
    connect(List1->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { sort.locationBox = text.toStdString(); });
    connect(GridNutnames, &platform::GridView::cellDoubleClicked, this,
            [this](int, int col) { GridNutnames_DblClick(col); });
    connect(GridMat, &platform::GridView::cellDoubleClicked, this,
            [this](int, int col) { GridMat_DblClick(col); });
    connect(GridMat, &platform::GridView::mouseDown, this, [this](int button, int, int row, int col) {
        if (button == 2) Popup1->popup(QCursor::pos());
        // Remembers the row where a drag may start: button 1 on the names column, below the
        // heading, with the names fixed. Pressing (3, 0) stores 3 and pressing (3, 2) stores 0.
        // Row 0 is never a valid start, so 0 can mean that no drag is under way.
        pressedRow_ = button == 1 && sort.namesFixed && col == 0 && row >= 1 ? row : 0;
    });
    connect(GridMat, &platform::GridView::cellClicked, this, [this](int row, int) {
        // Pressed on row 3 and ended on row 7, this calls moveIngredients(3, 7). Ending on the
        // same row is a plain click and moves nothing.
        if (pressedRow_ > 0 && row != pressedRow_) moveIngredients(pressedRow_, row);
        pressedRow_ = 0;
    });
    connect(GridMat->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int, int fromVisual, int toVisual) {
                // The header only shows the move; the grid's columns make it.
                QHeaderView* header = GridMat->horizontalHeader();
                // Moving the section back would emit sectionMoved again and re-enter this handler.
                const QSignalBlocker quiet(header);
                // The arguments are swapped to undo the drag: a header moved from 4 to 2 is put
                // back from 2 to 4, then moveNutrient(4, 2) moves the data. Because each move is
                // undone, visual positions stay equal to grid column numbers and can be passed as
                // such.
                header->moveSection(toVisual, fromVisual);
                moveNutrient(fromVisual, toVisual);
            });
    connect(GridMat, &platform::GridView::keyDown, this, &SortMatrixWindow::keyDown);
    connect(GridMat->horizontalScrollBar(), &QScrollBar::valueChanged, GridNutnames->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(CopyHot, &QAction::triggered, this,
            [this] { core::GridKeyDown(sort.GridMat, core::kKeyC, core::kCtrlKey, workspace_.clipboard()); });
    connect(CopyAll, &QAction::triggered, this,
            [this] { core::copyAllToClipboard(sort.GridMat, workspace_.clipboard()); });
    connect(Clear, &QAction::triggered, this, [this] { core::ClearGridSelection(sort.GridMat); });
    connect(aPaste, &QAction::triggered, this, &SortMatrixWindow::Paste_Click);
    connect(SaveExcel, &QAction::triggered, this, &SortMatrixWindow::SaveExcel_Click);
    connect(AddColumn, &QAction::triggered, this, &SortMatrixWindow::AddColumn_Click);
    connect(RemoveColumn, &QAction::triggered, this, &SortMatrixWindow::RemoveColumn_Click);
    resize(1000, 640);
    // Save Matrix replaces the working matrix and the restrictions that follow its names.
    typedData = new platform::TypedDataGuard(
        *this, workspace_, [this] { Command1_Click(); }, kReplacedParts);
}

// The views are child widgets, which Qt deletes in the base class destructor, after the member
// sort is already gone. Unbinding them here keeps them from pointing at destroyed grids in
// between.
SortMatrixWindow::~SortMatrixWindow() {
    GridMat->setGrid(nullptr);
    GridNutnames->setGrid(nullptr);
}

// Rebuilds the list and box from sort. Each item shows text in the current language and carries
// its language-independent key as data, which List1_Click reads.
void SortMatrixWindow::showLocations() {
    const QSignalBlocker quiet(List1);
    const DataModel& m = workspace_.model();
    // The box may hold text as shown on screen or a key set by List1_Click; it is reduced to the
    // key before the list is rebuilt.
    sort.locationBox = core::locationItemKey(m, sort.locationBox);
    List1->clear();
    for (const std::string& name : sort.locations)
        List1->addItem(qs(core::locationItemShown(m, name)), qs(name));
    // Qt selects the first item added to an empty combo box. The selection is dropped before the
    // text is set, since changing the index also rewrites the edit text.
    List1->setCurrentIndex(-1);
    List1->setEditText(qs(core::locationItemShown(m, sort.locationBox)));
    Command2->setEnabled(sort.sortSaveOn);
}

void SortMatrixWindow::showNamesFixed() {
    {
        // Without the blockers, setting the buttons would fire toggled and call the option
        // handlers, which call this method again.
        const QSignalBlocker q1(Option1), q2(Option2);
        Option1->setChecked(sort.namesFixed);
        Option2->setChecked(!sort.namesFixed);
    }
    // Fixed names take row 0 and column 0 out of editing; with editable names both counts are 0
    // and the whole sheet can be typed in.
    sort.GridMat.setFixedRows(sort.namesFixed ? 1 : 0);
    sort.GridMat.setFixedCols(sort.namesFixed ? 1 : 0);
    GridMat->horizontalHeader()->setSectionsMovable(sort.namesFixed);
    Command2->setEnabled(sort.sortSaveOn);
}

// Also run by the typed data guard, which gets it as its save action. It ends in one of three
// ways: nothing taken, taken into the model but not written, or saved.
void SortMatrixWindow::Command1_Click() {
    sort.locationBox = List1->currentText().toStdString();
    // Never over a matrix changed elsewhere after this window was opened, unless the user says so.
    if (!typedData->mayWrite()) return;
    core::Change change(workspace_, this);
    DataModel& m = workspace_.model();
    // Copies made before the save, because saving can change both fields in the model. The old
    // name is compared below to see whether the location changed.
    const std::string fromFolder = m.LocationFolder, from = m.LocationName;
    const core::SortSaveResult result = core::saveSortMatrix(sort, m, workspace_.prompter());
    const core::SortSave saved = result.end;
    // Only a full save clears the typed data mark; after NotWritten the worksheet still counts as
    // unsaved.
    if (saved == core::SortSave::Saved) typedData->taken();
    const bool taken = saved == core::SortSave::Saved || saved == core::SortSave::NotWritten;
    if (taken) {
        // The pasted columns stand in the program's nutrient order: each diet row keeps its place
        // under its new name, and the rows past the matrix's last nutrient hold nothing any more.
        for (core::Grid* feed : {&workspace_.grids().GridCurrFeed, &workspace_.grids().GridCalibFeed}) {
            SetMainGridNutrientNames(m, *feed);
            core::clearRowsPastNutrients(*feed, m);
        }
    }
    // With North open and the matrix saved for South, the program moves to South. If the name is
    // unchanged, only a full save is reported as written.
    if (taken && m.LocationName != from) {
        takeLocation(fromFolder, from, saved == core::SortSave::Saved);
    } else if (saved == core::SortSave::Saved) {
        // The working matrix, and the restrictions that follow its names, are in the location's files.
        change.wrote(result.wrote);
    }
    if (saved == core::SortSave::Saved)
        mainWindow_.showStatus(langText(m, kTextMatrixSavedFor) + m.LocationName);
    Command2->setEnabled(sort.sortSaveOn);
}

// On entry the model already carries the new name and folder, while fromFolder and from describe
// the location left behind.
void SortMatrixWindow::takeLocation(const std::string& fromFolder, const std::string& from, bool written) {
    DataModel& m = workspace_.model();
    // A copy, so the argument stays the same whatever the calls below do to the model.
    const std::string name = m.LocationName;
    const std::filesystem::path folder(m.LocationFolder);
    const auto has = [&](const char* ending) {
        return FileExists(findFileCaseInsensitive(folder, name + ending));
    };
    // All three files must exist and the matrix must have been written. If it was not, opening the
    // location from its files would not bring in the pasted matrix, so that case takes the path
    // below.
    if (written && has(".clb") && has(".stg") && has(".cal")) {
        // A location of that name is there: with its matrix now the pasted one, it is opened as the
        // location list opens it, and the whole program is on it.
        mainWindow_.openLocation(name);
        return;
    }
    // A new location, made from the one open with the pasted matrix.
    core::becomeNewLocation(workspace_, fromFolder, from, written);
    mainWindow_.showLocationName(name);
}

void SortMatrixWindow::Command2_Click() {
    sort.locationBox = List1->currentText().toStdString();
    core::saveSortInfo(workspace_.model(), sort, workspace_.prompter());
}

void SortMatrixWindow::Command3_Click() {
    sort.locationBox = List1->currentText().toStdString();
    core::openSortInfo(workspace_.model(), sort, workspace_.prompter());
    Command2->setEnabled(sort.sortSaveOn);
}

void SortMatrixWindow::Command4_Click() { core::Transpose(sort); }

void SortMatrixWindow::Command5_Click() {
    core::ResetGrid(sort);
    // An empty sheet is nothing to save: closing it asks nothing until something is pasted or typed.
    typedData->taken();
    // An empty sheet has no names to protect, so the names row and column become editable again.
    sort.namesFixed = false;
    showNamesFixed();
}

void SortMatrixWindow::Paste_Click() {
    const std::string text =
        core::GetClipboardText(workspace_.clipboard(), workspace_.prompter(),
                               langText(workspace_.model(), kTextCouldNotAllocateMemory));
    // With no text the sheet stays as it was and is not marked as holding typed data.
    if (text.empty()) return;
    core::pasteSortMatrix(sort, text);
    typedData->typedSomething();
    // The paste works on sort as a whole, so the options, fixed cells and Command2 are set from it
    // again.
    showNamesFixed();
}

void SortMatrixWindow::SaveExcel_Click() {
    sort.locationBox = List1->currentText().toStdString();
    core::exportSortMatrix(sort, workspace_.model(), workspace_.prompter());
}

// Acts at the grid's current column, as RemoveColumn_Click does.
void SortMatrixWindow::AddColumn_Click() { core::addBlankColumn(sort, sort.GridMat.col()); }

void SortMatrixWindow::RemoveColumn_Click() { core::removeColumn(sort, sort.GridMat.col()); }

// Chooses by the item's key, not its shown text, so the special entries work in every language.
// One entry searches for a file, one clears the box for a new name, and any other is taken as the
// location.
void SortMatrixWindow::List1_Click(int index) {
    if (index < 0 || index >= List1->count()) return;
    const std::string item = List1->itemData(index).toString().toStdString();
    if (item == core::kSearchLocation) {
        core::FileChoice choice;
        choice.title = langText(workspace_.model(), kTextCalibrationFile);
        choice.filter = langText(workspace_.model(), kTextCalibrationFile) + "|*.clb";
        choice.folder = sort.locationFolder;
        choice.fileName = "*.clb";
        // Cancelling the file choice puts the prompt back, so the box does not keep the search
        // entry as if it were a location.
        if (const auto file = workspace_.prompter().chooseOpenFile(choice))
            core::searchLocation(sort, *file);
        else
            sort.locationBox = core::kLocationPrompt;
    } else if (item == core::kWriteNewName) {
        sort.locationBox.clear();
    } else {
        sort.locationBox = item;
    }
    showLocations();
    // An empty box means a name is to be typed, so the cursor goes there once the list is rebuilt.
    if (sort.locationBox.empty()) List1->lineEdit()->setFocus();
}

void SortMatrixWindow::GridNutnames_DblClick(int col) { core::chooseTarget(sort, col); }

void SortMatrixWindow::GridMat_DblClick(int col) {
    // The strip is lined up with the matrix again only when the core call returns true.
    if (core::GridMat_DblClick(sort, col))
        GridNutnames->horizontalScrollBar()->setValue(GridMat->horizontalScrollBar()->value());
}

void SortMatrixWindow::Option1_Click() {
    sort.namesFixed = true;
    showNamesFixed();
}

void SortMatrixWindow::Option2_Click() {
    sort.namesFixed = false;
    showNamesFixed();
}

// Moves the dragged row alone when By Row is checked or the row lies outside the selection. With
// rows 3 to 6 selected, dragging row 5 moves 3 to 6, while dragging row 8 moves only row 8.
void SortMatrixWindow::moveIngredients(int from, int to) {
    const core::Grid& g = sort.GridMat;
    int first = from, last = from;
    if (!chkByRow->isChecked()) {
        // A selection can be made upwards or downwards, so either end may be the smaller row.
        const int top = std::min(g.row(), g.rowSel()), bottom = std::max(g.row(), g.rowSel());
        if (from >= top && from <= bottom) {
            // Keeps the heading in place: a selection of rows 0 to 4 moves rows 1 to 4.
            first = std::max(top, 1);
            last = bottom;
        }
    }
    core::moveRows(sort.GridMat, first, last, to);
}

// The header has already been put back when this runs, so returning early leaves view and grid in
// agreement.
void SortMatrixWindow::moveNutrient(int from, int to) {
    // The names column stays where it is.
    if (from < 1 || to < 1) return;
    core::moveColumn(sort.GridMat, from, to);
}

// Paste keys and Ctrl+N are consumed before they are acted on, so the grid does not handle them
// too. The modifier must be exactly Ctrl, so Ctrl+Shift+N does not transpose.
void SortMatrixWindow::keyDown(int key, int shift) {
    if (core::isPasteKey(key, shift)) {
        GridMat->consumeKey();
        Paste_Click();
    } else if (key == kKeyN && shift == core::kCtrlKey) {
        GridMat->consumeKey();
        Command4_Click();
    }
}

}  // namespace avistrel::ui
