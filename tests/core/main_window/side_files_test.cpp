// A location's side files (density, thinning, dilution, amino acids not tracked) and the lysine-ratio
// sets: what each reader takes, what a missing file leaves, and how a damaged file is reported.
#include "core/main_window/side_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/units.h"
#include "core/main_window/response_scan.h"
#include "core/main_window/start_up.h"
#include "core/main_window/window_settings.h"
#include "support/temp_folder.h"
#include "support/told_in_portuguese.h"

namespace avistrel::core {
namespace {

using avistrel::testing::TempFolder;

// The heap model points at the test's folder and at a location called North, so a file written as
// "North.den" or "North.thn" is the one the readers open. The folder path ends in a slash because
// the location's file name follows straight after it. IngCount is the bound for ingredient
// numbers: with 20, ingredient 7 is accepted and 70 is not.
std::unique_ptr<DataModel> modelIn(const TempFolder& folder) {
    auto m = std::make_unique<DataModel>();
    m->LocationFolder = folder.path().string() + "/";
    m->LocationName = "North";
    m->IngCount = 20;
    return m;
}

TEST(SideFiles, DensityTakesTheLeadingNumberOfEachLine) {
    TempFolder folder;
    auto m = modelIn(folder);
    // A value set beforehand tells "left alone" from "set to zero": if the reader cleared the
    // step, the check for 7 below would fail.
    m->Density(6) = 7;
    // Words after the number are ignored, and a number may start with its decimal point. Lines do
    // not map one to one onto the table: the fourth line, .05, lands in Density(5), not in
    // Density(4).
    folder.write("North.den",
                 "12.5  No of birds per sq meter\r\n14 Days between flocks\r\n"
                 "2.1 Value of average bird\r\n.05 Added cost\r\n");
    EXPECT_TRUE(DensityIn(*m).empty());
    EXPECT_DOUBLE_EQ(m->Density(1), 12.5);
    EXPECT_DOUBLE_EQ(m->Density(2), 14);
    EXPECT_DOUBLE_EQ(m->Density(3), 2.1);
    EXPECT_DOUBLE_EQ(m->Density(5), 0.05);
    EXPECT_DOUBLE_EQ(m->Density(6), 7) << "a four-line file leaves the density step";

    // The optional fifth line is the density step, which goes to Density(6) and replaces the 7
    // kept from the four-line file.
    folder.write("North.den", "20 birds\r\n16 days\r\n3 value\r\n0 cost\r\n5 step\r\n");
    DensityIn(*m);
    EXPECT_DOUBLE_EQ(m->Density(6), 5);

    // No South.den exists. That is not a fault, so the problem list stays empty, but the 20 read
    // for North has to go, or South would be calculated with North's birds.
    m->LocationName = "South";
    EXPECT_TRUE(DensityIn(*m).empty());
    EXPECT_DOUBLE_EQ(m->Density(1), 0) << "another location's density does not stay";
}

TEST(SideFiles, ThinningPlanIsReadInKilogramsForEverySex) {
    TempFolder folder;
    auto m = modelIn(folder);
    // With pounds in force the file's weights are converted on reading: 4.41 lb becomes about 2 kg
    // in ThinLiveWt.
    m->Units(1) = 1;  // pounds
    m->FlockSex = kMixed;
    // After the comma the heading holds the thinning type and then the number of records. Each
    // record gives the percent of birds caught, the percent of males among them and the live
    // weight. The third record lies beyond the count of 2 and must leave no trace.
    folder.write("North.thn",
                 "Thinning Control , 2            2 \r\n 20            60            4.41 \r\n"
                 " 30            40            6.615 \r\n 99            99            99 \r\n");
    EXPECT_TRUE(thinin(*m).empty());
    EXPECT_EQ(m->ThinType, 2);
    EXPECT_EQ(m->NumThin, 2);
    EXPECT_DOUBLE_EQ(m->ThinPlan(2, 0), 30);
    // The file holds only the males' percent. The females' share is the rest, here 100 - 40 = 60.
    EXPECT_DOUBLE_EQ(m->ThinPlan(2, 2), 60) << "the females' share";
    EXPECT_DOUBLE_EQ(m->ThinPlan(3, 0), 0) << "records after the count are not read";
    // A record has one live weight, which is stored for the mixed flock, the males and the females
    // alike. The small tolerance allows for rounding in the conversion.
    for (int s = kMixed; s <= kFemales; ++s)
        EXPECT_NEAR(m->ThinLiveWt(1, s), ConvertWeight(*m, 1, 4.41), 1e-12);
    EXPECT_DOUBLE_EQ(m->FlockShare(0, 50), 100);
    EXPECT_DOUBLE_EQ(m->FlockShare(1, 1), 50);

    // A count beyond the table's seven thinnings is cut and reported; a missing file means no plan.
    std::string nine = "Thinning Control , 2            9 \r\n";
    // Nine catches of 5 per cent add up to 45, well below the whole flock, so the count is the
    // only fault the reader can find.
    for (int k = 0; k < 9; ++k) nine += " 5             50            2 \r\n";
    folder.write("North.thn", nine);
    const SideFileProblems cut = thinin(*m);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NE(cut[0].find("North.thn, line 1"), std::string::npos) << cut[0];
    EXPECT_EQ(m->NumThin, 7);

    m->LocationName = "South";
    EXPECT_TRUE(thinin(*m).empty());
    EXPECT_EQ(m->ThinType, 0);
}

// A plan or density that no flock can have is refused whole, naming the file, the line and the range:
// the tables stay as a missing file leaves them.
TEST(SideFiles, ThinningAndDensityValuesOutOfRangeAreRefusedWithTheirLine) {
    const std::filesystem::path damaged = std::filesystem::path(AVISTREL_FIXTURE_DIR) / "damaged";
    // Each case gives the fixture, the name it takes in the location's folder, the line at fault
    // and the words expected after that line number. The new name matters because the reader is
    // handed only the model and finds its file by the location's name.
    const struct {
        const char* fixture;
        const char* as;
        int line;
        const char* says;
    } cases[] = {
        {"thn-150-percent-removed.thn", "North.thn", 3,
         "Percent of the birds caught 150 lies outside its range 0 to 100"},
        {"thn-negative-live-weight.thn", "North.thn", 3,
         "Live weight, kg -2.6 lies outside its range 0 to 20"},
        {"thn-negative-percent-males.thn", "North.thn", 3,
         "Percent males -60 lies outside its range 0 to 100"},
        {"den-negative-density.den", "North.den", 1,
         "Birds per sq. meter -12 lies outside its range 0 to 100"},
    };
    for (const auto& c : cases) {
        // Folder and model are new for each case, so a value left by one damaged file cannot hide
        // what the next one does.
        TempFolder folder;
        auto m = modelIn(folder);
        m->FlockSex = kMixed;
        // These values stand for tables already filled. A reader that stored records before it met
        // the bad one, or cleared the tables first, would change them.
        m->NumThin = 7;
        m->ThinPlan(1, 0) = 10;
        m->Density(6) = 3;
        std::filesystem::copy_file(damaged / c.fixture, folder / c.as);
        const SideFileProblems p = std::string(c.as).ends_with(".thn") ? thinin(*m) : DensityIn(*m);
        ASSERT_EQ(p.size(), 1u) << c.fixture;
        EXPECT_NE(p[0].find("North" + std::string(c.as).substr(5) + ", line " + std::to_string(c.line) +
                            ": " + c.says),
                  std::string::npos)
            << p[0];
        // Every case checks both tables, though only one reader has run. ThinType at 0 means no
        // plan is in force, even with NumThin still at 7.
        EXPECT_EQ(m->ThinType, 0) << c.fixture;
        EXPECT_EQ(m->NumThin, 7);
        EXPECT_DOUBLE_EQ(m->ThinPlan(1, 0), 10);
        EXPECT_DOUBLE_EQ(m->Density(1), 0);
        EXPECT_DOUBLE_EQ(m->Density(6), 3);
    }

    // Catches that each lie within range but together take every bird leave none for the final sale.
    TempFolder folder;
    auto m = modelIn(folder);
    // Catches are added as percents of the birds placed, not of those still in the house: 60 + 40
    // = 100. Taken from the remaining birds, the second catch would leave 24 per cent and the plan
    // would pass.
    folder.write("North.thn",
                 "Thinning Control , 2            2 \r\n 60            50            2 \r\n"
                 " 40            50            2.5 \r\n");
    const SideFileProblems all = thinin(*m);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NE(all[0].find("North.thn, line 3: the plan catches 100.0 per cent"), std::string::npos) << all[0];
    EXPECT_EQ(m->ThinType, 0);
    // Catches of 99 per cent in all leave birds.
    folder.write("North.thn",
                 "Thinning Control , 2            2 \r\n 60            50            2 \r\n"
                 " 39            50            2.5 \r\n");
    // The refusal just before leaves nothing behind in the model: the corrected file is read into
    // the same model and puts type 2 in force.
    EXPECT_TRUE(thinin(*m).empty());
    EXPECT_EQ(m->ThinType, 2);
}

// A dilution, price or lysine-ratio value that its box or cell would refuse refuses the file: the
// fault names the file, the line, the field and its range, and the tables stay as they were.
TEST(SideFiles, DilutionPriceAndRatioValuesOutOfRangeAreRefusedWithTheirLine) {
    const std::filesystem::path damaged = std::filesystem::path(AVISTREL_FIXTURE_DIR) / "damaged";
    const struct {
        const char* fixture;
        const char* as;
        int line;
        const char* says;
    } cases[] = {
        {"range-initial-dose-150.dil", "North.dil", 2, "Initial dose 150 lies outside its range 0 to 100"},
        {"range-bird-price-1e15Price.txt", "NorthPrice.txt", 1,
         "Price received on sale of the birds 1e+15 lies outside its range 0 to 100000"},
        {"range-ratio-5000.txt", "LysineRatio.txt", 4,
         "Ratio to lysine, % 5000 lies outside its range 0 to 1000"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        auto m = modelIn(folder);
        // Values already in force, one group for each table under test, so that a refused file can
        // be seen to change none of them.
        m->DilutionIng = 4;
        m->Dilution(1, 1) = 5;
        m->LysRatioNames(1) = "In force";
        m->LysRatio(1, 1, 1) = 100;
        std::filesystem::copy_file(damaged / c.fixture, folder / c.as);
        const std::string as = c.as;
        // "Price.txt" has to be tested before the last branch because the price file and the ratio
        // file both end in ".txt". The ratio reader alone takes a path; the other two find their
        // file through the location.
        const SideFileProblems p = as.ends_with(".dil")        ? dilutin(*m)
                                   : as.ends_with("Price.txt") ? priceIn(*m)
                                                               : ReadLysineRatio(*m, folder / c.as);
        ASSERT_EQ(p.size(), 1u) << c.fixture;
        EXPECT_NE(p[0].find(as + ", line " + std::to_string(c.line) + ": " + c.says), std::string::npos)
            << p[0];
        EXPECT_EQ(m->DilutionIng, 4) << c.fixture;
        EXPECT_DOUBLE_EQ(m->Dilution(1, 1), 5);
        // BirdPrice was never set, so 0 is its starting value, and the refused 1e+15 must not
        // replace it.
        EXPECT_DOUBLE_EQ(m->BirdPrice, 0);
        EXPECT_EQ(m->LysRatioNames(1), "In force");
        EXPECT_DOUBLE_EQ(m->LysRatio(1, 1, 1), 100);
    }

    // Each column of a dilution row has its own range: a daily increase may fall, a dose may not.
    TempFolder folder;
    auto m = modelIn(folder);
    // The columns are the maximum, the initial dose and the daily increase. The -2 stands in the
    // third column, the only one of the three shown here to accept a negative number.
    folder.write("North.dil",
                 "Dilution Info, 3\r\n 12\t 5\t-2\r\n 12\t 5\t 1\r\n 12\t 5\t 1\r\n"
                 " 12\t 5\t 1\r\n 12\t 5\t 1\r\n");
    EXPECT_TRUE(dilutin(*m).empty());
    EXPECT_DOUBLE_EQ(m->Dilution(1, 2), -2);
    folder.write("North.dil", "Dilution Info, 3\r\n-12\t 5\t 1\r\n");
    const SideFileProblems p = dilutin(*m);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].find("North.dil, line 2: Maximum -12 lies outside its range 0 to 100"), std::string::npos)
        << p[0];
}

TEST(SideFiles, DilutionIsReadButLeftOff) {
    TempFolder folder;
    auto m = modelIn(folder);
    // Dilution is switched on first, so the later check proves that reading a good file switches
    // it off and does not merely leave it as it was.
    m->DilutionOn = true;
    std::string text = "Dilution Info,  7 \r\n";
    // Row d holds 10 + d, d and .5. Every row differs in its first two columns, so a shifted row
    // or a swapped column would show: row 5 must read 15, 5 and 0.5.
    for (int d = 1; d <= 5; ++d) text += std::to_string(10 + d) + "\t" + std::to_string(d) + "\t.5\r\n";
    folder.write("North.dil", text);
    EXPECT_TRUE(dilutin(*m).empty());
    EXPECT_FALSE(m->DilutionOn);
    EXPECT_EQ(m->DilutionIng, 7);
    EXPECT_DOUBLE_EQ(m->Dilution(5, 0), 15);
    EXPECT_DOUBLE_EQ(m->Dilution(5, 1), 5);
    EXPECT_DOUBLE_EQ(m->Dilution(5, 2), 0.5);

    // An ingredient outside the matrix is no dilution and is reported.
    text.replace(text.find(" 7 "), 3, " 70 ");
    folder.write("North.dil", text);
    EXPECT_EQ(dilutin(*m).size(), 1u);
    // The ingredient becomes 0, meaning none, while the rows keep their values. A file with a bad
    // row behaves differently and leaves the ingredient untouched.
    EXPECT_EQ(m->DilutionIng, 0);
    EXPECT_DOUBLE_EQ(m->Dilution(5, 0), 15);

    // A short file is reported with its line and taken not at all, not in part.
    m->DilutionIng = 7;
    folder.write("North.dil", "Dilution Info,  4 \r\n21\t1\t.5\r\n");
    const SideFileProblems p = dilutin(*m);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].find("ends before"), std::string::npos) << p[0];
    EXPECT_EQ(m->DilutionIng, 7);
    EXPECT_DOUBLE_EQ(m->Dilution(1, 0), 11);
}

TEST(SideFiles, AminoAcidsNotTrackedComeFromTwelveRecords) {
    TempFolder folder;
    auto m = modelIn(folder);
    // Every flag is raised first, so the reader has to clear all twelve itself when the location
    // has no file.
    for (int a = 1; a <= 12; ++a) m->AAIgnore(a) = 1;
    EXPECT_TRUE(readvalues(*m).empty());
    // The extension is set even when there is no file to read.
    EXPECT_EQ(m->DataExt, ".val");
    for (int a = 1; a <= 12; ++a)
        EXPECT_EQ(m->AAIgnore(a), 0) << "without a file every amino acid is tracked";

    std::string text;
    // The quoted names contain a comma, so a reader that split each record at every comma would
    // take part of the name for the flag. Only record 3 carries a 1.
    for (int a = 1; a <= 12; ++a)
        text += "\"Amino, " + std::to_string(a) + "\"     " + (a == 3 ? " 1 " : " 0 ") + "\r\n";
    folder.write("North.val", text);
    EXPECT_TRUE(readvalues(*m).empty());
    EXPECT_EQ(m->AAIgnore(3), 1);
    EXPECT_EQ(m->AAIgnore(4), 0);
}

TEST(SideFiles, LysineRatioSetsWithTheirRangesAndRatios) {
    TempFolder folder;
    auto m = modelIn(folder);
    // A missing ratio file is no fault and leaves the first set without a name.
    EXPECT_TRUE(ReadLysineRatio(*m, folder / "LysineRatio.txt").empty());
    EXPECT_EQ(m->LysRatioNames(1), "");

    // A set is its name, the number of age ranges, one quoted label for each range, then twelve
    // records for each range with the range, the amino acid and the ratio. The name is a whole
    // line, so its comma does not split it. Ratios are 100 times the range plus the amino acid, so
    // 212 can only be range 2, amino acid 12.
    std::string text = "Source A, 2020\r\n 2 \r\n\"0-9\"\r\n\">52\"\r\n";
    for (int c = 1; c <= 2; ++c)
        for (int a = 1; a <= 12; ++a)
            text +=
                std::to_string(c) + ", " + std::to_string(a) + ", " + std::to_string(100 * c + a) + "\r\n";
    // A blank line separates the sets. The second set has a single range, so its number of records
    // follows from its own count and not from that of the first set.
    text += "\r\nSource B\r\n1\r\n\"11-24\"\r\n";
    for (int a = 1; a <= 12; ++a) text += "1, " + std::to_string(a) + ", " + std::to_string(a) + ".5\r\n";
    folder.write("LysineRatio.txt", text);
    EXPECT_TRUE(ReadLysineRatio(*m, folder / "LysineRatio.txt").empty());
    EXPECT_EQ(m->LysRatioNames(1), "Source A, 2020");
    EXPECT_EQ(m->LysRatioNames(2), "Source B");
    // Element 0 of the labels holds the number of ranges as text; the labels themselves start at
    // 1.
    EXPECT_EQ(m->LysRatioAgeLabel(1, 0), "2");
    EXPECT_EQ(m->LysRatioAgeLabel(1, 2), ">52");
    // The age kept for a range is the last number in its label: 9 from "0-9", 24 from "11-24", and
    // 52 from ">52", which has only one.
    EXPECT_EQ(m->LysRatioCols(1, 1), 9);
    EXPECT_EQ(m->LysRatioCols(1, 2), 52);
    EXPECT_EQ(m->LysRatioCols(2, 1), 24);
    EXPECT_DOUBLE_EQ(m->LysRatio(1, 2, 12), 212);
    EXPECT_DOUBLE_EQ(m->LysRatio(2, 1, 3), 3.5);

    // Six ranges do not fit a set: the set before stays, the fault names its line.
    folder.write("LysineRatio.txt", "Wide\r\n6\r\n");
    const SideFileProblems p = ReadLysineRatio(*m, folder / "LysineRatio.txt");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].find("line 2"), std::string::npos) << p[0];
}

// A damaged side file, or a damaged file of the program folder, is told in Portuguese to a user who
// chose it: the file, "linha" and its number, the fault and what is done about it, numbers the
// program writes with the decimal comma, and no English sentence.
TEST(SideFiles, DamagedFilesAreToldInTheLanguageInUse) {
    const std::filesystem::path damaged = std::filesystem::path(AVISTREL_FIXTURE_DIR) / "damaged";
    using Read = std::function<std::vector<std::string>(DataModel&, const std::filesystem::path&)>;
    // Wrapping each reader gives all of them one signature, so a single loop can run every case.
    // The four location readers ignore the path and find the file through the model, which works
    // only because each case writes it under the name they expect.
    const Read thinning = [](DataModel& m, const std::filesystem::path&) { return thinin(m); };
    const Read density = [](DataModel& m, const std::filesystem::path&) { return DensityIn(m); };
    const Read price = [](DataModel& m, const std::filesystem::path&) { return priceIn(m); };
    const Read dilution = [](DataModel& m, const std::filesystem::path&) { return dilutin(m); };
    const Read ratios = [](DataModel& m, const std::filesystem::path& f) { return ReadLysineRatio(m, f); };
    const Read enzymes = [](DataModel& m, const std::filesystem::path& f) {
        return readEnzymeTable(f, m).problems;
    };
    // This reader gets no model and so knows no language. It returns its faults as Told values,
    // and toldText puts them into words in the model's language.
    const Read settings = [](DataModel& m, const std::filesystem::path& f) {
        std::vector<Told> problems;
        readWindowSettings(f, &problems);
        std::vector<std::string> said;
        for (const Told& t : problems) said.push_back(toldText(m, t));
        return said;
    };
    // One text comes back whatever happens, so the count checked in the loop proves nothing for
    // this reader. The check that readPlotFactors returns false is what catches a damaged file
    // being accepted.
    const Read plotRanges = [](DataModel& m, const std::filesystem::path& f) {
        Told problem;
        EXPECT_FALSE(readPlotFactors(f, &problem));
        return std::vector<std::string>{toldText(m, problem)};
    };
    std::string nine = "Thinning Control , 2            9 \r\n";
    for (int k = 0; k < 9; ++k) nine += " 5             50            2 \r\n";
    const struct {
        const char* file;
        std::string text;  // the file's bytes, or "@" and a damaged fixture
        const Read* read;
        int line;
        // Pieces of text that must all appear in the one message. The catches of 60 and 40.5 per
        // cent, for instance, must be told as "100,5", with the decimal comma.
        std::vector<const char*> says;
    } cases[] = {
        {"North.thn", "@thn-150-percent-removed.thn", &thinning, 3, {"; nada do arquivo é usado"}},
        {"North.thn", "@thn-negative-live-weight.thn", &thinning, 3, {"; nada do arquivo é usado"}},
        {"North.thn", "@thn-negative-percent-males.thn", &thinning, 3, {"; nada do arquivo é usado"}},
        {"North.den", "@den-negative-density.den", &density, 1, {"; nada do arquivo é usado"}},
        {"North.dil", "@range-initial-dose-150.dil", &dilution, 2, {" 150 ", "; nada do arquivo é usado"}},
        {"NorthPrice.txt", "@range-bird-price-1e15Price.txt", &price, 1, {"; nada do arquivo é usado"}},
        {"North.thn",
         "Thinning Control , 2  2\r\n 60  50  2\r\n 40.5  50  2.5\r\n",
         &thinning,
         3,
         {"o plano apanha 100,5 por cento das aves alojadas", "; nada do arquivo é usado"}},
        {"North.thn", "Thinning Control , 5  2\r\n", &thinning, 1, {"o tipo de desbaste 5 não é 0, 1 ou 2"}},
        {"North.thn", nine, &thinning, 1, {"o plano contém 9 desbastes; são usados os primeiros 7"}},
        {"North.den",
         "12 birds\r\n14 days\r\n2.5 value\r\n",
         &density,
         3,
         {"o arquivo termina antes que todos os seus valores sejam lidos; nada do arquivo é usado"}},
        {"NorthPrice.txt", "", &price, 1, {"o arquivo não contém nenhum preço"}},
        {"NorthPrice.txt", "cheap\r\n", &price, 1, {"o preço de venda de uma ave não é um número"}},
        {"NorthPrice.txt", "-2.5\r\n", &price, 1, {"o preço de venda de uma ave não pode ser menor que 0"}},
        {"North.dil",
         "Dilution Info  7\r\n",
         &dilution,
         1,
         {"a primeira linha não contém o número do ingrediente"}},
        {"North.dil",
         "Dilution Info, 99999\r\n",
         &dilution,
         1,
         {"o número do ingrediente não é um número inteiro"}},
        {"North.dil",
         "Dilution Info, 70\r\n" + std::string(5, ' ') +
             "11\t1\t.5\r\n12\t2\t.5\r\n13\t3\t.5\r\n"
             "14\t4\t.5\r\n15\t5\t.5\r\n",
         &dilution,
         1,
         {"o ingrediente 70 não está na matriz"}},
        {"LysineRatio.txt",
         "Wide\r\n6\r\n",
         &ratios,
         2,
         {"um conjunto de relações contém de 1 a 5 faixas de idade, não 6", "; nada do arquivo é usado"}},
        {"Enzymes.txt",
         "40\r\n11,2,0,3,0.5\r\n1,2,0,3,0.5\r\n",
         &enzymes,
         2,
         {"registro de enzima fora da tabela"}},
        {"Enzymes.txt", "40\r\n1,2,0,3,1e999\r\n", &enzymes, 2, {"; a tabela de enzimas não é usada"}},
        {"ZedodorAdad.txt",
         " 9000 \r\n 15000 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\nnames.nut\r\n 300 \r\nleft\r\n",
         &settings,
         9,
         {": não é um número"}},
        {"plotdat.dat",
         "@plotdat-negative-energy-factor.dat",
         &plotRanges,
         1,
         {"; são usadas as faixas padrão"}},
        {"plotdat.dat", "@plotdat-zero-factors.dat", &plotRanges, 1, {"; são usadas as faixas padrão"}},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        // The language comes with this model, so modelIn is not used and the location and
        // ingredient count are set by hand to the same values.
        auto m = avistrel::testing::portugueseModel();
        m->LocationFolder = folder.path().string() + "/";
        m->LocationName = "North";
        m->IngCount = 20;
        if (c.text.starts_with("@"))
            std::filesystem::copy_file(damaged / c.text.substr(1), folder / c.file);
        else
            folder.write(c.file, c.text);
        const std::vector<std::string> said = (*c.read)(*m, folder / c.file);
        // The test has to stop here if the list is empty, because the next line takes its first
        // element.
        ASSERT_EQ(said.size(), 1u) << c.file << " " << c.text;
        const std::string& shown = said[0];
        EXPECT_NE(shown.find(c.file), std::string::npos) << shown;
        EXPECT_NE(shown.find("linha " + std::to_string(c.line) + ":"), std::string::npos) << shown;
        // "linha" does not contain "line", so a hit means an English word was left in. A case
        // whose file name contained "line" would fail here too, since the message must show that
        // name.
        EXPECT_EQ(shown.find("line"), std::string::npos) << shown;
        for (const char* words : c.says) EXPECT_NE(shown.find(words), std::string::npos) << shown;
        // Comparing with an empty list, rather than asking whether it is empty, prints the English
        // words found when the check fails.
        EXPECT_EQ(avistrel::testing::englishIn(shown), std::vector<std::string>{}) << shown;
    }
}

}  // namespace
}  // namespace avistrel::core
