// The outcome grid plot window ("Plot of Predicted Outcomes"): the response scan's outcomes of one
// diet as a classed 21 x 21 grid, or as a chart of cost against feed conversion.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "core/reports/grid_plot.h"
#include "core/workspace/workspace.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QChartView;

namespace avistrel::ui {

class GridPlotWindow : public QWidget {
    Q_OBJECT

  public:
    GridPlotWindow(core::Workspace& workspace, QWidget* parent = nullptr);

    // What the window reads of the main window when it opens: the live weight with its unit, the
    // amino-acids-in-ratio box (Check2), and the first diet to show (1-based).
    struct MainChoices {
        std::string liveWeight;
        bool aminoRatio = false;
        int firstDiet = 1;
    };
    // Fills the lists and draws, as the window does when it is loaded.
    void Form_Load(const MainChoices& choices);

    void Combo1_Click();
    void ComboCarcass_Click();
    void Option1_Click(int index);
    void CheckBest_Click();
    void Command1_Click();  // Transfer Diet
    void Gridplot_DblClick(int row, int col);

    const core::GridPlotState& state() const { return state_; }
    const core::PlotChart& chart() const { return chart_; }
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    QComboBox *Combo1 = nullptr, *ComboCarcass = nullptr;
    std::array<QRadioButton*, 5> Option1{};
    QCheckBox* CheckBest = nullptr;
    QPushButton* Command1 = nullptr;
    QTableWidget* Gridplot = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Labely = nullptr;
    QChartView* Chart2D2 = nullptr;

  protected:
    // The window opens no larger than the screen leaves room for: the grid scrolls within it.
    void showEvent(QShowEvent* event) override;

  private:
    bool placed_ = false;  // sized and placed to the screen at its first showing
    void readChoices();
    void redraw();
    // The words the window composes, in the language chosen.
    void retranslate();
    void drawGrid();
    void drawChart();
    std::string carcassName() const;

    core::Workspace& workspace_;
    core::GridPlotState state_;
    core::PlotChart chart_;
    MainChoices choices_;
    std::vector<std::string> captionMisses_;
    bool loading_ = false;
};

}  // namespace avistrel::ui
