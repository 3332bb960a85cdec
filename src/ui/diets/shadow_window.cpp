// The shadow-price window.
#include "ui/diets/shadow_window.h"

#include <QVBoxLayout>

#include "core/diets/ingredient_list.h"
#include "platform/qt/qt_helpers.h"

namespace avistrel::ui {

ShadowWindow::ShadowWindow(core::Workspace& workspace, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("FrmShadow");
    setWindowTitle("Shadow Prices");
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(LabelInfeasible, QLabel);
    LabelInfeasible->setWordWrap(true);
    LabelInfeasible->setStyleSheet("color: #c00000");
    LabelInfeasible->setText(QString::fromStdString(core::infeasibleDietsNote(workspace.model())));
    LabelInfeasible->setVisible(!LabelInfeasible->text().isEmpty());
    layout->addWidget(LabelInfeasible);
    AV_NAMED(GridShadow, platform::GridView);
    layout->addWidget(GridShadow);
    core::fillShadowPrices(workspace.model(), shadow);
    GridShadow->setGrid(&shadow);
    GridShadow->useSharedKeys(&workspace.clipboard());
    resize(640, 520);
}

ShadowWindow::~ShadowWindow() { GridShadow->setGrid(nullptr); }

}  // namespace avistrel::ui
