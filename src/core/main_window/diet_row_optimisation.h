// The searches of one diet at a time: the amino-acid minimums of each diet relative to its present
// ones (run first by Run Optimization when "Optimize Amino Acids" is ticked), and the dilution study
// of the last diets with a diluting ingredient fed on the farm.
#pragma once

#include <optional>
#include <string>

#include "core/data/data_model.h"
#include "core/formulation/diet_formulation.h"
#include "core/formulation/optimisation_run.h"
#include "core/formulation/optimiser_search.h"
#include "core/formulation/response_surface.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// Ratio variables of the diet-row searches: 10 keeps a nutrient's present minimum, and the search
// runs from 80 % to 125 % of it unless the optimisation grid gives the energy and protein ranges.
inline constexpr double kRowRatioStart = 10;
inline constexpr double kRowRatioLow = 8;
inline constexpr double kRowRatioHigh = 12.5;
// OptFixed(20) of a dilution study: Run Optimization then keeps each single-level search's value.
inline constexpr int kDilutionMarker = 100;

struct DietRowOutcome {
    int searched = 0;       // diets searched
    bool improved = false;  // the new minimums cost less than the baseline and were kept
    double bestCost = 0;    // the cost per bird (or objective) of the last point searched
    OptimisationTally tally;
};

// What a diet-row search works with: the engines and the main window's choices.
struct DietRowEngines {
    OptimiserSearch& search;
    ResponseSurface& surface;
    const OptimisationChoices& choices;
    Formulation& lp;
};

// The amino-acid search of each diet whose protein row is ticked in the optimisation grid
// (OptFixed(3k) not 1), as Run Optimization calls it after reading the grid and saving the
// restrictions: each such diet's nutrient minimums 1..14 move as ratios of the present ones
// (energy held; protein held too when no cost was known yet, BestCost 0), one diet after another.
// When the last cost per bird is below BaselineCost the new minimums stay in NutRestrict and
// DietTableSave and become the start energy and protein of the optimisation; otherwise every
// diet's minimums go back. The nutrient maximums 1..15 are cleared for the search.
DietRowOutcome OptimizeDietRows(DataModel& m, const Grid& opt, const Grid& currFeed, DietRowEngines engines);

// The ingredient number typed at the dilution prompt: nullopt for no answer, nothing typed or 0
// (nothing runs); 0 wrapped in an optional is never returned. A text that is no whole number of
// 1..IngCount in the number format in force gives -1.
std::optional<int> dilutionIngredientAnswer(const DataModel& m, const std::optional<std::string>& answer);

// The dilution prompt's text and title.
std::string dilutionPrompt(const DataModel& m);
std::string dilutionTitle(const DataModel& m);

struct DilutionOutcome {
    bool ran = false;
    bool ungrown = false;     // the present diets could not be grown to the target weight: nothing ran
    double baselineCost = 0;  // the cost per bird of the present minimums with the diluting ingredient
    DietRowOutcome rows;
};

// "Diet Dilution": asks for the diluting ingredient, then with it searches the nutrient minimums of
// the last two diets (one diet if there is only one) as ratios of the present ones, all from 80 %
// to 125 %. New minimums that lower the cost per bird stay in NutRestrict; everything else the
// search changed (diets, formulas, growth inputs, maximums, optimiser state and markers) is put
// back on every way out. DilutionIng keeps the ingredient chosen. The flock is grown to the
// choices' target weight.
DilutionOutcome RunDilutionStudy(DataModel& m, DietRowEngines engines, Prompter& prompter);

}  // namespace avistrel::core
