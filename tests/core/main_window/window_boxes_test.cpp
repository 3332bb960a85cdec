// The main window's boxes and the optimisation tab: diet counts held to five diets, the columns and
// rows of diets no longer in use, the calibration diets' marks, the location's optimisation options
// loaded once, and the explanations of the results.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/units.h"
#include "core/main_window/grid_events.h"
#include "core/main_window/opt_tab.h"
#include "core/main_window/window_boxes.h"
#include "core/workspace/main_grids.h"
#include "support/english_texts.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

using avistrel::testing::TempFolder;

TEST(WindowBoxes, DietCountsAreHeldToTheFiveDietsTheTablesHold) {
    struct Step {
        const char* box;
        int bar;
        int count;
    };
    for (const Step& s : {Step{"3", -1, 4}, Step{"5", -1, 5}, Step{"1", 1, 1}, Step{"2", 1, 1},
                          Step{"", -1, 1}, Step{"6", 0, 5}})
        EXPECT_EQ(stepDietCount(s.box, s.bar), s.count) << s.box << " " << s.bar;

    struct Typed {
        const char* box;
        std::optional<int> count;
    };
    for (const Typed& t : {Typed{"6", 5}, Typed{"9999999", 5}, Typed{"0", 1}, Typed{"-2", 1}, Typed{"3.9", 3},
                           Typed{" 4", 4}, Typed{"", std::nullopt}, Typed{"x", std::nullopt}})
        EXPECT_EQ(dietCountOf(t.box), t.count) << t.box;
}

// A target left by the user goes into the report only when its value changed: not for the same
// value written otherwise, nor for a text the box refused (it holds its old value again), nor before a
// report is under way. The report writes the target as the box took it, in either language.
TEST(WindowBoxes, TheReportTakesATargetOnlyWhenItsValueChanged) {
    auto m = avistrel::testing::englishModel();
    avistrel::testing::useShippedPortuguese(*m);
    m->ReportText = "run\n";
    const struct {
        int language;
        int decimalComma;
        bool ageTarget;
        const char* held;
        const char* taken;
        const char* line;  // nullptr: nothing for the report
    } cases[] = {
        {1, 1, false, "2,800", "2,8", nullptr},
        {1, 1, false, "2,8", "2,8", nullptr},  // "2.800" refused: the box holds 2,8 again
        {1, 1, false, "2,8", "2,75", "Nova meta de peso vivo: 2,75\t"},
        {1, 1, false, "", "2,75", "Nova meta de peso vivo: 2,75\t"},
        {1, 1, false, "2,8", "", nullptr},
        {1, 1, true, "42", "42,0", nullptr},
        {1, 1, true, "42", "40", "Nova meta de idade: 40\t"},
        {0, 0, false, "2.800", "2.8", nullptr},
        {0, 0, false, "2.8", "2.75", "New live weight target: 2.75\t"},
        {0, 0, true, "38.5", "39", "New age target: 39\t"},
        {0, 0, true, "39", "39.00", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " -> " + c.taken);
        m->Language = c.language;
        m->DecimalComma = c.decimalComma;
        const std::optional<std::string> line = targetReportLine(*m, c.ageTarget, c.held, c.taken);
        if (c.line)
            EXPECT_EQ(line, std::optional<std::string>(c.line));
        else
            EXPECT_EQ(line, std::nullopt);
    }
    m->ReportText.clear();
    EXPECT_EQ(targetReportLine(*m, false, "2,8", "2,75"), std::nullopt) << "no report under way";
}

TEST(WindowBoxes, FewerCurrentDietsEmptyTheColumnsAboveAndStayEmpty) {
    auto m = avistrel::testing::englishModel();
    m->NutCount = 18;
    Grid feed("GridCurrFeed", 124, 7, 1, 1);
    for (int r = 0; r <= 30; ++r)
        for (int c = 0; c <= 5; ++c) feed.setTextMatrix(r, c, "v");
    clearDietColumnsAbove(feed, *m, 3);
    EXPECT_EQ(feed.textMatrix(0, 3), "v");
    EXPECT_EQ(feed.textMatrix(0, 4), "");
    EXPECT_EQ(feed.textMatrix(22, 5), "");
    EXPECT_EQ(feed.textMatrix(23, 5), "v") << "rows past NutCount + 4 stay";
    EXPECT_EQ(feed.textMatrix(22, 0), "v");
    clearDietColumnsAbove(feed, *m, 5);
    EXPECT_EQ(feed.textMatrix(0, 4), "");
}

// The programme ends with its last diet that holds an energy: the empty diets after it go, count and
// columns; a diet left empty before it stays one, and so does a programme with no energy at all. A
// diet formulated to an energy of 0 (Run LP on a diet asked nothing) is one of the programme.
TEST(WindowBoxes, TheProgrammeEndsWithItsLastDietThatHoldsAnEnergy) {
    const struct {
        const char* energies;  // of diets 1..4, "-" for none
        int count;
    } cases[] = {{"3000 3100 3200 3300", 4}, {"3000 - - -", 1}, {"3000 - 3200 -", 3}, {"- - - -", 4},
                 {"0 3100 - -", 2},          {"3000 0 - -", 2}, {"0 0 1014.1 0", 4}};
    for (const auto& c : cases) {
        auto m = avistrel::testing::englishModel();
        m->NutCount = 18;
        m->DietCount = 4;
        Grid feed("GridCurrFeed", 124, 7, 1, 1);
        std::istringstream energies(c.energies);
        for (int k = 1; k <= 4; ++k) {
            std::string energy;
            energies >> energy;
            feed.setTextMatrix(0, k, "Diet " + std::to_string(k));
            if (energy != "-") feed.setTextMatrix(4, k, energy);
        }
        EXPECT_EQ(endProgrammeAtItsLastDiet(feed, *m), c.count != 4) << c.energies;
        EXPECT_EQ(m->DietCount, c.count) << c.energies;
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(feed.textMatrix(0, k), k <= c.count ? "Diet " + std::to_string(k) : "")
                << c.energies << ", diet " << k;
    }
}

TEST(WindowBoxes, CalibrationDietsMarkTheCellsCalibrationNeeds) {
    auto m = avistrel::testing::englishModel();
    Grid calib("GridCalibFeed", 124, 7, 1, 1);
    calib.setCellBackColour(5, 5, kCalibrationNeedsColour);
    calib.setTextMatrix(4, 2, "100");
    m->PhaseColumns = 3;
    markCalibrationDiets(calib, *m);
    for (int r : {3, 4, 5, 8}) {
        EXPECT_EQ(calib.cellBackColour(r, 3), kCalibrationNeedsColour) << r;
        EXPECT_EQ(calib.cellBackColour(r, 4), kDefaultColour) << r;
    }
    EXPECT_EQ(calib.cellBackColour(6, 1), kDefaultColour);
    EXPECT_EQ(calib.cellBackColour(5, 5), kDefaultColour) << "a diet no longer calibrated loses its mark";
    EXPECT_EQ(calib.textMatrix(4, 2), "0");
}

// A started model with the two current diets of a location.
std::unique_ptr<DataModel> withDiets(MainGrids& g) {
    auto m = avistrel::testing::englishModel();
    m->NutName(2) = "Energy";
    m->NutName(3) = "Protein";
    m->DietCount = 2;
    for (int k = 1; k <= 2; ++k) {
        g.GridCurrFeed.setTextMatrix(1, k, "06/01/25");
        g.GridCurrFeed.setTextMatrix(3, k, k == 1 ? "0.3" : "1.6");
        m->NutRestrict(k, kMin, 1) = 3000 + 100 * k;
        m->NutRestrict(k, kMin, 2) = 23 - k;
    }
    return m;
}

TEST(OptimisationTab, TheLocationsOptionsAreLoadedOnceWithTheCurrentDiets) {
    TempFolder folder;
    MainGrids g;
    auto m = withDiets(g);
    m->LocationFolder = folder.path().string() + "/";
    m->DietChangeBasis = 1;  // by amount: the change point is the feed amount
    std::string optDiets = "2";

    // Without an options file the grid gets its headers only.
    EXPECT_EQ(loadOptimisationOptions(g.GridOpt, g.GridCurrFeed, *m, "North", optDiets).outcome,
              OptionsLoad::DefaultHeaders);
    EXPECT_EQ(g.GridOpt.textMatrix(2, 1), "Energy");
    EXPECT_EQ(g.GridOpt.textMatrix(1, 3), "");

    Grid saved(g.GridOpt);
    saved.setTextMatrix(1, 4, "0.2");
    saved.setTextMatrix(1, 5, "0.5");
    saved.setTextMatrix(2, 4, "2900");
    saved.setTextMatrix(2, 5, "3300");
    folder.write("My North.opd", saved.saveText());
    folder.write("MyNorth.opd", saved.saveText());
    const OptionsLoadResult loaded =
        loadOptimisationOptions(g.GridOpt, g.GridCurrFeed, *m, "My North", optDiets);
    EXPECT_EQ(loaded.outcome, OptionsLoad::Loaded) << loaded.message;
    EXPECT_TRUE(loaded.startValuesSet);
    EXPECT_EQ(g.GridOpt.textMatrix(2, 5), "3300");
    EXPECT_EQ(g.GridOpt.textMatrix(4, 3), "1.6") << "the second diet's feed amount";
    EXPECT_EQ(g.GridOpt.textMatrix(5, 3), "3200");
    EXPECT_EQ(g.GridOpt.textMatrix(6, 3), FormatSig4(21));

    // Edits made since stay when the tab opens again.
    g.GridOpt.setTextMatrix(2, 5, "3250");
    EXPECT_EQ(loadOptimisationOptions(g.GridOpt, g.GridCurrFeed, *m, "My North", optDiets).outcome,
              OptionsLoad::AlreadyHeld);
    EXPECT_EQ(g.GridOpt.textMatrix(2, 5), "3250");

    // A file that holds less than the whole table leaves the grid as it is.
    MainGrids fresh;
    folder.write("Short.opd", "a\tb\r\n");
    EXPECT_EQ(loadOptimisationOptions(fresh.GridOpt, g.GridCurrFeed, *m, "Short", optDiets).outcome,
              OptionsLoad::Failed);
    EXPECT_EQ(fresh.GridOpt.rows(), 16);
}

TEST(OptimisationTab, RangesFollowTheDecimalSeparatorAndUnusedDietsAreGreyed) {
    MainGrids g;
    auto m = withDiets(g);
    g.GridOpt.setTextMatrix(1, 4, "0.15");
    g.GridCurrFeed.setTextMatrix(9, 3, "1,2");
    checkoptcomma(g.GridOpt, g.GridCurrFeed, *m);
    EXPECT_EQ(m->DecimalComma, 1);
    EXPECT_EQ(g.GridOpt.textMatrix(1, 4), "0,15");

    markOptDietRows(g.GridOpt, 3, false);
    EXPECT_EQ(g.GridOpt.cellBackColour(9, 5), kDefaultColour);
    EXPECT_EQ(g.GridOpt.cellBackColour(10, 0), kButtonFace);
    EXPECT_EQ(g.GridOpt.cellBackColour(15, 5), kButtonFace);
    markOptDietRows(g.GridOpt, 4, true);
    EXPECT_EQ(g.GridOpt.cellBackColour(12, 3), kDefaultColour);
    EXPECT_EQ(g.GridOpt.cellBackColour(13, 3), kButtonFace);
}

TEST(WindowBoxes, ExplanationsOfAThinnedFlockListEveryCatch) {
    auto m = avistrel::testing::englishModel();
    for (int n : {125, 147, 268, 387, 389}) m->Lingafranca(0, n) = "T" + std::to_string(n) + " ";
    m->DietCount = 2;
    m->FlockSex = kMixed;
    m->DietEndAge(kMixed, 1) = 10;
    m->DietEndAge(kMixed, 2) = 38.5;
    m->ThinType = 2;
    m->NumThin = 1;
    m->FlockTarget(1) = 30.25;
    m->FinalAge = 41;
    m->ThinLiveWt(1, kMixed) = 1.5;
    m->FinalWeight = 2.9;
    m->MarketDay = 41;
    m->BodyWeight(kMales, 0) = 40;
    m->BodyWeight(kFemales, 0) = 40;
    m->BodyWeight(kMales, 41) = 3200;
    m->BodyWeight(kFemales, 41) = 2600;

    const std::string ages = dietChangeAgesText(*m);
    EXPECT_NE(ages.find("T147 2 Change 38.5"), std::string::npos) << ages;
    EXPECT_NE(ages.find("  1  T268  30.3"), std::string::npos) << ages;
    EXPECT_NE(ages.find("  2  T268  41"), std::string::npos) << ages;

    const std::vector<std::string> weights = liveWeightTexts(*m);
    ASSERT_EQ(weights.size(), 2u);
    EXPECT_NE(weights[0].find("1T268 1.5"), std::string::npos) << weights[0];
    EXPECT_NE(weights[0].find("2T268 2.9"), std::string::npos) << weights[0];
    EXPECT_NE(weights[1].find("3.2"), std::string::npos) << weights[1];
    EXPECT_NE(weights[1].find("69.76 grams per day"), std::string::npos) << weights[1];

    m->EnergyEaten = 12000;
    EXPECT_EQ(feedToGainText(*m, "3", "1.5").rfind("T125 4000  Cost per 1000 Kcal is 0.1250", 0), 0u)
        << feedToGainText(*m, "3", "1.5");
    EXPECT_EQ(feedToGainText(*m, "0", "1.5").rfind("T125 0 ", 0), 0u) << "no weight: no energy per weight";
}

}  // namespace
}  // namespace avistrel::core
