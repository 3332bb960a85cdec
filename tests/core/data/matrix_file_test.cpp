// The matrix file: round trip, which file is read, bad files, and the name a save settles on.
#include <gtest/gtest.h>

#include <memory>

#include "core/data/matrix_file.h"
#include "core/data/text_file.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel {
namespace {

using testing::TempFolder;

// Takes the matrix file through its whole life on disk, inside a temporary folder. A model is
// filled in memory, written with writeMatrixFile or SaveMatrix, and read into a fresh model with
// LoadLP, so a value can only match if it went through the file. LoadLP is also given broken
// texts, which must leave the model as it was, and SaveMatrix runs against scripted answers to its
// file name prompt. Each model starts here, because the loads and saves below use the folder, file
// names and prompt texts set in it.
std::unique_ptr<DataModel> emptyLocation(const TempFolder& folder, const std::string& name = "North") {
    auto m = std::make_unique<DataModel>();
    m->Lingafranca(0, 433) = "Amount";
    m->Lingafranca(0, 487) = "Cost";
    m->Lingafranca(0, 50) = "Save File";
    m->Lingafranca(0, 164) = "Replace ";
    m->Lingafranca(0, 165) = "Create ";
    m->Lingafranca(0, 1331) = "Matrix: ";
    m->LocationFolder = folder.path().string() + "/";
    m->LocationName = name;
    m->MatrixFileName = name + "Matrix.txt";
    m->MatFileName = name + ".mat";
    return m;
}

// A matrix of ings ingredients and nuts nutrients whose values keep all their digits in the file.
void fillMatrix(DataModel& m, int ings, int nuts) {
    m.IngCount = ings;
    m.NutCount = nuts;
    // Nutrient 1 gets no name here. Its value is 100 for each ingredient, and after a load its
    // name is expected to be "Amount", the text 433 set above.
    for (int n = 2; n <= nuts; ++n) m.NutName(n) = "Nutrient " + std::to_string(n);
    for (int i = 1; i <= ings; ++i) {
        m.IngName(i) = "Ingredient " + std::to_string(i);
        m.IngPrice(i) = 0.25 * i;
        m.NutMatrix(1, i) = 100;
        // From nutrient 3 on, values are eighths, which need at most three decimals and are exact
        // in binary, so the tests can compare them with EXPECT_EQ. Nutrient 3 of ingredient 1 is
        // (111 + 11) % 97 = 25, over 8 = 3.125.
        for (int n = 2; n <= nuts; ++n)
            m.NutMatrix(n, i) = n == 2 ? 3000 + 10 * i : (n * 37 + i * 11) % 97 / 8.0;
    }
}

TEST(MatrixFileTest, WrittenMatrixReadsBackWithItsEnzymeProducts) {
    TempFolder folder;
    auto source = emptyLocation(folder);
    fillMatrix(*source, 4, 18);
    // The two enzyme names differ in letter case after "R", and both must be found on loading.
    // Their places, 2 and 4, are what EnzymeIngIndex has to list, in ingredient order.
    source->IngName(2) = "ROVABIO Advance";
    source->IngName(4) = "Rovazyme";
    source->IngPrice(3) = 12500.5;
    // Four decimals, and below it a negative value: neither comes out of fillMatrix, and both must
    // survive the file unchanged.
    source->NutMatrix(5, 1) = 0.0625;
    source->NutMatrix(6, 2) = -1.5;
    writeMatrixFile(folder / "NorthMatrix.txt", *source);
    const auto lines = readTextLines(folder / "NorthMatrix.txt");
    EXPECT_EQ(lines[0], " 4" + std::string(12, ' ') + " 18 ");
    EXPECT_EQ(lines[4 + 17 + 1], "0.2500\tCost\tIngredient 1");

    auto m = emptyLocation(folder);
    m->EnzymeOn = true;
    // Only two enzyme products are in the file, so slot 3 must come back as 0. A load that filled
    // slots without clearing the rest would leave the 7.
    m->EnzymeIngIndex(3) = 7;  // left from an earlier matrix
    const MatrixLoad load = LoadLP(*m);
    EXPECT_TRUE(load.loaded);
    EXPECT_EQ(load.message, "");
    ASSERT_EQ(m->IngCount, 4);
    ASSERT_EQ(m->NutCount, 18);
    EXPECT_EQ(m->NutName(1), "Amount");
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(m->IngName(i), source->IngName(i));
        EXPECT_EQ(m->IngPrice(i), source->IngPrice(i));
        EXPECT_EQ(m->NutMatrix(1, i), 100);
        for (int n = 2; n <= 18; ++n) EXPECT_EQ(m->NutMatrix(n, i), source->NutMatrix(n, i)) << n << "," << i;
    }
    for (int n = 2; n <= 18; ++n) EXPECT_EQ(m->NutName(n), source->NutName(n));
    EXPECT_EQ(m->EnzymeIngIndex(1), 2);
    EXPECT_EQ(m->EnzymeIngIndex(2), 4);
    EXPECT_EQ(m->EnzymeIngIndex(3), 0);
}

TEST(MatrixFileTest, WhichFileIsRead) {
    TempFolder folder;
    auto big = emptyLocation(folder);
    fillMatrix(*big, 5, 16);
    // The ingredient count tells which file was read: 5 for this ".mat" file, 3 for the
    // "Matrix.txt" written later.
    writeMatrixFile(folder / "North.mat", *big);

    // Without a file nothing changes.
    auto m = emptyLocation(folder, "South");
    // There is no file for "South" in the folder. That is not a fault: loaded is false, the
    // message stays empty and the two ingredients remain.
    fillMatrix(*m, 2, 16);
    const MatrixLoad none = LoadLP(*m);
    EXPECT_FALSE(none.loaded);
    EXPECT_EQ(none.message, "");
    EXPECT_EQ(m->IngCount, 2);

    // The ".mat" file when it is the only one; "Matrix.txt" when both are there.
    m = emptyLocation(folder);
    EXPECT_TRUE(LoadLP(*m).loaded);
    EXPECT_EQ(m->IngCount, 5);
    auto small = emptyLocation(folder);
    fillMatrix(*small, 3, 16);
    writeMatrixFile(folder / "NorthMatrix.txt", *small);
    EXPECT_TRUE(LoadLP(*m).loaded);
    EXPECT_EQ(m->IngCount, 3);
    // Names and values of the bigger matrix read before are gone.
    EXPECT_EQ(m->IngName(4), "");
    // In the five-ingredient matrix this value was 3000 + 10 * 5 = 3050. The same model is loaded
    // twice on purpose, so leftovers would show.
    EXPECT_EQ(m->NutMatrix(2, 5), 0.0);

    // A name with a folder moves the location folder.
    m = emptyLocation(folder);
    // Nothing can be found under this folder, so the load succeeds only if the folder inside
    // MatrixFileName is used.
    m->LocationFolder = "/nowhere/";
    m->MatrixFileName = (folder / "NorthMatrix.txt").string();
    EXPECT_TRUE(LoadLP(*m).loaded);
    EXPECT_EQ(m->MatrixFileName, "NorthMatrix.txt");
    EXPECT_EQ(m->LocationFolder, folder.path().string() + "/");
    EXPECT_EQ(m->IngCount, 3);
}

TEST(MatrixFileTest, BadFileLeavesTheMatrixAsItWas) {
    TempFolder folder;
    auto m = emptyLocation(folder);
    fillMatrix(*m, 2, 16);
    const auto names = m->IngName;
    const auto values = m->NutMatrix;
    std::string elevenEnzymes;
    for (int i = 1; i <= 11; ++i) elevenEnzymes += "Rovabio " + std::to_string(i) + "\r\n";
    struct Case {
        const char* what;
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"more ingredients than fit", " 150           16 \r\nA\r\n", 1},
        {"more nutrients than fit", " 2             122 \r\nA\r\n", 1},
        {"shorter than its counts",
         " 2             3 \r\nMaize\r\nWheat\r\nEnergy\r\nProtein\r\n0.2\r\n3300\r\n", 7},
        {"more enzyme products than slots", " 11            3 \r\n" + elevenEnzymes, 12},
    };
    m->EnzymeOn = true;
    // A slot already in use shows whether a refused load touched the enzyme list, which the
    // eleven-product case reaches while reading names.
    m->EnzymeIngIndex(1) = 2;
    const auto enzymes = m->EnzymeIngIndex;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file and loads into the same model, so damage left by one
        // case would also show in the next.
        folder.write("NorthMatrix.txt", c.text);
        const MatrixLoad load = LoadLP(*m);
        EXPECT_FALSE(load.loaded);
        // Told as a damaged file, not as a fault of the program.
        EXPECT_EQ(load.message.rfind(
                      (folder / "NorthMatrix.txt").string() + ", line " + std::to_string(c.line) + ":", 0),
                  0u)
            << load.message;
        EXPECT_EQ(load.message.find("procedure"), std::string::npos) << load.message;
        EXPECT_EQ(m->IngCount, 2);
        EXPECT_EQ(m->NutCount, 16);
        EXPECT_TRUE(m->IngName == names);
        EXPECT_TRUE(m->NutMatrix == values);
        EXPECT_TRUE(m->EnzymeIngIndex == enzymes);
    }
}

TEST(MatrixFileTest, SaveSettlesTheNameWithTheUser) {
    TempFolder folder;
    const std::string path = (folder / "NorthMatrix.txt").string();
    {
        // Cancelled, or answered with 3 characters: nothing is written.
        auto m = emptyLocation(folder);
        fillMatrix(*m, 2, 16);
        core::ScriptedPrompter prompter;
        // The two expected prompts are used up in order, one for each SaveMatrix call. Both carry
        // the full path, which is also the default answer offered.
        prompter.expectInput("Matrix: Create " + path, std::nullopt)
            .expectInput("Matrix: Create " + path, "a.b");
        EXPECT_TRUE(SaveMatrix(*m, prompter, {}).empty());
        EXPECT_TRUE(SaveMatrix(*m, prompter, {}).empty());
        EXPECT_TRUE(prompter.problems().empty());
        EXPECT_EQ(prompter.titles()[0], "Save File");
        EXPECT_EQ(prompter.defaults()[0], path);
        EXPECT_FALSE(FileExists(path));
    }
    {
        // The counts follow the names; every one of 121 nutrients is kept.
        auto m = emptyLocation(folder);
        fillMatrix(*m, 3, kMaxNut);
        // The names stay while the counts are zeroed, so the save has to find 3 and kMaxNut again
        // from the names.
        m->IngCount = 0;
        m->NutCount = 0;
        m->NutName(4).clear();
        // The short names are numbered three higher than the nutrients here: short name 7 fills
        // the cleared name of nutrient 4.
        m->NutShortNames(7) = "ARGININE";
        core::ScriptedPrompter prompter;
        prompter.expectInput("Matrix: Create " + path, path);
        EXPECT_EQ(SaveMatrix(*m, prompter, {}), core::ModelParts{core::ModelPart::Matrix});
        EXPECT_EQ(m->IngCount, 3);
        EXPECT_EQ(m->NutCount, kMaxNut);
        EXPECT_EQ(m->NutName(4), "ARGININE");
        auto back = emptyLocation(folder);
        ASSERT_TRUE(LoadLP(*back).loaded);
        EXPECT_EQ(back->NutCount, kMaxNut);
        EXPECT_EQ(back->NutMatrix(kMaxNut, 3), m->NutMatrix(kMaxNut, 3));
    }
    {
        // Away from the location tab the current name holds; a ".mat" answer is written as it stands.
        auto m = emptyLocation(folder);
        fillMatrix(*m, 2, 16);
        m->MatrixFileName = "Other.txt";
        core::ScriptedPrompter prompter;
        const std::string other = (folder / "SouthMatrix.txt").string();
        // The path offered is built from the box text "South" and not from "Other.txt". The answer
        // then overrides it, and the model keeps only the name without its folder.
        prompter.expectInput("Matrix: Create " + other, (folder / "West.mat").string());
        EXPECT_FALSE(SaveMatrix(*m, prompter, {.tab = 1, .locationBox = "South"}).empty());
        EXPECT_TRUE(FileExists(folder / "West.mat"));
        EXPECT_EQ(m->MatrixFileName, "West.mat");
    }
}

}  // namespace
}  // namespace avistrel
