// What the windows opened from the main window read and set on it, as one small interface: the
// main window implements it, a test fakes it.
#pragma once

#include <optional>
#include <string>

#include "core/data/function_ref.h"
#include "core/workspace/main_form.h"

namespace avistrel::core {

// The main window as the other windows and its commands see it. Its grids are not here: they are
// the workspace's (Workspace::grids()), and a window fills or reads them there. Whatever else a
// window needs of the main window gets a named method here, never a reach into its widgets.
class MainWindowAccess {
  public:
    virtual ~MainWindowAccess() = default;

    // The main window's boxes and choices (growth target, live weight, age and feed results, diet
    // counts, location names, the cost choice, the tab shown) as its commands read them.
    virtual CurrentFlockForm readForm() const = 0;
    // Shows what a command left in the form: the boxes, the choices and the look of the results.
    virtual void showForm(const CurrentFlockForm& form) = 0;

    // The tab shown: kCalibrationTab, kCurrentFlockTab, kOptimisationTab or kTestTab.
    virtual int currentTab() const = 0;
    virtual void showTab(int tab) = 0;

    // The current-diet grid takes at least this width (twips), and never less than its diets need.
    virtual void widenCurrentDiets(int twips) = 0;

    // Runs Current Calc as its button does, so that the results shown follow what a window changed.
    virtual void runCurrentCalc() = 0;

    // The enzyme top-off as the main window shows it: the notice on the current-flock and
    // optimisation tabs while an enzyme is added on top (none: both hidden), and its button's caption.
    virtual void showEnzymeTopOff(const std::optional<std::string>& notice,
                                  const std::string& buttonCaption) {
        (void)notice;
        (void)buttonCaption;
    }

    // A short note in the main window's status line (a file written, a command not available yet).
    virtual void showStatus(const std::string& text) = 0;

    // The notices on the main window's tabs that say a split or thinning is defined.
    virtual void showThinningNotices(bool shown) { (void)shown; }
    // The weight-unit captions beside the weights, as weightUnitLabel writes them (" kg", " lbs.", " g.").
    virtual void showWeightUnit(const std::string& caption) { (void)caption; }
    // The weight boxes the form does not hold (the optimisation's and the test's targets) show their
    // weights in the unit in force; `was` is the weight unit they were typed in.
    virtual void convertWeightBoxes(int was) { (void)was; }
    // The breed-type caption of the current-flock tab ("Lean Breed" or "Traditional Breed").
    virtual void showBreedType(const std::string& caption) { (void)caption; }
    // Opens the units, breeds and amino-acid basis dialog; importedLocation for a location the
    // database import has just made.
    virtual void showUnitsWindow(bool importedLocation) { (void)importedLocation; }
    // Lists the locations again and opens the one named, as choosing it in the location list does.
    // True when the program is now on it; a refused location leaves the one in force.
    virtual bool openLocation(const std::string& name) {
        (void)name;
        return false;
    }
    // The location list lists the folder of the location in force again and shows that location, or
    // no name before any.
    virtual void showLocationInForce() {}
    // The location in force was given another name (a matrix saved for a new location): the location
    // list, the name beside it and the optimisation tab's location name show it, and nothing is read.
    virtual void showLocationName(const std::string& name) { (void)name; }
    // The caption of the feed-to-gain target box ("Set Kestovarn"), which names the target set.
    virtual void showFeedGainCaption(const std::string& caption) { (void)caption; }
    // The three "Feed Dilution is On" notices of the calibration, current-flock and optimisation tabs.
    virtual void showDilutionNotices(bool shown) { (void)shown; }
    // Shows the main window and brings it in front of the other windows (a dialog done with its
    // work hands the user back to it).
    virtual void bringForward() {}
};

// Runs work on the main window's form: the boxes are read before and shown after, as every command
// on the main window's state does it.
inline void withForm(MainWindowAccess& window, FunctionRef<void(CurrentFlockForm&)> work) {
    CurrentFlockForm form = window.readForm();
    work(form);
    window.showForm(form);
}

}  // namespace avistrel::core
