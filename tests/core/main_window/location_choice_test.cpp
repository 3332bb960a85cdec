// Choosing a location: the demo farm's files reach the model and the grids in order, an incomplete
// location changes nothing, side files follow the location's own units, and files chosen in another
// folder leave the location folder where it is.
#include "core/main_window/location_choice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/formulation/restriction_file.h"
#include "core/main_window/flock_report.h"
#include "support/model_diff.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"
#include "support/told_in_portuguese.h"

namespace avistrel::core {
namespace {

namespace fs = std::filesystem;
using avistrel::testing::TempFolder;

const fs::path kData = AVISTREL_DATA_DIR;

// The demo location copied into folder, and a model started with the program's texts.
std::unique_ptr<DataModel> demoIn(const TempFolder& folder) {
    for (const auto& e : fs::directory_iterator(kData))
        if (e.path().filename().string().rfind("DemoFarm", 0) == 0)
            fs::copy_file(e.path(), folder.path() / e.path().filename());
    auto m = std::make_unique<DataModel>();
    m->setStartupDefaults();
    m->ProgramFolder = kData.string() + "/";
    EXPECT_TRUE(LoadLanguage(*m).loaded);
    SetSettingsLabels(*m);
    m->LocationFolder = folder.path().string() + "/";
    return m;
}

void replaceInFile(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = TempFolder::read(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary) << text;
}

TEST(LocationChoice, TheDemoLocationFillsTheModelAndTheGrids) {
    TempFolder folder;
    auto m = demoIn(folder);
    MainGrids grids;
    ScriptedPrompter p;
    const LocationShown shown = chooseLocation(*m, grids, p, "DemoFarm", false, " 1000");
    ASSERT_TRUE(shown.loaded);
    EXPECT_TRUE(p.done()) << "no restrictions in force: no question"
                          << ::testing::PrintToString(p.problems());
    EXPECT_TRUE(shown.notes.empty()) << ::testing::PrintToString(shown.notes);

    // Calibration, matrix, carcass set and settings.
    EXPECT_EQ(m->LocationName, "DemoFarm");
    EXPECT_GT(m->IngCount, 10);
    EXPECT_EQ(m->CustPartDef(0, 0), 5);
    EXPECT_GT(m->GrowthParam(kMales, 1), 0);
    EXPECT_EQ(shown.textCurrDiet, "4");
    EXPECT_EQ(shown.sexIndex, kMales);
    EXPECT_EQ(shown.textCurrLivewt, "2.800");
    EXPECT_EQ(shown.Label6, " kg");
    EXPECT_EQ(shown.LabelCostperTon, "Cost/Tonne");
    EXPECT_TRUE(shown.fourDiets);
    // Temperatures and the formula grid's heading.
    EXPECT_EQ(grids.GridCurrTemp.textMatrix(1, 1), "32");
    EXPECT_EQ(grids.GridCurrTemp.textMatrix(15, 0), " 15");
    EXPECT_EQ(grids.GridCurrTemp.textMatrix(0, 0), langText(*m, 414));
    EXPECT_EQ(grids.Gridformula.textMatrix(0, 1), langText(*m, 197));
    // The diets with the location's limits.
    EXPECT_TRUE(shown.dietsRead);
    EXPECT_EQ(m->DietCount, 4);
    EXPECT_EQ(grids.GridCurrFeed.textMatrix(0, 1), "Starter");
    EXPECT_EQ(grids.GridCurrFeed.textMatrix(0, 4), "Withdrawal");
    EXPECT_EQ(grids.GridCurrFeed.textMatrix(4, 1), "2975");
    EXPECT_EQ(grids.GridCurrFeed.textMatrix(8, 1), FormatSig4Wide(m->DietFileValues(1, 6))) << "lysine";
    EXPECT_EQ(grids.GridCurrFeed.textMatrix(4, 0), m->ImpNutName(2));
    EXPECT_EQ(grids.GridCurrFeed.textMatrix(0, 5), "");
    EXPECT_GT(m->NutRestrict(1, kMin, 1), 2900);
    EXPECT_DOUBLE_EQ(m->NutRestrict(4, kMin, 1), m->NutRestrictEdit(4, kMin, 1));
}

// Chosen again with restrictions in force, a location asks whether to take its own only where they
// are not those in force: a nutrient's or an ingredient's limit of the session is asked about, the
// restrictions it saved are not.
TEST(LocationChoice, ChoosingAgainAsksWhetherToTakeTheLocationsRestrictionsWhereTheyDiffer) {
    TempFolder folder;
    auto m = demoIn(folder);
    MainGrids grids;
    ScriptedPrompter first;
    ASSERT_TRUE(chooseLocation(*m, grids, first, "DemoFarm", false, "1000").loaded);
    const double protein = m->NutRestrict(1, kMin, 2);
    ASSERT_GT(protein, 0);
    const auto savedNut = m->NutRestrict;
    const auto savedIng = m->IngRestrict;
    m->ReportText = "Run 1\t";

    // In force as the location saved them: they come with it, and nothing is asked.
    ScriptedPrompter same;
    ASSERT_TRUE(chooseLocation(*m, grids, same, "DemoFarm", true, "1000").loaded);
    EXPECT_TRUE(same.shown().empty()) << ::testing::PrintToString(same.shown());
    EXPECT_TRUE(m->NutRestrict == savedNut);
    EXPECT_TRUE(m->IngRestrict == savedIng);

    // A nutrient limit of the session: asked, and No leaves the location none.
    m->NutRestrict(1, kMin, 2) = protein + 1;
    ScriptedPrompter no;
    no.expectYesNo(langText(*m, kTextLoadSavedRestrictions), false);
    ASSERT_TRUE(chooseLocation(*m, grids, no, "DemoFarm", true, "1000").loaded);
    EXPECT_TRUE(no.done()) << ::testing::PrintToString(no.problems());
    EXPECT_EQ(m->NutRestrict(1, kMin, 2), 0) << "declined: the limits stay cleared";
    EXPECT_EQ(m->NutRestrict(2, kMax, 5), 0);
    EXPECT_EQ(grids.GridCurrFeed.textMatrix(0, 1), "Starter") << "the diets still come";
    EXPECT_EQ(m->ReportText.rfind("Run 1\t" + langText(*m, 55) + "DemoFarm", 0), 0u) << m->ReportText;
    EXPECT_GT(m->GrowthParam(kMales, 1), 0) << "the growth curve is read again";

    m->NutRestrict(1, kMin, 2) = 1;
    ScriptedPrompter yes;
    yes.expectYesNo(langText(*m, kTextLoadSavedRestrictions), true);
    ASSERT_TRUE(chooseLocation(*m, grids, yes, "DemoFarm", true, "1000").loaded);
    EXPECT_TRUE(yes.done()) << ::testing::PrintToString(yes.problems());
    EXPECT_DOUBLE_EQ(m->NutRestrict(1, kMin, 2), protein);
    EXPECT_TRUE(m->IngRestrict == savedIng);

    // An ingredient limit of the session alone is asked about too; Yes takes the location's.
    m->IngRestrict(2, kMax, 1) = m->IngRestrict(2, kMax, 1) + 7;
    ScriptedPrompter ingredient;
    ingredient.expectYesNo(langText(*m, kTextLoadSavedRestrictions), true);
    ASSERT_TRUE(chooseLocation(*m, grids, ingredient, "DemoFarm", true, "1000").loaded);
    EXPECT_TRUE(ingredient.done()) << ::testing::PrintToString(ingredient.problems());
    EXPECT_TRUE(m->IngRestrict == savedIng);
}

// Each text the report adds starts a line or follows a blank or a Tab, in the order a user makes them:
// a first report, the location chosen again (its diets come too) and a second Current Calc.
TEST(LocationChoice, TheReportRunsNoTextIntoTheOneBefore) {
    TempFolder folder;
    auto m = demoIn(folder);
    MainGrids grids;
    ScriptedPrompter first;
    ASSERT_TRUE(chooseLocation(*m, grids, first, "DemoFarm", false, "1000").loaded);
    const FlockReportBoxes boxes{"DemoFarm", "Males", "2.800", "39.0", "1.934", "1.612"};
    newreport(*m, boxes, "03-14-2024");
    ScriptedPrompter again;
    ASSERT_TRUE(chooseLocation(*m, grids, again, "DemoFarm", true, "1000").loaded);
    EXPECT_TRUE(again.shown().empty()) << ::testing::PrintToString(again.shown());
    OLDReport(*m, boxes);
    const std::string& report = m->ReportText;
    for (const int n :
         {kTextLocationChosen, kTextDietsOpenedFrom, kTextCostPerBird, kTextFlockAge, kTextFlockSexLead}) {
        // The summary's labels are joined to their values by no-break spaces.
        const bool summary = n == kTextCostPerBird || n == kTextFlockAge || n == kTextFlockSexLead;
        std::string text = langText(*m, n);
        ASSERT_FALSE(text.empty()) << n;
        for (std::size_t at; summary && (at = text.find(' ')) != std::string::npos;)
            text.replace(at, 1, "\xC2\xA0");
        int seen = 0;
        for (auto at = report.find(text); at != std::string::npos; at = report.find(text, at + 1), ++seen)
            EXPECT_TRUE(at == 0 || report[at - 1] == '\n' || report[at - 1] == '\t' || report[at - 1] == ' ')
                << "text " << n << " runs into the one before it:\n"
                << report;
        EXPECT_GT(seen, 0) << n << "\n" << report;
    }
    EXPECT_NE(report.find(langText(*m, kTextDietsOpenedFrom) + m->LocationFolder + "DemoFarm.dts\n"),
              std::string::npos)
        << report;
}

// A location chosen after work on another is read into the model the program started with: every
// field is what a first choice of it gives, whatever the work left in fields no file of the location
// sets, and the diet grid keeps no figure or colour of the location before.
TEST(LocationChoice, ChosenAfterWorkItHoldsWhatAFirstChoiceHolds) {
    TempFolder folder;
    auto m = demoIn(folder);
    const auto started = std::make_unique<const DataModel>(*m);
    MainGrids grids;
    ScriptedPrompter first;
    ASSERT_TRUE(chooseLocation(*m, grids, first, "DemoFarm", false, "1000", started.get()).loaded);

    // Work of a session: a sweep's density, a fixed carcass, a sex and a temperature, a result, a
    // restriction file read from another folder, figures and colours in the diet grid.
    m->Density(0) = 12;
    m->Density(1) = 12;
    m->CarcValueOn = true;
    m->FlockSex = kMixed;
    m->WeekTemp(2) = 31;
    m->BodyWeight(kMales, 30) = 2100;
    m->UseDietFileFolder = 1;
    m->DietFileFolder = "/elsewhere/";
    m->IngPrice(1) += 1;
    m->ReportText = "Run 1\t";
    grids.GridCurrFeed.setTextMatrix(30, 2, "3.067");
    grids.GridCurrFeed.setCellBackColour(30, 2, rgb(245, 152, 152));
    grids.GridCurrFeed.setTextMatrix(9, 5, "1.550");

    // The session's work held no restrictions of its own: nothing is asked about them.
    ScriptedPrompter again;
    ASSERT_TRUE(chooseLocation(*m, grids, again, "DemoFarm", true, "30000", started.get()).loaded);
    EXPECT_TRUE(again.shown().empty()) << ::testing::PrintToString(again.shown());

    auto fresh = std::make_unique<DataModel>(*started);
    MainGrids freshGrids;
    ScriptedPrompter once;
    ASSERT_TRUE(chooseLocation(*fresh, freshGrids, once, "DemoFarm", false, "1000", started.get()).loaded);
    // The session's report goes on; nothing else of the session comes along.
    EXPECT_EQ(m->ReportText.rfind("Run 1\t", 0), 0u);
    fresh->ReportText = m->ReportText;
    EXPECT_EQ(avistrel::testing::fieldsThatDiffer(*m, *fresh), std::vector<std::string>{});
    for (int r = 0; r < grids.GridCurrFeed.rows(); ++r)
        for (int c = 0; c < grids.GridCurrFeed.cols(); ++c) {
            EXPECT_EQ(grids.GridCurrFeed.textMatrix(r, c), freshGrids.GridCurrFeed.textMatrix(r, c))
                << r << "," << c;
            EXPECT_EQ(grids.GridCurrFeed.cellBackColour(r, c), freshGrids.GridCurrFeed.cellBackColour(r, c))
                << r << "," << c;
        }
}

TEST(LocationChoice, ALocationWithoutSettingsOrCalibrationInputsLoadsNothing) {
    const struct {
        const char* missing;
        bool portuguese;
        const char* said;
    } cases[] = {
        {"DemoFarm.stg", false,
         "The data for this location are not complete.  The File named DemoFarm.stg is missing"},
        {"DemoFarm.cal", false,
         "The data for this location are not complete.  The File named DemoFarm.cal is missing"},
        {"DemoFarm.cal", true,
         "Os dados deste local estão incompletos.  O arquivo DemoFarm.cal está faltando"},
    };
    for (const auto& [missing, portuguese, said] : cases) {
        TempFolder folder;
        auto m = demoIn(folder);
        if (portuguese) avistrel::testing::showInPortuguese(*m);
        fs::remove(folder / missing);
        m->LocationName = "Before";
        m->DietCount = 2;
        m->GrowthParam(1, 1) = 0.95;
        m->DietFileName = "Before.dts";
        MainGrids grids;
        ScriptedPrompter p;
        p.expectMessage(said);
        const LocationShown shown = chooseLocation(*m, grids, p, "Demo Farm", true, "1000");
        EXPECT_FALSE(shown.loaded) << missing;
        EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
        EXPECT_EQ(m->LocationName, "Before") << missing;
        EXPECT_EQ(m->DietFileName, "Before.dts") << missing;
        EXPECT_EQ(m->DietCount, 2) << missing;
        EXPECT_EQ(m->IngCount, 0) << missing;
        EXPECT_DOUBLE_EQ(m->GrowthParam(1, 1), 0.95) << missing;
        EXPECT_EQ(grids.GridCurrFeed.textMatrix(0, 1), "") << missing;
    }
}

// A location whose calibration, settings, matrix, calibration-inputs or diet file is refused is not
// opened: the location in force keeps every value of its model and every cell of its grids, and the
// user is told which file and line.
TEST(LocationChoice, ARefusedFileLeavesTheLocationInForce) {
    const struct {
        const char* file;  // the file of location Other that is damaged
        const char* from;  // its text replaced
        const char* to;
        int line;
        bool asksRestrictions;  // the load goes as far as the restrictions question
    } cases[] = {
        {"Other.dts", nullptr, nullptr, 24, true},
        {"Other.stg", "\r\n 4 \r\n", "\r\n 9 \r\n", 7, false},
        {"OtherMatrix.txt", nullptr, nullptr, 0, false},
        {"Other.clb", nullptr, nullptr, 0, false},
        {"Other.cal", "\r\n1.53\r\n", "\r\n15.3\r\n", 3, false},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        auto m = demoIn(folder);
        MainGrids grids;
        ScriptedPrompter first;
        ASSERT_TRUE(chooseLocation(*m, grids, first, "DemoFarm", false, "1000").loaded);
        // Other: the demo with another target weight, and one damaged file.
        for (const auto& e : fs::directory_iterator(folder.path())) {
            const std::string name = e.path().filename().string();
            if (name.rfind("DemoFarm", 0) == 0) fs::copy_file(e.path(), folder / ("Other" + name.substr(8)));
        }
        replaceInFile(folder / "Other.stg", "DemoFarm", "Other");
        if (std::string(c.file) != "Other.stg")
            replaceInFile(folder / "Other.stg", "\r\n2.8\r\n", "\r\n3.1\r\n");
        if (std::string(c.file) == "Other.dts")
            fs::copy_file(fs::path(AVISTREL_FIXTURE_DIR) / "damaged" / "dts-words-for-protein.dts",
                          folder / c.file, fs::copy_options::overwrite_existing);
        else if (c.from)
            replaceInFile(folder / c.file, c.from, c.to);
        else
            std::ofstream(folder / c.file, std::ios::binary) << "\x01\x02 not this program's file\r\n";
        const auto before = std::make_unique<DataModel>(*m);
        const MainGrids gridsBefore = grids;

        ScriptedPrompter p;
        if (c.asksRestrictions) p.expectYesNo(langText(*m, 237), true);
        const LocationShown shown = chooseLocation(*m, grids, p, "Other", false, "1000");
        EXPECT_FALSE(shown.loaded) << c.file;
        EXPECT_TRUE(*m == *before) << c.file << ": the model changed";
        for (const Grid* g :
             {&grids.GridCurrFeed, &grids.GridCurrTemp, &grids.Gridformula, &grids.GridCalibFeed}) {
            const Grid& was = g == &grids.GridCurrFeed   ? gridsBefore.GridCurrFeed
                              : g == &grids.GridCurrTemp ? gridsBefore.GridCurrTemp
                              : g == &grids.Gridformula  ? gridsBefore.Gridformula
                                                         : gridsBefore.GridCalibFeed;
            for (int r = 0; r < g->rows(); ++r)
                for (int col = 0; col < g->cols(); ++col)
                    EXPECT_EQ(g->textMatrix(r, col), was.textMatrix(r, col))
                        << c.file << " " << g->name() << r << col;
        }
        const std::vector<std::string>& told = p.shown();
        ASSERT_FALSE(told.empty()) << c.file;
        const std::string& said = told.back();
        const std::string where =
            (folder / c.file).string() + (c.line > 0 ? ", line " + std::to_string(c.line) : "");
        EXPECT_NE(said.find(where), std::string::npos) << said;
        EXPECT_NE(said.find(langTextWith(*m, kTextLocationNotOpened, {"Other"})), std::string::npos) << said;
    }
}

TEST(LocationChoice, SideFilesAreReadInTheLocationsOwnUnits) {
    TempFolder folder;
    auto m = demoIn(folder);
    replaceInFile(folder / "DemoFarm.stg", "\"Weight Choice\"\r\n 0 ", "\"Weight Choice\"\r\n 1 ");
    folder.write("DemoFarm.thn",
                 "Thinning Control , 2            1 \r\n 25            50            4.41 \r\n");
    folder.write("DemoFarm.den", "12 birds\r\n14 days\r\n2.5 value\r\n.05 cost\r\n");
    folder.write("DemoFarm.dil", "Dilution Info, 3 \r\n 10\t0\t.5\r\n");
    MainGrids grids;
    ScriptedPrompter p;
    const LocationShown shown = chooseLocation(*m, grids, p, "DemoFarm", false, "1000");
    ASSERT_TRUE(shown.loaded);
    EXPECT_EQ(m->Units(1), 1);
    EXPECT_EQ(shown.Label6, " lbs.");
    EXPECT_EQ(shown.LabelCostperTon, "Cost/Ton");
    EXPECT_TRUE(shown.thinning);
    EXPECT_NEAR(m->ThinLiveWt(1, kMales), ConvertWeight(*m, 1, 4.41), 1e-12);
    EXPECT_LT(m->ThinLiveWt(1, kMales), 2.01);
    EXPECT_DOUBLE_EQ(m->Density(1), 12);
    EXPECT_EQ(m->DilutionIng, 0) << "a dilution file that does not read whole is not taken in part";
    ASSERT_EQ(shown.notes.size(), 1u) << "the short dilution file";
    EXPECT_NE(shown.notes[0].find("DemoFarm.dil, line 2"), std::string::npos) << shown.notes[0];
}

// A location opened in Portuguese with a damaged side file or restriction file opens without it, and
// its note says in Portuguese which file, which line and what is wrong.
TEST(LocationChoice, TheNotesOnDamagedFilesAreInTheLanguageInUse) {
    const struct {
        const char* file;
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        {"DemoFarm.thn", "Thinning Control , 2  2\r\n 60  50  2\r\n 40.5  50  2.5\r\n", 3,
         "o plano apanha 100,5 por cento das aves alojadas; as apanhas devem deixar algumas (menos de 100 no "
         "total); nada do arquivo é usado"},
        {"DemoFarmPrice.txt", "-2.5\r\n", 1, "o preço de venda de uma ave não pode ser menor que 0"},
        {"DemoFarm.den", "12 birds\r\n14 days\r\n", 2, "o arquivo termina antes que todos os seus valores"},
        {"DemoFarmrestrict.dat", " 1  2  22.5\r\n0  0  0\r\n 1  2  20.25\r\n", 3,
         "dieta 1, nutriente 2: o mínimo 22,500 está acima do máximo 20,250"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        auto m = demoIn(folder);
        avistrel::testing::showInPortuguese(*m);
        folder.write(c.file, c.text);
        MainGrids grids;
        ScriptedPrompter p;
        const LocationShown shown = chooseLocation(*m, grids, p, "DemoFarm", false, "1000");
        ASSERT_TRUE(shown.loaded) << c.file;
        ASSERT_EQ(shown.notes.size(), 1u) << c.file << ::testing::PrintToString(shown.notes);
        const std::string& note = shown.notes[0];
        EXPECT_NE(note.find((folder / c.file).string() + ", linha " + std::to_string(c.line) + ": " + c.says),
                  std::string::npos)
            << note;
        EXPECT_EQ(avistrel::testing::englishIn(note), std::vector<std::string>{}) << note;
    }
}

TEST(LocationChoice, ARestrictionFileFromAnotherFolderLeavesTheLocationFolder) {
    TempFolder folder;
    auto m = demoIn(folder);
    MainGrids grids;
    ScriptedPrompter load;
    ASSERT_TRUE(chooseLocation(*m, grids, load, "DemoFarm", false, "1000").loaded);
    const std::string locationFolder = m->LocationFolder;
    fs::create_directory(folder / "elsewhere");
    folder.write(
        "elsewhere/Otherrestrict.dat",
        " 1            1            3000 \r\n 1            2            25 \r\n 0  0  0\r\n 0  0  0\r\n"
        " 0  0  0\r\n 0  0  0\r\n");

    ScriptedPrompter cancel;
    cancel.expectOpenFile("Open Restriction File", std::nullopt);
    EXPECT_FALSE(OpenRestrict(*m, cancel));
    EXPECT_GT(m->NutRestrict(2, kMin, 1), 0) << "a cancelled dialog changes nothing";

    ScriptedPrompter p;
    p.expectOpenFile("Open Restriction File", folder / "elsewhere" / "Otherrestrict.dat");
    const std::optional<ModelParts> other = OpenRestrict(*m, p);
    ASSERT_TRUE(other) << ::testing::PrintToString(p.shown());
    EXPECT_EQ(*other, ModelParts{}) << "another file's limits are not the location's files";
    EXPECT_DOUBLE_EQ(m->NutRestrict(1, kMin, 1), 3000);
    EXPECT_DOUBLE_EQ(m->NutRestrict(1, kMin, 2), 25);
    EXPECT_EQ(m->NutRestrict(2, kMin, 1), 0) << "the file's limits replace the others";
    EXPECT_EQ(m->LocationFolder, locationFolder);
    EXPECT_EQ(m->RestrictFileName, "DemoFarmrestrict.dat");
    EXPECT_EQ(m->UseDietFileFolder, 0);

    // The location's own file read again: its limits are as its files hold them.
    ScriptedPrompter again;
    again.expectOpenFile("Open Restriction File", fs::path(locationFolder) / "DemoFarmrestrict.dat");
    EXPECT_EQ(OpenRestrict(*m, again), std::optional<ModelParts>(kRestrictionFileParts))
        << ::testing::PrintToString(again.shown());
    EXPECT_GT(m->NutRestrict(2, kMin, 1), 0);
}

TEST(LocationChoice, ACalibrationFileChosenAnywhereGivesItsFolderAndName) {
    TempFolder folder;
    auto m = demoIn(folder);
    ScriptedPrompter p;
    p.expectOpenFile("Calibration File", std::nullopt)
        .expectOpenFile("Calibration File", folder / "x" / "Farm.clb");
    EXPECT_FALSE(chooseCalibrationFile(*m, p));
    const auto chosen = chooseCalibrationFile(*m, p);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, "Farm");
    EXPECT_EQ(chosen->folder, (folder / "x").string() + "/");
}

}  // namespace
}  // namespace avistrel::core
