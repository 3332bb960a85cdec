// The feed-formulation database import window: its controls, wired to the import's rules.
#include "ui/matrix/feed_db_window.h"

#include <QAction>
#include <QDate>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/data/data_model.h"
#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/data/today.h"
#include "core/workspace/main_grids.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// The next step to take shows light green; a step done goes back to the button's own colour.
void markNextStep(QPushButton* b, bool next) {
    // Touches this one button; taking the mark off the step before is left to the caller.
    b->setStyleSheet(next ? "background-color: rgb(128, 255, 128)" : QString());
}

}  // namespace

// Makes the widgets first, then attaches the language, prepares the import state, shows its grids
// and connects the commands. The order matters: the language step writes to labels that must
// exist, and the views are given the grids after these are prepared.
FeedDbWindow::FeedDbWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("frmCloud");

    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    // Made without text, like the buttons below; the captions come with the language further down.
    OpenBase = menu->addAction(QString());
    OpenBase->setObjectName("OpenBase");
    layout->setMenuBar(menu);

    AV_NAMED(Label1, QLabel);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);

    auto* grids = new QHBoxLayout;
    AV_NAMED(Grid1, platform::GridView);
    AV_NAMED(GridTarget, platform::GridView);
    grids->addWidget(Grid1, 1);
    grids->addWidget(GridTarget, 1);
    auto* side = new QVBoxLayout;
    AV_NAMED(Command2, QPushButton);
    AV_NAMED(Command1, QPushButton);
    AV_NAMED(Undo, QPushButton);
    AV_NAMED(Label2, QLabel);
    Label2->setWordWrap(true);
    AV_NAMED(Command3, QPushButton);
    AV_NAMED(Text1, QTextEdit);
    Text1->setReadOnly(true);
    Text1->setMaximumWidth(260);
    for (QWidget* wdg : std::initializer_list<QWidget*>{Command2, Command1, Undo, Label2, Command3})
        side->addWidget(wdg);
    side->addWidget(Text1, 1);
    grids->addLayout(side);
    layout->addLayout(grids, 1);

    // Fixed captions and the title come from tables. The instructions and grid headings are worked
    // out from the model, so they need the retranslate step to follow a change of language.
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::feedDbCaptions())
        .title(kTextTitleFeedDataBase)
        .retranslate([this] {
            Label1->setText(qs(core::feedDbMatchInstructions(workspace_.model())));
            Text1->setPlainText(qs(core::feedDbLocationInstructions(workspace_.model())));
            core::labelFeedDbGrids(workspace_.model(), state);
        })
        .apply();

    // Form_Load: the grids, the instructions and the first step marked.
    core::prepareFeedDbWindow(workspace_.model(), state);
    // The views work on the grids inside state through these pointers, not on copies, so what the
    // core functions change there is what the user sees.
    Grid1->setGrid(&state.Grid1);
    GridTarget->setGrid(&state.GridTarget);
    state.GridTarget.setEditable(true);
    Grid1->setDragThreshold(5);
    GridTarget->viewport()->setAcceptDrops(true);
    // In a scrolling view the drag and drop events go to the viewport, so both the acceptance and
    // the filter are set there and not on GridTarget itself.
    GridTarget->viewport()->installEventFilter(this);
    Label1->setText(qs(core::feedDbMatchInstructions(workspace_.model())));
    Text1->setPlainText(qs(core::feedDbLocationInstructions(workspace_.model())));
    markNextStep(Command2, true);
    // These belong to a database that has been read; Command1_Click brings them up.
    for (QWidget* wdg : std::initializer_list<QWidget*>{Command3, Label2, Undo}) wdg->setVisible(false);

    platform::onCommand(workspace_, OpenBase, &QAction::triggered, this, [this] { OpenBase_Click(); });
    platform::onCommand(workspace_, Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    platform::onCommand(workspace_, Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    platform::onCommand(workspace_, Undo, &QPushButton::clicked, this, [this] { Undo_Click(); });
    platform::onCommand(workspace_, GridTarget, &platform::GridView::cellDoubleClicked, this,
                        [this](int r, int) { GridTarget_DblClick(r); });
    // A label typed by hand can change whether the import is ready, just as a match does.
    platform::onCommand(workspace_, GridTarget, &platform::GridView::afterEdit, this,
                        [this](int, int) { CheckColor(); });
    platform::onCommand(workspace_, Grid1, &platform::GridView::dragStarted, this,
                        [this](int, int) { startDrag(); });
    resize(1000, 640);
}

// The grids are members of state and are destroyed before the base class deletes the child views.
// Detaching them first keeps the views from pointing at grids that are gone.
FeedDbWindow::~FeedDbWindow() {
    Grid1->setGrid(nullptr);
    GridTarget->setGrid(nullptr);
}

// Reads nothing: the grids keep their rows until Command1_Click is run.
void FeedDbWindow::OpenBase_Click() {
    core::chooseFeedDatabase(workspace_.model(), state, workspace_.prompter());
}

// A choice given up leaves the mark on this button; a file chosen is read at once through
// Command1_Click.
void FeedDbWindow::Command2_Click() {
    if (!core::chooseFeedDatabase(workspace_.model(), state, workspace_.prompter())) return;
    markNextStep(Command2, false);
    Command1_Click();
}

void FeedDbWindow::Command1_Click() {
    platform::BusyCursor busy;
    // A failed reading leaves the buttons as they were, so on a first attempt the save button
    // stays hidden.
    if (!core::readFeedDatabase(workspace_.model(), state, workspace_.prompter())) return;
    markNextStep(Command1, true);
    // Shown before CheckColor is called, since that looks at whether Command3 is visible.
    for (QWidget* wdg : std::initializer_list<QWidget*>{Command3, Label2, Undo}) wdg->setVisible(true);
    CheckColor();
}

// Saves the import as a location, opens it in the main window and leads on to its units. Each
// stage depends on the one before, and a location that will not open puts the earlier model and
// grids back.
void FeedDbWindow::Command3_Click() {
    const CalendarDate d = avistrel::today();
    // Day and month always have two digits and the year its last two, so the fifth of March starts
    // 05/03.
    const std::string today = QDate(d.year, d.month, d.day).toString("dd/MM/yy").toStdString();
    const core::CurrentFlockForm form = mainWindow_.readForm();
    SettingsFlock flock;
    flock.currentFlock = true;
    // Keeps the index within 0 to 2 whatever the model holds: -1 becomes 0 and 5 becomes 2.
    flock.sexIndex = std::clamp(workspace_.model().FlockSex, 0, 2);
    flock.liveWeightText = form.textCurrLivewt;
    // The program goes on with the location in force, its model and its grids, unless the location
    // the import made opens.
    const auto modelBefore = std::make_unique<DataModel>(workspace_.model());
    // Both copies have to be made before the save, which is handed the live model and grids; made
    // later, they could already hold the import.
    const auto gridsBefore = std::make_unique<core::MainGrids>(workspace_.grids());
    const core::FeedDbSave saved = core::saveImportAsLocation(workspace_.model(), workspace_.grids(), state,
                                                              workspace_.prompter(), today, flock);
    // Any other status ends the command here, with no location opened and the save button's mark
    // unchanged.
    if (saved.status != core::FeedDbSave::Status::Saved) return;
    // The new location is opened as the location list opens any: the main window shows it alone.
    // Its files refused (the user was told why), the window still shows the location in force,
    // which the program keeps working on.
    if (!mainWindow_.openLocation(saved.locationName)) {
        // The contents are assigned back into the same objects, so references to the workspace's
        // model and grids held elsewhere stay valid. The main window is refreshed only after both
        // are back.
        workspace_.model() = *modelBefore;
        workspace_.grids() = *gridsBefore;
        mainWindow_.showLocationInForce();
        return;
    }
    // The new name goes into the form only now that the location has opened.
    core::withForm(mainWindow_, [&](core::CurrentFlockForm& shown) {
        shown.List1 = saved.locationName;
        shown.Text2 = saved.locationName;
    });
    mainWindow_.showStatus(langText(workspace_.model(), kTextLocationSaved) + saved.locationName);
    markNextStep(Command3, false);
    // The new location's units and breeds are set next.
    mainWindow_.showUnitsWindow(true);
}

// Like each command that changes the matches, this ends in CheckColor, so the save button's mark
// follows the grid.
void FeedDbWindow::Undo_Click() {
    core::undoMatch(state);
    CheckColor();
}

void FeedDbWindow::GridTarget_DblClick(int row) {
    // Only the target row is passed; which nutrient it is matched with comes from state.
    core::matchCurrentNutrient(state, row);
    CheckColor();
}

// The text may hold several labels, one a line, in the form startDrag writes them.
void FeedDbWindow::GridTarget_Drop(int row, const std::string& text) {
    core::dropMatches(state, row, text);
    CheckColor();
}

void FeedDbWindow::CheckColor() {
    // Qt reports a button as not visible while its window is hidden, so an import already present
    // counts as well. Before any reading neither holds, and an edit in the grid marks nothing.
    if (Command3->isVisible() || state.import) markNextStep(Command3, core::readyToSave(state.GridTarget));
}

void FeedDbWindow::startDrag() {
    // The labels of the selected rows travel together, one a line.
    const core::Grid& g = state.Grid1;
    // A selection may run upwards, so the ends are put in order: row 7 with rowSel 4 gives 4 to 7.
    // The limit of 1 keeps the heading row out.
    const int top = std::max(1, std::min(g.row(), g.rowSel()));
    const int bottom = std::min(g.rows() - 1, std::max(g.row(), g.rowSel()));
    QString text;
    for (int r = top; r <= bottom; ++r) {
        // The break goes before every label but the first, so the text does not end in an empty
        // line.
        if (r > top) text += "\r\n";
        text += qs(g.textMatrix(r, 0));
    }
    auto* mime = new QMimeData;
    mime->setText(text);
    auto* drag = new QDrag(Grid1);
    drag->setMimeData(mime);
    // The drag object owns the text from here on. The call returns only when the drag is over, so
    // the drop on GridTarget is handled while it waits.
    drag->exec(Qt::CopyAction);
}

// Handles the drags over GridTarget's viewport. Returning true keeps an event from the view's own
// drag handling; everything else goes on to the base class.
bool FeedDbWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GridTarget->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // The enter event derives from the move event in Qt, so one cast serves both.
            auto* e = static_cast<QDragMoveEvent*>(event);
            // A drag not accepted here would never arrive as a drop.
            if (e->mimeData()->hasText()) e->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            // The position is the viewport's own, as cellAt is asked about the view's cells. Rows
            // below 1, such as the heading, match nothing.
            const int row = GridTarget->cellAt(e->position().toPoint()).first;
            // A drop is a command of the user's.
            if (row >= 1)
                platform::runCommandOf(GridTarget,
                                       [&] { GridTarget_Drop(row, e->mimeData()->text().toStdString()); });
            e->acceptProposedAction();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace avistrel::ui
