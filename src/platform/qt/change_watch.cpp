// Settles the workspace once a command is done.
#include "platform/qt/change_watch.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

namespace avistrel::platform {

ChangeWatch::ChangeWatch(core::Workspace& workspace, QObject* parent)
    : QObject(parent), workspace_(workspace) {
    QCoreApplication::instance()->installEventFilter(this);
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (!pending_) return;
            pending_ = false;
            // The window the user worked in changed what it changed itself.
            workspace_.settle(QApplication::activeWindow());
        });
}

bool ChangeWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::Drop:
        case QEvent::Close:
        case QEvent::Timer:
        case QEvent::MetaCall:
        case QEvent::FocusOut:
            pending_ = true;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace avistrel::platform
