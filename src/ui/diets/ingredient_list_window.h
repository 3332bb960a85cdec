// The ingredient list window: the matrix's ingredients with their numbers, a search by part of a
// name, and the hand-over of a chosen ingredient to the test-ingredient grids or the feeds grid.
#pragma once

#include <QWidget>
#include <string>

#include "core/grid/grid.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/grid_view.h"

class QLabel;
class QLineEdit;

namespace avistrel::platform {
class GridPopup;
}

namespace avistrel::ui {

// Takes the model, the main grids and the prompter from the workspace and asks the main window which
// tab it shows; an ingredient chosen while another tab than the test-ingredient tab shows is offered
// through ingredientChosen to the window that opened the list.
class IngredientListWindow : public QWidget {
    Q_OBJECT

  public:
    IngredientListWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                         QWidget* parent = nullptr);
    ~IngredientListWindow() override;

    core::Grid list{"gridIngList", 3, 2, 1, 1};

    // The search box's double-click, and the list's double-click on its current row.
    void Text1_DblClick();
    void gridIngList_DblClick();

    platform::GridView* gridIngList = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    platform::GridPopup* Popup1 = nullptr;

  signals:
    void ingredientChosen(int ingredient);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
};

}  // namespace avistrel::ui
