// The nutrient-name file: names and order taken from a good file, and damaged or oversized files
// refused whole with the model as it was.
#include "core/data/nutrient_name_file.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/english_texts.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel {
namespace {

// Runs the nutrient-name reader, the file chooser and the rename questions against a model made
// afresh for each test. The default short names let a test tell a name taken from the file from
// one left alone. read() writes its text to Farm.nut and sets NutNameFile before it calls the
// reader, which finds the file through the model. Where questions are asked, a scripted prompter
// holds the expected ones with their answers, and done() tells whether the script was used up.
struct NutrientNameFileTest : ::testing::Test {
    testing::TempFolder folder;
    std::unique_ptr<DataModel> model = avistrel::testing::englishModel();
    // Bound to *model, so it has to stay declared after it: members are initialised in the order
    // of declaration.
    DataModel& m = *model;
    void SetUp() override {
        for (int n = 1; n <= 20; ++n) m.NutShortName(n) = "Default " + std::to_string(n);
        m.Lingafranca(0, 1110) = "Enter your Name below";
    }
    NutrientNameRead read(std::string_view text) {
        m.NutNameFile = folder.write("Farm.nut", text).string();
        return readNutrientNameFile(m);
    }
};

TEST_F(NutrientNameFileTest, RecordsNameTheFixedNutrientsAndOrderTheRest) {
    // The number may be followed by a comma or a blank, and blanks around the name are dropped.
    const NutrientNameRead r =
        read("2, Crude Protein \r\n1 ME kcal\r\n0, skipped\r\n30,Calcium, total\r\n\r\n");
    ASSERT_TRUE(r.read) << r.error;
    EXPECT_EQ(r.records, 4);
    EXPECT_EQ(m.NutShortName(2), "Crude Protein");
    EXPECT_EQ(m.NutShortName(1), "ME kcal");
    EXPECT_EQ(m.NutShortName(3), "Default 3") << "a nutrient without a record keeps its name";
    EXPECT_EQ(m.NutOrder(2), 1);
    EXPECT_EQ(m.NutOrder(1), 2);
    // The line numbered 0 names no nutrient but still takes place 3, so nutrient 30 comes fourth;
    // the blank last line counts for nothing.
    EXPECT_EQ(m.NutOrder(30), 4);
    EXPECT_EQ(m.NutOrder(3), 5) << "the nutrients without a record follow the records";
    // From place 5 on, the rest follow by number: 20 is 17 after 3, so it gets 5 + 17 = 22.
    EXPECT_EQ(m.NutOrder(20), 22);
    EXPECT_EQ(m.NutDirection(10), 30) << "the last number read";
    EXPECT_TRUE(r.warning.empty());
}

TEST_F(NutrientNameFileTest, ANumberGivenTwiceIsReported) {
    const NutrientNameRead r = read("5 Lysine\n6 Tryptophan\n5 Lys\n");
    ASSERT_TRUE(r.read);
    EXPECT_EQ(r.warning, "In the Nutrient Name file, there are more than one nutrient with the number 5");
    EXPECT_EQ(m.NutShortName(5), "Lys");
    // The later record wins for the place as well as the name: 5 moves from place 1 to 3.
    EXPECT_EQ(m.NutOrder(5), 3);
}

TEST_F(NutrientNameFileTest, DamagedOrOversizedFilesAreRefusedWhole) {
    std::string tooMany;
    // n % 121 + 1 keeps the numbers within 1 to 121 (120 gives 121, 121 gives 1, 122 gives 2), so
    // the count of records alone is at fault.
    for (int n = 1; n <= 122; ++n) tooMany += std::to_string(n % 121 + 1) + " Name\r\n";
    struct Case {
        std::string text;
        std::string why;
        int line;
    };
    const Case cases[] = {
        {tooMany, "more than 121 nutrient names", 122},
        {"2 Protein\n130 Too far\n", "nutrient number 130 lies above 121", 2},
        {"2 Protein\nEnergy 1\n", "does not start with a nutrient number", 2},
        {"99999999999999999999 Big\n", "does not start with a nutrient number", 1},
    };
    for (const Case& c : cases) {
        m.NutNameFile = folder.write("Farm.nut", c.text).string();
        // Copied after NutNameFile is set, so any difference found below comes from the reader.
        const auto before = std::make_unique<DataModel>(m);
        const NutrientNameRead r = readNutrientNameFile(m);
        EXPECT_FALSE(r.read) << c.why;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("Farm.nut"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(std::to_string(c.line)), std::string::npos) << r.error;
        EXPECT_TRUE(*before == m) << c.why;
    }
    m.NutNameFile = (folder / "Missing.nut").string();
    EXPECT_FALSE(readNutrientNameFile(m).read);
    EXPECT_TRUE(readNutrientNameFile(m).error.empty()) << "no file, nothing to say";
}

// The file is asked for until one that exists is chosen: a name without ".nut" is put right through
// its question, and the third miss, or a cancel, gives up with the file name still unsettled.
TEST_F(NutrientNameFileTest, FindNameFileAsksUntilAFileThatExists) {
    const auto farm = folder.write("Farm.nut", "1 ME\r\n");
    m.LocationFolder = folder.path().string();
    core::ScriptedPrompter p;
    p.expectOpenFile("Enter your Name below", folder.path() / "Missing.nut")
        .expectOpenFile("Enter your Name below", folder.path() / "Farm.txt")
        .expectInput("The Nutrient File has to end in .nut " + (folder.path() / "Farm").string(),
                     farm.string());
    EXPECT_TRUE(findNameFile(m, p));
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    // The wrong ending is replaced, not added to: Farm.txt leads to Farm.nut as the proposed
    // answer.
    EXPECT_EQ(p.defaults(), std::vector<std::string>{(folder.path() / "Farm.nut").string()});
    EXPECT_EQ(m.NutNameFile, farm.string());

    core::ScriptedPrompter misses;
    // These questions come although the call above already settled a file name in the model.
    for (int i = 0; i < 3; ++i) misses.expectOpenFile("Enter your Name below", folder.path() / "Missing.nut");
    EXPECT_FALSE(findNameFile(m, misses));
    EXPECT_TRUE(misses.done()) << ::testing::PrintToString(misses.problems());
    core::ScriptedPrompter cancel;
    cancel.expectOpenFile("Enter your Name below", std::nullopt);
    EXPECT_FALSE(findNameFile(m, cancel));
    EXPECT_TRUE(cancel.done());
}

TEST_F(NutrientNameFileTest, InstructionsListEveryNutrientAndRenamesAsk) {
    m.NutCount = 3;
    m.NutName(2) = "Energy";
    m.NutName(3) = "Protein";
    m.IngName(4) = "Corn";
    core::Grid grid("Grid", 2, 2, 1, 1);
    // The grid starts with two rows and two columns and is enlarged here, nutrient 3 landing in
    // row 8.
    nutnameinstruct(grid, m);
    EXPECT_EQ(grid.colWidth(1), 4000);
    EXPECT_EQ(grid.textMatrix(1, 1),
              "The first Column is for the Avistrel's nutrient order with Energy #1 to 14");
    EXPECT_EQ(grid.textMatrix(5, 1), "They will be filled in the order shown, and you can change them");
    EXPECT_EQ(grid.textMatrix(8, 0), "3");
    EXPECT_EQ(grid.textMatrix(8, 2), "Protein");

    core::ScriptedPrompter p;
    // The refused rename leaves Energy in place, so the second question names it again.
    p.expectYesNo("Do you want to change the name of nutrient Energy", false)
        .expectYesNo("Do you want to change the name of nutrient Energy", true)
        .expectYesNo("Do you want to change the name of your ingredient from Corn", true);
    EXPECT_FALSE(NutNameUpdate(m, 2, "ME", p));
    EXPECT_EQ(m.NutName(2), "Energy");
    EXPECT_TRUE(NutNameUpdate(m, 2, "ME", p));
    EXPECT_EQ(m.NutName(2), "ME");
    EXPECT_TRUE(IngNameUpdate(m, 4, "Maize", p));
    EXPECT_EQ(m.IngName(4), "Maize");
    EXPECT_FALSE(NutNameUpdate(m, 122, "x", p)) << "no such nutrient: nothing asked";
    EXPECT_FALSE(IngNameUpdate(m, 0, "x", p));
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
}

}  // namespace
}  // namespace avistrel
