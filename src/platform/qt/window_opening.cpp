// Opening windows over the window that opened them.
#include "platform/qt/window_opening.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/qt_prompter.h"

namespace avistrel::platform {

namespace {

// A window of the program stays above the window it belongs to. Window managers keep a window above
// another only when it is that window's dialog (a plain top-level window is free to fall behind), so
// each one is made a dialog of its parent before it is first shown, keeping the buttons a window has.
void keepAboveParent(QWidget& window) {
    if (window.isVisible() || !window.parentWidget() || window.windowType() != Qt::Window) return;
    window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

}  // namespace

void bringToFront(QWidget& window) {
    keepAboveParent(window);
    if (window.isMinimized()) window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
    // A message of the command that brought it forward asks over it, not over the window below.
    askNextOver(window);
}

namespace {

// Centres the window over the opener's window, inside the screen.
void placeOver(QWidget& window, QWidget& opener) {
    // The frame the window manager puts round the window; before it is first shown it is not known
    // yet, so room is left for one.
    QSize frameExtra = window.frameGeometry().size() - window.size();
    if (frameExtra.isEmpty()) frameExtra = QSize(16, 40);
    const QScreen* screen = opener.screen();
    if (screen) {
        // A window taller or wider than the screen is made to fit it, so that its buttons can be reached.
        const QSize room = screen->availableGeometry().size() - frameExtra;
        if (window.width() > room.width() || window.height() > room.height())
            window.resize(std::min(window.width(), room.width()), std::min(window.height(), room.height()));
    }
    QRect frame(QPoint(0, 0), window.size() + frameExtra);
    frame.moveCenter(opener.frameGeometry().center());
    if (screen) {
        const QRect free = screen->availableGeometry();
        frame.moveRight(std::min(frame.right(), free.right()));
        frame.moveBottom(std::min(frame.bottom(), free.bottom()));
        frame.moveLeft(std::max(frame.left(), free.left()));
        frame.moveTop(std::max(frame.top(), free.top()));
    }
    window.move(frame.topLeft());
}

}  // namespace

void showOver(QWidget& window, QWidget& opener) {
    keepAboveParent(window);
    placeOver(window, opener);
    bringToFront(window);
}

void showBehind(QWidget& window, QWidget& opener, QWidget& front) {
    keepAboveParent(window);
    placeOver(window, opener);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.show();
    front.raise();
    front.activateWindow();
}

void present(QWidget& window, QWidget* opener) {
    if (window.isVisible() || !opener || opener->window() == &window) {
        bringToFront(window);
        return;
    }
    showOver(window, *opener->window());
}

}  // namespace avistrel::platform
