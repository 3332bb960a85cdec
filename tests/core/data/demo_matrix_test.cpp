// The demo location's matrix: read in the program's own format, and a starter diet formulated from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/matrix_file.h"
#include "core/data/restriction_tables.h"
#include "core/formulation/diet_formulation.h"
#include "support/temp_folder.h"

namespace avistrel {
namespace {

// The model is prepared by hand, with two language entries and the file names, instead of through
// a full location load. Nothing is read yet: each test calls LoadLP itself, and ingredient lookups
// work only after that. The first test then checks the table and writes it back, while the second
// adds limits, solves one diet and reads the result from the same model.
std::unique_ptr<DataModel> demoFarm() {
    auto m = std::make_unique<DataModel>();
    m->Lingafranca(0, 433) = "Amount";
    m->Lingafranca(0, 487) = "Cost";
    m->LocationFolder = AVISTREL_DATA_DIR;
    m->LocationName = "DemoFarm";
    m->MatrixFileName = "DemoFarmMatrix.txt";
    m->MatFileName = "DemoFarm.mat";
    return m;
}

// Looks an ingredient up by its exact name, so the tests don't depend on its position in the
// matrix. Valid indices start at 1. An unknown name records a failure and returns 0 without
// stopping the test, so the caller carries on with index 0.
int ingredient(const DataModel& m, const std::string& name) {
    for (int i = 1; i <= m.IngCount; ++i)
        if (m.IngName(i) == name) return i;
    ADD_FAILURE() << "no ingredient " << name;
    return 0;
}

TEST(DemoMatrixTest, ReadsInTheProgramsOwnFormatAndOrder) {
    auto m = demoFarm();
    const MatrixLoad load = LoadLP(*m);
    ASSERT_TRUE(load.loaded) << load.message;
    EXPECT_EQ(m->IngCount, 25);
    EXPECT_EQ(m->NutCount, 22);
    // The growth model reads energy, protein and the amino acids by their place in the matrix.
    const char* order[] = {"ME",          "Crude Protein", "Arginine",   "Histidine",  "Lysine",
                           "Tryptophan",  "Phe+Tyr",       "Phenylalan", "Met+Cys",    "Methionine",
                           "Threonine",   "Leucine",       "Isoleucine", "Valine",     "Calcium",
                           "Avail. Phos", "Sodium",        "Chloride",   "Crude Fibre"};
    // rfind with position 0 is a prefix test, so a name may carry more text after the expected
    // part. Names start at row 2: k = 0 checks "ME" there and k = 18 checks "Crude Fibre" at row
    // 20.
    for (int k = 0; k < 19; ++k) EXPECT_EQ(m->NutName(k + 2).rfind(order[k], 0), 0u) << m->NutName(k + 2);
    for (int i = 1; i <= m->IngCount; ++i) {
        // Adds the ingredient's name to any failure in this pass of the loop, which would
        // otherwise show only numbers.
        SCOPED_TRACE(m->IngName(i));
        EXPECT_GT(m->IngPrice(i), 0);
        for (int n = 2; n <= m->NutCount; ++n) EXPECT_GE(m->NutMatrix(n, i), 0);
        // Row 3 is crude protein, a percentage, so it cannot exceed 100.
        EXPECT_LE(m->NutMatrix(3, i), 100);
        EXPECT_GE(m->NutMatrix(8, i), m->NutMatrix(9, i));    // Phe+Tyr holds Phe
        EXPECT_GE(m->NutMatrix(10, i), m->NutMatrix(11, i));  // Met+Cys holds Met
    }

    // Written back by the program, the file comes out byte for byte.
    testing::TempFolder folder;
    // The copy goes to a temporary folder, leaving the shipped file untouched. An exact match
    // means that a change in number format, spacing or row order fails the test, even if the
    // values survive.
    writeMatrixFile(folder / "DemoFarmMatrix.txt", *m);
    EXPECT_EQ(testing::TempFolder::read(folder / "DemoFarmMatrix.txt"),
              testing::TempFolder::read(std::string(AVISTREL_DATA_DIR) + "/DemoFarmMatrix.txt"));
}

// Typical broiler starter specifications, total amino acids.
void starterSpecification(DataModel& m) {
    // Limits are numbered one lower than the matrix rows: lysine is item 5 here but row 6 in
    // NutMatrix, and fibre is item 19 but row 20. Mixing the two would put a limit on the
    // neighbouring nutrient.
    m.DietCount = 1;
    auto min = [&](int item, double v) { m.NutRestrict(1, kMin, item) = v; };
    auto max = [&](int item, double v) { m.NutRestrict(1, kMax, item) = v; };
    min(1, 3000);  // energy
    min(2, 22);    // protein
    max(2, 24);
    min(3, 1.40);   // arginine
    min(5, 1.30);   // lysine
    min(6, 0.22);   // tryptophan
    min(9, 0.98);   // methionine + cystine
    min(10, 0.50);  // methionine
    min(11, 0.88);  // threonine
    min(13, 0.86);  // isoleucine
    min(14, 1.00);  // valine
    min(15, 0.95);  // calcium
    max(15, 1.00);
    min(16, 0.47);  // available phosphorus
    max(16, 0.50);
    min(17, 0.18);  // sodium
    max(17, 0.23);
    min(18, 0.18);  // chloride
    max(18, 0.30);
    max(19, 4.0);  // fibre
    min(21, 1.0);  // linoleic acid
    const std::pair<const char*, double> maxima[] = {{"Meat and bone meal", 4},
                                                     {"Fish meal 62", 2},
                                                     {"Poultry by-product meal", 3},
                                                     {"Canola meal", 5},
                                                     {"Wheat middlings", 3},
                                                     {"Barley", 5},
                                                     {"Field peas", 5},
                                                     {"Corn gluten meal 60", 3},
                                                     {"Full-fat soybean", 10},
                                                     {"Sorghum", 15},
                                                     {"Wheat", 15}};
    // A name that doesn't match the matrix fails the test inside ingredient, and its limit then
    // lands on index 0 instead of a real ingredient.
    for (const auto& [name, v] : maxima) m.IngRestrict(1, kMax, ingredient(m, name)) = v;
    const int premix = ingredient(m, "Vitamin-mineral premix");
    // Equal minimum and maximum fix the premix at exactly 0.5, which the diet test checks to
    // within 1e-6.
    m.IngRestrict(1, kMin, premix) = 0.5;
    m.IngRestrict(1, kMax, premix) = 0.5;
    // Called last, when all the limits above are already in the model.
    CalcDietDeltas(m);
}

TEST(DemoMatrixTest, StarterDietAtLeastCost) {
    auto m = demoFarm();
    ASSERT_TRUE(LoadLP(*m).loaded);
    starterSpecification(*m);
    Formulation f(*m);
    EXPECT_TRUE(f.BuildLPMatrix(1).empty());
    EXPECT_TRUE(f.LPCOST(1).empty());
    // Stops here if the diet is not feasible, since the contents and inclusions below are only
    // worth checking for a solved diet.
    ASSERT_EQ(m->LPErrorsByDiet(1), 0);

    auto content = [&](int item) { return m->DietTable(1, item); };
    // The bounds sit slightly outside the specification: energy may be 2950 against a minimum of
    // 3000, protein 21.78 against 22, and sodium up to 0.2323 against a maximum of 0.23.
    EXPECT_GE(content(1), 2950);
    EXPECT_GE(content(2), 22 * 0.99);
    EXPECT_GE(content(5), 1.28);
    EXPECT_GE(content(9), 0.95);
    EXPECT_GE(content(11), 0.86);
    EXPECT_GE(content(15), 0.90);
    EXPECT_LE(content(15), 1.01);
    EXPECT_GE(content(16), 0.45);
    EXPECT_GE(content(17), 0.16);
    EXPECT_LE(content(17), 0.23 * 1.01);

    // Mostly maize and soybean meal, at a plausible price.
    const double maize = m->IngInclusion(1, ingredient(*m, "Maize"));
    const double soy = m->IngInclusion(1, ingredient(*m, "Soybean meal 48"));
    EXPECT_GE(maize, 45);
    EXPECT_GE(soy, 20);
    EXPECT_LE(soy, 40);
    // Stricter than the separate floors, which add up to only 65: at least 10 more points must
    // come from maize or soybean meal.
    EXPECT_GE(maize + soy, 75);
    EXPECT_NEAR(m->IngInclusion(1, ingredient(*m, "Vitamin-mineral premix")), 0.5, 1e-6);
    EXPECT_GT(m->DietCost(1), 0.25);
    EXPECT_LT(m->DietCost(1), 0.45);
}

}  // namespace
}  // namespace avistrel
