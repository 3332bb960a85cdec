// The controls of commands not in the program yet: disabled and saying so, until their window comes.
#include "platform/qt/qt_helpers.h"

#include <QAction>
#include <QWidget>

namespace avistrel::platform {

void markNotAvailable(QObject* control) {
    control->setProperty("notAvailable", true);
    if (auto* w = qobject_cast<QWidget*>(control)) {
        w->setEnabled(false);
        w->setToolTip(kNotAvailable);
    } else if (auto* a = qobject_cast<QAction*>(control)) {
        a->setEnabled(false);
        a->setToolTip(kNotAvailable);
        a->setStatusTip(kNotAvailable);
    }
}

void markAvailable(QObject* control) {
    control->setProperty("notAvailable", false);
    if (auto* w = qobject_cast<QWidget*>(control)) {
        w->setEnabled(true);
        w->setToolTip({});
    } else if (auto* a = qobject_cast<QAction*>(control)) {
        a->setEnabled(true);
        a->setToolTip({});
        a->setStatusTip({});
    }
}

void enableIfAvailable(QWidget* control) {
    if (!isNotAvailable(control)) control->setEnabled(true);
}

bool isNotAvailable(const QObject* control) { return control->property("notAvailable").toBool(); }

}  // namespace avistrel::platform
