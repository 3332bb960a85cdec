// The grid cells that take a number: which cells of which grids, their ranges, and what the user is told
// when a typed text is refused.
#include "core/main_window/number_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/data/carcass_file.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/grid/grid_commands.h"
#include "core/matrix/matrix_editor.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"
#include "support/told_in_portuguese.h"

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
    Grid tested{"GridOneValue", 121, 121, 1, 1};
    tested.setTextMatrix(0, 1, "Enzyme X");
    tested.setTextMatrix(1, 0, "Price");
    tested.setTextMatrix(1, 2, "Dose 0.5 %");
    tested.setTextMatrix(2, 0, "ME");
    const struct {
        const Grid* grid;
        int row, col;
        const char* text;
        const char* says;  // "" when taken
    } cases[] = {
        {& restrict, 4, 2, "-1", ""},  // keeps wheat out of diet 1
        {& restrict, 4, 2, "", ""},
        {& restrict, 4, 2, "12,5",
         "In Max 1 (Wheat), 12,5 is not a number as written here, where '.' separates the decimals and ',' "
         "groups thousands in threes, as in 1,234.5."},
        {& restrict, 4, 2, "12.5", ""},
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
        {&tested, 1, 1, "-5", "In Enzyme X (Price), -5 is outside the range 0 to 100000."},
        {&tested, 1, 1, "250", ""},
        {&tested, 2, 1, "-120.5", ""},  // a value may fall with the product
        {&tested, 2, 1, "high", "In Enzyme X (ME), high is not a number."},
        {&tested, 2, 4, "3e9", "In Nutrient value (ME), 3e9 is outside the range -100000 to 1000000."},
        {&tested, 1, 2, "Dose 1 %", ""},  // the dose column holds a label
    };
    for (const auto& c : cases) {
        ScriptedPrompter told;
        const bool taken = typedCellTaken(*m, *c.grid, c.row, c.col, c.text, told).has_value();
        EXPECT_EQ(taken, std::string(c.says).empty()) << c.grid->name() << " " << c.text;
        if (taken) {
            EXPECT_TRUE(told.shown().empty());
        } else {
            ASSERT_EQ(told.shown().size(), 1u);
            EXPECT_EQ(told.shown()[0].rfind(c.says, 0), 0u) << told.shown()[0];
        }
    }
}

struct CellCase {
    const Grid* grid;
    int row, col;
    const char* text;
    const char* says;  // "" when taken
};

void expectCases(const DataModel& m, const std::vector<CellCase>& cases) {
    for (const CellCase& c : cases) {
        ScriptedPrompter told;
        const bool taken = typedCellTaken(m, *c.grid, c.row, c.col, c.text, told).has_value();
        EXPECT_EQ(taken, std::string(c.says).empty())
            << c.grid->name() << " " << c.row << "," << c.col << " " << c.text;
        if (taken) {
            EXPECT_TRUE(told.shown().empty());
        } else {
            ASSERT_EQ(told.shown().size(), 1u);
            EXPECT_EQ(told.shown()[0].rfind(c.says, 0), 0u) << told.shown()[0];
        }
    }
}

std::unique_ptr<DataModel> englishModel() {
    auto m = std::make_unique<DataModel>();
    m->ProgramFolder = std::string(AVISTREL_DATA_DIR) + "/";
    EXPECT_TRUE(LoadLanguage(*m).loaded);
    return m;
}

// A refusal names the cell as the grid shows it in the language chosen: a nutrient's row by the
// nutrient's name in that language, a diet by the name it was given.
TEST(NumberCells, ARefusalNamesANutrientInTheLanguageChosen) {
    auto m = testing::portugueseModel();
    Grid feed{"GridCurrFeed", 30, 6, 1, 1};
    feed.setTextMatrix(0, 1, "Starter");
    feed.setTextMatrix(5, 0, "Phenylalanine %");
    expectCases(*m, {{&feed, 5, 1, "abc", "Em Starter (Fenilalanina %), abc não é um número."}});
    EXPECT_EQ(numberCellField(*m, feed, 5, 1)->name, "Starter (Fenilalanina %)");
}

TEST(NumberCells, TheRequirementGridsTakeNumbersOfTheirRanges) {
    auto m = englishModel();
    Grid dilution{"GridDilution", kMaxDiet + 1, 4, 1, 1};
    dilution.setTextMatrix(0, 1, "Initial Dose");
    dilution.setTextMatrix(0, 2, "Daily Increase");
    dilution.setTextMatrix(0, 3, "Maximum");
    dilution.setTextMatrix(2, 0, "Diet 2");
    Grid weights{"CalibWtsGrid1", 101, 5, 1, 0};
    weights.setTextMatrix(0, 0, "Age");
    weights.setTextMatrix(0, 2, "Males");
    Grid ratios{"RatioGridAA", 13, 6, 1, 1};
    ratios.setTextMatrix(0, 2, "11-24");
    ratios.setTextMatrix(4, 0, "Threonine");
    Grid minimums{"RatioGrid2", 20, 6, 1, 1};
    minimums.setTextMatrix(0, 1, "10");
    minimums.setTextMatrix(1, 0, "Lysine");
    // Grids of other windows that share a control name take any text.
    Grid amino{"Grid1", 20, 6, 1, 1};
    expectCases(
        *m,
        {
            {&dilution, 2, 1, "2,5", "In Initial Dose (Diet 2), 2,5 is not a number as written here"},
            {&dilution, 2, 1, "2.5", ""},
            {&dilution, 2, 1, "", ""},  // no dose
            {&dilution, 2, 1, "abc",
             "In Initial Dose (Diet 2), abc is not a number. Type a number from 0 to 100;"},
            {&dilution, 2, 1, "-1", "In Initial Dose (Diet 2), -1 is outside the range 0 to 100."},
            {&dilution, 2, 2, "-0.5", ""},  // a falling addition
            {&dilution, 2, 2, "-100", "In Daily Increase (Diet 2), -100 is outside the range -99 to 100."},
            {&dilution, 2, 3, "101", "In Maximum (Diet 2), 101 is outside the range 0 to 100."},
            {&dilution, 2, 0, "Diet two", ""},
            {&weights, 3, 0, "21", ""},
            {&weights, 3, 0, "", ""},  // ends the table
            {&weights, 3, 0, "101", "In Age, 101 is outside the range 0 to 100."},
            {&weights, 3, 0, "3 weeks", "In Age, 3 weeks is not a number."},
            {&weights, 3, 2, "1,05", "In Males, 1,05 is not a number as written here"},
            {&weights, 3, 2, "1.05", ""},
            {&weights, 3, 2, "-0.2", "In Males, -0.2 is outside the range 0 to 20."},
            {&weights, 3, 2, "21", "In Males, 21 is outside the range 0 to 20."},
            {&weights, 3, 2, "x", "In Males, x is not a number."},
            {&weights, 3, 4, "note", ""},  // the column that holds nothing
            {&ratios, 4, 2, "65", ""},
            {&ratios, 4, 2, "", ""},
            {&ratios, 4, 2, "1001", "In 11-24 (Threonine), 1001 is outside the range 0 to 1000."},
            {&ratios, 4, 2, "-65", "In 11-24 (Threonine), -65 is outside the range 0 to 1000."},
            {&ratios, 4, 2, "sixty", "In 11-24 (Threonine), sixty is not a number."},
            {&minimums, 1, 1, "1.2", ""},
            {&minimums, 1, 1, "12", "In 10 (Lysine), 12 is outside the range 0 to 10."},
            {&minimums, 1, 1, "l", "In 10 (Lysine), l is not a number."},
            {&minimums, 15, 1, "x", ""},  // below the amino acids
            {&amino, 4, 2, "x", ""},
        });
    // Weights are typed in the user's unit: 20 kg is 20000 g.
    m->Units(1) = 2;
    expectCases(*m, {
                        {&weights, 3, 2, "2500", ""},
                        {&weights, 3, 2, "20001", "In Males, 20001 is outside the range 0 to 20000."},
                    });
}

TEST(NumberCells, ANumberWithThousandsSeparatorsIsKeptAsTheProgramReadsIt) {
    auto m = englishModel();
    Grid parts{"GridParts", 17, 2, 1, 1};
    const struct {
        int decimalComma;
        const char* typed;
        const char* kept;
    } cases[] = {
        {0, "1,500", "1500"},       {0, "1,500.25", "1500.25"}, {0, "12,500.5", "12500.5"}, {0, "3.5", "3.5"},
        {1, "1.500,25", "1500,25"}, {1, "2,5", "2,5"},          {1, "25.000", "25000"},
    };
    for (const auto& c : cases) {
        m->DecimalComma = c.decimalComma;
        ScriptedPrompter told;
        EXPECT_EQ(typedCellTaken(*m, parts, 1, 1, c.typed, told), std::optional<std::string>(c.kept))
            << c.typed;
        EXPECT_EQ(TextToDouble(*typedCellTaken(*m, parts, 1, 1, c.typed, told)),
                  *readNumberField(*m, carcassPartValueField(), c.typed).value)
            << c.typed;
    }
    // A paste is written the same way.
    m->DecimalComma = 0;
    ScriptedPrompter told;
    std::vector<PastedCell> cells{{1, 1, "2,000"}, {2, 1, "abc"}};
    const std::vector<bool> taken = pastedCellsTaken(*m, parts, cells, told);
    EXPECT_EQ(taken, (std::vector<bool>{true, false}));
    EXPECT_EQ(cells[0].text, "2000");
}

// A number taken into a restriction grid reads as its neighbours do: in the grid's own five
// significant digits and the separator in force; a grid that has no one way writes it plainly, and a
// number the grid's way would round is kept whole.
TEST(NumberCells, ATakenNumberIsWrittenAsTheGridWritesItsNumbers) {
    auto m = englishModel();
    Grid restrict {"GridRestrict", 30, 12, 1, 1};
    Grid nuts{"NUTS", 123, 13, 1, 1};
    nuts.setTextMatrix(5, 1, "Lysine");
    Grid dilution{"GridDilution", kMaxDiet + 1, 4, 1, 1};
    const struct {
        int decimalComma;
        const Grid* grid;
        int row, col;
        const char* typed;
        const char* kept;
    } cases[] = {
        {1, & restrict, 4, 2, "1,5", "1,5000"},
        {1, & restrict, 4, 2, "2,8", "2,8000"},
        {1, & restrict, 4, 2, "-1", "-1,0000"},  // keeps the ingredient out
        {1, & restrict, 4, 2, "0", "0"},
        {1, & restrict, 4, 2, "12,5", "12,500"},
        {1, & restrict, 4, 2, "0,05", "0,050000"},
        {1, & restrict, 4, 2, "1,23456", "1,23456"},  // five decimals typed stay five
        {1, & restrict, 4, 2, "", ""},
        {0, & restrict, 4, 2, "1.5", "1.5000"},
        {0, & restrict, 4, 2, "2.8", "2.8000"},
        {0, & restrict, 4, 2, "12.5", "12.500"},
        {1, &nuts, 5, 3, "1,1", "1,1000"},
        {0, &nuts, 5, 3, "0.95", "0.9500"},
        {1, &dilution, 2, 1, "2,5", "2,5"},
        {0, &dilution, 2, 1, "2.5", "2.5"},
    };
    for (const auto& c : cases) {
        m->DecimalComma = c.decimalComma;
        SCOPED_TRACE(c.grid->name() + " " + c.typed + " comma " + std::to_string(c.decimalComma));
        ScriptedPrompter told;
        EXPECT_EQ(typedCellTaken(*m, *c.grid, c.row, c.col, c.typed, told),
                  std::optional<std::string>(c.kept));
        std::vector<PastedCell> cells{{c.row, c.col, c.typed}};
        EXPECT_EQ(pastedCellsTaken(*m, *c.grid, cells, told), std::vector<bool>{true});
        EXPECT_EQ(cells[0].text, c.kept) << "a paste is written the same way";
        EXPECT_TRUE(told.shown().empty());
    }
    // With a decimal comma, "1.500" groups thousands and "1.500,5" is 1500.5: the rules of the
    // number entry stand, only the writing follows the grid.
    m->DecimalComma = 1;
    ScriptedPrompter told;
    EXPECT_EQ(typedCellTaken(*m, nuts, 5, 3, "1.5,5", told), std::nullopt);
    EXPECT_EQ(told.shown().size(), 1u);
}

TEST(NumberCells, TheMatrixEditorsCellsFollowWhereItsNamesStand) {
    auto m = englishModel();
    for (const int mode : {kMatrixMode, kSheetMode}) {
        MatrixEditor e;
        e.formMode = mode;
        const int o = e.offset();
        Grid& g = e.GridImport;
        g.setRows(o + 4);
        g.setCols(o + 4);
        g.setTextMatrix(o, o + 2, "Energy");
        g.setTextMatrix(o + 1, o, "Maize");
        const OwnNumberCells own(g, [&](int row, int col) { return matrixCellField(*m, e, row, col); });
        const std::string at = " (mode " + std::to_string(mode) + ")";
        SCOPED_TRACE(at);
        expectCases(
            *m,
            {
                {&g, o + 1, o, "Maize, yellow", ""},  // the names take any text
                {&g, o, o + 3, "Lysine", ""},
                {&g, o + 1, o + 1, "0.22", ""},
                {&g, o + 1, o + 1, "", ""},  // keeps the price the ingredient had
                {&g, o + 1, o + 1, "-1", "In Price (Maize), -1 is outside the range 0 to 100000."},
                {&g, o + 1, o + 1, "cheap", "In Price (Maize), cheap is not a number."},
                {&g, o + 1, o + 2, "3300", ""},
                {&g, o + 1, o + 2, "-250", ""},  // a balance below zero
                {&g, o + 1, o + 2, "", ""},
                {&g, o + 1, o + 2, "high", "In Energy (Maize), high is not a number."},
                {&g, o + 1, o + 2, "2e8", "In Energy (Maize), 2e8 is outside the range -100000 to 1000000."},
                {&g, o + 2, o + 3, "n/a", "In Nutrient value, n/a is not a number."},
            });
    }
    // Once the editor lets its grid go, the grid is one without number cells.
    MatrixEditor e;
    expectCases(*m, {{&e.GridImport, 1, 1, "x", ""}});
}

TEST(NumberCells, APasteKeepsTheRefusedCellsAndSaysSoOnce) {
    auto m = englishModel();
    ScriptedPrompter told;
    setPasteCheck([&](const Grid& grid, std::vector<PastedCell>& cells) {
        return pastedCellsTaken(*m, grid, cells, told);
    });
    MemoryClipboard clip;
    Grid g{"GridDilution", kMaxDiet + 1, 4, 1, 1};
    g.setTextMatrix(0, 1, "Initial Dose");
    g.setTextMatrix(0, 2, "Daily Increase");
    g.setTextMatrix(1, 0, "Diet 1");
    g.setTextMatrix(2, 0, "Diet 2");
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) g.setTextMatrix(r, c, "old");
    g.select(1, 1, 1, 1);
    clip.setText("1\tabc\t5\r\n-2\t0.5\t\r\n");
    PasteClipboardToGrid(g, kKeyV, kCtrlKey, clip);
    EXPECT_EQ(blockText(g, {3, 1, 3, 1}), "1\told\t5\nold\t0.5\t\nold\told\told");
    ASSERT_EQ(told.shown().size(), 1u);
    EXPECT_EQ(told.shown()[0],
              "Some pasted cells were not taken; they keep what they held:\n"
              "In Daily Increase (Diet 1), abc is not a number. Type a number from -99 to 100; the value "
              "stays as it was.\n"
              "In Initial Dose (Diet 2), -2 is outside the range 0 to 100. The value stays as it was.");

    // Many refusals: the first few named, the rest counted.
    Grid column{"gridCalibTemp", 16, 2, 1, 1};
    column.select(1, 1, 1, 1);
    std::string text;
    for (int k = 0; k < 12; ++k) text += "hot\n";
    clip.setText(text);
    PasteClipboardToGrid(column, kKeyV, kCtrlKey, clip);
    ASSERT_EQ(told.shown().size(), 2u);
    EXPECT_EQ(std::count(told.shown()[1].begin(), told.shown()[1].end(), '\n'), 9);
    EXPECT_NE(told.shown()[1].find("\n... and 4 more cells."), std::string::npos) << told.shown()[1];
    EXPECT_EQ(column.textMatrix(5, 1), "");

    // A grid without number cells takes the paste whole and says nothing.
    Grid names{"GridNames", 4, 2, 0, 0};
    clip.setText("a\tb");
    PasteClipboardToGrid(names, kKeyV, kCtrlKey, clip);
    EXPECT_EQ(names.textMatrix(0, 1), "b");
    EXPECT_EQ(told.shown().size(), 2u);
    setPasteCheck(nullptr);
}

// The main window's own grids: the current diets' feed cost, typed with Given Costs, is a number of
// the price's range in the number format in force, as every other number cell; a week's temperature
// takes 0 beside its range, as the standard temperature the location's files keep as 0.
TEST(NumberCells, TheFeedCostAndTheTemperaturesOfTheMainWindow) {
    auto m = englishModel();
    Grid feed{"GridCurrFeed", 124, 7, 1, 1};
    feed.setTextMatrix(0, 1, "Starter");
    feed.setTextMatrix(2, 0, "Feed Cost");
    feed.setTextMatrix(0, 0, "");
    Grid temps{"GridCurrTemp", 20, 2, 1, 1};
    temps.setTextMatrix(0, 1, "Temperature");
    Grid calibTemps{"gridCalibTemp", 20, 2, 1, 1};
    calibTemps.setTextMatrix(0, 1, "Temperature");
    expectCases(*m, {
                        {&feed, 2, 1, "abc", "In Starter (Feed Cost), abc is not a number."},
                        {&feed, 2, 1, "2,8", "In Starter (Feed Cost), 2,8 is not a number as written here"},
                        {&feed, 2, 1, "-1", "In Starter (Feed Cost), -1 is outside the range 0 to 100000."},
                        {&feed, 2, 1, "1e999", "In Starter (Feed Cost), 1e999 is not a number."},
                        {&feed, 2, 1, "2.8", ""},
                        {&feed, 2, 1, "", ""},  // no cost given yet
                        {&feed, 2, 0, "Feed Cost $/kg", ""},
                        {&temps, 2, 1, "0", ""},
                        {&temps, 2, 1, "0.0", ""},
                        {&temps, 2, 1, "3", "In Temperature, 3 is outside the range 5 to 113."},
                        {&temps, 2, 1, "-1", "In Temperature, -1 is outside the range 5 to 113."},
                        {&calibTemps, 2, 1, "0", ""},
                        {&calibTemps, 2, 1, "32", ""},
                        {&calibTemps, 2, 1, "x", "In Temperature, x is not a number."},
                    });
    // With a decimal comma the feed cost is read that way: "2,8" is 2.8, and "2.8" no number.
    m->DecimalComma = 1;
    expectCases(*m, {
                        {&feed, 2, 1, "2,8", ""},
                        {&feed, 2, 1, "2.8", "In Starter (Feed Cost), 2.8 is not a number as written here"},
                    });
    ScriptedPrompter told;
    // Taken, the cost reads as the row writes its prices: five significant digits.
    EXPECT_EQ(typedCellTaken(*m, feed, 2, 1, "2,8", told), std::optional<std::string>("2,8000"));
    // A paste of a word into the feed cost is refused too.
    std::vector<PastedCell> cells{{2, 1, "abc"}, {2, 2, "3,1"}};
    EXPECT_EQ(pastedCellsTaken(*m, feed, cells, told), (std::vector<bool>{false, true}));
}

// The current diets take nothing where nothing of the model stands: a column past the programme's
// diets, a nutrient row that names no nutrient (past the matrix's last one). A blank is taken there
// (a clear of a block that reaches past them), and the diets' own cells take what they always took,
// an empty name too.
TEST(NumberCells, TheCurrentDietsTakeNothingWhereNoDietOrNutrientStands) {
    auto m = englishModel();
    m->DietCount = 4;
    Grid feed{"GridCurrFeed", 124, 7, 1, 1};
    for (int c = 1; c <= 4; ++c) feed.setTextMatrix(0, c, "Diet " + std::to_string(c));
    feed.setTextMatrix(5, 0, "Protein %");
    feed.setTextMatrix(17, 0, "Valine %");
    const char* noNutrient = "This row names no nutrient of the matrix: the cell of diet ";
    expectCases(*m, {
                        {&feed, 18, 1, "0.45", noNutrient},
                        {&feed, 40, 4, "1", noNutrient},
                        {&feed, 5, 5, "20", "Column 5 holds no diet: the Number of Diets is 4."},
                        {&feed, 0, 5, "Extra", "Column 5 holds no diet"},
                        {&feed, 1, 6, "06/15/26", "Column 6 holds no diet"},
                        {&feed, 18, 1, "", ""},
                        {&feed, 5, 5, " ", ""},
                        {&feed, 17, 4, "0.9", ""},
                        {&feed, 0, 2, "", ""},
                        {&feed, 0, 4, "Withdrawal", ""},
                    });
    // A paste reaching past the last nutrient and the last diet: the cells in the diets' rows and
    // columns are taken, the others named in one message.
    ScriptedPrompter told;
    std::vector<PastedCell> cells{{17, 4, "0.9"}, {17, 5, "0.8"}, {18, 4, "0.7"}, {18, 5, ""}};
    EXPECT_EQ(pastedCellsTaken(*m, feed, cells, told), (std::vector<bool>{true, false, false, true}));
    ASSERT_EQ(told.shown().size(), 1u);
    EXPECT_EQ(told.shown()[0],
              "Some pasted cells were not taken; they keep what they held:\n"
              "Column 5 holds no diet: the Number of Diets is 4. The cell keeps what it held.\n"
              "This row names no nutrient of the matrix: the cell of diet 4 keeps what it held.");
}

// Cutting or clearing cells empties them only where a cell may be left empty.
TEST(NumberCells, ACellThatMustHoldANumberIsNotEmptiedByCutOrClear) {
    auto m = englishModel();
    ScriptedPrompter told;
    setPasteCheck([&](const Grid& grid, std::vector<PastedCell>& cells) {
        return pastedCellsTaken(*m, grid, cells, told);
    });
    MemoryClipboard clip;
    for (const bool cut : {true, false}) {
        Grid parts{"GridParts", 17, 2, 1, 1};
        parts.setTextMatrix(0, 1, "Value per kg");
        parts.setTextMatrix(1, 0, "Breast");
        parts.setTextMatrix(1, 1, "3.5");
        parts.setTextMatrix(2, 0, "Wings");
        parts.setTextMatrix(2, 1, "1.2");
        parts.select(1, 0, 2, 1);
        if (cut)
            GridKeyDown(parts, kKeyX, kCtrlKey, clip);
        else
            ClearGridSelection(parts);
        EXPECT_EQ(blockText(parts, {1, 0, 2, 1}), "\t3.5\n\t1.2") << cut;
        ASSERT_EQ(told.shown().size(), cut ? 1u : 2u);
        EXPECT_EQ(told.shown().back(),
                  "Some cells cannot be left empty; they keep what they held:\n"
                  "Nothing is typed in Value per kg (Breast). Type a number from 0 to 100000.\n"
                  "Nothing is typed in Value per kg (Wings). Type a number from 0 to 100000.")
            << cut;
    }
    // Where blank means something the cells are emptied without a word.
    Grid temps{"GridCurrTemp", 31, 2, 1, 1};
    temps.setTextMatrix(1, 1, "32");
    temps.select(1, 1, 1, 1);
    ClearGridSelection(temps);
    EXPECT_EQ(temps.textMatrix(1, 1), "");
    EXPECT_EQ(told.shown().size(), 2u);
    setPasteCheck(nullptr);
}

}  // namespace
}  // namespace avistrel::core
