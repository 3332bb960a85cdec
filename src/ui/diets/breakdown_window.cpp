// The "More Information" window.
#include "ui/diets/breakdown_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <utility>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "platform/qt/captions.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

namespace {
// Shows one breakdown record, the public breakdown member, in a label and a grid: core functions
// fill the record, and showLook then brings the controls into line with it. showRequest stores the
// request with its explain callback, so that retranslate can compose the same request again in
// another language. Command1_Click adds the breakdown and notes in moreShown_ whether there was
// one, which tells retranslate whether to build it again.
constexpr int kTwipsPerPixel = 15;
// Compared with the key pressed, while core::kCtrlKey is compared with the shift state.
constexpr int kCtrlKeyItself = 17;
}  // namespace

BreakdownWindow::BreakdownWindow(core::Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    setObjectName("frmMsgBoxA");
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(Label1, QLabel);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    AV_NAMED(Command1, QPushButton);
    AV_NAMED(Command2, QPushButton);
    AV_NAMED(Command3, QPushButton);
    for (QPushButton* b : {Command1, Command3, Command2}) buttons->addWidget(b);
    layout->addLayout(buttons);
    AV_NAMED(Grid1, platform::GridView);
    layout->addWidget(Grid1, 1);
    Grid1->setGrid(&breakdown.Grid1);
    // The header gives title_ no value and retranslate reads it, so it is set before the language
    // callback is handed over.
    title_ = kTextMoreInfo;
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::breakdownCaptions())
        .retranslate([this] { retranslate(); })
        .apply();

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Grid1, &platform::GridView::keyDown, this,
            [this](int key, int shift) { Grid1_KeyDown(key, shift); });
    showLook();
    resize(420, 240);
}

// The view is a child deleted by the QWidget base, after the breakdown member is gone, so it must
// let go of the grid here.
BreakdownWindow::~BreakdownWindow() { Grid1->setGrid(nullptr); }

void BreakdownWindow::showLook() {
    Label1->setText(qs(breakdown.label));
    Grid1->setVisible(breakdown.gridShown);
    Command3->setVisible(breakdown.gridShown);
    // windowHeight counts 15 to a pixel: 6000 asks for 400 pixels. The larger of that and the
    // present height is taken, so the window never shrinks here.
    if (breakdown.gridShown && breakdown.windowHeight > 0)
        resize(width(), std::max(height(), breakdown.windowHeight / kTwipsPerPixel));
}

void BreakdownWindow::showRequest(int diet, int item, std::function<std::string()> explain, int title) {
    diet_ = diet;
    item_ = item;
    explain_ = std::move(explain);
    // A new request starts without its breakdown, so a change of language must not unfold one.
    moreShown_ = false;
    title_ = title;
    setWindowTitle(qs(langText(workspace_.model(), title_)));
    // A request without an explain callback gets an empty explanation.
    core::requestBreakdown(breakdown, diet_, item_, explain_ ? explain_() : std::string());
    showLook();
}

void BreakdownWindow::Command1_Click() {
    moreShown_ = core::moreInfo(workspace_.model(), breakdown) != core::BreakdownView::None;
    showLook();
}

// The explanation and the breakdown shown are composed again in the language chosen.
void BreakdownWindow::retranslate() {
    setWindowTitle(qs(langText(workspace_.model(), title_)));
    // Before a first request, or with one that has no callback, only the title changes.
    if (!explain_) return;
    core::requestBreakdown(breakdown, diet_, item_, explain_());
    // moreInfo works on the request just composed, so it comes after it.
    if (moreShown_) core::moreInfo(workspace_.model(), breakdown);
    showLook();
}

void BreakdownWindow::Command3_Click() {
    // The range takes in the headings and every column: with 4 columns and last row 6 it is {3, 0,
    // 6, 0}.
    const int last = core::breakdownLastRow(breakdown.Grid1);
    core::CopyGridToClipboard(breakdown.Grid1, {breakdown.Grid1.cols() - 1, 0, last, 0},
                              workspace_.clipboard());
}

void BreakdownWindow::Grid1_KeyDown(int key, int shift) {
    core::GridKeyDown(breakdown.Grid1, key, shift, workspace_.clipboard());
    // True when Ctrl itself goes down, not when another key is pressed with it; the column then
    // comes from the current cell of the main window's diet grid.
    if (key == kCtrlKeyItself && shift == core::kCtrlKey) {
        core::shownutcost(workspace_.model(), breakdown, workspace_.grids().GridCurrFeed.col());
        breakdown.gridShown = true;
        showLook();
    }
}

}  // namespace avistrel::ui
