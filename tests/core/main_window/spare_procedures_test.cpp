// The main window's spare operations: the diet-change row, the diets from the diet file, the
// restriction file under a typed name, a comma-separated file into a grid and the diet copy by name.
#include <gtest/gtest.h>

#include <memory>

#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/formulation/restriction_file.h"
#include "core/main_window/spare_procedures.h"
#include "core/workspace/main_grids.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

// Each test gets its own model, grids, prompter and folder. Members are built in the order they
// are declared, so model must stay above m, which refers to the object it owns.
struct SpareProceduresTest : ::testing::Test {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    DataModel& m = *model;
    MainGrids g;
    ScriptedPrompter prompter;
    testing::TempFolder folder;

    void SetUp() override {
        m.DietCount = 2;
        // The operations take their wording from this table by number, so a new model needs these
        // entries before a title or a prompt can be compared.
        m.Lingafranca(0, 6) = "Open Data File";
        m.Lingafranca(0, 14) = "Diet End Age, days";
        m.Lingafranca(0, 50) = "Save File";
        m.Lingafranca(0, 164) = "Replace ";
        m.Lingafranca(0, 165) = "Create ";
        m.Lingafranca(0, 381) = "Starter";
        m.Lingafranca(0, 204) = "Grower";
        m.LocationFolder = folder.path().string() + "/";
    }
};

TEST_F(SpareProceduresTest, SwapAndDataFill) {
    double a = 1.5, b = -2;
    swap(a, b);
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, 1.5);
    // A raised flag shows that datafill clears it as well as returning phrase 6.
    m.DataFillFlags(30) = 4;
    EXPECT_EQ(datafill(m), "Open Data File");
    EXPECT_EQ(m.DataFillFlags(30), 0);
}

TEST_F(SpareProceduresTest, DietChangeRowByAgeOrByFeedWeight) {
    // The age is cut to whole days, not rounded: 21.7 is shown as " 21", with a leading space
    // where a minus sign would stand.
    m.DietEndAge(0, 1) = 21.7;
    m.DietEndAge(0, 2) = 35;
    DIETCHANGE(m, g.GridCurrFeed);
    EXPECT_EQ(g.GridCurrFeed.textMatrix(3, 0), "Diet End Age, days");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(3, 1), " 21");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(3, 2), " 35");
    // Basis 1 fills the same row 3 from the feed weights instead of the ages, and the title
    // changes with it.
    m.DietChangeBasis = 1;
    m.DietFeed(1) = 0.85;
    DIETCHANGE(m, g.GridCurrFeed);
    EXPECT_EQ(g.GridCurrFeed.textMatrix(3, 0), "Feed Wt");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(3, 1), FormatSig4(0.85));
}

TEST_F(SpareProceduresTest, FillDietsTakesTheDietFileAndTheEditedRestrictions) {
    // The first index is the diet, which becomes the grid column. Label 1 of diet 2 goes to row 0
    // and value 2 to row 4, both in column 2.
    m.DietFileLabels(2, 1) = "Grower";
    m.DietFileValues(2, 2) = 3100;
    // The limits are set only in the edit and copy tables. Finding them later in NutRestrict and
    // IngRestrict shows that filldiets carried them over, the -1 unchanged.
    m.NutRestrictEdit(2, kMin, 5) = 1.1;
    m.IngRestrictCopy(2, kMax, 3) = -1;
    m.ImpIngCount = 4;
    CurrentFlockForm form;
    filldiets(m, g.GridCurrFeed, form);
    EXPECT_EQ(m.ImpNutCount, 16);
    EXPECT_EQ(g.GridCurrFeed.textMatrix(0, 2), "Grower");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(4, 2), FormatSig4Wide(3100));
    EXPECT_EQ(m.NutRestrict(2, kMin, 5), 1.1);
    EXPECT_EQ(m.IngRestrict(2, kMax, 3), -1);
    EXPECT_TRUE(form.calcEnabled);
}

TEST_F(SpareProceduresTest, SaveTempsWritesUnderTheNameTyped) {
    const std::string path = (folder / "Northrestrict.dat").string();
    // Cancelled and too short: nothing written, the proposed name kept.
    prompter.expectInput("Create " + path, std::nullopt).expectInput("Create " + path, "a.d");
    EXPECT_TRUE(save_temps(m, prompter, "North").empty());
    EXPECT_TRUE(save_temps(m, prompter, "North").empty());
    EXPECT_EQ(m.RestrictFileName, "Northrestrict.dat");
    EXPECT_FALSE(std::filesystem::exists(path));
    // No restrictions: the four sections are empty.
    const std::string typed = (folder / "Other.dat").string();
    // The proposal is still the location's own file, since neither failed attempt changed it.
    prompter.expectInput("Create " + path, typed);
    EXPECT_EQ(save_temps(m, prompter, "North"),
              (ModelParts{ModelPart::NutrientRestrictions, ModelPart::IngredientRestrictions}));
    // Each of the four empty sections leaves one line of zeros, so the file has four lines and not
    // none.
    EXPECT_EQ(readTextLines(typed), (std::vector<std::string>(4, "0  0  0")));
    // Only the file name is kept, without the folder that was typed with it.
    EXPECT_EQ(m.RestrictFileName, "Other.dat");
    // done() shows that every expected prompt was asked, and the empty problem list that nothing
    // else was.
    EXPECT_TRUE(prompter.done() && prompter.problems().empty())
        << ::testing::PrintToString(prompter.problems());
}

TEST_F(SpareProceduresTest, CommaSeparatedFileFillsAGridWithEveryField) {
    const auto path = folder.write("flock.csv", "abc,def,ghi\r\na,,\"x,y\",last\r\n\r\nz\r\n");
    Grid grid;
    readinflock(path, grid);
    // The grid has one column more than the four fields of the widest line and one row more than
    // the three lines that hold text. The blank line takes no row, so "z" stands in row 2.
    EXPECT_EQ(grid.cols(), 5);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.textMatrix(0, 2), "ghi");
    EXPECT_EQ(grid.textMatrix(1, 0), "a");
    // An empty field keeps its column, and a comma inside quotes does not split the field. Losing
    // either rule would move "last" out of column 3.
    EXPECT_EQ(grid.textMatrix(1, 1), "");
    EXPECT_EQ(grid.textMatrix(1, 2), "x,y");
    EXPECT_EQ(grid.textMatrix(1, 3), "last");
    EXPECT_EQ(grid.textMatrix(2, 0), "z");
}

TEST_F(SpareProceduresTest, WriteDietCopiesARowIntoTheDietItsNameNames) {
    // A diet is a row in the source and a column in the target, so field 5 of row 1 ends up in row
    // 5 of column 2. The 17 source columns match target rows 0 to 16.
    Grid source("source", 3, 17, 0, 0);
    source.setTextMatrix(1, 0, "Grower");
    source.setTextMatrix(1, 5, "21.5");
    source.setTextMatrix(2, 0, "Unknown");
    writediet(m, source, 1, g.GridCurrFeed);
    EXPECT_EQ(g.GridCurrFeed.textMatrix(0, 2), "Grower");
    EXPECT_EQ(g.GridCurrFeed.textMatrix(5, 2), "21.5");
    // This is a full copy of the grid, so it does not follow what the next call writes.
    const Grid before = g.GridCurrFeed;
    writediet(m, source, 2, g.GridCurrFeed);
    // Column 0 holds the row titles. A name that matches no diet must not be treated as column 0
    // and overwrite them.
    for (int r = 0; r <= 16; ++r) EXPECT_EQ(g.GridCurrFeed.textMatrix(r, 0), before.textMatrix(r, 0));
}

}  // namespace
}  // namespace avistrel::core
