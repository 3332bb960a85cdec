// The amino-acid impact study on the diets of the last Current Calc: how far each diet's protein and
// amino-acid minimums can come down without raising feed cost or feed-to-gain or losing breast meat,
// and how feed-to-gain moves when one amino acid of one diet is raised by 10 %.
#pragma once

#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/function_ref.h"
#include "core/formulation/diet_formulation.h"
#include "core/grid/grid.h"

namespace avistrel::core {

// Rows of the minimum grid: 1 the cost, 2..14 the nutrient items (protein and the twelve amino
// acids), 17 the growouts run.
inline constexpr int kImpactFirstItem = 2;
inline constexpr int kImpactLastItem = 14;
inline constexpr int kImpactCountRow = 17;
// The back colour of an impact cell whose feed-to-gain is below that of the diets as they stand.
inline constexpr Colour kImpactBetterColour = rgb(255, 128, 128);

struct AminoImpact {
    Grid GridAAMin{"GridAAMin", kImpactCountRow + 1, kMaxDiet + 1, 1, 1};
    Grid Grid1{"Grid1", kImpactLastItem + 1, kMaxDiet + 1, 1, 1};
    // The minimums of the last Current Calc, for the double click.
    Dbl<kMaxDiet, kMaxNut> savedMinimum;
    std::vector<int> markedItems;  // the items shown in Grid1, in row order
    double baseFeedGain = 0;       // the Current Calc's, the bound of the minimum search
    double impactReference = 0;    // the diets as they stand grown to the target weight
    int growouts = 0;
    int failedTrials = 0;  // formulations or growouts that failed and were passed over
    bool impactTableWhole = false;
};

// NoCurrentCalc: no live weight reached yet ("Run Current Calc first"); nothing is changed.
enum class ImpactStart { Ran, NoCurrentCalc };

// What the study reads of the main window: the diets' names (row 0) and contents (nutrient item k in
// row k + 3) of the current-diet grid, the live weight reached (display unit) and the cost choice.
struct ImpactInputs {
    const Grid& currFeed;
    std::string liveWeight;
    bool leastCost = true;
};

// Runs the whole study once, as the window opens. Every table the trials change (restrictions, diet
// contents, formulas, growth results, targets) is put back as it was on every way out; progress is
// told after each growout. A trial whose formulation or growout fails counts as a step not taken.
ImpactStart runAminoImpact(DataModel& m, Formulation& lp, const ImpactInputs& in, AminoImpact& study,
                           FunctionRef<void(int done)> progress);

// The double click on a minimum: the Current Calc's requirement of that nutrient in that diet.
std::string impactRequirementText(const DataModel& m, const AminoImpact& study, int row, int diet);

// The result grid's labels (feed cost, lowest cost, growouts run) in the language in force, beside the
// figures the run put there; the run sets them, and the window again on a change of language.
void labelAminoImpact(const DataModel& m, AminoImpact& study);

// "Transfer Highlighted Diet": the found minimums of diets from..to become their restrictions and are
// shown in the current-diet grid.
void transferImpactDiets(DataModel& m, const AminoImpact& study, Grid& currFeed, int fromDiet, int toDiet);

// The window's captions and tabs, and the text of the failed trials ("" when none failed).
const std::vector<Caption>& aminoImpactCaptions();
std::string impactFailureText(const DataModel& m, const AminoImpact& study);

}  // namespace avistrel::core
