// Messages, questions and file choices shown with the toolkit's standard dialogs.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/grid/prompter.h"

namespace avistrel::platform {

// The window a command has just brought to the front: until the program waits for the user again,
// that command's messages come up over it, and it has the keys when they have gone, even while the
// window manager has not made it the active window yet.
void askNextOver(QWidget& window);

class QtPrompter : public core::Prompter {
  public:
    // Dialogs are centred on parent (may be null).
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    // The program makes its prompter before its main window; the window then becomes the parent.
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const std::string& text, const std::string& title = {}) override;
    bool askYesNo(const std::string& text, const std::string& title = {}) override;
    bool askOkCancel(const std::string& text, const std::string& title = {}) override;
    core::YesNoCancel askYesNoCancel(const std::string& text, const std::string& title = {}) override;
    std::optional<std::string> inputText(const std::string& prompt, const std::string& title = {},
                                         const std::string& defaultText = {}) override;
    std::optional<std::filesystem::path> chooseOpenFile(const core::FileChoice& choice) override;
    std::optional<std::filesystem::path> chooseSaveFile(const core::FileChoice& choice) override;

    // "Diets|*.dts|All|*.*" as the file dialog writes it: "Diets (*.dts);;All (*.*)".
    static QString dialogFilter(const std::string& filter);

  private:
    QPointer<QWidget> parent_;
};

}  // namespace avistrel::platform
