// What every window reads and sets on the main window besides its grids: the boxes, lists and
// switches of its form, the current tab, and the positions of its lists.
#pragma once

#include <string>

namespace avistrel::core {

// List positions of the target list (combotarget) and of the feed-cost list (LPCHOICE).
inline constexpr int kTargetLiveWeight = 0;
inline constexpr int kTargetTotalFeed = 1;
inline constexpr int kTargetAge = 2;
inline constexpr int kLeastCost = 0;
inline constexpr int kGivenCosts = 1;
// The main window's tabs.
inline constexpr int kCalibrationTab = 0;
inline constexpr int kCurrentFlockTab = 1;
inline constexpr int kOptimisationTab = 2;
inline constexpr int kTestTab = 3;

// What the main window shows and lets the user choose that its commands read and write: the window
// copies its controls in before a command and shows what the command left after it.
struct CurrentFlockForm {
    int tab = kCurrentFlockTab;      // SSTab1
    int targetChoice = 0;            // combotarget
    int costChoice = kLeastCost;     // LPCHOICE
    int calibSexChoice = 0;          // comboCalibSex: 0 mixed, 1 males, 2 females
    bool windowTall = false;         // the window is taller than 10300 twips
    bool carcassWindowOpen = false;  // the carcass-data window is open; Current Calc closes it
    std::string textCurrLivewt;      // live-weight target, then the live weight reached
    std::string Text6;               // target age, then the final age
    std::string TextCurrFG;          // feed-to-gain
    std::string Text8;               // cost per bird
    std::string TextProfitperBird;
    std::string TextCostperTon;
    std::string textCurrDiet;  // number of diets
    std::string TextFlockSize;
    std::string Text3;          // calibration flock: final weight
    std::string Text5;          // calibration flock: final age
    std::string Text7;          // calibration flock: predicted feed-to-gain
    std::string TextCalibDiet;  // calibration flock: number of diets
    std::string List1;          // the location list's text
    std::string Text2;          // the location name beside the results
    std::string TextBox2;       // the name typed for a new location
    // The look of the results.
    bool liveWeightGreyed = false;   // the live-weight box in the button-face colour
    bool costPerTonShown = false;    // cost per ton, profit per bird and their label
    bool poundsCostCaption = false;  // the cost-per-ton caption reads per short ton
    bool shadowPricesShown = false;  // the Shadow Prices button
    bool printFormulasShown = true;  // the Print Formulas button
    bool resultsMarked = false;      // the test tab's button turns light green after a run
    bool calcEnabled = false;        // the Current Calc button
    bool requirementsShown = true;   // the Change Requirements button
};

}  // namespace avistrel::core
