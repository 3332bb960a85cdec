// The optimisation tab's commands in the main window: Run Optimization, the grid's start values and
// ranges, its inputs file, and the transfer and saving of the optimised diets.
#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "core/data/save_result.h"
#include "core/main_window/run_optimisation.h"
#include "core/reports/optimisation_tables.h"
#include "core/workspace/workspace.h"
#include "platform/qt/qt_helpers.h"

namespace avistrel::ui {

class AgeLimitWindow;
class FeedGainWindow;
class MainWindow;

// The search runs on the workspace's engines and grids; the option boxes, the button's colours and
// the working notice are the main window's. The optimisation report opens in the report window.
class OptimisationCommands : public QObject {
    Q_OBJECT

  public:
    OptimisationCommands(core::Workspace& workspace, MainWindow& window);
    ~OptimisationCommands() override;

    void CommandOpt_Click();                      // Run Optimization
    void Command12_Click();                       // Transfer Diets from Current
    void Command13_Click();                       // Recalculate Min and Max
    void Command10_Click();                       // Save Opt Input File
    void Command11_Click();                       // Open Opt Files
    void CmdTrans_Click();                        // Transfer Opt to Current
    void Command17_Click();                       // Save Optimum Diets
    void Command9_Click();                        // View Optimization
    AgeLimitWindow* CheckAge_Click(bool ticked);  // the age and withdrawal limits dialog when ticked
    FeedGainWindow* Checkkvo_Click(bool ticked);  // the feed-to-gain target dialog when ticked

    // The optimisation report's tables as View Optimization last filled them.
    const core::OptimisationTables& reportTables() const { return tables_; }

    // The outcome of the last Run Optimization.
    const core::RunOptimisationResult& lastRun() const { return last_; }

    // The option boxes and choices of the tab as the search reads them.
    core::OptimisationForm form() const;

  private:
    void showStage(core::OptimisationStage stage);
    void showSaved(const SaveResult& saved);
    // The answer is gone: nothing is left to view, transfer or save until a run is accepted.
    void dropResults();

    core::Workspace& workspace_;
    MainWindow& window_;
    core::RunOptimisationResult last_;
    bool hasResults_ = false;  // an accepted run's results are there to view, transfer and save
    int matrixListener_ = 0;
    std::weak_ptr<const int> workspaceAlive_;
    // The starting run of the accepted run, as the window showed it when the run was made: the
    // report describes that run whenever it is viewed.
    core::OptimisationReportInputs startingRun_;
    bool carcassCostFloats_ = false;  // the answer "let it float" when Fix Carcass Composition was ticked
    core::OptimisationTables tables_;
    std::optional<platform::BusyCursor> busy_;
};

}  // namespace avistrel::ui
