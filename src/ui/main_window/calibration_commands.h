// The calibration tab's commands in the main window: Run Calibration and what shows its stages and
// its verdict, the calibration inputs reloaded or shown for a location just chosen, Save
// Calibration, Save All Current, the chick cost, the fitted numbers taken back, the per-sex summary,
// and the two calibration dialogs.
#pragma once

#include <QObject>

#include "core/main_window/location_save.h"
#include "core/main_window/run_calibration.h"
#include "core/workspace/workspace.h"

namespace avistrel::ui {

class MainWindow;
class CalibNumbersWindow;
class ObservedWeightsWindow;

// The rules and the model are the workspace's; the tab's boxes are read into a
// core::CalibrationTab before a command and shown from it after.
class CalibrationCommands : public QObject {
    Q_OBJECT

  public:
    CalibrationCommands(core::Workspace& workspace, MainWindow& window);

    // The handlers, as the buttons, menus and boxes run them.
    void Command4_Click();         // Run Calibration
    void CmdCalibReload_Click();   // Load Existing Calib. Values
    void CommandSave_Click();      // Save Calibration
    void CommandSaveCurr_Click();  // Save All Current
    // The two saves, true when everything was written (closing the program saves with them).
    bool saveCalibration();
    bool saveAllCurrent();
    void ChickCost_Click();        // Individual Chick Cost
    void TextFinalAge_DblClick();  // the per-sex weights and feed-to-gain of the fit
    // On the "Click Here to Save" row the numbers shown become the growth curves in force; on any
    // other row the grid closes.
    void GridCalibNo_DblClick(int row);
    void CommandCalibWts_Click();  // Calibrate with Weights
    void CommandCalibNo_Click();   // Edit Calibration Nos.
    void calibgo();                // Run Calibration ready as the boxes allow

    // A location was chosen and loaded: its calibration inputs fill the tab.
    void locationChosen();

    // The tab as last read or shown, and the last run's outcome.
    const core::CalibrationTab& tab() const { return tab_; }
    const core::RunCalibrationResult& lastRun() const { return lastRun_; }
    CalibNumbersWindow* calibNumbersWindow() const;
    ObservedWeightsWindow* observedWeightsWindow() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void readTab();
    void showTab();
    void paintCommand4(int rgb);
    void calibrationInForce();
    // The current flock's boxes show the flock just saved with the calibration.
    void showSavedFlock(const core::LocationShown& shown);
    SettingsFlock currentFlockSettings() const;

    core::Workspace& workspace_;
    MainWindow& w_;
    core::CalibrationTab tab_;
    core::RunCalibrationResult lastRun_;
};

}  // namespace avistrel::ui
