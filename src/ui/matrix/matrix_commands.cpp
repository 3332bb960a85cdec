// The main window's commands that open the matrix editor.
#include "ui/matrix/matrix_commands.h"

#include <QAction>
#include <QPushButton>

#include "core/matrix/matrix_editor.h"
#include "platform/qt/qt_helpers.h"
#include "ui/main_window/main_window.h"
#include "ui/matrix/matrix_window.h"

namespace avistrel::ui {

MatrixCommands::MatrixCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    setObjectName("MatrixCommands");
    platform::markAvailable(window.CmdIng);
    connect(window.CmdIng, &QPushButton::clicked, this, [this] { CmdIng_Click(); });
    platform::markAvailable(window.ImportOFM);
    connect(window.ImportOFM, &QAction::triggered, this, [this] { ImportOFM_Click(); });
}

void MatrixCommands::CmdIng_Click() {
    core::prepareMatrixEditor(workspace_.model(), window_.readForm());
    openEditor(core::kMatrixMode);
}

MatrixWindow& MatrixCommands::openEditor(int formMode) {
    if (editor_) editor_->close();
    editor_ = new MatrixWindow(workspace_, window_, formMode, &window_);
    editor_->setAttribute(Qt::WA_DeleteOnClose);
    editor_->show();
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
    feedDb_->show();
    return *feedDb_;
}

}  // namespace avistrel::ui
