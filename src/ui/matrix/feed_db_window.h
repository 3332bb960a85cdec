// The feed-formulation database import window: the database chosen and read, its nutrients matched
// to the program's nutrient rows by dragging or double-clicking, and the import saved as a location.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/matrix/feed_db_import.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/grid_view.h"

class QAction;
class QLabel;
class QPushButton;
class QTextEdit;

namespace avistrel::ui {

// Works on its own import until "Finish and Save Files": the model, the location and the main
// window's grids change only then.
class FeedDbWindow : public QWidget {
    Q_OBJECT

  public:
    FeedDbWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, QWidget* parent = nullptr);
    ~FeedDbWindow() override;

    core::FeedDbWindow state;

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    void OpenBase_Click();  // "Open DataBase": the file only
    void Command2_Click();  // "Open Database": choose, then read
    void Command1_Click();  // "Re-Read DataBase"
    void Command3_Click();  // "Finish and Save Files"
    void Undo_Click();
    void GridTarget_DblClick(int row);
    // Labels dropped on GridTarget's row (as a drag from Grid1 brings them).
    void GridTarget_Drop(int row, const std::string& text);
    void CheckColor();

    platform::GridView *Grid1 = nullptr, *GridTarget = nullptr;
    QPushButton *Command2 = nullptr, *Command1 = nullptr, *Command3 = nullptr, *Undo = nullptr;
    QAction* OpenBase = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QTextEdit* Text1 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void startDrag();

    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
