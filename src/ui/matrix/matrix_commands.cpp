// The main window's commands that open the matrix editor and the outside-matrix sorting dialog.
#include "ui/matrix/matrix_commands.h"

#include <QAction>
#include <QPushButton>

#include "core/matrix/matrix_editor.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_opening.h"
#include "ui/main_window/main_window.h"
#include "ui/matrix/matrix_window.h"
#include "ui/matrix/sort_matrix_window.h"

namespace avistrel::ui {

MatrixCommands::MatrixCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    setObjectName("MatrixCommands");
    platform::markAvailable(window.CmdIng);
    connect(window.CmdIng, &QPushButton::clicked, this, [this] { CmdIng_Click(); });
    platform::markAvailable(window.MatCopy);
    connect(window.MatCopy, &QAction::triggered, this, [this] { MatCopy_Click(); });
    platform::markAvailable(window.ImportOFM);
    connect(window.ImportOFM, &QAction::triggered, this, [this] { ImportOFM_Click(); });
}

SortMatrixWindow& MatrixCommands::MatCopy_Click() {
    if (sorter_) sorter_->close();
    sorter_ = new SortMatrixWindow(workspace_, window_, &window_);
    sorter_->setAttribute(Qt::WA_DeleteOnClose);
    platform::present(*sorter_, &window_);
    return *sorter_;
}

void MatrixCommands::CmdIng_Click() {
    core::prepareMatrixEditor(workspace_.model(), window_.readForm());
    openEditor(core::kMatrixMode);
}

MatrixWindow& MatrixCommands::openEditor(int formMode) {
    if (editor_) editor_->close();
    editor_ = new MatrixWindow(workspace_, window_, formMode, &window_);
    editor_->setAttribute(Qt::WA_DeleteOnClose);
    platform::present(*editor_, &window_);
    return *editor_;
}

FeedDbWindow& MatrixCommands::ImportOFM_Click() {
    if (feedDb_) {
        feedDb_->raise();
        feedDb_->activateWindow();
        return *feedDb_;
    }
    feedDb_ = new FeedDbWindow(workspace_, window_, &window_);
    feedDb_->setAttribute(Qt::WA_DeleteOnClose);
    platform::present(*feedDb_, &window_);
    return *feedDb_;
}

}  // namespace avistrel::ui
