// The report window: a text (the flock report, the calibration values, or any report another window
// hands it) with comments, clearing, copy and print; or grids on tabs (the optimisation results).
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/grid/grid.h"
#include "core/reports/report_window.h"
#include "core/workspace/workspace.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace avistrel::platform {
class GridView;
}

namespace avistrel::ui {

class PrintSetup;

class ReportWindow : public QWidget {
    Q_OBJECT

  public:
    // Takes the model, the prompter and the clipboard from the workspace; it knows no other window.
    explicit ReportWindow(core::Workspace& workspace, QWidget* parent = nullptr);
    ~ReportWindow() override;

    // ---- What other windows show through this one ----

    // Shows text under the caption, on the text face. When flockReport is true the text is the flock
    // report: comments are added to it and Clear empties it.
    void showText(const QString& caption, const std::string& text, bool flockReport = false);

    // One tab of the tab face: a grid (which must outlive the window or the next showTabs) and an
    // optional note under it.
    struct Tab {
        int title = -1;  // language text number
        core::Grid* grid = nullptr;
        std::function<QString()> note = {};                        // composed in the language in force
        std::function<void(int row, int col)> doubleClicked = {};  // a double click on a cell
        std::function<void(int topRow)> scrolled = {};             // the grid scrolled to another top row
    };
    // Shows the grids on tabs under the caption, the first tab open. Copy copies the open tab's
    // grid; Print prints it.
    // targetWt, when given, shows in the target weight box over the tabs. The caption (a language
    // text number), the tabs' titles and notes and the target weight follow a change of language;
    // refill, when given, fills the grids again then, so that their headings read in the language
    // chosen.
    void showTabs(int caption, const std::vector<Tab>& tabs, std::function<QString()> targetWt = {},
                  std::function<void()> refill = {});

    // "View Report" and "View Calibration Nos.": the flock report from the current-flock tab,
    // the calibration values (with the location's name as the calibration tab shows it) from any
    // other.
    void showReport(int mainTab, const std::string& locationName);

    // What the text face holds.
    const core::ReportTextFace& face() const { return face_; }

    // ---- The window's commands, as its buttons run them ----
    void Command1_Click();  // Copy to Clipboard
    void Command2_Click();  // Show the tabs
    void Command3_Click();  // Clear Current
    void Command4_Click();  // Add Comments
    void Command5_Click();  // Show Current: the text
    PrintSetup* CmdPrint_Click();

    QTextEdit* Text1 = nullptr;
    QLineEdit* TextTargetWt = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *CmdPrint = nullptr;

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

  private:
    std::vector<std::string> captionMisses_;
    void showTextFace(bool text);
    void clearTabs();
    // The tab face's words in the language in force.
    void retitleTabs();
    // The text face's caption, and the calibration values it shows, in the language in force.
    void retitleText();

    core::Workspace& workspace_;
    core::ReportTextFace face_;
    int textCaption_ = -1;  // the text face's caption as a language text, when it is one
    // The location whose calibration values the text face shows, and the text they were shown as.
    std::optional<std::string> calibrationOf_;
    std::string calibrationText_;
    std::vector<Tab> tabs_;
    std::vector<platform::GridView*> views_;
    std::vector<QLabel*> notes_;  // by tab; null where a tab has no note
    int tabsCaption_ = -1;
    std::function<QString()> targetWt_;
    std::function<void()> refill_;
};

}  // namespace avistrel::ui
