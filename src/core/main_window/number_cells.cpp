// The grid cells that take a number, by grid.
#include "core/main_window/number_cells.h"

#include <algorithm>
#include <string>

#include "core/data/calib_inputs_file.h"
#include "core/data/carcass_file.h"
#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/told.h"
#include "core/data/units.h"
#include "core/data/value_ranges.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/response_scan.h"
#include "core/model/thinning.h"
#include "core/requirements/dilution.h"
#include "core/requirements/lysine_ratio.h"
#include "core/requirements/observed_weights.h"

namespace avistrel::core {

namespace {

// The rows a rule covers, first to last, and its columns; the columns that name a row (none: -1).
struct CellRule {
    const char* grid;
    int firstRow, lastRow;
    int firstCol, lastCol;
    int firstNameCol, lastNameCol;
    // The range of the cell (the columns of a pair may differ).
    NumberField (*field)(const DataModel& m, const Grid& grid, int row, int col);
};

std::string rowName(const Grid& g, int row) {
    return g.inside(row, 0) ? g.textMatrix(row, 0) : std::string();
}

NumberField ingredientLimit(const DataModel&, const Grid&, int, int col) {
    // Odd columns the minimums; even columns the maximums, where -1 keeps the ingredient out.
    return valueRange(col % 2 == 1 ? ValueRange::IngredientMin : ValueRange::IngredientMax);
}
NumberField nutrientLimit(const DataModel&, const Grid& g, int row, int) {
    return nutrientLimitRange(rowName(g, row));
}
NumberField thinningCell(const DataModel& m, const Grid&, int, int col) {
    if (col == 1) return thinningField(ThinValue::Removed);
    if (col == 2) return thinningField(ThinValue::Males);
    NumberField weight = weightRange(m, ValueRange::ThinLiveWeightKg);
    weight.name = englishText(kTextResultsLiveWeight);
    weight.nameText = kTextResultsLiveWeight;
    return weight;
}
NumberField plotFactor(const DataModel&, const Grid&, int row, int) {
    return plotFactorField(row == 1   ? PlotFactor::Energy
                           : row == 4 ? PlotFactor::Lysine
                                      : PlotFactor::FeedIntake);
}
NumberField optimisationRange(const DataModel&, const Grid&, int, int) {
    return valueRange(ValueRange::OptimisationValue);
}
// A diet column: its feed cost in row 2 (in the feed-cost unit; empty, none given yet), the feed
// amount in row 3 (in the user's weight unit), then the nutrients by their names.
NumberField dietValue(const DataModel& m, const Grid& g, int row, int) {
    if (row == kPriceRow) {
        NumberField cost = valueRange(ValueRange::IngredientPrice);
        cost.blankAllowed = true;
        return cost;
    }
    if (row == 3) {
        NumberField amount = weightRange(m, ValueRange::DietAmountKg);
        amount.blankAllowed = true;
        return amount;
    }
    return nutrientRange(rowName(g, row));
}
// A calibration diet column: its rows are fixed (feed cost, amount, energy, then the nutrients in %),
// each held to the range its calibration-inputs file holds it to; an empty cell is no value.
NumberField calibDietValue(const DataModel& m, const Grid&, int row, int) {
    NumberField f = row == 3 ? weightRange(m, ValueRange::DietAmountKg) : calibDietRowRange(row);
    f.blankAllowed = true;
    return f;
}
// A week's temperature; blank or 0 leaves the week at its standard temperature, as the location's
// files keep it.
NumberField temperature(const DataModel&, const Grid&, int, int) {
    NumberField t = valueRange(ValueRange::Temperature);
    t.blankAllowed = true;
    t.zeroAllowed = true;
    return t;
}
NumberField partValue(const DataModel&, const Grid&, int, int) {
    NumberField f = carcassPartValueField();
    return f;
}
NumberField dilution(const DataModel&, const Grid&, int, int col) { return dilutionCellField(col); }
// Weights in the user's unit; an empty age ends the table.
NumberField observedWeight(const DataModel& m, const Grid&, int, int col) {
    if (col == 0) return valueRange(ValueRange::ObservedAge);
    NumberField weight = weightRange(m, ValueRange::ObservedWeightKg);
    weight.name = englishText(kTextResultsLiveWeight);
    weight.nameText = kTextResultsLiveWeight;
    return weight;
}
NumberField lysineRatio(const DataModel&, const Grid&, int, int) {
    return valueRange(ValueRange::LysineRatio);
}
NumberField aminoMinimum(const DataModel&, const Grid&, int, int) {
    return valueRange(ValueRange::AminoMinimum);
}

// The test-ingredient values: prices and nutrient values as the matrix holds them; blank reads as 0.
NumberField testPrice(const DataModel&, const Grid&, int, int) {
    NumberField price = valueRange(ValueRange::IngredientPrice);
    price.blankAllowed = true;
    return price;
}
NumberField testNutrient(const DataModel&, const Grid& g, int row, int) {
    return nutrientRange(rowName(g, row));
}

const CellRule kRules[] = {
    {"GridRestrict", 1, kMaxIng, 1, 2 * kMaxDiet, 0, 0, ingredientLimit},
    {"NUTS", 2, kMaxNut, 2, 2 * kMaxDiet + 1, 1, 1, nutrientLimit},
    {"vsFlexgrid1", 1, kMaxThin - 1, 0, 2, -1, -1, thinningCell},
    {"GridPlot", 1, 1, 1, 1, -1, -1, plotFactor},
    {"GridPlot", 4, 4, 1, 1, -1, -1, plotFactor},
    {"GridPlot", 7, 7, 1, 1, -1, -1, plotFactor},
    {"GridOpt", 1, 3 * kMaxDiet, 3, 5, 0, 1, optimisationRange},
    {"GridCurrFeed", kPriceRow, kMaxNut + 2, 1, kMaxDiet, 0, 0, dietValue},
    {"GridCalibFeed", 2, kCalibDietRows - 1, 1, kMaxDiet, 0, 0, calibDietValue},
    {"GridCurrTemp", 1, 30, 1, 1, 0, 0, temperature},
    {"gridCalibTemp", 1, 30, 1, 1, 0, 0, temperature},
    {"GridParts", 1, 16, 1, 1, 0, 0, partValue},
    {"GridDilution", 1, kMaxDiet, 1, 3, 0, 0, dilution},
    {"CalibWtsGrid1", 1, kMaxObservations, 0, 3, -1, -1, observedWeight},
    {"RatioGridAA", 1, kRatioRows, 1, kMaxRatioRanges, 0, 0, lysineRatio},
    {"RatioGrid2", 1, kRatioRows, 1, kMaxRatioRanges, 0, 0, aminoMinimum},
    // The new ingredient's column, then the upgraded ones; the dose column between holds a label.
    {"GridOneValue", 1, 1, 1, 1, 0, 0, testPrice},
    {"GridOneValue", 1, 1, 3, 6, 0, 0, testPrice},
    {"GridOneValue", 2, kMaxNut, 1, 1, 0, 0, testNutrient},
    {"GridOneValue", 2, kMaxNut, 3, 6, 0, 0, testNutrient},
};

// How a grid writes the numbers it fills in itself, where it writes them all one way: a number typed
// or pasted into it is written the same way, so that it reads as its neighbours do.
const struct {
    const char* grid;
    Shown how;
} kGridWriting[] = {
    {"GridRestrict", Shown::Sig5},
    {"NUTS", Shown::Sig5},
};

// The diet grids, whose rows each write their figures one way (dietCellText).
bool dietGrid(const Grid& grid) { return grid.name() == "GridCurrFeed" || grid.name() == "GridCalibFeed"; }

// The text a number cell keeps for a reading taken: blank as typed; otherwise the value as the grid
// writes its numbers where that is the same number, else written plainly, always with the decimal
// separator in force.
std::string takenText(const DataModel& m, const Grid& grid, int row, const FieldReading& read,
                      std::string_view typed) {
    if (typed.find_first_not_of(" \t") == std::string_view::npos) return read.text;
    const double v = *read.value;
    if (dietGrid(grid)) return dietCellTextKept(m, row, v);
    if (grid.name() == "GridCurrTemp" || grid.name() == "gridCalibTemp") return temperatureTextKept(m, v);
    for (const auto& w : kGridWriting) {
        if (grid.name() != w.grid) continue;
        std::string text = showNumber(m, v, w.how);
        if (TextToDouble(text) == v) return text;
        break;
    }
    return plainNumberText(v, decimalSeparator(m));
}

// The grids that follow their own rules, as long as their owners keep them so.
std::vector<std::pair<const Grid*, OwnCellRule>>& ownRules() {
    static std::vector<std::pair<const Grid*, OwnCellRule>> rules;
    return rules;
}

// The refused cells a paste's message names one by one; the rest are counted.
constexpr std::size_t kNamedRefusals = 8;

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    std::size_t first = 0;
    while (first < s.size() && (s[first] == ' ' || s[first] == '\t')) ++first;
    return s.substr(first);
}

// Why a text cannot go into a cell of the current diets that stands for nothing, if it cannot: a
// column past the programme's diets, or a nutrient row that names no nutrient (past the matrix's
// last one). Nothing the model or a file keeps stands there, so a value in it would be gone at the
// next start. A blank is taken (it leaves such a cell as it is).
std::optional<std::string> dietCellOfNothing(const DataModel& m, const Grid& grid, int row, int col,
                                             std::string_view text) {
    if (grid.name() != "GridCurrFeed" || col < 1) return std::nullopt;
    if (text.find_first_not_of(" \t") == std::string_view::npos) return std::nullopt;
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    if (col > diets) return langTextWith(m, kTextCellOfNoDiet, {std::to_string(col), std::to_string(diets)});
    if (row >= kEnergyRow && trimmed(rowName(grid, row)).empty())
        return langTextWith(m, kTextCellOfNoNutrient, {std::to_string(col)});
    return std::nullopt;
}

}  // namespace

OwnNumberCells::OwnNumberCells(const Grid& grid, OwnCellRule rule) : grid_(&grid) {
    ownRules().emplace_back(grid_, std::move(rule));
}

OwnNumberCells::~OwnNumberCells() {
    auto& rules = ownRules();
    for (auto it = rules.end(); it != rules.begin();) {
        --it;
        if (it->first == grid_) {
            rules.erase(it);
            break;
        }
    }
}

std::optional<NumberField> numberCellField(const DataModel& m, const Grid& grid, int row, int col) {
    if (!grid.inside(row, col)) return std::nullopt;
    const auto& own = ownRules();
    for (auto it = own.rbegin(); it != own.rend(); ++it)
        if (it->first == &grid) return it->second(row, col);
    if (row < grid.fixedRows() || col < grid.fixedCols()) return std::nullopt;
    for (const CellRule& rule : kRules) {
        if (grid.name() != rule.grid || row < rule.firstRow || row > rule.lastRow || col < rule.firstCol ||
            col > rule.lastCol)
            continue;
        NumberField field = rule.field(m, grid, row, col);
        // The cell as the user sees it: its column heading and its row's name, a nutrient's in the
        // language in force.
        std::string heading;
        for (int r = 0; r < grid.fixedRows(); ++r) {
            const std::string part = nutrientNameShown(m, trimmed(grid.textMatrix(r, col)));
            if (part.empty()) continue;
            if (!heading.empty()) heading += ' ';
            heading += part;
        }
        std::string rowName;
        for (int c = std::max(rule.firstNameCol, 0); c <= rule.lastNameCol && c < grid.cols(); ++c) {
            const std::string part = nutrientNameShown(m, trimmed(grid.textMatrix(row, c)));
            if (part.empty()) continue;
            if (!rowName.empty()) rowName += ' ';
            rowName += part;
        }
        field.name = heading.empty() ? fieldName(m, field) : heading;
        if (!rowName.empty() && rowName != field.name) field.name += " (" + rowName + ")";
        return field;
    }
    return std::nullopt;
}

std::optional<std::string> typedCellTaken(const DataModel& m, const Grid& grid, int row, int col,
                                          std::string_view text, Prompter& prompter) {
    if (const auto nothing = dietCellOfNothing(m, grid, row, col, text)) {
        prompter.message(*nothing);
        return std::nullopt;
    }
    const std::optional<NumberField> field = numberCellField(m, grid, row, col);
    if (!field) return std::string(text);
    const FieldReading read = readNumberField(m, *field, text);
    if (read) return takenText(m, grid, row, read, text);
    prompter.message(read.message);
    return std::nullopt;
}

std::vector<bool> pastedCellsTaken(const DataModel& m, const Grid& grid, std::vector<PastedCell>& cells,
                                   Prompter& prompter) {
    std::vector<bool> taken(cells.size(), true);
    std::vector<std::string> refusals;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        PastedCell& cell = cells[k];
        if (auto nothing = dietCellOfNothing(m, grid, cell.row, cell.col, cell.text)) {
            taken[k] = false;
            refusals.push_back(std::move(*nothing));
            continue;
        }
        const std::optional<NumberField> field = numberCellField(m, grid, cell.row, cell.col);
        if (!field) continue;
        const FieldReading read = readNumberField(m, *field, cell.text);
        if (read) {
            cell.text = takenText(m, grid, cell.row, read, cell.text);
            continue;
        }
        taken[k] = false;
        refusals.push_back(read.message);
    }
    if (refusals.empty()) return taken;
    const auto said = [&](int n, const char* english) {
        const std::string text = langText(m, n);
        return text.empty() ? std::string(english) : text;
    };
    // Cells emptied (cut or cleared) are told apart from a paste.
    const bool emptying =
        std::all_of(cells.begin(), cells.end(), [](const PastedCell& c) { return c.text.empty(); });
    std::string message =
        emptying ? said(kTextCellsNotEmptied, "Some cells cannot be left empty; they keep what they held:")
                 : said(kTextPasteRefused, "Some pasted cells were not taken; they keep what they held:");
    for (std::size_t k = 0; k < refusals.size() && k < kNamedRefusals; ++k) message += "\n" + refusals[k];
    if (refusals.size() > kNamedRefusals) {
        std::string more = said(kTextPasteRefusedMore, "... and #1 more cells.");
        if (const auto at = more.find("#1"); at != std::string::npos)
            more.replace(at, 2, std::to_string(refusals.size() - kNamedRefusals));
        message += "\n" + more;
    }
    prompter.message(message);
    return taken;
}

}  // namespace avistrel::core
