// Least-cost formulation of a diet: the programme's rows, the solve, the judge and the enzyme credits.
#include <gtest/gtest.h>

#include <memory>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/formulation/diet_formulation.h"

namespace avistrel {
namespace {

constexpr int kEnergy = 1;   // restriction item of the energy (matrix nutrient 2)
constexpr int kProtein = 2;  // restriction item of the protein (matrix nutrient 3)

void LoadLanguageForTest(DataModel& m) {
    m.ProgramFolder = AVISTREL_DATA_DIR;
    ASSERT_TRUE(LoadLanguage(m).loaded);
}

// Maize, soybean meal and fish meal with energy (kcal/kg) and protein (%).
std::unique_ptr<DataModel> threeIngredients() {
    auto m = std::make_unique<DataModel>();
    m->DietCount = 1;
    m->NutCount = 3;
    m->IngCount = 3;
    const char* names[] = {"Maize", "Soybean meal", "Fish meal"};
    const double energy[] = {3300, 2400, 0};
    const double protein[] = {8.5, 46, 60};
    const double price[] = {0.2, 0.4, 1.2};
    for (int i = 1; i <= 3; ++i) {
        m->IngName(i) = names[i - 1];
        m->NutMatrix(1, i) = 100;
        m->NutMatrix(2, i) = energy[i - 1];
        m->NutMatrix(3, i) = protein[i - 1];
        m->IngPrice(i) = price[i - 1];
    }
    m->NutRestrict(1, kMin, kProtein) = 20;
    return m;
}

TEST(DietFormulationTest, LeastCostDietWithItsContentsCostAndDuals) {
    auto m = threeIngredients();
    Formulation f(*m);
    EXPECT_TRUE(f.BuildLPMatrix(1).empty());
    EXPECT_EQ(f.minimumRows(), 15);
    EXPECT_EQ(m->LPRowCount, 62);
    EXPECT_TRUE(f.LPCOST(1).empty());

    EXPECT_EQ(m->LPErrorsByDiet(1), 0);
    EXPECT_NEAR(m->IngInclusion(1, 1), 69.333333, 1e-5);
    EXPECT_NEAR(m->IngInclusion(1, 2), 30.666667, 1e-5);
    EXPECT_EQ(m->IngInclusion(1, 3), 0.0);
    EXPECT_NEAR(m->LPObjective, 26.133333, 1e-5);
    EXPECT_NEAR(m->DietCost(1), 0.261333, 1e-6);
    EXPECT_EQ(m->DietTable(1, 0), m->DietCost(1));
    EXPECT_NEAR(m->DietTable(1, kEnergy), 3024.0, 1e-4);
    EXPECT_NEAR(m->DietTable(1, kProtein), 20.0, 1e-6);
    // Item 0 is the diet's total, held at 100 after every solve.
    EXPECT_EQ(m->NutRestrict(1, kMin, 0), 100);
    EXPECT_EQ(m->NutRestrict(1, kMax, 0), 100);

    EXPECT_NEAR(m->DietNutValueB(1, 0), 0.154667, 1e-5);
    EXPECT_NEAR(m->DietNutValueB(1, kProtein), 0.533333, 1e-5);
    EXPECT_NEAR(m->DietNutValueB(1, kEnergy), 0.0, 1e-9);
    EXPECT_NEAR(m->ShadowPrice(1, 1), 0.2, 1e-9);
    EXPECT_NEAR(m->ShadowPrice(1, 3), 0.474667, 1e-5);
}

// Duals of maximum rows and ingredient rows land by restriction item and by ingredient.
TEST(DietFormulationTest, DualsOfMaximumAndIngredientRows) {
    {
        // The energy maximum binds, the protein minimum does not.
        auto m = threeIngredients();
        m->NutRestrict(1, kMax, kEnergy) = 3000;
        Formulation f(*m);
        f.BuildLPMatrix(1);
        EXPECT_EQ(m->LPRowCount, 63);
        EXPECT_EQ(m->LPRowSource(63), -2);
        f.LPCOST(1);
        ASSERT_EQ(m->LPErrorsByDiet(1), 0);
        EXPECT_NEAR(m->IngInclusion(1, 1), 66.666667, 1e-5);
        EXPECT_NEAR(m->DietNutValueA(1, kEnergy), -0.022222, 1e-6);
        EXPECT_NEAR(m->DietNutValueB(1, 0), 0.933333, 1e-5);
        EXPECT_NEAR(m->DietNutValueB(1, kProtein), 0.0, 1e-9);
        EXPECT_NEAR(m->ShadowPrice(1, 3), 0.933333, 1e-5);
    }
    {
        // Maize held at 60 % and fish meal at its minimum of 2 %.
        auto m = threeIngredients();
        m->IngRestrict(1, kMax, 1) = 60;
        m->IngRestrict(1, kMin, 3) = 2;
        Formulation f(*m);
        f.BuildLPMatrix(1);
        f.LPCOST(1);
        ASSERT_EQ(m->LPErrorsByDiet(1), 0);
        EXPECT_NEAR(m->IngInclusion(1, 1), 60.0, 1e-6);
        EXPECT_NEAR(m->IngInclusion(1, 3), 2.0, 1e-6);
        EXPECT_NEAR(m->DietCost(1), 0.296, 1e-7);
        EXPECT_NEAR(m->LPRangeA(1, 1), -0.2, 1e-6);
        EXPECT_NEAR(m->LPRangeB(1, 3), 0.8, 1e-6);
        EXPECT_NEAR(m->DietNutValueB(1, 0), 0.4, 1e-6);
        EXPECT_NEAR(m->ShadowPrice(1, 3), 1.2, 1e-6);
    }
}

TEST(DietFormulationTest, InfeasibleDietNamesTheShortNutrient) {
    auto m = threeIngredients();
    m->NutRestrict(1, kMin, kProtein) = 65;
    m->DietCost(1) = 0.5;
    m->DietTable(1, 0) = 0.5;
    Formulation f(*m);
    f.BuildLPMatrix(1);
    EXPECT_TRUE(f.LPCOST(1).empty());
    EXPECT_EQ(m->LPErrorsByDiet(1), 1);
    EXPECT_EQ(m->LPErrorCount, 1);
    EXPECT_EQ(m->LPErrorCodes(0), 0);
    EXPECT_EQ(m->LPErrorCodes(1), kProtein);
    // The closest formula is filled in, the cost of the last good solve stays.
    EXPECT_NEAR(m->IngInclusion(1, 3), 100.0, 1e-6);
    EXPECT_NEAR(m->DietTable(1, kProtein), 60.0, 1e-6);
    EXPECT_EQ(m->DietCost(1), 0.5);
    EXPECT_EQ(m->DietTable(1, 0), 0.5);
}

// A matrix of 25 nutrients so that items beyond the fixed rows can be restricted.
std::unique_ptr<DataModel> wideMatrix() {
    auto m = threeIngredients();
    m->NutCount = 25;
    for (int n = 4; n <= 25; ++n)
        for (int i = 1; i <= 3; ++i) m->NutMatrix(n, i) = 0.1 * n + i;
    m->DietCount = 3;
    for (int d = 2; d <= 3; ++d) m->NutRestrict(d, kMin, kProtein) = 20;
    return m;
}

TEST(DietFormulationTest, RowsOfTheProgramme) {
    auto m = wideMatrix();
    m->NutRestrict(1, kMax, 20) = 9.0;  // item 20 with only a maximum
    m->IngRestrict(1, kMax, 1) = -1;    // kept out
    m->IngRestrict(1, kMax, 2) = 100;   // no row
    m->IngRestrict(1, kMin, 2) = -5;    // no row
    m->IngRestrict(1, kMin, 3) = 5;
    Formulation f(*m);
    f.BuildLPMatrix(1);

    ASSERT_EQ(f.minimumRows(), 16);
    EXPECT_EQ(m->LPRowLabel(16), 21);
    EXPECT_EQ(m->LPMatrix(16, 0), 0.0);
    EXPECT_EQ(m->LPRowType(16), 1);
    EXPECT_DOUBLE_EQ(m->LPMatrix(16, 2), m->NutMatrix(21, 2) / 100);
    // Row 62 carries only its right-hand side.
    EXPECT_EQ(m->LPMatrix(62, 0), 100);
    EXPECT_EQ(m->LPRowType(62), 0);
    EXPECT_EQ(m->LPRowSource(62), 1);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(m->LPMatrix(62, i), 0.0);
    // The maximum repeats the minimum row's coefficients.
    EXPECT_EQ(m->LPRowKindCount(1), 2);
    EXPECT_EQ(m->LPMatrix(63, 0), 9.0);
    EXPECT_EQ(m->LPRowType(63), -1);
    EXPECT_EQ(m->LPRowSource(63), -16);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(m->LPMatrix(63, i), m->LPMatrix(16, i));
    // Ingredients: maize out (maximum 0), fish meal at least 5.
    EXPECT_EQ(m->LPRowKindCount(2), 1);
    EXPECT_EQ(m->LPRowKindCount(3), 1);
    EXPECT_EQ(m->LPRowCount, 65);
    EXPECT_EQ(m->LPRowSource(64), -1);
    EXPECT_EQ(m->LPRowType(64), -1);
    EXPECT_EQ(m->LPMatrix(64, 0), 0.0);
    EXPECT_EQ(m->LPMatrix(64, 1), 1.0);
    EXPECT_EQ(m->LPRowSource(65), 3);
    EXPECT_EQ(m->LPRowType(65), 1);
    EXPECT_EQ(m->LPMatrix(65, 0), 5.0);

    f.LPCOST(1);
    EXPECT_EQ(m->LPErrorsByDiet(1), 0);
    EXPECT_NEAR(m->IngInclusion(1, 1), 0.0, 1e-9);
    EXPECT_NEAR(m->IngInclusion(1, 3), 5.0, 1e-6);
}

// A programme built after a bigger one formulates as if built first: the rows left over from the
// bigger one (stale right-hand sides beyond the minimum block) impose nothing.
TEST(DietFormulationTest, SmallerProgrammeAfterABiggerOneIsUnaffected) {
    auto m = wideMatrix();
    for (int n = 15; n <= 24; ++n) {
        m->NutRestrict(2, kMin, n) = 0.5;
        m->NutRestrict(2, kMax, n) = 50;
    }
    for (int i = 1; i <= 3; ++i) m->IngRestrict(2, kMax, i) = 90;
    m->NutRestrict(3, kMin, kEnergy) = 2800;

    auto fresh = std::make_unique<DataModel>(*m);
    Formulation freshF(*fresh);
    freshF.BuildLPMatrix(3);
    freshF.LPCOST(3);

    Formulation f(*m);
    f.BuildLPMatrix(2);
    f.LPCOST(2);
    ASSERT_GT(m->LPRowCount, fresh->LPRowCount);
    f.BuildLPMatrix(3);
    f.LPCOST(3);
    EXPECT_EQ(m->LPRowCount, fresh->LPRowCount);
    EXPECT_EQ(m->LPErrorsByDiet(3), 0);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(m->IngInclusion(3, i), fresh->IngInclusion(3, i), 1e-9);
    EXPECT_NEAR(m->DietCost(3), fresh->DietCost(3), 1e-12);
}

// A programme rebuilt from its limits is the programme a whole build makes, whether its rows stay
// (limits moved), change (a maximum appears, an ingredient minimum goes) or another diet was built
// in between, also with enzyme credits on the matrix.
TEST(DietFormulationTest, RebuiltLimitsMakeTheWholeBuildsProgramme) {
    struct Case {
        const char* name;
        bool enzyme;
        void (*change)(DataModel&, Formulation&);
    };
    const Case cases[] = {
        {"limits moved", false,
         [](DataModel& m, Formulation&) {
             m.NutRestrict(1, kMin, kEnergy) = 2900;
             m.NutRestrict(1, kMin, kProtein) = 21.5;
             m.NutRestrict(1, kMax, 20) = 8.0;
             m.IngRestrict(1, kMin, 3) = 4;
         }},
        {"a maximum appears", false,
         [](DataModel& m, Formulation&) { m.NutRestrict(1, kMax, kProtein) = 30; }},
        {"an ingredient minimum goes", false,
         [](DataModel& m, Formulation&) { m.IngRestrict(1, kMin, 3) = 0; }},
        {"another diet built between", false,
         [](DataModel& m, Formulation& f) {
             m.NutRestrict(2, kMax, 20) = 9.0;
             f.BuildLPMatrix(2);
             f.LPCOST(2);
         }},
        {"enzyme credits", true, [](DataModel& m, Formulation&) { m.NutRestrict(1, kMin, kProtein) = 22; }},
        {"enzyme credits, a diet of the same rows without them built between", true,
         [](DataModel& m, Formulation& f) {
             for (int n = 0; n <= kMaxNut; ++n)
                 for (int k : {kMin, kMax}) m.NutRestrict(2, k, n) = m.NutRestrict(1, k, n);
             for (int i = 0; i <= kMaxIng; ++i)
                 for (int k : {kMin, kMax}) m.IngRestrict(2, k, i) = m.IngRestrict(1, k, i);
             m.IngRestrict(2, kMax, 0) = 0;  // no dose
             f.BuildLPMatrix(2);
             f.LPCOST(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = wideMatrix();
        m->NutRestrict(1, kMax, 20) = 9.0;
        m->IngRestrict(1, kMin, 3) = 5;
        m->IngRestrict(1, kMax, 1) = 60;
        if (c.enzyme) {
            m->EnzymeOn = true;
            m->EnzymeIngIndex(1) = 3;
            m->IngRestrict(1, kMax, 0) = 0.1;
            m->EnzymeTable(0, 0, 0, kProtein) = 0.5;
        }
        Formulation f(*m);
        f.BuildLPMatrix(1);
        f.LPCOST(1);
        c.change(*m, f);

        auto whole = std::make_unique<DataModel>(*m);
        Formulation wholeF(*whole);
        wholeF.BuildLPMatrix(1);
        f.RebuildLPLimits(1);
        EXPECT_EQ(f.minimumRows(), wholeF.minimumRows());
        EXPECT_EQ(m->LPRowCount, whole->LPRowCount);
        EXPECT_TRUE(m->LPRowKindCount == whole->LPRowKindCount);
        EXPECT_TRUE(m->LPRowType == whole->LPRowType);
        EXPECT_TRUE(m->LPRowSource == whole->LPRowSource);
        EXPECT_TRUE(m->LPRowLabel == whole->LPRowLabel);
        EXPECT_TRUE(m->LPMatrix == whole->LPMatrix);
        EXPECT_TRUE(m->NutMatrix == whole->NutMatrix);  // the credits of this build, if any
        f.LPCOST(1);
        wholeF.LPCOST(1);
        EXPECT_EQ(m->DietCost(1), whole->DietCost(1));
        EXPECT_TRUE(m->NutMatrix == whole->NutMatrix);
    }
}

TEST(DietFormulationTest, InvertedLimitsAndTooManyRows) {
    auto m = wideMatrix();
    m->IngRestrict(2, kMin, 2) = 5;
    m->IngRestrict(2, kMax, 2) = 3;
    m->NutRestrict(2, kMin, 16) = 5;
    m->NutRestrict(2, kMax, 16) = 3;
    FormulationMessages messages;
    LoadLanguageForTest(*m);
    EXPECT_EQ(CheckRestrictionLimits(*m, messages), 1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "The maximum limit of Soybean meal in diet 2 is less than its minimum");
    // The nutrient's maximum is told and formulated at the minimum, and stays the user's.
    EXPECT_EQ(messages[1],
              "Diet 2: the maximum of " + m->NutName(17) +
                  ", 3.000, lies below its minimum, 5.000. The diet is formulated with its minimum as "
                  "its maximum for as long as the minimum lies above the maximum; the maximum itself "
                  "is not changed.");
    // In Portuguese the nutrient reads as the main grid names it and the limits take the separator the
    // windows show.
    m->Lingafranca(1, kTextMaximumBelowMinimum) = m->Lingafranca(0, kTextMaximumBelowMinimum);
    m->Lingafranca(1, kTextLysine) = "Lisina";
    m->Language = 1;
    m->DecimalComma = 1;
    m->NutName(17) = "Lysine %";
    messages.clear();
    nutrientLimitNotes(*m, messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Lisina %"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("3,000"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("5,000"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[0].find("Lysine"), std::string::npos) << messages[0];
    EXPECT_EQ(m->NutName(17), "Lysine %");
    m->Language = 0;
    m->DecimalComma = 0;
    EXPECT_EQ(m->NutRestrict(2, kMax, 16), 3);
    EXPECT_EQ(nutrientMaximum(*m, 2, 16), 5);
    m->NutRestrict(2, kMin, 16) = 2;
    EXPECT_EQ(nutrientMaximum(*m, 2, 16), 3) << "the minimum back below it: the maximum holds again";
    m->NutRestrict(2, kMin, 16) = 5;
    EXPECT_EQ(m->IngRestrict(2, kMax, 2), 3);  // reported, not changed

    // An ingredient kept out (maximum -1) with a minimum above 0 is reported too; kept out without a
    // minimum, or with a minimum of 0 or below, is not.
    struct KeptOut {
        double minimum;
        double maximum;
        int result;
    };
    const KeptOut keptOut[] = {{2, -1, 1}, {0.25, -1, 1}, {0, -1, 0}, {-5, -1, 0}, {2, 0, 0}, {2, 100, 0}};
    for (const KeptOut& c : keptOut) {
        SCOPED_TRACE(testing::Message() << "min " << c.minimum << " max " << c.maximum);
        auto k = wideMatrix();
        LoadLanguageForTest(*k);
        k->IngRestrict(2, kMin, 1) = c.minimum;
        k->IngRestrict(2, kMax, 1) = c.maximum;
        FormulationMessages said;
        EXPECT_EQ(CheckRestrictionLimits(*k, said), c.result);
        ASSERT_EQ(said.size(), static_cast<std::size_t>(c.result));
        if (c.result == 1) {
            EXPECT_EQ(said[0], "Diet 2: " + k->IngName(1) + " has a minimum of " + FormatSig5Trim(c.minimum) +
                                   " but a maximum of -1, which keeps it out: give it a maximum, or set its "
                                   "minimum to 0.");
        }
    }

    // More than 150 rows: warned, and solved all the same.
    auto big = std::make_unique<DataModel>();
    big->DietCount = 3;
    big->NutCount = 3;
    big->IngCount = 80;
    for (int i = 1; i <= 80; ++i) {
        big->IngName(i) = "Ingredient " + std::to_string(i);
        big->NutMatrix(1, i) = 100;
        big->NutMatrix(3, i) = 10 + i % 7;
        big->IngPrice(i) = 0.1 + 0.01 * i;
        big->IngRestrict(3, kMin, i) = 0.5;
        big->IngRestrict(3, kMax, i) = 20;
    }
    LoadLanguageForTest(*big);
    Formulation f(*big);
    const FormulationMessages warned = f.BuildLPMatrix(3);
    EXPECT_EQ(big->LPRowCount, 62 + 160);
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_EQ(warned[0], "Too many Restrictions for Diet 3");
    f.LPCOST(3);
    EXPECT_EQ(big->LPErrorsByDiet(3), 0);
    EXPECT_NEAR(big->IngInclusion(3, 1), 20.0, 1e-6);
}

// The judge on answers set directly: the sum, the 1 % tolerances and the ingredient minimum.
struct JudgeCase {
    const char* what;
    double inclusion1;  // % of ingredient 1 (protein 10 per unit of its matrix value below)
    double protein;     // protein of ingredient 1
    double proteinMin;
    double proteinMax;
    int optMode;
    int errors;
    int sumCode;
    int code1;
    bool warned;
};

TEST(DietFormulationTest, JudgeTolerances) {
    const int nut = 3;
    const JudgeCase cases[] = {
        {"sum 99.9 accepted", 99.9, 0, 0, 0, 0, 0, 0, 0, false},
        {"sum 100.1 accepted", 100.1, 0, 0, 0, 0, 0, 0, 0, false},
        {"sum 99.8 short", 99.8, 0, 0, 0, 0, 1, 101, 0, false},
        {"sum 100.2 over", 100.2, 0, 0, 0, 0, 1, 111, 0, false},
        {"2.98 of minimum 3 within 1 %", 100, 2.98, 3.0, 0, 0, 0, 0, 0, false},
        {"2.96 of minimum 3 short", 100, 2.96, 3.0, 0, 0, 1, 0, kProtein, false},
        {"1.01 of maximum 1 within 1 %", 100, 1.01, 0, 1.0, 0, 0, 0, 0, false},
        {"1.02 of maximum 1 over", 100, 1.02, 0, 1.0, 0, 1, 0, kProtein + nut, false},
        {"content 0 is never short", 100, 0, 3.0, 0, 0, 0, 0, 0, false},
    };
    for (const JudgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = threeIngredients();
        m->NutRestrict(1, kMin, kProtein) = c.proteinMin;
        m->NutRestrict(1, kMax, kProtein) = c.proteinMax;
        m->NutMatrix(3, 1) = c.protein;
        m->OptMode = c.optMode;
        m->LPErrorCodes(0) = 111;  // from an earlier diet
        m->LPSolution(1, 1) = c.inclusion1;
        m->LPSolution(2, 1) = 0;
        m->LPSolution(3, 1) = -1e-9;
        FormulationMessages messages;
        JudgeLPSolution(*m, 1, messages);
        EXPECT_EQ(m->LPErrorsByDiet(1), c.errors);
        EXPECT_EQ(m->LPErrorCodes(0), c.sumCode);
        EXPECT_EQ(m->LPErrorCodes(1), c.code1);
        EXPECT_EQ(m->IngInclusion(1, 3), 0.0);
        EXPECT_EQ(messages.empty(), !c.warned);
    }
}

TEST(DietFormulationTest, IngredientMinimumWarning) {
    struct Case {
        double inclusion;
        double maximum;
        int optMode;
        bool warned;
        int errors;
    };
    const Case cases[] = {
        {1.99, 0, 0, false, 0},  // 1.99 x 1.01 reaches 2
        {1.97, 0, 0, true, 0},   // 1.97 x 1.01 = 1.9897 does not
        {1.9, 0, 0, true, 0},    // a single run warns
        {1.9, 0, 1, false, 1},   // an optimisation counts it as an error, silently
        // An ingredient kept out and given a minimum: the limits check names it; the diet is not
        // formulated as asked, in a single run or an optimisation.
        {0, -1, 0, false, 1},
        {0, -1, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inclusion << " max " << c.maximum << " mode " << c.optMode);
        auto m = threeIngredients();
        m->NutRestrict(1, kMin, kProtein) = 0;
        m->IngRestrict(1, kMin, 3) = 2;
        m->IngRestrict(1, kMax, 3) = c.maximum;
        m->OptMode = c.optMode;
        m->LPSolution(1, 1) = 100 - c.inclusion;
        m->LPSolution(3, 1) = c.inclusion;
        FormulationMessages messages;
        LoadLanguageForTest(*m);
        JudgeLPSolution(*m, 1, messages);
        EXPECT_EQ(m->LPErrorsByDiet(1), c.errors);
        if (c.warned) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(
                messages[0],
                "WARNING - Diet 1 has less than the minimum of Fish meal.  Check Nutrient Values and Max "
                "restrictions that it provides.");
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

// Maximums that leave no room for 100 %: the solver's closest formula breaks them, and the judge
// must not pass it as a diet that keeps its limits.
TEST(DietFormulationTest, IngredientMaximumsThatCannotAllBeKept) {
    for (int optMode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "mode " << optMode);
        auto m = threeIngredients();
        m->IngRestrict(1, kMax, 1) = 30;
        m->IngRestrict(1, kMax, 2) = 30;
        m->IngRestrict(1, kMax, 3) = -1;
        m->OptMode = optMode;
        LoadLanguageForTest(*m);
        Formulation f(*m);
        f.BuildLPMatrix(1);
        const FormulationMessages messages = f.LPCOST(1);
        EXPECT_NEAR(m->IngInclusion(1, 1) + m->IngInclusion(1, 2), 100, 1e-6);
        EXPECT_NEAR(m->IngInclusion(1, 3), 0, 1e-9);
        if (optMode == 0) {
            EXPECT_EQ(m->LPErrorsByDiet(1), 0);
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages[0],
                      "WARNING - Diet 1 has more than the maximum of Maize.  The restrictions cannot all be "
                      "met: check the maximums.");
        } else {
            EXPECT_EQ(m->LPErrorsByDiet(1), 1);
            EXPECT_TRUE(messages.empty());
        }
    }

    // The same 1 % as for minimums; an ingredient kept out must stay at 0.
    struct Case {
        double inclusion;
        double maximum;
        bool warned;
    };
    const Case cases[] = {{30.3, 30, false}, {30.4, 30, true}, {1.9, -1, true}, {1e-9, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inclusion << " max " << c.maximum);
        auto m = threeIngredients();
        m->NutRestrict(1, kMin, kProtein) = 0;
        m->IngRestrict(1, kMax, 3) = c.maximum;
        m->LPSolution(1, 1) = 100 - c.inclusion;
        m->LPSolution(3, 1) = c.inclusion;
        FormulationMessages messages;
        JudgeLPSolution(*m, 1, messages);
        EXPECT_EQ(messages.size(), c.warned ? 1u : 0u);
    }
}

// An enzyme product in the matrix with a dose kept for diet 1: the protein of every ingredient gains
// 5 % while the diet is formulated, and the matrix gets its own values back afterwards.
std::unique_ptr<DataModel> enzymeDiet() {
    auto m = threeIngredients();
    m->EnzymeOn = true;
    m->EnzymeIngIndex(1) = 3;
    m->IngRestrict(1, kMax, 0) = 0.1;         // the dose
    m->EnzymeTable(0, 0, 0, kProtein) = 0.5;  // class 0, step 2: matrix nutrient 3
    return m;
}

TEST(DietFormulationTest, EnzymeCreditsArePutBackOnEveryPath) {
    auto m = enzymeDiet();
    const auto original = m->NutMatrix;
    Formulation f(*m);
    f.BuildLPMatrix(1);
    EXPECT_DOUBLE_EQ(m->NutMatrix(3, 2), 46 * 1.05);
    // A second build without its solve credits once, not twice.
    f.BuildLPMatrix(1);
    EXPECT_DOUBLE_EQ(m->NutMatrix(3, 2), 46 * 1.05);
    f.LPCOST(1);
    EXPECT_NEAR(m->DietTable(1, kProtein), 20.0, 1e-6);  // met with the credited protein
    EXPECT_TRUE(m->NutMatrix == original);
    EXPECT_FALSE(m->EnzymeInDiet);

    // A solve that ends in an error.
    f.BuildLPMatrix(1);
    const FormulationMessages messages = f.LPCOST(kMaxDiet + 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Error 9 (Subscript out of range) in procedure {LPCOST} of Calculations");
    EXPECT_TRUE(m->NutMatrix == original);

    // A build that ends in an error (a class beyond the enzyme table).
    m->EnzymeNutrient = 2;
    EXPECT_THROW(f.BuildLPMatrix(1), IndexError);
    EXPECT_TRUE(m->NutMatrix == original);

    // A formulation object dropped between build and solve.
    m->EnzymeNutrient = 0;
    {
        Formulation dropped(*m);
        dropped.BuildLPMatrix(1);
        EXPECT_NE(m->NutMatrix(3, 2), 46);
    }
    EXPECT_TRUE(m->NutMatrix == original);
}

TEST(DietFormulationTest, CreditsFollowTheDietBeingFormulated) {
    auto m = enzymeDiet();
    m->DietCount = 2;
    m->NutRestrict(2, kMin, kProtein) = 20;
    // Only diet 2 keeps a dose: it is credited, diet 1 is not.
    m->IngRestrict(1, kMax, 0) = 0;
    m->IngRestrict(2, kMax, 0) = 0.1;
    Formulation f(*m);
    f.BuildLPMatrix(1);
    EXPECT_EQ(m->NutMatrix(3, 2), 46);
    f.LPCOST(1);
    f.BuildLPMatrix(2);
    EXPECT_DOUBLE_EQ(m->NutMatrix(3, 2), 46 * 1.05);
    f.LPCOST(2);
    EXPECT_LT(m->IngInclusion(2, 2), m->IngInclusion(1, 2));
}

TEST(DietFormulationTest, TopDosedAdditiveAndEnzyme) {
    auto m = threeIngredients();
    m->DietCount = 2;
    m->DietTable(1, kEnergy) = 3000;
    m->DietTable(1, kProtein) = 20;
    m->DietTable(2, kEnergy) = 3100;
    m->DietCost(1) = 0.3;
    m->EnzymeIng = 2;  // soybean meal as a plain additive
    m->EnzymeDose(1) = 0.5;
    m->EnzymeDoseOn(1) = 1;
    m->Units(2) = 1;  // prices per tonne
    ApplyEnzymeToDiets(*m);
    EXPECT_DOUBLE_EQ(m->DietTable(1, kEnergy), 3000 + 2400 * 0.5 / 100);
    EXPECT_DOUBLE_EQ(m->EnzymeCredit(1, kProtein), 46 * 0.5 / 100);
    EXPECT_DOUBLE_EQ(m->DietTable(1, 3), 0.0);  // rows at 0 take nothing
    EXPECT_DOUBLE_EQ(m->DietTable(2, kEnergy), 3100);
    EXPECT_DOUBLE_EQ(m->DietCost(1), 0.3 + 0.4 * 0.5 / 1000 / 1000);
    EXPECT_EQ(m->RunCounter, 5);

    // An enzyme product: its table's gain on the nutrients of what the diet holds.
    auto e = threeIngredients();
    e->DietCount = 1;
    e->EnzymeIngIndex(1) = 3;
    e->EnzymeIng = 3;
    e->EnzymeDose(1) = 0.1;
    e->EnzymeDoseOn(1) = 1;
    e->EnzymeTable(1, 0, 0, kProtein) = 0.5;
    e->IngInclusion(1, 1) = 60;
    e->IngInclusion(1, 2) = 40;
    ApplyEnzymeToDiets(*e);
    const double gain = 0.5 * 0.1 * (8.5 * 60 + 46 * 40) / 100;
    EXPECT_DOUBLE_EQ(e->EnzymeCredit(1, kProtein), gain);
    EXPECT_DOUBLE_EQ(e->DietTable(1, kProtein), gain);
    EXPECT_FALSE(e->EnzymeInDiet);
}

}  // namespace
}  // namespace avistrel
