// The run comparison window.
#include "ui/reports/run_comparison_window.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "core/print/print_document.h"
#include "core/reports/run_comparison_window.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"
#include "platform/qt/window_opening.h"
#include "ui/print/print_setup.h"

namespace avistrel::ui {

// Shows the workspace's five tracking grids side by side, with one popup menu for copying,
// clearing and pasting cells and buttons for reset, copy and print. The constructor binds the
// views to the grids but takes no figures: Form_Load does that and has to be called separately.
// The popup's commands share activeGrid_, which follows the focus and the mouse from grid to grid.
// The grids live in the workspace and can outlast the window, so the destructor only unbinds the
// views.
RunComparisonWindow::RunComparisonWindow(core::Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    setObjectName("FrmTrack");
    core::TrackingGrids& shown = workspace.grids().FrmTrack;

    AV_NAMED(griddiff, platform::GridView);
    AV_NAMED(GridInitDiet, platform::GridView);
    AV_NAMED(Gridinitform, platform::GridView);
    AV_NAMED(gridprevdiet, platform::GridView);
    AV_NAMED(gridprevform, platform::GridView);
    const std::pair<platform::GridView*, core::Grid*> views[] = {
        {griddiff, &shown.griddiff},         {GridInitDiet, &shown.GridInitDiet},
        {Gridinitform, &shown.Gridinitform}, {gridprevdiet, &shown.gridprevdiet},
        {gridprevform, &shown.gridprevform},
    };
    AV_NAMED(Popup1, QMenu, this);
    QAction* copyHot = Popup1->addAction(QString());
    copyHot->setObjectName("copyHot");
    QAction* copyAll = Popup1->addAction(QString());
    copyAll->setObjectName("copyAll");
    QAction* clear = Popup1->addAction(QString());
    clear->setObjectName("clearHot");
    QAction* paste = Popup1->addAction(QString());
    paste->setObjectName("paste");
    // activeGrid_ is null until a grid has had the focus or a mouse press, hence the test in each
    // of the four menu commands. This one sends Ctrl+C to the shared key handler, so menu and
    // keyboard copy in the same way.
    platform::onCommand(workspace_, copyHot, &QAction::triggered, this, [this] {
        if (activeGrid_) core::GridKeyDown(*activeGrid_, core::kKeyC, core::kCtrlKey, workspace_.clipboard());
    });
    platform::onCommand(workspace_, copyAll, &QAction::triggered, this, [this] {
        if (activeGrid_) core::copyAllToClipboard(*activeGrid_, workspace_.clipboard());
    });
    platform::onCommand(workspace_, clear, &QAction::triggered, this, [this] {
        if (activeGrid_) core::ClearGridSelection(*activeGrid_);
    });
    platform::onCommand(workspace_, paste, &QAction::triggered, this, [this] {
        if (activeGrid_)
            core::PasteClipboardToGrid(*activeGrid_, core::kKeyV, core::kCtrlKey, workspace_.clipboard());
    });
    for (const auto& [view, grid] : views) {
        view->setGrid(grid);
        // Every grid takes the clipboard keys, the previous formulas as well.
        view->useSharedKeys(&workspace_.clipboard());
        // A structured binding cannot be captured by a lambda before C++20, so the pointer goes
        // into a plain local. Captured by value, it leaves each connection with its own grid after
        // the loop has moved on.
        core::Grid* g = grid;
        platform::onCommand(workspace_, view, &platform::GridView::focused, this,
                            [this, g] { activeGrid_ = g; });
        platform::onCommand(workspace_, view, &platform::GridView::mouseDown, this,
                            [this, g](int button, int, int, int) {
                                activeGrid_ = g;
                                if (button == 2) showPopup(g);
                            });
    }

    AV_NAMED(Label1, QLabel);
    AV_NAMED(Label2, QLabel);
    AV_NAMED(Label3, QLabel);
    AV_NAMED(Command1, QPushButton);
    AV_NAMED(Command2, QPushButton);
    AV_NAMED(CmdPrint, QPushButton);

    // The comparison on the left at full height; to its right the initial diets and formulas above
    // the previous ones.
    auto* layout = new QGridLayout(this);
    layout->addWidget(griddiff, 0, 0, 4, 1);
    layout->addWidget(Label1, 0, 1, 1, 2);
    layout->addWidget(GridInitDiet, 1, 1);
    layout->addWidget(Gridinitform, 1, 2);
    layout->addWidget(Label2, 2, 1, 1, 2);
    layout->addWidget(gridprevdiet, 3, 1);
    layout->addWidget(gridprevform, 3, 2);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(CmdPrint), static_cast<QWidget*>(Label3)})
        buttons->addWidget(w);
    buttons->addStretch(1);
    layout->addLayout(buttons, 4, 0, 1, 3);
    // Spare width is shared 3 : 2 : 2, so the comparison gets about three sevenths of it and each
    // column on the right two sevenths.
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(2, 2);

    // The diets' nutrients read as the main window's diet grid names them, in the language in use.
    for (platform::GridView* diets : {GridInitDiet, gridprevdiet})
        diets->setShownText([this](int row, int col, const std::string& text) {
            // Only the shown text changes here. In column 0 the nutrient names start at row 4 and
            // the rows above pass through as they are; in the other columns only row 1, a file
            // date, is converted. So cell (4, 0) is translated, (1, 2) is shown as a date, and (2,
            // 0) and (5, 1) stay unchanged.
            if (col == 0) return row >= 4 ? nutrientNameShown(workspace_.model(), text) : text;
            return row == 1 ? showFileDate(workspace_.model(), text) : text;
        });
    platform::followLanguage(*this, workspace.model(), captionMisses_)
        .captions(core::runComparisonCaptions())
        .title(kTextTitleChangeTracking)
        .retranslate([this] {
            for (platform::GridView* view :
                 {griddiff, GridInitDiet, Gridinitform, gridprevdiet, gridprevform})
                view->shownTextChanged();
        })
        .apply();
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    platform::onCommand(workspace_, Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    platform::onCommand(workspace_, CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    // A twip is 1/1440 inch, so this asks for about 9.0 by 5.7 inches, or roughly 867 by 547
    // pixels at 96 dots per inch.
    resize(platform::twipsToPixels(13000, this), platform::twipsToPixels(8200, this));
}

// The views let go of the grids, which belong to the main window's copies.
RunComparisonWindow::~RunComparisonWindow() {
    // The views are child widgets, deleted later by the QWidget base, so they still exist here. A
    // view added to the window must join this list as well as the one in the constructor.
    for (platform::GridView* view : {griddiff, GridInitDiet, Gridinitform, gridprevdiet, gridprevform})
        view->setGrid(nullptr);
}

// The grids are filled first, then the note's visibility is taken from the model. Label3 is shown
// or hidden here and after a reset, not when the language changes.
void RunComparisonWindow::Form_Load() {
    core::openRunComparison(workspace_.grids(), workspace_.model());
    Label3->setVisible(core::enzymeNoteShown(workspace_.model()));
}

void RunComparisonWindow::Command1_Click() {
    core::resetInitialRun(workspace_.grids(), workspace_.model());
    Label3->setVisible(core::enzymeNoteShown(workspace_.model()));
}

// Unlike the popup's copy, this does not depend on activeGrid_: it hands over the workspace's
// grids whatever has the focus.
void RunComparisonWindow::Command2_Click() {
    core::copyComparison(workspace_.grids(), workspace_.clipboard());
}

// Prints the grids in screen order, each diet grid before its formulas. The formula grids get an
// empty heading because the label above the diets covers both, just as Label1 and Label2 span two
// columns in the layout.
PrintSetup* RunComparisonWindow::CmdPrint_Click() {
    const core::TrackingGrids& shown = workspace_.grids().FrmTrack;
    core::PrintDocument document;
    document.header = langText(workspace_.model(), kTextProgramTitle);
    core::addGrid(document, windowTitle().toStdString(), shown.griddiff);
    core::addGrid(document, Label1->text().toStdString(), shown.GridInitDiet);
    core::addGrid(document, "", shown.Gridinitform);
    core::addGrid(document, Label2->text().toStdString(), shown.gridprevdiet);
    core::addGrid(document, "", shown.gridprevform);
    // The lambda holds the local document by reference and moves it out, so it must run before
    // this method returns, and only once.
    return &platform::openWindowAfresh<PrintSetup>(*this, [&](QWidget* parent) {
        return new PrintSetup(workspace_.model(), workspace_.prompter(), std::move(document), parent);
    });
}

// The active grid has to be set before exec, which blocks until the menu closes: the chosen
// command runs inside that call and reads activeGrid_.
void RunComparisonWindow::showPopup(core::Grid* grid) {
    activeGrid_ = grid;
    Popup1->exec(QCursor::pos());
}

}  // namespace avistrel::ui
