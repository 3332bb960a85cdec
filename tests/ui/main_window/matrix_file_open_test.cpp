// Opening another matrix file on the demo location through the main window's menu, with both
// restriction editors open: the file holds the nutrients and ingredients in another order, one
// nutrient fewer and one ingredient under another name. Each limit stays on its name, the limits
// that lost their name are told, the editors show the new state and the diets stay feasible.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/matrix_file.h"
#include "core/data/text_ids.h"
#include "core/grid/grid.h"
#include "support/fresh_install.h"
#include "ui/diets/diets_commands.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/main_window/current_flock_commands.h"

namespace avistrel::ui {
namespace {

constexpr int kFixedNutrients = 15;

// The demo matrix with its ingredients in reverse order, its nutrients after the program's fixed
// ones (energy, protein and the amino acids, which it reads by place) in reverse order, without
// "dropped", and with the ingredient "from" called "to".
void writeReorderedMatrix(const DataModel& demo, const std::filesystem::path& file,
                          const std::string& dropped, const std::string& from, const std::string& to) {
    auto other = std::make_unique<DataModel>(demo);
    std::vector<int> nutrients, ingredients;
    for (int n = 2; n <= kFixedNutrients; ++n) nutrients.push_back(n);
    for (int n = demo.NutCount; n > kFixedNutrients; --n)
        if (demo.NutName(n) != dropped) nutrients.push_back(n);
    for (int i = demo.IngCount; i >= 1; --i) ingredients.push_back(i);
    other->NutCount = static_cast<int>(nutrients.size()) + 1;
    for (std::size_t k = 0; k < ingredients.size(); ++k) {
        const int i = static_cast<int>(k) + 1, was = ingredients[k];
        other->IngName(i) = demo.IngName(was) == from ? to : demo.IngName(was);
        other->IngPrice(i) = demo.IngPrice(was);
        for (std::size_t j = 0; j < nutrients.size(); ++j)
            other->NutMatrix(static_cast<int>(j) + 2, i) = demo.NutMatrix(nutrients[j], was);
    }
    for (std::size_t j = 0; j < nutrients.size(); ++j)
        other->NutName(static_cast<int>(j) + 2) = demo.NutName(nutrients[j]);
    writeMatrixFile(file, *other);
}

// Load Least Cost > Open Existing Mat File on the reordered demo matrix without Chloride and with
// Wheat renamed: the user is told the restrictions of both were dropped.
void openReorderedMatrix(testing::FreshInstall& s) {
    const DataModel& m = *s.model;
    const std::filesystem::path file = s.program / "ImportFarmMatrix.txt";
    writeReorderedMatrix(m, file, "Chloride %", "Wheat", "Wheat grain");
    s.prompter.expectOpenFile(langText(m, kTextOpenMatrixFile), file)
        .expectMessage(
            langTextWith(m, kTextRestrictionsDropped,
                         {"ImportFarmMatrix.txt", nutrientNameShown(m, "Chloride %") + ", Wheat"}));
    s.window->DIetFile->trigger();
    s.workspace.settle();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

int placeOf(const DataModel& m, const std::string& name, bool nutrient) {
    const int count = nutrient ? m.NutCount : m.IngCount;
    for (int k = nutrient ? 2 : 1; k <= count; ++k)
        if ((nutrient ? m.NutName(k) : m.IngName(k)) == name) return k;
    return 0;
}

TEST(MatrixFileOpenRoad, RestrictionsFollowTheirNamesIntoAnotherMatrixFile) {
    testing::FreshInstall s("matrix_file_open");
    s.runDemoCurrentCalc();
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    const auto before = std::make_unique<DataModel>(m);
    ASSERT_GT(before->NutRestrict(1, kMin, placeOf(m, "Chloride %", true) - 1), 0);
    const int wheat = placeOf(m, "Wheat", false);
    ASSERT_GT(wheat, 0);
    bool wheatLimited = false;
    for (int d = 1; d <= m.DietCount; ++d)
        wheatLimited |= m.IngRestrict(d, kMin, wheat) != 0 || m.IngRestrict(d, kMax, wheat) != 0;
    ASSERT_TRUE(wheatLimited);

    w.dietsCommands->CmdDiet1_Click();
    w.dietsCommands->CommandRest1_Click();
    ASSERT_NE(NutrientEditorWindow::instance(), nullptr);
    ASSERT_NE(IngredientRestrictionWindow::instance(), nullptr);

    openReorderedMatrix(s);
    ASSERT_EQ(placeOf(m, "Linoleic Acid %", true), kFixedNutrients + 1);

    // Every limit on the name it was set for, wherever the file put it; the lost ones gone.
    for (int n = 2; n <= m.NutCount; ++n) {
        const int was = placeOf(*before, m.NutName(n), true);
        ASSERT_GT(was, 0) << m.NutName(n);
        for (int d = 1; d <= m.DietCount; ++d)
            for (int b = kMin; b <= kMax; ++b)
                EXPECT_EQ(m.NutRestrict(d, b, n - 1), before->NutRestrict(d, b, was - 1)) << m.NutName(n);
    }
    EXPECT_EQ(placeOf(m, "Chloride %", true), 0);
    for (int i = 1; i <= m.IngCount; ++i) {
        const int was = placeOf(*before, m.IngName(i), false);
        for (int d = 1; d <= m.DietCount; ++d)
            for (int b = kMin; b <= kMax; ++b)
                EXPECT_EQ(m.IngRestrict(d, b, i), was > 0 ? before->IngRestrict(d, b, was) : 0.0)
                    << m.IngName(i);
    }

    // Both editors show the limits of the matrix now in force, each on its own name.
    const core::Grid& nuts = NutrientEditorWindow::instance()->editor.NUTS;
    for (const char* name : {"Crude Protein %", "Calcium %", "Sodium %", "Crude Fibre %"}) {
        const int n = placeOf(m, name, true);
        ASSERT_GT(n, 0) << name;
        EXPECT_EQ(nuts.textMatrix(n, 1), m.NutName(n));
        EXPECT_EQ(nuts.textMatrix(n, 2), showSig5(m, m.NutRestrict(1, kMin, n - 1))) << name;
        EXPECT_EQ(nuts.textMatrix(n, 3), showSig5(m, m.NutRestrict(1, kMax, n - 1))) << name;
    }
    const core::Grid& ings = IngredientRestrictionWindow::instance()->editor.GridRestrict;
    const int soy = placeOf(m, "Soybean meal 48", false);
    ASSERT_GT(soy, 0);
    EXPECT_EQ(ings.textMatrix(soy, 0), "Soybean meal 48");
    for (int d = 1; d <= m.DietCount; ++d) {
        EXPECT_EQ(ings.textMatrix(soy, 2 * d - 1), showSig5(m, m.IngRestrict(d, kMin, soy))) << d;
        EXPECT_EQ(ings.textMatrix(soy, 2 * d), showSig5(m, m.IngRestrict(d, kMax, soy))) << d;
    }

    // The diets formulated on the other matrix are as feasible as they were.
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
        << ::testing::PrintToString(s.prompter.shown());
    for (int d = 1; d <= m.DietCount; ++d) EXPECT_EQ(m.LPErrorsByDiet(d), 0) << d;
}

// The diet grids' rows follow the matrix read: each nutrient row carries the name of the nutrient in
// its place and the figures and marks that nutrient's row showed, the nutrient the file lacks has no
// row left, and Current Calc then fills every row under its own name.
TEST(MatrixFileOpenRoad, TheDietGridsRowsFollowTheNutrientsOfAnotherMatrixFile) {
    testing::FreshInstall s("matrix_file_rows");
    s.runDemoCurrentCalc();
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    const auto before = std::make_unique<DataModel>(m);
    const core::Grid current = w.grids.GridCurrFeed, calibration = w.grids.GridCalibFeed;
    const int lastRow = m.NutCount + 2;

    openReorderedMatrix(s);
    ASSERT_EQ(m.NutCount, before->NutCount - 1);

    for (const auto& [grid, was] :
         {std::pair{&w.grids.GridCurrFeed, &current}, std::pair{&w.grids.GridCalibFeed, &calibration}}) {
        SCOPED_TRACE(grid->name());
        for (int n = 2; n <= m.NutCount; ++n) {
            const int held = placeOf(*before, m.NutName(n), true) + 2;
            EXPECT_EQ(grid->textMatrix(n + 2, 0), m.NutName(n));
            for (int c = 1; c < grid->cols(); ++c) {
                EXPECT_EQ(grid->textMatrix(n + 2, c), was->textMatrix(held, c)) << m.NutName(n) << " " << c;
                EXPECT_EQ(grid->cellBackColour(n + 2, c), was->cellBackColour(held, c))
                    << m.NutName(n) << " " << c;
            }
        }
        for (int c = 0; c < grid->cols(); ++c) EXPECT_EQ(grid->textMatrix(lastRow, c), "") << c;
    }

    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
        << ::testing::PrintToString(s.prompter.shown());
    const core::Grid& grown = w.grids.GridCurrFeed;
    for (int n = 3; n <= m.NutCount; ++n) {
        EXPECT_EQ(grown.textMatrix(n + 2, 0), m.NutName(n));
        EXPECT_EQ(grown.textMatrix(n + 2, 1), dietCellText(m, n + 2, m.DietTable(1, n - 1))) << m.NutName(n);
    }
    EXPECT_EQ(grown.textMatrix(lastRow, 0), "");
}

}  // namespace
}  // namespace avistrel::ui
