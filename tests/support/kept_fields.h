// What of the data model a start reads back from the program's and the location's files: the fields
// two models must agree on when one of them is the session and the other a fresh start on the files
// the session saved. Everything is compared but what a run works out or a window keeps for itself,
// named below with the reason, so that a field added to the model is compared until it is named.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/model_parts.h"
#include "support/model_diff.h"

namespace avistrel::testing {

// The fields no start reads back from a file, by why.
inline const std::set<std::string>& fieldsNoFileKeeps() {
    static const std::set<std::string> names = {
        // The matrix editor's work sheet and the restriction windows' working copies.
        "ImpNutMatrix", "ImpIngName", "ImpNutName", "ImpIngPrice", "ImpIngCount", "ImpNutCount", "ImpSheetFlag",
        "ImpSheetName", "NutRestrictEdit", "IngRestrictCopy",
        // What a least-cost formulation works out, and its linear programme.
        "DietDelta", "DietTable", "DietTableSave", "DietCost", "IngInclusion", "DietNutValueA", "DietNutValueB",
        "ShadowPrice", "LPMatrix", "LPRowType", "LPRowLabel", "LPRowSource", "LPRowCount", "LPRowKindCount",
        "LPSolution", "LPNutValues", "LPRangeA", "LPRangeB", "LPWork", "LPObjective", "LPErrorsByDiet",
        "LPErrorReport", "LPErrorCodes", "LPErrorCount", "EnzymeInDiet", "EnzymeCredit",
        // What a growth run works out.
        "BodyWeight", "FeedIntake", "CumFeedCost", "DietFeed", "DietFeedWt", "FinalAge", "MarketDay", "GrowthError",
        "GrowthErrorCode", "FeedGain", "AANeeds", "LimitingAAByDay", "AADayValue", "DayRecordB", "PartWt", "PartPct",
        "RefPct", "RefPctScaled", "PartWtAtAge", "PartWtEval", "PartWtCurrent", "TissueDayTable", "FeedCostPerBird",
        "MillCostPerBird", "EnergyEaten", "TotalFeed", "FeedGainCalc", "CaSuggest", "AvPSuggest", "FlockTarget", "ThinResult",
        "ThinWeight", "ThinValue", "ThinCost", "ThinBirds", "ThinTotal", "ThinDayA", "ThinDayB", "FlockShare",
        "PartWtByDay", "CarcValuePerBird", "CarcObjective",
        // The body parts' names, set by each run in the language in use, and the weight a run reached
        // (the flock's target weight, which the settings file keeps, is FlockWeightTarget).
        "PartName", "FinalWeight",
        // The optimiser's search and the working variables the growth model, fits and optimiser share.
        "OptMode", "OptDiet", "OptPass", "OptVar", "OptLowLimit", "OptHighLimit", "OptFixed", "OptScale",
        "OptBestVar", "BestCost", "BaselineCost", "OptLevels", "EnergyRange", "OptCheckLevels", "FeedGainMode",
        "OptDietNutValue", "OptNutRestrict", "OptIngRestrict", "OptDietCost", "OptDietEndAge", "OptIngInclusion",
        "OptResultTable", "OptResultPerf", "EvalLog", "SolNutValue", "ScanResults", "ScanLevels", "WorkValues",
        "CurDietNut", "PrevDayWeight", "DayFactor", "DayTempFactor", "DayProteinDamping", "GrowDiet", "SimSex",
        "GrowEndDay", "LimitingAAToday", "GrowthRunFlag", "EnergyReqParts", "EnergyPartsStore", "CalibSexTerm",
        "CalibSexTable", "CalibSexValue", "CalibMode", "SimplexFirstValue", "SimplexParamStore", "OptVarsWork",
        "DietLevelWork", "DietLevelStore", "ResponseCoef", "SurfaceInputs", "OptNutVarA", "OptNutVarB",
        "OptSubMode", "OptReportFlag", "SimplexState", "OptCarcTable", "OptDayTable", "OptPartTable",
        "OptPartAtAge", "EnzTestTable", "FitTarget", "FitBestParam", "TissueAA", "TargetKind", "TargetValue",
        // What Run Calibration fitted the curves to: no file is read back into it (Save Calibration is
        // judged by its own files).
        "CalibFitsAccepted", "CalibParamSet", "CalibEnergyAdj", "CalibTargetAge", "CalibFeedGain", "SavedFlockSex",
        "CalibInputs",
        // The ingredient test's working tables, the reports' and prints' texts, and the readers' and
        // commands' own marks.
        "EnzTestBase", "EnzTestNew", "TestIngFlags", "ReportText", "ReportKind", "PrintKind", "PrintFileName",
        "HelpTopic", "RunCounter", "CalcRunMode", "TabFieldCount", "LocationScratch", "ReportFileName",
        "StopFileFolder", "DietBlockFlag", "DietFileFlag", "DataFillFlags", "DataExt",
        // The folder's listing, with the files' times: the location list shows it.
        "LocationList",
        // Whether the optimiser works on lysine rather than protein, which a choice of location keeps
        // from the session, and the marks of the calibration diets and carcass cells edited and of the
        // optimiser's passes.
        "LysineMode", "CalibDietChanged", "CarcMode"};
    return names;
}

// The part of the model a field belongs to, where it belongs to one.
inline std::optional<core::ModelPart> partOfField(const std::string& field) {
    using core::ModelPart;
    static const std::vector<std::pair<ModelPart, std::set<std::string>>> parts = {
        {ModelPart::Matrix,
         {"NutMatrix", "IngName", "IngPrice", "NutName", "NutShortName", "NutShortNames", "IngCount", "NutCount",
          "EnzymeIngIndex"}},
        {ModelPart::NutrientRestrictions, {"NutRestrict"}},
        {ModelPart::IngredientRestrictions, {"IngRestrict"}},
        {ModelPart::Diets, {"DietCount", "DietChangeBasis", "DietEndAge", "DietAmount", "diet names", "diet values"}},
        {ModelPart::Units,
         {"Units", "BreedMale", "BreedFemale", "BreedYieldAdj", "AABasis", "TraditionalBreed", "TissueParam"}},
        {ModelPart::EnzymeTopOff,
         {"EnzymeOn", "EnzymeAddOn", "EnzymeIng", "EnzymeDose", "EnzymeDoseOn", "EnzymeNutrient"}},
        {ModelPart::CalibrationNumbers, {"GrowthParam", "MaintAdj"}},
        {ModelPart::CarcassParts,
         {"CustPartDef", "CustPartNames", "CustPartValue", "CarcAdjPart", "CarcAdjFactor", "PartAdj",
          "CarcValueOn"}},
        {ModelPart::Costs, {"ChickCost", "MillHaulCost"}},
        {ModelPart::FlockSize, {"FlockSize"}},
        {ModelPart::WeekTemperatures, {"WeekTemp"}},
        {ModelPart::FlockTarget, {"FlockSex", "FlockWeightTarget"}},
    };
    for (const auto& [part, fields] : parts)
        if (fields.count(field)) return part;
    return std::nullopt;
}

// The model as its files keep it: of the density record what its file keeps; of the restrictions the minimums and maximums of the nutrients
// (item 0, the total, each formulation sets itself; the level a ratio works from is the session's own),
// the matrix's nutrients but the first (the amount every formula comes to, named in the language in
// use), and of each diet but the last when it ends, by whole days or by amount as the diets change.
inline void keepWhatFilesKeep(DataModel& m) {
    for (int d = 0; d <= kMaxDiet; ++d) {
        for (int n = 0; n <= kMaxNut; ++n) m.NutRestrict(d, kLevel, n) = 0;
        for (int k = kMin; k <= kMax; ++k) m.NutRestrict(d, k, 0) = 0;
    }
    m.NutName(1).clear();
    // Of the density record the file keeps the birds per square metre, the days, the sale value, the
    // cost added and the step; the density in use and the profit are what a run works out.
    m.Density(0) = m.Density(4) = 0;
    // Of the thinning plan the file keeps its rows in use (one for a split): the reader reads no
    // more, and the row after them is where a run puts the final sale.
    const int planRows = m.ThinType == 1 ? 1 : std::clamp(m.NumThin, 0, kMaxThin - 1);
    for (int k = planRows + 1; k <= kMaxThin; ++k)
        for (int c = 0; c <= 2; ++c) m.ThinPlan(k, c) = m.ThinLiveWt(k, c) = 0;
    const int diets = std::clamp(m.DietCount, 1, kMaxDiet);
    for (int d = 0; d <= kMaxDiet; ++d) {
        const bool ends = d >= 1 && d < diets;
        for (int sex = 0; sex <= 3; ++sex)
            m.DietEndAge(sex, d) = ends && m.DietChangeBasis == 0 ? std::floor(m.DietEndAge(sex, d)) : 0;
        if (!ends || m.DietChangeBasis == 0) m.DietAmount(d) = 0;
    }
}

// The fields of a and b that hold different values where a start reads them back from files.
inline std::vector<std::string> keptFieldsThatDiffer(const DataModel& a, const DataModel& b) {
    const auto ka = std::make_unique<DataModel>(a), kb = std::make_unique<DataModel>(b);
    keepWhatFilesKeep(*ka);
    keepWhatFilesKeep(*kb);
    // The thinning weights are held in kg and their file keeps them in the location's weight unit: a
    // weight converted to pounds or grams and back comes to the last digits of a double, not always
    // to the very same one. Weights that agree to twelve significant digits are the same weight.
    for (int k = 0; k <= kMaxThin; ++k)
        for (int c = 0; c <= 2; ++c)
            if (std::fabs(ka->ThinLiveWt(k, c) - kb->ThinLiveWt(k, c)) <= 1e-12 * std::fabs(kb->ThinLiveWt(k, c)))
                ka->ThinLiveWt(k, c) = kb->ThinLiveWt(k, c);
    std::vector<std::string> differ;
    for (const std::string& f : fieldsThatDiffer(*ka, *kb))
        if (!fieldsNoFileKeeps().count(f)) differ.push_back(f);
    return differ;
}

}  // namespace avistrel::testing
