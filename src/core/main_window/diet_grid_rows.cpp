// The nutrient rows of the diet grids.
#include "core/main_window/diet_grid_rows.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/restriction_tables.h"
#include "core/grid/grid.h"
#include "core/main_window/amino_ratios.h"
#include "core/main_window/diet_grid.h"

namespace avistrel::core {

bool dietMinimumTaken(const DataModel& m, int row, int col, double value, Prompter& prompter) {
    // Restriction item n sits in row n + 3, but its name is that of nutrient n + 1, because item
    // numbers run one behind the nutrient numbers. Row 8 is item 5, and the message below names it
    // with NutName(6).
    const int n = row - 3;
    // Cells that hold no restriction are accepted unchecked. Stopping short of kMaxNut also keeps
    // the NutName(n + 1) lookup within kMaxNut.
    if (n < 1 || n >= kMaxNut || col < 1 || col > kMaxDiet) return true;
    // The protein's range moves with its minimum: its maximum is the new minimum plus the diet's
    // width, so any minimum is within reach.
    if (n == kProteinItem) return true;
    const double maximum = m.NutRestrict(col, kMax, n);
    // A maximum of 0 means the diet has none, and a minimum equal to the maximum is still
    // accepted.
    if (!(maximum > 0) || !(value > maximum)) return true;
    prompter.message(langTextWith(m, kTextDietMinimumAboveMaximum,
                                  {std::to_string(col), nutrientNameShown(m, m.NutName(n + 1)),
                                   showSig4(m, value), showSig4(m, maximum)}));
    return false;
}

std::vector<std::string> dietRowNames(const DataModel& m) {
    // The clamp keeps the size valid whatever the count. Slots 0 and 1 stay empty, and
    // carryDietRowsByName also starts reading at 2.
    std::vector<std::string> names(static_cast<std::size_t>(std::clamp(m.NutCount, 0, kMaxNut)) + 1);
    for (std::size_t n = 2; n < names.size(); ++n) names[n] = m.NutName(static_cast<int>(n));
    return names;
}

void carryDietRowsByName(Grid& feed, const DataModel& m, const std::vector<std::string>& before) {
    // Names match as the restrictions' do: blanks around them and the case of their letters aside.
    const auto key = [](const std::string& name) {
        const auto first = name.find_first_not_of(" \t");
        if (first == std::string::npos) return std::string();
        std::string k = name.substr(first, name.find_last_not_of(" \t") - first + 1);
        // The unsigned char parameter matters: tolower is undefined for the negative values a
        // plain char can hold for non-ASCII letters.
        std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
        return k;
    };
    struct Row {
        std::string name;
        std::vector<Cell> cells;
    };
    std::vector<Row> rows;
    // All old rows are copied before one is written, since nutrients can swap places and a direct
    // move would overwrite cells still needed.
    for (std::size_t n = 2; n < before.size() && static_cast<int>(n) + 2 < feed.rows(); ++n) {
        Row row{key(before[n]), {}};
        for (int c = 1; c < feed.cols(); ++c) row.cells.push_back(feed.cell(static_cast<int>(n) + 2, c));
        rows.push_back(std::move(row));
    }
    SetMainGridNutrientNames(m, feed);
    for (int n = 2; n <= std::min(m.NutCount, kMaxNut) && n + 2 < feed.rows(); ++n) {
        const std::string name = key(m.NutName(n));
        // The first row of that name wins, and a blank name matches nothing, so its row is
        // emptied. A nutrient that was number 5 and is now number 8 has its cells moved from row 7
        // to row 10.
        const auto held = std::find_if(rows.begin(), rows.end(),
                                       [&](const Row& r) { return !name.empty() && r.name == name; });
        for (int c = 1; c < feed.cols(); ++c) {
            const Cell* cell = held != rows.end() && c <= static_cast<int>(held->cells.size())
                                   ? &held->cells[static_cast<std::size_t>(c - 1)]
                                   : nullptr;
            feed.setTextMatrix(n + 2, c, cell ? cell->text : std::string());
            feed.setCellBackColour(n + 2, c, cell ? cell->backColour : kDefaultColour);
            feed.setCellForeColour(n + 2, c, cell ? cell->foreColour : kDefaultColour);
        }
    }
    // The loop above ends at the new last nutrient. Going from 30 nutrients to 25, rows 28 to 32
    // would otherwise keep the old matrix's values.
    clearRowsPastNutrients(feed, m);
}

}  // namespace avistrel::core
