// The enzyme top-off: the enzyme's limits parked in ingredient row 0 and put back, the doses, the
// restriction file while it is on, and Current Calc with and without it.
#include <gtest/gtest.h>

#include "core/data/display_format.h"
#include "core/data/number_text.h"
#include "core/data/units.h"
#include "core/diets/enzyme_top_off.h"
#include "core/formulation/restriction_file.h"
#include "support/current_calc_fixture.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

using testing::CurrentCalcFixture;

constexpr int kEnzyme = testing::kFixturePhytase;  // an additive added to the fixture's matrix
constexpr int kOtherEnzyme = 7;                    // limestone stands in for a second one

struct EnzymeTopOffTest : ::testing::Test, CurrentCalcFixture {
    EnzymeSetUp s;

    void SetUp() override {
        testing::addFixturePhytase(m);
        for (int d = 1; d <= 3; ++d) m.IngRestrict(d, kMax, kOtherEnzyme) = 3;
    }

    void choose(int ingredient, const char* dose) {
        s = EnzymeSetUp{};
        loadEnzymeSetUp(m, s);
        s.TextNumber = std::to_string(ingredient);
        for (int k = 1; k <= 5; ++k) s.TextDose[k] = dose;
        ASSERT_TRUE(enzymeOkAndClose(m, s, kLeastCost, prompter));
    }
};

TEST_F(EnzymeTopOffTest, OnParksTheEnzymesLimitsSwitchAndOffPutThemBack) {
    choose(kEnzyme, "0.05");
    EXPECT_TRUE(m.EnzymeAddOn);
    EXPECT_EQ(m.OptFixed(kEnzymeOptSlot), kEnzymeOptOn);
    for (int d = 1; d <= 5; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(m.IngRestrict(d, kMin, kEnzyme), 0);
        EXPECT_EQ(m.IngRestrict(d, kMax, kEnzyme), -1);
        EXPECT_EQ(m.IngRestrict(d, kMin, 0), d <= 3 ? 0.01 * d : 0);
        EXPECT_EQ(m.IngRestrict(d, kMax, 0), d <= 3 ? 0.2 : 0);
        EXPECT_EQ(m.EnzymeDoseOn(d), 1);
        EXPECT_EQ(m.EnzymeDose(d), 0.05);
    }
    EXPECT_EQ(enzymeNotice(m), "Top Addition of Phytase is ON");
    EXPECT_EQ(enzymeButtonCaption(m), "Enzyme Turn OFF");

    // Switching: the first gets its limits back, the second is parked.
    choose(kOtherEnzyme, "0.05");
    EXPECT_EQ(m.IngRestrict(2, kMin, kEnzyme), 0.02);
    EXPECT_EQ(m.IngRestrict(2, kMax, kEnzyme), 0.2);
    EXPECT_EQ(m.IngRestrict(2, kMax, kOtherEnzyme), -1);
    EXPECT_EQ(m.IngRestrict(2, kMax, 0), 3);

    // The box emptied keeps the enzyme on; a number past the matrix is refused and changes nothing.
    s = EnzymeSetUp{};
    loadEnzymeSetUp(m, s);
    EXPECT_EQ(s.TextNumber, "7");
    s.TextNumber = "";
    ASSERT_TRUE(enzymeOkAndClose(m, s, kLeastCost, prompter));
    EXPECT_EQ(m.EnzymeIng, kOtherEnzyme);
    EXPECT_TRUE(m.EnzymeAddOn);
    const auto before = m.IngRestrict;
    loadEnzymeSetUp(m, s);
    for (const char* number : {"9", "101", "40000", "abc", "8x"}) {
        s.TextNumber = number;
        prompter.expectMessage(std::string("Ingredient number ") + number +
                               " is not in the matrix: enter 1 to 8, or 0 to turn the enzyme off.");
        EXPECT_FALSE(enzymeOkAndClose(m, s, kLeastCost, prompter));
        EXPECT_EQ(m.EnzymeIng, kOtherEnzyme);
        EXPECT_EQ(m.IngRestrict, before);
    }

    // The diet count changed while on: cancelling still gives every diet its limits back.
    m.DietCount = 2;
    enzymeCancel(m, s);
    EXPECT_FALSE(m.EnzymeAddOn);
    EXPECT_EQ(m.EnzymeIng, 0);
    EXPECT_EQ(m.OptFixed(kEnzymeOptSlot), 0);
    for (int d = 1; d <= 5; ++d) EXPECT_EQ(m.IngRestrict(d, kMax, kOtherEnzyme), d <= 3 ? 3 : 0) << d;
    EXPECT_EQ(enzymeNotice(m), std::nullopt);
    EXPECT_EQ(enzymeButtonCaption(m), "Enzyme Top Off");
    EXPECT_TRUE(prompter.problems().empty()) << ::testing::PrintToString(prompter.problems());
}

// A dose box that holds no dose of its range stops both OK and "dosed the same", changing nothing.
TEST_F(EnzymeTopOffTest, ADoseThatIsNoDoseIsRefusedAndChangesNothing) {
    choose(kEnzyme, "0.05");
    const struct {
        const char* dose;
        const char* says;
    } cases[] = {
        {"abc",
         "In Dose for Diet 2 (% of diet), abc is not a number. Type a number from 0 to 100; the value "
         "stays as it was."},
        {"-0.1",
         "In Dose for Diet 2 (% of diet), -0.1 is outside the range 0 to 100. The value stays as it "
         "was."},
        {"150",
         "In Dose for Diet 2 (% of diet), 150 is outside the range 0 to 100. The value stays as it "
         "was."},
        {"0,1x",
         "In Dose for Diet 2 (% of diet), 0,1x is not a number. Type a number from 0 to 100; the "
         "value stays as it was."},
    };
    for (const auto& c : cases) {
        for (const bool same : {false, true}) {
            loadEnzymeSetUp(m, s);
            s.TextNumber = std::to_string(kEnzyme);
            s.TextDose[2] = c.dose;
            prompter.expectMessage(c.says);
            if (same)
                EXPECT_FALSE(enzymeDosedTheSame(m, s, prompter)) << c.dose;
            else
                EXPECT_FALSE(enzymeOkAndClose(m, s, kLeastCost, prompter)) << c.dose;
            for (int d = 1; d <= 5; ++d) EXPECT_EQ(m.EnzymeDose(d), 0.05) << c.dose << " " << d;
            EXPECT_TRUE(m.EnzymeAddOn);
        }
    }
    // An empty box is no dose for its diet; a dose in range is taken.
    loadEnzymeSetUp(m, s);
    s.TextDose[2] = "";
    s.TextDose[3] = "0.2";
    ASSERT_TRUE(enzymeOkAndClose(m, s, kLeastCost, prompter));
    EXPECT_EQ(m.EnzymeDoseOn(2), 0);
    EXPECT_EQ(m.EnzymeDose(3), 0.2);
    EXPECT_TRUE(prompter.done() && prompter.problems().empty())
        << ::testing::PrintToString(prompter.problems());
}

TEST_F(EnzymeTopOffTest, ZeroTurnsItOffAndGivenCostsAreTold) {
    choose(kEnzyme, "0.05");
    s = EnzymeSetUp{};
    loadEnzymeSetUp(m, s);
    s.TextNumber = "0";
    prompter.expectMessage(
        "The Program leaves the Enzyme Enhanced Nutrient Values on the Window.  Click on 'Open Diets' button "
        "to "
        "return to the original values");
    ASSERT_TRUE(enzymeOkAndClose(m, s, kGivenCosts, prompter));
    EXPECT_TRUE(prompter.done() && prompter.problems().empty());
    EXPECT_FALSE(m.EnzymeAddOn);
    EXPECT_EQ(m.IngRestrict(1, kMin, kEnzyme), 0.01);
    EXPECT_EQ(m.IngRestrict(1, kMax, kEnzyme), 0.2);
    for (int d = 1; d <= 5; ++d) EXPECT_EQ(m.EnzymeDoseOn(d), 0);
}

TEST_F(EnzymeTopOffTest, DosedTheSameAsksForTheLargerDosesOnly) {
    const char* doses[] = {"", "0.05", "0.1", "0.1"};
    for (int k = 1; k <= 3; ++k) s.TextDose[k] = doses[k];
    prompter.expectYesNo("Is this the right dose  " + FormatSig4(0.05), false)
        .expectYesNo("Is this the right dose  " + FormatSig4(0.1), true);
    enzymeDosedTheSame(m, s, prompter);
    EXPECT_TRUE(prompter.done() && prompter.problems().empty()) << ::testing::PrintToString(prompter.shown());
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(m.EnzymeDose(d), 0.1);
    EXPECT_EQ(s.TextDose[1], FormatSig5(0.1));
}

TEST_F(EnzymeTopOffTest, ListOffersTheEnzymesOfTheMatrix) {
    toggleEnzymeList(m, s);
    EXPECT_TRUE(s.listShown);
    EXPECT_EQ(s.GridNames.textMatrix(0, 0), "8");
    EXPECT_EQ(s.GridNames.textMatrix(1, 0), "");
    enzymeListDoubleClick(m, s, 0);
    EXPECT_EQ(s.TextNumber, "8");
    EXPECT_EQ(s.TextName, "Phytase");
}

TEST_F(EnzymeTopOffTest, RestrictionFileKeepsTheEnzymesOwnLimitsWhileItIsOn) {
    testing::TempFolder folder;
    const auto path = folder / "restrict.dat";
    choose(kEnzyme, "0.05");
    writeRestrictionFile(path, m, m.NutRestrict, false);
    choose(0, "");
    const auto off = m.IngRestrict;
    m.RestrictFileName = "restrict.dat";
    m.LocationFolder = folder.path().string() + "/";
    ASSERT_TRUE(LoadRestrictions(m).found);
    for (int d = 1; d <= 5; ++d)
        for (int i = 1; i <= kEnzyme; ++i)
            for (int kind = kMin; kind <= kMax; ++kind) EXPECT_EQ(m.IngRestrict(d, kind, i), off(d, kind, i));
}

TEST_F(EnzymeTopOffTest, CurrentCalcAddsTheEnzymeOnTopOnlyWhileItIsOn) {
    ASSERT_TRUE(run().completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_NEAR(m.IngInclusion(2, kEnzyme), 0.02, 1e-6) << "formulated at its minimum";
    const double costWithout = m.DietCost(2);

    // On, but not put on top for this run: the enzyme is only left out of the formula.
    choose(kEnzyme, "0.05");
    prompter.expectYesNo("Add Phytase on top of the diets?", false);
    ASSERT_TRUE(run().completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_EQ(m.IngInclusion(2, kEnzyme), 0) << "left out of the linear programme";
    const double costLeftOut = m.DietCost(2);
    const double energyLeftOut = m.DietTable(2, 1);
    EXPECT_LT(costLeftOut, costWithout);

    // On top: its dose brings its nutrients and its price.
    prompter.expectYesNo("Add Phytase on top of the diets?", true);
    ASSERT_TRUE(run().completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_EQ(m.IngInclusion(2, kEnzyme), 0);
    EXPECT_NEAR(m.DietCost(2) - costLeftOut, ConvertFeedAmount(m, 1, 20 * 0.05 / 1000), 1e-9);
    EXPECT_NEAR(m.DietTable(2, 1) - energyLeftOut, 50000 * 0.05 / 100, 1e-6);

    // Off: the enzyme competes again within its own limits.
    choose(0, "");
    ASSERT_TRUE(run().completed());
    EXPECT_NEAR(m.IngInclusion(2, kEnzyme), 0.02, 1e-6);
    EXPECT_NEAR(m.DietCost(2), costWithout, 1e-9);
    EXPECT_TRUE(prompter.done() && prompter.problems().empty());
}

// Shown afresh over boxes typed and not saved, the set-up shows what is in force: the enzyme on
// with its doses, or, with none on, empty boxes.
TEST_F(EnzymeTopOffTest, LoadedAgainOverTypedBoxesShowsWhatIsInForce) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        if (on) choose(kEnzyme, "0.05");
        s.TextNumber = std::to_string(kOtherEnzyme);
        s.TextName = "typed";
        for (int k = 1; k <= 5; ++k) s.TextDose[k] = "0.2";
        loadEnzymeSetUp(m, s);
        EXPECT_EQ(s.TextNumber, on ? std::to_string(kEnzyme) : "");
        EXPECT_EQ(s.TextName, on ? m.IngName(kEnzyme) : "");
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(s.TextDose[k], on ? showSig5(m, 0.05) : "") << k;
    }
}

}  // namespace
}  // namespace avistrel::core
