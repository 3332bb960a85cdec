// The controls of commands not in the program yet: disabled and saying so, until their window comes.
#include "platform/qt/qt_helpers.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace avistrel::platform {

namespace {

QString& notAvailableText() {
    static QString text = QString::fromLatin1(kNotAvailable);
    return text;
}

void sayNotAvailable(QObject* control) {
    if (auto* w = qobject_cast<QWidget*>(control)) {
        w->setToolTip(notAvailableText());
    } else if (auto* a = qobject_cast<QAction*>(control)) {
        a->setToolTip(notAvailableText());
        a->setStatusTip(notAvailableText());
    }
}

}  // namespace

void markNotAvailable(QObject* control) {
    control->setProperty("notAvailable", true);
    if (auto* w = qobject_cast<QWidget*>(control))
        w->setEnabled(false);
    else if (auto* a = qobject_cast<QAction*>(control))
        a->setEnabled(false);
    sayNotAvailable(control);
}

QString notAvailable() { return notAvailableText(); }

void setNotAvailableText(const QString& text) {
    if (text.isEmpty() || text == notAvailableText()) return;
    notAvailableText() = text;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isNotAvailable(window)) sayNotAvailable(window);
        for (QObject* o : window->findChildren<QObject*>())
            if (isNotAvailable(o)) sayNotAvailable(o);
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
