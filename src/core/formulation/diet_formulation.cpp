// Least-cost formulation of one diet: building its programme, solving it and judging the formula.
#include "core/formulation/diet_formulation.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/data/display_format.h"
#include "core/data/error_text.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_ids.h"
#include "core/data/text_trim.h"
#include "core/data/units.h"

namespace avistrel {
namespace {

// Matrix nutrients 1..15 always have a row: the sum, the energy, protein and the twelve amino acids.
constexpr int kFixedRows = 15;
// First row of the maximum block.
constexpr int kMaxBlockRow = kMinBlockRows + 1;
constexpr int kSumRow = 1;
constexpr int kEnergyRow = 2;
// Steps of the enzyme response tables.
constexpr int kEnzymeSteps = 30;

// An ingredient kept out may show in the solver's answer at this level (% of the diet) by rounding.
constexpr double kOutTolerance = 1e-6;

// A content that equals a limit to the last bits must not fail on rounding.
constexpr double kLastBits = 1e-9;
bool below(double a, double limit) { return a < limit - kLastBits * std::max(1.0, std::fabs(limit)); }
bool above(double a, double limit) { return a > limit + kLastBits * std::max(1.0, std::fabs(limit)); }

// A nutrient beyond the matrix's nutrient count holds nothing (its rows may hold an older matrix).
double matrixValue(const DataModel& m, int nutrient, int ing) {
    return nutrient <= m.NutCount ? m.NutMatrix(nutrient, ing) : 0.0;
}

constexpr std::ptrdiff_t kLpStride = decltype(DataModel::LPMatrix)::upper(1) + 1;

// The first rows carrying a label are the minimum block.
int minimumBlockRows(const DataModel& m) {
    int rows = 0;
    while (rows < kMinBlockRows && m.LPRowLabel(rows + 1) > 0) ++rows;
    return rows;
}

// The credits of an enzyme product go to a diet whose enzyme save row holds a dose, when the
// matrix has an enzyme product at all. The table slot stays 0: the credits are those of the
// product in general.
bool FindEnzymeInDiet(DataModel& m, int diet, int ingredient, int& slot) {
    for (int s = 1; s <= kEnzymeSlots; ++s) {
        if (m.EnzymeIngIndex(s) <= 0) continue;
        if (ingredient == m.EnzymeIngIndex(s)) slot = s;
        if (m.IngRestrict(diet, kMax, ingredient) > 0) {
            m.EnzymeInDiet = true;
            break;
        }
    }
    return m.EnzymeInDiet;
}

int enzymeClass(const DataModel& m, int ing) {
    // The matrix value is a class number; any value no class has is no class.
    return static_cast<int>(wholeNumberIn(m.NutMatrix(m.EnzymeNutrient, ing), -32768, 32767).value_or(0));
}

// Steps 3 to 12 of a solve, on the solver's answer already in the LP output arrays.
void takeDuals(DataModel& m, int diet, int minRows) {
    for (int j = 0; j <= m.NutCount; ++j) {
        m.DietNutValueA(diet, j) = 0;
        m.DietNutValueB(diet, j) = 0;
    }
    for (int i = 1; i <= m.IngCount; ++i) {
        m.LPRangeA(diet, i) = 0;
        m.LPRangeB(diet, i) = 0;
        m.ShadowPrice(diet, i) = m.IngPrice(i) + m.LPWork(i);
    }
    for (int k = 1; k <= minRows; ++k) m.DietNutValueB(diet, m.LPRowLabel(k) - 1) = m.LPNutValues(k, 2);
    const int lastMaxRow = kMinBlockRows + m.LPRowKindCount(1);
    for (int r = kMaxBlockRow + 1; r <= lastMaxRow; ++r) {
        const int k = -m.LPRowSource(r);
        m.DietNutValueA(diet, m.LPRowLabel(k) - 1) = m.LPNutValues(r, 2);
    }
    for (int r = lastMaxRow + 1; r <= m.LPRowCount; ++r) {
        const int source = m.LPRowSource(r);
        if (source > 0) m.LPRangeB(diet, source) = m.LPNutValues(r, 2);
        if (source < 0) m.LPRangeA(diet, -source) = m.LPNutValues(r, 2);
    }
}

}  // namespace

namespace {

// The ingredients of every diet whose limits cannot both hold: reported, the result 1.
int checkIngredientLimits(const DataModel& m, FormulationMessages& messages) {
    int result = 0;
    for (int d = 1; d <= m.DietCount; ++d) {
        for (int i = 1; i <= m.IngCount; ++i) {
            const double mx = m.IngRestrict(d, kMax, i);
            const double mn = m.IngRestrict(d, kMin, i);
            if (mx > 0 && mx < mn) {
                messages.push_back(
                    langTextWith(m, kTextMaximumLessThanMinimum, {m.IngName(i), std::to_string(d)}));
                result = 1;
            } else if (mx < 0 && mn > 0) {
                // Kept out and asked for at once: the formulation could only bend one of the two.
                messages.push_back(langTextWith(m, kTextIngredientKeptOutWithMinimum,
                                                {m.IngName(i), std::to_string(d), showSig5Trim(m, mn)}));
                result = 1;
            }
        }
    }
    return result;
}

}  // namespace

double nutrientMaximum(const DataModel& m, int diet, int item) {
    const double mx = m.NutRestrict(diet, kMax, item);
    const double mn = m.NutRestrict(diet, kMin, item);
    return mx > 0 && mx < mn ? mn : mx;
}

void nutrientLimitNotes(const DataModel& m, FormulationMessages& messages) {
    for (int d = 1; d <= std::min(m.DietCount, kMaxDiet); ++d) {
        for (int n = 1; n <= std::min(m.NutCount, kMaxNut); ++n) {
            const double mx = m.NutRestrict(d, kMax, n);
            const double mn = m.NutRestrict(d, kMin, n);
            if (mx > 0 && mx < mn)
                messages.push_back(langTextWith(m, kTextMaximumBelowMinimum,
                                                {nutrientNameShown(m, trimBlanksAndTabs(m.NutName(n + 1))),
                                                 std::to_string(d), showSig4(m, mx), showSig4(m, mn)}));
        }
    }
}

int CheckRestrictionLimits(DataModel& m, FormulationMessages& messages) {
    const int result = checkIngredientLimits(m, messages);
    nutrientLimitNotes(m, messages);
    return result;
}

void IsEnzymeIngredient(DataModel& m, int ingredient, int& slot) {
    for (int s = 1; s <= kEnzymeSlots; ++s) {
        if (m.EnzymeIngIndex(s) > 0 && m.EnzymeIngIndex(s) == ingredient) {
            slot = s;
            m.EnzymeInDiet = true;
            return;
        }
    }
}

void ApplyEnzymeToDiets(DataModel& m) {
    int slot = 0;
    IsEnzymeIngredient(m, m.EnzymeIng, slot);
    for (int d = 1; d <= m.DietCount; ++d) {
        if (m.EnzymeDoseOn(d) != 1) continue;
        const double dose = m.EnzymeDose(d);
        if (m.EnzymeInDiet) {
            // An enzyme product: its response table gives the gain of each nutrient it frees.
            for (int n = 1; n <= kEnzymeSteps; ++n) {
                double added = 0;
                for (int i = 1; i <= m.IngCount; ++i) {
                    const double inclusion = m.IngInclusion(d, i);
                    if (inclusion <= 0) continue;
                    added += m.EnzymeTable(slot, m.AABasis, enzymeClass(m, i), n) * dose *
                             matrixValue(m, n + 1, i) * inclusion / 100;
                }
                m.DietTable(d, n) += added;
                m.EnzymeCredit(d, n) = added;
            }
        } else {
            // A plain additive brings its own nutrients on top of the diet.
            for (int n = 1; n <= m.NutCount; ++n) {
                if (m.DietTable(d, n) == 0) continue;
                const double added = matrixValue(m, n + 1, m.EnzymeIng) * dose / 100;
                m.DietTable(d, n) += added;
                m.EnzymeCredit(d, n) = added;
            }
        }
        m.DietCost(d) += ConvertFeedAmount(m, 1, m.IngPrice(m.EnzymeIng) * dose / 1000);
    }
    m.EnzymeInDiet = false;
    m.RunCounter = 5;
}

// Keeps the working matrix's own values while enzyme credits are on it, and puts them back.
class Formulation::EnzymeCredit {
  public:
    explicit EnzymeCredit(DataModel& m) : m_(m), saved_(std::make_unique<decltype(DataModel::NutMatrix)>()) {}
    ~EnzymeCredit() { restore(); }

    void keep() {
        restore();
        *saved_ = m_.NutMatrix;
        kept_ = true;
    }
    void restore() {
        if (!kept_) return;
        m_.NutMatrix = *saved_;
        kept_ = false;
    }

  private:
    DataModel& m_;
    std::unique_ptr<decltype(DataModel::NutMatrix)> saved_;
    bool kept_ = false;
};

Formulation::Formulation(DataModel& m) : m_(m), credit_(std::make_unique<EnzymeCredit>(m)) {}

Formulation::~Formulation() = default;

void Formulation::applyEnzymeCredits(int diet) {
    DataModel& m = m_;
    m.EnzymeInDiet = false;
    m.EnzymeIng = 0;
    int slot = 0;
    if (!FindEnzymeInDiet(m, diet, m.EnzymeIng, slot)) return;
    credit_->keep();
    const double dose = m.IngRestrict(diet, kMax, 0);
    for (int i = 1; i <= m.IngCount; ++i) {
        const int cls = enzymeClass(m, i);
        for (int n = 1; n <= kEnzymeSteps; ++n) {
            const double f = m.EnzymeTable(slot, m.AABasis, cls, n) * dose;
            if (f > 0) m.NutMatrix(n + 1, i) *= 1 + f;
        }
    }
    for (int n = 1; n <= m.NutCount && n + 1 <= kMaxNut; ++n) m.NutMatrix(n + 1, 0) = 0;
}

FormulationMessages Formulation::BuildLPMatrix(int diet) { return build(diet, false); }

FormulationMessages Formulation::RebuildLPLimits(int diet) { return build(diet, true); }

FormulationMessages Formulation::build(int diet, bool limitsOnly) {
    FormulationMessages messages;
    // Credits left by a build that was never solved must not be credited twice.
    credit_->restore();
    try {
        buildRows(diet, messages, limitsOnly);
    } catch (...) {
        credit_->restore();
        throw;
    }
    return messages;
}

void Formulation::buildRows(int diet, FormulationMessages& messages, bool limitsOnly) {
    DataModel& m = m_;
    // Rows the last build may have written; everything beyond them is still clear.
    const int lastRows = m.LPRowCount;
    const int written = std::min(std::max(lastRows, kMaxBlockRow), kMaxLpRow);
    m.LPRowCount = kMinBlockRows;

    if (m.EnzymeOn && !m.EnzymeAddOn) applyEnzymeCredits(diet);
    if (m.OptMode == 1 || m.OptMode == 3) ApplyDietDelta(m, diet);
    // The range of the second named nutrient moves with its minimum in every diet.
    for (int d = 1; d <= m.DietCount; ++d)
        if (m.NutRestrict(d, kMax, 2) > 0)
            m.NutRestrict(d, kMax, 2) = m.NutRestrict(d, kMin, 2) + m.DietDelta(d);

    for (int k = 1; k <= 3; ++k) m.LPRowKindCount(k) = 0;
    // The nutrients' maximums below their minimums were told by the command that formulates; each
    // build takes the minimum as the maximum (nutrientMaximum) and leaves the user's maximum alone.
    checkIngredientLimits(m, messages);

    const bool tooMany = planRows(diet);
    // The coefficients stand when the rows are those of the last build of the diet: they come from
    // the matrix (with the diet's enzyme credits), which the caller keeps.
    if (!limitsOnly || !samePlanAsBuilt(diet, lastRows)) writeRows(diet, written);
    for (const RowPlan& row : plan_) m.LPMatrix(row.row, 0) = row.rhs;
    m.LPRowCount = plan_.back().row;
    m.LPRowKindCount(1) = maxRows_;
    m.LPRowKindCount(2) = ingredientMinRows_;
    m.LPRowKindCount(3) = ingredientMaxRows_;

    if (m.LPRowCount > kManyRows || tooMany)
        messages.push_back(langTextWith(m, kTextTooManyRestrictions, {std::to_string(diet)}));
}

// The rows of the diet's programme in order, with what each row is and its right-hand side.
// Minimum block: the fixed rows, then one row per further restricted nutrient. Maximum block: a
// row without coefficients, then a copy of each minimum row with a maximum. Then the ingredient
// rows, the minimum of an ingredient before its maximum. True when the minimum block was full.
bool Formulation::planRows(int diet) {
    const DataModel& m = m_;
    plan_.clear();
    bool tooMany = false;
    int rows = 0;
    for (int k = 1; k <= kFixedRows; ++k) plan_.push_back({++rows, 1, 0, k, 0});
    for (int n = kFixedRows; n + 1 <= m.NutCount; ++n) {
        if (m.NutRestrict(diet, kMin, n) == 0 && m.NutRestrict(diet, kMax, n) == 0) continue;
        // Beyond its block the minimum rows would overwrite the maximum block.
        if (rows == kMinBlockRows) {
            tooMany = true;
            break;
        }
        plan_.push_back({++rows, 1, 0, n + 1, 0});
    }
    minRows_ = rows;
    for (RowPlan& row : plan_) row.rhs = m.NutRestrict(diet, kMin, row.label - 1);
    plan_[kSumRow - 1] = {kSumRow, 0, 1, 1, 100};
    plan_[kEnergyRow - 1].source = 2;

    int r = kMaxBlockRow;
    plan_.push_back({r, 0, 1, 0, 100});
    for (int k = 1; k <= rows; ++k) {
        const double mx = nutrientMaximum(m, diet, plan_[static_cast<std::size_t>(k - 1)].label - 1);
        if (mx > 0) plan_.push_back({++r, -1, -k, 0, mx});
    }
    maxRows_ = r - kMinBlockRows;

    ingredientMinRows_ = 0;
    ingredientMaxRows_ = 0;
    for (int i = 1; i <= m.IngCount; ++i) {
        const double mn = std::max(m.IngRestrict(diet, kMin, i), 0.0);
        if (mn > 0) {
            plan_.push_back({++r, 1, i, 0, mn});
            ++ingredientMinRows_;
        }
        const double mx = m.IngRestrict(diet, kMax, i);
        if (mx < 100 && mx != 0) {
            // A negative maximum (-1) keeps the ingredient out.
            plan_.push_back({++r, -1, -i, 0, std::max(mx, 0.0)});
            ++ingredientMaxRows_;
        }
    }
    return tooMany;
}

// True when the planned rows are the rows the LP arrays hold from this object's last whole build,
// of the same diet, which left lastRows rows.
bool Formulation::samePlanAsBuilt(int diet, int lastRows) const {
    const DataModel& m = m_;
    if (builtDiet_ != diet || lastRows != builtRows_ || builtRows_ != plan_.back().row ||
        builtMinRows_ != minRows_)
        return false;
    for (const RowPlan& row : plan_)
        if (m.LPRowType(row.row) != row.type || m.LPRowSource(row.row) != row.source ||
            m.LPRowLabel(row.row) != row.label)
            return false;
    return true;
}

// Clears the rows the last build wrote and writes the planned rows whole (their right-hand sides
// apart); the right-hand sides of rows no longer used stay.
void Formulation::writeRows(int diet, int written) {
    DataModel& m = m_;
    for (int r = 1; r <= written; ++r) {
        double* row = &m.LPMatrix(r, 1);
        std::fill(row, row + kMaxIng, 0.0);
        m.LPRowType(r) = 0;
        m.LPRowSource(r) = 0;
        m.LPRowLabel(r) = 0;
    }
    const int ings = m.IngCount;
    for (const RowPlan& row : plan_) {
        m.LPRowType(row.row) = row.type;
        m.LPRowSource(row.row) = row.source;
        m.LPRowLabel(row.row) = row.label;
        double* coef = &m.LPMatrix(row.row, 0);
        if (row.row <= minRows_) {
            for (int i = 1; i <= ings; ++i) coef[i] = matrixValue(m, row.label, i) / 100;
        } else if (row.row > kMaxBlockRow && row.row <= kMinBlockRows + maxRows_) {
            std::copy_n(&m.LPMatrix(-row.source, 1), ings, coef + 1);
        } else if (row.row > kMaxBlockRow) {
            coef[std::abs(row.source)] = 1;
        }
    }
    builtDiet_ = diet;
    builtRows_ = plan_.back().row;
    builtMinRows_ = minRows_;
}

void Formulation::solve(int diet) {
    DataModel& m = m_;
    platform::LpProblem p;
    p.rows = m.LPRowCount;
    p.cols = m.IngCount;
    p.coef = &m.LPMatrix(1, 1);
    p.coefStride = kLpStride;
    p.rhs = &m.LPMatrix(1, 0);
    p.rhsStride = kLpStride;
    p.rowType = &m.LPRowType(1);
    p.cost = &m.IngPrice(1);
    solver_.solve(p, warmStart_ ? diet : platform::kColdStart,
                  limitsOnly_ ? platform::LpChange::LimitsOnly : platform::LpChange::Any);

    m.LPObjective = solver_.objective();
    const auto x = solver_.solution();
    const auto rc = solver_.reducedCosts();
    const auto duals = solver_.rowDuals();
    for (int i = 1; i <= m.IngCount; ++i) {
        m.LPSolution(i, 1) = x[i - 1];
        m.LPWork(i) = rc[i - 1];
    }
    for (int r = 1; r <= m.LPRowCount; ++r) m.LPNutValues(r, 2) = duals[r - 1];
}

FormulationMessages Formulation::LPCOSTAtNewLimits(int diet) {
    limitsOnly_ = true;
    FormulationMessages messages = LPCOST(diet);
    limitsOnly_ = false;
    return messages;
}

FormulationMessages Formulation::LPCOST(int diet) {
    FormulationMessages messages;
    // Whatever happens, the working matrix leaves with its own values.
    struct PutBackCredits {
        Formulation& f;
        ~PutBackCredits() {
            f.credit_->restore();
            f.m_.EnzymeInDiet = false;
        }
    } putBack{*this};
    try {
        solve(diet);
        JudgeLPSolution(m_, diet, messages);
    } catch (const std::exception& e) {
        messages.push_back(procedureErrorText(e, "{LPCOST} of Calculations"));
    }
    return messages;
}

void JudgeLPSolution(DataModel& m, int diet, FormulationMessages& messages) {
    m.LPErrorCount = 0;
    m.LPErrorsByDiet(diet) = 0;
    m.LPErrorReport(diet).clear();
    // Element 0 too: a sum code left from an earlier diet must not be read as this diet's.
    for (int r = 0; r <= m.LPRowCount; ++r) m.LPErrorCodes(r) = 0;

    m.NutRestrict(diet, kMin, 0) = 100;
    m.NutRestrict(diet, kMax, 0) = 100;

    double sum = 0;
    for (int i = 1; i <= m.IngCount; ++i) {
        const double x = m.LPSolution(i, 1);
        m.IngInclusion(diet, i) = x > 0 ? x : 0;
        sum += m.IngInclusion(diet, i);
    }
    auto addError = [&](int code) {
        ++m.LPErrorCount;
        m.LPErrorsByDiet(diet) = m.LPErrorCount;
        m.LPErrorCodes(m.LPErrorCount) = code;
    };
    if (below(sum, 99.9)) {
        ++m.LPErrorCount;
        m.LPErrorCodes(0) = kSumShort;
    } else if (above(sum, 100.1)) {
        ++m.LPErrorCount;
        m.LPErrorCodes(0) = kSumOver;
    }
    m.LPErrorsByDiet(diet) = m.LPErrorCount;

    // The diet's contents, each judged against its limits with 1 % to spare. Row 0 (the sum) is
    // judged here but holds the diet's cost, written only for a diet that passes.
    for (int j = 0; j <= m.NutCount; ++j) {
        double content = 0;
        for (int i = 1; i <= m.IngCount; ++i)
            content += matrixValue(m, j + 1, i) * m.IngInclusion(diet, i) / 100;
        if (j > 0) m.DietTable(diet, j) = content;
        // A content of 0 or less is never short: no ingredient supplies that nutrient.
        if (content > 0 && below(content, 0.99 * m.NutRestrict(diet, kMin, j))) addError(j);
        const double mx = nutrientMaximum(m, diet, j);
        if (mx > 0 && above(content, 1.01 * mx)) addError(j + m.NutCount);
    }
    if (m.LPErrorsByDiet(diet) > 0) return;

    // An ingredient limit the formula does not keep: a warning in a single run, an error that
    // ends the point in an optimisation.
    auto ingredientOffLimit = [&](const std::string& warning) {
        if (m.OptMode == 0)
            messages.push_back(warning);
        else
            m.LPErrorsByDiet(diet) = 1;
    };
    for (int i = 1; i <= m.IngCount; ++i) {
        const double inclusion = m.IngInclusion(diet, i);
        const double mn = m.IngRestrict(diet, kMin, i);
        const double mx = m.IngRestrict(diet, kMax, i);
        // An ingredient both kept out and given a minimum: the limits check names it; the diet
        // cannot keep both limits, so it is not a diet formulated as asked.
        if (mn > 0 && mx < 0) {
            m.LPErrorsByDiet(diet) = 1;
            continue;
        }
        if (mn > 0 && below(inclusion * 1.01, mn))
            ingredientOffLimit(
                langTextWith(m, kTextDietBelowIngredientMinimum, {std::to_string(diet), m.IngName(i)}));
        // The solver's answer to a programme that cannot be met breaks the limits that give way
        // most cheaply; maximums that cannot all be kept would otherwise pass unnoticed. A negative
        // maximum keeps the ingredient out.
        if (mx != 0 && mx < 100 && inclusion > 1.01 * std::max(mx, 0.0) + kOutTolerance)
            ingredientOffLimit(
                langTextWith(m, kTextDietAboveIngredientMaximum, {std::to_string(diet), m.IngName(i)}));
    }
    if (m.LPErrorsByDiet(diet) > 0) return;

    // From here a fault ends the judge quietly: the formula and the error codes stand.
    try {
        takeDuals(m, diet, minimumBlockRows(m));
        m.DietCost(diet) = ConvertFeedAmount(m, 1, m.LPObjective / 100);
        m.DietTable(diet, 0) = m.DietCost(diet);
    } catch (const std::exception&) {
    }
}

}  // namespace avistrel
