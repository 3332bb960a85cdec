// Small helpers every window uses: text from the core's strings, controls named after their
// members, the busy cursor while a command computes, and the controls of commands not in the
// program yet.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <string>

class QObject;
class QWidget;

namespace avistrel::platform {

// The core's UTF-8 text as the toolkit's string.
inline QString qs(const std::string& text) { return QString::fromStdString(text); }

// The hourglass while a command computes; the pointer comes back however the command ends (return,
// early exit or exception). Guards nest: the pointer comes back when the outermost one ends.
class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Keeps a window alive during long work done in one call to the core: give it to the work's
// progress callback; it lets the window repaint (and nothing else: clicks and keys wait) at most
// once every 100 ms, however often the work reports.
class RepaintThrottle {
  public:
    RepaintThrottle() { timer_.start(); }
    void operator()() {
        if (!timer_.hasExpired(kIntervalMs)) return;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        timer_.restart();
    }

  private:
    static constexpr int kIntervalMs = 100;
    QElapsedTimer timer_;
};

// A control (button, check box, menu entry) whose window or computation is not in the program yet:
// disabled, with "Not available yet" as its tool tip (and status tip for a menu entry), and marked
// so that enableIfAvailable leaves it disabled. Whoever adds that window calls markAvailable on the
// control where the window's command is connected to it.
void markNotAvailable(QObject* control);
void markAvailable(QObject* control);
// Enables a command unless it waits for a window that is not in the program yet.
void enableIfAvailable(QWidget* control);
// True when the control was marked not available.
bool isNotAvailable(const QObject* control);

// The tool tip of a control marked not available, in English; notAvailable() gives it in the
// language in force, which setNotAvailableText changes on every control marked so.
inline constexpr const char* kNotAvailable = "Not available yet";
QString notAvailable();
void setNotAvailableText(const QString& text);

}  // namespace avistrel::platform

// Creates a control and gives it its member's name as objectName, so that captions, tests and
// other code find it by the name it has in the code:
//     AV_NAMED(Command1, QPushButton, "Current Calc.");
// is Command1 = new QPushButton("Current Calc."); Command1->setObjectName("Command1").
#define AV_NAMED(member, Type, ...) \
    member = new Type(__VA_ARGS__); \
    member->setObjectName(QStringLiteral(#member))
