// The grid pop-up menu the grid windows share.
#include "platform/qt/grid_popup.h"

#include <QCursor>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::platform {

// Builds one context menu that several grids share and keeps track of which grid it acts on.
// attach() connects a view so that focus or a press there makes its grid the active one, and a
// right press also opens the menu at the pointer. The commands then run the shared grid functions
// on activeGrid and do nothing while it is null.
GridPopup::GridPopup(core::Clipboard& clipboard, const DataModel& m, QWidget* parent)
    : QMenu(parent), clipboard_(clipboard), model_(m) {
    setObjectName("Popup");
    CopyHot = addAction(QString());
    CopyHot->setObjectName("CopyHot");
    CopyAll = addAction(QString());
    CopyAll->setObjectName("CopyAll");
    Clear = addAction(QString());
    Clear->setObjectName("Clear");
    aPaste = addAction(QString());
    aPaste->setObjectName("aPaste");
    // The captions follow the language as the window's do.
    followLanguage(*this, m).retranslate([this] { caption(); }).apply();
    // The entry replays Ctrl+C through GridKeyDown, the function GridView::keyPressEvent also
    // calls for its shared keys, so menu and keyboard copy alike.
    onCommand(CopyHot, &QAction::triggered, this, [this] {
        if (activeGrid) core::GridKeyDown(*activeGrid, core::kKeyC, core::kCtrlKey, clipboard_);
    });
    onCommand(CopyAll, &QAction::triggered, this, [this] {
        if (activeGrid) core::copyAllToClipboard(*activeGrid, clipboard_);
    });
    onCommand(Clear, &QAction::triggered, this, [this] {
        if (activeGrid) core::ClearGridSelection(*activeGrid);
    });
    onCommand(aPaste, &QAction::triggered, this, [this] {
        if (!activeGrid) return;
        core::PasteClipboardToGrid(*activeGrid, core::kKeyV, core::kCtrlKey, clipboard_);
        if (afterPaste_) afterPaste_();
    });
}

void GridPopup::caption() {
    CopyHot->setText(qs(langText(model_, kTextCopyHighlightedCells)));
    CopyAll->setText(qs(langText(model_, kTextCopyAll)));
    Clear->setText(qs(langText(model_, kTextClearHighlightedCells)));
    aPaste->setText(qs(langText(model_, kTextPaste)));
}

// The connections keep the bare grid pointer, so the grid must live as long as the view can send
// these signals and the menu can act on it.
void GridPopup::attach(GridView* view, core::Grid* grid, std::function<void()> afterPaste) {
    onCommand(view, &GridView::focused, this, [this, grid, afterPaste] {
        activeGrid = grid;
        afterPaste_ = afterPaste;
    });
    onCommand(view, &GridView::mouseDown, this, [this, grid, afterPaste](int button, int, int, int) {
        activeGrid = grid;
        if (button != 2) return;
        afterPaste_ = afterPaste;
        popup(QCursor::pos());
    });
}

}  // namespace avistrel::platform
