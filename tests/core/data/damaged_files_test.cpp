// Damaged location files: each is refused with its file and line and leaves the model and the
// location in force exactly as they were, or, for a value only out of range, keeps the value in force
// and says so.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/breeds.h"
#include "core/data/calib_inputs_file.h"
#include "core/data/diet_file.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/location_load.h"
#include "core/data/matrix_file.h"
#include "core/data/nutrient_name_file.h"
#include "core/data/save_result.h"
#include "core/data/text_file.h"
#include "core/data/told.h"
#include "core/formulation/restriction_file.h"
#include "core/grid/grid.h"
#include "core/main_window/opt_tab.h"
#include "support/temp_folder.h"
#include "support/told_in_portuguese.h"

namespace avistrel {
namespace {

namespace fs = std::filesystem;
using testing::englishIn;
using testing::TempFolder;

// Both roots are defined by the build, so the tests do not depend on the working directory. Tests
// copy from these folders and do their damage in a temp folder.
const fs::path kData = AVISTREL_DATA_DIR;
const fs::path kDamaged = fs::path(AVISTREL_FIXTURE_DIR) / "damaged";

// The demo location twice in one folder: as DemoFarm, loaded and in force, and as FuzzFarm, the
// location a damaged file is put into.
std::unique_ptr<DataModel> demoInForce(const TempFolder& dir) {
    for (const auto& e : fs::directory_iterator(kData)) {
        const std::string name = e.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this keeps names
        // that begin with DemoFarm and skips the program's own files.
        if (name.rfind("DemoFarm", 0) != 0) continue;
        fs::copy_file(e.path(), dir / name);
        // The first eight characters are the name DemoFarm: DemoFarmMatrix.txt is copied again as
        // FuzzFarmMatrix.txt. The location under test is therefore sound until one file of it is
        // replaced.
        fs::copy_file(e.path(), dir / ("FuzzFarm" + name.substr(8)));
    }
    auto m = std::make_unique<DataModel>();
    // The defaults come first so that they cannot overwrite what is set after them. The program
    // folder is set before the language is loaded, and the labels are made once the language is
    // there.
    m->setStartupDefaults();
    m->ProgramFolder = kData.string() + "/";
    EXPECT_TRUE(LoadLanguage(*m).loaded);
    SetSettingsLabels(*m);
    m->LocationFolder = dir.path().string() + "/";
    // DemoFarm has to load without fault, since the tests judge a refusal by whether this state
    // survives it.
    const LoadResult r = LoadLocation(*m, "DemoFarm");
    EXPECT_TRUE(r.ok) << r.message;
    return m;
}

void putDamaged(const TempFolder& dir, const std::string& fixture, const std::string& as) {
    // The folder already holds a sound file of that name from demoInForce, and without the
    // overwrite option the copy would fail.
    fs::copy_file(kDamaged / fixture, dir / as, fs::copy_options::overwrite_existing);
}

// For each fixture one file of FuzzFarm is replaced while DemoFarm is loaded. The load must fail
// with path and line in the message and leave the whole model equal to the copy taken before. The
// calibration and matrix cases matter most here, because other files of the location are sound and
// must still not be kept.
TEST(DamagedFiles, ALocationWithADamagedFileIsRefusedAndTheOneInForceStays) {
    const struct {
        const char* fixture;
        const char* as;
        int line;
    } cases[] = {
        // Numbers beyond an integer where a code or count stands, and codes no table has.
        {"ub-diet-change-basis-1e300.stg", "FuzzFarm.stg", 9},
        {"minimized-diet-change-basis-2e55.stg", "FuzzFarm.stg", 9},
        {"minimized-diet-change-basis-6666666666.stg", "FuzzFarm.stg", 9},
        {"stg-diet-change-basis-7.stg", "FuzzFarm.stg", 9},
        {"minimal-unit-choice-1e30.stg", "FuzzFarm.stg", 15},
        {"ub-unit-choice-1e30.stg", "FuzzFarm.stg", 21},
        // Numbers beyond the range of numbers, read as infinities.
        {"infinity-FuzzFarm.stg", "FuzzFarm.stg", 5},
        {"infinity-FuzzFarm.clb", "FuzzFarm.clb", 3},
        {"infinity-FuzzFarm.crc", "FuzzFarm.crc", 2},
        {"infinity-FuzzFarmCarcCal.txt", "FuzzFarmCarcCal.txt", 1},
        {"infinity-FuzzFarmMatrix.txt", "FuzzFarmMatrix.txt", 48},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        auto m = demoInForce(dir);
        putDamaged(dir, c.fixture, c.as);
        // The copy is taken after the demo location is loaded and before the refused load, so the
        // comparison covers just what LoadLocation did.
        const auto before = std::make_unique<DataModel>(*m);

        const LoadResult r = LoadLocation(*m, "FuzzFarm");
        EXPECT_FALSE(r.ok) << c.fixture;
        EXPECT_NE(r.message.find((dir / c.as).string() + ", line " + std::to_string(c.line) + ":"),
                  std::string::npos)
            << c.fixture << ": " << r.message;
        EXPECT_TRUE(*m == *before) << c.fixture;
        // Already covered by the comparison above, but on its own it tells at once that the name
        // of the refused location was taken over.
        EXPECT_EQ(m->LocationName, "DemoFarm");
    }
}

// A refused location is told in the language in use: in Portuguese the message names the file and
// "linha n", holds no English sentence and writes the numbers the program writes with the comma.
TEST(DamagedFiles, ARefusedLocationIsToldInPortuguese) {
    // A row either names a damaged fixture or describes one replacement in the sound FuzzFarm
    // file. The name is then taken from the fixture or from the replacement text, so fixture and
    // to must not both be null.
    const struct {
        const char* fixture;  // put in place of `as`, or nullptr to change `from` to `to` in it
        const char* as;
        const char* from;
        const char* to;
        int line;  // 0: the file as a whole
        const char* says;
        std::vector<std::string> asRead;  // values the message shows as the file holds them
    } cases[] = {
        {"ub-diet-change-basis-1e300.stg",
         "FuzzFarm.stg",
         nullptr,
         nullptr,
         9,
         "base da troca de dieta deve ser um número inteiro de 0 a 1, e não  1E+300",
         {}},
        {"stg-diet-change-basis-7.stg",
         "FuzzFarm.stg",
         nullptr,
         nullptr,
         9,
         "base da troca de dieta deve ser um número inteiro de 0 a 1, e não  7",
         {}},
        {"minimal-unit-choice-1e30.stg",
         "FuzzFarm.stg",
         nullptr,
         nullptr,
         15,
         "escolha de unidade deve ser um número inteiro de 0 a 4",
         {}},
        {"infinity-FuzzFarm.stg",
         "FuzzFarm.stg",
         nullptr,
         nullptr,
         5,
         "o número 1e999 ultrapassa a faixa dos números",
         {}},
        {"infinity-FuzzFarm.clb", "FuzzFarm.clb", nullptr, nullptr, 3, "ultrapassa a faixa dos números", {}},
        {"infinity-FuzzFarm.crc", "FuzzFarm.crc", nullptr, nullptr, 2, "ultrapassa a faixa dos números", {}},
        {"infinity-FuzzFarmCarcCal.txt",
         "FuzzFarmCarcCal.txt",
         nullptr,
         nullptr,
         1,
         "ultrapassa a faixa dos números",
         {}},
        {"infinity-FuzzFarmMatrix.txt",
         "FuzzFarmMatrix.txt",
         nullptr,
         nullptr,
         48,
         "ultrapassa a faixa dos números",
         {}},
        {"stg-flock-size-negative.stg",
         "FuzzFarm.stg",
         nullptr,
         nullptr,
         44,
         "Tamanho do lote -25000 está fora da sua faixa de 1 a 10000000",
         {}},
        {"range-end-ages-falling.stg",
         "FuzzFarm.stg",
         nullptr,
         nullptr,
         12,
         "da dieta 2 é anterior à idade de troca da dieta 1",
         {}},
        {"range-growth-start-negative.clb",
         "FuzzFarm.clb",
         nullptr,
         nullptr,
         3,
         "está fora da sua faixa de 0,1 a 1000",
         {}},
        {"range-energy-adjustment-1e15.clb",
         "FuzzFarm.clb",
         nullptr,
         nullptr,
         32,
         "Ajuste de energia 1e+15 está fora da sua faixa de -0,5 a 2",
         {}},
        {"range-maize-protein-150Matrix.txt",
         "FuzzFarmMatrix.txt",
         nullptr,
         nullptr,
         50,
         "Crude Protein % de Maize 150 está fora da sua faixa de 0 a 100",
         {"Crude Protein %", "Maize"}},
        // Numbers the program writes again take the comma.
        {nullptr,
         "FuzzFarm.crc",
         "Breast fillet\t5.200\t1",
         "Breast fillet\t-0.5\t1",
         2,
         "Valor por kg -0,5 está fora da sua faixa de 0 a 100000",
         {}},
        {nullptr,
         "FuzzFarm.crc",
         "Breast fillet\t5.200\t1",
         "Breast fillet\t5.200\t9",
         2,
         "número de membros 9 está fora de 0..6",
         {}},
        {nullptr,
         "FuzzFarm.stg",
         "\r\n 25000\r\n",
         "\r\n 2.5\r\n",
         44,
         "o tamanho do lote  2,5 não é um número de aves",
         {}},
        {nullptr,
         "FuzzFarm.stg",
         "\r\n2.8\r\n",
         "\r\nabc\r\n",
         5,
         "esperava-se um número no item peso vivo, e não \"abc\"",
         {}},
        {nullptr,
         "FuzzFarm.stg",
         "\"Number of Diets\"",
         "Number of Diets",
         6,
         "esperava-se um rótulo entre aspas antes do item: número de dietas",
         {}},
        {nullptr, "FuzzFarm.clb", "\t 32", "\t", 15, "faltam valores no item: temperatura semanal", {}},
    };
    for (const auto& c : cases) {
        const std::string name = c.fixture ? c.fixture : c.to;
        TempFolder dir;
        auto m = demoInForce(dir);
        // The language is switched before the copy is made, so that the switch itself is not
        // counted as a change made by the refused load.
        testing::showInPortuguese(*m);
        if (c.fixture) {
            putDamaged(dir, c.fixture, c.as);
        } else {
            std::string text = TempFolder::read(dir / c.as);
            // Asserted rather than expected: if the demo file no longer held the text, the
            // replacement below would be called with npos and throw.
            ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
            text.replace(text.find(c.from), std::string(c.from).size(), c.to);
            dir.write(c.as, text);
        }
        const auto before = std::make_unique<DataModel>(*m);

        const LoadResult r = LoadLocation(*m, "FuzzFarm");
        ASSERT_FALSE(r.ok) << name;
        const std::string shown = toldText(*m, r.told, r.message);
        // Location files are named with their full path in Portuguese too; the word for line is
        // what changes, together with the text after the colon.
        EXPECT_NE(shown.find((dir / c.as).string() + ", linha " + std::to_string(c.line) + ": "),
                  std::string::npos)
            << name << ": " << shown;
        EXPECT_NE(shown.find(c.says), std::string::npos) << name << ": " << shown;
        // englishIn returns the English it finds, so an empty list is wanted. Names shown as the
        // file holds them, such as Maize, are passed in asRead and do not count as untranslated.
        EXPECT_EQ(englishIn(shown, c.asRead), std::vector<std::string>{}) << name << ": " << shown;
        // The English wording stays for what() and the English desktop, where the check finds it.
        EXPECT_NE(r.message.find(", line " + std::to_string(c.line) + ": "), std::string::npos) << r.message;
        EXPECT_NE(englishIn(r.message, c.asRead), std::vector<std::string>{}) << r.message;
        EXPECT_TRUE(*m == *before) << name;
    }

    // A file that is not there, and a location not named.
    TempFolder dir;
    auto m = demoInForce(dir);
    testing::showInPortuguese(*m);
    // Removing the settings file makes the location impossible to find. The message then names the
    // path without a line, since no line was read.
    fs::remove(dir / "FuzzFarm.stg");
    LoadResult r = LoadLocation(*m, "FuzzFarm");
    EXPECT_EQ(toldText(*m, r.told, r.message),
              "Não foi possível encontrar o arquivo " + (dir / "FuzzFarm.stg").string());
    // An empty name has a message of its own and must not end up as a search for a file called
    // .stg.
    r = LoadLocation(*m, "");
    EXPECT_EQ(toldText(*m, r.told, r.message), "Nenhum local foi indicado.");
}

// The location's other files and the program's own side files, each refused the way its command
// shows it, in Portuguese.
TEST(DamagedFiles, OtherDamagedFilesAreToldInPortuguese) {
    const std::string head = " 1 \r\n2.8\r\n1.53\r\n39\r\n4\r\n38.9\r\n";
    const std::string observed =
        "\"Calibration Diets\"\r\n\"Temperature by week\"\r\n\"Observed Weights\"\r\n";
    // How each kind of file is read, and the message shown when it is refused.
    using Reader = std::function<std::string(DataModel&, const fs::path&)>;
    // LoadDietFile takes no path but joins the folder and name held by the model, so the path is
    // split into these two fields. The folder keeps its closing slash.
    const Reader dietFile = [](DataModel& m, const fs::path& file) {
        m.LocationFolder = file.parent_path().string() + "/";
        m.DietFileName = file.filename().string();
        const DietFileResult r = LoadDietFile(m);
        EXPECT_FALSE(r.read());
        return toldText(m, r.told, r.message);
    };
    // readCalibInputs throws instead of returning a result, so the exception is turned into the
    // text a user would see. If nothing is thrown the word returned holds no path, and the
    // caller's check fails.
    const Reader calibInputs = [](DataModel& m, const fs::path& file) {
        try {
            readCalibInputs(file);
        } catch (const FileError& e) {
            return failureText(m, e);
        }
        return std::string("read");
    };
    // The name file is given to the model as a full path, unlike the diet and matrix files, which
    // are looked up in the location folder.
    const Reader nutrientNames = [](DataModel& m, const fs::path& file) {
        m.NutNameFile = file.string();
        const NutrientNameRead r = readNutrientNameFile(m);
        EXPECT_FALSE(r.read);
        return toldText(m, r.told, r.error);
    };
    const Reader matrixFile = [](DataModel& m, const fs::path& file) {
        m.LocationFolder = file.parent_path().string() + "/";
        m.MatrixFileName = file.filename().string();
        const MatrixLoad r = LoadLP(m);
        EXPECT_FALSE(r.loaded);
        return toldText(m, r.told, r.message);
    };
    // Each row refers to one of the readers above by reference, so they have to be declared before
    // the table and outlive it. A null fixture means that the row's text is written as the file.
    const struct {
        const char* file;
        const char* fixture;  // or the text below
        std::string text;
        const Reader& read;
        int line;
        const char* says;
    } cases[] = {
        {"North.dts", "dts-truncated-30-lines.dts", "", dietFile, 30,
         "o arquivo termina dentro da dieta 2, após 12 das suas 18 linhas"},
        {"North.dts", "dts-read-with-no-diets.dts", "", dietFile, 14,
         "o arquivo termina dentro da dieta 1, após 14 das suas 18 linhas"},
        {"North.dts", "infinity-FuzzFarm.dts", "", dietFile, 5,
         "o número 1e999 ultrapassa a faixa dos números"},
        {"North.dts", "dts-words-for-protein.dts", "", dietFile, 24,
         "esperava-se um número, e não \"Twenty\""},
        {"North.cal", nullptr, " 1 \r\n1e999\r\n1.53\r\n39\r\n4\r\n38.9\r\n", calibInputs, 2,
         "o número 1e999 ultrapassa a faixa dos números"},
        {"North.cal", nullptr, " 7 \r\n", calibInputs, 1, "a linha deveria conter o sexo do lote, de -1 a 2"},
        {"North.cal", nullptr, head + "\"Diets\"\r\n", calibInputs, 7,
         "as dietas da calibração deveriam vir após os seis valores"},
        {"North.cal", nullptr, head + observed + " 1.5\t0.1\t0.1\t0.1\r\n", calibInputs, 10,
         "uma idade observada deve ser um número inteiro de dias a partir de 1"},
        {"North.cal", nullptr, head + observed + " 7\t0.1\t-0.1\t0.1\r\n", calibInputs, 10,
         "um peso observado não pode ser menor que 0"},
        {"NorthMatrix.txt", nullptr, " 1000          5 \r\n", matrixFile, 1,
         "o arquivo contém 1000 ingredientes, cabem no máximo 100"},
        {"NorthMatrix.txt", nullptr, " 1  2 \r\nMaize\r\nME\r\n-0.25\tCusto\tMaize\r\n", matrixFile, 4,
         "Preço do ingrediente -0,25 está fora da sua faixa de 0 a 100000"},
        {"Farm.nut", nullptr, "3 Lys\r\nLysine\r\n", nutrientNames, 2,
         "a linha não começa com um número de nutriente"},
        {"Farm.nut", nullptr, "3 Lys\r\n200 Ash\r\n", nutrientNames, 2,
         "o número de nutriente 200 é maior que 121"},
    };
    // No location is loaded here: each reader gets a fresh Portuguese model and a folder holding
    // little more than the one damaged file. The path, the line and the reason are checked as one
    // string, so the reason must follow the line directly.
    for (const auto& c : cases) {
        const std::string name = c.fixture ? c.fixture : c.text;
        TempFolder dir;
        if (c.fixture)
            putDamaged(dir, c.fixture, c.file);
        else
            dir.write(c.file, c.text);
        auto m = testing::portugueseModel();
        const std::string shown = c.read(*m, dir / c.file);
        EXPECT_NE(shown.find((dir / c.file).string() + ", linha " + std::to_string(c.line) + ": " + c.says),
                  std::string::npos)
            << name << ": " << shown;
        EXPECT_EQ(englishIn(shown), std::vector<std::string>{}) << name << ": " << shown;
    }

    // Files not there, a duplicated nutrient number, a file that cannot be written.
    TempFolder dir;
    auto m = testing::portugueseModel();
    // A diet file that is absent is told in the same words as an absent location, again without a
    // line.
    EXPECT_EQ(dietFile(*m, dir / "Gone.dts"),
              "Não foi possível encontrar o arquivo " + (dir / "Gone.dts").string());
    // The calibration reader words an absent file differently: the path comes first and the reason
    // after a colon.
    EXPECT_EQ(calibInputs(*m, dir / "Gone.cal"), (dir / "Gone.cal").string() + ": o arquivo não existe");
    // A number used twice is a warning and not a refusal, so its text comes from warningTold and
    // not from the field the nutrient reader above looks at.
    m->NutNameFile = dir.write("Farm.nut", "3 Lys\r\n3 Lysine\r\n").string();
    const NutrientNameRead names = readNutrientNameFile(*m);
    EXPECT_EQ(toldText(*m, names.warningTold),
              "No arquivo de nomes dos nutrientes, há mais de um nutriente com o número 3");
    // A breed file with a curve that holds no number: read at start-up, told in the language chosen.
    fs::copy_file(kData / "English.txt", dir / "English.txt");
    dir.write("BrdData.Txt", "\"Breed 0\",40,0.9,5.3,0.06\r\n\"Breed 0\",4x,0.9,5.3,0.06\r\n");
    auto started = std::make_unique<DataModel>();
    started->ProgramFolder = dir.path().string() + "/";
    // The breeds are loaded before the language is switched. The problem must therefore be kept in
    // a form that can be worded later, or the message below would still be in English.
    const BreedLoad breeds = LoadBreeds(*started);
    testing::showInPortuguese(*started);
    ASSERT_EQ(breeds.toldProblems.size(), 1u);
    EXPECT_EQ(toldText(*started, breeds.toldProblems[0]),
              (dir / "BrdData.Txt").string() + ", linha 2: esperava-se um número, e não \"4x\"");

    // The folder in the path was never created, so the file cannot be opened for writing. The
    // failure is returned as a result and not thrown.
    const SaveResult saved = saveTextLines(dir / "No folder" / "North.stg", {"x"});
    ASSERT_EQ(saved.status, SaveResult::Status::Failed);
    const std::string shown = toldText(*m, saved.told, saved.message);
    // Just the opening of the message is compared, in both languages, because the text after the
    // last colon gives a cause that the test does not fix.
    EXPECT_EQ(
        shown.rfind((dir / "No folder" / "North.stg").string() + ": não foi possível criar o arquivo: ", 0),
        0u)
        << shown;
    EXPECT_EQ(
        saved.message.rfind((dir / "No folder" / "North.stg").string() + ": cannot create the file: ", 0), 0u)
        << saved.message;
}

// How a reader of the table below reads its file, and what it said when it refused it.
struct Refusal {
    // False by default, so a reader that finds nothing wrong can return an empty Refusal.
    bool refused = false;
    std::string english;
    // The same refusal in the form toldText puts into the language in use, kept beside the English
    // text so that both can be checked after a single read.
    Told told;
};
using FileReader = std::function<Refusal(DataModel&, const fs::path&)>;

// Takes copies of the texts, because the exception is gone once the catch block that calls this
// has ended.
Refusal refusalOf(const FileError& e) { return {true, e.what(), e.told()}; }

// The files the readers below read by name are FuzzFarm's, named before the model is compared.
void nameFuzzFarmFiles(DataModel& m) {
    // The readers set these same names themselves. Setting them before the copy is made keeps a
    // reader's own preparation from looking like a change caused by the damaged file.
    m.RestrictFileName = "FuzzFarmrestrict.dat";
    m.DietFileName = "FuzzFarm.dts";
    m.MatrixFileName = "FuzzFarmMatrix.txt";
}

// Every reader of the location's files and the program's own, each as its command reads it.
struct Readers {
    // Ignores the path and loads the whole of FuzzFarm, so it fits any file that LoadLocation
    // reads as part of a location.
    FileReader location = [](DataModel& m, const fs::path&) {
        const LoadResult r = LoadLocation(m, "FuzzFarm");
        return Refusal{!r.ok, r.message, r.told};
    };
    // Just the file name is set: demoInForce has already pointed the location folder at the temp
    // folder in which the damaged file lies.
    FileReader restrictions = [](DataModel& m, const fs::path& file) {
        m.RestrictFileName = file.filename().string();
        try {
            LoadRestrictions(m);
        } catch (const FileError& e) {
            return refusalOf(e);
        }
        return Refusal{};
    };
    FileReader dietFile = [](DataModel& m, const fs::path& file) {
        m.DietFileName = file.filename().string();
        const DietFileResult r = LoadDietFile(m);
        return Refusal{!r.read(), r.message, r.told};
    };
    // The calibration inputs are returned by value and no model is passed in, so here the
    // unchanged model follows from the signature.
    FileReader calibInputs = [](DataModel&, const fs::path& file) {
        try {
            readCalibInputs(file);
        } catch (const FileError& e) {
            return refusalOf(e);
        }
        return Refusal{};
    };
    // Read at start-up into a model of its own: the breeds read before the fault are kept.
    FileReader breeds = [](DataModel&, const fs::path& file) {
        // The temp folder serves as program folder for this reader, so the language file is put
        // beside the breed file.
        fs::copy_file(kData / "English.txt", file.parent_path() / "English.txt",
                      fs::copy_options::overwrite_existing);
        auto started = std::make_unique<DataModel>();
        started->ProgramFolder = file.parent_path().string() + "/";
        const BreedLoad r = LoadBreeds(*started);
        // LoadBreeds lists its problems instead of failing. The English list and the told list run
        // in parallel, so the first entry of each describes the same fault.
        if (r.problems.empty()) return Refusal{};
        return Refusal{true, r.problems.front(), r.toldProblems.front()};
    };
    FileReader matrix = [](DataModel& m, const fs::path& file) {
        m.MatrixFileName = file.filename().string();
        const MatrixLoad r = LoadLP(m);
        return Refusal{!r.loaded, r.message, r.told};
    };
};

// A word where a number belongs ("abc", "nan", "inf", "Infinity") and a number no Double holds
// ("1e999"): every reader refuses the file, naming the file, the line and what it holds there, in
// English and in Portuguese, and a file refused changes nothing.
TEST(DamagedFiles, AWordWhereANumberBelongsIsRefusedByEveryReader) {
    // The table below keeps references into this object, so it must be declared first and live as
    // long as the table.
    const Readers read;
    // Each row marks with @ the field that receives the word: counts and codes as well as measured
    // values. The line is that of the changed text, so an edit to the demo files or to a seed can
    // shift it.
    const struct {
        const char* file;
        const char* seed;  // the file's text when the demo location has no such file, or nullptr
        const char* from;
        const char* to;  // with "@" where the word goes
        int line;
        const FileReader& reader;
        // Switched off for the breeds, which are loaded into a model of their own and keep the
        // entries read before the fault.
        bool wholeFile = true;  // a refused file leaves the model as it was
    } cases[] = {
        {"FuzzFarm.stg", nullptr, "\r\n2.8\r\n", "\r\n@\r\n", 5, read.location},
        {"FuzzFarm.clb", nullptr, " 39.0665\t", " @\t", 3, read.location},
        {"FuzzFarm.crc", nullptr, "Breast fillet\t5.200\t1", "Breast fillet\t@\t1", 2, read.location},
        {"FuzzFarm.crc", nullptr, "Breast fillet\t5.200\t1", "Breast fillet\t5.200\t@", 2, read.location},
        {"FuzzFarmCarcCal.txt", " 3 \t1.02\r\n 5 \t.98\r\n", " 5 \t.98", " 5 \t@", 2, read.location},
        {"FuzzFarmCarcCal.txt", " 3 \t1.02\r\n 5 \t.98\r\n", " 5 \t.98", "@\t.98", 2, read.location},
        {"FuzzFarmMatrix.txt", nullptr, "0.2200\tCost\tMaize", "@\tCost\tMaize", 48, read.location},
        {"FuzzFarmMatrix.txt", nullptr, "8.5000\tCrude Protein %\tMaize", "@\tCrude Protein %\tMaize", 50,
         read.location},
        {"FuzzFarmMatrix.txt", nullptr, "8.5000\tCrude Protein %\tMaize", "@\tCrude Protein %\tMaize", 50,
         read.matrix},
        {"FuzzFarmrestrict.dat", nullptr, " 1             1            2975.0",
         " 1             1            @", 1, read.restrictions},
        {"FuzzFarmrestrict.dat", nullptr, " 1             2            22.000",
         " @             2            22.000", 2, read.restrictions},
        {"FuzzFarmrestrict.dat", nullptr, " 1             2            22.000",
         " 1             @            22.000", 2, read.restrictions},
        {"FuzzFarm.dts", nullptr, "Protein\t22.621", "Protein\t@", 6, read.dietFile},
        {"FuzzFarm.cal", nullptr, "\r\n1.53\r\n", "\r\n@\r\n", 3, read.calibInputs},
        {"FuzzFarm.cal", nullptr, "\t2975.0\t", "\t@\t", 8, read.calibInputs},
        {"BrdData.Txt", "\"Breed 0\",40,0.9,5.3,0.06\r\n\"Breed 0\",40,0.9,5.3,0.06\r\n", ",0.9,", ",@,", 1,
         read.breeds, false},
    };
    // The words nan, inf and Infinity are taken as numbers by the standard conversion functions,
    // so a reader relying on these alone would let them through. The number 1e999 is well formed
    // but exceeds what a double can hold.
    for (const char* word : {"abc", "nan", "inf", "Infinity", "1e999"}) {
        // An overflowing number gets its own message, so the expected wording is chosen by this
        // flag in both languages.
        const bool beyond = std::string(word) == "1e999";
        for (const auto& c : cases) {
            TempFolder dir;
            auto m = demoInForce(dir);
            const fs::path file = dir / c.file;
            // The demo location has no carcass calibration file and its folder no breed file, so
            // those rows bring their own text. The other rows start from the demo copy.
            if (c.seed) dir.write(c.file, c.seed);
            std::string text = TempFolder::read(file);
            const std::size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.file << ": " << c.from;
            std::string to = c.to;
            // Turns the pattern into the text to insert: with the word nan, the row for Maize
            // protein becomes nan followed by its Tab and names. Only then is it put in place of
            // the first match.
            to.replace(to.find('@'), 1, word);
            text.replace(at, std::string(c.from).size(), to);
            dir.write(c.file, text);
            const std::string name = std::string(c.file) + " holding " + to;
            nameFuzzFarmFiles(*m);
            // Taken after the file names are set and the damaged file is written, directly before
            // the reader runs.
            const auto before = std::make_unique<DataModel>(*m);

            const Refusal r = c.reader(*m, file);
            ASSERT_TRUE(r.refused) << name;
            EXPECT_NE(r.english.find(file.string() + ", line " + std::to_string(c.line) + ": "),
                      std::string::npos)
                << name << ": " << r.english;
            const std::string says = beyond ? "the number 1e999 is beyond the range of numbers"
                                            : std::string("a number was expected");
            EXPECT_NE(r.english.find(says), std::string::npos) << name << ": " << r.english;
            // The word is looked for between quotes, which shows that the message repeats what the
            // file holds and does not give a converted value. The overflow message has 1e999
            // without quotes and was checked above.
            if (!beyond) {
                EXPECT_NE(r.english.find("\"" + std::string(word) + "\""), std::string::npos)
                    << name << ": " << r.english;
            }
            if (c.wholeFile) {
                EXPECT_TRUE(*m == *before) << name;
            }

            // Switched only after the model has been compared, as the switch would otherwise count
            // as a difference. It also shows that a refusal made under one language can be told in
            // another.
            testing::showInPortuguese(*m);
            const std::string shown = toldText(*m, r.told, r.english);
            EXPECT_NE(shown.find(file.string() + ", linha " + std::to_string(c.line) + ": "),
                      std::string::npos)
                << name << ": " << shown;
            EXPECT_NE(shown.find(beyond ? "ultrapassa a faixa dos números" : "esperava-se um número"),
                      std::string::npos)
                << name << ": " << shown;
        }
    }
}

// A file far larger than any of its kind can be (a wrong file chosen, a damaged disk) is refused at
// once, before it is read, saying how large it is, and changes nothing; a file of its kind's largest
// size is read as any other.
TEST(DamagedFiles, AFileFarLargerThanAnyOfItsKindIsRefusedAtOnce) {
    // Declared before the table because its rows refer to these readers.
    const Readers read;
    // 104857600 bytes, far beyond the limit and large enough for a full read to show in the time
    // measured below.
    constexpr std::uintmax_t kHundredMegabytes = 100u * 1024 * 1024;
    const struct {
        const char* file;
        TextFileKind kind;
        const FileReader& reader;
    } cases[] = {
        {"FuzzFarm.stg", TextFileKind::Location, read.location},
        {"FuzzFarm.clb", TextFileKind::Location, read.location},
        {"FuzzFarm.crc", TextFileKind::Location, read.location},
        {"FuzzFarmCarcCal.txt", TextFileKind::Location, read.location},
        {"FuzzFarmMatrix.txt", TextFileKind::Table, read.location},
        {"FuzzFarmMatrix.txt", TextFileKind::Table, read.matrix},
        {"FuzzFarmrestrict.dat", TextFileKind::Location, read.restrictions},
        {"FuzzFarm.dts", TextFileKind::Location, read.dietFile},
        {"FuzzFarm.cal", TextFileKind::Location, read.calibInputs},
        {"BrdData.Txt", TextFileKind::Location, read.breeds},
    };
    for (const auto& c : cases) {
        // One byte above the limit is the smallest size that must be refused and pins the boundary
        // exactly; the large size checks that the refusal takes no longer as the file grows.
        for (const std::uintmax_t size : {largestTextFile(c.kind) + 1, kHundredMegabytes}) {
            TempFolder dir;
            auto m = demoInForce(dir);
            const fs::path file = dir / c.file;
            // resize_file needs a file that exists, and the demo folder has no carcass calibration
            // or breed file.
            if (!fs::exists(file)) dir.write(c.file, " 3 \t1.02\r\n");
            fs::resize_file(file, size);  // the file's own text, then zeros
            nameFuzzFarmFiles(*m);
            const auto before = std::make_unique<DataModel>(*m);

            // The steady clock cannot be set back or forward during the run, so the difference is
            // a true duration. The demo location was loaded beforehand and does not count.
            const auto start = std::chrono::steady_clock::now();
            const Refusal r = c.reader(*m, file);
            const auto took = std::chrono::steady_clock::now() - start;
            ASSERT_TRUE(r.refused) << c.file << " of " << size << " bytes";
            EXPECT_LT(took, std::chrono::milliseconds(500)) << c.file << " was read";
            // The path is followed directly by the size message, with no line number, because the
            // file is refused as a whole and not at a place inside it.
            EXPECT_NE(r.english.find(file.string() + ": the file is "), std::string::npos) << r.english;
            EXPECT_NE(r.english.find(" MB, larger than any file of its kind can be"), std::string::npos)
                << r.english;
            // Two std::function objects cannot be compared with each other, so the breeds reader
            // is recognised by its address. This works because the rows hold references and not
            // copies.
            if (&c.reader != &read.breeds) {
                EXPECT_TRUE(*m == *before) << c.file;
            }
        }
    }
    // A file of exactly its kind's largest size is read: here a restriction file padded with blanks.
    TempFolder dir;
    auto m = demoInForce(dir);
    std::string text = TempFolder::read(dir / "FuzzFarmrestrict.dat");
    // Fills the file to exactly the limit, the counterpart of the limit plus one refused above.
    // The demo text must be shorter than the limit, or the unsigned subtraction would wrap. The
    // blanks come after the last entry and must be ignored.
    text.append(largestTextFile(TextFileKind::Location) - text.size(), ' ');
    dir.write("FuzzFarmrestrict.dat", text);
    EXPECT_FALSE(read.restrictions(*m, dir / "FuzzFarmrestrict.dat").refused);
}

TEST(DamagedFiles, AFlockSizeNoFlockCanHaveRefusesTheFileAndKeepsTheLocationInForce) {
    for (const char* fixture : {"ub-flock-size-9e99.stg", "stg-flock-size-negative.stg"}) {
        TempFolder dir;
        auto m = demoInForce(dir);
        // Unlike the 25000 in the demo file, so a flock size taken from either location's file
        // would show in the comparison. It has to be set before the copy is made.
        m->FlockSize = 12345;
        const auto before = std::make_unique<DataModel>(*m);
        putDamaged(dir, fixture, "FuzzFarm.stg");

        const LoadResult r = LoadLocation(*m, "FuzzFarm");
        EXPECT_FALSE(r.ok) << fixture;
        EXPECT_NE(r.message.find((dir / "FuzzFarm.stg").string() + ", line 44: Flock size"),
                  std::string::npos)
            << r.message;
        EXPECT_NE(r.message.find("range 1 to 10000000"), std::string::npos) << r.message;
        EXPECT_TRUE(*m == *before) << fixture;
    }
}

TEST(DamagedFiles, ADamagedRestrictionFileChangesNothing) {
    const struct {
        const char* fixture;
        int line;
        const char* says;
    } cases[] = {
        {"infinity-FuzzFarmrestrict.dat", 1, "beyond the range of numbers"},
        {"items-beyond-the-matrix.dat", 61, "nutrient 30 is not in the matrix, which holds 22 nutrients"},
        {"RestrictLoaded-flips-on-failure.dat", 1, "diet 9"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        auto m = demoInForce(dir);
        // The messages in the table quote 22 nutrients, and the ingredient check further down 25
        // ingredients. If the demo matrix changes, these stop the test before it fails on wording.
        ASSERT_EQ(m->NutCount, 22);
        ASSERT_EQ(m->IngCount, 25);
        putDamaged(dir, c.fixture, "FuzzFarmrestrict.dat");
        m->RestrictFileName = "FuzzFarmrestrict.dat";
        // Set before the copy, so that a refused file which cleared the flag on its way out would
        // be noticed.
        m->RestrictLoaded = true;
        const auto before = std::make_unique<DataModel>(*m);
        try {
            LoadRestrictions(*m);
            // Reached only if the damaged file was accepted, which would otherwise pass unnoticed
            // because the checks are in the catch block.
            ADD_FAILURE() << c.fixture << " was read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path, dir / "FuzzFarmrestrict.dat");
            EXPECT_EQ(e.line, c.line) << e.what();
            EXPECT_NE(e.message.find(c.says), std::string::npos) << e.what();
        }
        EXPECT_TRUE(*m == *before) << c.fixture;
    }

    // The ingredient beyond the matrix is refused as well, with its own line.
    TempFolder dir;
    auto m = demoInForce(dir);
    std::string text = TempFolder::read(kDamaged / "items-beyond-the-matrix.dat");
    std::size_t line61 = 0;
    for (int l = 1; l < 61; ++l) line61 = text.find('\n', line61) + 1;
    text.erase(line61, text.find('\n', line61) + 1 - line61);
    dir.write("FuzzFarmrestrict.dat", text);
    m->RestrictFileName = "FuzzFarmrestrict.dat";
    try {
        LoadRestrictions(*m);
        ADD_FAILURE() << "ingredient 54 was read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.line, 99);
        EXPECT_NE(e.message.find("ingredient 54 is not in the matrix, which holds 25"), std::string::npos)
            << e.what();
    }
}

TEST(DamagedFiles, ADietFileCutShortOrHoldingAnInfinityChangesNothing) {
    const struct {
        const char* fixture;
        int line;
        const char* says;
    } cases[] = {
        {"dts-truncated-30-lines.dts", 30, "ends inside diet 2"},
        {"dts-read-with-no-diets.dts", 14, "ends inside diet 1"},
        {"infinity-FuzzFarm.dts", 5, "beyond the range of numbers"},
        {"dts-words-for-protein.dts", 24, "a number was expected, not \"Twenty\""},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        auto m = demoInForce(dir);
        // Gives the model real diets to lose. Without them, a reader that emptied the table on
        // failure might still compare equal.
        ASSERT_TRUE(LoadDietFile(*m).read());  // the location's own diets are in force
        // Here DemoFarm's own file is replaced, since LoadDietFile reads the file of the location
        // in force. It is done after the good load, which used the same name.
        putDamaged(dir, c.fixture, "DemoFarm.dts");
        const auto before = std::make_unique<DataModel>(*m);

        const DietFileResult r = LoadDietFile(*m);
        // The status must be Failed exactly; a mere check that nothing was read would not tell a
        // refused file from other outcomes.
        EXPECT_EQ(r.status, DietFileResult::Status::Failed) << c.fixture;
        EXPECT_NE(r.message.find((dir / "DemoFarm.dts").string() + ", line " + std::to_string(c.line) + ":"),
                  std::string::npos)
            << r.message;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_TRUE(*m == *before) << c.fixture;
    }
}

TEST(DamagedFiles, CalibrationInputsBoxesWithCommasReadBackAsSavedOrAreNotSaved) {
    TempFolder dir;
    DataModel m;
    m.LocationFolder = dir.path().string() + "/";
    // A diet count of ",4" (a box saved with its comma by an earlier version) is no count of diets.
    try {
        readCalibInputs(kDamaged / "cal-quoted-comma-box-saved-unreadable.cal");
        ADD_FAILURE() << "a diet count of \",4\" was read";
    } catch (const FileError& e) {
        // The diet count is the fifth value, after the sex and three boxes, and the message must
        // name the box as well as the line.
        EXPECT_EQ(e.line, 5);
        EXPECT_NE(std::string(e.what()).find("Number of Diets"), std::string::npos) << e.what();
    }
    // A box's text is saved so that it reads back as it was; a text between double quotes cannot hold
    // one, so a box that needs them and holds a quote comes back without its quotes. A text the reader
    // would refuse is not saved at all.
    CalibInputsText boxes{kMales, "2.8", "1.53", "39", "4", "38.9"};
    // A leading quote is dropped on the way back, so a box holding "4 returns as 4, while the
    // leading blank of the first case is kept. The rows with nullptr must be refused by the save.
    const struct {
        const char* box;
        const char* back;  // nullptr: not saved
    } cases[] = {{" 4", " 4"},     {"\"4", "4"},     {",4", nullptr},
                 {"4,5", nullptr}, {"4\"", nullptr}, {"4, \"5\"", nullptr}};
    for (const auto& c : cases) {
        // Written anew for each case, so a refused save can be shown to have left the earlier file
        // untouched instead of emptying it.
        dir.write("North.cal", "as it was\r\n");
        boxes.dietCount = c.box;
        const bool saved = calibstore(m, "North.cal", boxes).saved();
        EXPECT_EQ(saved, c.back != nullptr) << c.box;
        if (!saved) {
            EXPECT_EQ(TempFolder::read(dir / "North.cal"), "as it was\r\n") << c.box;
            continue;
        }
        const CalibInputsText back = readCalibInputs(dir / "North.cal");
        EXPECT_EQ(back.dietCount, c.back) << c.box;
        // Boxes before and after the diet count are checked too, because a badly quoted box could
        // shift or join the values around it.
        EXPECT_EQ(back.liveWeight, "2.8");
        EXPECT_EQ(back.fittedAge, "38.9");
    }

    dir.write("South.cal", " 1 \r\n1e999\r\n1.53\r\n39\r\n4\r\n38.9\r\n");
    try {
        readCalibInputs(dir / "South.cal");
        ADD_FAILURE() << "an infinite weight was read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.line, 2);
    }
}

TEST(DamagedFiles, AnOptimisationFileOfTabsAndLineEndsIsRefusedWithoutBuildingItsTable) {
    TempFolder dir;
    DataModel m;
    m.LocationFolder = dir.path().string() + "/";
    putDamaged(dir, "opd-5000-tabs.opd", "North.opd");
    core::Grid opt("GridOpt", 16, 6);
    // A mark in one cell, so that clearing the grid or building a new one would show when the
    // saved texts are compared.
    opt.setTextMatrix(0, 1, "kept");
    // A full copy, since the load gets the grid itself and could change its size as well as its
    // cells.
    const core::Grid before(opt);
    core::Grid currFeed("GridCurrFeed", 20, 7);
    std::string optDiet = "3";

    const auto start = std::chrono::steady_clock::now();
    const core::OptionsLoadResult r = core::loadOptimisationOptions(opt, currFeed, m, "North", optDiet);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.outcome, core::OptionsLoad::Failed);
    EXPECT_NE(r.message.find("North.opd"), std::string::npos) << r.message;
    EXPECT_EQ(opt.saveText(), before.saveText());
    // The cells number rows times columns, so a small file with thousands of Tabs and thousands of
    // line ends asks for an enormous table. The limit of half a second shows that it is refused
    // before the cells are made.
    EXPECT_LT(took, std::chrono::milliseconds(500)) << "the 25 million cells were built";

    // The bound holds for any text: a saved table loads, a few Tabs and many line ends do not.
    core::Grid g;
    EXPECT_TRUE(g.loadText("a\tb\tc\r\nd\te\tf\r\n"));
    EXPECT_EQ(g.rows(), 2);
    // Rows shorter than the heading are normal in a saved table. These four rows of five columns
    // make 20 cells, though most of the lines hold one value.
    EXPECT_TRUE(g.loadText("Diet\tOpt\tStart\tMin\tMax\r\n1\r\n2\r\n3\r\n"));
    EXPECT_EQ(g.cols(), 5);
    // Two hundred characters that would need about a hundred rows of a hundred columns, or some
    // 10,000 cells. The bound therefore depends on cells against text and not on file size alone.
    EXPECT_FALSE(g.loadText(std::string(100, '\t') + std::string(100, '\n')));
    EXPECT_EQ(g.cols(), 5) << "a refused text leaves the grid as it was";
}

// Values that read as numbers but that no location can hold: a location holding one is refused with
// the file, the line and the range, and the one in force stays whole.
TEST(DamagedFiles, ALocationFileWithAValueOutOfItsRangeIsRefused) {
    // Both replacements are well-formed numbers, so parsing succeeds and just the range check can
    // refuse them. The negative price and value lie below the lower limit of 0.
    const struct {
        const char* file;
        const char* from;
        const char* to;
        int line;
        const char* says;
    } cases[] = {
        {"FuzzFarmMatrix.txt", "0.2200\tCost\tMaize", "-1\tCost\tMaize", 48,
         "Ingredient price -1 lies outside its range 0 to 100000"},
        {"FuzzFarm.crc", "Breast fillet\t5.200\t1", "Breast fillet\t-32769\t1", 2,
         "Value per kg -32769 lies outside its range 0 to 100000"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        auto m = demoInForce(dir);
        std::string text = TempFolder::read(dir / c.file);
        // Guards the replacement below, which would throw if the demo file no longer held this
        // text.
        ASSERT_NE(text.find(c.from), std::string::npos) << c.file;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        dir.write(c.file, text);
        const auto before = std::make_unique<DataModel>(*m);

        const LoadResult r = LoadLocation(*m, "FuzzFarm");
        EXPECT_FALSE(r.ok) << c.file;
        EXPECT_NE(
            r.message.find((dir / c.file).string() + ", line " + std::to_string(c.line) + ": " + c.says),
            std::string::npos)
            << r.message;
        EXPECT_TRUE(*m == *before) << c.file;
    }
}

TEST(DamagedFiles, ARestrictionMinimumAboveItsMaximumIsRefused) {
    const struct {
        const char* text;
        int line;  // 0: read
        const char* says;
    } cases[] = {
        {"1 2 22\r\n0 0 0\r\n1 2 20\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n", 3,
         "diet 1, nutrient 2: the minimum 22.000 lies above the maximum 20.000"},
        {"0 0 0\r\n0 0 0\r\n2 3 5\r\n0 0 0\r\n2 3 2\r\n0 0 0\r\n", 5,
         "diet 2, ingredient 3: the minimum 5.0000 lies above the maximum 2.0000"},
        // The maximum written first is compared all the same, at the later line.
        {"1 2 22\r\n1 4 1\r\n0 0 0\r\n1 2 20\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n", 4, "nutrient 2"},
        // No maximum (0 is never written), an ingredient kept out (-1) and a minimum at its maximum.
        {"1 2 22\r\n0 0 0\r\n1 3 1\r\n0 0 0\r\n1 3 2\r\n1 4 5\r\n0 0 0\r\n1 3 -1\r\n1 4 5\r\n0 0 0\r\n", 0,
         ""},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        auto m = demoInForce(dir);
        dir.write("FuzzFarmrestrict.dat", c.text);
        m->RestrictFileName = "FuzzFarmrestrict.dat";
        // Taken after the file name is set, so that the name does not count as a difference when
        // the file is refused.
        const auto before = std::make_unique<DataModel>(*m);
        try {
            LoadRestrictions(*m);
            // Only the last case may get here. Its ingredient 3 has minimum 2 and maximum -1,
            // which would be a conflict if -1 were compared as an amount.
            EXPECT_EQ(c.line, 0) << c.text << " was read";
            // The -1 must be stored as it stands, since it marks the ingredient as kept out.
            EXPECT_EQ(m->IngRestrict(1, kMax, 3), -1);
        } catch (const FileError& e) {
            EXPECT_EQ(e.line, c.line) << e.what();
            EXPECT_NE(e.message.find(c.says), std::string::npos) << e.what();
            EXPECT_TRUE(*m == *before);
        }
    }
}

TEST(DamagedFiles, AnOptimisationFileWithACellBeyondTheRangeOfNumbersIsRefused) {
    TempFolder dir;
    DataModel m;
    m.LocationFolder = dir.path().string() + "/";
    putDamaged(dir, "opd-1e999-in-range-cell.opd", "North.opd");
    core::Grid opt("GridOpt", 16, 6);
    const core::Grid before(opt);
    core::Grid currFeed("GridCurrFeed", 20, 7);
    std::string optDiet = "3";
    const core::OptionsLoadResult r = core::loadOptimisationOptions(opt, currFeed, m, "North", optDiet);
    EXPECT_EQ(r.outcome, core::OptionsLoad::Failed);
    EXPECT_NE(r.message.find("North.opd, line 4: cell 5 holds 1e999, not a number"), std::string::npos)
        << r.message;
    EXPECT_EQ(opt.saveText(), before.saveText());

    // The same file with the cell mended loads.
    std::string text = TempFolder::read(dir / "North.opd");
    // Five is the length of 1e999. Nothing else in the file changes, so the load that follows
    // shows that this cell alone caused the refusal.
    text.replace(text.find("1e999"), 5, "23.5");
    dir.write("North.opd", text);
    // The same grid is used again, which also shows that a refused load leaves it fit to take a
    // good file.
    EXPECT_EQ(core::loadOptimisationOptions(opt, currFeed, m, "North", optDiet).outcome,
              core::OptionsLoad::Loaded);
    EXPECT_EQ(opt.textMatrix(3, 4), "23.5");
}

}  // namespace
}  // namespace avistrel
