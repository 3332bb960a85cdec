// The restriction file: its line layout, the round trip through both writers, and bad or missing files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/formulation/restriction_file.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"
#include "support/told_in_portuguese.h"

namespace avistrel {
namespace {

using testing::TempFolder;

std::unique_ptr<DataModel> locationIn(const TempFolder& folder) {
    auto m = avistrel::testing::englishModel();
    m->LocationFolder = folder.path().string() + "/";
    m->LocationName = "North";
    m->RestrictFileName = "Northrestrict.dat";
    m->NutCount = 22;
    m->IngCount = 25;
    return m;
}

// Limits of every kind, among them values of five digits before the point and values without one.
void fillLimits(DataModel& m, decltype(DataModel::NutRestrict)& nut) {
    nut(1, kMin, 1) = 12500;  // energy in kJ/kg
    nut(1, kMax, 1) = 13400;
    nut(1, kMin, 2) = 22;
    nut(1, kMax, 2) = 24;
    nut(2, kMin, 5) = 0.25;
    nut(3, kMin, 15) = 0.95;
    nut(3, kMax, 15) = 1.0;
    nut(5, kMin, 21) = 0.015;
    nut(4, kMin, 1) = 3100;
    m.IngRestrict(1, kMin, 25) = 0.5;
    m.IngRestrict(1, kMax, 25) = 0.5;
    m.IngRestrict(2, kMax, 11) = 4;
    m.IngRestrict(5, kMax, 3) = -1;  // kept out
}

void expectLimitsRead(const DataModel& m, const decltype(DataModel::NutRestrict)& nut) {
    for (int d = 1; d <= kMaxDiet; ++d) {
        for (int kind = kMin; kind <= kMax; ++kind) {
            for (int n = 1; n <= m.NutCount; ++n)
                EXPECT_EQ(m.NutRestrictEdit(d, kind, n), nut(d, kind, n)) << d << "," << kind << "," << n;
            for (int i = 1; i <= m.IngCount; ++i) {
                EXPECT_EQ(m.IngRestrict(d, kind, i), m.IngRestrictCopy(d, kind, i));
            }
        }
    }
    EXPECT_EQ(m.IngRestrict(1, kMin, 25), 0.5);
    EXPECT_EQ(m.IngRestrict(2, kMax, 11), 4);
    EXPECT_EQ(m.IngRestrict(5, kMax, 3), -1);
}

TEST(RestrictionFileTest, BothWritersReadBackEveryLimit) {
    TempFolder folder;
    {
        auto m = locationIn(folder);
        fillLimits(*m, m->NutRestrict);
        const auto written = m->NutRestrict;
        writeRestrictionFile(folder / "Northrestrict.dat", *m, m->NutRestrict, false);
        m->NutRestrictEdit(1, kMin, 7) = 9;  // a limit held before: the file replaces every limit
        m->IngRestrict(3, kMax, 2) = 50;
        const RestrictionLoad load = LoadRestrictions(*m);
        EXPECT_TRUE(load.found);
        EXPECT_FALSE(m->RestrictLoaded);
        expectLimitsRead(*m, written);
        EXPECT_EQ(m->IngRestrict(3, kMax, 2), 0);
        EXPECT_DOUBLE_EQ(m->DietDelta(1), 2);
    }
    {
        // The optimised diets' limits, written without asking and with four digits.
        auto m = locationIn(folder);
        fillLimits(*m, m->OptNutRestrict);
        const auto written = m->OptNutRestrict;
        SaveRestrictions(*m);
        LoadRestrictions(*m);
        expectLimitsRead(*m, written);
    }
}

// The parts a write gives back are those the file holds whole: a nutrient limit the file has no
// line for (beyond the matrix's nutrients, or of no diet) leaves the nutrient limits not given back.
TEST(RestrictionFileTest, LimitsTheFileCannotHoldAreNotGivenBack) {
    TempFolder folder;
    const struct {
        const char* name;
        int diet, item;
        bool nutrientsGivenBack;
    } cases[] = {
        {"the matrix's last nutrient", 1, 22, true},
        {"a nutrient beyond the matrix", 2, 23, false},
        {"the last place of the table", 5, kMaxNut, false},
        {"no diet", 0, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = locationIn(folder);
        fillLimits(*m, m->NutRestrict);
        m->NutRestrict(c.diet, kMin, c.item) = 0.5;
        const core::ModelParts parts = writeRestrictionFile(folder / "Northrestrict.dat", *m, m->NutRestrict, false);
        EXPECT_EQ(parts.has(core::ModelPart::NutrientRestrictions), c.nutrientsGivenBack);
        EXPECT_TRUE(parts.has(core::ModelPart::IngredientRestrictions));
        ASSERT_TRUE(LoadRestrictions(*m).found);
        EXPECT_EQ(m->NutRestrictEdit(c.diet, kMin, c.item) == 0.5, c.nutrientsGivenBack);
    }
}

TEST(RestrictionFileTest, LineLayout) {
    TempFolder folder;
    auto m = locationIn(folder);
    const auto path = folder / "Northrestrict.dat";
    writeRestrictionFile(path, *m, m->NutRestrict, false);
    EXPECT_EQ(TempFolder::read(path), "0  0  0\r\n0  0  0\r\n0  0  0\r\n0  0  0\r\n");

    m->NutRestrict(2, kMin, 5) = 0.25;
    m->NutRestrict(1, kMin, 1) = 12500;
    writeRestrictionFile(path, *m, m->NutRestrict, false);
    const auto lines = readTextLines(path);
    ASSERT_EQ(lines.size(), 6u);
    // Diet from column 1, item from column 15, value from column 29, each number with its sign blank.
    const std::string blanks(12, ' ');
    EXPECT_EQ(lines[0], " 1" + blanks + " 1" + blanks + "12500.0");
    EXPECT_EQ(lines[1], " 2" + blanks + " 5" + blanks + "0.2500");
    EXPECT_EQ(lines[2], "0  0  0");

    // A limit the program worked out (the optimiser's, say) keeps every digit, so that the file gives
    // back the limit in force; the optimised diets' own file keeps four.
    m->NutRestrict(3, kMax, 5) = 1.3445454545;
    writeRestrictionFile(path, *m, m->NutRestrict, false);
    EXPECT_EQ(readTextLines(path).at(3), " 3" + blanks + " 5" + blanks + "1.3445454545");
    ASSERT_TRUE(LoadRestrictions(*m).found);
    EXPECT_EQ(m->NutRestrictEdit(3, kMax, 5), 1.3445454545);
    EXPECT_EQ(m->NutRestrictEdit(2, kMin, 5), 0.25);
    EXPECT_EQ(restrictionValueText(1.3445454545, true), "1.345");
}

TEST(RestrictionFileTest, FilesOfOtherHandsAndTheirFaults) {
    TempFolder folder;
    auto m = locationIn(folder);
    // Written elsewhere: a value without a point, a comma for a point, a blank line in a section.
    folder.write("Northrestrict.dat",
                 " 1            1             3100 \r\n"
                 "\r\n"
                 " 1            2            22,5\r\n"
                 "0  0  0\r\n"
                 " 1            2            24\r\n"
                 "0  0  0\r\n"
                 "0  0  0\r\n"
                 " 3            7            -1\r\n"
                 "0  0  0\r\n");
    ASSERT_TRUE(LoadRestrictions(*m).found);
    EXPECT_EQ(m->NutRestrictEdit(1, kMin, 1), 3100);
    EXPECT_EQ(m->NutRestrictEdit(1, kMin, 2), 22.5);
    EXPECT_EQ(m->NutRestrictEdit(1, kMax, 2), 24);
    EXPECT_EQ(m->IngRestrict(3, kMax, 7), -1);
    EXPECT_EQ(m->IngRestrictCopy(3, kMax, 7), -1);

    // A diet the tables have no room for: an error naming the file and line, nothing changed.
    const auto before = m->NutRestrictEdit;
    folder.write("Northrestrict.dat",
                 " 1            1            3000.0\r\n 7            2            20.000\r\n");
    try {
        LoadRestrictions(*m);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.line, 2);
        EXPECT_NE(std::string(e.what()).find("Northrestrict.dat"), std::string::npos);
    }
    EXPECT_TRUE(m->NutRestrictEdit == before);
    folder.write("Northrestrict.dat", "0  0  0\r\n0  0  0\r\n 1            101          5.0000\r\n");
    EXPECT_THROW(LoadRestrictions(*m), FileError);
    EXPECT_EQ(m->IngRestrict(3, kMax, 7), -1);
}

TEST(RestrictionFileTest, MissingFileSwitchesToGivenCosts) {
    TempFolder folder;
    auto m = locationIn(folder);
    m->RestrictFileName.clear();
    m->LocationName = "South.mat";
    m->NutRestrictEdit(1, kMin, 2) = 20;
    const RestrictionLoad load = LoadRestrictions(*m);
    EXPECT_FALSE(load.found);
    EXPECT_TRUE(m->RestrictLoaded);
    EXPECT_EQ(m->LocationName, "South");
    EXPECT_EQ(m->RestrictFileName, "Southrestrict.dat");
    EXPECT_EQ(load.message, "No Restriction File found named " + (folder / "Southrestrict.dat").string());
    EXPECT_EQ(m->NutRestrictEdit(1, kMin, 2), 20);
}

TEST(RestrictionFileTest, SaveForTheLocationAsksForTheName) {
    TempFolder folder;
    auto m = locationIn(folder);
    m->Lingafranca(0, 50) = "Save File";
    m->Lingafranca(0, 164) = "Replace ";
    m->Lingafranca(0, 165) = "Create ";
    m->NutRestrict(1, kMin, 2) = 21;
    // A diet file chosen in another folder names the location without its folder.
    m->DietFileName = "/elsewhere/West.dts";
    const std::string path = (folder / "Westrestrict.dat").string();
    core::ScriptedPrompter prompter;
    prompter.expectInput("Create " + path, "a.da").expectInput("Create " + path, path);
    EXPECT_TRUE(SaveRestrictionsForLocation(*m, prompter, "Ignored").empty());
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(SaveRestrictionsForLocation(*m, prompter, "Ignored"),
              (core::ModelParts{core::ModelPart::NutrientRestrictions, core::ModelPart::IngredientRestrictions}));
    EXPECT_TRUE(prompter.problems().empty());
    EXPECT_EQ(prompter.titles()[0], "Save File");
    EXPECT_EQ(prompter.defaults()[1], path);
    EXPECT_EQ(m->LocationName, "West");
    EXPECT_EQ(m->RestrictFileName, "Westrestrict.dat");
    ASSERT_TRUE(LoadRestrictions(*m).found);
    EXPECT_EQ(m->NutRestrictEdit(1, kMin, 2), 21);

    // A folder that cannot take the file: the user is told which file and why, nothing else happens.
    m->DietFileName.clear();
    const std::string blocked = (folder / "missing" / "Northrestrict.dat").string();
    prompter.expectInput("Replace " + (folder / "Westrestrict.dat").string(), blocked)
        .expectMessage("error saving restrictions: " + blocked +
                       ": cannot create the file: No such file or directory");
    EXPECT_TRUE(SaveRestrictionsForLocation(*m, prompter, "").empty());
    EXPECT_TRUE(prompter.problems().empty()) << ::testing::PrintToString(prompter.problems());
}

// Limits the reader would refuse are never written, by either writer: the file the location had
// stays as it was and reads back, and the save tells why, naming the file but no line of it.
TEST(RestrictionFileTest, NoWriterLeavesAFileItsReaderRefuses) {
    const struct {
        const char* name;
        void (*spoil)(DataModel&, decltype(DataModel::NutRestrict)&);
        const char* says;
    } cases[] = {
        {"a nutrient minimum above its maximum",
         [](DataModel&, decltype(DataModel::NutRestrict)& nut) { nut(3, kMin, 15) = 1.2; },
         "diet 3, nutrient 15: the minimum 1.2000 lies above the maximum 1.0000"},
        {"an ingredient minimum above its maximum",
         [](DataModel& m, decltype(DataModel::NutRestrict)&) { m.IngRestrict(2, kMin, 11) = 6; },
         "diet 2, ingredient 11: the minimum 6.0000 lies above the maximum 4.0000"},
        {"a negative nutrient limit",
         [](DataModel&, decltype(DataModel::NutRestrict)& nut) { nut(4, kMax, 7) = -2; }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        auto m = locationIn(folder);
        fillLimits(*m, m->NutRestrict);
        fillLimits(*m, m->OptNutRestrict);
        const auto path = folder / "Northrestrict.dat";
        writeRestrictionFile(path, *m, m->NutRestrict, false);
        const std::string before = TempFolder::read(path);
        const auto held = m->NutRestrict;

        c.spoil(*m, m->NutRestrict);
        c.spoil(*m, m->OptNutRestrict);
        try {
            writeRestrictionFile(path, *m, m->NutRestrict, false);
            ADD_FAILURE() << "written";
        } catch (const FileError& e) {
            EXPECT_EQ(e.line, 0);
            if (c.says) {
                EXPECT_EQ(e.message, c.says);
            }
        }
        EXPECT_THROW(SaveRestrictions(*m), FileError);
        EXPECT_EQ(TempFolder::read(path), before);

        core::ScriptedPrompter prompter;
        m->Lingafranca(0, 164) = "Replace ";
        prompter.expectInput("Replace " + path.string(), path.string());
        EXPECT_TRUE(SaveRestrictionsForLocation(*m, prompter, "").empty());
        ASSERT_EQ(prompter.shown().size(), 2u);
        EXPECT_NE(prompter.shown()[1].find(path.string() + ": "), std::string::npos) << prompter.shown()[1];
        if (c.says) {
            EXPECT_NE(prompter.shown()[1].find(c.says), std::string::npos) << prompter.shown()[1];
        }
        EXPECT_EQ(TempFolder::read(path), before);
        ASSERT_TRUE(LoadRestrictions(*m).found);
        expectLimitsRead(*m, held);
    }
}

// A restriction file that cannot be read is told in Portuguese wherever it is shown: the file, "linha"
// and its number, the fault with the diet, the item and the limits, numbers with the decimal comma.
TEST(RestrictionFileTest, ItsFaultsAreToldInTheLanguageInUse) {
    const std::filesystem::path damaged = std::filesystem::path(AVISTREL_FIXTURE_DIR) / "damaged";
    const struct {
        std::string text;  // the file's bytes, or "@" and a damaged fixture
        int line;
        std::vector<const char*> says;
    } cases[] = {
        {"@items-beyond-the-matrix.dat", 61, {"o nutriente 30 não está na matriz, que contém 22 nutrientes"}},
        {"@RestrictLoaded-flips-on-failure.dat", 1, {"a dieta 9 não é uma das dietas de 1 a 5"}},
        {"0  0  0\r\n0  0  0\r\n 1  54  5.5\r\n",
         3,
         {"o ingrediente 54 não está na matriz, que contém 25 ingredientes"}},
        {" 1  2  22.5\r\n0  0  0\r\n 1  2  20.25\r\n",
         3,
         {"dieta 1, nutriente 2: o mínimo 22,500 está acima do máximo 20,250"}},
        {"0  0  0\r\n0  0  0\r\n 2  3  5\r\n0  0  0\r\n 2  3  2.5\r\n",
         5,
         {"dieta 2, ingrediente 3: o mínimo 5,0000 está acima do máximo 2,5000"}},
        {" 1  2\r\n", 1, {"são esperados uma dieta, um item e um valor"}},
        {" 1  99999  22\r\n", 1, {"a dieta ou o item não é um número inteiro"}},
        {"@infinity-FuzzFarmrestrict.dat", 1, {}},
        {"@range-nutrient-limit-negativerestrict.dat", 1, {}},
        {"@range-ingredient-minimum-negativerestrict.dat", 95, {}},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        auto m = locationIn(folder);
        avistrel::testing::showInPortuguese(*m);
        if (c.text.starts_with("@"))
            std::filesystem::copy_file(damaged / c.text.substr(1), folder / "Northrestrict.dat");
        else
            folder.write("Northrestrict.dat", c.text);
        try {
            LoadRestrictions(*m);
            ADD_FAILURE() << c.text << " was read";
        } catch (const FileError& e) {
            const std::string shown = failureText(*m, e);
            EXPECT_NE(shown.find((folder / "Northrestrict.dat").string() + ", linha " +
                                 std::to_string(c.line) + ": "),
                      std::string::npos)
                << shown;
            for (const char* words : c.says) EXPECT_NE(shown.find(words), std::string::npos) << shown;
            EXPECT_EQ(avistrel::testing::englishIn(shown), std::vector<std::string>{}) << shown;
            // In English, with the decimal point, the message is the fault's own.
            m->Language = 0;
            m->DecimalComma = 0;
            EXPECT_EQ(failureText(*m, e), e.what());
        }
    }
}

}  // namespace
}  // namespace avistrel
