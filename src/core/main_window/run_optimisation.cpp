// Run Optimization: checks and ranges of the optimisation grid, the sequence of searches, the
// acceptance of the result, the results kept, and the optimisation-inputs file.
#include "core/main_window/run_optimisation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/error_text.h"
#include "core/data/language.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/formulation/diet_level_objective.h"
#include "core/formulation/optimisation_report.h"
#include "core/formulation/optimisation_restore.h"
#include "core/formulation/optimisation_run.h"
#include "core/grid/grid_commands.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/diet_row_optimisation.h"
#include "core/main_window/formula_grid.h"
#include "core/model/carcass.h"
#include "core/model/flock_economics.h"
#include "core/model/growth_run.h"

namespace avistrel::core {

namespace {

constexpr int kStartColumn = 3;
constexpr int kLowColumn = 4;
constexpr int kHighColumn = 5;
// Optimiser variables run over 7..15 while their levels run over the grid's ranges.
constexpr double kVariableLow = 7;
constexpr double kVariableHigh = 15;
constexpr int kLysineItem = 5;

int gridRow(int diet, int level) { return 3 * (diet - 1) + level + 1; }

double cellValue(const Grid& g, int r, int c) {
    return g.inside(r, c) ? TextToDouble(g.textMatrix(r, c)) : 0.0;
}

// The shortest text that reads back as x.
std::string exactNumber(double x) {
    char buf[40];
    for (int digits = 4; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, x);
        if (std::strtod(buf, nullptr) == x) break;
    }
    return buf;
}

// A start value widened by a thousandth, as the grid shows it.
std::string widenedEnd(const DataModel& m, double start) {
    const double wide = start * 1.001;
    std::string text = showSig4(m, wide);
    if (TextToDouble(text) <= start) text = showNumberText(m, exactNumber(wide));
    return text;
}

}  // namespace

bool optRowTicked(const Grid& opt, int row) {
    return !opt.inside(row, kOptCheckColumn) || opt.textMatrix(row, kOptCheckColumn) != kOptCleared;
}

std::string optChangePointStart(const DataModel& m, const Grid& currFeed, int k) {
    if (m.DietChangeBasis == 0) return showSig4(m, m.DietEndAge(std::clamp(m.FlockSex, 0, 2), k));
    return currFeed.inside(3, k) ? currFeed.textMatrix(3, k) : std::string();
}

bool minmax(Grid& opt, const DataModel& m, Prompter& prompter) {
    if (cellValue(opt, 2, kStartColumn) == 0) {
        prompter.message(langText(m, 354));
        return false;
    }
    if (cellValue(opt, 2, kLowColumn) == 0) {
        prompter.message(langText(m, 352));
        return false;
    }
    if (cellValue(opt, 2, kHighColumn) == 0) {
        prompter.message(langText(m, 354) + " " + langText(m, 256));
        return false;
    }
    const int levelText[3] = {156, 123, 312};
    for (int k = 1; k <= std::min(m.DietCount, kMaxDiet); ++k) {
        for (int j = 0; j <= 2; ++j) {
            const int r = gridRow(k, j);
            if (!opt.inside(r, kHighColumn) || !optRowTicked(opt, r)) continue;
            const double s = cellValue(opt, r, kStartColumn), lo = cellValue(opt, r, kLowColumn),
                         hi = cellValue(opt, r, kHighColumn);
            if (hi == 0 || hi < lo || hi < s) {
                prompter.message(langText(m, 60) + std::to_string(k) + " " + langText(m, levelText[j]));
                return false;
            }
            if (s == 0 || s < lo) {
                prompter.message(langText(m, 61) + std::to_string(k));
                return false;
            }
            // Every range stays open above its start value: the widened end shows in four figures
            // as the grid's numbers do, and in full only where four figures would round it back
            // onto the start.
            if (hi == s) opt.setTextMatrix(r, kHighColumn, widenedEnd(m, s));
        }
    }
    return true;
}

void CreateMinMax(Grid& opt, const DataModel& m) {
    const double fraction[3] = {0.5, 0.03, 0.1};
    for (int k = 1; k <= std::min(m.DietCount, kMaxDiet); ++k) {
        for (int j = 0; j <= 2; ++j) {
            const int r = gridRow(k, j);
            if (!opt.inside(r, kHighColumn)) continue;
            const double s = cellValue(opt, r, kStartColumn);
            opt.setTextMatrix(r, kLowColumn, showSig4(m, (1 - fraction[j]) * s));
            opt.setTextMatrix(r, kHighColumn, showSig4(m, (1 + fraction[j]) * s));
        }
    }
}

double optimisedCostPerBird(const DataModel& m) {
    double feed = 0, mill = 0;
    const double millPerUnit = ConvertFeedAmountVar(m, 1, m.MillHaulCost);
    const double dilutionPrice = m.DilutionIng > 0 ? ConvertFeedAmount(m, 1, m.IngPrice(m.DilutionIng)) : 0.0;
    for (int d = 1; d <= m.DietCount; ++d) {
        const double q = m.DietFeedWt(d) - m.DilutionFeed(m.FlockSex == kMixed ? 0 : m.FlockSex, d);
        feed += q * m.DietCost(d) + dilutionPrice * m.DilutionFeed(m.FlockSex == kMixed ? 0 : m.FlockSex, d);
        mill += millPerUnit * q;
    }
    return m.ChickCost + feed + mill;
}

namespace {

// One run of the command from the point where its checks passed; the guard around it puts the
// restrictions, diets and growth inputs back whatever happens.
class OptimisationRun {
  public:
    OptimisationRun(CommandContext& ctx, CurrentFlockForm& flock, OptimisationForm& form,
                    const RunOptimisationSteps& steps, RunOptimisationResult& result)
        : ctx_(ctx), m_(ctx.m), flock_(flock), form_(form), steps_(steps), result_(result) {
        choices_.sexChoice = m_.FlockSex;
        choices_.givenCosts = flock.costChoice == kGivenCosts;
        choices_.targetWeightKg = ConvertWeight(m_, 1, TextToDouble(form.Text9));
        choices_.ageLimitsOn = form.CheckAge;
        choices_.carcassCostFloats = form.Check1 && form.carcassCostFloats;
        choices_.targetAgeText = flock.Text6;
        choices_.working = steps.working;
    }

    void run();
    // After the working tables were put back: the feed eaten on each optimised diet.
    void keepFeedEaten() {
        if (!result_.accepted()) return;
        for (int k = 1; k <= m_.DietCount; ++k) m_.IngInclusion(k, 0) = feedEaten_(k);
    }

  private:
    void stage(OptimisationStage s) {
        if (steps_.stage) steps_.stage(s);
    }
    void search() {
        const OptimisationTally t = RunProgramOptimization(m_, search_, surface_, choices_, ctx_.lp);
        result_.evaluations += t.evaluations;
        result_.lpSolves += t.lpSolves;
        result_.growouts += t.growouts;
    }
    void evaluateBest();
    void readGrid();
    void saveAndRelaxRestrictions();
    void optimiseAminoAcids();
    void singleLevelSearches();
    void keepResults();

    CommandContext& ctx_;
    DataModel& m_;
    CurrentFlockForm& flock_;
    OptimisationForm& form_;
    const RunOptimisationSteps& steps_;
    RunOptimisationResult& result_;
    OptimisationChoices choices_;
    OptimiserSearch search_;
    ResponseSurface surface_;
    // The variables as this run starts them, the user's ticks, and each level's best value alone.
    Dbl<kMaxOptVars> start_, singleBest_;
    Int<kMaxOptVars> ticked_;
    Dbl<kMaxDiet> feedEaten_;
};

void OptimisationRun::readGrid() {
    const Grid& opt = ctx_.grids.GridOpt;
    for (int k = 1; k <= m_.DietCount; ++k)
        for (int j = 0; j <= 2; ++j) {
            const int r = gridRow(k, j);
            for (int i = 0; i <= 2; ++i) m_.OptLevels(k, j, i) = cellValue(opt, r, i + kStartColumn);
            m_.OptFixed(r) = optRowTicked(opt, r) ? 0 : 1;
        }
}

void OptimisationRun::saveAndRelaxRestrictions() {
    for (int k = 1; k <= m_.DietCount; ++k) {
        for (int n = 1; n <= 15; ++n) {
            m_.OptNutVarB(k, n) = m_.NutRestrict(k, kMin, n);
            m_.OptNutVarA(k, n) = m_.NutRestrict(k, kMax, n);
            m_.DietTableSave(k, n) = m_.NutRestrict(k, kMin, n);
            if (n == 1)
                m_.EnergyRange(k) = std::max(0.0, m_.NutRestrict(k, kMax, 1) - m_.NutRestrict(k, kMin, 1));
            // During the search the objective drives the minimums and the energy maximum.
            if (n < 15) m_.NutRestrict(k, kMax, n) = 0;
        }
    }
}

// The amino-acid search of each diet before the levels' search, which then starts from the
// variables and ticks it found.
void OptimisationRun::optimiseAminoAcids() {
    const Dbl<kMaxOptVars> var = m_.OptVar;
    const Int<kMaxOptVars> fixed = m_.OptFixed;
    const DietRowOutcome rows = OptimizeDietRows(m_, ctx_.grids.GridOpt, ctx_.grids.GridCurrFeed,
                                                 {search_, surface_, choices_, ctx_.lp});
    result_.evaluations += rows.tally.evaluations;
    result_.lpSolves += rows.tally.lpSolves;
    result_.growouts += rows.tally.growouts;
    for (int v = 1; v <= 15; ++v) {
        m_.OptVar(v) = var(v);
        m_.OptFixed(v) = fixed(v);
    }
}

// The best point the objective recorded, evaluated again so that the model holds its diets and
// growout.
void OptimisationRun::evaluateBest() {
    m_.BestCost = m_.OptBestVar(0);
    for (int v = 1; v <= 3 * m_.DietCount; ++v) m_.OptVar(v) = m_.OptVarsWork(v);
    auto growout = [this] { RunGrowthModel(m_); };
    auto economics = [this] { CalcFlockEconomics(m_, choices_.targetAgeText); };
    DietLevelObjective objective(m_, search_, choices_, ctx_.lp, growout, economics);
    objective();
    result_.lpSolves += objective.lpSolves();
    result_.growouts += objective.growouts();
}

// Each level alone from this run's start, the others held at their start values.
void OptimisationRun::singleLevelSearches() {
    const int n = 3 * m_.DietCount;
    for (int v = 1; v <= n; ++v) m_.OptFixed(v) = 1;
    // Result slots list a diet's energy, protein and feed amount in that order.
    const int slotOfLevel[3] = {3, 1, 2};
    for (int v = 1; v <= n; ++v) {
        const int k = (v + 2) / 3, j = (v - 1) % 3;
        m_.CalcRunMode = 0;
        for (int i = 1; i <= n; ++i) m_.OptVar(i) = start_(i);
        m_.OptFixed(v) = 0;
        search();
        singleBest_(v) = m_.OptVar(v);
        m_.OptVar(v) = start_(v);
        stage(OptimisationStage::SingleLevel);
        if (m_.OptFixed(20) < 100) m_.BestCost = optimisedCostPerBird(m_);
        if (m_.WorkValues(v) > m_.BestCost) {
            const int slot = 3 * (k - 1) + slotOfLevel[j];
            m_.WorkValues(v) = m_.BestCost;
            m_.OptResultTable(1, slot) = m_.BestCost;
            m_.OptResultPerf(1, slot) = m_.FinalAge;
            m_.OptResultPerf(2, slot) = m_.FeedGain;
            // The level the search reached; the model then goes back to the start value (in
            // lysine mode the lysine minimum is the level).
            const int item = m_.LysineMode ? kLysineItem : 2;
            if (j == 0 && m_.DietChangeBasis == 0) {
                // Diets changing by age: the level is the diet's end age.
                const int sex = std::clamp(m_.FlockSex, 0, 2);
                m_.OptResultTable(2, slot) = m_.DietEndAge(sex, k);
                m_.DietEndAge(sex, k) = m_.OptLevels(k, 0, kLevel);
            } else if (j == 0) {
                m_.OptResultTable(2, slot) = m_.DietFeedWt(k);
                m_.DietFeedWt(k) = m_.OptLevels(k, 0, kLevel);
            } else if (j == 1) {
                m_.OptResultTable(2, slot) = m_.NutRestrict(k, kMin, 1);
                m_.NutRestrict(k, kMin, 1) = m_.OptLevels(k, 1, kLevel);
            } else {
                m_.OptResultTable(2, slot) = m_.NutRestrict(k, kMin, item);
                m_.NutRestrict(k, kMin, item) = m_.OptLevels(k, 2, kLevel);
            }
        }
        for (int d = 1; d <= m_.DietCount; ++d) {
            m_.DietFeed(d) = m_.DietAmount(d) = m_.OptLevels(d, 0, kLevel);
            m_.DietTableSave(d, 1) = m_.OptLevels(d, 1, kLevel);
            m_.NutRestrict(d, kMin, m_.LysineMode ? kLysineItem : 2) = m_.OptLevels(d, 2, kLevel);
        }
        m_.OptFixed(v) = 1;
    }
}

// The accepted answer's diets, growout and limits, kept in the optimisation tables before the
// guard puts the working tables back.
void OptimisationRun::keepResults() {
    DataModel& m = m_;
    const int sex = m.FlockSex == kMixed ? 0 : m.FlockSex;
    const double millPerUnit = ConvertFeedAmountVar(m, 1, m.MillHaulCost);
    const double dilutionPrice = m.DilutionIng > 0 ? ConvertFeedAmount(m, 1, m.IngPrice(m.DilutionIng)) : 0.0;
    double feedCost = 0, mill = 0;
    for (int d = 1; d <= m.DietCount; ++d) {
        const double q = m.DietFeedWt(d) - m.DilutionFeed(sex, d);
        feedCost += q * m.DietCost(d) + dilutionPrice * m.DilutionFeed(sex, d);
        mill += millPerUnit * q;
    }
    feedCost += mill;
    // The mill and haul cost per bird of the answer, beside its cost in the results.
    m.OptCarcTable(0, 0) = m.ThinType != 0 ? millPerUnit * m.TotalFeed : mill;
    if (m.ThinType != 0) {
        m.BestCost = m.ThinCost;
    } else {
        m.BestCost = m.ChickCost + feedCost;
    }
    result_.bestCost = m.BestCost;
    const int lastDay = std::min(static_cast<int>(roundHalfEven(m.FinalAge)) + 1, kMaxDay);
    for (int d = 1; d <= lastDay; ++d)
        for (int s = 0; s <= 2; ++s) {
            m.OptCarcTable(s, d) = ConvertWeight(m, 2, m.BodyWeight(s, d) / 1000);
            m.OptDayTable(s, d) = ConvertWeight(m, 2, m.FeedIntake(s, d));
        }
    m.OptCarcTable(1, 0) = m.BaselineCost;
    CalcFlockEconomics(m, choices_.targetAgeText);
    // The answer's carcass value beside the starting run's in the results.
    if (m.CarcValueOn) m.CarcValuePerBird(1) = CalcCarcassValue(m);
    loadcarcopt(m);
    for (int k = 1; k <= m.DietCount; ++k) {
        m.OptDietNutValue(k, 0) = ConvertFeedAmount(m, 2, m.DietTable(k, 0));
        m.OptDietCost(k) = m.DietCost(k);
        m.OptDietEndAge(k) = m.DietEndAge(m.FlockSex, k);
        for (int i = 1; i <= kMaxIng; ++i) m.OptIngInclusion(k, i) = m.IngInclusion(k, i);
        feedEaten_(k) = ConvertWeight(m, 2, m.DietFeedWt(k));
        m.IngInclusion(k, 0) = feedEaten_(k);
        for (int n = 1; n <= kMaxNut; ++n)
            m.OptDietNutValue(k, n) = n == 1 ? ConvertEnergy(m, 2, m.DietTable(k, 1)) : m.DietTable(k, n);
        for (int n = 0; n <= kMaxNut; ++n)
            for (int b = kMin; b <= kMax; ++b) m.OptNutRestrict(k, b, n) = m.NutRestrict(k, b, n);
        for (int i = 0; i <= kMaxIng; ++i)
            for (int b = kMin; b <= kMax; ++b) m.OptIngRestrict(k, b, i) = m.IngRestrict(k, b, i);
    }
    if (form_.PlotSelector == 0) {
        OptimisationReportChoices report;
        report.feedGainLimited = form_.Checkkvo;
        report.carcassSet = form_.Check1;
        report.totalEnergy = form_.Check4;
        report.year = steps_.year;
        report.month = steps_.month;
        report.day = steps_.day;
        const ReportOutcome written = WriteOptimizationReport(m, report, ctx_.prompter);
        if (written.status == ReportStatus::Written) result_.reportFile = written.path;
        result_.openReport = true;
    } else {
        m.BestCost = m.ChickCost;
        for (int d = 1; d <= m.DietCount; ++d) m.BestCost += m.DietFeedWt(d) * m.DietCost(d);
    }
}

void OptimisationRun::run() {
    DataModel& m = m_;
    const int n = 3 * m.DietCount;
    readGrid();
    saveAndRelaxRestrictions();
    if (form_.CheckAA) optimiseAminoAcids();
    if (form_.Checkkvo && m.FeedGainTarget == 0) m.FeedGainTarget = TextToDouble(flock_.TextCurrFG);
    m.CalcRunMode = 2;
    m.OptMode = kOptDietLevels;
    // Start values never lie above the present minimums; a diet without a minimum keeps its start.
    for (int k = 1; k <= m.DietCount; ++k) {
        const double energy = m.NutRestrict(k, kMin, 1);
        if (energy > 0 && m.OptLevels(k, 1, kLevel) > energy) m.OptLevels(k, 1, kLevel) = energy;
        const double level2 = m.NutRestrict(k, kMin, m.LysineMode ? kLysineItem : 2);
        if (level2 > 0 && m.OptLevels(k, 2, kLevel) > level2) m.OptLevels(k, 2, kLevel) = level2;
    }
    for (int v = 1; v <= n; ++v) {
        m.OptHighLimit(v) = kVariableHigh;
        m.OptLowLimit(v) = kVariableLow;
    }

    // The free search, from this run's start values.
    m.OptPass(0) = 0;
    m.OptBestVar(0) = 1000000;
    LevelsToOptVariables(m);
    for (int v = 1; v <= n; ++v) {
        start_(v) = m.OptVar(v);
        ticked_(v) = m.OptFixed(v);
        m.OptBestVar(v) = m.OptVar(v);
        m.OptVarsWork(v) = m.OptVar(v);
    }
    search();
    stage(OptimisationStage::FreeSearchDone);
    if (m.BestCost > 0) {
        if (m.BestCost < m.BaselineCost) {
            m.WorkValues(0) = m.BestCost;
            CopyOptVariables(m);
        } else {
            m.WorkValues(0) = m.BaselineCost;
        }
    }

    singleLevelSearches();

    for (int v = 1; v <= n; ++v) {
        m.OptVar(v) = singleBest_(v);
        m.OptFixed(v) = ticked_(v);
    }
    m.OptPass(0) = 1.0;
    search();
    if (m.BestCost > 0 && m.BestCost < m.BaselineCost)
        for (int v = 1; v <= n; ++v) m.OptVar(v) = singleBest_(v);
    m.OptPass(0) = 2.0;
    m.CalibDietChanged(0) = 0;
    search();
    // The searches end on their own best point; the best the objective ever recorded may lie
    // in an earlier search.
    if (m.BestCost > m.OptBestVar(0)) {
        CopyOptVariables(m);
        for (int v = 1; v <= n; ++v) m.OptVarsWork(v) = m.OptBestVar(v);
        evaluateBest();
    }
    stage(OptimisationStage::PassesDone);
    result_.bestCost = m.BestCost;

    if (m.FeedGainMode != 1 && m.BestCost > m.BaselineCost) {
        // A carcass-value search looks for a higher value, not a lower cost.
        if (m.FixCarcass && m.CarcValueOn)
            ctx_.prompter.message(langText(m, kTextNoHigherValueFound));
        else
            ctx_.prompter.message(langText(m, kTextOptimisationFoundNoLower));
        result_.end = RunOptimisationEnd::Refused;
        return;
    }
    for (int v = 1; v <= n; ++v) m.OptFixed(v) = ticked_(v);
    keepResults();
    result_.end = RunOptimisationEnd::Accepted;
}

// Says Idle to the window on every way out of the command.
struct IdleOnExit {
    const RunOptimisationSteps& steps;
    ~IdleOnExit() {
        if (steps.stage) steps.stage(OptimisationStage::Idle);
    }
};

// The checks before the search; false when one stopped the command (the user was told why).
bool checksPass(CommandContext& ctx, CurrentFlockForm& flock, OptimisationForm& form,
                const RunOptimisationSteps& steps, RunOptimisationResult& result) {
    DataModel& m = ctx.m;
    Prompter& prompter = ctx.prompter;
    Grid& opt = ctx.grids.GridOpt;
    // The search starts from the cost per bird of a Current Calc of the diets shown.
    dropResultsOfReplacedDiets(ctx, flock);
    if (!flockResultsShown(ctx.values) || ctx.values.CostPerBird == 0) {
        prompter.message(
            langText(m, flockResultsShown(ctx.values) ? kTextNoCostNoOptimisation : kTextRunCalcFirst));
        return false;
    }
    // The weights are compared as numbers: "2.8" and "2.800" are the same target.
    if (TextToDouble(flock.textCurrLivewt) != TextToDouble(form.Text9)) {
        prompter.message(langText(m, kTextCostNotForTarget));
        flock.tab = kCurrentFlockTab;
        flock.textCurrLivewt = form.Text9;
        const CurrentCalcResult calc = CurrentCalc(ctx, flock);
        flock.tab = kOptimisationTab;
        // Without a cost per bird at this weight there is nothing to compare with.
        if (!calc.completed()) return false;
    }
    // The baseline is the last Current Calc's own cost per bird, not its rounded display.
    result.baselineCost = ctx.values.CostPerBird;
    m.OptBestVar(0) = result.baselineCost;
    m.AADayValue(0) = m.Density(4);
    m.FixCarcass = form.Check1;
    if (flock.costChoice == kGivenCosts) {
        if (!prompter.askYesNo(langText(m, kTextGivenCostsFeedWeightsOnly))) return false;
        for (int k = 1; k <= m.DietCount; ++k)
            for (int r = gridRow(k, 1); r <= gridRow(k, 2); ++r)
                if (opt.inside(r, kOptCheckColumn)) opt.setTextMatrix(r, kOptCheckColumn, kOptCleared);
    }
    if (steps.stage) steps.stage(OptimisationStage::SettingUp);
    m.OptReportFlag = 0;
    m.CalibDietChanged(0) = 0;
    m.PartWtAtAge(0) = m.PartWtAtAge(12);
    const int diets = TextToInteger(form.TextOptDiet).value_or(0);
    if (diets < 1 || diets > kMaxDiet) {
        prompter.askOkCancel(langText(m, 363));
        return false;
    }
    m.DietCount = diets;
    m.OptPass(0) = 0;
    // A grid without a single start value was never filled: the diets come from the current flock.
    bool anyStart = false;
    for (int r = 1; r <= 3 * diets && !anyStart; ++r) anyStart = cellValue(opt, r, kStartColumn) != 0;
    if (!anyStart) {
        prompter.message(langText(m, kTextOptGridEmpty));
        return false;
    }
    if (!minmax(opt, m, prompter)) return false;
    if (!form.CheckAge && ctx.values.WithdrawalDays > 0) m.WithdrawalLimit(1) = m.WithdrawalLimit(2) = 0;
    m.BestCost = 0;
    m.BaselineCost = result.baselineCost;
    for (int v = 0; v <= 20; ++v) m.WorkValues(v) = m.BaselineCost;
    if (m.Density(0) > 0) CalcFlockEconomics(m, flock.Text6);
    if (m.BaselineCost == 0) {
        prompter.askOkCancel(langText(m, 321));
        return false;
    }
    m.FinalWeight = ConvertWeight(m, 1, TextToDouble(form.Text9)) * 1000;
    m.TargetKind = 1;
    if (m.FinalWeight == 0) {
        prompter.message(langText(m, 364));
        return false;
    }
    if (flock.costChoice == kLeastCost && TextToDouble(opt.textMatrix(2, kStartColumn)) == 0) {
        prompter.message(langText(m, 354));
        return false;
    }
    return TextToDouble(opt.textMatrix(1, kStartColumn)) != 0;
}

}  // namespace

RunOptimisationResult RunOptimisation(CommandContext& ctx, CurrentFlockForm& flock, OptimisationForm& form,
                                      const RunOptimisationSteps& steps) {
    RunOptimisationResult result;
    IdleOnExit idle{steps};
    DataModel& m = ctx.m;
    const int modeBefore = m.OptMode;
    try {
        if (!checksPass(ctx, flock, form, steps, result)) return result;
        if (steps.stage) steps.stage(OptimisationStage::Working);
        m.OptVar(17) = 0;
        if (!form.Check1) m.CarcObjective = 0;
        m.OptSubMode = form.Check4 ? 1 : 0;
        OptimisationRun run(ctx, flock, form, steps, result);
        {
            OptimisationRestore restore(m);
            // The flock is grown to the optimisation's own target weight (g).
            m.TargetValue = m.FinalWeight;
            run.run();
        }
        run.keepFeedEaten();
        m.OptMode = result.accepted() ? 0 : kOptDietLevels;
    } catch (const std::exception& e) {
        m.OptMode = modeBefore;
        m.CalcRunMode = 0;
        ctx.prompter.message(
            langTextWith(m, kTextErrorInProcedure,
                         {std::to_string(errorNumber(e)),
                          dynamic_cast<const FileError*>(&e) ? failureText(m, e) : errorDescription(e),
                          "CommandOpt_Click"}));
        result.end = RunOptimisationEnd::Failed;
    }
    m.CalcRunMode = 0;
    return result;
}

void writeOptimisationInputs(const std::filesystem::path& file, const Grid& opt) {
    writeTextLines(file, withFilePoints(tabSeparatedLines(opt, opt.rows() - 1, opt.cols() - 1)));
}

OptimisationInputsRead readOptimisationInputs(const std::filesystem::path& file, Grid& opt) {
    OptimisationInputsRead out;
    // What is wrong, at a line of the file (0: the file as a whole): the grid stays as it was.
    const auto refused = [&](int line, Told fault) {
        const FileError e(file, line, std::move(fault));
        out.message = e.what();
        out.told = e.told();
        return out;
    };
    // A cell of the grid holds a number or a short label: 64 characters a cell is plenty.
    const std::uintmax_t limit =
        static_cast<std::uintmax_t>(opt.rows()) * static_cast<std::uintmax_t>(opt.cols()) * 64;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || !FileExists(file)) return refused(0, told(kTextOptFileUnreadable));
    if (size > limit) return refused(0, told(kTextOptFileTooLarge));
    try {
        const std::vector<std::string> lines = readTextLines(file);
        if (static_cast<int>(lines.size()) > opt.rows())
            return refused(opt.rows() + 1, told(kTextOptFileTooManyRows, {toldNumber(opt.rows())}));
        if (static_cast<int>(lines.size()) < opt.rows()) return refused(0, told(kTextOptFileShort));
        Grid read(opt);
        for (int r = 0; r < opt.rows(); ++r) {
            const std::string& line = lines[static_cast<std::size_t>(r)];
            int c = 0;
            std::size_t p = 0;
            while (true) {
                const std::size_t tab = line.find('\t', p);
                if (c >= opt.cols())
                    return refused(r + 1, told(kTextOptFileTooManyCells, {toldNumber(opt.cols())}));
                read.setTextMatrix(
                    r, c,
                    std::string_view(line).substr(p, tab == std::string::npos ? std::string::npos : tab - p));
                ++c;
                if (tab == std::string::npos) break;
                p = tab + 1;
            }
            for (; c < opt.cols(); ++c) read.setTextMatrix(r, c, "");
        }
        // The start values and ranges of the diets' rows are numbers, none below 0: a cell that
        // holds anything else (a number beyond the range of numbers, too) is no saved table.
        for (int r = 1; r <= 3 * kMaxDiet && r < read.rows(); ++r) {
            for (int c = kStartColumn; c <= kHighColumn && c < read.cols(); ++c) {
                const std::string& text = read.textMatrix(r, c);
                if (text.find_first_not_of(" \t") == std::string::npos) continue;
                const std::optional<double> v = wholeNumberText(text);
                if (!v || *v < 0)
                    return refused(r + 1, told(kTextOptFileCellNotNumber,
                                               {toldNumber(c + 1), toldValue(text.substr(0, 32))}));
            }
        }
        opt = read;
    } catch (const FileError& e) {
        out.message = e.what();
        out.told = e.told();
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace avistrel::core
