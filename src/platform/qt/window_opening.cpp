// Opening windows over the window that opened them.
#include "platform/qt/window_opening.h"

#include <QGuiApplication>
#include <QScreen>

namespace avistrel::platform {

void bringToFront(QWidget& window) {
    if (window.isMinimized()) window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
}

void showOver(QWidget& window, QWidget& opener) {
    QRect frame = window.frameGeometry();
    frame.moveCenter(opener.frameGeometry().center());
    if (const QScreen* screen = opener.screen()) {
        const QRect free = screen->availableGeometry();
        frame.moveRight(std::min(frame.right(), free.right()));
        frame.moveBottom(std::min(frame.bottom(), free.bottom()));
        frame.moveLeft(std::max(frame.left(), free.left()));
        frame.moveTop(std::max(frame.top(), free.top()));
    }
    window.move(frame.topLeft());
    bringToFront(window);
}

void present(QWidget& window, QWidget* opener) {
    if (window.isVisible() || !opener || opener->window() == &window) {
        bringToFront(window);
        return;
    }
    showOver(window, *opener->window());
}

}  // namespace avistrel::platform
