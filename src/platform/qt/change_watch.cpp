// Tells the change of what the user did once the program waits for the user again.
#include "platform/qt/change_watch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>

namespace avistrel::platform {

ChangeWatch::ChangeWatch(core::Workspace& workspace, QObject* parent)
    : QObject(parent), workspace_(workspace) {
    QCoreApplication::instance()->installEventFilter(this);
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // A dialog's or a menu's own loop is inside the command that opened it.
            if (!pending_ || QThread::currentThread()->loopLevel() > 1) return;
            pending_ = false;
            const void* by = author_;
            author_ = nullptr;
            workspace_.settle(by);
        });
}

bool ChangeWatch::eventFilter(QObject* watched, QEvent* event) {
    bool input = false;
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
            input = true;
            [[fallthrough]];
        case QEvent::Timer:
        case QEvent::MetaCall:
        case QEvent::FocusOut:
            // What the user does in a question's own loop belongs to the command that asked.
            if (input && !author_ && QThread::currentThread()->loopLevel() <= 1)
                if (auto* widget = qobject_cast<QWidget*>(watched)) author_ = widget->window();
            pending_ = true;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace avistrel::platform
