// Diet files and the reading of the feed-programme grids.
#include "core/data/diet_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "core/data/display_format.h"
#include "core/grid/grid.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel {
namespace {

using testing::TempFolder;

std::unique_ptr<DataModel> dietModel(const TempFolder& dir) {
    auto m = std::make_unique<DataModel>();
    m->setStartupDefaults();
    m->Lingafranca(0, 50) = "File Name";
    m->Lingafranca(0, 164) = "Replace the file ";
    m->Lingafranca(0, 165) = "Save as the new file ";
    const char* labels[] = {"Diet Type", "Diet Date", "Feed Cost", "Feed Weight", "Energy", "Protein"};
    for (int i = 1; i <= 18; ++i)
        m->NutShortNames(i) = i <= 6 ? labels[i - 1] : std::string("AA") + std::to_string(i - 6);
    m->LocationFolder = dir.path().string() + "/";
    m->DietFileName = "North.dts";
    return m;
}

// One text line per diet-file line.
std::string block(const std::string& name, double cost, int first) {
    std::string s = "Diet Type\t" + name + "\r\nDiet Date\t05/14/24\r\nFeed Cost\t" + std::to_string(cost) +
                    "\r\nFeed Weight\t 0.85\r\n";
    for (int n = 1; n <= 14; ++n)
        s += std::string("L") + std::to_string(n) + "\t" + std::to_string(first + n) + ".5\r\n";
    return s;
}

TEST(DietFile, WrittenDietsReadBackWithTheirDate) {
    TempFolder dir;
    auto m = dietModel(dir);
    m->DietCount = 2;
    core::Grid feed("GridCurrFeed", 18, 3);
    feed.setTextMatrix(0, 1, "Starter");
    feed.setTextMatrix(0, 2, "Grower");
    for (int k = 1; k <= 2; ++k) {
        m->DietCost(k) = 300.25 + k;
        m->DietFeedWt(k) = 0.4 * k;
        for (int n = 1; n <= 14; ++n) m->OptDietNutValue(k, n) = n == 1 ? 3000 + 100 * k : 0.1234 * n + k;
    }
    ASSERT_TRUE(WriteDietFile(*m, feed, dietFileDate()).saved());

    const std::string text = TempFolder::read(dir / "North.dts");
    EXPECT_TRUE(
        std::regex_search(text, std::regex("^Diet Type\tStarter\r\nDiet Date\t\\d\\d/\\d\\d/\\d\\d\r\n")));

    auto back = dietModel(dir);
    const DietFileResult r = LoadDietFile(*back);
    ASSERT_TRUE(r.read()) << r.message;
    EXPECT_EQ(r.dietCount, 2);
    EXPECT_EQ(back->DietCountCopy, 2);
    EXPECT_EQ(back->DietFileFlag, 1);
    EXPECT_EQ(back->DietFileLabels(1, 1), "Starter");
    EXPECT_EQ(back->DietFileLabels(2, 1), "Grower");
    EXPECT_EQ(back->DietFileLabels(2, 2), dietFileDate());
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(back->DietFileValues(k, 0), m->DietCost(k));
        EXPECT_EQ(back->DietFileValues(k, 1), m->DietFeedWt(k));
        EXPECT_EQ(back->DietFileValues(k, 2), 3000 + 100 * k);
        for (int n = 2; n <= 14; ++n)  // kept to the writer's digits
            EXPECT_NEAR(back->DietFileValues(k, n + 1), m->OptDietNutValue(k, n), 5e-5) << k << " " << n;
    }
}

// A diet grid saved as text keeps its empty cells empty: they read as 0, as ever, and show as
// nothing again, in the new layout and the older one; a cell that held 0 shows 0.
TEST(DietFile, EmptyCellsOfTheDietsComeBackEmpty) {
    TempFolder dir;
    auto m = dietModel(dir);
    m->DietCount = 2;
    core::Grid grid("GridCurrFeed", 18, 3);
    for (int r = 0; r < 18; ++r) grid.setTextMatrix(r, 1, r == 0 ? "Starter" : r == 1 ? "05/14/24" : "1.5");
    grid.setTextMatrix(0, 2, "Grower");
    grid.setTextMatrix(4, 2, "3100");
    grid.setTextMatrix(5, 2, "0");
    core::ScriptedPrompter p;
    p.expectInput("Save as the new file " + (dir / "North.dts").string(), (dir / "North.dts").string());
    ASSERT_TRUE(SaveGridAsText(*m, p, grid).saved());

    auto back = dietModel(dir);
    ASSERT_TRUE(LoadDietFile(*back).read());
    for (int v = 0; v <= 15; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(back->DietFileValues(1, v), 1.5);
        EXPECT_EQ(dietFileValueText(*back, 1, v), dietCellText(*back, v + kDietPriceRow, 1.5));
        EXPECT_EQ(back->DietFileValues(2, v), v == 2 ? 3100 : 0);
        EXPECT_EQ(dietFileValueText(*back, 2, v), v == 2   ? dietCellText(*back, v + kDietPriceRow, 3100)
                                                  : v == 3 ? dietCellText(*back, v + kDietPriceRow, 0)
                                                           : "");
    }

    // The older layout without Tabs: the value, a comma and the label; nothing before the comma is
    // an empty cell.
    std::string text = "Starter\r\n05/14/24\r\n";
    for (int row = 2; row < 18; ++row)
        text += (row == 4 ? "3100" : row == 5 ? " 0" : "") + std::string(",L\r\n");
    dir.write("North.dts", text);
    auto old = dietModel(dir);
    ASSERT_TRUE(LoadDietFile(*old).read());
    for (int v = 0; v <= 15; ++v)
        EXPECT_EQ(dietFileValueText(*old, 1, v), v == 2   ? dietCellText(*old, v + kDietPriceRow, 3100)
                                                 : v == 3 ? dietCellText(*old, v + kDietPriceRow, 0)
                                                          : "")
            << v;
}

TEST(DietFile, TheLineCountGivesTheDiets) {
    // A file cut inside a diet before the fifth loses the diets after the cut: it is refused, naming
    // its last line, and changes nothing. Blank lines at the end and lines after the fifth diet are
    // none of the diets.
    const struct {
        int lines;
        int diets;  // -1: refused
        const char* tail;
    } cases[] = {{17, -1, ""}, {36, 2, ""},  {36, 2, "\r\n\r\n"}, {40, -1, ""},
                 {90, 5, ""},  {110, 5, ""}, {0, -1, ""},         {0, -1, "\r\n"}};
    for (const auto& c : cases) {
        TempFolder dir;
        std::string text;
        for (int k = 1; k <= 7; ++k) text += block(std::string("D") + std::to_string(k), k, 10 * k);
        std::size_t end = 0;
        for (int l = 0; l < c.lines; ++l) end = text.find("\r\n", end) + 2;
        dir.write("North.dts", text.substr(0, end) + c.tail);
        auto m = dietModel(dir);
        const auto before = std::make_unique<DataModel>(*m);
        const DietFileResult r = LoadDietFile(*m);
        if (c.diets < 0) {
            EXPECT_EQ(r.status, DietFileResult::Status::Failed) << c.lines;
            EXPECT_NE(r.message.find("North.dts, line " + std::to_string(std::max(c.lines, 1))),
                      std::string::npos)
                << r.message;
            EXPECT_TRUE(*m == *before) << c.lines;
            continue;
        }
        ASSERT_TRUE(r.read()) << r.message;
        EXPECT_EQ(r.dietCount, c.diets) << c.lines;
        if (c.diets == 5) {
            EXPECT_EQ(m->DietFileValues(5, 15), 64.5);
        }
    }
}

// A file of fewer diets read after a longer one is the diet file as read: nothing of the longer
// file's later diets stays beside it (the diet window shows the diets of the file as read).
TEST(DietFile, AShorterFileReadLeavesNothingOfTheLongerOneBefore) {
    TempFolder dir;
    auto m = dietModel(dir);
    dir.write("North.dts", block("Starter", 0.3, 10) + block("Grower", 0.3, 20) + block("Finisher", 0.3, 30));
    ASSERT_TRUE(LoadDietFile(*m).read());
    dir.write("North.dts", block("Withdrawal", 0.25, 40));
    ASSERT_TRUE(LoadDietFile(*m).read());

    auto fresh = dietModel(dir);
    ASSERT_TRUE(LoadDietFile(*fresh).read());
    EXPECT_EQ(m->DietCountCopy, 1);
    EXPECT_EQ(m->DietFileLabels(1, 1), "Withdrawal");
    EXPECT_TRUE(m->DietFileLabels == fresh->DietFileLabels);
    EXPECT_TRUE(m->DietFileValues == fresh->DietFileValues);
    EXPECT_TRUE(m->DietFileEmpty == fresh->DietFileEmpty);
}

TEST(DietFile, OlderFilesWithoutTabsRead) {
    TempFolder dir;
    std::string text = "Finisher\r\n05/14/24\r\n0.31,Feed Cost\r\n1.25,Feed Weight\r\n";
    for (int n = 1; n <= 14; ++n) text += std::to_string(n) + ",5,Nutrient\r\n";
    dir.write("North.dts", text);
    auto m = dietModel(dir);
    ASSERT_TRUE(LoadDietFile(*m).read());
    EXPECT_EQ(m->DietFileFlag, 0);
    EXPECT_EQ(m->DietFileLabels(1, 1), "Finisher");
    EXPECT_EQ(m->DietFileValues(1, 0), 0.31);
    EXPECT_EQ(m->DietFileValues(1, 15), 14);
}

TEST(DietFile, AGarbledOrMissingFileChangesNothing) {
    TempFolder dir;
    auto m = dietModel(dir);
    m->DietFileLabels(1, 1) = "Kept";
    m->DietFileValues(1, 2) = 2950;
    EXPECT_EQ(LoadDietFile(*m).status, DietFileResult::Status::NotFound);

    std::string text = block("New", 1, 0) + block("Bad", 2, 0);
    text.replace(text.rfind("L14\t14.5"), 8, "L14\tlots");
    dir.write("North.dts", text);
    const auto before = std::make_unique<DataModel>(*m);
    const DietFileResult r = LoadDietFile(*m);
    EXPECT_TRUE(*m == *before) << "a block read before the fault must not stay";
    EXPECT_EQ(r.status, DietFileResult::Status::Failed);
    EXPECT_NE(r.message.find("North.dts"), std::string::npos);
    EXPECT_NE(r.message.find("36"), std::string::npos) << r.message;
    EXPECT_EQ(m->DietFileLabels(1, 1), "Kept");
    EXPECT_EQ(m->DietFileValues(1, 2), 2950);
}

// The file takes the diet file's labels; the grid keeps the captions it shows (the energy row
// named as the window names it, not as the file does).
TEST(DietFile, AGridIsSavedWithItsLabelsAndPointDecimals) {
    TempFolder dir;
    auto m = dietModel(dir);
    m->DietCount = 1;
    core::Grid g("GridCurrFeed", 18, 2);
    g.setTextMatrix(0, 1, "Starter");
    g.setTextMatrix(4, 0, "ME kcal/kg");
    g.setTextMatrix(4, 1, "3025,5");
    const std::string path = (dir / "North.dts").string();
    core::ScriptedPrompter p;
    p.expectInput("Save as the new file " + path, (dir / "Other.dts").string());
    ASSERT_TRUE(SaveGridAsText(*m, p, g).saved());
    EXPECT_EQ(m->DietFileName, "Other.dts");
    EXPECT_EQ(g.textMatrix(4, 0), "ME kcal/kg");
    EXPECT_EQ(g.textMatrix(0, 0), "");
    const std::string text = TempFolder::read(dir / "Other.dts");
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Diet Type\tStarter");
    EXPECT_NE(text.find("\r\nEnergy\t3025.5\r\n"), std::string::npos);
}

// A diet whose last formulation broke its restrictions shows a note before its price, in the
// language it was shown in: the saved file keeps the price alone, so that the diets read back, and
// a name that happens to begin with the note's word keeps it.
TEST(DietFile, ThePriceOfADietFormulatedInfeasibleIsSavedAsItsReaderTakesIt) {
    struct Case {
        const char* price;  // the price cell as the grid shows it
        double read;        // the price the file gives back
    };
    const Case cases[] = {
        {"Infeasible 0.3223", 0.3223},
        {"Infeasible 0,3223", 0.3223},
        {"Inviável 312,5", 312.5},
        {"  0.31", 0.31},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        TempFolder dir;
        auto m = dietModel(dir);
        m->Lingafranca(0, 215) = "Infeasible ";
        m->Lingafranca(1, 215) = "Inviável ";
        m->DietCount = 2;
        core::Grid grid("GridCurrFeed", 18, 3);
        grid.setTextMatrix(0, 1, "Infeasible starter");
        grid.setTextMatrix(0, 2, "Grower");
        for (int r = 3; r < 18; ++r)
            for (int k = 1; k <= 2; ++k) grid.setTextMatrix(r, k, r == 4 ? "3100" : "1.25");
        grid.setTextMatrix(kDietPriceRow, 1, c.price);
        grid.setTextMatrix(kDietPriceRow, 2, "0.3");
        core::ScriptedPrompter p;
        p.expectInput("Save as the new file " + (dir / "North.dts").string(), (dir / "North.dts").string());
        ASSERT_TRUE(SaveGridAsText(*m, p, grid).saved());
        EXPECT_EQ(grid.textMatrix(kDietPriceRow, 1), c.price) << "the grid is left as it is";

        auto back = dietModel(dir);
        const DietFileResult r = LoadDietFile(*back);
        ASSERT_TRUE(r.read()) << r.message;
        EXPECT_EQ(r.dietCount, 2);
        EXPECT_EQ(back->DietFileLabels(1, 1), "Infeasible starter");
        EXPECT_DOUBLE_EQ(back->DietFileValues(1, 0), c.read);
        EXPECT_EQ(back->DietFileEmpty(1, 0), std::string(c.price).empty());
        EXPECT_DOUBLE_EQ(back->DietFileValues(1, 2), 3100);
        EXPECT_DOUBLE_EQ(back->DietFileValues(2, 0), 0.3);
    }
}

// A feed grid with diets whose end, energy and nutrient rows are numbered by diet.
core::Grid feedGrid(int diets) {
    core::Grid g("feed", 18, 6);
    for (int k = 1; k <= diets; ++k) {
        g.setTextMatrix(2, k, std::to_string(300 + k));
        g.setTextMatrix(3, k, std::to_string(10 * k));
        g.setTextMatrix(4, k, std::to_string(3000 + 50 * k));
        for (int r = 5; r <= 17; ++r) g.setTextMatrix(r, k, std::to_string(r) + "," + std::to_string(k));
    }
    return g;
}

TEST(FeedProgramGrid, CurrentFlockReadsEndAgesOrAmountsAndStopsAtANonPositiveEnergy) {
    auto m = std::make_unique<DataModel>();
    m->FlockSex = kFemales;
    m->DietCount = 4;
    core::Grid g = feedGrid(4);
    g.setTextMatrix(4, 3, "0");
    EXPECT_EQ(ReadFeedProgramGrid(*m, 1, g, {"2.5", ""}), 2);
    EXPECT_EQ(m->DietCount, 2);
    EXPECT_EQ(m->DietEndAge(kFemales, 2), 20);
    EXPECT_EQ(m->DietTable(2, 0), 302);
    EXPECT_EQ(m->DietTable(2, 1), 3100);
    EXPECT_EQ(m->DietTable(2, 2), 5.2);
    EXPECT_EQ(m->DietTable(1, 13), 16.1);
    EXPECT_EQ(m->DietTable(1, 14), 0);  // the current grid stops at row 16
    EXPECT_EQ(m->DietTable(3, 1), 0);

    // By amount, in pounds and Mcal/kg.
    m->DietChangeBasis = 1;
    m->Units(0) = 2;
    m->Units(1) = 1;
    g.setTextMatrix(4, 1, "3.1");
    g.setTextMatrix(3, 1, "2.205");
    EXPECT_EQ(ReadFeedProgramGrid(*m, 1, g, {"5.5", ""}), 2);
    EXPECT_DOUBLE_EQ(m->DietAmount(1), 1.0);
    EXPECT_DOUBLE_EQ(m->DietTable(1, 1), 3100);

    // Nothing is read without a live-weight target.
    m->DietTable(1, 0) = -1;
    EXPECT_EQ(ReadFeedProgramGrid(*m, 1, g, {"", ""}), -1);
    EXPECT_EQ(m->DietTable(1, 0), -1);
}

TEST(FeedProgramGrid, CalibrationFlockReadsAmountsAndItsOwnDietCount) {
    auto m = std::make_unique<DataModel>();
    m->DietCount = 5;
    core::Grid g = feedGrid(3);
    // Read even when the current flock has no live-weight target.
    EXPECT_EQ(ReadFeedProgramGrid(*m, 2, g, {"", "4"}), 3);
    EXPECT_EQ(m->PhaseColumns, 3);
    EXPECT_EQ(m->DietCount, 5);
    EXPECT_EQ(m->DietAmount(3), 30);
    EXPECT_EQ(m->DietTable(1, 0), 301);
    EXPECT_EQ(m->DietTable(3, 14), 17.3);
}

}  // namespace
}  // namespace avistrel
