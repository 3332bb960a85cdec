// Makes a window the active one at once, as a click on its title bar would, without waiting for the
// platform to say so: the tests that move the focus from box to box then hold whatever the machine's
// load.
#pragma once

#include <QApplication>
#include <QWidget>

namespace avistrel::testing {

inline void makeActive(QWidget& window) {
    window.show();
    window.raise();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
}

}  // namespace avistrel::testing
