// Every grid the demo road fills shows its numbers in the separator in force: the same figures in
// both settings of the decimal comma, a point or a comma as the only difference, and nothing of
// the other separator left over.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/data/display_format.h"
#include "core/diets/nutrient_restrictions.h"
#include "core/main_window/opt_tab.h"
#include "core/matrix/matrix_editor.h"
#include "support/demo_flock.h"

namespace avistrel::core {
namespace {

using Cells = std::vector<std::string>;
using Shown = std::map<std::string, Cells>;

void take(Shown& shown, const Grid& g) {
    Cells& cells = shown[g.name()];
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) cells.push_back(g.textMatrix(r, c));
}

// The demo road in one setting: the diets opened, Current Calc, then the optimisation tab, the
// matrix editor and the nutrient restrictions opened on its results.
Shown demoRoad(int decimalComma) {
    testing::DemoFlock demo;
    EXPECT_EQ(demo.problem, "");
    DataModel& m = demo.m;
    m.DecimalComma = decimalComma;
    Gridload(m, demo.diets, demo.g, demo.form);
    loadAllDietsInOrder(m, demo.diets, demo.g, demo.form);
    EXPECT_TRUE(demo.run().completed()) << ::testing::PrintToString(demo.prompter.shown());
    std::string optDiet;
    movecurrdiet(demo.g.GridOpt, demo.g.GridCurrFeed, m, optDiet);
    MatrixEditor matrix;
    loadMatrixEditor(m, matrix, demo.g);
    NutrientEditor nutrients;
    loadNutrientEditor(m, nutrients, demo.form.textCurrDiet);

    Shown shown;
    for (const Grid* g :
         {&demo.g.GridCurrFeed, &demo.g.Gridformula, &demo.g.GridCurrTemp, &demo.g.griddiff, &demo.g.GridOpt,
          &demo.diets.Grid2, &matrix.GridImport, &matrix.GridRestrict, &nutrients.NUTS})
        take(shown, *g);
    shown["boxes"] = {demo.form.textCurrLivewt, demo.form.Text6, demo.form.TextCurrFG, demo.form.Text8,
                      demo.form.TextCostperTon};
    return shown;
}

// "39.00", ".3223", "-2.5": one number with the separator sep and digits after it.
bool numberWith(const std::string& text, char sep) {
    const std::size_t at = text.find(sep);
    if (at == std::string::npos || at + 1 >= text.size()) return false;
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    for (std::size_t i = first; i <= last; ++i) {
        const char c = text[i];
        if (!(std::isdigit(static_cast<unsigned char>(c)) || i == at || (i == first && c == '-')))
            return false;
    }
    return std::isdigit(static_cast<unsigned char>(text[at + 1]));
}

TEST(DisplayFormatGridsTest, EveryGridOfTheDemoRoadShowsTheSeparatorInForce) {
    const Shown point = demoRoad(0), comma = demoRoad(1);
    ASSERT_EQ(point.size(), comma.size());
    auto commaModel = std::make_unique<DataModel>();
    commaModel->DecimalComma = 1;
    for (const auto& [name, cells] : point) {
        const Cells& other = comma.at(name);
        ASSERT_EQ(cells.size(), other.size()) << name;
        int decimals = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_FALSE(numberWith(cells[i], ',')) << name << " cell " << i << ": " << cells[i];
            EXPECT_FALSE(numberWith(other[i], '.')) << name << " cell " << i << ": " << other[i];
            // The same figures: only the separator differs.
            EXPECT_EQ(other[i], showNumberText(*commaModel, cells[i])) << name << " cell " << i;
            if (numberWith(other[i], ',')) ++decimals;
        }
        if (name != "GridCurrTemp") {
            EXPECT_GT(decimals, 0) << name << " shows no decimal number";
        }
    }
}

}  // namespace
}  // namespace avistrel::core
