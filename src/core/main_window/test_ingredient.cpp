// The ingredient-testing tab's rules: the ingredients taken from the formulas, the fit of what up to
// four ingredients must add in energy and protein to explain an observed flock, and its outcome grid.
#include "core/main_window/test_ingredient.h"
#include "core/data/kept_fields.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

#include "core/data/breeds.h"
#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/model/downhill_simplex.h"
#include "core/model/enzyme_fit.h"

namespace avistrel::core {

namespace {

// Rows 1 to 4 of the outcome grid are for the tested ingredients, row 5 for the best fit, row 6
// heads the adjusted diets and rows 7 to 20 hold their fourteen nutrients. More test ingredients
// than four would run into row 5.
constexpr int kOutcomeBestRow = 5;
constexpr int kOutcomeDietsRow = 6;
constexpr int kTestNutrientRows = 14;

// A cell outside the grid reads as 0, so the callers can ask for diets or rows that the grid does
// not have.
double cell(const Grid& g, int r, int c) { return g.inside(r, c) ? TextToDouble(g.textMatrix(r, c)) : 0.0; }

// The ingredient number of a row of the ingredient grid; 0 ends the list.
int ingredientOf(const Grid& g, int r) {
    const double n = cell(g, r, 0);
    // The number is cut to a whole one, so 0.5 ends the list just as an empty row does.
    return n > 0 ? static_cast<int>(n) : 0;
}

// Takes off blanks only, not tabs; a text of nothing but blanks gives an empty one.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The main window's diets, target and best value, put back when the fit ends however it ends: the
// fit grows the flock on trial diets, but the current flock is the user's.
class FitGuard {
  public:
    // The values are kept at this moment, so the guard has to be made before the fit changes the
    // target or the diets.
    explicit FitGuard(DataModel& m) : m_(m), kept_(m) {}
    ~FitGuard() {
        // The run mode and the growth error are set to their resting values, not to what they were
        // before. This also happens when the fit ends by an exception.
        m_.CalcRunMode = 0;
        m_.GrowthError = false;
        m_.GrowthErrorCode = 0;
    }
    FitGuard(const FitGuard&) = delete;
    FitGuard& operator=(const FitGuard&) = delete;

  private:
    DataModel& m_;
    KeptFields<&DataModel::DietTable, &DataModel::TargetKind, &DataModel::TargetValue, &DataModel::BestCost>
        kept_;
};

void prepareOutcomeGrid(Grid& out, const DataModel& m) {
    // Clearing comes before the headings: with the best-fit row empty, headOutcomeGrid writes the
    // column headings and leaves out the labels of an analysis.
    out.clearTexts();
    headOutcomeGrid(out, m);
    out.setColWidth(0, 3000);
    out.setColWidth(1, 2000);
    out.setColWidth(2, 2000);
    out.setRowHeight(0, 500);
}

void writeOutcome(const DataModel& m, MainGrids& g, const TestIngredientState& s,
                  const NelderMeadOutcome& fit) {
    Grid& out = g.Gridoutcome;
    // The grid only grows, so it has room for the fixed cells written below whatever size it had
    // before.
    out.setRows(std::max(out.rows(), 50));
    out.setCols(std::max(out.cols(), 20));
    // Ingredient rows of an earlier analysis with more ingredients would otherwise keep their
    // increases.
    for (int r = 1; r <= kOutcomeBestRow; ++r)
        for (int c = 1; c <= 2; ++c) out.setTextMatrix(r, c, "");
    for (int i = 1; i <= s.fitted; ++i) {
        out.setTextMatrix(i, 0, " " + m.IngName(m.TestIngFlags(i)));
        // Each ingredient has two neighbouring results, energy at 2i - 1 and protein at 2i:
        // ingredient 2 reads results 3 and 4.
        out.setTextMatrix(i, 1, showSig4(m, effectPercent(s.EnzTestResult(2 * i - 1))));
        out.setTextMatrix(i, 2, showSig4(m, effectPercent(s.EnzTestResult(2 * i))));
    }
    for (int d = 1; d <= m.DietCount; ++d)
        for (int j = 1; j <= kTestNutrientRows; ++j) {
            // Row 1 of the nutrients is the energy, which is held in the model's unit and has to
            // be turned into the display unit; the others are shown as they are.
            const double v = j == 1 ? ConvertEnergy(m, 2, m.EnzTestNew(d, j)) : m.EnzTestNew(d, j);
            out.setTextMatrix(j + kOutcomeDietsRow, d, showSig4(m, v));
        }
    out.setTextMatrix(
        kOutcomeBestRow, 1,
        showSig4(m, ConvertWeight(m, 2, m.FitBestParam(1))) + " " + trimmed(weightUnitLabel(m)));
    out.setTextMatrix(kOutcomeBestRow, 2, showSig4(m, m.FitBestParam(2)) + " Kvo");
    out.setTextMatrix(kOutcomeBestRow, 3, showSig4(m, m.FitBestParam(3)) + " " + langText(m, kTextDays));
    out.setTextMatrix(kOutcomeBestRow, 5, showSig4(m, fit.ynewlo));
    out.setTextMatrix(kOutcomeBestRow, 6, std::to_string(fit.icount));
    // A best run that misses the observed feed-to-gain or age shows it in pink.
    const bool feedGainMissed = std::fabs(m.FitBestParam(2) - m.FitTarget(2)) >= 0.005;
    const bool ageMissed = std::fabs(m.FitBestParam(3) - m.FitTarget(3)) >= 0.5;
    out.setCellBackColour(kOutcomeBestRow, 2, feedGainMissed ? kMissedTargetColour : kDefaultColour);
    out.setCellBackColour(kOutcomeBestRow, 3, ageMissed ? kMissedTargetColour : kDefaultColour);
    out.setTextMatrix(3, 4, langText(m, kTextForHelp));
    out.setTextMatrix(4, 4, langText(m, kTextDblClickHere));
    // Called after the best weight is written, because headOutcomeGrid labels rows 5 and 6 only
    // when that cell holds a text.
    headOutcomeGrid(out, m);
    // The nutrient names are taken from the current-diet grid, whose rows 4 to 17 become rows 7 to
    // 20 here.
    for (int j = 1; j <= kTestNutrientRows; ++j)
        out.setTextMatrix(j + kOutcomeDietsRow, 0,
                          g.GridCurrFeed.inside(j + 3, 0) ? g.GridCurrFeed.textMatrix(j + 3, 0) : "");
}

}  // namespace

void headOutcomeGrid(Grid& out, const DataModel& m) {
    // The three column headings need this much of a grid; the later parts check their own cells.
    if (out.rows() < 1 || out.cols() < 3) return;
    out.setTextMatrix(0, 0, langText(m, kTextIngredientNameHeading));
    out.setTextMatrix(0, 1, langText(m, kTextEnergyIncrease));
    out.setTextMatrix(0, 2, langText(m, kTextProteinLysineIncrease));
    // The rows of the best fit and of the adjusted diets, once an analysis wrote them.
    if (out.rows() > kOutcomeDietsRow && !out.textMatrix(kOutcomeBestRow, 1).empty()) {
        out.setTextMatrix(kOutcomeBestRow, 0, langText(m, kTextBestFit));
        out.setTextMatrix(kOutcomeDietsRow, 0, langText(m, kTextAdjustedDiets));
    }
    // The best fit's age with its unit, and the hint beside it, as an analysis wrote them in whichever
    // language.
    if (out.inside(kOutcomeBestRow, 3)) {
        const std::string& age = out.textMatrix(kOutcomeBestRow, 3);
        // The language the age was written in is not stored, so each one's word for days is tried
        // as the ending. Only the unit is exchanged and the number is kept as shown, without a new
        // rounding. A language without that word is passed over, for its unit would be a bare
        // blank.
        for (int language = 0; language <= m.Lingafranca.upper(0); ++language) {
            const std::string unit = " " + m.Lingafranca(language, kTextDays);
            if (unit.size() > 1 && age.size() > unit.size() && age.ends_with(unit)) {
                out.setTextMatrix(kOutcomeBestRow, 3,
                                  age.substr(0, age.size() - unit.size()) + " " + langText(m, kTextDays));
                break;
            }
        }
    }
    // The cells are rewritten only when they hold the hint itself, so any other text there stays.
    for (const auto& [row, text] : {std::pair{3, kTextForHelp}, std::pair{4, kTextDblClickHere}})
        if (out.inside(row, 4) && isLangText(m, text, out.textMatrix(row, 4)))
            out.setTextMatrix(row, 4, langText(m, text));
}

std::string outcomeCellShown(const DataModel& m, int row, int col, const std::string& text) {
    // Only the nutrient names below the adjusted-diets row are translated for display; the cell
    // itself keeps its text.
    return col == 0 && row > kOutcomeDietsRow ? nutrientNameShown(m, text) : text;
}

namespace {

std::string unnamedDietCaption(const DataModel& m, int diet) {
    return langText(m, kTextDietChangedLead) + std::to_string(diet);
}

}  // namespace

void headTestIngredientGrid(Grid& ingredients, const DataModel& m) {
    // An empty heading over the ticks means that selectCurrentIngredients has not filled the grid
    // yet, so there is nothing to put into another language.
    if (ingredients.cols() <= kTestTickColumn || ingredients.textMatrix(0, kTestTickColumn).empty()) return;
    ingredients.setTextMatrix(0, 0, langText(m, kTextNumberShort));
    ingredients.setTextMatrix(0, 1, langText(m, kTextIngredient));
    ingredients.setTextMatrix(0, kTestTickColumn, langText(m, kTextAnalyzeColumn));
    for (int c = kTestTickColumn + 1; c < ingredients.cols(); ++c)
        for (int language = 0; language <= m.Lingafranca.upper(0); ++language) {
            const std::string lead = m.Lingafranca(language, kTextDietChangedLead);
            const std::string& shown = ingredients.textMatrix(0, c);
            // Only a caption made by unnamedDietCaption is replaced, recognised by its lead in
            // some language and the diet's own number: three columns after the ticks it must end
            // in 3. Names the user gave to diets stay. A second match in a later language does no
            // harm, as it writes the same text again.
            if (!lead.empty() && shown == lead + std::to_string(c - kTestTickColumn))
                ingredients.setTextMatrix(0, c, unnamedDietCaption(m, c - kTestTickColumn));
        }
}

bool testRowTicked(const Grid& ingredients, int row) {
    // Whatever text the cell holds counts as a tick, not only kTestTicked.
    return ingredients.inside(row, kTestTickColumn) && !ingredients.textMatrix(row, kTestTickColumn).empty();
}

void toggleTestTick(Grid& ingredients, int row) {
    // The heading and the rows without an ingredient take no tick, so a click on the empty rows at
    // the end does nothing.
    if (row < 1 || !ingredients.inside(row, kTestTickColumn) || ingredientOf(ingredients, row) == 0) return;
    ingredients.setTextMatrix(row, kTestTickColumn, testRowTicked(ingredients, row) ? "" : kTestTicked);
}

// The fit works in tenths of a percent: a parameter of 25 means an increase of 2.5 percent.
double effectPercent(double x) { return x / 10; }

double energyStart(const DataModel& m, int ingredient) {
    // The energy is brought to the model's unit before it is compared, so that the choice does not
    // depend on the display unit. An ingredient below 3000 starts at 25 (2.5 percent), one at or
    // above it at 20 (2 percent).
    return ConvertEnergy(m, 1, m.NutMatrix(2, ingredient)) < 3000 ? 25.0 : 20.0;
}

int selectCurrentIngredients(const DataModel& m, MainGrids& g, TestIngredientState& s) {
    const Grid& formula = g.Gridformula;
    Grid& ing = g.GridEnzIngred;
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    int count = 0;
    while (count + 1 < formula.rows() && ingredientOf(formula, count + 1) > 0) ++count;

    // The list is built anew, so ticks set before the call are lost.
    ing.clearTexts();
    ing.setRows(count + 1 + kTestTrailingRows);
    // Number, name and tick come before the diets, so three diets make six columns; with no diet
    // there are still four.
    ing.setCols(std::max(diets + 3, 4));
    ing.setColWidth(0, formula.colWidth(0));
    ing.setColWidth(1, 2000);
    ing.setColAlignment(kTestTickColumn, kAlignCentreCentre);
    // The tick boxes' column says what a tick does.
    ing.setTextMatrix(0, kTestTickColumn, langText(m, kTextAnalyzeColumn));
    for (int k = 1; k <= diets; ++k) {
        // Diet k is in column k + 1 of the formulas and in column k + 2 here, since the tick
        // column lies between.
        const std::string caption = formula.inside(0, k + 1) ? formula.textMatrix(0, k + 1) : "";
        ing.setTextMatrix(0, k + 2, caption.empty() ? unnamedDietCaption(m, k) : caption);
    }
    // Has to follow the tick heading written above, without which headTestIngredientGrid returns
    // at once.
    headTestIngredientGrid(ing, m);
    for (int r = 1; r <= count; ++r) {
        ing.setTextMatrix(r, 0, formula.textMatrix(r, 0));
        ing.setTextMatrix(r, 1, trimmed(formula.textMatrix(r, 1)));
        for (int k = 1; k <= diets; ++k)
            ing.setTextMatrix(r, k + 2, formula.inside(r, k + 1) ? formula.textMatrix(r, k + 1) : "");
    }

    Grid& out = g.Gridoutcome;
    prepareOutcomeGrid(out, m);
    int placed = 0;
    for (int r = 1; r <= count; ++r) {
        if (!testRowTicked(ing, r)) continue;
        ++placed;
        if (placed >= out.rows()) out.setRows(placed + 1);
        out.setTextMatrix(placed, 0, ing.textMatrix(r, 1));
    }
    s.Command19Value = placed;
    return placed;
}

TestAnalysisResult runTestAnalysis(DataModel& m, MainGrids& g, TestIngredientState& s, const TestTargets& t,
                                   Prompter& prompter, FunctionRef<void(long)> progress) {
    TestAnalysisResult result;
    const Grid& ing = g.GridEnzIngred;

    // The ticked ingredients, down to the first row without one.
    int rows[kMaxTestIngredients + 1] = {};
    int ticked = 0;
    for (int r = 1; r < ing.rows() && ingredientOf(ing, r) > 0; ++r) {
        if (!testRowTicked(ing, r)) continue;
        // Counting goes on past the limit but nothing more is stored, so the array is not overrun
        // and the excess can be told below. Entries count from 1.
        if (++ticked <= kMaxTestIngredients) rows[ticked] = r;
    }
    if (ticked > kMaxTestIngredients) {
        prompter.message(langText(m, kTextLimitTestIngredients));
        return result;
    }
    // The count is tested first, so that the matrix is asked for ingredient 3 only when there is
    // one. A zero energy for it is taken to mean that no matrix values are loaded.
    if (m.IngCount < 3 || m.NutMatrix(2, 3) == 0) {
        prompter.message(langText(m, kTextNoMatrixValues));
        return result;
    }
    if (ticked == 0) {
        prompter.message(langText(m, kTextTickTestIngredients));
        return result;
    }
    for (int i = 1; i <= ticked; ++i) {
        const int n = ingredientOf(ing, rows[i]);
        // The formula grid may name an ingredient that the present matrix does not reach; using it
        // would read nutrient values beyond the ones loaded.
        if (n > m.IngCount) {
            prompter.message(langText(m, kTextTestIngredientUnknown) + " " + std::to_string(n));
            return result;
        }
    }

    // The targets of the observed flock.
    const double weightKg = ConvertWeight(m, 1, TextToDouble(t.TextTestWt));
    const double feedGain = TextToDouble(t.TextTestKvo), age = TextToDouble(t.TextTestAge);
    // From here on a return means that an input is missing. The refusals above leave the result's
    // own initial end, so a check added here has to go on the right side of this line.
    result.end = TestAnalysisEnd::MissingInput;
    if (weightKg == 0) {
        prompter.message(langText(m, kTextTargetWeightMissing));
        return result;
    }
    if (feedGain == 0) {
        prompter.message(langText(m, kTextTargetFeedGainMissing));
        return result;
    }
    if (age == 0) {
        prompter.message(langText(m, kTextTargetAgeMissing));
        return result;
    }
    if (ingredientOf(ing, 1) == 0) {
        prompter.message(langText(m, kTextNoIngredientValues));
        return result;
    }

    Grid& out = g.Gridoutcome;
    out.setCols(std::max(out.cols(), 20));
    out.setCellBackColour(kOutcomeBestRow, 2, kDefaultColour);
    out.setCellBackColour(kOutcomeBestRow, 3, kDefaultColour);
    // The old best fit is wiped before the new search, so that its values are not taken for the
    // new ones while the fit runs.
    for (int c = 1; c <= 6; ++c)
        if (out.inside(kOutcomeBestRow, c)) out.setTextMatrix(kOutcomeBestRow, c, "");

    // The places of ingredients not ticked are set to 0, or those of an earlier, larger test would
    // remain.
    for (int i = 1; i <= kMaxTestIngredients; ++i)
        m.TestIngFlags(i) = i <= ticked ? ingredientOf(ing, rows[i]) : 0;
    m.FitTarget(1) = weightKg;
    m.FitTarget(2) = feedGain;
    m.FitTarget(3) = age;

    // Made only after all checks, so a refused analysis leaves the run mode and error flags alone,
    // and before the target is changed below, so the user's own target is the one kept.
    FitGuard guard(m);
    // The observed flock was grown to its weight, whatever target the last run used.
    m.TargetKind = 1;
    // The target is held in grams: 2.5 kg becomes 2500.
    m.TargetValue = weightKg * 1000;

    // The base diets as the current flock shows them, and what each test ingredient brings them.
    const Grid& feed = g.GridCurrFeed;
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    for (int d = 1; d <= diets; ++d) {
        // Index 0 is the diet's feed weight from row 3, in kg; 1 to 14 are the nutrients from rows
        // 4 to 17. The values are read from the grid, so what counts is what the user sees there,
        // in display units and with the rounding of the cells.
        m.EnzTestBase(d, 0) = ConvertWeight(m, 1, cell(feed, 3, d));
        for (int j = 1; j <= kTestNutrientRows; ++j) {
            const double v = cell(feed, j + 3, d);
            m.EnzTestBase(d, j) = j == 1 ? ConvertEnergy(m, 1, v) : v;
        }
        for (int i = 1; i <= ticked; ++i) {
            const int n = m.TestIngFlags(i);
            const double amount = cell(ing, rows[i], d + 2);
            for (int j = 1; j <= kTestNutrientRows; ++j) {
                const double value =
                    j == 1 ? ConvertEnergy(m, 1, m.NutMatrix(j + 1, n)) : m.NutMatrix(j + 1, n);
                // The amount is a percentage of the diet: 60 percent of an ingredient with 8.5 of
                // a nutrient brings 60 * 8.5 / 100 = 5.1. Nutrient j is column j + 1 of the
                // matrix, so the energy, j = 1, comes from column 2.
                m.EnzTestTable(d, i, j) = amount * value / 100;
            }
        }
    }

    // Every fit starts from the same point, so that the same question gets the same answer.
    const int params = 2 * ticked;
    double start[2 * kMaxTestIngredients] = {}, xmin[2 * kMaxTestIngredients] = {},
                     step[2 * kMaxTestIngredients] = {};
    for (int i = 1; i <= ticked; ++i) {
        // These arrays count from 0 while ingredients count from 1: ingredient 2 has its energy at
        // index 2 and its protein at index 3. EnzTestResult keeps the same order, shifted by one.
        start[2 * i - 2] = energyStart(m, m.TestIngFlags(i));
        start[2 * i - 1] = 20;
    }
    std::fill(std::begin(step), std::end(step), 2.0);
    // Reset for every fit, so that the best value of an earlier run does not carry over; the guard
    // puts the user's value back.
    m.BestCost = 2000000;
    m.CalcRunMode = 2;
    auto objective = [&m](std::span<const double> x) { return EnzymeFitObjective(m, x); };
    auto told = [&progress](long icount) {
        // The caller may pass no progress function, so it is tested before each call.
        if (progress) progress(icount);
    };
    // The spans are cut to the parameters in use: two ticked ingredients give four, and the rest
    // of the arrays takes no part in the search.
    const NelderMeadOutcome fit = RunNelderMead(
        params, std::span<double>(start, static_cast<std::size_t>(params)),
        std::span<double>(xmin, static_cast<std::size_t>(params)), 0.0001 / 10,
        std::span<const double>(step, static_cast<std::size_t>(params)), 25, 6000, objective, told);

    s.fitted = ticked;
    // Results beyond the ticked ingredients are cleared, so that a smaller test does not show
    // values of a larger one before it.
    for (int j = 1; j <= 2 * kMaxTestIngredients; ++j) s.EnzTestResult(j) = j <= params ? xmin[j - 1] : 0;
    s.bestValue = fit.ynewlo;
    s.evaluations = fit.icount;
    writeOutcome(m, g, s, fit);
    // Fitted says that the search was run, not that the targets were met; writeOutcome shows a
    // miss by its pink cells.
    result.end = TestAnalysisEnd::Fitted;
    return result;
}

namespace {

// Reads the breeds and texts again; the database's path, or nothing after the error was told.
std::optional<std::string> readBreedsAgain(DataModel& m, Prompter& prompter) {
    const BreedDatabaseRead read = ReloadBreedData(m);
    if (!read.ok) {
        // The error is told here, so a caller that gets nothing back must not give a message of
        // its own.
        prompter.message(toldText(m, read.told, read.error));
        return std::nullopt;
    }
    return (std::filesystem::path(m.ProgramFolder) / kBreedDatabaseName).string();
}

}  // namespace

void enzymeAnalysis(DataModel& m, Prompter& prompter) {
    // The success message needs the path, so a failed read ends the call after its one error
    // message.
    if (const auto from = readBreedsAgain(m, prompter))
        prompter.message(langTextWith(m, kTextBreedsReadAgain, {*from}));
}

void enzymeRunWithoutEnzyme(DataModel& m, Prompter& prompter) {
    // Differs from enzymeAnalysis only in the message: the breeds are read again, and neither a
    // flock is grown nor EnzymeOn set here.
    if (const auto from = readBreedsAgain(m, prompter))
        prompter.message(langTextWith(m, kTextNoEnzymeOn, {*from, langText(m, kTextEnzymeTopOff)}));
}

}  // namespace avistrel::core
