// The main window's commands that open the matrix editor: the ingredient matrix button and a matrix
// file just read.
#pragma once

#include <QObject>
#include <QPointer>

#include "core/workspace/workspace.h"
#include "ui/matrix/feed_db_window.h"
#include "ui/matrix/matrix_window.h"

namespace avistrel::ui {

class MainWindow;

class MatrixCommands : public QObject {
    Q_OBJECT

  public:
    MatrixCommands(core::Workspace& workspace, MainWindow& window);

    // "Show Ingredient Matrix": the editing side is prepared from the location's matrix for the
    // main window's number of diets and the editor opens on it.
    void CmdIng_Click();
    // Opens the editor afresh in a form mode (one editor at a time: an open one closes first).
    MatrixWindow& openEditor(int formMode);
    // The editor, while it is open.
    MatrixWindow* editor() const { return editor_; }
    // "Import OptiFeedMix": the feed-formulation database import window (one at a time).
    FeedDbWindow& ImportOFM_Click();
    FeedDbWindow* feedDbWindow() const { return feedDb_; }

  private:
    core::Workspace& workspace_;
    MainWindow& window_;
    QPointer<MatrixWindow> editor_;
    QPointer<FeedDbWindow> feedDb_;
};

}  // namespace avistrel::ui
