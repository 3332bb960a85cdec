// The amino-acid impact study.
#include "core/requirements/amino_impact.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/data/display_format.h"
#include "core/data/kept_fields.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/model/growth_run.h"

namespace avistrel::core {

namespace {

// Searches for lower nutrient minimums by trial, then measures what 10 % more of each nutrient
// does to feed-to-gain. The search lowers one minimum of one diet by a small step, formulates and
// grows again through trial, and keeps the step only if measure's figures stay within bounds. The
// model's fields are then put back, and the second part changes diet contents directly, without
// formulating. Results live in the AminoImpact grids, from which the double click and the transfer
// work afterwards.
constexpr int kMethionineItem = 10;
constexpr int kMetCysItem = 9;
constexpr int kBreastPart = 12;

// What the study's trials change, put back when it ends, however it ends: the restrictions it lowers
// and the target it grows to, what each least-cost formulation writes (the diets, their formulas and
// costs, the LP's tables), and what each growout writes (the growth, feed and carcass results and the
// day-by-day tables). Nothing else of the model is touched, so nothing else is put back: a value the
// user changed elsewhere while the study ran stays.
using StudyRestore = KeptFields<
    // the study's own
    &DataModel::NutRestrict, &DataModel::FinalWeight, &DataModel::TargetKind, &DataModel::TargetValue,
    // least-cost formulation
    &DataModel::DietTable, &DataModel::DietCost, &DataModel::DietNutValueA, &DataModel::DietNutValueB,
    &DataModel::EnzymeCredit, &DataModel::EnzymeInDiet, &DataModel::EnzymeIng, &DataModel::IngInclusion,
    &DataModel::LPErrorCodes, &DataModel::LPErrorCount, &DataModel::LPErrorsByDiet, &DataModel::LPMatrix,
    &DataModel::LPNutValues, &DataModel::LPObjective, &DataModel::LPRangeA, &DataModel::LPRangeB,
    &DataModel::LPRowCount, &DataModel::LPRowKindCount, &DataModel::LPRowLabel, &DataModel::LPRowSource,
    &DataModel::LPRowType, &DataModel::LPSolution, &DataModel::LPWork, &DataModel::NutMatrix,
    &DataModel::RunCounter, &DataModel::ShadowPrice,
    // the growout
    &DataModel::AADayValue, &DataModel::AANeeds, &DataModel::AvPSuggest, &DataModel::BodyWeight,
    &DataModel::CaSuggest, &DataModel::CumFeedCost, &DataModel::CurDietNut, &DataModel::DayFactor,
    &DataModel::DayProteinDamping, &DataModel::DayRecordB, &DataModel::DayTempFactor, &DataModel::DietAmount,
    &DataModel::DietEndAge, &DataModel::DietEnergy, &DataModel::DietFeed, &DataModel::DietFeedWt,
    &DataModel::DilutionFeed, &DataModel::EffA, &DataModel::EnergyPartsStore, &DataModel::EnergyReqParts,
    &DataModel::FeedGain, &DataModel::FeedIntake, &DataModel::FinalAge, &DataModel::GrowDiet,
    &DataModel::GrowEndDay, &DataModel::GrowthError, &DataModel::GrowthErrorCode, &DataModel::GrowthRunFlag,
    &DataModel::LimitingAAByDay, &DataModel::LimitingAAToday, &DataModel::MarketDay, &DataModel::PartGompertz,
    &DataModel::PartPct, &DataModel::PartWt, &DataModel::PartWtAtAge, &DataModel::PrevDayWeight,
    &DataModel::RefPct, &DataModel::RefPctScaled, &DataModel::SimSex, &DataModel::SolNutValue,
    &DataModel::TissueAA, &DataModel::TissueDayTable>;

// A default Outcome has ok false, so returning {} from trial reports a failed step.
struct Outcome {
    bool ok = false;
    double cost = 0, feedGain = 0, breast = 0;
};

// The clamp keeps every loop over diets inside the tables; a count of 0 or less makes those loops
// do nothing.
int dietCount(const DataModel& m) { return std::clamp(m.DietCount, 0, kMaxDiet); }

// Sums feed and cost over the diets from the results now in the model. Feeds of 1 and 3 at costs
// of 0.2 and 0.3 cost 0.2 + 0.9 = 1.1, and with a final weight of 2 the feed-to-gain is 4 / 2 = 2.
Outcome measure(DataModel& m) {
    Outcome o;
    double feed = 0;
    for (int d = 1; d <= dietCount(m); ++d) {
        feed += m.DietFeed(d);
        o.cost += m.DietFeed(d) * m.DietCost(d);
    }
    o.feedGain = m.FinalWeight > 0 ? feed / m.FinalWeight : 0;
    // Has to run before the next line, which reads the part weight this call puts at the final
    // age.
    CopyPartWeightsAtAge(m);
    o.breast = m.PartWtAtAge(kBreastPart);
    // A final weight of 0 or less leaves feedGain at 0, and this test then turns the outcome down.
    o.ok = std::isfinite(o.cost) && std::isfinite(o.feedGain) && o.feedGain > 0;
    return o;
}

// One step tried: the diet formulated again (least cost) and the flock grown.
Outcome trial(DataModel& m, Formulation& lp, int diet, bool leastCost) {
    if (leastCost) {
        // The matrix is built anew for each trial, so that the solver works with the restrictions
        // as just changed.
        lp.BuildLPMatrix(diet);
        lp.LPCOST(diet);
        // A diet that cannot be formulated is not grown; the caller sees only a failed trial.
        if (m.LPErrorsByDiet(diet) != 0) return {};
        // The growth model takes the energy in kcal per kg.
        m.DietTable(diet, 1) = ConvertEnergy(m, 1, m.DietTable(diet, 1));
    }
    if (RunGrowthModel(m).outcome != GrowthOutcome::Reached) return {};
    return measure(m);
}

// Tells whether a minimum holds the formula back, judged by its dual value: zero, a value that is
// not finite and anything at or below -1e11 count as not binding.
bool binds(double dual) { return dual != 0 && std::isfinite(dual) && dual > -1e11; }

}  // namespace

ImpactStart runAminoImpact(DataModel& m, Formulation& lp, const ImpactInputs& in, AminoImpact& study,
                           FunctionRef<void(int done)> progress) {
    const double liveWeight = TextToDouble(in.liveWeight);
    // Leaves before the fields are kept and before the study's grids are cleared, so an earlier
    // result stays on show.
    if (liveWeight == 0) return ImpactStart::NoCurrentCalc;
    // Has to come before the first change to the model. It serves twice: explicitly between the
    // two parts of the study, and again when the function ends.
    StudyRestore restore(m);
    const int diets = dietCount(m);
    Grid& g = study.GridAAMin;
    g.clearTexts();
    g.setColWidth(0, 1500);
    study.growouts = study.failedTrials = 0;
    for (int d = 1; d <= diets; ++d) g.setTextMatrix(0, d, in.currFeed.textMatrix(0, d));
    for (int n = kImpactFirstItem; n <= kImpactLastItem; ++n) {
        // Nutrient item n stands three rows lower in the current-diet grid: items 2 to 14 are its
        // rows 5 to 17.
        g.setTextMatrix(n, 0, in.currFeed.inside(n + 3, 0) ? in.currFeed.textMatrix(n + 3, 0) : "");
        for (int d = 1; d <= diets; ++d) {
            // Kept now because the search lowers NutRestrict and overwrites the grid cells;
            // impactRequirementText shows these values later.
            study.savedMinimum(d, n) = m.NutRestrict(d, kMin, n);
            g.setTextMatrix(n, d, showSig5(m, m.NutRestrict(d, kMin, n)));
        }
    }

    // The base: the last Current Calc's diets grown again as they stand.
    if (m.FinalWeight <= 0) m.FinalWeight = ConvertWeight(m, 1, liveWeight);
    // Reads the results already in the model; no growout is run or counted here.
    const Outcome base = measure(m);
    study.baseFeedGain = base.feedGain;
    // Starts at the base cost and falls with each cheaper step taken, so a later step has to match
    // the best cost so far, not just the base.
    double lowest = base.cost;
    g.setTextMatrix(1, 1, showSig5(m, base.cost));

    // Three passes at full step, then finer ones. The repeats let a minimum be tried again after
    // others have moved.
    const double passes[5] = {1.0, 1.0, 1.0, 0.5, 0.2};
    for (const double multiplier : passes) {
        for (int d = 1; d <= diets; ++d) {
            for (int n = kImpactFirstItem; n <= kImpactLastItem; ++n) {
                // Item 2 moves by 0.1, 0.05 and 0.02 as the multiplier goes from 1 to 0.5 to 0.2;
                // the other items move by 0.01, 0.005 and 0.002.
                const double step = multiplier * (n == 2 ? 0.1 : 0.01);
                // The dual is read again after every step taken, since a new formulation rewrites
                // it. The loop ends when the minimum no longer binds, has come down to 0, or a
                // step is refused.
                while (binds(m.DietNutValueB(d, n)) && m.NutRestrict(d, kMin, n) > 0) {
                    // The whole table is copied because one step can change the minimum and
                    // maximum of two items.
                    const auto keep = m.NutRestrict;
                    // Stops at zero: a minimum of 0.004 less a step of 0.01 becomes 0, not -0.006.
                    m.NutRestrict(d, kMin, n) = std::max(0.0, m.NutRestrict(d, kMin, n) - step);
                    // The maximum follows the minimum down; one of 0 or less is left alone.
                    if (m.NutRestrict(d, kMax, n) > 0) m.NutRestrict(d, kMax, n) -= step;
                    // Item 9 has to give way with item 10, or its own minimum could go on holding
                    // the formula: a step of 0.01 lowers that minimum by 0.02.
                    if (n == kMethionineItem) {
                        m.NutRestrict(d, kMin, kMetCysItem) =
                            std::max(0.0, m.NutRestrict(d, kMin, kMetCysItem) - 2 * step);
                        if (m.NutRestrict(d, kMax, kMetCysItem) > 0)
                            m.NutRestrict(d, kMax, kMetCysItem) -= 0.02;
                    }
                    const Outcome o = trial(m, lp, d, in.leastCost);
                    ++study.growouts;
                    progress(study.growouts);
                    if (!o.ok) ++study.failedTrials;
                    // An equal cost is accepted, so a minimum can go on falling while cost stands
                    // still. Breast and feed-to-gain are compared with the base, not with the
                    // previous step, so small losses cannot add up: from a base feed-to-gain of
                    // 1.80, no step beyond 1.82 is taken.
                    if (o.ok && o.cost <= lowest && o.breast >= base.breast - 1.0 &&
                        o.feedGain <= study.baseFeedGain + 0.02) {
                        lowest = o.cost;
                        g.setTextMatrix(n, d, showSig5(m, m.NutRestrict(d, kMin, n)));
                        if (n == kMethionineItem)
                            g.setTextMatrix(kMetCysItem, d, showSig5(m, m.NutRestrict(d, kMin, kMetCysItem)));
                        g.setTextMatrix(1, 3, showSig5(m, lowest));
                        continue;
                    }
                    // The step is not taken: the restrictions, and the diet's formula with them, go back.
                    m.NutRestrict = keep;
                    // Formulating again with the old restrictions brings back the diet, its duals
                    // and its growth results, which the next items' binds test and trials build
                    // on.
                    if (in.leastCost) trial(m, lp, d, true);
                    break;
                }
            }
        }
    }
    // Has to be written before the labels, because labelAminoImpact names only figures already in
    // the grid.
    g.setTextMatrix(kImpactCountRow, 1, std::to_string(study.growouts));
    labelAminoImpact(m, study);

    // The impact of 10 % more of each nutrient the diets hold, one diet and nutrient at a time.
    restore.restore();
    study.markedItems.clear();
    for (int n = kImpactFirstItem; n <= kImpactLastItem; ++n) {
        bool held = false;
        // An item gets a row if at least one diet contains it, going by the contents shown in the
        // current-diet grid.
        for (int d = 1; d <= diets; ++d) held = held || TextToDouble(in.currFeed.textMatrix(n + 3, d)) > 0;
        if (held) study.markedItems.push_back(n);
    }
    Grid& t = study.Grid1;
    t.clearTexts();
    t.setRows(static_cast<int>(study.markedItems.size()) + 1);
    for (int d = 1; d <= diets; ++d) t.setTextMatrix(0, d, in.currFeed.textMatrix(0, d));
    // Every growout of this part ends at this same weight, so their feed-to-gain figures can be
    // compared. A live weight of 2.5 kg gives 2500.
    const double targetGrams = ConvertWeight(m, 1, liveWeight) * 1000;
    // Taken after the restore, so it holds the Current Calc's contents and not those of the last
    // trial.
    const auto diet = m.DietTable;
    // The diets as they stand, grown the same way, are what each change is judged against: the
    // Current Calc's own feed-to-gain ends on a whole day rather than at the target weight.
    const auto feedGainToTarget = [&]() -> std::optional<double> {
        m.TargetKind = 1;
        m.TargetValue = targetGrams;
        ++study.growouts;
        progress(study.growouts);
        if (RunGrowthModel(m).outcome != GrowthOutcome::Reached) return std::nullopt;
        double feed = 0;
        for (int k = 1; k <= diets; ++k) feed += m.DietFeed(k);
        // Brings feed to grams to match the target: 4.5 kg of feed for 2500 g is 1.8.
        return feed * 1000 / targetGrams;
    };
    const std::optional<double> reference = feedGainToTarget();
    // Without a reference growout the base figure stands in, and impactTableWhole being false
    // keeps the loop below from starting.
    study.impactReference = reference.value_or(study.baseFeedGain);
    study.impactTableWhole = reference.has_value();
    if (!reference) ++study.failedTrials;
    for (std::size_t r = 0; r < study.markedItems.size() && study.impactTableWhole; ++r) {
        const int n = study.markedItems[r];
        t.setTextMatrix(static_cast<int>(r) + 1, 0, in.currFeed.textMatrix(n + 3, 0));
        for (int d = 1; d <= diets; ++d) {
            // Starting from the kept contents each time means that exactly one diet and nutrient
            // differs from the reference; a content of 1.2 becomes 1.32.
            m.DietTable = diet;
            m.DietTable(d, n) *= 1.1;
            const std::optional<double> feedGain = feedGainToTarget();
            if (!feedGain) {
                ++study.failedTrials;
                // The break leaves only the diet loop; this flag also ends the row loop. Cells
                // filled before the failure keep their figures.
                study.impactTableWhole = false;
                break;
            }
            t.setTextMatrix(static_cast<int>(r) + 1, d, showSig5(m, *feedGain));
            // The small margin keeps rounding noise from colouring a result that equals the
            // reference.
            if (*feedGain < study.impactReference - 1e-9)
                t.setCellBackColour(static_cast<int>(r) + 1, d, kImpactBetterColour);
        }
    }
    return ImpactStart::Ran;
}

void labelAminoImpact(const DataModel& m, AminoImpact& study) {
    Grid& g = study.GridAAMin;
    if (!g.inside(kImpactCountRow, 1)) return;
    // Each label beside the figure it names, once the run has put it there.
    if (!g.textMatrix(1, 1).empty()) g.setTextMatrix(1, 0, langText(m, kTextFeedCost));
    if (!g.textMatrix(1, 3).empty()) g.setTextMatrix(1, 2, langText(m, kTextLowestCost));
    if (!g.textMatrix(kImpactCountRow, 1).empty())
        g.setTextMatrix(kImpactCountRow, 0, langText(m, kTextGrowoutsRun));
}

std::string impactRequirementText(const DataModel& m, const AminoImpact& study, int row, int diet) {
    // Rows outside the nutrient items, such as the cost and the count, and columns without a diet
    // give an empty text.
    if (row < kImpactFirstItem || row > kImpactLastItem || diet < 1 || diet > dietCount(m)) return {};
    return langTextWith(m, kTextCurrentCalcRequirement,
                        {nutrientNameShown(m, study.GridAAMin.textMatrix(row, 0)),
                         showSig5(m, study.savedMinimum(diet, row))});
}

void transferImpactDiets(DataModel& m, const AminoImpact& study, Grid& currFeed, int fromDiet, int toDiet) {
    // Limits the range to diets in use, so a selection that includes the label column 0 starts at
    // diet 1.
    for (int d = std::max(fromDiet, 1); d <= std::min(toDiet, dietCount(m)); ++d)
        for (int n = kImpactFirstItem; n <= kImpactLastItem; ++n) {
            // The study has put NutRestrict back by now, so the grid's text is where the found
            // minimums remain; the transferred value is therefore the rounded one shown.
            const double x = TextToDouble(study.GridAAMin.textMatrix(n, d));
            m.NutRestrict(d, kMin, n) = x;
            if (currFeed.inside(n + 3, d)) currFeed.setTextMatrix(n + 3, d, dietCellTextKept(m, n + 3, x));
        }
}

const std::vector<Caption>& aminoImpactCaptions() {
    static const std::vector<Caption> captions{
        {"Label1", kTextImpactMinimumsNote},
        {"Label2", kTextImpactTenPercentNote},
        {"Command1", kTextTransferHighlightedDiet},
        {"0", kTextImpactLowestCostTab, CaptionTarget::Tab},
        {"1", kTextImpactTenPercentTab, CaptionTarget::Tab},
    };
    return captions;
}

std::string impactFailureText(const DataModel& m, const AminoImpact& study) {
    if (study.failedTrials == 0) return {};
    return std::to_string(study.failedTrials) + langText(m, kTextImpactFailedTrials);
}

}  // namespace avistrel::core
