// The growth-calibration numbers dialog and the observed-weights dialog: what they show, read and
// store, and the fit following the observed weights.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/breeds.h"
#include "core/data/language.h"
#include "core/data/units.h"
#include "core/requirements/calib_numbers.h"
#include "core/requirements/observed_weights.h"
#include "support/demo_calibration.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"

namespace avistrel {
namespace {

using core::CalibNumbersDialog;
using core::Grid;

std::unique_ptr<DataModel> started() {
    auto m = std::make_unique<DataModel>();
    m->setStartupDefaults();
    m->ProgramFolder = AVISTREL_DATA_DIR "/";
    EXPECT_TRUE(LoadLanguage(*m).loaded);
    LoadBreeds(*m);
    return m;
}

TEST(CalibNumbersDialog, ShowsCopiesStoresAndLoadsTheBreeds) {
    auto m = started();
    const double males[4] = {42.85, 0.9057, 5.139, 0.0588}, females[4] = {38.6, 0.80612345, 4.6172, 0.0635};
    for (int i = 0; i <= 3; ++i) {
        m->GrowthParam(1, i) = males[i];
        m->GrowthParam(2, i) = females[i];
    }
    m->MaintAdj(1) = 0.0512345;
    m->MaintAdj(2) = 0.04;
    CalibNumbersDialog d;
    core::CalibnoFormLoad(d, *m);
    // Five decimals always (the "#.####0" pattern), a fraction with its 0 before the point.
    EXPECT_EQ(core::CalibnoCopyAll(*m, d),
              "Sex\tInitial Wt, g\tTime Effect\tMax Wt, kg\tLinear Growth\tExponential Growth\n"
              "Males\t42.85000\t0.90570\t5.13900\t0.05880\t" +
                  FormatSig5(0.0512345) +
                  "\n"
                  "Females\t38.60000\t0.80612\t4.61720\t0.06350\t" +
                  FormatSig5(0.04));

    // A box holding no number of its range is named with its range, and nothing is stored.
    const struct {
        std::string CalibNumbersDialog::*box;
        const char* text;
        const char* says;
    } refused[] = {
        {&CalibNumbersDialog::Text6, "x",
         "In B3 (Females), x is not a number. Type a number from 0.00001 to 10; the value stays as it was."},
        {&CalibNumbersDialog::Text1, "-0.9", "In B1 (Males), -0.9 is outside the range 0.01 to 10."},
        {&CalibNumbersDialog::TextWtFem, "0",
         "In B0, start weight in g (Females), 0 is outside the range 0.1 to 1000."},
        {&CalibNumbersDialog::TextDigestM, "-1",
         "In Maintenance adjustment (Males), -1 is outside the range -0.99 to 10."},
        {&CalibNumbersDialog::Text5, "", "Nothing is typed in B2 (Females)."},
    };
    for (const auto& c : refused) {
        CalibNumbersDialog typed = d;
        typed.*c.box = c.text;
        const auto kept = m->GrowthParam;
        core::ScriptedPrompter told;
        EXPECT_FALSE(core::CalibnoSave(typed, *m, told)) << c.text;
        ASSERT_EQ(told.shown().size(), 1u) << c.text;
        EXPECT_EQ(told.shown()[0].rfind(c.says, 0), 0u) << told.shown()[0];
        EXPECT_EQ(m->GrowthParam, kept) << c.text;
        EXPECT_EQ(m->MaintAdj(1), 0.0512345) << c.text;
    }

    // Save takes the boxes as numbers and sets the day-0 weights.
    d.TextWtMales = "44";
    d.TextWtFem = "40";
    d.TextDigestM = "0.07";
    m->FlockSex = kMixed;
    core::ScriptedPrompter quiet;
    EXPECT_TRUE(core::CalibnoSave(d, *m, quiet));
    EXPECT_TRUE(quiet.shown().empty());
    EXPECT_EQ(m->GrowthParam(1, 0), 44);
    EXPECT_EQ(m->GrowthParam(2, 3), 0.0635);
    EXPECT_EQ(m->MaintAdj(1), 0.07);
    EXPECT_EQ(m->BodyWeight(0, 0), 42);
    EXPECT_EQ(m->BodyWeight(1, 0), 44);
    EXPECT_EQ(m->BodyWeight(2, 0), 40);

    m->BreedMale = 2;
    m->BreedFemale = 3;
    const std::string question = "Your Breeds were: " + m->BreedNames(2) + " and " + m->BreedNames(3);
    core::ScriptedPrompter no;
    no.expectYesNo(question, false);
    const CalibNumbersDialog before = d;
    EXPECT_FALSE(core::CalibnoLoadBreed(d, *m, no));
    EXPECT_EQ(core::CalibnoCopyAll(*m, d), core::CalibnoCopyAll(*m, before));
    core::ScriptedPrompter yes;
    yes.expectYesNo(question, true);
    EXPECT_TRUE(core::CalibnoLoadBreed(d, *m, yes));
    EXPECT_EQ(d.Text1, "0" + formatNumber(m->BreedParams(1, 1, 2), "#.####0"));
    EXPECT_EQ(d.Text6, "0" + formatNumber(m->BreedParams(3, 2, 3), "#.####0"));
    EXPECT_EQ(d.TextDigestM, "0");
    EXPECT_EQ(d.TextDigestF, "0");
    EXPECT_EQ(m->MaintAdj(1), 0.07);  // only the boxes changed
}

Grid observationGrid(const char* rows[][4], int n) {
    Grid g("Grid1", 101, 5, 1, 1);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < 4; ++c) g.setTextMatrix(r + 1, c, rows[r][c]);
    return g;
}

// With Portuguese chosen a refused box is named in Portuguese, its value and its sex alike.
TEST(CalibNumbersDialog, NamesARefusedBoxInTheLanguageChosen) {
    auto m = started();
    testing::useShippedPortuguese(*m);
    m->Language = 1;
    CalibNumbersDialog d;
    core::CalibnoFormLoad(d, *m);
    d.TextWtMales = "0";
    core::ScriptedPrompter told;
    EXPECT_FALSE(core::CalibnoSave(d, *m, told));
    ASSERT_EQ(told.shown().size(), 1u);
    EXPECT_EQ(told.shown()[0].rfind("Em B0, peso inicial em g (Machos), 0 está fora da faixa", 0), 0u)
        << told.shown()[0];
}

TEST(ObservedWeightsDialog, ReadsRowsToTheFirstWithoutAnAgeAndFillsTheMixedColumn) {
    auto m = started();
    const char* rows[][4] = {{"7", "", "0.19", "0.17"},
                             {"21,4", "", "0.95", "0.85"},
                             {"35.5", "", "", "2.0"},
                             {"0.5", "", "3.1", "2.7"},
                             {"49", "", "3.5", "3.0"}};
    // A mixed flock gets the mean of the sexes while a row has a male weight.
    Grid g = observationGrid(rows, 5);
    m->FlockSex = kMixed;
    core::CalibWtsSave(g, *m);
    EXPECT_EQ(g.textMatrix(1, 1), "0.18");
    EXPECT_EQ(g.textMatrix(2, 1), "0.9");
    EXPECT_EQ(g.textMatrix(3, 1), "");
    EXPECT_EQ(m->ObservedCount, 3);  // an age of 0.5 ends the table
    EXPECT_EQ(m->ObservedAge(2), 21);
    EXPECT_EQ(m->ObservedAge(3), 36);  // a half to the even day
    EXPECT_EQ(m->ObservedWeights(kMixed, 2), 0.9);
    EXPECT_EQ(m->ObservedWeights(kMales, 3), 0);
    EXPECT_EQ(m->ObservedWeights(kFemales, 3), 2.0);

    // Reopened, the dialog shows what was saved, the mixed column included.
    Grid shown("Grid1", 20, 5, 1, 1);
    core::CalibWtsFormLoad(shown, *m);
    EXPECT_EQ(shown.textMatrix(0, 0), langText(*m, 14));
    EXPECT_EQ(shown.textMatrix(0, 3), langText(*m, 161));
    EXPECT_EQ(shown.textMatrix(2, 0), "21");
    EXPECT_EQ(shown.textMatrix(1, 1), "0.18");
    EXPECT_EQ(shown.textMatrix(4, 0), "");
    EXPECT_EQ(shown.colWidth(1), 1200);

    // A male flock's mixed column stays as typed.
    Grid male = observationGrid(rows, 2);
    m->FlockSex = kMales;
    core::CalibWtsSave(male, *m);
    EXPECT_EQ(male.textMatrix(1, 1), "");
    EXPECT_EQ(m->ObservedCount, 2);

    Grid empty("Grid1", 101, 5, 1, 1);
    core::CalibWtsSave(empty, *m);
    EXPECT_EQ(m->ObservedCount, 0);
}

// The weights observed become the reference the fit's growth curves are drawn to.
TEST(ObservedWeightsDialog, TheFitFollowsTheObservedWeights) {
    testing::DemoCalibration demo;
    ASSERT_EQ(demo.problem, "");
    const char* rows[][4] = {{"7", "", "0.2", "0.18"}, {"21", "", "1.0", "0.9"}, {"35", "", "2.5", "2.2"}};
    Grid g = observationGrid(rows, 3);
    demo.m().FlockSex = kMales;
    core::CalibWtsSave(g, demo.m());
    demo.calibrate(kMales, 2.8, 1.55, 39);
    const double observed[3][2] = {{7, 200}, {21, 1000}, {35, 2500}};
    for (const auto& o : observed)
        EXPECT_NEAR(demo.m().CalibSexTerm(kMales, static_cast<int>(o[0])), o[1], 1e-9 * o[1]) << o[0];
}

}  // namespace
}  // namespace avistrel
