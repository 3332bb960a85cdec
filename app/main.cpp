// Program entry: starts the main window.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Avistrel");
    QLabel label("Avistrel");
    label.resize(400, 200);
    label.show();
    return app.exec();
}
