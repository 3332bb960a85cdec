// The current-flock tab's commands in the main window: Current Calc, Run LP, the diet files of the
// current and calibration flocks, the diet window, the selectors that feed Current Calc and the
// restriction savings report.
#pragma once

#include <QObject>

#include "core/data/function_ref.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/grid_events.h"
#include "core/workspace/workspace.h"

class QCheckBox;

namespace avistrel::ui {

class DietWindow;
class MainWindow;

// The engines, grids and prompter they run on are the workspace's; the boxes they read and set
// are the main window's, read into a core::CurrentFlockForm before a command and shown after it.
class CurrentFlockCommands : public QObject {
    Q_OBJECT

  public:
    CurrentFlockCommands(core::Workspace& workspace, MainWindow& window);
    ~CurrentFlockCommands() override;

    // The handlers, as the buttons run them.
    void Command1_Click();             // Current Calc
    void Command14_Click();            // Run LP
    void Command15_Click();            // Open Diets
    void Command21_Click();            // Select Diets from Existing Diets
    void Command5_Click();             // Use Calibration Diets
    void Command6_Click();             // Save Calibration Diets
    void Command7_Click();             // Save Diets
    void commandReCalc_Click();        // Transfer Ingredients for Changes
    void Commandrequirements_Click();  // Change Requirements
    // The restriction savings report of a diet (from a double-click on the diet's date cell).
    void reportRestrictionSavings(int diet);
    // A ratio box ticked or cleared: the boxes exclude each other, lysine and methionine park the
    // diets' protein limits and protein gives them back.
    void ratioBoxToggled(QCheckBox* box, bool on);
    // After an edit of the current-diet grid: the diet's amino acids follow the ticked box's
    // nutrient, as the edit's follow-up asks.
    void followReference(const core::CurrFeedEditFollowUp& followUp, int row, int col);

    // The outcome of the last Current Calc.
    const core::CurrentCalcResult& lastCurrentCalc() const { return last_; }

    // The diet window, when it is open.
    DietWindow* dietWindow() const;

    // The window's boxes and choices as Current Calc reads them.
    core::CurrentFlockForm form() const;
    // Runs work on the window's boxes and choices: they are read before and shown after.
    void withForm(FunctionRef<void(core::CurrentFlockForm&)> work);
    // Every text typed in the window's number boxes taken; false, the user told, when one is refused.
    bool typedTaken();

    DataModel& model() { return workspace_.model(); }
    // The workspace's values that the commands keep between clicks.
    core::CurrentFlockValues& values;

  private:
    // The diet window, made when none is open. Made afresh, the one open closes first, asking about
    // its edits: null when the user keeps it open with them.
    DietWindow* openDietWindow(bool afresh);
    void wire();

    core::Workspace& workspace_;
    MainWindow& window_;
    core::CurrentCalcResult last_;
};

}  // namespace avistrel::ui
