// The grid cells that take a number, by grid.
#include "core/main_window/number_cells.h"

#include <algorithm>
#include <string>

#include "core/data/carcass_file.h"
#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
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
    NumberField (*field)(const DataModel& m, int row, int col);
};

NumberField ingredientLimit(const DataModel&, int, int col) {
    // Odd columns the minimums; even columns the maximums, where -1 keeps the ingredient out.
    return col % 2 == 1 ? NumberField{"Minimum", 0, 100, true, 0} : NumberField{"Maximum", -1, 100, true, 0};
}
NumberField nutrientLimit(const DataModel&, int, int) { return {"Limit", 0, 1000000, true, 0}; }
NumberField thinningCell(const DataModel& m, int, int col) {
    if (col == 1) return thinningField(ThinValue::Removed);
    if (col == 2) return thinningField(ThinValue::Males);
    NumberField weight = thinningField(ThinValue::LiveWeightKg);
    weight.name = "Live weight";
    weight.max = ConvertWeight(m, 2, weight.max);
    return weight;
}
NumberField plotFactor(const DataModel&, int row, int) {
    return plotFactorField(row == 1   ? PlotFactor::Energy
                           : row == 4 ? PlotFactor::Lysine
                                      : PlotFactor::FeedIntake);
}
NumberField optimisationRange(const DataModel&, int, int) { return {"Value", 0, 1000000, true, 0}; }
NumberField dietValue(const DataModel&, int, int) { return {"Value", 0, 1000000, true, 0}; }
NumberField temperature(const DataModel&, int, int) { return {"Temperature", -50, 150, true, 0}; }
NumberField partValue(const DataModel&, int, int) { return carcassPartValueField(); }
NumberField dilution(const DataModel&, int, int col) { return dilutionCellField(col); }
// Weights in the user's unit; an empty age ends the table.
NumberField observedWeight(const DataModel& m, int, int col) {
    if (col == 0) return {"Age", 0, 100, true, 0};
    return {"Live weight", 0, ConvertWeight(m, 2, 20), true, 0};
}
NumberField lysineRatio(const DataModel&, int, int) { return {"Ratio to lysine, %", 0, 1000, true, 0}; }
NumberField aminoMinimum(const DataModel&, int, int) { return {"Minimum, % of diet", 0, 10, true, 0}; }

// The test-ingredient values: prices and nutrient values as the matrix holds them; blank reads as 0.
NumberField testPrice(const DataModel&, int, int) { return {"Price", 0, 10000000, true, 0}; }
NumberField testNutrient(const DataModel&, int, int) {
    return {"Nutrient value", -1000000, 100000000, true, 0};
}

const CellRule kRules[] = {
    {"GridRestrict", 1, kMaxIng, 1, 2 * kMaxDiet, 0, 0, ingredientLimit},
    {"NUTS", 2, kMaxNut, 2, 2 * kMaxDiet + 1, 1, 1, nutrientLimit},
    {"vsFlexgrid1", 1, kMaxThin - 1, 0, 2, -1, -1, thinningCell},
    {"GridPlot", 1, 1, 1, 1, -1, -1, plotFactor},
    {"GridPlot", 4, 4, 1, 1, -1, -1, plotFactor},
    {"GridPlot", 7, 7, 1, 1, -1, -1, plotFactor},
    {"GridOpt", 1, 3 * kMaxDiet, 3, 5, 0, 1, optimisationRange},
    {"GridCurrFeed", 3, kMaxNut + 2, 1, kMaxDiet, 0, 0, dietValue},
    {"GridCalibFeed", 3, kMaxNut + 2, 1, kMaxDiet, 0, 0, dietValue},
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
        NumberField field = rule.field(m, row, col);
        // The cell as the user sees it: its column heading and its row's name.
        std::string heading;
        for (int r = 0; r < grid.fixedRows(); ++r) {
            const std::string part = trimmed(grid.textMatrix(r, col));
            if (part.empty()) continue;
            if (!heading.empty()) heading += ' ';
            heading += part;
        }
        std::string rowName;
        for (int c = std::max(rule.firstNameCol, 0); c <= rule.lastNameCol && c < grid.cols(); ++c) {
            const std::string part = trimmed(grid.textMatrix(row, c));
            if (part.empty()) continue;
            if (!rowName.empty()) rowName += ' ';
            rowName += part;
        }
        if (!heading.empty()) field.name = heading;
        if (!rowName.empty() && rowName != field.name) field.name += " (" + rowName + ")";
        return field;
    }
    return std::nullopt;
}

bool typedCellTaken(const DataModel& m, const Grid& grid, int row, int col, std::string_view text,
                    Prompter& prompter) {
    const std::optional<NumberField> field = numberCellField(m, grid, row, col);
    if (!field) return true;
    const FieldReading read = readNumberField(m, *field, text);
    if (read) return true;
    prompter.message(read.message);
    return false;
}

std::vector<bool> pastedCellsTaken(const DataModel& m, const Grid& grid, const std::vector<PastedCell>& cells,
                                   Prompter& prompter) {
    std::vector<bool> taken(cells.size(), true);
    std::vector<std::string> refusals;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const PastedCell& cell = cells[k];
        const std::optional<NumberField> field = numberCellField(m, grid, cell.row, cell.col);
        if (!field) continue;
        const FieldReading read = readNumberField(m, *field, cell.text);
        if (read) continue;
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
