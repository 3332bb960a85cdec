// The current-flock tab's commands in the main window: Current Calc, Run LP, the diet files of the
// current and calibration flocks, the diet window, the selectors that feed Current Calc and the
// restriction savings report.
#pragma once

#include <QObject>
#include <memory>

#include "core/data/function_ref.h"
#include "core/formulation/diet_formulation.h"
#include "core/formulation/optimiser_search.h"
#include "core/formulation/response_surface.h"
#include "core/main_window/current_calc.h"

namespace avistrel::ui {

class DietWindow;
class MainWindow;

class CurrentFlockCommands : public QObject {
    Q_OBJECT

  public:
    explicit CurrentFlockCommands(MainWindow& window);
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

    // The outcome of the last Current Calc.
    const core::CurrentCalcResult& lastCurrentCalc() const { return last_; }

    // The diet window, when it was opened.
    DietWindow* dietWindow() const { return dietWindow_; }

    // The window's boxes and choices as Current Calc reads them.
    core::CurrentFlockForm form() const { return readForm(); }
    // Runs work on the window's boxes and choices: they are read before and shown after.
    void withForm(FunctionRef<void(core::CurrentFlockForm&)> work);

    MainWindow& window() { return window_; }
    DataModel& model();
    core::CurrentFlockValues values;

  private:
    core::CurrentFlockForm readForm() const;
    void showForm(const core::CurrentFlockForm& form);
    core::CommandContext context();
    DietWindow& openDietWindow(bool afresh);
    void wire();

    MainWindow& window_;
    std::unique_ptr<Formulation> lp_;
    std::unique_ptr<OptimiserSearch> search_;
    std::unique_ptr<ResponseSurface> surface_;
    DietWindow* dietWindow_ = nullptr;
    core::CurrentCalcResult last_;
};

}  // namespace avistrel::ui
