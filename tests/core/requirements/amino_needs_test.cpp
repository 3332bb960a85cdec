// The daily amino-acid needs and the limiting amino acid by day, on hand-set results and on the
// demo location's Current Calc.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/requirements/amino_needs.h"
#include "core/workspace/command_context.h"
#include "support/demo_flock.h"

namespace avistrel::core {
namespace {

// Fixture for both windows on hand-set figures. No growout is run: the needs go straight into the
// model and currFeed supplies only the amino-acid names, so each expected cell can be worked out
// from the formulas in SetUp.
struct AminoNeeds : ::testing::Test {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    DataModel& m = *model;
    Grid currFeed{"GridCurrFeed", 18, 6, 1, 1};
    AANeedsView v;

    void SetUp() override {
        m.setStartupDefaults();
        // The folder comes before LoadLanguage, which finds the language table through it. A
        // failed assertion here keeps the test body from running.
        m.ProgramFolder = AVISTREL_DATA_DIR "/";
        ASSERT_TRUE(LoadLanguage(m).loaded);
        // Amino acid a is named in feed row a + 5, so row 17 heads column 12 as AA12.
        for (int r = 6; r <= 17; ++r) currFeed.setTextMatrix(r, 0, "AA" + std::to_string(r - 5));
        for (int d = 1; d <= 60; ++d)
            for (int a = 1; a <= 12; ++a) {
                // Day, amino acid and sex each alter the male figure, so a swapped index shows:
                // day 5, amino acid 3 gives 1.035, but day 3, amino acid 5 gives 1.053. The female
                // figure for amino acid 3 is 0.93 on every day.
                m.AANeeds(kMales, d, a) = 1 + a / 100.0 + d / 1000.0;
                m.AANeeds(kFemales, d, a) = 0.9 + a / 100.0;
            }
        m.CalFileName = "/farm/XMIN.TXT";
    }
};

TEST_F(AminoNeeds, GridsRunToTheMarketAgeWithTheAgeColumnColouredByDiet) {
    m.DietCount = 3;
    m.DietEndAge(kMixed, 1) = 21;
    m.DietEndAge(kMixed, 2) = 42;
    m.DietEndAge(kMixed, 3) = 90;  // the last diet often ends far beyond the market age
    m.AANeeds(kMales, 43, 1) = 0;  // a day without a male need
    AANeedsLoad(m, currFeed, 42, v);
    // Age 42 gives a heading row, days 1 to 43 and one row without an age.
    EXPECT_EQ(v.GridMales.rows(), 45);
    EXPECT_EQ(v.GridFemales.cols(), 15);
    EXPECT_EQ(v.GridMales.textMatrix(0, 0), "Age");
    EXPECT_EQ(v.GridMales.textMatrix(0, 12), "AA12");
    EXPECT_EQ(v.GridMales.textMatrix(43, 0), "43");
    EXPECT_EQ(v.GridMales.textMatrix(44, 0), "");
    EXPECT_EQ(v.GridMales.textMatrix(5, 3), FormatSig4(m.AANeeds(kMales, 5, 3)));
    EXPECT_EQ(v.GridFemales.textMatrix(5, 3), FormatSig4(m.AANeeds(kFemales, 5, 3)));
    // A need of 0 leaves its cell empty instead of showing a formatted zero, while the day keeps
    // its row.
    EXPECT_EQ(v.GridMales.textMatrix(43, 1), "");
    EXPECT_EQ(v.Label2, "These Data saved to /farm/XMIN.TXT");
    EXPECT_EQ(v.Combo1, 0) << "a mixed flock opens on the males";
    // The end age itself already takes the next diet's colour: with ends at 21 and 42, row 20 is
    // diet 1, rows 21 and 41 are diet 2 and row 42 is diet 3.
    for (int r : {1, 20}) EXPECT_EQ(v.GridMales.cellBackColour(r, 0), dietPhaseColour(1)) << r;
    for (int r : {21, 41, 42})
        EXPECT_EQ(v.GridFemales.cellBackColour(r, 0), dietPhaseColour(r == 42 ? 3 : 2)) << r;
    EXPECT_EQ(v.GridMales.cellBackColour(44, 0), dietPhaseColour(3))
        << "coloured up to the grid's end, no further";
    // Diet 4 starts the colours over with that of diet 1.
    EXPECT_EQ(dietPhaseColour(4), dietPhaseColour(1));
    EXPECT_EQ(dietPhaseColour(5), rgb(128, 255, 128));

    m.FlockSex = kFemales;
    AANeedsLoad(m, currFeed, 200, v);
    EXPECT_EQ(v.Combo1, 1);
    EXPECT_EQ(v.GridFemales.textMatrix(100, 0), "100") << "never past day 100";
    EXPECT_EQ(v.GridFemales.textMatrix(101, 0), "");
}

TEST_F(AminoNeeds, LimitingTableNamesTheAminoAcidAndTheDietOfEachDay) {
    m.DietCount = 2;
    m.DietEndAge(kMixed, 1) = 14;
    m.DietEndAge(kMixed, 2) = 0;  // fed by amount: no end age, the counter stays on the last diet
    for (int n = 4; n <= 15; ++n) m.NutName(n) = "N" + std::to_string(n);
    for (int d = 1; d <= 30; ++d) {
        // Days 1 to 12 name amino acids 1 to 12, and days 13 and 26 hold 0, which stands for none.
        m.LimitingAAByDay(d) = d % 13;
        m.DayRecordB(d) = 0.9 + d / 100.0;
    }
    Grid g;
    LimitingAALoad(m, 30, g);
    EXPECT_EQ(g.rows(), 31);
    EXPECT_EQ(g.textMatrix(1, 0), langText(m, kTextDayLead) + "1");
    EXPECT_EQ(g.textMatrix(3, 1), "N6") << "amino acid 3 is nutrient 6";
    EXPECT_EQ(g.textMatrix(13, 1), "") << "no amino acid held growth back that day";
    // Diet 1 ends at 14, yet day 15 still reads diet 1 and day 16 is the first of diet 2. The age
    // colours of the needs grids change on the end age itself, so the two rules must not be merged
    // unnoticed.
    EXPECT_EQ(g.textMatrix(15, 2), langText(m, kTextDietLead) + "1");
    EXPECT_EQ(g.textMatrix(16, 2), langText(m, kTextDietLead) + "2");
    EXPECT_EQ(g.textMatrix(30, 2), langText(m, kTextDietLead) + "2") << "never past the diets in use";
    EXPECT_EQ(g.textMatrix(30, 3), FormatSig3(1.2));

    // Only with the figures of a Current Calc of the diets shown.
    CurrentFlockValues values;
    EXPECT_FALSE(limitingAAAvailable(values));
    values.GrownDiets = "0.31\t2.1\t";
    EXPECT_TRUE(limitingAAAvailable(values));
}

TEST(AminoNeedsDemo, WindowsShowWhatTheLastCurrentCalcRecorded) {
    testing::DemoFlock demo;
    ASSERT_EQ(demo.problem, "");
    ASSERT_TRUE(demo.run().completed());
    DataModel& m = demo.m;
    const double age = TextToDouble(demo.form.Text6);
    AANeedsView v;
    AANeedsLoad(m, demo.g.GridCurrFeed, age, v);
    // The age box may hold a fraction, so it is rounded to whole days before it bounds the loops.
    const int days = static_cast<int>(std::lround(age));
    int shown = 0;
    for (int d = 1; d <= days; ++d)
        for (int a = 1; a <= 12; ++a)
            if (m.AANeeds(kMales, d, a) != 0) {
                ++shown;
                ASSERT_EQ(v.GridMales.textMatrix(d, a), FormatSig4(m.AANeeds(kMales, d, a))) << d << "," << a;
            }
    // Zero needs are skipped above, so this count keeps the loop from passing on an empty table:
    // more than 360 cells, thirty days of twelve, must have been compared.
    EXPECT_GT(shown, 12 * 30) << "the run recorded the males' needs of most days";
    EXPECT_EQ(v.GridMales.textMatrix(0, 3), demo.g.GridCurrFeed.textMatrix(8, 0)) << "lysine's name";

    Grid g;
    LimitingAALoad(m, age, g);
    for (int d = 1; d <= days; ++d) {
        const int a = m.LimitingAAByDay(d);
        // Amino acid a is nutrient a + 3; a 0 must give an empty cell, not the name of nutrient 3.
        ASSERT_EQ(g.textMatrix(d, 1), a >= 1 ? m.NutName(a + 3) : "") << d;
        ASSERT_EQ(g.textMatrix(d, 3), FormatSig3(m.DayRecordB(d))) << d;
    }
}

TEST(AminoNeedsDemo, AnAminoAcidNotTrackedNoLongerLimitsTheFirstDiet) {
    testing::DemoFlock demo;
    ASSERT_EQ(demo.problem, "");
    ASSERT_TRUE(demo.run().completed());
    DataModel& m = demo.m;
    const int limiting = m.LimitingAAByDay(1);
    // Day 1 needs a limiting amino acid, or there would be nothing to switch off.
    ASSERT_GE(limiting, 1);
    // AAIgnore is indexed by the same number that LimitingAAByDay records. It takes effect only
    // through the second run, which records the days afresh.
    m.AAIgnore(limiting) = 1;
    ASSERT_TRUE(demo.run().completed());
    // Only days before the first diet's end age are checked; later diets are left open.
    for (int d = 1; d < static_cast<int>(m.DietEndAge(m.FlockSex, 1)); ++d)
        EXPECT_NE(m.LimitingAAByDay(d), limiting) << d;
}

}  // namespace
}  // namespace avistrel::core
