// Program entry: starts the main window.
#include <QApplication>
#include <QStyleFactory>
#include <memory>

#include "core/data/data_model.h"
#include "platform/qt/program_paths.h"
#include "platform/qt/qt_translations.h"
#include "ui/shell/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Avistrel");
    QApplication::setOrganizationName("Avistrel");
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // The buttons of message boxes and the file dialogs speak the system's language.
    const auto qtTexts = avistrel::platform::installQtTranslation(QLocale::system());

    auto model = std::make_unique<avistrel::DataModel>();
    avistrel::ui::MainWindow window(
        *model, {avistrel::platform::defaultsFolder(), avistrel::platform::userProgramFolder()});
    if (!window.startUp()) return 0;
    window.show();
    return app.exec();
}
