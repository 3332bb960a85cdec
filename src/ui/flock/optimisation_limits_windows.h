// The dialogs of the optimisation's limits and costs: "Input Age Limits", "Kestovarn Target" and
// "Milling and Hauling Costs".
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace avistrel::ui {

// The market-age and withdrawal limits; modeless, written on "Save and Close".
class AgeLimitWindow : public QWidget {
    Q_OBJECT

  public:
    explicit AgeLimitWindow(core::Workspace& workspace, QWidget* parent = nullptr);
    void Command1_Click();  // Save and Close
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* Command1 = nullptr;

  private:
    core::Workspace& workspace_;
    std::vector<std::string> captionMisses_;
};

// The feed-to-gain target: the target takes the box's number when the box is left and on confirm,
// and the main window's "Set Kestovarn" box names it.
class FeedGainWindow : public QWidget {
    Q_OBJECT

  public:
    FeedGainWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, QWidget* parent = nullptr);
    void Text1_LostFocus();
    void Check1_Click();
    void Command1_Click();
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    QLineEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;

  private:
    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::string currentFeedGain_;  // the main window's feed-to-gain when the dialog opened
    std::vector<std::string> captionMisses_;
};

// The mill and haul cost per unit of feed and its unit; both are kept on confirm only.
class MillHaulWindow : public QWidget {
    Q_OBJECT

  public:
    explicit MillHaulWindow(core::Workspace& workspace, QWidget* parent = nullptr);
    void Combo1_Click();
    void Command1_Click();
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QPushButton* Command1 = nullptr;

  private:
    core::Workspace& workspace_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
