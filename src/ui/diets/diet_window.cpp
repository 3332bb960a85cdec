// The diet window: the nutrient-defined diets and their transfer into the main window.
#include "ui/diets/diet_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/data/diet_file.h"
#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/diets/ingredient_list.h"
#include "core/formulation/restriction_file.h"
#include "core/grid/grid_commands.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/editor_guard.h"
#include "platform/qt/grid_popup.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"
#include "platform/qt/window_opening.h"
#include "ui/diets/ingredient_list_window.h"
#include "ui/diets/nutrient_editor_window.h"

namespace avistrel::ui {

using platform::qs;

// Joins two editable grids, the diets on tab 0 and the ingredient feeds on tab 1, to core
// functions that work on display, feeds, the model and the main window's grids. Buttons, keys and
// edits arrive through onCommand; some handlers ask onIngredientTab which grid they serve. edited_
// marks diets not yet saved or moved, and the guard reads it when the window closes. A move to the
// main window asks guard->mayWrite first, takes a MovedDiets snapshot, calls core, and reports the
// difference through moved.
DietWindow::DietWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("DietDisplay");
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(SSTab1, QTabWidget);
    layout->addWidget(SSTab1);

    auto* nutrientTab = new QWidget;
    auto* grid = new QGridLayout(nutrientTab);
    AV_NAMED(Grid2, platform::GridView);
    Grid2->setGrid(&display.Grid2);
    display.Grid2.setEditable(true);
    // The diets' dates, kept as the diet file holds them, read and are typed in the locale's order.
    // The nutrients' headings read as the main window's diet grid names them, in the language in use.
    const auto isDate = [](int row, int col) { return col == 2 && row >= 1 && row <= core::kDietRows; };
    // This changes only what is shown; the grid keeps its own text. Row 0 from kEnergyColumn on
    // gives nutrient names, date cells give the locale's order, and the rest passes through. The
    // two cases cannot meet, as isDate starts at row 1.
    Grid2->setShownText([this, isDate](int row, int col, const std::string& text) {
        if (row == 0 && col >= core::kEnergyColumn) return nutrientNameShown(workspace_.model(), text);
        return isDate(row, col) ? showFileDate(workspace_.model(), text) : text;
    });
    // The labels of the restrictions' rows stand in the diets' columns: shown whole.
    Grid2->setWholeTextShown(true);
    // The way back from the shown text: a typed date is turned into the file's form before it is
    // stored, so the grid never mixes the two orders.
    Grid2->setTypedText([this, isDate](int row, int col, const std::string& typed) {
        return isDate(row, col) ? fileDateOfTyped(workspace_.model(), typed) : typed;
    });
    grid->addWidget(Grid2, 0, 0, 8, 1);
    AV_NAMED(Command2, QPushButton);
    AV_NAMED(CmdSave, QPushButton);
    AV_NAMED(Command3, QPushButton);
    AV_NAMED(Command4, QPushButton);
    AV_NAMED(Command6, QPushButton);
    AV_NAMED(CmdClear, QPushButton);
    AV_NAMED(Command5, QPushButton);
    AV_NAMED(Command1, QPushButton);
    int row = 0;
    // The eight buttons fill rows 0 to 7 of column 1 beside the grid, which spans the same eight
    // rows; the note goes below in row 8. A ninth button would need both moved.
    for (QPushButton* b : {Command2, CmdSave, Command3, Command4, Command6, CmdClear, Command5, Command1})
        grid->addWidget(b, row++, 1);
    auto* note = new QLabel;
    note->setObjectName("LabelNumbers");
    grid->addWidget(note, 8, 0, 1, 2);
    // The order of the addTab calls fixes the indexes: this page is 0 and the ingredient page is
    // 1, as onIngredientTab, onTabChanged and takeIngredient expect.
    SSTab1->addTab(nutrientTab, QString());

    auto* ingredientTab = new QWidget;
    auto* ingLayout = new QGridLayout(ingredientTab);
    AV_NAMED(GridIngView, platform::GridView);
    feeds.GridIng.setEditable(true);
    core::gridprep(workspace.model(), feeds);
    GridIngView->setGrid(&feeds.GridIng);
    ingLayout->addWidget(GridIngView, 0, 0, 6, 1);
    AV_NAMED(Command8, QPushButton);
    AV_NAMED(Command9, QPushButton);
    AV_NAMED(CmdCalib, QPushButton);
    AV_NAMED(Command7, QPushButton);
    AV_NAMED(CommandIngOpen, QPushButton);
    row = 0;
    for (QPushButton* b : {Command8, Command9, CmdCalib, Command7, CommandIngOpen})
        ingLayout->addWidget(b, row++, 1);
    auto* feedsNote = new QLabel;
    feedsNote->setObjectName("LabelFeeds");
    feedsNote->setWordWrap(true);
    ingLayout->addWidget(feedsNote, 6, 0, 1, 2);
    SSTab1->addTab(ingredientTab, QString());

    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::dietDisplayCaptions(), SSTab1)
        .captions(core::dietDisplayToolTips())
        .captions(core::ingredientFeedCaptions())
        .retranslate([this] {
            const DataModel& m = workspace_.model();
            setWindowTitle(qs(langTextWith(m, kTextTitleDietDisplay, {m.LocationName})));
            core::dietGridHeadings(m, display);
            core::feedGridHeadings(m, feeds);
            // The nutrient names and dates are worked out by the shown-text function, not stored,
            // so the view is told that they may read differently now.
            Grid2->shownTextChanged();
        })
        .apply();

    // The colour is chosen once, from the tab the main window is on when this window is made, and
    // goes at the first click of the button.
    const bool otherTab = mainWindow.currentTab() != core::kCalibrationTab;
    Command2->setStyleSheet(otherTab ? "background-color: rgb(128, 255, 128)" : "");

    platform::onCommand(workspace_, Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    platform::onCommand(workspace_, CmdSave, &QPushButton::clicked, this, [this] { CmdSave_Click(); });
    platform::onCommand(workspace_, Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    platform::onCommand(workspace_, Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    platform::onCommand(workspace_, CmdClear, &QPushButton::clicked, this, [this] { CmdClear_Click(); });
    platform::onCommand(workspace_, Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    platform::onCommand(workspace_, Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    platform::onCommand(workspace_, Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    platform::onCommand(workspace_, Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    platform::onCommand(workspace_, CmdCalib, &QPushButton::clicked, this, [this] { CmdCalib_Click(); });
    platform::onCommand(workspace_, Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    platform::onCommand(workspace_, CommandIngOpen, &QPushButton::clicked, this,
                        [this] { CommandIngOpen_Click(); });
    platform::onCommand(workspace_, GridIngView, &platform::GridView::afterEdit, this,
                        [this](int r, int c) { GridIng_AfterEdit(r, c); });
    // Hiding sends no close event, so the guard is not asked and the diets typed stay in the
    // window.
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { hide(); });
    platform::onCommand(workspace_, SSTab1, &QTabWidget::currentChanged, this,
                        [this](int tab) { onTabChanged(tab); });
    platform::onCommand(workspace_, Grid2, &platform::GridView::keyDown, this, [this](int key, int shift) {
        // A diet number typed into the number column is the handler's to write, not an edit.
        if (display.Grid2.col() == 0 && key >= 49 && key <= 53) Grid2->consumeKey();
        Grid2_KeyDown(key, shift);
    });
    platform::onCommand(workspace_, Grid2, &platform::GridView::cellClicked, this, [this](int r, int c) {
        // A click on this one cell turns the limits on or off by passing the opposite of the
        // present state.
        if (r == core::kShowLimitsRow && c == 0) core::showDietLimits(display, !display.limitsShown);
    });
    Grid2->useSharedKeys(&workspace.clipboard());
    GridIngView->useSharedKeys(&workspace.clipboard());
    Popup = new platform::GridPopup(workspace.clipboard(), workspace.model(), this);
    Popup->attach(Grid2, &display.Grid2);
    Popup->attach(GridIngView, &feeds.GridIng,
                  [this] { core::fillIngredientNames(workspace_.model(), feeds.GridIng); });
    // The tabs were added before currentChanged was connected, so the buttons for the first tab
    // are set by hand.
    onTabChanged(0);
    // The restriction rows and the nutrient names come from the model; the diets come from a file and
    // stay as typed. Without edits the window shows what other windows saved meanwhile.
    guard = new platform::EditorGuard(
        *this, workspace, {core::ModelPart::Matrix, core::ModelPart::NutrientRestrictions},
        {[this] { return edited_; }, [this] { Gridload(); }, [this] { return saveDiets(); }});
    // Only the diet grid's edits set edited_; the feeds grid has its own handler, which leaves the
    // mark alone.
    platform::onCommand(workspace_, Grid2, &platform::GridView::afterEdit, this,
                        [this](int, int) { edited_ = true; });
    resize(900, 500);
}

// The views outlive the grids they show (they go with the widget base), so they let go first.
DietWindow::~DietWindow() {
    // The list can send ingredientChosen to this window, whose handler writes into feeds. QObject
    // would cut the connection only in its own destructor, after feeds is gone, so it is cut here.
    if (IngredientListWindow* list = ingredientList()) list->disconnect(this);
    Grid2->setGrid(nullptr);
    GridIngView->setGrid(nullptr);
}

void DietWindow::onTabChanged(int tab) {
    const bool ingredients = tab == 1;
    CmdClear->setVisible(!ingredients);
    for (QPushButton* b : {Command8, Command9, CmdCalib}) b->setVisible(ingredients);
}

bool DietWindow::onIngredientTab() const { return SSTab1->currentIndex() == 1; }

// Filling the grid from the file is not an edit, so taken follows at once and clears the mark. The
// guard also calls this to refresh the window.
void DietWindow::Gridload() {
    core::withForm(mainWindow_, [&](core::CurrentFlockForm& form) {
        core::Gridload(workspace_.model(), display, workspace_.grids(), form);
    });
    taken();
}

void DietWindow::taken() {
    edited_ = false;
    // The guard is made near the end of the constructor and is null until then.
    if (guard) guard->taken();
}

namespace {

// What moving diets to the main window may change: the diets, and each moved diet's restrictions.
// Diets moved as the model already holds them (the location's own, just opened) change nothing.
class MovedDiets {
  public:
    // Holds copies of both restriction tables and of the diet grid's texts, so it must be made
    // before the core call that moves diets. texts() reads w_, which is declared before diets_ and
    // therefore set first.
    explicit MovedDiets(const core::Workspace& w)
        : w_(w), nutrients_(w.model().NutRestrict), ingredients_(w.model().IngRestrict), diets_(texts()) {}
    // Compares the workspace as it is now with the copies, each part by itself. Moving a diet that
    // brings new nutrient limits but the same ingredient limits gives NutrientRestrictions, with
    // Diets only if a cell's text differs.
    core::ModelParts changed() const {
        core::ModelParts parts;
        if (!(w_.model().NutRestrict == nutrients_)) parts |= {core::ModelPart::NutrientRestrictions};
        if (!(w_.model().IngRestrict == ingredients_)) parts |= {core::ModelPart::IngredientRestrictions};
        if (texts() != diets_) parts |= {core::ModelPart::Diets};
        return parts;
    }

  private:
    // Takes every cell row by row, headings included, so a changed heading counts as a change too.
    std::vector<std::string> texts() const {
        const core::Grid& g = w_.grids().GridCurrFeed;
        std::vector<std::string> t;
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c) t.push_back(g.textMatrix(r, c));
        return t;
    }
    // A reference to the live workspace, unlike the copies below; it must outlive this object.
    const core::Workspace& w_;
    decltype(DataModel::NutRestrict) nutrients_;
    decltype(DataModel::IngRestrict) ingredients_;
    std::vector<std::string> diets_;
};

}  // namespace

// Settles with the guard what a move changed. With no change the window simply counts as up to
// date; otherwise the guard is told which changed parts the location's file already gives back.
void DietWindow::moved(const core::ModelParts& parts) {
    if (parts.empty()) {
        guard->taken();
        return;
    }
    // The limits a diet brings with it may be just what the location's restriction file gives back
    // (a limit the file could not keep, moved over by a diet without it): no work left to save.
    core::ModelParts filed;
    const core::ModelParts asRead = restrictionsAsTheLocationReadsThem(workspace_.model());
    // Only the two restriction parts are looked at, so Diets is never in filed. If parts holds
    // NutrientRestrictions and Diets, and asRead has NutrientRestrictions, filed is
    // NutrientRestrictions alone.
    for (const core::ModelPart part : {core::ModelPart::NutrientRestrictions, core::ModelPart::IngredientRestrictions})
        if (parts.has(part) && asRead.has(part)) filed |= core::ModelParts{part};
    guard->saved(filed);
}

void DietWindow::Command2_Click() {
    Command2->setStyleSheet({});
    if (onIngredientTab()) {
        // When no file was opened, the diet numbers and the cost choice stay as they were.
        if (!core::openFeedsFile(workspace_.model(), feeds, workspace_.prompter(), true)) return;
        // Blanks the number column of the diet rows, since the feeds are now in use: a DietCount
        // of 3 clears rows 1 to 3. The smaller count keeps the loop inside the grid's diet rows.
        for (int k = 1; k <= std::min(workspace_.model().DietCount, core::kDietRows); ++k)
            display.Grid2.setTextMatrix(k, 0, "");
        core::withForm(mainWindow_,
                       [](core::CurrentFlockForm& form) { form.costChoice = core::kGivenCosts; });
        return;
    }
    bool read = false;
    core::withForm(mainWindow_, [&](core::CurrentFlockForm& form) {
        read = core::openOtherFeedFiles(workspace_.model(), display, workspace_.grids(), form,
                                        workspace_.prompter());
    });
    // Only a file that was read replaces the diets; otherwise edited_ must stay, so that typed
    // diets are still asked about.
    if (read) taken();
}

void DietWindow::CmdSave_Click() {
    if (onIngredientTab()) {
        core::saveFeedsAs(workspace_.model(), feeds, workspace_.prompter());
        return;
    }
    saveDiets();
}

// Also the guard's way to save, so false must mean that nothing was written; edited_ then stays
// set.
bool DietWindow::saveDiets() {
    if (!core::saveDietsAs(workspace_.model(), display, workspace_.prompter())) return false;
    edited_ = false;
    return true;
}

// The guard settles the event, with the edited_ test and the save function it was given in the
// constructor.
void DietWindow::closeEvent(QCloseEvent* event) { guard->closing(event); }

void DietWindow::Command3_Click() {
    const std::optional<std::string> text = workspace_.clipboard().text();
    if (!text) return;
    if (onIngredientTab()) {
        core::importFeedsFromClipboard(workspace_.model(), feeds, *text);
        return;
    }
    // Set only for the diet grid, and only once there is text to import.
    edited_ = true;
    const int dropped = core::importDietsFromClipboard(display, *text, fileToday());
    // The lines that could be read are kept; the message only gives the number left out.
    if (dropped > 0)
        workspace_.prompter().message(
            langTextWith(workspace_.model(), kTextLinesNotImported, {std::to_string(dropped)}));
}

void DietWindow::Command4_Click() {
    // Asked before anything is touched, so a refusal leaves the main window and this one as they
    // were.
    if (!guard->mayWrite()) return;
    const MovedDiets before(workspace_);
    int width = 0;
    core::withForm(mainWindow_, [&](core::CurrentFlockForm& form) {
        width = core::loadAllDietsInOrder(workspace_.model(), display, workspace_.grids(), form);
    });
    // Compared straight after the load, while the snapshot still differs from the workspace by
    // this move alone.
    moved(before.changed());
    edited_ = false;  // every diet shown is in the main window now
    if (width > 0) mainWindow_.widenCurrentDiets(width);
    // Closing runs closeEvent, where the guard reads edited_, so the mark has to be cleared before
    // this.
    close();
}

void DietWindow::CmdClear_Click() { core::clearDietsOnMainForm(workspace_.grids().GridCurrFeed); }

// The limits are edited in the nutrient restriction editor, which takes this window's place.
void DietWindow::Command6_Click() {
    // The editor gets this window's parent, not this window, because this one closes next and
    // would take a child window with it.
    NutrientEditorWindow::open(workspace_, mainWindow_, parentWidget());
    close();
}

void DietWindow::Command5_Click() {
    // The function runs only when no list is open, so each list is connected once, when it is
    // made; an open list just comes to the front.
    platform::openWindow<IngredientListWindow>(*this, [this](QWidget* parent) {
        auto* list = new IngredientListWindow(workspace_, mainWindow_, parent);
        platform::onCommand(workspace_, list, &IngredientListWindow::ingredientChosen, this,
                            [this](int ingredient) { takeIngredient(ingredient); });
        return list;
    });
}

IngredientListWindow* DietWindow::ingredientList() const {
    return platform::openWindowOf<IngredientListWindow>();
}

void DietWindow::takeIngredient(int ingredient) {
    // Switching first brings the feeds grid into view, and the tab signal sets its buttons through
    // onTabChanged.
    SSTab1->setCurrentIndex(1);
    core::handIngredientToFeeds(workspace_.model(), ingredient, feeds.GridIng);
}

void DietWindow::Command8_Click() { core::calculateNutrients(workspace_.model(), feeds); }

void DietWindow::Command9_Click() {
    // This export works on the main window's form as well as its grids, so it goes through
    // withForm; the calibration export and the transfer back need only the grids.
    core::withForm(mainWindow_, [&](core::CurrentFlockForm& form) {
        core::exportFeedsToCurrent(workspace_.model(), feeds, workspace_.grids(), form);
    });
}

void DietWindow::CmdCalib_Click() {
    core::exportFeedsToCalibration(workspace_.model(), feeds, workspace_.grids());
}

void DietWindow::Command7_Click() {
    core::transferFeedsFromCurrent(workspace_.model(), feeds, workspace_.grids());
}

void DietWindow::CommandIngOpen_Click() {
    // Opens a feeds file as Command2_Click does, but with false as the last argument, and leaves
    // the diet numbers and the cost choice alone.
    core::openFeedsFile(workspace_.model(), feeds, workspace_.prompter(), false);
}

void DietWindow::GridIng_AfterEdit(int row, int col) {
    // The edit was not accepted, so the message names the highest ingredient number: with an
    // IngCount of 120 it says 120.
    if (!core::ingredientNumberEdit(workspace_.model(), feeds.GridIng, row, col))
        workspace_.prompter().message(langTextWith(workspace_.model(), kTextIngredientNumbersRunTo,
                                                   {std::to_string(workspace_.model().IngCount)}));
}

void DietWindow::Grid2_KeyDown(int key, int shift) {
    (void)shift;
    // A diet number moves that diet, with its restrictions, to the main window.
    const bool moves = display.Grid2.col() == 0 && key >= 49 && key <= 53;
    // Only a key that moves a diet needs leave to write; other keys go on to dietNumberKey without
    // asking.
    if (moves && !guard->mayWrite()) return;
    std::optional<MovedDiets> before;
    // The copies are made only for a move, so ordinary keys cost nothing, and a filled optional
    // later tells that there is something to compare.
    if (moves) before.emplace(workspace_);
    core::withForm(mainWindow_, [&](core::CurrentFlockForm& form) {
        core::dietNumberKey(workspace_.model(), display, workspace_.grids(), form, key, workspace_.prompter(),
                            fileToday());
    });
    // edited_ stays as it is, unlike in Command4_Click: one diet was moved, and others typed here
    // may still be waiting.
    if (before) moved(before->changed());
}

}  // namespace avistrel::ui
