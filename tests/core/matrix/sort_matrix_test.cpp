// The outside-matrix sorting dialog: a pasted matrix in either orientation, columns matched and
// moved, the sort file written and read, the matrix saved for a location, and the dialog's own copy
// leaving the location as it was until then.
#include "core/matrix/sort_matrix.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/formulation/restriction_file.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel {
namespace {

using core::SortMatrix;

std::unique_ptr<DataModel> started(const testing::TempFolder& dir) {
    auto m = avistrel::testing::englishModel();
    m->setStartupDefaults();
    m->ProgramFolder = dir.path().string() + "/";
    m->LocationFolder = "/elsewhere/";
    m->LocationName = "Current";
    m->NutName(2) = "Energy";
    m->IngName(1) = "Corn";
    m->NutCount = 2;
    m->IngCount = 1;
    m->NutMatrix(2, 1) = 3300;
    return m;
}

// Ingredients down, nutrients across, as most spreadsheets keep them.
const char* kDown =
    "Name\tPrice\tProtein\tME\tLys\n"
    "Corn\t0.21\t8.5\t3350\t0.24\n"
    "Soy\t0.45\t46\t\t2.9\n"
    "Oil\t1.1\t0\t8800\t0\n";
// The same matrix with the ingredients across the top.
const char* kAcross =
    "Name\tCorn\tSoy\tOil\n"
    "Price\t0.21\t0.45\t1.1\n"
    "Protein\t8.5\t46\t0\n"
    "ME\t3350\t\t8800\n"
    "Lys\t0.24\t2.9\t0\n";

std::vector<std::string> row(const core::Grid& g, int r, int cols) {
    std::vector<std::string> cells;
    for (int c = 0; c < cols; ++c) cells.push_back(g.textMatrix(r, c));
    return cells;
}

TEST(SortMatrix, PastedEitherWayComesOutTheSameAndTransposingTwiceLosesNothing) {
    testing::TempFolder dir;
    auto m = started(dir);
    SortMatrix down;
    core::sortMatLoad(down, *m);
    core::pasteSortMatrix(down, kDown);
    // A missing value in the second ingredient cuts nothing off; a narrow matrix keeps 18 columns.
    EXPECT_EQ(down.GridMat.cols(), 18);
    EXPECT_EQ(down.GridMat.rows(), 8);
    EXPECT_EQ(down.GridMat.textMatrix(3, 4), "0");
    EXPECT_TRUE(down.namesFixed);
    EXPECT_EQ(down.GridNutnames.cols(), down.GridMat.cols());

    SortMatrix across;
    core::sortMatLoad(across, *m);
    core::pasteSortMatrix(across, kAcross);
    core::Transpose(across);
    for (int r = 0; r <= 4; ++r) EXPECT_EQ(row(across.GridMat, r, 5), row(down.GridMat, r, 5)) << "row " << r;
    EXPECT_EQ(across.pastedNames[3], "ME");

    // Twice transposed, the matrix is back where it was and nothing beyond it was added.
    const core::Grid before = down.GridMat;
    core::Transpose(down);
    EXPECT_EQ(down.GridMat.cols(), 18) << "room for the program's nutrients";
    core::Transpose(down);
    ASSERT_GE(down.GridMat.rows(), before.rows());
    EXPECT_EQ(down.GridMat.cols(), before.cols());
    for (int r = 0; r < down.GridMat.rows(); ++r) {
        for (int c = 0; c < down.GridMat.cols(); ++c)
            EXPECT_EQ(down.GridMat.textMatrix(r, c), r < before.rows() ? before.textMatrix(r, c) : "");
    }
}

TEST(SortMatrix, ColumnsMoveUnderTheChosenLabelAndTheSortFileOrdersALaterPaste) {
    testing::TempFolder dir;
    auto m = started(dir);
    SortMatrix s;
    core::sortMatLoad(s, *m);
    core::pasteSortMatrix(s, "Name\tPrice\tLys\tMET + CYS\tProtein\tCa, total\tME\nCorn\t1\t2\t3\t4\t5\t6\n");
    // Energy under "Met. Energy" (column 2), protein under "Protein" (column 3).
    core::chooseTarget(s, 2);
    EXPECT_EQ(s.GridNutnames.cellBackColour(0, 2), core::rgb(255, 0, 0));
    EXPECT_TRUE(core::GridMat_DblClick(s, 6));
    EXPECT_EQ(s.GridNutnames.cellBackColour(0, 2), core::rgb(255, 255, 255));
    core::chooseTarget(s, 3);
    EXPECT_TRUE(core::GridMat_DblClick(s, 5));
    EXPECT_FALSE(core::GridMat_DblClick(s, 4)) << "no target chosen";
    core::chooseTarget(s, 0);
    EXPECT_FALSE(core::GridMat_DblClick(s, 4)) << "the names column is no target";
    EXPECT_EQ(row(s.GridMat, 0, 7),
              (std::vector<std::string>{"Name", "Price", "ME", "Protein", "Lys", "MET + CYS", "Ca, total"}));
    EXPECT_EQ(row(s.GridMat, 1, 7), (std::vector<std::string>{"Corn", "1", "6", "4", "2", "3", "5"}));

    const std::vector<std::string> lines = core::sortFileLines(s);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], " 6 ");
    EXPECT_EQ(lines[3], " 3 " + std::string(11, ' ') + " 4 \tProtein");
    EXPECT_EQ(lines[6], " 6 " + std::string(11, ' ') + " 5 \tCa, total");
    const auto file = dir.path() / "FarmSort.txt";
    writeTextLines(file, lines);

    const core::SortFileRead read = core::readSortFile(file);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.names,
              (std::vector<std::string>{"Price", "ME", "Protein", "Lys", "MET + CYS", "Ca, total"}));
    // A later paste of the same layout, columns in another order and one nutrient missing.
    SortMatrix later;
    core::sortMatLoad(later, *m);
    core::pasteSortMatrix(later, "Name\tCa, total\tME\tPrice\tLys\tProtein\nSoy\t5\t6\t1\t2\t4\n");
    core::applySortOrder(later, read.names);
    EXPECT_EQ(row(later.GridMat, 0, 7),
              (std::vector<std::string>{"Name", "Price", "ME", "Protein", "Lys", "", "Ca, total"}));
    EXPECT_EQ(row(later.GridMat, 1, 7), (std::vector<std::string>{"Soy", "1", "6", "4", "2", "", "5"}));
    EXPECT_TRUE(later.sortSaveOn);
}

TEST(SortMatrix, DraggedIngredientRowsMoveTogetherAndKeepTheirOrder) {
    struct Case {
        const char* name;
        int first, last, to;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"one row down", 1, 1, 3, {"B", "C", "A", "D", "E"}},
        {"one row up", 4, 4, 2, {"A", "D", "B", "C", "E"}},
        {"a block down", 1, 2, 4, {"C", "D", "A", "B", "E"}},
        {"a block up", 4, 5, 1, {"D", "E", "A", "B", "C"}},
        {"dropped inside itself", 2, 4, 3, {"A", "B", "C", "D", "E"}},
        {"the header row is no ingredient", 0, 1, 3, {"A", "B", "C", "D", "E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::Grid g("G", 6, 2, 0, 0);
        g.setTextMatrix(0, 0, "Name");
        const char* names[] = {"A", "B", "C", "D", "E"};
        for (int r = 1; r <= 5; ++r) {
            g.setTextMatrix(r, 0, names[r - 1]);
            g.setTextMatrix(r, 1, std::string(names[r - 1]) + "1");
        }
        core::moveRows(g, c.first, c.last, c.to);
        EXPECT_EQ(g.textMatrix(0, 0), "Name");
        for (int r = 1; r <= 5; ++r) {
            EXPECT_EQ(g.textMatrix(r, 0), c.order[static_cast<std::size_t>(r - 1)]);
            EXPECT_EQ(g.textMatrix(r, 1), c.order[static_cast<std::size_t>(r - 1)] + "1")
                << "values go with names";
        }
    }
}

TEST(SortMatrix, DamagedSortFilesAreRefusedNamingFileAndLine) {
    testing::TempFolder dir;
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* where;
    };
    const Case cases[] = {
        {"empty", {}, "line 1"},
        {"count not a number", {"many", "1\t0\tPrice"}, "line 1"},
        {"count above 121", {" 500 ", " 1 \tPrice"}, "line 1"},
        {"too few lines", {" 3 ", " 1  1 \tPrice", " 2  2 \tME"}, "line 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.path() / "Bad Sort.txt";
        writeTextLines(file, c.lines);
        const core::SortFileRead read = core::readSortFile(file);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.names.empty());
        EXPECT_NE(read.error.find("Bad Sort.txt"), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.where), std::string::npos) << read.error;
    }
    // An old file without the Tab: number, number and the name.
    const auto file = dir.path() / "Old Sort.txt";
    writeTextLines(file, {" 2 ", " 1  1 Price", " 2,3,Met. Energy"});
    EXPECT_EQ(core::readSortFile(file).names, (std::vector<std::string>{"Price", "Met. Energy"}));
}

TEST(SortMatrix, TheLocationStaysAsItWasUntilSaveMatrixWhichReadsTheNumbersAsTyped) {
    testing::TempFolder dir;
    auto m = started(dir);
    SortMatrix s;
    core::sortMatLoad(s, *m);
    core::pasteSortMatrix(s, kAcross);
    core::Transpose(s);
    core::applySortOrder(s, {"Price", "ME", "Protein"});
    core::addBlankColumn(s, 4);
    core::removeColumn(s, 4);
    EXPECT_EQ(m->LocationFolder, "/elsewhere/");
    EXPECT_EQ(m->LocationName, "Current");
    EXPECT_EQ(m->NutName(2), "Energy");
    EXPECT_EQ(m->IngName(1), "Corn");
    EXPECT_EQ(m->NutCount, 2);
    EXPECT_EQ(m->NutMatrix(2, 1), 3300);

    // No location named, nor the box's own items in any language: nothing changes.
    m->Lingafranca(1, kTextLocation) = "Local";
    m->Lingafranca(1, kTextSearchLocation) = "PROCURAR";
    m->Lingafranca(1, kTextWriteNewName) = "Escreva o NovoNome Aqui";
    for (const char* box :
         {"Location", "Write NewName Here", "SEARCH", "  ", "Local", "PROCURAR", "Escreva o NovoNome Aqui"}) {
        s.locationBox = box;
        core::ScriptedPrompter p;
        p.expectMessage("Select a Location or Write in a Name in the Location Box");
        EXPECT_EQ(core::saveSortMatrix(s, *m, p).end, core::SortSave::NoLocation);
        EXPECT_TRUE(p.done());
        EXPECT_EQ(m->NutName(2), "Energy");
    }

    s.locationBox = "NewFarm";
    // Lysine where the program keeps arginine: named, and nothing changes.
    const auto file = dir.path() / "NewFarmMatrix.txt";
    {
        core::ScriptedPrompter p;
        p.expectMessage(langText(*m, kTextSortHeadingsRefused) + "\n" +
                        langTextWith(*m, kTextSortHeadingMisplaced, {"Lys", "ARGININE", "LYSINE"}));
        EXPECT_EQ(core::saveSortMatrix(s, *m, p).end, core::SortSave::Refused);
        EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
        EXPECT_EQ(m->LocationName, "Current");
        EXPECT_EQ(m->NutName(2), "Energy");
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // Headed as arginine, it stands in its place; the nutrients the paste lacks are asked about.
    s.GridMat.setTextMatrix(0, 4, "Arg");
    core::ScriptedPrompter p;
    std::string unsure = langText(*m, kTextSortHeadingsUnsure);
    for (int j = 5; j <= 15; ++j)
        unsure += "\n" + langTextWith(*m, kTextSortNutrientMissing, {core::sortNutrientLabels()[j - 1]});
    p.expectYesNo(unsure + "\n" + langText(*m, kTextSortSaveAsItStands), true);
    p.expectInput(langText(*m, kTextMatrixFileLead) + langText(*m, 165) + file.string(), file.string());
    EXPECT_EQ(core::saveSortMatrix(s, *m, p).end, core::SortSave::Saved);
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(m->LocationName, "NewFarm");
    EXPECT_EQ(m->LocationFolder, dir.path().string() + "/");
    EXPECT_EQ(m->IngCount, 3);
    EXPECT_EQ(m->NutName(2), "ME");
    EXPECT_EQ(m->NutName(4), "Arg");
    EXPECT_DOUBLE_EQ(m->IngPrice(1), 0.21);
    EXPECT_DOUBLE_EQ(m->NutMatrix(3, 1), 8.5);
    EXPECT_EQ(m->NutMatrix(2, 2), 0);
    EXPECT_EQ(m->NutMatrix(1, 3), 100);
    EXPECT_TRUE(s.sortSaveOn);
}

// A price or value that is no number of its range stops the save, each such cell named by its
// nutrient and ingredient as they stand after the sort.
TEST(SortMatrix, CellsThatHoldNoNumberAreNamedAndNothingIsSaved) {
    testing::TempFolder dir;
    auto m = started(dir);
    m->ProgramFolder = AVISTREL_DATA_DIR "/";
    ASSERT_TRUE(LoadLanguage(*m).loaded);
    SortMatrix s;
    core::sortMatLoad(s, *m);
    core::pasteSortMatrix(s, kAcross);
    core::Transpose(s);
    core::applySortOrder(s, {"Price", "ME", "Protein"});
    s.locationBox = "NewFarm";
    core::Grid& g = s.GridMat;
    ASSERT_EQ(g.textMatrix(0, 1), "Price");
    ASSERT_EQ(g.textMatrix(0, 2), "ME");
    ASSERT_EQ(g.textMatrix(1, 0), "Corn");
    ASSERT_EQ(g.textMatrix(2, 0), "Soy");
    g.setTextMatrix(1, 1, "-0.2");
    g.setTextMatrix(2, 2, "33OO");
    g.setTextMatrix(2, 3, "1e9");
    core::ScriptedPrompter p;
    p.expectMessage(
        "The matrix was not saved; these cells hold no number of their range:\n"
        "In Price (Corn), -0.2 is outside the range 0 to 100000. The value stays as it was.\n"
        "In ME (Soy), 33OO is not a number. Type a number from -100000 to 1000000; the value stays as it "
        "was.\n"
        "In Protein (Soy), 1e9 is outside the range -100000 to 1000000. The value stays as it was.");
    EXPECT_EQ(core::saveSortMatrix(s, *m, p).end, core::SortSave::Refused);
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    EXPECT_EQ(m->LocationName, "Current");
    EXPECT_EQ(m->NutName(2), "Energy");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "NewFarmMatrix.txt"));
}

// A paste into an empty worksheet (opened or reset, which scrolls it back to its corner) lands at its
// corner, wherever the current cell was left, so that the heading line is the headings; a paste into a filled
// one goes where the user put the current cell.
TEST(SortMatrix, APasteIntoAnEmptyWorksheetTakesItsHeadingLineAsHeadings) {
    testing::TempFolder dir;
    auto m = started(dir);
    SortMatrix s;
    core::sortMatLoad(s, *m);
    core::pasteSortMatrix(s, kAcross);
    s.GridMat.setRow(2);
    s.GridMat.setCol(1);
    s.GridMat.setTopRow(2);  // scrolled down past the fixed heading row
    core::ResetGrid(s);
    EXPECT_EQ(s.GridMat.topRow(), 0) << "the reset sheet shows its corner, where the paste will land";
    for (const auto& [current, col] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 1}}) {
        s.GridMat.setRow(current);
        s.GridMat.setCol(col);
        core::pasteSortMatrix(s, kDown);
        EXPECT_EQ(row(s.GridMat, 0, 5), (std::vector<std::string>{"Name", "Price", "Protein", "ME", "Lys"}))
            << current << "," << col;
        EXPECT_EQ(s.GridMat.textMatrix(1, 0), "Corn");
        core::ResetGrid(s);
    }
    core::pasteSortMatrix(s, kDown);
    s.GridMat.setRow(4);
    s.GridMat.setCol(0);
    core::pasteSortMatrix(s, "Wheat\t0.2\t12\t3100\t0.3\n");
    EXPECT_EQ(s.GridMat.textMatrix(4, 0), "Wheat");
    EXPECT_EQ(s.GridMat.textMatrix(0, 0), "Name");
}

// A grid with no nutrient headed in its first row (the matrix pasted a row too low) or no ingredient
// named is refused, naming what has no column: the matrix in use is never replaced by zeros.
TEST(SortMatrix, AGridWithoutHeadingsOrIngredientsIsNotSaved) {
    testing::TempFolder dir;
    auto m = started(dir);
    m->ProgramFolder = AVISTREL_DATA_DIR "/";
    ASSERT_TRUE(LoadLanguage(*m).loaded);
    SortMatrix s;
    core::sortMatLoad(s, *m);
    core::pasteSortMatrix(s, "x\n");
    s.GridMat.setRow(1);
    s.GridMat.setCol(0);
    core::pasteSortMatrix(s, kDown);
    s.GridMat.setTextMatrix(0, 0, "");
    ASSERT_EQ(s.GridMat.textMatrix(1, 0), "Name");
    s.locationBox = "NewFarm";
    std::string told = langText(*m, kTextSortHeadingsRefused);
    const auto& labels = core::sortNutrientLabels();
    for (std::size_t k = 1; k < labels.size(); ++k)
        told += "\n" + langTextWith(*m, kTextSortNutrientMissing, {labels[k]});
    core::ScriptedPrompter p;
    p.expectMessage(told);
    EXPECT_EQ(core::saveSortMatrix(s, *m, p).end, core::SortSave::Refused);

    // Headings but no ingredient under them.
    core::ResetGrid(s);
    core::pasteSortMatrix(s, "Name\tPrice\tME\n");
    p.expectMessage(langText(*m, kTextSortHeadingsRefused) + [&] {
        std::string lines;
        for (std::size_t k = 2; k < labels.size(); ++k)
            lines += "\n" + langTextWith(*m, kTextSortNutrientMissing, {labels[k]});
        return lines;
    }());
    EXPECT_EQ(core::saveSortMatrix(s, *m, p).end, core::SortSave::Refused);
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    EXPECT_EQ(m->NutName(2), "Energy");
    EXPECT_EQ(m->NutMatrix(2, 1), 3300);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "NewFarmMatrix.txt"));
}

TEST(SortMatrix, AMatrixWiderThanTheProgramsNutrientsIsCutWithAMessage) {
    testing::TempFolder dir;
    auto m = started(dir);
    m->ProgramFolder = AVISTREL_DATA_DIR "/";
    ASSERT_TRUE(LoadLanguage(*m).loaded);
    // 130 nutrients down the rows, two ingredients across: longer than the grid when pasted.
    std::string text = "Name\tCorn\tSoy\nPrice\t1\t2\n";
    for (int n = 2; n <= 130; ++n) {
        const std::string number = std::to_string(n);
        text.append("N").append(number).append("\t").append(number).append("\t0.5\n");
    }
    SortMatrix s;
    core::sortMatLoad(s, *m);
    AddList1(s, dir.path());
    core::pasteSortMatrix(s, text);
    core::Transpose(s);
    EXPECT_EQ(s.GridMat.textMatrix(0, 130), "N130");
    s.locationBox = "Wide";
    core::ScriptedPrompter p;
    // Headings the program does not know stand where it keeps its own nutrients: asked about.
    std::string unsure = langText(*m, kTextSortHeadingsUnsure);
    for (int j = 2; j <= 15; ++j)
        unsure += "\n" + langTextWith(*m, kTextSortHeadingUnknown,
                                      {"N" + std::to_string(j), core::sortNutrientLabels()[j - 1]});
    p.expectYesNo(unsure + "\n" + langText(*m, kTextSortSaveAsItStands), true);
    p.expectMessage(langText(*m, 471));
    const auto file = dir.path() / "WideMatrix.txt";
    p.expectInput(langText(*m, kTextMatrixFileLead) + langText(*m, 165) + file.string(), file.string());
    EXPECT_EQ(core::saveSortMatrix(s, *m, p).end, core::SortSave::Saved);
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    EXPECT_EQ(m->NutCount, kMaxNut);
    EXPECT_EQ(m->NutName(kMaxNut), "N121");
    EXPECT_DOUBLE_EQ(m->NutMatrix(kMaxNut, 2), 0.5);
}

// The program's own nutrients (energy, protein and the amino acids to valine) are read by place: their
// limits stay with the place whatever the new headings call them. Every other nutrient's limits, and
// every ingredient's, go with its name to wherever it now stands; a name no longer there takes its
// limits with it.
TEST(SortMatrix, SaveMatrixKeepsEachRestrictionWithItsNutrientAndIngredient) {
    testing::TempFolder dir;
    auto m = started(dir);
    const std::vector<std::string> acids = {"Arg",     "His", "Lys", "Trp", "Phe+Tyr", "Phe",
                                            "Met+Cys", "Met", "Thr", "Leu", "Ile",     "Val"};
    m->NutName(2) = "ME";
    m->NutName(3) = "Protein";
    for (int j = 4; j <= 15; ++j) m->NutName(j) = acids[static_cast<std::size_t>(j - 4)];
    m->NutName(16) = "Calcium";
    m->NutName(17) = "Fibre";
    m->NutCount = 17;
    const char* ings[] = {"", "Soy", "Fish", "Oil"};
    for (int i = 1; i <= 3; ++i) m->IngName(i) = ings[i];
    m->IngCount = 3;
    m->NutRestrict(2, kMin, 1) = 3000;  // ME
    m->NutRestrict(2, kMin, 5) = 1.1;   // Lys
    m->NutRestrict(2, kMin, 15) = 0.9;  // Calcium
    m->NutRestrict(2, kMax, 16) = 4;    // Fibre
    m->IngRestrict(1, kMax, 1) = 0.3;   // Soy
    m->IngRestrict(1, kMax, 2) = 0.05;  // Fish, not in the new matrix
    m->IngRestrict(3, kMin, 3) = 0.01;  // Oil

    // Energy and lysine under other headings, fibre before calcium; Corn, Soy, Oil.
    std::string text = "Name\tPrice\tAME kcal\tCrude Protein";
    for (const std::string& a : acids) text += "\t" + (a == "Lys" ? std::string("Lysine %") : a);
    text += "\tFibre\tCalcium\n";
    for (const char* ing : {"Corn", "Soy", "Oil"}) {
        text += ing;
        for (int j = 1; j <= 17; ++j) text += "\t1";
        text += "\n";
    }
    SortMatrix s;
    core::sortMatLoad(s, *m);
    core::pasteSortMatrix(s, text);
    s.locationBox = "NewFarm";
    core::ScriptedPrompter p;
    const auto file = dir.path() / "NewFarmMatrix.txt";
    p.expectInput(langText(*m, kTextMatrixFileLead) + langText(*m, 165) + file.string(), file.string());
    ASSERT_EQ(core::saveSortMatrix(s, *m, p).end, core::SortSave::Saved);
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    ASSERT_EQ(m->NutName(2), "AME kcal");

    EXPECT_EQ(m->NutRestrict(2, kMin, 1), 3000);  // energy, by place
    EXPECT_EQ(m->NutRestrict(2, kMin, 5), 1.1);   // lysine, by place
    EXPECT_EQ(m->NutRestrict(2, kMax, 15), 4);    // Fibre, now nutrient 16
    EXPECT_EQ(m->NutRestrict(2, kMin, 16), 0.9);  // Calcium, now nutrient 17
    EXPECT_EQ(m->NutRestrict(2, kMin, 15), 0);
    EXPECT_EQ(m->NutRestrict(2, kMax, 16), 0);
    EXPECT_EQ(m->IngRestrict(1, kMax, 1), 0) << "Corn is new: no limits";
    EXPECT_EQ(m->IngRestrict(1, kMax, 2), 0.3);   // Soy
    EXPECT_EQ(m->IngRestrict(3, kMin, 3), 0.01);  // Oil
    for (int i = 4; i <= kMaxIng; ++i)
        EXPECT_EQ(m->IngRestrict(1, kMax, i), 0) << "Fish's limit goes with it";

    // The location's restriction file, written with the matrix, gives them back in their new places.
    EXPECT_EQ(m->RestrictFileName, "NewFarmrestrict.dat");
    auto back = std::make_unique<DataModel>(*m);
    ASSERT_TRUE(LoadRestrictions(*back).found);
    EXPECT_TRUE(back->NutRestrictEdit == m->NutRestrict);
    EXPECT_TRUE(back->IngRestrict == m->IngRestrict);
}

// The headings by which the program knows its own nutrients, in English and Portuguese; any other
// heading is none of them.
TEST(SortMatrix, HeadingsNameTheProgramsNutrients) {
    const struct {
        const char* heading;
        int place;
    } cases[] = {{"ME kcal/kg", 2},
                 {"Met. Energy", 2},
                 {"Energia Metabolizável", 2},
                 {"AMEn", 2},
                 {"Crude Protein %", 3},
                 {"Proteína Bruta", 3},
                 {"CP", 3},
                 {"Arginine %", 4},
                 {"Histidina", 5},
                 {"Lysine %", 6},
                 {"Dig. Lys", 6},
                 {"Lisina", 6},
                 {"Tryptophan %", 7},
                 {"Triptofano", 7},
                 {"Phe+Tyr %", 8},
                 {"PHE + TYROSINE", 8},
                 {"Fenilalanina", 9},
                 {"Met+Cys %", 10},
                 {"TSAA", 10},
                 {"Metionina", 11},
                 {"Threonine %", 12},
                 {"Treonina", 12},
                 {"Leucine %", 13},
                 {"Isoleucine %", 14},
                 {"Valina", 15},
                 {"Calcium %", 0},
                 {"Crude Fibre %", 0},
                 {"Linoleic Acid %", 0},
                 {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(core::fixedNutrientOf(c.heading), c.place) << c.heading;
}

}  // namespace
}  // namespace avistrel
