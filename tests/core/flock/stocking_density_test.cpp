// The economics tab of the flock-definition window: the density sweep priced growout by growout,
// the days-between-flocks table, the density file and the daily report in the location's folder.
#include "core/flock/stocking_density.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/main_window/side_files.h"
#include "core/model/flock_economics.h"
#include "core/model/growth_run.h"
#include "support/english_texts.h"
#include "support/growth_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

struct DensityTabTest : ::testing::Test {
    testing::TempFolder folder;
    std::unique_ptr<DataModel> m = testing::englishModel();
    ScriptedPrompter prompter;
    DensityTab tab;

    void SetUp() override {
        testing::setTypicalFlock(*m, kMixed);
        m->Lingafranca(0, 1083) = "Run Current Calc First";
        m->LocationFolder = folder.path().string() + "/";
        m->LocationName = "Farm1";
        m->ChickCost = 0.35;
        tab.txtBirdNo = "12";
        tab.txtDaysOpen = "10";
        tab.txtBVal = "3.2";
        tab.TextAddcost = "0.5";
        tab.TextNoBirds = "1";
        loadDensityTab(*m, tab);
    }
};

// Each sweep row is the growout and economics of its density, priced on its own feed even when an
// optimisation left its cost behind; the density in use is put back and the best row is marked.
TEST_F(DensityTabTest, SweepRowsAreTheEconomicsOfEachDensity) {
    m->BestCost = 9.99;  // an earlier optimisation's cost per bird
    m->Density(0) = 0;
    const DensitySweep sweep = evaluateDensity(*m, tab, "42", prompter);
    ASSERT_TRUE(sweep.completed());
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_DOUBLE_EQ(m->Density(5), 0.5 + 0.35) << "a decimal comma in the added cost is read";
    EXPECT_DOUBLE_EQ(m->Density(0), 0) << "the density in use is what it was";
    EXPECT_DOUBLE_EQ(m->BestCost, 9.99);

    // One cell checked against a growout and economics of its own at 13 birds per square metre.
    auto alone = std::make_unique<DataModel>(*m);
    alone->BestCost = 0;
    alone->Density(0) = 13;
    ASSERT_EQ(RunGrowthModel(*alone).outcome, GrowthOutcome::Reached);
    CalcFlockEconomics(*alone, "42");
    EXPECT_DOUBLE_EQ(sweep.points[3].profit, alone->Density(4));
    EXPECT_EQ(tab.GridDensity.textMatrix(6, 0), "13.00 per sq. meter");
    EXPECT_EQ(tab.GridDensity.textMatrix(6, 1), FormatSig4(alone->Density(4)));
    EXPECT_EQ(tab.GridDensity.textMatrix(6, 4), FormatSig5(alone->FeedGainCalc));

    for (int k = 0; k < kDensitySweepSize; ++k) EXPECT_DOUBLE_EQ(sweep.points[k].density, 10 + k);
    int best = 0;
    for (int k = 1; k < kDensitySweepSize; ++k)
        if (sweep.points[k].profit > sweep.points[best].profit) best = k;
    EXPECT_EQ(tab.bestRow, kDensityFirstSweepRow + best);
    EXPECT_EQ(tab.GridDensity.cellBackColour(tab.bestRow, 1), kBestDensityColour);

    // The daily report: five blocks in the location's folder, one line per day grown.
    const auto report = readTextLines(folder / "Farm1Density.txt");
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report[0], "10 Birds / Sq; Meter; ");
    EXPECT_EQ(report[2].substr(0, 5), " 1 \t0");
    int blocks = 0;
    for (const std::string& line : report) blocks += line.find("Birds / Sq; Meter;") != std::string::npos;
    EXPECT_EQ(blocks, 5);

    // A change of language (a stand-in that brackets each English text) relabels the days table's
    // captions and the units after the swept densities and days, and leaves the figures; a change
    // back gives the English units again; a tab without a sweep gets no such captions.
    const Grid& g = tab.GridDensity;
    EXPECT_EQ(g.textMatrix(9, 2), "Time between Flocks");
    const std::string figure = g.textMatrix(kDensityDaysRow, 1);
    const struct {
        int row, col;
        std::string english, other;
    } units[] = {
        {kDensityFirstSweepRow, 0, "10.00 per sq. meter", "10.00< per sq. meter>"},
        {6, 0, "13.00 per sq. meter", "13.00< per sq. meter>"},
        {kDensityDaysRow, 2, "8 days", "8< days>"},
        {kDensityDaysRow + 4, 2, "12 days", "12< days>"},
    };
    for (const auto& u : units) EXPECT_EQ(g.textMatrix(u.row, u.col), u.english);
    for (int n = 0; n < kLanguageTexts; ++n) m->Lingafranca(1, n) = "<" + m->Lingafranca(0, n) + ">";
    m->Language = 1;
    labelDensityTab(*m, tab);
    const std::pair<int, int> captions[] = {{8, 1}, {9, 0}, {9, 1}, {9, 2}};
    for (const auto& [row, col] : captions) {
        EXPECT_EQ(g.textMatrix(row, col).front(), '<') << row << "," << col;
        EXPECT_EQ(g.textMatrix(row, col).back(), '>') << row << "," << col;
    }
    EXPECT_EQ(g.textMatrix(kDensityDaysRow, 1), figure);
    for (const auto& u : units) EXPECT_EQ(g.textMatrix(u.row, u.col), u.other);
    m->Language = 0;
    labelDensityTab(*m, tab);
    for (const auto& u : units) EXPECT_EQ(g.textMatrix(u.row, u.col), u.english);
    m->Language = 1;
    auto unswept = std::make_unique<DensityTab>();
    labelDensityTab(*m, *unswept);
    EXPECT_EQ(unswept->GridDensity.textMatrix(9, 0), "");
}

// The density typed is grown again alone; its birds per square metre and year are told in the
// language chosen.
TEST_F(DensityTabTest, RecalculationTellsTheBirdsPerYearInTheLanguageChosen) {
    testing::useShippedPortuguese(*m);
    for (const auto& [language, unit] :
         {std::pair{0, " birds / sq m / yr"}, std::pair{1, " aves / m² / ano"}}) {
        m->Language = language;
        ASSERT_TRUE(recalculateDensity(*m, tab, "42", prompter).completed());
        EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
        const std::string shown = tab.GridDensity.textMatrix(2, 0);
        ASSERT_GT(shown.size(), std::string(unit).size());
        EXPECT_EQ(shown.substr(shown.size() - std::string(unit).size()), unit);
        EXPECT_GT(TextToDouble(CommaToPoint(shown.substr(0, shown.size() - std::string(unit).size()))), 12)
            << shown;
    }
}

TEST_F(DensityTabTest, DaysTableFollowsTheMarketAgeRoundedUp) {
    ASSERT_TRUE(readDensityBoxes(*m, tab, true, prompter));
    const double middle = 20;  // profit per square metre and year at the calibration density
    for (const char* age : {"41.3", "42"}) {
        SCOPED_TRACE(age);
        fillDaysSweep(*m, tab, TextToDouble(age), middle);
        const double days[5] = {8, 9, 10, 11, 12};
        for (int j = 0; j < 5; ++j) {
            const double y = 365 / (42 + days[j]);
            EXPECT_EQ(tab.GridDensity.textMatrix(kDensityDaysRow + j, 2),
                      std::to_string(static_cast<int>(days[j])) + " days");
            EXPECT_EQ(tab.GridDensity.textMatrix(kDensityDaysRow + j, 1),
                      FormatSig4(middle / (365.0 / 52) * y));
            EXPECT_EQ(tab.GridDensity.textMatrix(kDensityDaysRow + j, 0), FormatSig4(y * 12));
        }
        EXPECT_EQ(tab.GridDensity.textMatrix(12, 1), FormatSig4(middle));
    }
}

TEST_F(DensityTabTest, NoSweepBeforeACurrentCalcAndAFailedGrowoutIsToldAndUndone) {
    prompter.expectMessage("Run Current Calc First");
    EXPECT_EQ(evaluateDensity(*m, tab, "", prompter).grown, 0);

    // A growth failure left by an earlier run does not stop the sweep; a real one is told.
    m->GrowthError = true;
    m->Density(0) = 7;
    m->DietTable(1, 1) = 1000;  // too little energy to grow on
    prompter.expectMessage("The flock could not be grown at 10.00 per sq. meter");
    EXPECT_EQ(evaluateDensity(*m, tab, "42", prompter).grown, 0);
    EXPECT_DOUBLE_EQ(m->Density(0), 7);
    EXPECT_DOUBLE_EQ(m->FinalAge, 42);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

// A box that holds no number of its range stops the sweep (and the save) before anything grows, is
// told by its name and range, and the record keeps what it held: an empty density box no longer sweeps
// 0 birds per square metre, and the step may not take the lowest density below 1.
TEST_F(DensityTabTest, BoxesOutOfRangeAreRefusedBeforeAnySweep) {
    m->ProgramFolder = std::string(AVISTREL_DATA_DIR) + "/";
    ASSERT_TRUE(LoadLanguage(*m).loaded);
    const struct {
        std::string DensityTab::*box;
        const char* text;
        const char* says;  // sweep
        bool saves;        // the same boxes saved (0 birds means none there)
    } cases[] = {
        {&DensityTab::txtBirdNo, "", "Nothing is typed in Birds per sq. meter. Type a number from 1 to 100.",
         true},
        {&DensityTab::txtBirdNo, "0", "In Birds per sq. meter, 0 is outside the range 1 to 100.", true},
        {&DensityTab::txtBirdNo, "-12", "In Birds per sq. meter, -12 is outside the range 1 to 100.", false},
        {&DensityTab::txtBirdNo, "abc", "In Birds per sq. meter, abc is not a number.", false},
        {&DensityTab::txtDaysOpen, "-5", "In Average Days between flocks, -5 is outside the range 0 to 365.",
         false},
        {&DensityTab::txtBVal, "2.5x", "In Value per Bird, 2.5x is not a number.", false},
        {&DensityTab::TextAddcost, "-1", "In Additional Costs per bird, -1 is outside the range 0 to 100000.",
         false},
        {&DensityTab::TextNoBirds, "6", "In Incremental No. of Birds, 6 is outside the range 0 to 5.5.",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DensityTab t = tab;
        t.*c.box = c.text;
        m->Density(1) = 9;
        m->Density(6) = 2;
        ScriptedPrompter told;
        EXPECT_EQ(evaluateDensity(*m, t, "42", told).grown, 0);
        EXPECT_EQ(recalculateDensity(*m, t, "42", told).grown, 0);
        ASSERT_EQ(told.shown().size(), 2u);
        EXPECT_EQ(told.shown()[0].rfind(c.says, 0), 0u) << told.shown()[0];
        EXPECT_EQ(t.bestRow, 0);
        EXPECT_EQ(t.GridDensity.textMatrix(kDensityFirstSweepRow, 0), "");
        EXPECT_DOUBLE_EQ(m->Density(1), 9);
        EXPECT_DOUBLE_EQ(m->Density(6), 2);
        EXPECT_FALSE(FileExists(folder / "Farm1Density.txt"));
        ScriptedPrompter saving;
        EXPECT_EQ(saveDensityTab(*m, t, saving), c.saves);
        EXPECT_EQ(saving.shown().size(), c.saves ? 0u : 1u);
    }
}

// A refused added cost is named as its box reads in the language chosen.
TEST_F(DensityTabTest, RefusedAddedCostIsNamedInTheLanguageChosen) {
    testing::useShippedPortuguese(*m);
    const struct {
        int language;
        const char* name;
    } cases[] = {{0, "Additional Costs per bird"}, {1, "Custos adicionais por ave"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        m->Language = c.language;
        DensityTab t = tab;
        t.TextAddcost = "-1";
        ScriptedPrompter told;
        EXPECT_FALSE(saveDensityTab(*m, t, told));
        ASSERT_EQ(told.shown().size(), 1u);
        EXPECT_NE(told.shown()[0].find(c.name), std::string::npos) << told.shown()[0];
    }
}

TEST_F(DensityTabTest, DensityFileIsReadBackWithTheAddedCostWithoutTheChickCost) {
    tab.txtBVal = "3.2  ";
    ASSERT_TRUE(saveDensityTab(*m, tab, prompter));
    const auto lines = readTextLines(folder / "Farm1.den");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "12  No of birds per sq meter");
    EXPECT_EQ(lines[2], "3.2 Value of average bird");
    EXPECT_EQ(lines[4], "1Incremental change");

    auto back = std::make_unique<DataModel>();
    back->LocationFolder = m->LocationFolder;
    back->LocationName = "Farm1";
    EXPECT_TRUE(DensityIn(*back).empty());
    EXPECT_DOUBLE_EQ(back->Density(1), 12);
    EXPECT_DOUBLE_EQ(back->Density(2), 10);
    EXPECT_DOUBLE_EQ(back->Density(3), 3.2);
    EXPECT_DOUBLE_EQ(back->DensityAddedCost, 0.5);
    EXPECT_DOUBLE_EQ(back->Density(6), 1);

    // Opening the window again shows the added cost as typed, not with the chick cost in it.
    back->ChickCost = 0.35;
    DensityTab again;
    loadDensityTab(*back, again);
    EXPECT_EQ(again.TextAddcost, FormatSig5(0.5));

    // Boxes left empty stand for 0, and the file written reads back so, without a message.
    tab.txtBirdNo = tab.txtDaysOpen = tab.TextNoBirds = "";
    tab.txtBVal = "  ";
    ASSERT_TRUE(saveDensityTab(*m, tab, prompter));
    EXPECT_EQ(readTextLines(folder / "Farm1.den")[0], "0  No of birds per sq meter");
    EXPECT_TRUE(DensityIn(*back).empty());
    for (const int k : {1, 2, 3, 6}) EXPECT_DOUBLE_EQ(back->Density(k), 0) << k;
    EXPECT_DOUBLE_EQ(back->DensityAddedCost, 0.5);
}

// A sweep tried and the window closed without saving the tab leaves the record as the window found
// it: the next Current Calc prices the flock at the density it had, not at the one tried. A density
// fixed with "Use a Different Density" stays, as the user was told.
TEST_F(DensityTabTest, ClosedWithoutSavingPutsBackWhatTheCommandsWrote) {
    m->Density(1) = 10;
    m->Density(2) = 7;
    m->Density(3) = 2.1;
    m->DensityAddedCost = 0.2;
    m->Density(5) = 0.55;
    m->Density(6) = 3;
    const auto before = m->Density;
    const DensityKept kept = keepDensityRecord(*m);
    ASSERT_TRUE(evaluateDensity(*m, tab, "42", prompter).completed());
    ASSERT_DOUBLE_EQ(m->Density(1), 12);
    closeDensityTab(*m, &kept);
    for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(m->Density(k), before(k)) << "element " << k;
    EXPECT_DOUBLE_EQ(m->Density(0), 0) << "no density in use was fixed";
    EXPECT_DOUBLE_EQ(m->DensityAddedCost, 0.2);

    prompter.expectInput(
        "Enter the Birds per Square Meter to be run, Enter Zero Now or Later to Remove the Value", "14");
    prompter.expectMessage("Using Current Density Equal 14.00 Calibration value is 12.00");
    useDifferentDensity(*m, tab, prompter);
    closeDensityTab(*m, &kept);
    EXPECT_DOUBLE_EQ(m->Density(0), 14) << "the density fixed stays in use";
    EXPECT_DOUBLE_EQ(m->Density(1), 10) << "the calibration density typed is not saved";
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

TEST_F(DensityTabTest, DifferentDensityStaysOnlyWhenFixed) {
    prompter.expectInput(
        "Enter the Birds per Square Meter to be run, Enter Zero Now or Later to Remove the Value", "14");
    prompter.expectMessage("Using Current Density Equal 14.00 Calibration value is 12.00");
    useDifferentDensity(*m, tab, prompter);
    closeDensityTab(*m);
    EXPECT_DOUBLE_EQ(m->Density(0), 14);

    tab.txtBirdNo = "0";
    useDifferentDensity(*m, tab, prompter);  // asks nothing
    closeDensityTab(*m);
    EXPECT_DOUBLE_EQ(m->Density(0), 0);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

}  // namespace
}  // namespace avistrel::core
