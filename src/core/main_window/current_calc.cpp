// Current Calc: formulation, growout, costs and results of the current flock or the calibration flock.
#include "core/main_window/current_calc.h"
#include "core/data/kept_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>

#include "core/data/diet_file.h"
#include "core/data/display_format.h"
#include "core/data/error_text.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/formulation/diet_formulation.h"
#include "core/main_window/flock_report.h"
#include "core/main_window/formula_grid.h"
#include "core/main_window/run_comparison.h"
#include "core/main_window/window_boxes.h"
#include "core/model/body_parts.h"
#include "core/model/carcass.h"
#include "core/model/energy_eaten.h"
#include "core/model/flock_economics.h"

namespace avistrel::core {

namespace {

// A number as the program prints it without a pattern: up to 15 significant digits, no trailing zeros.
std::string generalNumber(double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", x);
    return buffer;
}

CurrentCalcResult stopped(CurrentCalcEnd end) { return CurrentCalcResult{end}; }

void tellAll(Prompter& prompter, const FormulationMessages& messages) {
    for (const std::string& text : messages) prompter.message(text);
}

// The day of the growout whose weight is the final weight: the whole days of FinalAge, one more for a
// fraction.
int finalDayOf(double finalAge) {
    const double whole = std::floor(finalAge);
    return std::clamp(static_cast<int>(whole) + (finalAge > whole ? 1 : 0), 0, kMaxDay);
}

// When each diet ended. Diets fed by amount: the day on which the feed eaten passed the feed of the
// diets so far, less the part of that day's feed beyond it (at most one diet ends a day). Diets fed by
// age keep the ages of the programme, which are what changed them; recomputing them from the feed
// would move every change a day earlier at each run. The last diet ends at the final age.
void dietEndAges(DataModel& m) {
    const int s = m.FlockSex;
    const int diets = std::clamp(m.DietCount, 1, kMaxDiet);
    if (m.DietChangeBasis != 0) {
        double eaten = 0;
        double target = m.DietFeed(1);
        int j = 1;
        const int lastDay = std::min(static_cast<int>(std::floor(m.FinalAge)), kMaxDay);
        for (int d = 1; d <= lastDay; ++d) {
            const double intake = m.FeedIntake(s, d);
            eaten += intake;
            if (eaten > target && intake > 0) {
                m.DietEndAge(s, j) = d - (eaten - target) / intake;
                j = std::min(j + 1, diets);
                target += m.DietFeed(j);
            }
        }
    }
    m.DietEndAge(s, diets) = m.FinalAge;
}

// Days the last diet was fed. A diet fed by age from day P is eaten from the end of day P - 1 on.
double lastDietLength(const DataModel& m) {
    const int s = m.FlockSex;
    const int diets = std::clamp(m.DietCount, 1, kMaxDiet);
    if (diets < 2) return m.FinalAge;
    const double previousEnd = m.DietEndAge(s, diets - 1);
    return m.FinalAge - (m.DietChangeBasis == 0 ? previousEnd - 1 : previousEnd);
}

// Whether the last diet's length meets the withdrawal time. Diets fed by age change on whole days,
// so their length can only come within half a day of it.
bool withdrawalMet(const DataModel& m, double withdrawalDays, double lastLength) {
    if (m.DietChangeBasis == 0) return std::fabs(lastLength - withdrawalDays) <= 0.5;
    return withdrawalDays - 0.25 <= lastLength && lastLength <= withdrawalDays + 0.1;
}

// Moves the change to the last diet so that it lasts about the withdrawal time: by the amount of the
// diet before it, or, for diets that change by age, by its end age in whole days. False when no move
// is possible.
bool moveLastDietChange(DataModel& m, double withdrawalDays, double lastLength) {
    const int s = m.FlockSex;
    const int before = m.DietCount - 1;
    if (m.DietChangeBasis == 0) {
        const double days = roundHalfEven(lastLength - withdrawalDays);
        const double end = std::floor(m.DietEndAge(s, before)) + days;
        const double earliest = before > 1 ? std::floor(m.DietEndAge(s, before - 1)) + 1 : 2;
        if (days == 0 || end < earliest || end > m.FinalAge) return false;
        m.DietEndAge(s, before) = end;
        return true;
    }
    const int lastWholeDay = std::clamp(static_cast<int>(std::floor(m.FinalAge - 1)), 0, kMaxDay);
    if (withdrawalDays + 0.1 < lastLength) {
        m.DietAmount(before) += 0.8 * m.FeedIntake(s, lastWholeDay) * (lastLength - withdrawalDays);
    } else {
        const double amount = m.DietAmount(before) - 0.05 * lastLength;
        if (amount <= 0) return false;
        m.DietAmount(before) = amount;
    }
    return true;
}

// The first diet whose price cell still holds the note of a least-cost formulation that broke its
// restrictions, 0 when every diet shows a price. Such a cell reads as no price at all, and the
// nutrients beside it are those of an earlier formula.
int dietWithoutPrice(const DataModel& m, const Grid& currFeed) {
    const std::string& note = langText(m, kTextInfeasible);
    if (note.empty()) return 0;
    const int diets = std::min(m.DietCount, std::min(currFeed.cols() - 1, kMaxDiet));
    for (int k = 1; k <= diets; ++k)
        if (currFeed.textMatrix(kPriceRow, k).starts_with(note)) return k;
    return 0;
}

// The diets of the current-diet grid taken as given: price, energy and nutrients as shown.
void readGivenDiets(DataModel& m, const Grid& currFeed) {
    const int diets = std::min(m.DietCount, std::min(currFeed.cols() - 1, kMaxDiet));
    const int lastItem = std::min(m.NutCount, currFeed.rows() - 4);
    for (int k = 1; k <= diets; ++k) {
        m.DietTable(k, 0) = ConvertFeedAmount(m, 1, m.DietTable(k, 0));
        m.DietCost(k) = m.DietTable(k, 0);
        // Energy stays in the user's unit here; it is converted with the formulated diets' energy
        // before the growout.
        m.DietTable(k, 1) = currFeed.valueMatrix(kEnergyRow, k);
        for (int n = 2; n <= lastItem; ++n) m.DietTable(k, n) = currFeed.valueMatrix(n + 3, k);
        for (int i = 1; i <= std::min(m.IngCount, kMaxIng); ++i) m.ShadowPrice(k, i) = 0;
        // Given diets are not formulated: an earlier formulation's problems are not theirs.
        m.LPErrorsByDiet(k) = 0;
    }
}

std::string flockGrowthText(const DataModel& m, const FlockGrowth& grown) {
    switch (grown.stop) {
        case FlockGrowthStop::Growth:
            return growthFailureText(m, grown.growth);
        case FlockGrowthStop::NoAge:
            return langText(m, kTextGrowoutEndedAtAgeZero);
        case FlockGrowthStop::Thinning:
            if (grown.thinning.status == ThinningStatus::WeightNotReached)
                return langTextWith(m, kTextThinningWeightNotReached,
                                    {std::to_string(grown.thinning.thinning)});
            return langText(m, kTextThinningPlanDoesNotFit);
        case FlockGrowthStop::NoWeight:
            return langText(m, kTextGrowoutLeftNoWeight);
        case FlockGrowthStop::None:
            break;
    }
    return {};
}

// The end common to both roads: report and daily growth file, carcass tables, formulas,
// comparison copies, the changed-cell baseline and the look of the window.
void commonEnd(CommandContext& ctx, CurrentFlockForm& form, bool formulas, const FlockReportBoxes& shown) {
    DataModel& m = ctx.m;
    MainGrids& g = ctx.grids;
    if (m.ReportText.empty())
        newreport(m, shown, reportDate(m));
    else
        OLDReport(m, shown);
    ctx.values.FlockResults = flockResultsText(m, shown);
    // Every run rewrites the daily file, so that it always describes the flock just grown. A file
    // that cannot be written must not keep the comparison from being brought up to date.
    const SaveResult daily = writeDailyFile(m);
    if (daily.status == SaveResult::Status::Failed)
        ctx.prompter.message(
            langTextWith(ctx.m, kTextDailyGrowthNotWritten, {toldText(ctx.m, daily.told, daily.message)}));
    loadcarccurr(m);
    if (formulas) ctx.values.FormulaRowCount = LoadFormulas(g, m, form.TextFlockSize);
    if (m.RunCounter == 0) {
        SetInitial(g, m);
        m.RunCounter = 1;
    }
    GridSave(g, m);
    trackwrite(g);

    GridBaselineTable& baseline = ctx.values.GridBaseline;
    if (baseline(1, 1) == 0) {
        const int diets = std::min(m.DietCount, std::min(g.GridCurrFeed.cols() - 1, kMaxDiet));
        const int items = std::min(m.NutCount, std::min(g.GridCurrFeed.rows() - 4, kMaxNut));
        for (int k = 1; k <= diets; ++k)
            for (int n = 0; n <= items; ++n) baseline(k, n) = g.GridCurrFeed.valueMatrix(n + 3, k);
    } else {
        checkgrid(g.GridCurrFeed, m, baseline);
    }
    form.resultsMarked = true;
    form.Text2 = form.List1;
}

CurrentCalcResult calibrationRoad(CommandContext& ctx, CurrentFlockForm& form) {
    DataModel& m = ctx.m;
    Prompter& prompter = ctx.prompter;
    const double weight = ConvertWeight(m, 1, TextToDouble(form.Text3));
    if (weight == 0) {
        form.textCurrLivewt = "  ";
        form.liveWeightGreyed = true;
        prompter.message(langText(m, kTextEnterCalibFlockWeight));
        return stopped(CurrentCalcEnd::Refused);
    }
    m.TargetKind = 1;
    m.TargetValue = weight * 1000;
    m.FinalWeight = weight;

    // The calibration flock has its own sex and diets, fed by amount; the current flock's are put
    // back afterwards.
    const KeptFields<&DataModel::FlockSex, &DataModel::DietCount, &DataModel::DietChangeBasis> kept(m);
    m.FlockSex = std::clamp(form.calibSexChoice, 0, 2);
    ReadFeedProgramGrid(m, 0, ctx.grids.GridCalibFeed,
                        FeedProgramBoxes{form.textCurrLivewt, form.TextCalibDiet});
    // Without an energy for its first diet the grid gives no programme, and the diets left from
    // the last run are not the calibration flock's.
    if (m.PhaseColumns < 1 || !(ctx.grids.GridCalibFeed.valueMatrix(kEnergyRow, 1) > 0)) {
        prompter.message(langText(m, kTextNoCalibDietsToGrow));
        return stopped(CurrentCalcEnd::Refused);
    }
    form.TextCalibDiet = std::to_string(m.PhaseColumns);
    m.DietCount = m.PhaseColumns;
    m.DietChangeBasis = 1;
    const GrowthRunStatus status = RunGrowthModel(m);
    if (status.outcome != GrowthOutcome::Reached) {
        prompter.message(growthFailureText(m, status));
        return stopped(CurrentCalcEnd::GrowthFailed);
    }
    const int s = m.FlockSex;
    const double finalGrams = m.BodyWeight(s, m.MarketDay);
    form.Text3 = showSig5(m, ConvertWeight(m, 2, finalGrams / 1000));
    m.TotalFeed = 0;
    m.EnergyEaten = 0;
    Grid& calibFeed = ctx.grids.GridCalibFeed;
    for (int k = 1; k <= m.PhaseColumns; ++k) {
        m.EnergyEaten += m.DietTable(k, 1) * m.DietFeed(k);
        m.TotalFeed += m.DietFeed(k);
        if (k < calibFeed.cols())
            calibFeed.setTextMatrix(kFeedRow, k,
                                    dietCellText(m, kFeedRow, ConvertWeight(m, 2, m.DietFeed(k))));
    }
    if (finalGrams > 0) form.Text7 = showSig4(m, m.TotalFeed * 1000 / finalGrams);
    form.Text5 = showSig4(m, m.FinalAge);
    // The report describes the flock grown, the calibration flock; the formulas shown belong to the
    // current flock, not to this growout.
    const FlockReportBoxes shown{form.List1, flockSexText(m, m.FlockSex), form.Text3, form.Text5, "",
                                 form.Text7};
    commonEnd(ctx, form, false, shown);
    return {};
}

// Keeps the comparison grid as it was before the run unless the run gets as far as its results: a
// run that stops must not count as a run of the comparison.
class ComparisonUndo {
  public:
    explicit ComparisonUndo(Grid& diff) : diff_(diff), before_(diff) {}
    ~ComparisonUndo() {
        if (!kept_) diff_ = before_;
    }
    ComparisonUndo(const ComparisonUndo&) = delete;
    ComparisonUndo& operator=(const ComparisonUndo&) = delete;
    void keep() { kept_ = true; }

  private:
    Grid& diff_;
    Grid before_;
    bool kept_ = false;
};

CurrentCalcResult currentFlockRoad(CommandContext& ctx, CurrentFlockForm& form) {
    DataModel& m = ctx.m;
    MainGrids& g = ctx.grids;
    Prompter& prompter = ctx.prompter;
    Grid& currFeed = g.GridCurrFeed;

    // Without an energy level or minimum for diet 1 there is nothing to formulate to. (Restrictions
    // read from the location's file carry minimums and maximums only.)
    if (m.NutRestrict(1, kLevel, 1) == 0 && m.NutRestrict(1, kMin, 1) == 0) form.costChoice = kGivenCosts;
    if (m.DietCount == 0) {
        for (int k = std::min(kMaxDiet, currFeed.cols() - 1); k >= 1; --k) {
            if (!currFeed.textMatrix(kEnergyRow, k).empty()) {
                m.DietCount = k;
                break;
            }
        }
        form.textCurrDiet = std::to_string(m.DietCount);
    }
    form.carcassWindowOpen = false;
    const bool leastCost = form.costChoice == kLeastCost;
    if (leastCost) {
        if (m.NutRestrict(1, kMin, 5) + m.NutRestrict(1, kMin, 9) + m.NutRestrict(1, kMin, 10) == 0) {
            prompter.message(langText(m, kTextSetRestrictionsOrGivenCost));
            return stopped(CurrentCalcEnd::Refused);
        }
        if (m.IngPrice(1) == 0) {
            prompter.message(langText(m, kTextPricesMissing));
            return stopped(CurrentCalcEnd::Refused);
        }
    }
    if (g.griddiff.textMatrix(1, 4).empty()) m.RunCounter = 0;
    if (form.targetChoice == kTargetAge) {
        // The flock is grown to the whole days the user is told of, and the age box says so.
        if (const auto whole = wholeDaysAge(form.Text6)) {
            prompter.message(wholeDaysText(m, *whole));
            form.Text6 = *whole;
        }
        m.TargetValue = std::floor(TextToDouble(CommaToPoint(form.Text6)));
        m.TargetKind = 3;
    } else if (form.targetChoice == kTargetLiveWeight) {
        m.TargetValue = ConvertWeight(m, 1, TextToDouble(CommaToPoint(form.textCurrLivewt))) * 1000;
        m.TargetKind = 1;
    }
    if (m.GrowthParam(1, 2) == 0) {
        prompter.message(langText(m, kTextLocationNotCalibrated));
        return stopped(CurrentCalcEnd::Refused);
    }
    // The grid's feed row shows the feed eaten on each diet; for diets fed by age it is no end age,
    // and the programme's end ages stand.
    double endAges[kMaxDiet + 1];
    for (int k = 0; k <= kMaxDiet; ++k) endAges[k] = m.DietEndAge(m.FlockSex, k);
    // The diets grown are those the grid shows, prices included, whatever the target: with an age or
    // total-feed target the live-weight box only shows what the last run reached, and may be empty,
    // which would leave the diets of an earlier run or file in force beside the prices shown.
    const std::string liveWeightShown =
        form.targetChoice == kTargetLiveWeight || !form.textCurrLivewt.empty() ? form.textCurrLivewt : "0";
    // Diets emptied after the last one that holds an energy (cleared, none moved in since) are none
    // of the programme grown, and the number of diets shows it.
    if (endProgrammeAtItsLastDiet(currFeed, m)) form.textCurrDiet = std::to_string(m.DietCount);
    // A diet the grid shows without an energy above 0 ends the programme grown at the diet before;
    // the number of diets shows the programme grown, and the grid shows no diet past it, as when the
    // number of diets is lowered by hand: a diet shown past the programme is one that no save keeps
    // and no start of the program shows again.
    const auto programmeEndsAt = [&](int diets) {
        m.DietCount = diets;
        form.textCurrDiet = std::to_string(diets);
        clearDietColumnsAbove(currFeed, m, diets);
    };
    const int programme = m.DietCount;
    ReadFeedProgramGrid(m, 1, currFeed, FeedProgramBoxes{liveWeightShown, form.TextCalibDiet});
    if (m.DietCount != programme) programmeEndsAt(m.DietCount);
    if (m.DietChangeBasis == 0)
        for (int k = 0; k <= kMaxDiet; ++k) m.DietEndAge(m.FlockSex, k) = endAges[k];
    // Diets fed by age have no amounts; the notice concerns a programme fed by amount.
    if (ctx.values.WithdrawalDays > 0 && m.DietChangeBasis == 1 &&
        m.DietAmount(std::clamp(m.DietCount, 0, kMaxDiet)) == 0)
        prompter.message(langText(m, kTextWithdrawalNoFeed));
    if (m.NutRestrict(1, kMin, 2) == 0 && m.NutRestrict(1, kMax, 2) == 0) m.LysineMode = true;
    for (int w = 1; w <= 15; ++w) {
        // A week the grid shows as held keeps the value held: one shown in degrees F would not come
        // back to the same degrees C to the last digit.
        if (m.WeekTemp(w) != 0 && g.GridCurrTemp.textMatrix(w, 1) == weekTemperatureText(m, m.WeekTemp(w)))
            continue;
        double t = TextToDouble(g.GridCurrTemp.textMatrix(w, 1));
        ConvertTemperature(m, 1, t);
        m.WeekTemp(w) = t == 0 ? m.WeekTempDefault(w) : t;
    }
    m.FlockSize =
        wholeNumberIn(TextToDouble(form.TextFlockSize), 0, std::numeric_limits<int>::max()).value_or(0);
    ComparisonUndo comparison(g.griddiff);
    trackupdate(g, m);

    bool enzymeOnTop = false;
    if (m.EnzymeAddOn)
        enzymeOnTop = prompter.askYesNo(langTextWith(m, kTextEnzymeOnTopQuestion, {m.IngName(m.EnzymeIng)}));

    if (leastCost) {
        FormulationMessages messages;
        if (CheckRestrictionLimits(m, messages) > 0) {
            tellAll(prompter, messages);
            return stopped(CurrentCalcEnd::Refused);
        }
        for (int r = 0; r <= 20 && r < currFeed.rows(); ++r) currFeed.setRowHeight(r, 285);
        formulateDiets(m, ctx.lp, messages);
        form.shadowPricesShown = true;
        tellAll(prompter, messages);
        nutvals(currFeed, m);
        if (m.DietTable(1, 1) == 0) {
            prompter.message(langText(m, kTextDietOneNoEnergy));
            return stopped(CurrentCalcEnd::Infeasible);
        }
    } else {
        if (const int k = dietWithoutPrice(m, currFeed); k > 0) {
            prompter.message(langTextWith(m, kTextDietNoPrice, {std::to_string(k)}));
            return stopped(CurrentCalcEnd::Refused);
        }
        readGivenDiets(m, currFeed);
    }
    for (int k = 1; k <= std::min(m.DietCount, kMaxDiet); ++k)
        if (m.LPErrorsByDiet(k) > 0) return stopped(CurrentCalcEnd::Infeasible);
    // A later diet formulated to no energy (nothing asked of it) ends the programme grown at the diet
    // before, as the grid showing it so ends it on the next Current Calc: the same inputs grow the
    // same programme, and the number of diets shows it.
    if (leastCost) {
        int formulated = 1;
        while (formulated < std::min(m.DietCount, kMaxDiet) && m.DietTable(formulated + 1, 1) > 0) ++formulated;
        if (formulated < m.DietCount) programmeEndsAt(formulated);
    }
    if (form.targetChoice == kTargetTotalFeed) {
        m.TargetValue = 0;
        for (int k = 1; k <= std::min(m.DietCount, kMaxDiet); ++k) m.TargetValue += m.DietAmount(k);
        m.TargetKind = 2;
    }
    if (m.TargetValue == 0) {
        prompter.message(langText(m, kTextEnterFlockTarget));
        return stopped(CurrentCalcEnd::Refused);
    }
    if (enzymeOnTop) {
        ApplyEnzymeToDiets(m);
        nutvals(currFeed, m);
    }

    prepareDietsForGrowth(m);
    const FlockGrowth grown = growCurrentFlock(m, ctx.values.WithdrawalDays);
    if (grown.growth.energyRepaired) prompter.message(langText(m, kTextHelpNextDay));
    if (!grown.ok()) {
        prompter.message(flockGrowthText(m, grown));
        return stopped(CurrentCalcEnd::GrowthFailed);
    }
    if (!grown.withdrawalMet)
        prompter.message(langTextWith(
            m, kTextWithdrawalNotMet,
            {generalNumber(ctx.values.WithdrawalDays), showSig3(m, m.DietEndAge(m.FlockSex, 0))}));

    for (int j = 1; j <= std::min(m.DietCount, std::min(currFeed.cols() - 1, kMaxDiet)); ++j)
        currFeed.setTextMatrix(kFeedRow, j, dietCellText(m, kFeedRow, ConvertWeight(m, 2, m.DietFeed(j))));
    form.textCurrLivewt = showSig4(m, ConvertWeight(m, 2, m.FinalWeight));

    const FlockCosts costs = currentFlockCosts(m, grown, form.Text6);
    form.poundsCostCaption = m.Units(1) == 1;
    const double costPerBird = m.ThinType == 0 ? costs.costPerBird : m.ThinCost;
    form.TextProfitperBird = m.BirdPrice > 0 ? showSig4(m, m.BirdPrice - costPerBird) : "  -  ";
    if (m.ThinType == 0) {
        form.TextCurrFG = showSig4(m, costs.feedGain);
        form.Text8 = showSig4(m, costs.costPerBird);
        form.TextCostperTon = fnCostperTon(m, form.Text8, form.textCurrLivewt);
        form.costPerTonShown = form.windowTall;
    } else {
        form.TextCurrFG = showSig4(m, m.ThinTotal);
        form.Text8 = showSig4(m, m.ThinCost);
        // The thinned flock's cost per bird placed over the live weight it sells per bird placed.
        form.TextCostperTon = fnCostperTon(m, form.Text8, showSig4(m, ConvertWeight(m, 2, m.ThinBirds)));
        form.costPerTonShown = form.windowTall;
    }
    form.Text6 = showSig3(m, m.FinalAge);
    ctx.values.CostPerBird = m.ThinType == 0 ? costs.costPerBird : m.ThinCost;
    UpdateDiff(g, m,
               ComparisonBoxes{flockSexText(m, m.FlockSex), form.TextCostperTon, form.TextCurrFG, form.Text6,
                               form.Text8});
    comparison.keep();
    const FlockReportBoxes shown{form.List1,          flockSexText(m, m.FlockSex),
                                 form.textCurrLivewt, form.Text6,
                                 form.Text8,          form.TextCurrFG};
    commonEnd(ctx, form, leastCost, shown);
    ctx.values.GrownDiets = shownDiets(currFeed);
    return {};
}

}  // namespace

std::string restrictionReport(const DataModel& m, int diet) {
    const std::string head =
        langText(m, kTextDiet) + std::to_string(diet) + " " + langText(m, kTextCouldNotMeetRestrictions);
    const int nuts = m.NutCount;
    std::string report;
    auto line = [&](const std::string& text) {
        if (!report.empty()) report += '\n';
        report += head + text;
    };
    for (int e = 1; e <= std::min(m.LPErrorCount, decltype(m.LPErrorCodes)::upper()); ++e) {
        const int c = m.LPErrorCodes(e);
        if (c >= 1 && c < nuts && c <= kMaxNut) {
            line(langTextWith(m, kTextAtMinValue,
                              {nutrientNameShown(m, m.NutName(c + 1)),
                               showNumberText(m, generalNumber(m.NutRestrict(diet, kMin, c))),
                               showSig4(m, m.DietTable(diet, c))}));
        } else if (c > nuts && c <= 2 * nuts && c - nuts <= kMaxNut) {
            // Item 0 over its maximum is the ingredient sum, reported below.
            const int item = c - nuts;
            line(langTextWith(m, kTextAtMaxValue,
                              {nutrientNameShown(m, m.NutName(item + 1)),
                               showNumberText(m, generalNumber(m.NutRestrict(diet, kMax, item))),
                               showSig4(m, m.DietTable(diet, item))}));
        }
    }
    if (m.LPErrorCodes(0) == kSumOver) line(langText(m, kTextMaxWeightOf100));
    if (m.LPErrorCodes(0) == kSumShort) line(langText(m, kTextMinWeightOf100));
    // A problem the codes do not name (an ingredient below its minimum while optimising) still names
    // the diet: Current Calc never stops without saying why.
    if (report.empty()) report = head;
    return report;
}

int formulateDiets(DataModel& m, Formulation& lp, FormulationMessages& messages) {
    int infeasible = 0;
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    for (int k = 1; k <= diets; ++k) {
        FormulationMessages built = lp.BuildLPMatrix(k);
        messages.insert(messages.end(), built.begin(), built.end());
        FormulationMessages solved = lp.LPCOST(k);
        messages.insert(messages.end(), solved.begin(), solved.end());
        if (m.LPErrorsByDiet(k) != 0) {
            ++infeasible;
            // The error record is shared by all diets: it is read before the next diet's solve.
            m.LPErrorReport(k) = restrictionReport(m, k);
            messages.push_back(m.LPErrorReport(k));
        }
    }
    return infeasible;
}

void prepareDietsForGrowth(DataModel& m) {
    m.BodyWeight(1, 0) = m.GrowthParam(1, 0);
    m.BodyWeight(2, 0) = m.GrowthParam(2, 0);
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    for (int k = 1; k <= diets; ++k) {
        for (int n = 2; n <= 14; ++n) m.DietTableSave(k, n) = m.DietTable(k, n);
        // The price is per kilogram already, whichever way the diet was costed.
        m.DietTableSave(k, 0) = m.DietTable(k, 0);
        m.DietTableSave(k, 1) = m.DietTable(k, 1);
        m.DietTable(k, 1) = ConvertEnergy(m, 1, m.DietTable(k, 1));
    }
}

FlockGrowth growCurrentFlock(DataModel& m, double withdrawalDays, GrowthPrefix* prefix) {
    FlockGrowth out;
    const int s = m.FlockSex;
    const int diets = std::clamp(m.DietCount, 1, kMaxDiet);
    for (;;) {
        out.growth = RunGrowthModel(m, prefix);
        ++out.growouts;
        if (out.growth.outcome != GrowthOutcome::Reached) {
            out.stop = FlockGrowthStop::Growth;
            return out;
        }
        if (m.CarcValueOn) m.CarcValuePerBird(0) = CalcCarcassValue(m);
        dietEndAges(m);
        if (m.FinalAge == 0) {
            out.stop = FlockGrowthStop::NoAge;
            return out;
        }
        const double lastLength = lastDietLength(m);
        m.DietEndAge(s, 0) = lastLength;
        // A single diet has no change to move.
        if (!(withdrawalDays > 0) || diets < 2) break;
        if (withdrawalMet(m, withdrawalDays, lastLength)) break;
        if (out.growouts > kMaxWithdrawalPasses || !moveLastDietChange(m, withdrawalDays, lastLength)) {
            out.withdrawalMet = false;
            break;
        }
    }

    if (m.ThinType > 0) {
        out.thinning = CalcThinning(m);
        if (out.thinning.status != ThinningStatus::Done &&
            out.thinning.status != ThinningStatus::NotThinned) {
            out.stop = FlockGrowthStop::Thinning;
            return out;
        }
    }

    m.DilutionFeed(s, 0) = 0;
    for (int j = 1; j <= diets; ++j) {
        if (m.DilutionOn)
            m.DilutionFeed(s, 0) += m.DilutionFeed(s, j);
        else
            m.DilutionFeed(s, j) = 0;
    }

    const double diluentPrice = ConvertFeedAmount(m, 1, m.IngPrice(std::clamp(m.DilutionIng, 0, kMaxIng)));
    m.TotalFeed = 0;
    m.FeedCostPerBird = 0;
    for (int j = 1; j <= diets; ++j) {
        m.TotalFeed += m.DietFeed(j);
        m.FeedCostPerBird +=
            (m.DietFeed(j) - m.DilutionFeed(s, j)) * m.DietTable(j, 0) + diluentPrice * m.DilutionFeed(s, j);
    }
    m.MillCostPerBird = ConvertFeedAmountVar(m, 1, m.MillHaulCost) * (m.TotalFeed - m.DilutionFeed(s, 0));
    m.EnergyEaten = SumEnergyEaten(m);

    int day = finalDayOf(m.FinalAge);
    while (day > 0 && m.BodyWeight(s, day) == 0) --day;
    out.finalDay = day;
    m.FinalWeight = m.BodyWeight(s, day) / 1000;
    if (day == 0 || m.FinalWeight == 0) out.stop = FlockGrowthStop::NoWeight;
    return out;
}

FlockCosts currentFlockCosts(DataModel& m, const FlockGrowth& grown, std::string_view targetAgeText) {
    FlockCosts costs;
    const int s = m.FlockSex;
    const double grams = m.BodyWeight(s, grown.finalDay);
    costs.costPerBird = m.ChickCost + m.MillCostPerBird + m.FeedCostPerBird;
    costs.feedGain = grams > 0 ? m.TotalFeed * 1000 / grams : 0.0;
    if (m.ThinType == 0) {
        m.FeedGain = costs.feedGain;
        if (m.Density(1) > 0) CalcGrownFlockEconomics(m, targetAgeText);
    } else {
        const int last = std::clamp(m.NumThin + 1, 1, kMaxThin);
        m.ThinResult(last, s) = costs.costPerBird;
        m.ThinWeight(last, s) = costs.feedGain;
    }
    return costs;
}

std::string growthFailureText(const DataModel& m, const GrowthRunStatus& status) {
    switch (status.outcome) {
        case GrowthOutcome::FirstDietEnergyLow:
            return langText(m, kTextFirstDietEnergyLow);
        case GrowthOutcome::DietEnergyInvalid:
            return langTextWith(m, kTextCheckDietEnergy, {std::to_string(status.diet)});
        case GrowthOutcome::IntakeTooHigh:
            return langTextWith(m,
                                m.GrowthErrorCode == 16 ? kTextFemalesIntakeTooHigh : kTextMalesIntakeTooHigh,
                                {std::to_string(status.diet)});
        case GrowthOutcome::TargetMissed:
            return langText(m, kTextTargetNotReached);
        case GrowthOutcome::IntakeNotPositive:
            if (status.nearMatureWeight)
                return langTextWith(m, kTextIntakeNotPositiveMature,
                                    {std::to_string(status.day), showSig3(m, status.intake),
                                     showNumber(m, 100 * status.matureShare, "0")});
            if (status.dilution > 0)
                return langTextWith(m, kTextIntakeNotPositiveDilution,
                                    {std::to_string(status.day), showSig3(m, status.intake),
                                     std::to_string(status.diet), showSig3(m, status.dilution)});
            return langTextWith(
                m, kTextIntakeNotPositiveProtein,
                {std::to_string(status.day), showSig3(m, status.intake), std::to_string(status.diet)});
        case GrowthOutcome::Reached:
            break;
    }
    return {};
}

void clearFlockResults(CommandContext& ctx, CurrentFlockForm& form) {
    form.TextCurrFG.clear();
    form.Text8.clear();
    form.TextProfitperBird.clear();
    form.TextCostperTon.clear();
    // A box that is the target keeps it; one that showed what the flock reached is emptied.
    if (form.targetChoice != kTargetAge) form.Text6.clear();
    if (form.targetChoice != kTargetLiveWeight) form.textCurrLivewt.clear();
    ctx.values.FlockResults.clear();
    ctx.values.GrownDiets.clear();
    ctx.grids.Gridformula.clearTexts();
    ctx.values.FormulaRowCount = 0;
}

std::string shownDiets(const Grid& currFeed) {
    std::string diets;
    for (int c = 1; c < currFeed.cols(); ++c)
        for (int r = kPriceRow; r < currFeed.rows(); ++r) {
            diets += currFeed.textMatrix(r, c);
            diets += '\t';
        }
    return diets;
}

bool dropResultsOfReplacedDiets(CommandContext& ctx, CurrentFlockForm& form) {
    if (!flockResultsShown(ctx.values) || shownDiets(ctx.grids.GridCurrFeed) == ctx.values.GrownDiets)
        return false;
    clearFlockResults(ctx, form);
    return true;
}

CurrentCalcResult CurrentCalc(CommandContext& ctx, CurrentFlockForm& form) {
    DataModel& m = ctx.m;
    CurrentCalcResult result;
    // A current-flock run that stops before its results leaves none of the last run's on show: they
    // would read as this run's.
    struct ClearUnlessCompleted {
        CommandContext& ctx;
        CurrentFlockForm& form;
        const CurrentCalcResult& result;
        bool armed = false;
        ~ClearUnlessCompleted() {
            if (armed && !result.completed()) clearFlockResults(ctx, form);
        }
    } clear{ctx, form, result};
    try {
        // An age target needs the flock's age, which a run to live weight first shows; a run has been
        // made when a cost per bird was worked out this session.
        if (form.targetChoice == kTargetAge && !flockResultsShown(ctx.values) &&
            ctx.values.CostPerBird == 0) {
            ctx.prompter.message(langText(m, kTextRunWithLiveWeightFirst));
            form.targetChoice = kTargetLiveWeight;
            return stopped(CurrentCalcEnd::Refused);
        }
        ctx.values.EnzTestStep = 0;
        m.GrowthRunFlag = true;
        InitPartModel(m);
        m.GrowthError = false;
        if (form.tab != kCurrentFlockTab) return calibrationRoad(ctx, form);
        clear.armed = true;
        result = currentFlockRoad(ctx, form);
        return result;
    } catch (const std::exception& e) {
        ctx.prompter.message(
            langTextWith(m, kTextErrorInProcedure,
                         {std::to_string(errorNumber(e)),
                          dynamic_cast<const FileError*>(&e) ? failureText(m, e) : errorDescription(e),
                          "command1_click"}));
        result.end = CurrentCalcEnd::Failed;
        return result;
    }
}

std::optional<std::string> wholeDaysAge(std::string_view ageText) {
    const double age = TextToDouble(CommaToPoint(std::string(ageText)));
    if (age == std::floor(age)) return std::nullopt;
    return generalNumber(roundHalfEven(age));
}

std::string wholeDaysText(const DataModel& m, const std::string& whole) {
    return langTextWith(m, kTextWholeDaysAge, {whole});
}

std::string wholeDayAgeTip(const DataModel& m) {
    return langTextWith(m, kTextTipWholeDayAge, {std::string("42") + decimalSeparator(m) + "1"});
}

void combotargetLostFocus(const DataModel& m, CurrentFlockForm& form, Prompter& prompter) {
    if (form.targetChoice != kTargetAge) return;
    const auto whole = wholeDaysAge(form.Text6);
    if (!whole) return;
    form.Text6 = *whole;
    prompter.message(wholeDaysText(m, *whole));
}

void ComboCurrSexClick(DataModel& m, int index, std::string_view text) {
    // The diet programme is the flock's whatever its sex: its end ages go with the choice, and the
    // flock's sex alone holds them, as when its location is opened again.
    const int before = std::clamp(m.FlockSex, 0, 2);
    m.FlockSex = std::clamp(index, 0, 2);
    if (m.FlockSex != before)
        for (int k = 0; k <= kMaxDiet; ++k) {
            m.DietEndAge(m.FlockSex, k) = m.DietEndAge(before, k);
            for (int sex = 0; sex <= 3; ++sex)
                if (sex != m.FlockSex) m.DietEndAge(sex, k) = 0;
        }
    if (!m.ReportText.empty()) {
        m.ReportText += "Changed to  ";
        m.ReportText += text;
        m.ReportText += '\t';
    }
}

}  // namespace avistrel::core
