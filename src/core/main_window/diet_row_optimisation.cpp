// The searches of one diet at a time: the amino-acid minimums of each diet relative to its present
// ones, and the dilution study of the last diets with a diluting ingredient fed on the farm.
#include "core/main_window/diet_row_optimisation.h"

#include <algorithm>

#include "core/data/display_format.h"
#include "core/data/kept_fields.h"
#include "core/data/language.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/formulation/diet_level_objective.h"
#include "core/formulation/optimisation_restore.h"
#include "core/model/growth_run.h"

namespace avistrel::core {

namespace {

// Saving, starting a search and rolling back all run over this same count, so a minimum that a
// search moves has a saved value to return to.
constexpr int kRowNutrients = 15;
constexpr int kLowColumn = 4;
constexpr int kHighColumn = 5;

// A cell outside the grid reads as 0, which is what lets RunDilutionStudy pass an empty grid to
// saveRowMinimums.
double cellValue(const Grid& g, int r, int c) {
    return g.inside(r, c) ? TextToDouble(g.textMatrix(r, c)) : 0.0;
}

// Bound of a ratio variable from a level of the grid and the diet's present minimum; a diet
// without that minimum keeps the default bound.
double ratioBound(double gridLevel, double present, double fallback) {
    if (present == 0) return fallback;
    // Ratios are on a scale where 10 stands for the present minimum: a level of 3000 against a
    // present 3200 gives 9.375. The zero test above also keeps this division defined.
    return TextToDouble(FormatSig5(10 * gridLevel / present));
}

// Keeps each diet's minimums in DietTableSave, from which OptimizeDietRows rolls back a search
// that brought no gain, and sets the maximums to 0, meaning none.
void saveRowMinimums(DataModel& m, const Grid& currFeed) {
    for (int k = 1; k <= m.DietCount; ++k)
        for (int n = 1; n <= kRowNutrients; ++n) {
            m.DietTableSave(k, n) = m.NutRestrict(k, kMin, n);
            // Protein without a minimum takes the value shown in the diet's column, in row 5
            // because item 2 sits in row 2 + 3. With an empty grid it stays 0.
            if (n == 2 && m.DietTableSave(k, n) == 0) m.DietTableSave(k, n) = cellValue(currFeed, 5, k);
            m.NutRestrict(k, kMax, n) = 0;
        }
}

// Resets the bounds and fixed flags of all fifteen variables, so a caller's own bounds and flags
// must be set after this call and before searchDiet.
void startRowSearch(DataModel& m, int diet) {
    m.OptDiet = diet;
    for (int w = 1; w <= kRowNutrients; ++w) {
        m.OptVar(w) = kRowRatioStart;
        m.OptHighLimit(w) = kRowRatioHigh;
        m.OptLowLimit(w) = kRowRatioLow;
        m.OptFixed(w) = 0;
    }
}

void searchDiet(DataModel& m, DietRowEngines& e, DietRowOutcome& out) {
    const OptimisationTally t = RunProgramOptimization(m, e.search, e.surface, e.choices, e.lp);
    // The counts add up over the diets searched, while bestCost is overwritten and ends as the
    // cost after the last search.
    out.tally.evaluations += t.evaluations;
    out.tally.lpSolves += t.lpSolves;
    out.tally.growouts += t.growouts;
    out.tally.formulasReused += t.formulasReused;
    ++out.searched;
    out.bestCost = m.BestCost;
}

// The optimiser's variables, bounds, flags and results, which a study of its own must leave as the
// last optimisation left them; the study's growouts leave no error behind.
class OptimiserState {
  public:
    explicit OptimiserState(DataModel& m) : m_(m), kept_(m) {}
    // Being a destructor, this also runs on the early return of a study whose first evaluation
    // gives no usable cost.
    ~OptimiserState() {
        kept_.restore();
        m_.GrowthError = false;
        m_.GrowthErrorCode = 0;
    }
    OptimiserState(const OptimiserState&) = delete;
    OptimiserState& operator=(const OptimiserState&) = delete;

  private:
    DataModel& m_;
    // These are copied when the object is constructed, so it must exist before the study writes
    // its first setting. A further optimiser field changed by the study would need adding here to
    // be put back.
    KeptFields<&DataModel::OptVar, &DataModel::OptLowLimit, &DataModel::OptHighLimit, &DataModel::OptFixed,
               &DataModel::OptBestVar, &DataModel::OptVarsWork, &DataModel::OptPass, &DataModel::OptLevels,
               &DataModel::DietTableSave, &DataModel::OptMode, &DataModel::OptDiet, &DataModel::BestCost,
               &DataModel::BaselineCost, &DataModel::CarcObjective, &DataModel::CalcRunMode>
        kept_;
};

}  // namespace

DietRowOutcome OptimizeDietRows(DataModel& m, const Grid& opt, const Grid& currFeed, DietRowEngines engines) {
    DietRowOutcome out;
    // Read before the first search, because searches work on BestCost and the answer has to stay
    // the same for every diet.
    const bool noCostYet = m.BestCost == 0;
    m.OptPass(0) = 2.0;
    m.CarcObjective = 0;
    m.OptMode = kOptDietRows;
    saveRowMinimums(m, currFeed);

    for (int k = 1; k <= m.DietCount; ++k) {
        if (m.OptFixed(3 * k) == 1) continue;
        startRowSearch(m, k);
        const double energy = m.NutRestrict(k, kMin, 1), protein = m.NutRestrict(k, kMin, 2);
        // The level grid has three rows per diet, with energy in row 3k - 1 and protein in row 3k,
        // so diet 2 reads rows 5 and 6.
        m.OptLowLimit(1) = ratioBound(cellValue(opt, 3 * k - 1, kLowColumn), energy, kRowRatioLow);
        m.OptHighLimit(1) = ratioBound(cellValue(opt, 3 * k - 1, kHighColumn), energy, kRowRatioHigh);
        m.OptLowLimit(2) = ratioBound(cellValue(opt, 3 * k, kLowColumn), protein, kRowRatioLow);
        m.OptHighLimit(2) = ratioBound(cellValue(opt, 3 * k, kHighColumn), protein, kRowRatioHigh);
        // Energy is held in these searches, and protein too when no cost was known at the start.
        m.OptFixed(1) = 1;
        if (noCostYet) m.OptFixed(2) = 1;
        searchDiet(m, engines, out);
    }

    // With no diet searched, or no positive cost below the baseline, the minimums saved at the
    // start are put back.
    if (out.searched > 0 && m.BestCost > 0 && m.BestCost < m.BaselineCost) {
        out.improved = true;
        for (int k = 1; k <= m.DietCount; ++k) {
            // The improved energy and protein become the diets' levels, and the saved minimums
            // follow, so that DietTableSave agrees with the restrictions now in force.
            m.OptLevels(k, 1, 0) = m.NutRestrict(k, kMin, 1);
            m.OptLevels(k, 2, 0) = m.NutRestrict(k, kMin, 2);
            for (int n = 1; n <= kRowNutrients; ++n) m.DietTableSave(k, n) = m.NutRestrict(k, kMin, n);
        }
    } else {
        for (int k = 1; k <= m.DietCount; ++k)
            for (int n = 1; n <= kRowNutrients; ++n) m.NutRestrict(k, kMin, n) = m.DietTableSave(k, n);
    }
    return out;
}

std::string dilutionPrompt(const DataModel& m) {
    return langText(m, kTextDilutionUsesLastTwoDiets) + "\n" + langText(m, kTextDilutingIngredientNumber);
}

std::string dilutionTitle(const DataModel& m) { return langText(m, kTextDietDilution); }

// Three outcomes: nothing when the user cancels or enters 0, -1 when the text is no valid
// ingredient number, otherwise the number. RunDilutionStudy ends silently on the first and shows a
// message on the second.
std::optional<int> dilutionIngredientAnswer(const DataModel& m, const std::optional<std::string>& answer) {
    if (!answer) return std::nullopt;
    // Read as a box reads it: "4x" or "2.7" is no ingredient, rather than ingredient 4 or 3.
    const NumberField list{"", 0, static_cast<double>(std::max(m.IngCount, 0)), true, 0, true};
    const FieldReading read = readNumberField(m, list, *answer);
    if (!read) return -1;
    if (*read.value == 0) return std::nullopt;
    return static_cast<int>(*read.value);
}

DilutionOutcome RunDilutionStudy(DataModel& m, DietRowEngines engines, Prompter& prompter) {
    DilutionOutcome out;
    const std::optional<int> ing =
        dilutionIngredientAnswer(m, prompter.inputText(dilutionPrompt(m), dilutionTitle(m), "1"));
    if (!ing) return out;
    if (*ing < 0) {
        prompter.message(langText(m, kTextTestIngredientUnknown));
        return out;
    }
    // Set before the state is kept below, so the chosen ingredient outlasts the study even when
    // nothing could be grown.
    m.DilutionIng = *ing;
    // Written as a negated comparison so that a weight that is not a number is turned away as
    // well.
    if (m.DietCount < 1 || !(engines.choices.targetWeightKg > 0)) {
        out.ungrown = true;
        return out;
    }

    // Declared outside the block because the two restoring objects end with it; the minimums found
    // are copied here first and applied afterwards.
    Dbl<kMaxDiet, 2, kMaxNut> kept;
    {
        OptimisationRestore tables(m);
        OptimiserState state(m);
        m.OptMode = kOptDilution;
        m.OptFixed(20) = kDilutionMarker;
        m.OptPass(0) = 2.0;
        m.CarcObjective = 0;
        m.CalcRunMode = 2;
        m.TargetKind = 1;
        // The target weight goes from kilograms to grams: 2.5 becomes 2500.
        m.TargetValue = engines.choices.targetWeightKg * 1000;
        saveRowMinimums(m, Grid{});
        // The present minimums with the diluting ingredient: the cost to beat.
        const int first = std::max(1, m.DietCount - 1);
        startRowSearch(m, m.DietCount);
        // Higher than any real cost, so the evaluation of the present minimums is not measured
        // against an older result.
        m.BaselineCost = 1e300;
        m.OptBestVar(0) = 1e300;
        {
            // One evaluation at the present minimums.
            auto growout = [&m] { RunGrowthModel(m); };
            auto economics = [] {};
            DietLevelObjective objective(m, engines.search, engines.choices, engines.lp, growout, economics);
            // Three variables per diet, at most 14: four diets give 12, five give 14.
            engines.search.OptVarCount = std::min(3 * m.DietCount, 14);
            objective();
        }
        out.baselineCost = m.BestCost;
        // A cost that is zero, negative or at the unusable mark gives nothing to compare with, so
        // the study ends before any search.
        if (!(out.baselineCost > 0 && out.baselineCost < kUnusablePointValue)) {
            out.ungrown = true;
            return out;
        }
        // The measured cost replaces the 1e300 placeholders, so the searches have to beat the
        // present diets.
        m.BaselineCost = out.baselineCost;
        m.OptBestVar(0) = out.baselineCost;
        out.ran = true;
        for (int k = first; k <= m.DietCount; ++k) {
            startRowSearch(m, k);
            // A diet's nutrients 1..14 move; a fifteenth variable would have no restriction row.
            for (int w = 15; w <= 3 * m.DietCount; ++w) m.OptFixed(w) = 1;
            searchDiet(m, engines, out.rows);
        }
        out.rows.improved = m.BestCost > 0 && m.BestCost < out.baselineCost;
        for (int k = 1; k <= m.DietCount; ++k)
            for (int n = 1; n <= kRowNutrients; ++n) {
                // Must be read inside the block, since DietTableSave gets its earlier contents
                // back when the block ends.
                kept(k, kMin, n) = out.rows.improved ? m.NutRestrict(k, kMin, n) : m.DietTableSave(k, n);
            }
    }
    // Without an improvement nothing is written here, and the restrictions stay as the block left
    // them.
    if (out.rows.improved)
        for (int k = 1; k <= m.DietCount; ++k)
            for (int n = 1; n <= kRowNutrients; ++n) m.NutRestrict(k, kMin, n) = kept(k, kMin, n);
    return out;
}

}  // namespace avistrel::core
