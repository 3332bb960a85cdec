// Program entry: starts the main window.
#include <QApplication>
#include <QStyleFactory>
#include <memory>

#include "core/data/data_model.h"
#include "platform/qt/program_paths.h"
#include "ui/shell/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    avistrel::platform::nameProgram();
    QApplication::setStyle(QStyleFactory::create("Fusion"));

    auto model = std::make_unique<avistrel::DataModel>();
    avistrel::ui::MainWindow window(
        *model, {avistrel::platform::defaultsFolder(), avistrel::platform::userProgramFolder()});
    if (!window.startUp()) return 0;
    window.show();
    return app.exec();
}
