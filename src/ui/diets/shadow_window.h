// The shadow-price window: each ingredient's price and the price at which it would enter each diet's
// least-cost formula. Read-only; filled when it opens.
#pragma once

#include <QLabel>
#include <QWidget>

#include "core/grid/grid.h"
#include "core/workspace/workspace.h"
#include "platform/qt/grid_view.h"

namespace avistrel::ui {

class ShadowWindow : public QWidget {
    Q_OBJECT

  public:
    ShadowWindow(core::Workspace& workspace, QWidget* parent = nullptr);
    ~ShadowWindow() override;

    core::Grid shadow{"GridShadow", 2, 2, 1, 1};
    platform::GridView* GridShadow = nullptr;
    // Which diets broke a restriction, and which; hidden when none did.
    QLabel* LabelInfeasible = nullptr;
};

}  // namespace avistrel::ui
