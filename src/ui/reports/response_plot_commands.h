// The main window's commands of the response plots: "Plot Current Feed" (the response scan, shown in
// the outcome grid plot) and the plot ranges.
#pragma once

#include <QObject>

#include "core/workspace/workspace.h"

namespace avistrel::ui {

class GridPlotWindow;
class MainWindow;
class PlotRangeWindow;

class ResponsePlotCommands : public QObject {
    Q_OBJECT

  public:
    ResponsePlotCommands(core::Workspace& workspace, MainWindow& window);

    void cmdPlotFeed1_Click();  // Plot Current Feed
    void PlotRange_Click();     // the plot ranges window

    // The outcome grid plot, once a scan has shown it.
    GridPlotWindow* gridPlotWindow() const { return gridPlot_; }
    PlotRangeWindow* plotRangeWindow() const { return plotRange_; }

  private:
    core::Workspace& workspace_;
    MainWindow& window_;
    GridPlotWindow* gridPlot_ = nullptr;
    PlotRangeWindow* plotRange_ = nullptr;
};

}  // namespace avistrel::ui
