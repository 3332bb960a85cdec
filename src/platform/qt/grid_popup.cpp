// The grid pop-up menu the grid windows share.
#include "platform/qt/grid_popup.h"

#include <QCursor>

#include "core/grid/grid_commands.h"

namespace avistrel::platform {

GridPopup::GridPopup(core::Clipboard& clipboard, QWidget* parent) : QMenu(parent), clipboard_(clipboard) {
    setObjectName("Popup");
    CopyHot = addAction("Copy Highlighted Cells");
    CopyHot->setObjectName("CopyHot");
    CopyAll = addAction("Copy All");
    CopyAll->setObjectName("CopyAll");
    Clear = addAction("Clear Highlighted Cells");
    Clear->setObjectName("Clear");
    aPaste = addAction("Paste");
    aPaste->setObjectName("aPaste");
    connect(CopyHot, &QAction::triggered, this, [this] {
        if (activeGrid) core::GridKeyDown(*activeGrid, core::kKeyC, core::kCtrlKey, clipboard_);
    });
    connect(CopyAll, &QAction::triggered, this, [this] {
        if (activeGrid) core::copyAllToClipboard(*activeGrid, clipboard_);
    });
    connect(Clear, &QAction::triggered, this, [this] {
        if (activeGrid) core::ClearGridSelection(*activeGrid);
    });
    connect(aPaste, &QAction::triggered, this, [this] {
        if (!activeGrid) return;
        core::PasteClipboardToGrid(*activeGrid, core::kKeyV, core::kCtrlKey, clipboard_);
        if (afterPaste_) afterPaste_();
    });
}

void GridPopup::attach(GridView* view, core::Grid* grid, std::function<void()> afterPaste) {
    connect(view, &GridView::focused, this, [this, grid, afterPaste] {
        activeGrid = grid;
        afterPaste_ = afterPaste;
    });
    connect(view, &GridView::mouseDown, this, [this, grid, afterPaste](int button, int, int, int) {
        activeGrid = grid;
        if (button != 2) return;
        afterPaste_ = afterPaste;
        popup(QCursor::pos());
    });
}

}  // namespace avistrel::platform
