// The main window's commands that open the matrix editor and the outside-matrix sorting dialog.
#include "ui/matrix/matrix_commands.h"

#include <QAction>
#include <QPushButton>

#include "core/matrix/matrix_editor.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_opening.h"
#include "ui/main_window/main_window.h"
#include "ui/matrix/feed_db_window.h"
#include "ui/matrix/matrix_window.h"
#include "ui/matrix/sort_matrix_window.h"

namespace avistrel::ui {

// Connects the main window's matrix button and two menu actions to the windows for editing the
// matrix, sorting a pasted one and importing a feed database. Each window is created through the
// platform's opening helpers, with the workspace and the main window handed to it. No window
// pointer is stored here: the lookups at the end find an open window by its type when asked.
MatrixCommands::MatrixCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    setObjectName("MatrixCommands");
    platform::markAvailable(window.CmdIng);
    platform::onCommand(workspace_, window.CmdIng, &QPushButton::clicked, this, [this] { CmdIng_Click(); });
    platform::markAvailable(window.MatCopy);
    platform::onCommand(workspace_, window.MatCopy, &QAction::triggered, this, [this] { MatCopy_Click(); });
    platform::markAvailable(window.ImportOFM);
    platform::onCommand(workspace_, window.ImportOFM, &QAction::triggered, this,
                        [this] { ImportOFM_Click(); });
}

// The dialog is built anew at each call, so it does not carry on from an earlier one.
SortMatrixWindow& MatrixCommands::MatCopy_Click() {
    return platform::openWindowAfresh<SortMatrixWindow>(
        window_, [&](QWidget* parent) { return new SortMatrixWindow(workspace_, window_, parent); });
}

void MatrixCommands::CmdIng_Click() {
    // Has to come before the window is made, because the editor's constructor loads its grid from
    // what is prepared here. In this mode MatrixWindow::load repeats the same two steps.
    core::prepareMatrixEditor(workspace_.model(), window_.readForm());
    openEditor(core::kMatrixMode);
}

// Does no preparing itself: a caller that wants the matrix mode prepares the model first, as
// CmdIng_Click does.
MatrixWindow& MatrixCommands::openEditor(int formMode) {
    return platform::openWindowAfresh<MatrixWindow>(
        window_, [&](QWidget* parent) { return new MatrixWindow(workspace_, window_, formMode, parent); });
}

FeedDbWindow& MatrixCommands::ImportOFM_Click() {
    // Goes through openWindow, unlike the other two windows, which are opened afresh.
    return platform::openWindow<FeedDbWindow>(
        window_, [&](QWidget* parent) { return new FeedDbWindow(workspace_, window_, parent); });
}

SortMatrixWindow* MatrixCommands::sorter() const { return platform::openWindowOf<SortMatrixWindow>(); }

MatrixWindow* MatrixCommands::editor() const { return platform::openWindowOf<MatrixWindow>(); }

FeedDbWindow* MatrixCommands::feedDbWindow() const { return platform::openWindowOf<FeedDbWindow>(); }

}  // namespace avistrel::ui
