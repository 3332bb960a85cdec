// The plot ranges window ("Set Range For Plot Current Feed"): the response scan's energy and lysine
// factors, each diet's range, and Save to the plot range file.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/reports/plot_ranges.h"
#include "core/workspace/workspace.h"
#include "platform/qt/typed_data_guard.h"

class QPushButton;
class QTextEdit;

namespace avistrel::platform {
class GridView;
}

namespace avistrel::ui {

class PlotRangeWindow : public QWidget {
    Q_OBJECT

  public:
    // Asks before the window closes with typed data not yet saved.
    platform::TypedDataGuard* typedData = nullptr;
    explicit PlotRangeWindow(core::Workspace& workspace, QWidget* parent = nullptr);
    ~PlotRangeWindow() override;

    void Form_Load();
    void Command1_Click();  // Save
    void Command2_Click();  // ReCalc
    void GridPlot_AfterEdit(int row, int col);

    core::PlotRanges ranges;
    platform::GridView* GridPlot = nullptr;
    QTextEdit* RichTextBox1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

  private:
    // The help under the grid, for the study and factors in force.
    void showHelp();

    core::Workspace& workspace_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
