// Messages, questions and file choices shown with the toolkit's standard dialogs.
#include "platform/qt/qt_prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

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

}  // namespace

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
    QMessageBox::information(parent_, titleOf(title), QString::fromStdString(text));
}

bool QtPrompter::askYesNo(const std::string& text, const std::string& title) {
    return QMessageBox::question(parent_, titleOf(title), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtPrompter::askOkCancel(const std::string& text, const std::string& title) {
    return QMessageBox::question(parent_, titleOf(title), QString::fromStdString(text),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

core::YesNoCancel QtPrompter::askYesNoCancel(const std::string& text, const std::string& title) {
    switch (QMessageBox::question(parent_, titleOf(title), QString::fromStdString(text),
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
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, titleOf(title), QString::fromStdString(prompt),
                                                 QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
    if (!ok) return std::nullopt;
    return answer.toStdString();
}

std::optional<std::filesystem::path> QtPrompter::chooseOpenFile(const core::FileChoice& choice) {
    const QString file = QFileDialog::getOpenFileName(parent_, titleOf(choice.title), startPath(choice),
                                                      dialogFilter(choice.filter));
    if (file.isEmpty()) return std::nullopt;
    return toPath(file);
}

std::optional<std::filesystem::path> QtPrompter::chooseSaveFile(const core::FileChoice& choice) {
    const QString file = QFileDialog::getSaveFileName(parent_, titleOf(choice.title), startPath(choice),
                                                      dialogFilter(choice.filter));
    if (file.isEmpty()) return std::nullopt;
    return toPath(file);
}

}  // namespace avistrel::platform
