// The pop-up menu the editable grids of a window share: copy the highlighted cells, copy all, clear
// the highlighted cells and paste, on the grid it was opened over. Its commands read in the language
// in use and follow a change of it.
#pragma once

#include <QMenu>
#include <functional>

#include "core/grid/clipboard.h"
#include "core/grid/grid.h"
#include "platform/qt/grid_view.h"

namespace avistrel {
struct DataModel;
}

namespace avistrel::platform {

class GridPopup : public QMenu {
    Q_OBJECT

  public:
    GridPopup(core::Clipboard& clipboard, const DataModel& m, QWidget* parent);

    // A right click on the view opens the menu over its grid; afterPaste runs after a paste there.
    void attach(GridView* view, core::Grid* grid, std::function<void()> afterPaste = {});

    // The grid the menu acts on (the last one it was opened over), and its four commands.
    core::Grid* activeGrid = nullptr;
    QAction *CopyHot = nullptr, *CopyAll = nullptr, *Clear = nullptr, *aPaste = nullptr;

  private:
    // The commands' captions in the language in use.
    void caption();

    core::Clipboard& clipboard_;
    const DataModel& model_;
    std::function<void()> afterPaste_;
};

}  // namespace avistrel::platform
