// The main window's commands that open the matrix editor (the ingredient matrix button and a matrix
// file just read) and the outside-matrix sorting dialog.
#pragma once

#include <QObject>

#include "core/workspace/workspace.h"
#include "ui/matrix/feed_db_window.h"
#include "ui/matrix/matrix_window.h"
#include "ui/matrix/sort_matrix_window.h"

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
    // "Import - Paste and Sort Matrix": the sorting dialog, one at a time.
    SortMatrixWindow& MatCopy_Click();
    SortMatrixWindow* sorter() const;
    // The editor, while it is open.
    MatrixWindow* editor() const;
    // "Import OptiFeedMix": the feed-formulation database import window (one at a time).
    FeedDbWindow& ImportOFM_Click();
    FeedDbWindow* feedDbWindow() const;

  private:
    core::Workspace& workspace_;
    MainWindow& window_;
};

}  // namespace avistrel::ui
