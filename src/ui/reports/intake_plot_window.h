// The intake per unit of gain window ("Nutrients per Unit of Gain"): a chart by age of the chosen
// nutrient's intake per unit of gain (or the daily cost), and the contents that keep day 1's.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/reports/intake_plot.h"
#include "core/workspace/workspace.h"

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;

namespace avistrel::platform {
class GridView;
}

namespace avistrel::ui {

class IntakePlotWindow : public QWidget {
    Q_OBJECT

  public:
    explicit IntakePlotWindow(core::Workspace& workspace, QWidget* parent = nullptr);
    ~IntakePlotWindow() override;

    void Form_Load();       // computes the table from the last growout and draws the daily cost
    void Combo1_Click();    // draws the chosen item
    void Command1_Click();  // Equalize Intake per Unit Gain

    core::IntakePlot plot;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;
    QChartView* Chart2D1 = nullptr;
    platform::GridView* Grid1 = nullptr;

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

  private:
    core::Workspace& workspace_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
