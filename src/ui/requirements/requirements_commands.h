// The main window's commands that open the requirement windows: the units, breeds and amino-acid
// basis dialog, amino acids not tracked, the lysine-ratio sets, farm dilution, the daily amino-acid
// needs, the limiting amino acid by day and the amino-acid impact study.
#pragma once

#include <QObject>
#include "core/workspace/workspace.h"
#include "platform/qt/window_opening.h"
#include "ui/requirements/units_window.h"

namespace avistrel::ui {

class MainWindow;

class RequirementsCommands : public QObject {
    Q_OBJECT

  public:
    RequirementsCommands(core::Workspace& workspace, MainWindow& window);

    // "Energy, Amino Acid Avail, and Prices", a new location's name typed, or a location just made by
    // the database import (importedLocation): the units dialog, one at a time (an open one closes).
    UnitsWindow& openUnitsWindow(bool importedLocation = false);
    UnitsWindow* unitsWindow() const { return platform::openWindowOf<UnitsWindow>(); }
    void AAIgnore_Click();
    void SeeRatio_Click();
    void SetRatio_Click();
    void DietDilution_Click();
    // Needs a cost per bird from Current Calc; says so otherwise.
    void AALimit_Click();
    // The amino-acid impact study on the last Current Calc's diets.
    void AAImpact_Click();
    // The daily needs of the last growth run, when it recorded them.
    void showNeeds();

  private:
    template <typename Window, typename... Args>
    Window* open(Args&... args);

    core::Workspace& workspace_;
    MainWindow& window_;
};

}  // namespace avistrel::ui
