// The least-cost run and the current flock's diet files.
#include "core/main_window/least_cost_run.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>

#include "core/data/diet_file.h"
#include "core/data/display_format.h"
#include "core/data/kept_fields.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/formulation/restriction_file.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/formula_grid.h"
#include "core/workspace/command_context.h"

namespace avistrel::core {

namespace {

void tellAll(Prompter& prompter, const FormulationMessages& messages) {
    for (const std::string& text : messages) prompter.message(text);
}

std::string& dietCountBox(CurrentFlockForm& form) {
    return form.tab == kCalibrationTab ? form.TextCalibDiet : form.textCurrDiet;
}

}  // namespace

bool RunLP(CommandContext& ctx, CurrentFlockForm& form) {
    DataModel& m = ctx.m;
    Grid& currFeed = ctx.grids.GridCurrFeed;
    if (m.IngPrice(1) == 0) {
        ctx.prompter.message(langText(m, kTextPricesMissing));
        return false;
    }
    FormulationMessages notes;
    nutrientLimitNotes(m, notes);
    tellAll(ctx.prompter, notes);
    for (int k = 1; k <= std::clamp(m.DietCount, 0, kMaxDiet); ++k) {
        tellAll(ctx.prompter, ctx.lp.BuildLPMatrix(k));
        tellAll(ctx.prompter, ctx.lp.LPCOST(k));
        // A diet that breaks a restriction is told as Current Calc tells it, naming the restriction.
        if (m.LPErrorsByDiet(k) > 0) {
            m.LPErrorReport(k) = restrictionReport(m, k);
            ctx.prompter.message(m.LPErrorReport(k));
        }
        if (k < currFeed.cols())
            currFeed.setTextMatrix(kPriceRow, k,
                                   dietCellText(m, kPriceRow, ConvertFeedAmount(m, 2, m.DietCost(k))));
        form.shadowPricesShown = true;
        nutvals(currFeed, m);
    }
    bool infeasible = false;
    for (int k = 1; k <= std::clamp(m.DietCount, 0, kMaxDiet); ++k)
        infeasible = infeasible || m.LPErrorsByDiet(k) > 0;
    // The flock results shown are those of diets that no longer stand: of a diet that broke its
    // restrictions, or of the diets before this formulation where it gave others. With none on show
    // the boxes stay as they are: the feed conversion box still asks for a Current Calc, as it did
    // before this formulation.
    if (infeasible && flockResultsShown(ctx.values))
        clearFlockResults(ctx, form);
    else
        dropResultsOfReplacedDiets(ctx, form);
    ctx.values.FormulaRowCount = LoadFormulas(ctx.grids, m, form.TextFlockSize);
    // The formula of a diet that broke a restriction is shown under a heading that says so.
    Grid& formula = ctx.grids.Gridformula;
    for (int k = 1; k <= std::clamp(m.DietCount, 0, kMaxDiet); ++k)
        if (m.LPErrorsByDiet(k) > 0 && formula.inside(0, k + 1))
            formula.setTextMatrix(0, k + 1, langText(m, kTextInfeasible) + formula.textMatrix(0, k + 1));
    return true;
}

void OpenDiets(CommandContext& ctx, CurrentFlockForm& form, DietDisplay& d) {
    DataModel& m = ctx.m;
    m.DataExt = ".dts";
    // A diet file named without its folder is the location's own.
    if (!std::filesystem::path(m.DietFileName).is_absolute()) m.DietFileName = m.LocationName + ".dts";
    const std::filesystem::path file = locationFile(m, m.DietFileName);
    if (std::filesystem::exists(file)) {
        const DietFileResult read = LoadDietFile(m);
        if (read.read()) {
            std::string& box = dietCountBox(form);
            if (TextToDouble(box) <= 0) box = std::to_string(read.dietCount);
            try {
                const RestrictionLoad restrictions = LoadRestrictions(m);
                if (!restrictions.found) {
                    ctx.prompter.message(restrictions.message);
                    form.costChoice = kGivenCosts;
                }
            } catch (const std::exception& e) {
                ctx.prompter.message(failureText(m, e));
            }
        } else {
            ctx.prompter.message(toldText(m, read.told, read.message));
        }
    } else {
        ctx.prompter.message(langTextWith(m, kTextCouldNotFind, {file.string()}));
    }
    Gridload(m, d, ctx.grids, form);
    form.calcEnabled = true;
    m.ReportText += langText(m, kTextDietsOpenedFrom) + m.LocationFolder + m.DietFileName + "\n";
}

bool SelectDietsFromExisting(CommandContext& ctx, CurrentFlockForm& form) {
    DataModel& m = ctx.m;
    const Grid& currFeed = ctx.grids.GridCurrFeed;
    if (!(currFeed.valueMatrix(kEnergyRow, 1) > 0) ||
        !ctx.prompter.askYesNo(langText(m, kTextDietsFromCurrentFlockTab))) {
        m.DataExt = ".dts";
        return false;
    }
    m.DietCount = std::clamp(TextToInteger(form.textCurrDiet).value_or(0), 0, kMaxDiet);
    if (m.DietCount == 0) ctx.prompter.message(langText(m, kTextNoDietNumber));
    form.TextCalibDiet = form.textCurrDiet;
    Grid& calibFeed = ctx.grids.GridCalibFeed;
    for (int k = 1; k <= m.DietCount && k < calibFeed.cols() && k < currFeed.cols(); ++k)
        for (int r = 1; r <= 17; ++r) calibFeed.setTextMatrix(r, k, currFeed.textMatrix(r, k));
    return true;
}

void selectCalibrationDietsFromCurrent(DataModel& m, Prompter& prompter) {
    m.DataExt = ".dts";
    prompter.message(langTextWith(m, kTextCalibrationDietsFrom, {langText(m, kTextSelectDietsFromExisting)}));
}

void UseCalibrationDiets(CommandContext& ctx, CurrentFlockForm& form) {
    ctx.m.DataExt = ".dts";
    form.calcEnabled = true;
    ctx.prompter.message(langText(ctx.m, kTextLeastCostNeedsLpCost));
    form.costChoice = kGivenCosts;
}

void SaveCalibrationDiets(CommandContext& ctx, CurrentFlockForm& form) {
    DataModel& m = ctx.m;
    if (form.TextBox2.empty()) {
        ctx.prompter.message(langText(m, kTextNameLocationFirst));
        return;
    }
    // The calibration diets go into a diet file of the name typed; the location in force keeps its
    // name and its files, from which the program goes on reading and to which it goes on saving.
    {
        const KeptFields<&DataModel::LocationName, &DataModel::LocationFolder, &DataModel::MatFileName,
                         &DataModel::CalFileName, &DataModel::MatrixFileName, &DataModel::DietFileName,
                         &DataModel::CalibFileName, &DataModel::SettingsFileName,
                         &DataModel::RestrictFileName>
            kept(m);
        std::string name = form.TextBox2;
        RemoveBlanks(name);
        m.LocationName = name;
        SetLocationFileNames(m);
        SaveGridAsText(m, ctx.prompter, ctx.grids.GridCalibFeed);
    }
    m.DataExt = ".dts";
    form.calcEnabled = true;
}

ModelParts SaveDiets(CommandContext& ctx, CurrentFlockForm& form) {
    DataModel& m = ctx.m;
    Grid& currFeed = ctx.grids.GridCurrFeed;
    ModelParts written;
    if (currFeed.valueMatrix(kEnergyRow, 1) == 0) return written;
    if (m.LocationFolder.empty()) m.LocationFolder = m.ProgramFolder;
    if (m.DietFileName.size() < 2) {
        std::string name = form.List1;
        StripExtension(name);
        m.LocationName = name;
        m.DataExt = ".dts";
        m.DietFileName = name + ".dts";
    }
    if (SaveGridAsText(m, ctx.prompter, currFeed).saved()) {
        written |= ModelParts{ModelPart::Diets};
        // The diet file as last read, which the Diet Display shows, is the one just written.
        LoadDietFile(m);
    }
    const int diets = std::min({m.DietCount, kMaxDiet, currFeed.cols() - 1});
    const int lastRow = std::min(m.NutCount + 1, currFeed.rows() - 1);
    for (int r = 3; r <= lastRow; ++r)
        for (int k = 1; k <= diets; ++k) ctx.values.GridBaseline(k, r - 3) = currFeed.valueMatrix(r, k);
    written |= SaveRestrictionsForLocation(m, ctx.prompter, form.TextBox2);
    checkgrid(currFeed, m, ctx.values.GridBaseline);
    return written;
}

void TransferIngredients(const Grid& formula, Grid& gridIng, int dietCount) {
    const int lastCol = std::min(dietCount + 1, formula.cols() - 1);
    if (gridIng.cols() <= lastCol) gridIng.setCols(lastCol + 1);
    for (int r = 0; r < formula.rows() && !formula.textMatrix(r, 0).empty(); ++r) {
        if (r >= gridIng.rows()) gridIng.setRows(r + 1);
        for (int c = 0; c <= lastCol; ++c) gridIng.setTextMatrix(r, c, formula.textMatrix(r, c));
    }
}

void ChangeRequirements(CommandContext& ctx, CurrentFlockForm& form) {
    DataModel& m = ctx.m;
    Grid& currFeed = ctx.grids.GridCurrFeed;
    m.ImpNutCount = m.NutCount;
    const int diets = std::min({m.DietCount, kMaxDiet, currFeed.cols() - 1});
    for (int n = 1; n <= std::min(m.NutCount, kMaxNut) && n + 3 < currFeed.rows(); ++n)
        for (int k = 1; k <= diets; ++k) m.NutRestrictEdit(k, kMin, n) = currFeed.valueMatrix(n + 3, k);
    diet_save1(currFeed, m);
    form.requirementsShown = false;
}

}  // namespace avistrel::core
