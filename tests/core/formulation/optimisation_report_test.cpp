// Tests of the optimisation report file.
#include "core/formulation/optimisation_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel {
namespace {

using testing::TempFolder;

// A small optimised programme: two diets of three ingredients, three days grown.
std::unique_ptr<DataModel> optimisedNorth(const std::filesystem::path& folder) {
    auto m = std::make_unique<DataModel>();
    // LoadLanguage gets nothing but the model, so the program folder has to be set first. The load
    // is checked at once because headings and prompts are later looked up with langText.
    m->ProgramFolder = AVISTREL_DATA_DIR;
    EXPECT_TRUE(LoadLanguage(*m).loaded);
    m->LocationName = "North";
    m->LocationFolder = folder.string();
    m->FlockSex = kMales;
    m->DietCount = 2;
    m->NutCount = 4;
    m->IngCount = 3;
    const char* nutrients[] = {"", "Amount", "Energy", "Protein", "Lysine"};
    // Names count from 1 with Amount first, while the limits filled below count from 0: limit 0
    // (100 to 100) is Amount, 1 Energy, 2 Protein and 3 Lysine.
    for (int n = 1; n <= 4; ++n) m->NutName(n) = nutrients[n];
    const char* ingredients[] = {"", "Maize", "Soybean meal", "Fish meal"};
    for (int i = 1; i <= 3; ++i) m->IngName(i) = ingredients[i];
    m->FinalWeight = 2.4513;
    m->FinalAge = 3.62;
    m->BaselineCost = 1.61234;
    m->BestCost = 1.5327;
    m->CarcValueOn = true;
    m->OptCarcTable(1, 0) = 1.61234;
    m->OptCarcTable(0, 100) = 3.1;
    m->OptCarcTable(1, 100) = 3.25;
    m->DietAmount(1) = 0.8;
    m->DietAmount(2) = 3.25;
    // Row 0 is empty so that the diet number indexes the table directly. Columns 1 to 3 are
    // energy, protein and lysine, each at or just above the minimum set in the loop: 22.04 against
    // 22 and 1.253 against 1.25 for diet 1.
    const double content[3][4] = {{}, {0.2871, 3025.4, 22.04, 1.253}, {0.2615, 3175, 19.5, 1.04}};
    for (int d = 1; d <= 2; ++d) {
        for (int n = 0; n <= 3; ++n) m->OptDietNutValue(d, n) = content[d][n];
        // The three inclusions add up to 100 in both diets: 65.5 + 29.5 + 5 and 70.5 + 24.5 + 5.
        // Keep that sum when changing one of them.
        m->IngInclusion(d, 1) = 60.5 + 5 * d;
        m->IngInclusion(d, 2) = 34.5 - 5 * d;
        m->IngInclusion(d, 3) = 5;
        m->OptNutRestrict(d, kMin, 0) = m->OptNutRestrict(d, kMax, 0) = 100;
        // Energy runs from 2950 to 3100 in diet 1 and from 3100 to 3250 in diet 2. Protein and
        // lysine are given a minimum only, so their maxima stay as the new model has them.
        m->OptNutRestrict(d, kMin, 1) = 2950 + 150 * (d - 1);
        m->OptNutRestrict(d, kMax, 1) = 3100 + 150 * (d - 1);
        m->OptNutRestrict(d, kMin, 2) = 22 - 2.5 * (d - 1);
        m->OptNutRestrict(d, kMin, 3) = 1.25 - 0.21 * (d - 1);
        // Fish meal is included at exactly this maximum, and maize lies far above its minimum of
        // 10. Soybean meal gets no limit here.
        m->OptIngRestrict(d, kMax, 3) = 5;
        m->OptIngRestrict(d, kMin, 1) = 10;
    }
    // Both arrays are indexed by day, with day 0 the weight at the start and no feed eaten.
    const double weight[] = {42, 55.25, 71.5, 90.125}, feed[] = {0, 0.0121, 0.0153, 0.01875};
    for (int day = 0; day <= 3; ++day) {
        m->BodyWeight(kMales, day) = weight[day];
        m->OptDayTable(kMales, day) = feed[day];
        if (day > 0) m->OptCarcTable(kMales, day) = weight[day] / 1000;  // day 0 holds the baseline
        // Part 12 is taken as 6 % of live weight, so day 1 gives 55.25 x 0.06 = 3.315 g.
        m->PartWt(kMales, 12, day) = weight[day] * 0.06;
    }
    return m;
}

// A fixed date keeps the report independent of the clock. Month and year go into the file name as
// "MAR 25"; the day does not appear there.
OptimisationReportChoices march2025() {
    OptimisationReportChoices c;
    c.year = 2025;
    c.month = 3;
    c.day = 14;
    return c;
}

TEST(OptimisationReport, MatchesTheReferenceReport) {
    TempFolder folder;
    auto m = optimisedNorth(folder.path());
    // Nothing is scripted, so an empty problems() afterwards shows that the run asked no question:
    // the folder is new and holds no report to replace.
    core::ScriptedPrompter prompter;
    const auto out = WriteOptimizationReport(*m, march2025(), prompter);
    EXPECT_TRUE(prompter.problems().empty());
    // Fatal on purpose, since the checks below read the file at out.path.
    ASSERT_EQ(out.status, ReportStatus::Written);
    EXPECT_EQ(out.path, folder / "OPTNorthMAR 25.TXT");
    // The path is also left in the model, in both of these fields, and must agree with the one
    // returned.
    EXPECT_EQ(m->PrintFileName, out.path.string());
    EXPECT_EQ(m->ReportFileName, out.path.string());
    const auto golden =
        std::filesystem::path(AVISTREL_FIXTURE_DIR) / "optimisation_report" / "OPTNorthMAR 25.TXT";
    // The whole text is compared, so any change to the fixture's figures, the layout or the
    // wording needs a matching change in the stored file.
    EXPECT_EQ(TempFolder::read(out.path), TempFolder::read(golden));
}

TEST(OptimisationReport, SettingsSummaryNamesTheOptionsTicked) {
    TempFolder folder;
    auto m = optimisedNorth(folder.path());
    m->FlockSex = kMixed;
    auto c = march2025();
    c.feedGainLimited = c.carcassSet = c.totalEnergy = true;
    core::ScriptedPrompter prompter;
    const auto out = WriteOptimizationReport(*m, c, prompter);
    const auto lines = readTextLines(out.path);
    ASSERT_GE(lines.size(), 2u);
    // The line is compared whole: each ticked option is followed by a blank and set off by two, so
    // the blank at the end belongs to the expected text.
    EXPECT_EQ(lines[1],
              langText(*m, 189) + "\t" + langText(*m, 261) +
                  "  Restrictions to Opt.: Kestovarn Limited  Carcass Comp. Set  Total Energy Opt. ");
}

// The columns at which the cells of a line start when its Tabs go to the next multiple of 8, as a
// text viewer shows the file.
std::vector<std::size_t> cellColumns(const std::string& line) {
    // The first cell starts at column 0 without a Tab before it, so a line with five Tabs gives
    // six starts.
    std::vector<std::size_t> starts{0};
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            // A Tab moves on by at least one column: from 12 it goes to 16, and from 16 to 24, not
            // 16. Bytes of the form 10xxxxxx continue a character and are not counted below, so
            // "Ração" takes five columns, not seven.
            column = (column / 8 + 1) * 8;
            starts.push_back(column);
        } else if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) {
            ++column;  // one column per character, not per byte of UTF-8
        }
    }
    return starts;
}

// The report's own headings read in the language chosen, the settings' names among them; the
// location's names of nutrients and ingredients stay as the location holds them.
TEST(OptimisationReport, HeadingsReadInTheLanguageChosen) {
    // What one language must show. Most texts are whole lines; the date, the feed per bird and the
    // cost labels are single cells, and the restrictions end their line.
    struct Case {
        int language;
        std::string restrictions, none, date, dietContents, ingredientWeights, growth, feedPerBird,
            nutrientLimits, growthColumns, growthUnits;
        std::string costs[5];  // the cost row's label for each feed price unit, Units(2) 0..4
    };
    // Blanks inside the growth headings are part of the text compared, as they carry each cell to
    // its tab stop.
    const Case cases[] = {
        {0,
         "Restrictions to Opt.: Kestovarn Limited  Carcass Comp. Set  Total Energy Opt. ",
         "Restrictions to Opt.: None",
         "Date of Optimization",
         "DIET Results:          Calculated Diet Contents",
         "DIET Results:          Ingredient Weights",
         "GROWTH Results:          Live Weight and Feed Intake",
         "Feed Wt./Bird",
         "DIET Inputs:          Nutrient Contraints",
         "    Age,    \t    Live Wt.\t     Daily    \t    Accum.    \t  Zero Mort.\tBreast Muscle;",
         "    Days    \t     , g    \t    Feed, g   \t   Feed, g    \t  Kestovarn  \t     g      \";",
         {"Cost/kg", "Cost/tonne", "Cost/lb", "Cost/sht ton", "Cost/100 lb"}},
        {1,
         "Restrições da Otim.: Kestovarn Limitado  Comp. da Carcaça Fixada  Otim. da Energia Total ",
         "Restrições da Otim.: Nenhuma",
         "Data da Otimização",
         "Resultados das DIETAS:          Conteúdo Calculado das Dietas",
         "Resultados das DIETAS:          Pesos dos Ingredientes",
         "Resultados do CRESCIMENTO:          Peso Vivo e Consumo de Ração",
         "Peso de Ração/Ave",
         "Entradas das DIETAS:          Restrições dos Nutrientes",
         "   Idade,   \t   Peso Vivo\t     Ração    \t     Ração    \t  Kestovarn\tMúsculo do Peito;",
         "    Dias    \t     , g    \t  Diária, g   \t  Acum., g    \t Mort. Zero  \t     g      \";",
         {"Custo/kg", "Custo/tonelada", "Custo/lb", "Custo/ton. curta", "Custo/100 lb"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.language);
        // Each call builds its own model and folder, so reports of the same name never meet and no
        // question about replacing arises. The lines are read before the folder goes out of scope.
        auto report = [&k](bool ticked, int priceUnit = 0) {
            TempFolder folder;
            auto m = optimisedNorth(folder.path());
            testing::useShippedEnglish(*m);
            testing::useShippedPortuguese(*m);
            m->Language = k.language;
            m->Units(2) = priceUnit;
            auto c = march2025();
            c.feedGainLimited = c.carcassSet = c.totalEnergy = ticked;
            core::ScriptedPrompter prompter;
            return readTextLines(WriteOptimizationReport(*m, c, prompter).path);
        };
        const auto all = report(true);
        ASSERT_GE(all.size(), 10u);
        EXPECT_NE(all[0].find("\t" + k.date + "\t"), std::string::npos) << all[0];
        EXPECT_TRUE(all[1].ends_with("  " + k.restrictions)) << all[1];
        auto holds = [&all](const std::string& line) { return std::ranges::find(all, line) != all.end(); };
        for (const std::string* line : {&k.dietContents, &k.ingredientWeights, &k.growth, &k.nutrientLimits})
            EXPECT_TRUE(holds(*line)) << *line;
        // Figures follow the label on this line, so only its start is compared, with the Tab to
        // make sure that the label ends there.
        EXPECT_TRUE(std::ranges::any_of(
            all, [&](const std::string& l) { return l.starts_with(k.feedPerBird + "\t"); }));
        // Checked for Portuguese too: an ingredient's name comes from the location and must not be
        // translated.
        EXPECT_TRUE(
            std::ranges::any_of(all, [](const std::string& l) { return l.starts_with("Soybean meal\t"); }));
        const auto plain = report(false);
        ASSERT_GE(plain.size(), 2u);
        EXPECT_TRUE(plain[1].ends_with("  " + k.none)) << plain[1];

        // The growth table's two heading lines, one under the other, their cells starting at the
        // same tab stops as the English ones.
        const auto growth = std::ranges::find(all, k.growth);
        // Guards the indexing below. A heading that was not found gives a distance of 0 and fails
        // here, instead of reading past the end.
        ASSERT_TRUE(all.end() - growth > 4);
        EXPECT_EQ(growth[2], k.growthColumns);
        EXPECT_EQ(growth[3], k.growthUnits);
        // A cell starting at one of these columns must be 8 to 15 characters wide for its Tab to
        // reach the next: 12 characters from 0 end at 16, while 16 would push the next cell to 24.
        // The last cell has no Tab after it and may be longer.
        const std::vector<std::size_t> columns{0, 16, 32, 48, 64, 80};
        EXPECT_EQ(cellColumns(growth[2]), columns) << growth[2];
        EXPECT_EQ(cellColumns(growth[3]), columns) << growth[3];

        for (int unit = 0; unit < 5; ++unit) {
            // A full report is written for each unit. The Tab after the label keeps a longer label
            // from passing for a shorter one.
            const auto lines = report(false, unit);
            EXPECT_TRUE(std::ranges::any_of(lines, [&](const std::string& l) {
                return l.starts_with(k.costs[unit] + "\t");
            })) << k.costs[unit];
        }
    }
}

// An existing report is replaced only when the user says so; otherwise the user may pick another
// file or write nothing.
TEST(OptimisationReport, ExistingFileIsReplacedOnlyWithConsent) {
    // The blocks below share this folder and model, and the first three must leave the old report
    // in place for the next. The one that replaces it therefore comes last.
    TempFolder folder;
    auto m = optimisedNorth(folder.path());
    const auto name = folder / "OPTNorthMAR 25.TXT";
    folder.write("OPTNorthMAR 25.TXT", "old report\r\n");
    // Taken from the loaded texts, so the script follows the wording of the question if that
    // changes.
    const std::string question = langText(*m, 724);

    {
        core::ScriptedPrompter prompter;
        // Refusing the replacement leads to the file dialog, and nullopt stands for cancelling it.
        // Nothing may then be written.
        prompter.expectYesNo(question, false).expectSaveFile("", std::nullopt);
        EXPECT_EQ(WriteOptimizationReport(*m, march2025(), prompter).status, ReportStatus::Declined);
        EXPECT_TRUE(prompter.problems().empty());
        EXPECT_EQ(TempFolder::read(name), "old report\r\n");
    }
    {
        core::ScriptedPrompter prompter;
        // The file picked replaces the proposed name altogether, and the returned path must be the
        // new one.
        prompter.expectYesNo(question, false).expectSaveFile("", folder / "NorthSpring.txt");
        const auto out = WriteOptimizationReport(*m, march2025(), prompter);
        EXPECT_EQ(out.status, ReportStatus::Written);
        EXPECT_EQ(out.path, folder / "NorthSpring.txt");
        EXPECT_TRUE(std::filesystem::exists(out.path));
        EXPECT_EQ(TempFolder::read(name), "old report\r\n");
    }
    {
        core::ScriptedPrompter prompter;
        // A name this short is turned down with its own status, and no file may be left under it.
        prompter.expectYesNo(question, false).expectSaveFile("", folder / "a.tx");
        EXPECT_EQ(WriteOptimizationReport(*m, march2025(), prompter).status, ReportStatus::NameTooShort);
        EXPECT_FALSE(std::filesystem::exists(folder / "a.tx"));
    }
    {
        core::ScriptedPrompter prompter;
        // No file dialog is scripted, since consent alone is enough to write under the proposed
        // name.
        prompter.expectYesNo(question, true);
        EXPECT_EQ(WriteOptimizationReport(*m, march2025(), prompter).status, ReportStatus::Written);
        // Shows only that the old text is gone; the report's content is compared in the reference
        // test.
        EXPECT_NE(TempFolder::read(name), "old report\r\n");
    }
}

}  // namespace
}  // namespace avistrel
