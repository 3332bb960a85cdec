// The ingredient-testing tab's rules: the ingredients taken from the formulas, the fit of what up to
// four ingredients must add in energy and protein to explain an observed flock, and its outcome grid.
#pragma once

#include <string>

#include "core/data/data_model.h"
#include "core/data/function_ref.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

inline constexpr int kMaxTestIngredients = 4;
// The tick column of the ingredient grid; a ticked cell holds kTestTicked, an unticked one nothing.
inline constexpr int kTestTickColumn = 2;
inline constexpr const char* kTestTicked = "X";
// Rows the ingredient grid keeps below its ingredients.
inline constexpr int kTestTrailingRows = 3;
// The analysis button turns light green when it is ready to run; a result missing its target pink.
inline constexpr Colour kReadyColour = rgb(128, 255, 128);
inline constexpr Colour kMissedTargetColour = rgb(255, 179, 255);

bool testRowTicked(const Grid& ingredients, int row);
// The outcome grid's headings in the language in use: its columns, and the rows of the best fit and
// of the adjusted diets once an analysis has written them.
void headOutcomeGrid(Grid& out, const DataModel& m);
// What a cell of the outcome grid shows: the adjusted diets' nutrient rows hold the names the
// current-diet grid holds (the location's), and read as that grid shows them, in the language in use.
std::string outcomeCellShown(const DataModel& m, int row, int col, const std::string& text);
// The ingredient grid's headings in the language in use, once the current formulas were copied in:
// the ingredient's number and name, the tick column and a diet without a name of its own.
void headTestIngredientGrid(Grid& ingredients, const DataModel& m);
// Ticks or clears the tick box of a row of the ingredient grid.
void toggleTestTick(Grid& ingredients, int row);

// What the tab keeps between its commands.
struct TestIngredientState {
    int Command19Value = 0;                      // names placed in the outcome grid by the selection
    int fitted = 0;                              // ingredients of the last fit that ran (0: none yet)
    Dbl<2 * kMaxTestIngredients> EnzTestResult;  // the fitted parameters, 1..2 x fitted
    double bestValue = 0;                        // the best fit's error
    long evaluations = 0;                        // growouts the last fit made
};

// "Select Current Ingredients": the formula grid's ingredients and amounts into the ingredient grid
// with an unticked box each, and the outcome grid made ready for the ticked names (none, after a
// fresh fill). Returns Command19Value.
int selectCurrentIngredients(const DataModel& m, MainGrids& g, TestIngredientState& s);

// The observed flock the fit is to explain, as typed on the tab.
struct TestTargets {
    std::string TextTestWt;   // final weight, display weight unit
    std::string TextTestKvo;  // feed-to-gain
    std::string TextTestAge;  // final age, days
};

enum class TestAnalysisEnd {
    Fitted,        // the fit ran; the outcome grid shows it
    Refused,       // a check stopped it before the fit (the user was told); Review Outcome shows
    MissingInput,  // a target or the ingredients were missing (the user was told); the button is ready
};

struct TestAnalysisResult {
    TestAnalysisEnd end = TestAnalysisEnd::Refused;
    bool reviewShown() const { return end != TestAnalysisEnd::MissingInput; }
};

// "Run Analysis": checks the ticks, the matrix, the targets and the ingredients, then fits the
// energy and protein effect of each ticked ingredient (a downhill-simplex fit of the growout's age
// and feed-to-gain at the target weight) and writes the outcome grid. The flock is grown to the
// target weight whatever target the last Current Calc used. The diets, target and best value of the
// main window are as before afterwards; the fit's results stay in EnzTestBase, EnzTestTable,
// EnzTestNew, FitTarget, FitBestParam and TestIngFlags for the review. progress is told the
// evaluation count as the fit goes.
TestAnalysisResult runTestAnalysis(DataModel& m, MainGrids& g, TestIngredientState& s, const TestTargets& t,
                                   Prompter& prompter, FunctionRef<void(long)> progress = {});

// The parameters of one fit point as the outcome grid shows them: x / 10 percent.
double effectPercent(double x);

// Start value of the energy parameter of an ingredient: 25 for a low-energy ingredient (below
// 3000 in the program's unit), else 20.
double energyStart(const DataModel& m, int ingredient);

// "Enzyme Analysis": the breed table and the language texts read again from the breed database,
// and the user told where from (or why they could not be read).
void enzymeAnalysis(DataModel& m, Prompter& prompter);
// "Run Enzyme Analysis" while no enzyme is on top: the same reading, and the user told that no
// analysis ran, how to turn an enzyme on, and that the button goes away.
void enzymeRunWithoutEnzyme(DataModel& m, Prompter& prompter);

}  // namespace avistrel::core
