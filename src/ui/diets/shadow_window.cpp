// The shadow-price window.
#include "ui/diets/shadow_window.h"

#include <QVBoxLayout>

#include "core/data/text_ids.h"
#include "core/diets/ingredient_list.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

// Puts a red note on infeasible diets above the shadow-price grid. Both are filled in the
// retranslate callback, the one place here that fills them, so a change of language writes the
// table anew from the model together with its headings.
ShadowWindow::ShadowWindow(core::Workspace& workspace, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("FrmShadow");
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(LabelInfeasible, QLabel);
    LabelInfeasible->setWordWrap(true);
    LabelInfeasible->setStyleSheet("color: #c00000");
    layout->addWidget(LabelInfeasible);
    AV_NAMED(GridShadow, platform::GridView);
    layout->addWidget(GridShadow);
    GridShadow->setGrid(&shadow);
    GridShadow->useSharedKeys(&workspace.clipboard());
    // The table's headings and the note on infeasible diets are composed in the language in use.
    platform::followLanguage(*this, workspace.model())
        .title(kTextShadowPrices)
        .retranslate([this, ws = &workspace] {
            LabelInfeasible->setText(QString::fromStdString(core::infeasibleDietsNote(ws->model())));
            LabelInfeasible->setVisible(!LabelInfeasible->text().isEmpty());
            core::fillShadowPrices(ws->model(), shadow);
        })
        .apply();
    resize(640, 520);
}

// The grid data is a member and dies before the base class deletes the child view, so the view
// must let go of it first.
ShadowWindow::~ShadowWindow() { GridShadow->setGrid(nullptr); }

}  // namespace avistrel::ui
