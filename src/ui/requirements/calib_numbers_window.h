// The growth-calibration numbers dialog: the growth curves and maintenance adjustments of males and
// females in ten boxes, saved into the model, replaced by the breeds' book values, copied as a table.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/requirements/calib_numbers.h"
#include "core/workspace/workspace.h"
#include "platform/qt/editor_guard.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace avistrel::ui {

// Takes the model, the prompter and the clipboard from the workspace; it reads and sets nothing of
// the main window.
class CalibNumbersWindow : public QWidget {
    Q_OBJECT

  public:
    CalibNumbersWindow(core::Workspace& workspace, QWidget* parent = nullptr);

    core::CalibNumbersDialog dialog;
    // Keeps the dialog from writing back numbers Run Calibration or another window changed after
    // it read them.
    platform::EditorGuard* guard = nullptr;
    // The boxes differ from the numbers the dialog read.
    bool edited();

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    void Command1_Click();      // Save
    void Command3_Click();      // Copy All
    void CommandBreed_Click();  // Load Breed

    QLabel *LabelHelp = nullptr, *Label1 = nullptr;
    QLineEdit *TextWtMales = nullptr, *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr,
              *TextDigestM = nullptr;
    QLineEdit *TextWtFem = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr,
              *TextDigestF = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *CommandBreed = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The boxes into the dialog's state, and back.
    void readBoxes();
    void showBoxes();
    void load();
    bool save();

    core::CalibNumbersDialog loaded_;

    core::Workspace& workspace_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
