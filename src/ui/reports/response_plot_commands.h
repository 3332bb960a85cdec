// The main window's commands of the response plots: "Plot Current Feed" (the response scan, shown in
// the outcome grid plot), the plot ranges, "Feed Intake Effect" (the plot ranges of the feed-intake
// study) and "Plot Daily" (intake per unit of gain).
#pragma once

#include <QObject>

#include "core/workspace/workspace.h"

namespace avistrel::ui {

class GridPlotWindow;
class IntakePlotWindow;
class MainWindow;
class PlotRangeWindow;

class ResponsePlotCommands : public QObject {
    Q_OBJECT

  public:
    ResponsePlotCommands(core::Workspace& workspace, MainWindow& window);

    void cmdPlotFeed1_Click();  // Plot Current Feed
    void PlotRange_Click();     // the plot ranges window
    void cmdPlotFeed_Click();   // Feed Intake Effect: the plot ranges window for the feed-intake study
    void CmdPlot1_Click();      // Plot Daily: intake per unit of gain
    void CommandCaP_Click();    // calcium and available phosphorus advice
    void Command2_Click();      // Calculate From Formulas
    void cmdAA_Click();         // the growth sweep
    void LeastCost_Click();     // Find Least Cost Calorie

    // The outcome grid plot, once a scan has shown it.
    GridPlotWindow* gridPlotWindow() const;
    PlotRangeWindow* plotRangeWindow() const;
    IntakePlotWindow* intakePlotWindow() const;

  private:
    core::Workspace& workspace_;
    MainWindow& window_;
};

}  // namespace avistrel::ui
