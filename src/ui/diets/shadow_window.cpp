// The shadow-price window.
#include "ui/diets/shadow_window.h"

#include <QVBoxLayout>

#include "core/data/text_ids.h"
#include "core/diets/ingredient_list.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

ShadowWindow::ShadowWindow(core::Workspace& workspace, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("FrmShadow");
    platform::followLanguage(*this, workspace.model()).title(kTextShadowPrices).apply();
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
