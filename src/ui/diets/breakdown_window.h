// The "More Information" window: explains a value of the current-diet grid and, on "More Info",
// breaks it down by ingredient.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/diets/breakdowns.h"
#include "core/workspace/workspace.h"
#include "platform/qt/grid_view.h"

class QLabel;
class QPushButton;

namespace avistrel::ui {

// Takes the model, the main grids and the clipboard from the workspace; the main window's
// double-click hands it the request through showRequest.
class BreakdownWindow : public QWidget {
    Q_OBJECT

  public:
    BreakdownWindow(core::Workspace& workspace, QWidget* parent = nullptr);
    ~BreakdownWindow() override;

    core::Breakdown breakdown;

    // The entries of the window's caption table that found no control (a test requires none).
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    // Diet d's item (-1: its cost) with its explanation, which explain composes in the language in
    // force (again on each change of language); the breakdown waits for "More Info". The window is
    // titled with language text title.
    void showRequest(int diet, int item, std::function<std::string()> explain, int title);

    void Command1_Click();  // More Info
    void Command3_Click();  // Copy to Clipboard
    void Grid1_KeyDown(int key, int shift);

    QLabel* Label1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    platform::GridView* Grid1 = nullptr;

  private:
    void showLook();
    void retranslate();
    core::Workspace& workspace_;
    std::vector<std::string> captionMisses_;
    int diet_ = 0, item_ = -1;
    std::function<std::string()> explain_;
    bool moreShown_ = false;  // "More Info" shows the breakdown of the request
    int title_;
};

}  // namespace avistrel::ui
