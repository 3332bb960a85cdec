// Messages, questions and file choices shown with the toolkit's standard dialogs.
#include "platform/qt/qt_prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace avistrel::platform {

namespace {

QString titleOf(const std::string& title) {
    return title.empty() ? QApplication::applicationName() : QString::fromStdString(title);
}

std::filesystem::path toPath(const QString& file) { return std::filesystem::path(file.toStdU16String()); }

QString startPath(const core::FileChoice& choice) {
    std::filesystem::path p = choice.folder;
    if (!choice.fileName.empty()) p /= choice.fileName;
    return QString::fromStdU16String(p.u16string());
}

// The window a message of the command running now handed the user back to: until the program waits
// for the user again, the next message of that command asks over it too.
QPointer<QWidget> handedBack;

// Whether `window` is one the other is kept above (its parent's window, or that one's, ...).
bool isBelow(const QWidget* window, const QWidget& other) {
    for (const QWidget* w = other.parentWidget(); w; w = w->window()->parentWidget())
        if (w->window() == window) return true;
    return false;
}

// The window the user is working in asks: the message comes up over that window (not over the main
// window behind it), and that window is in front again when the message has gone. Right after a
// message the window manager may not have given that window the focus back yet, or may have given it
// to the window below: a second message of the same command asks over the same window all the same.
class Asking {
  public:
    explicit Asking(QWidget* fallback) : window_(QApplication::activeModalWidget()) {
        if (!window_) window_ = QApplication::activeWindow();
        if (handedBack && handedBack->isVisible() && (!window_ || isBelow(window_, *handedBack)))
            window_ = handedBack;
        if (!window_) window_ = fallback;
    }
    ~Asking() {
        if (window_ && window_->isVisible()) {
            window_->raise();
            window_->activateWindow();
            handedBack = window_;
            // Once the program waits for the user, the window the user works in is the active one.
            QTimer::singleShot(0, [] { handedBack = nullptr; });
        }
    }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;
    QWidget* window() const { return window_; }

  private:
    QPointer<QWidget> window_;
};

}  // namespace

void askNextOver(QWidget& window) {
    handedBack = &window;
    QTimer::singleShot(0, [] { handedBack = nullptr; });
}

QString QtPrompter::dialogFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << parts[i] + " (" + patterns + ")";
    }
    return out.join(";;");
}

void QtPrompter::message(const std::string& text, const std::string& title) {
    const Asking asking(parent_);
    QMessageBox::information(asking.window(), titleOf(title), QString::fromStdString(text));
}

bool QtPrompter::askYesNo(const std::string& text, const std::string& title) {
    const Asking asking(parent_);
    return QMessageBox::question(asking.window(), titleOf(title), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtPrompter::askOkCancel(const std::string& text, const std::string& title) {
    const Asking asking(parent_);
    return QMessageBox::question(asking.window(), titleOf(title), QString::fromStdString(text),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

core::YesNoCancel QtPrompter::askYesNoCancel(const std::string& text, const std::string& title) {
    const Asking asking(parent_);
    switch (QMessageBox::question(asking.window(), titleOf(title), QString::fromStdString(text),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes)) {
        case QMessageBox::Yes:
            return core::YesNoCancel::Yes;
        case QMessageBox::No:
            return core::YesNoCancel::No;
        default:
            return core::YesNoCancel::Cancel;
    }
}

std::optional<std::string> QtPrompter::inputText(const std::string& prompt, const std::string& title,
                                                 const std::string& defaultText) {
    const Asking asking(parent_);
    bool ok = false;
    const QString answer =
        QInputDialog::getText(asking.window(), titleOf(title), QString::fromStdString(prompt),
                              QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
    if (!ok) return std::nullopt;
    return answer.toStdString();
}

std::optional<std::filesystem::path> QtPrompter::chooseOpenFile(const core::FileChoice& choice) {
    const Asking asking(parent_);
    const QString file = QFileDialog::getOpenFileName(asking.window(), titleOf(choice.title),
                                                      startPath(choice), dialogFilter(choice.filter));
    if (file.isEmpty()) return std::nullopt;
    return toPath(file);
}

std::optional<std::filesystem::path> QtPrompter::chooseSaveFile(const core::FileChoice& choice) {
    const Asking asking(parent_);
    const QString file = QFileDialog::getSaveFileName(asking.window(), titleOf(choice.title),
                                                      startPath(choice), dialogFilter(choice.filter));
    if (file.isEmpty()) return std::nullopt;
    return toPath(file);
}

}  // namespace avistrel::platform
