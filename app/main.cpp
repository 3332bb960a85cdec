// Program entry: makes the workspace with the toolkit's prompter and clipboard, and starts the main
// window on it.
#include <QApplication>
#include <QStyleFactory>

#include "core/workspace/workspace.h"
#include "platform/qt/locale_info.h"
#include "platform/qt/program_paths.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_prompter.h"
#include "ui/main_window/main_window.h"

int main(int argc, char** argv) {
    using namespace avistrel;
    QApplication app(argc, argv);
    platform::keepPlainNumbersInTheCLibrary();
    platform::nameProgram();
    QApplication::setStyle(QStyleFactory::create("Fusion"));

    platform::QtPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace(prompter, clipboard);
    ui::MainWindow window(workspace, {platform::defaultsFolder(), platform::userProgramFolder()});
    prompter.setParent(&window);
    if (!window.startUp()) return 0;
    window.show();
    return app.exec();
}
