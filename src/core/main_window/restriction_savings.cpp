// The restriction savings report of a diet.
#include "core/main_window/restriction_savings.h"

#include <algorithm>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/formulation/optimisation_run.h"

namespace avistrel::core {

namespace {

// Nutrients 1..15 carry the amino-acid levels the search moves.
constexpr int kSearchedNutrients = 15;

struct SavedLimits {
    double minimum[kMaxDiet + 1][kSearchedNutrients + 1] = {};
    double maximum[kMaxDiet + 1][kSearchedNutrients + 1] = {};

    void putBack(DataModel& m, int diets) const {
        for (int e = 1; e <= diets; ++e) {
            for (int n = 1; n <= kSearchedNutrients; ++n) {
                m.NutRestrict(e, kMin, n) = minimum[e][n];
                m.NutRestrict(e, kMax, n) = maximum[e][n];
            }
        }
    }
};

std::string wholeNumber(double x) { return std::to_string(static_cast<long long>(roundHalfEven(x))); }

}  // namespace

SavingsEnd ReportRestrictionSavings(CommandContext& ctx, CurrentFlockForm& form, int diet,
                                    OptimiserSearch& search, ResponseSurface& surface, Clipboard& clipboard,
                                    const std::string& today) {
    DataModel& m = ctx.m;
    Prompter& prompter = ctx.prompter;
    diet = std::clamp(diet, 1, kMaxDiet);
    m.OptDiet = diet;
    m.OptPass(0) = 0;
    m.BaselineCost = TextToDouble(CommaToPoint(form.Text8));
    if (m.BaselineCost == 0) {
        prompter.message(langText(m, kTextRunCurrentCalcFirst));
        return SavingsEnd::Refused;
    }
    const double weightKg = ConvertWeight(m, 1, TextToDouble(CommaToPoint(form.textCurrLivewt)));
    if (weightKg == 0) {
        prompter.message(langText(m, kTextEnterLiveWeightTarget));
        return SavingsEnd::Refused;
    }
    // The search grows to the live weight in grams; the flock's final weight stays in kilograms.
    m.TargetKind = 1;
    m.TargetValue = weightKg * 1000;
    m.FinalWeight = weightKg;

    m.OptVar(17) = 0;
    m.OptPass(0) = 2.0;
    m.BestCost = 0;
    m.OptMode = 3;
    m.CarcObjective = 0;
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    SavedLimits saved;
    for (int e = 1; e <= diets; ++e) {
        for (int n = 1; n <= kSearchedNutrients; ++n) {
            saved.minimum[e][n] = m.NutRestrict(e, kMin, n);
            m.DietTableSave(e, n) = m.NutRestrict(e, kMin, n);
            saved.maximum[e][n] = m.NutRestrict(e, kMax, n);
            m.NutRestrict(e, kMax, n) = 0;
        }
    }
    for (int k = 1; k <= kSearchedNutrients; ++k) {
        m.OptVar(k) = 10;
        m.OptHighLimit(k) = 12.5;
        m.OptLowLimit(k) = 7;
        m.OptFixed(k) = 0;
    }
    m.OptFixed(1) = 1;
    m.OptFixed(2) = 1;
    m.OptFixed(5) = 1;

    OptimisationChoices choices;
    choices.sexChoice = m.FlockSex;
    choices.givenCosts = form.costChoice == kGivenCosts;
    choices.targetWeightKg = weightKg;
    choices.targetAgeText = form.Text6;
    try {
        RunProgramOptimization(m, search, surface, choices, ctx.lp);
    } catch (...) {
        saved.putBack(m, diets);
        m.OptMode = 0;
        throw;
    }
    m.OptMode = 0;

    const double birds = TextToDouble(form.TextFlockSize);
    // An optimum more than 15 % below the last run is not believed.
    if (0.85 * m.BaselineCost > m.BestCost) m.BestCost = m.BaselineCost;
    const double savings = (m.BaselineCost - m.BestCost) * birds;
    std::string text = langText(m, kTextRestrictionSavingsReport) + "\n" +
                       langTextWith(m, kTextOptCostLine, {showSig5(m, m.BestCost)}) + "\n" +
                       langTextWith(m, kTextPotentialSavings, {showSig5(m, savings), wholeNumber(birds)});
    if (!(m.BaselineCost - m.BestCost > 0)) {
        const Grid& currFeed = ctx.grids.GridCurrFeed;
        prompter.message(
            langTextWith(m, kTextNoSavingsForDiet,
                         {diet < currFeed.cols() ? currFeed.textMatrix(0, diet) : std::to_string(diet)}));
        saved.putBack(m, diets);
        return SavingsEnd::NoSavings;
    }
    for (int n = 1; n <= 14; ++n) {
        const double level = m.NutRestrict(diet, kMin, n);
        if (level > 0) text += "\n     " + nutrientNameShown(m, m.NutName(n + 1)) + "  " + showSig4(m, level);
    }
    text += "\n" + langText(m, kTextUseRestrictionsForDiet) + std::to_string(diet) +
            langText(m, kTextRestrictionsForSession);
    const bool take = prompter.askYesNo(text + "\n\n" + langText(m, kTextTransferRestrictionsAndRun));
    clipboard.clear();
    clipboard.setText(text);
    if (!take) {
        saved.putBack(m, diets);
        return SavingsEnd::Declined;
    }
    Grid& currFeed = ctx.grids.GridCurrFeed;
    if (diet < currFeed.cols()) currFeed.setTextMatrix(1, diet, today);
    // The grid keeps the date as the diet files hold it; the report shows it as the other dates.
    m.ReportText +=
        langText(m, kTextSavingsRestrictionsOn) + showFileDate(m, today) + "  " + std::to_string(diet) + "\n";
    for (int n = 3; n <= 14; ++n) {
        const double level = m.NutRestrict(diet, kMin, n);
        if (level != 0)
            m.ReportText += "  " + nutrientNameShown(m, m.NutName(n + 1)) + "  " + showSig4(m, level) + "\n";
    }
    m.ReportText += "\n";
    m.BaselineCost = m.BestCost;
    return SavingsEnd::Accepted;
}

}  // namespace avistrel::core
