// The grid cells that take a number: which cells of which grids, their ranges, and what the user is told
// when a typed text is refused.
#include "core/main_window/number_cells.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/language.h"
#include "support/scripted_prompter.h"

namespace avistrel::core {
namespace {

TEST(NumberCells, TypedTextIsTakenOnlyWhereTheCellCanHoldIt) {
    auto m = std::make_unique<DataModel>();
    m->ProgramFolder = std::string(AVISTREL_DATA_DIR) + "/";
    ASSERT_TRUE(LoadLanguage(*m).loaded);
    Grid restrict {"GridRestrict", 30, 12, 1, 1};
    restrict.setTextMatrix(0, 2, "Max 1");
    restrict.setTextMatrix(4, 0, "Wheat");
    Grid thinning{"vsFlexgrid1", 8, 3, 1, 0};
    thinning.setTextMatrix(0, 1, "% Removed");
    Grid opt{"GridOpt", 16, 6, 1, 1};
    Grid nuts{"NUTS", 123, 13, 1, 1};
    Grid names{"GridNames", 10, 2, 0, 0};
    const struct {
        const Grid* grid;
        int row, col;
        const char* text;
        const char* says;  // "" when taken
    } cases[] = {
        {& restrict, 4, 2, "-1", ""},  // keeps wheat out of diet 1
        {& restrict, 4, 2, "", ""},
        {& restrict, 4, 2, "12,5", ""},
        {& restrict, 4, 2, "abc", "In Max 1 (Wheat), abc is not a number. Type a number from -1 to 100;"},
        {& restrict, 4, 2, "-5", "In Max 1 (Wheat), -5 is outside the range -1 to 100."},
        {& restrict, 4, 1, "-1", "In Minimum (Wheat), -1 is outside the range 0 to 100."},
        {& restrict, 4, 0, "abc", ""},  // the name column takes any text
        {&thinning, 2, 1, "150", "In % Removed, 150 is outside the range 0 to 100."},
        {&thinning, 2, 0, "-2.6", "In Live weight, -2.6 is outside the range 0 to 20."},
        {&opt, 3, 4, "x", "In Value, x is not a number."},
        {&opt, 3, 1, "x", ""},
        {&nuts, 5, 3, "1e999", "In Limit, 1e999 is not a number."},
        {&nuts, 5, 1, "Lysine", ""},  // the nutrient's name
        {&names, 3, 1, "abc", ""},    // a grid without number cells
    };
    for (const auto& c : cases) {
        ScriptedPrompter told;
        const bool taken = typedCellTaken(*m, *c.grid, c.row, c.col, c.text, told);
        EXPECT_EQ(taken, std::string(c.says).empty()) << c.grid->name() << " " << c.text;
        if (taken) {
            EXPECT_TRUE(told.shown().empty());
        } else {
            ASSERT_EQ(told.shown().size(), 1u);
            EXPECT_EQ(told.shown()[0].rfind(c.says, 0), 0u) << told.shown()[0];
        }
    }
}

}  // namespace
}  // namespace avistrel::core
