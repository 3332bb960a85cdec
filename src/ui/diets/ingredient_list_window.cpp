// The ingredient list window.
#include "ui/diets/ingredient_list_window.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/data/text_ids.h"
#include "core/diets/ingredient_list.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/grid_popup.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

namespace {
// Shows the matrix's ingredients in a grid, searches them for a typed text and passes on the one
// double-clicked. The rows live in list, which the view reads through a pointer, so list is filled
// before it is attached and detached before it is destroyed. A chosen row goes straight into the
// workspace's grids while the test tab shows, and otherwise leaves through the ingredientChosen
// signal.
constexpr int kTwipsPerPixel = 15;
}

IngredientListWindow::IngredientListWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("frmIngList");
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(Label1, QLabel);
    AV_NAMED(Text1, QLineEdit);
    // QLineEdit has no double-click signal, so the search is started from eventFilter.
    Text1->installEventFilter(this);
    AV_NAMED(gridIngList, platform::GridView);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addWidget(gridIngList, 1);
    platform::followLanguage(*this, workspace.model())
        .captions(core::ingredientListCaptions())
        .title(kTextTitleIngredientNumbers)
        .apply();

    core::loadIngredientList(workspace.model(), list);
    gridIngList->setGrid(&list);
    gridIngList->useSharedKeys(&workspace.clipboard());
    Popup1 = new platform::GridPopup(workspace.clipboard(), workspace.model(), this);
    Popup1->attach(gridIngList, &list);
    platform::onCommand(workspace_, gridIngList, &platform::GridView::cellDoubleClicked, this,
                        [this](int, int) { gridIngList_DblClick(); });
    resize(420, 520);
}

// list is a member and is destroyed before the base class deletes the child view, so the view must
// let go of it here.
IngredientListWindow::~IngredientListWindow() { gridIngList->setGrid(nullptr); }

bool IngredientListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::MouseButtonDblClick) Text1_DblClick();
    // The double-click is not swallowed: the box still handles it in its usual way after the
    // search.
    return QWidget::eventFilter(watched, event);
}

void IngredientListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The name column takes the width the number column leaves, less 600 twips. A view of 400
    // pixels is 6000 twips, so with a number column of 1000 the names get 4400. A window of 266
    // pixels (3990 twips) or less leaves the column as it is.
    if (width() * kTwipsPerPixel > 4000)
        list.setColWidth(1, std::max(0, (gridIngList->width() * kTwipsPerPixel) - 600 - list.colWidth(0)));
}

void IngredientListWindow::Text1_DblClick() {
    core::searchIngredientList(workspace_.model(), list, Text1->text().toStdString(), workspace_.prompter());
}

void IngredientListWindow::gridIngList_DblClick() {
    const int r = list.row();
    if (mainWindow_.currentTab() == core::kTestTab) {
        core::handIngredientToTests(workspace_.model(), r, workspace_.grids());
        return;
    }
    // The row number serves as the ingredient number. With 120 ingredients, rows 1 to 120 are
    // sent, while the heading row 0 and a row 121 send nothing.
    if (r >= 1 && r <= workspace_.model().IngCount) emit ingredientChosen(r);
}

}  // namespace avistrel::ui
