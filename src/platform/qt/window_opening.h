// The one way a window of the program is opened: one of each kind at a time, over the window that
// opened it and kept above it.
#pragma once

#include <QApplication>
#include <QWidget>

namespace avistrel::platform {

// The window of kind W open now (shown), if any.
template <typename W>
W* openWindowOf() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<W*>(w); found && found->isVisible()) return found;
    return nullptr;
}

// Shows `window` in front of the others, active.
void bringToFront(QWidget& window);

// Shows a new window over the window that opened it: centred on it, inside the screen, and in front.
void showOver(QWidget& window, QWidget& opener);

// Shows a new window over the window that opened it as showOver does, but behind `front`, which stays
// in front and active: a window that follows what the user goes on doing in `front`.
void showBehind(QWidget& window, QWidget& opener, QWidget& front);

// Shows a window the program keeps for reuse: over the window that opened it when it is not in view
// (`opener` is any widget of that window, or none), in front when it is.
void present(QWidget& window, QWidget* opener);

// Opens the window of kind W from `opener` (any widget of the window the user works in). When one is
// open already it comes to the front and is given back; otherwise `make(parent)` makes it with the
// opener's window as its parent, so that it stays above that window, and it is shown over it. The
// window goes when it is closed.
template <typename W, typename Make>
W& openWindow(QWidget& opener, Make make) {
    if (W* open = openWindowOf<W>()) {
        bringToFront(*open);
        return *open;
    }
    QWidget* parent = opener.window();
    W* window = make(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    showOver(*window, *parent);
    return *window;
}

}  // namespace avistrel::platform
