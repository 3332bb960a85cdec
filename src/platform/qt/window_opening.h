// The one way a window of the program is opened and kept: one of each kind at a time, over the window
// that opened it and kept above it, held by a guarded pointer and deleted when it closes.
#pragma once

#include <QPointer>
#include <QWidget>

namespace avistrel::platform {

namespace detail {

// The window of kind W made by the keeper, until it goes.
template <typename W>
QPointer<W>& keptWindow() {
    static QPointer<W> kept;
    return kept;
}

}  // namespace detail

// The window of kind W, made (shown or still being filled) and not closed; none once it was closed,
// even while its deletion is still pending.
template <typename W>
W* openWindowOf() {
    QPointer<W>& kept = detail::keptWindow<W>();
    // Closing a window schedules its deletion and takes back its delete-on-close mark: from then on
    // it is gone for the program, and a new request makes a new one.
    if (kept && !kept->testAttribute(Qt::WA_DeleteOnClose)) kept = nullptr;
    return kept.data();
}

// Shows `window` in front of the others, active.
void bringToFront(QWidget& window);

// Shows a new window over the window that opened it: centred on it, inside the screen, and in front.
void showOver(QWidget& window, QWidget& opener);

// Shows a new window over the window that opened it as showOver does, but behind `front`, which stays
// in front and active: a window that follows what the user goes on doing in `front`.
void showBehind(QWidget& window, QWidget& opener, QWidget& front);

// Shows a window made by keepWindow: over the window that opened it when it is not in view (`opener`
// is any widget of that window, or none), in front when it is.
void present(QWidget& window, QWidget* opener);

// The window of kind W, made when there is none by `make(parent)` with the opener's window (the
// window of `opener`, any widget of the window the user works in; none for no opener) as its parent,
// so that it stays above that window. It is not shown yet: a command fills it and then presents it.
// It is deleted when it closes.
template <typename W, typename Make>
W& keepWindow(QWidget* opener, Make make) {
    if (W* open = openWindowOf<W>()) return *open;
    W* window = make(opener ? opener->window() : nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    detail::keptWindow<W>() = window;
    return *window;
}

template <typename W, typename Make>
W& keepWindow(QWidget& opener, Make make) {
    return keepWindow<W>(&opener, make);
}

// Opens the window of kind W from `opener`: the one open comes to the front and is given back;
// otherwise it is made as keepWindow makes it and shown over the opener's window.
template <typename W, typename Make>
W& openWindow(QWidget* opener, Make make) {
    W& window = keepWindow<W>(opener, make);
    present(window, opener);
    return window;
}

template <typename W, typename Make>
W& openWindow(QWidget& opener, Make make) {
    return openWindow<W>(&opener, make);
}

// Closes the window of kind W as the user would, so that it asks about its edits; one made and not
// shown yet goes without a word. False when the user keeps it open.
template <typename W>
bool closeWindowOf() {
    W* open = openWindowOf<W>();
    if (!open) return true;
    if (open->isVisible()) return open->close();
    open->setAttribute(Qt::WA_DeleteOnClose, false);
    open->deleteLater();
    return true;
}

// Opens a new window of kind W (what it shows is made when it is made): the one open closes first
// as the user would close it. When the user keeps that one open (Cancel to its question), it comes
// to the front and is given back instead.
template <typename W, typename Make>
W& openWindowAfresh(QWidget* opener, Make make) {
    closeWindowOf<W>();
    return openWindow<W>(opener, make);
}

template <typename W, typename Make>
W& openWindowAfresh(QWidget& opener, Make make) {
    return openWindowAfresh<W>(&opener, make);
}

}  // namespace avistrel::platform
