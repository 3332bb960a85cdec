// Start-up state of the program and the rules behind the main window's grid events.
#include <gtest/gtest.h>
#include <string>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/diets/breakdowns.h"
#include "core/main_window/grid_events.h"
#include "core/main_window/start_up.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"

namespace avistrel::core {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<DataModel> modelWithTexts() {
    auto m = avistrel::testing::englishModel();
    for (int n = 0; n <= 800; ++n) m->Lingafranca(0, n) = std::string("t").append(std::to_string(n));
    return m;
}

TEST(StartUpTest, EnzymeTableReadsRecordsAndRejectsThoseOutsideTheTable) {
    const fs::path file =
        fs::temp_directory_path() / ("avistrel_enzyme_test_" + std::to_string(::getpid()) + ".txt");
    struct Case {
        const char* text;
        bool inDiet, on;
        int records;
        std::size_t problems;
        const char* says = nullptr;  // what the problem says, when it matters
    };
    const Case cases[] = {
        {"0\r\n1,2,0,3,0.5\r\n", false, false, 0, 0},
        {"40\r\n1,2,0,3,0.5\r\n2,5,1,20,1.25\r\n", true, true, 2, 0},
        {"40\r\n11,2,0,3,0.5\r\n1,2,0,3,0.5\r\n", true, true, 1, 1},
        {"40\r\n1,2,0\r\n", false, false, 0, 1},          // a record cut short: the file is not used
        {"40\r\n1,2,0,3,1e999\r\n", false, false, 0, 1},  // a credit beyond the range of numbers
        // Values out of their ranges: the file is not used.
        {"40\r\n1,2,0,3,0.5\r\n2,5,1,20,-1.25\r\n", false, false, 0, 1,
         "line 3: Enzyme credit -1.25 lies outside its range 0 to 100"},
        {"500\r\n1,2,0,3,0.5\r\n", false, false, 0, 1,
         "line 1: Enzyme Nutrient Value 500 lies outside its range 0 to "},
        {"-3\r\n1,2,0,3,0.5\r\n", false, false, 0, 1,
         "line 1: Enzyme Nutrient Value -3 lies outside its range"},
    };
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary) << c.text;
        auto m = avistrel::testing::englishModel();
        const EnzymeTableResult r = readEnzymeTable(file, *m);
        EXPECT_EQ(m->EnzymeInDiet, c.inDiet) << c.text;
        EXPECT_EQ(m->EnzymeOn, c.on) << c.text;
        EXPECT_EQ(r.records, c.records) << c.text;
        EXPECT_EQ(r.problems.size(), c.problems) << c.text;
        if (c.says) {
            ASSERT_FALSE(r.problems.empty());
            EXPECT_NE(r.problems[0].find(c.says), std::string::npos) << r.problems[0];
        }
        if (c.records == 2) {
            EXPECT_DOUBLE_EQ(m->EnzymeTable(1, 0, 3, 2), 0.5);
            EXPECT_DOUBLE_EQ(m->EnzymeTable(2, 1, 20, 5), 1.25);
        }
    }
    fs::remove(file);
    auto m = avistrel::testing::englishModel();
    EXPECT_FALSE(readEnzymeTable(file, *m).found);
    EXPECT_FALSE(m->EnzymeOn);
}

TEST(StartUpTest, DefaultsAndStartUpGrids) {
    auto m = modelWithTexts();
    setStartValues(*m);
    EXPECT_EQ(m->CarcAdjPart(3), 21);
    EXPECT_EQ(m->CarcAdjPart(16), 27);
    EXPECT_DOUBLE_EQ(m->WeekTempDefault(4), 20);
    EXPECT_DOUBLE_EQ(m->WeekTempDefault(1), 35);
    EXPECT_DOUBLE_EQ(m->WeekTempDefault(15), 20);
    EXPECT_DOUBLE_EQ(m->WeekTempDefault(0), 0);
    EXPECT_DOUBLE_EQ(m->TissueParam(2, 2), 1.436713);
    EXPECT_TRUE(m->EmpiricalTermOn);

    for (int k = 0; k <= 20; ++k) m->NutShortNames(k) = std::string("s").append(std::to_string(k));
    for (int k = 0; k <= 30; ++k) m->NutName(k) = std::string("n").append(std::to_string(k));
    auto g = std::make_unique<MainGrids>();
    setUpMainGrids(*g, *m);
    EXPECT_EQ(m->NutCount, 18);
    EXPECT_EQ(g->GridCurrFeed.textMatrix(0, 0), "s1");
    EXPECT_EQ(g->GridCurrFeed.textMatrix(3, 0), "s4");
    EXPECT_EQ(g->GridCurrFeed.textMatrix(4, 0), "n2");
    EXPECT_EQ(g->GridCurrFeed.textMatrix(20, 0), "n18");
    EXPECT_EQ(g->GridCurrFeed.textMatrix(21, 0), "");
    EXPECT_EQ(g->GridCalibFeed.textMatrix(17, 0), "s18");
    EXPECT_EQ(g->GridOpt.textMatrix(0, 5), " t253");
    EXPECT_EQ(g->GridOpt.textMatrix(13, 0), "t106");
    EXPECT_EQ(g->GridOpt.textMatrix(13, 1), "s4");
    EXPECT_EQ(g->GridOpt.textMatrix(14, 1), "n2") << "energy named as the current diets name it";
    EXPECT_EQ(g->GridOpt.colWidth(1), 1600);
    EXPECT_EQ(g->GridCurrTemp.textMatrix(15, 0), " 15");
    EXPECT_EQ(g->gridCalibTemp.textMatrix(0, 1), "t385");
}

TEST(StartUpTest, DecimalCommaFromTheLocalesNumberText) {
    EXPECT_EQ(decimalCommaOf("0,2", 0), 1);
    EXPECT_EQ(decimalCommaOf("0.2", 1), 0);
    EXPECT_EQ(decimalCommaOf("0٫2", 1), 1) << "neither sign keeps the value";
}

struct EditFixture {
    std::unique_ptr<DataModel> m = modelWithTexts();
    std::unique_ptr<MainGrids> g = std::make_unique<MainGrids>();
    CurrFeedEditContext ctx;
    EditFixture() {
        m->DietCount = 3;
        ctx.today = "05/17/24";
        g->GridCurrFeed.setTextMatrix(8, 0, "Lysine");
    }
    CurrFeedEditFollowUp edit(int row, int col, const std::string& text) {
        g->GridCurrFeed.setTextMatrix(row, col, text);
        return currFeedAfterEdit(*g, *m, row, col, ctx);
    }
};

TEST(CurrFeedEditTest, NutrientEditSetsTheMinimumStampsTheDateAndReports) {
    EditFixture f;
    f.ctx.lysineRatio = true;
    f.m->NutRestrict(2, kMin, 5) = 1.1;
    f.m->ReportText = "run\n";
    f.m->Lingafranca(0, kTextSetTo) = " para ";  // the language in use
    const CurrFeedEditFollowUp up = f.edit(8, 2, "1,25");
    EXPECT_DOUBLE_EQ(f.m->NutRestrict(2, kLevel, 5), 1.1) << "the old minimum moves to the level";
    EXPECT_DOUBLE_EQ(f.m->NutRestrict(2, kMin, 5), 1.25);
    EXPECT_EQ(up.ratioDiet, 2);
    EXPECT_FALSE(up.dietDelta);
    EXPECT_EQ(f.g->GridCurrFeed.textMatrix(1, 2), "05/17/24");
    EXPECT_EQ(f.m->CarcMode(2), 1);
    EXPECT_EQ(f.m->ReportText, "run\nt51t5042\tLysine  para  1,25\t\n");
    EXPECT_TRUE(up.checkGrid);

    const CurrFeedEditFollowUp protein = f.edit(5, 1, "0");
    EXPECT_TRUE(protein.untickProteinRatio);
    EXPECT_EQ(protein.dietDelta, 1);
    EXPECT_FALSE(protein.ratioDiet) << "no ratio without its box";

    // A cell emptied in a column past the programme's three diets dates no diet.
    f.edit(8, 4, "");
    EXPECT_EQ(f.g->GridCurrFeed.textMatrix(1, 4), "");
}

TEST(CurrFeedEditTest, GivenCostsOnlyTakeTheAdjustmentsBack) {
    EditFixture f;
    f.ctx.givenCosts = true;
    const CurrFeedEditFollowUp up = f.edit(8, 2, "1.3");
    EXPECT_TRUE(up.adjustAminoAcids);
    EXPECT_DOUBLE_EQ(f.m->NutRestrict(2, kMin, 5), 0);
    EXPECT_EQ(f.g->GridCurrFeed.textMatrix(1, 2), "");
    EXPECT_EQ(f.m->CarcMode(2), 0);
}

TEST(CurrFeedEditTest, TemperaturesAboveFiftyAreFahrenheit) {
    auto m = avistrel::testing::englishModel();
    Grid t("GridCurrTemp", 20, 2, 1, 1);
    t.setTextMatrix(2, 1, "30");
    currTempAfterEdit(t, *m, 2, 1);
    EXPECT_DOUBLE_EQ(m->WeekTemp(2), 30);
    EXPECT_EQ(m->TempFahrenheit, 0);
    t.setTextMatrix(3, 1, "95");
    currTempAfterEdit(t, *m, 3, 1);
    EXPECT_DOUBLE_EQ(m->WeekTemp(3), 35);
    EXPECT_EQ(m->TempFahrenheit, 1);
    t.setTextMatrix(16, 1, "30");
    currTempAfterEdit(t, *m, 16, 1);  // past week 15: not stored
    currTempAfterEdit(t, *m, 2, 0);   // the week column changes nothing
    EXPECT_DOUBLE_EQ(m->WeekTemp(2), 30);
    // Blank or 0 is the week's standard temperature, as the location's files keep it; the cell shows
    // the temperature the flock is grown at, never a house at 0 degrees, in the unit the user works in
    // (degrees F here, since 95 was typed).
    m->WeekTempDefault(2) = 29;  // as the program starts
    for (const char* standard : {"0", "", " 0.0"}) {
        m->WeekTemp(2) = 30;
        t.setTextMatrix(2, 1, standard);
        currTempAfterEdit(t, *m, 2, 1);
        EXPECT_DOUBLE_EQ(m->WeekTemp(2), 29) << standard;
        EXPECT_EQ(t.textMatrix(2, 1), "84.2") << standard;
    }
}

TEST(CurrFeedDoubleClickTest, ExplainsTheCellOrNothing) {
    EditFixture f;
    f.m->NutName(5) = "Histidine";  // restriction item 5 is the matrix's nutrient 6, shown in row 8
    f.m->NutName(6) = "Lysine";
    f.g->GridCurrFeed.setTextMatrix(0, 2, "Grower");
    using Kind = CurrFeedDoubleClick::Kind;
    EXPECT_EQ(currFeedDoubleClick(*f.g, *f.m, 8, 2, "kg").kind, Kind::Nothing) << "no restriction";
    EXPECT_EQ(currFeedDoubleClick(*f.g, *f.m, 8, 4, "kg").kind, Kind::Nothing) << "right of the diets";
    f.m->NutRestrict(2, kMin, 5) = 1.1;
    f.m->DietNutValueB(2, 5) = 1.15;
    f.g->GridCurrFeed.setTextMatrix(8, 2, "1.1");
    const CurrFeedDoubleClick d = currFeedDoubleClick(*f.g, *f.m, 8, 2, "kg");
    EXPECT_EQ(d.kind, Kind::NutrientBreakdown);
    EXPECT_EQ(d.nutrient, 5);
    EXPECT_EQ(d.text, "Lysine  1.1\ncurrent Restrictions are   MIN 1.100    Max  0\n1.1500t259");
    const CurrFeedDoubleClick q = currFeedDoubleClick(*f.g, *f.m, 1, 0, "kg");
    EXPECT_EQ(q.kind, Kind::OptimiseAminoAcids);
    EXPECT_EQ(q.diet, 1);
    f.m->DietEndAge(0, 2) = 21.5;
    EXPECT_EQ(currFeedDoubleClick(*f.g, *f.m, 3, 2, "kg").text, "21.5");
    // After a growout its final age follows.
    f.m->FinalAge = 42.26;
    EXPECT_EQ(currFeedDoubleClick(*f.g, *f.m, 3, 2, "kg").text, "21.5\nt166 42.3 Days");
}

// A double click on a nutrient of the current diets names it, and tells its restrictions, as the main
// grid names it in the language chosen, with the numbers in the separator the windows show; so does
// the heading of its breakdown under "More Info".
TEST(CurrFeedDoubleClickTest, TheNutrientAndItsRestrictionsReadInTheLanguageChosen) {
    const struct {
        int language;
        int decimalComma;
        const char* text;
        const char* heading;
    } cases[] = {
        {1, 1,
         "Lisina %  1,224\nRestri\xC3\xA7\xC3\xB5"
         "es atuais   M\xC3\x8DN 1,224    M\xC3\xA1x  1,391",
         "Lisina %"},
        {1, 0,
         "Lisina %  1.224\nRestri\xC3\xA7\xC3\xB5"
         "es atuais   M\xC3\x8DN 1.224    M\xC3\xA1x  1.391",
         "Lisina %"},
        {0, 0, "Lysine %  1.224\ncurrent Restrictions are   MIN 1.224    Max  1.391", "Lysine %"},
        {0, 1, "Lysine %  1,224\ncurrent Restrictions are   MIN 1,224    Max  1,391", "Lysine %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto m = avistrel::testing::englishModel();
        avistrel::testing::useShippedPortuguese(*m);
        m->Language = c.language;
        m->DecimalComma = c.decimalComma;
        m->DietCount = 1;
        m->IngCount = 1;
        m->IngName(1) = "Maize";
        m->NutName(6) = "Lysine %";  // restriction item 5, in row 8 of the current diets
        m->NutRestrict(1, kMin, 5) = 1.224;
        m->NutRestrict(1, kMax, 5) = 1.391;
        m->DietTable(1, 5) = 1.224;
        m->NutMatrix(6, 1) = 0.26;
        m->IngInclusion(1, 1) = 60;
        auto g = std::make_unique<MainGrids>();
        g->GridCurrFeed.setTextMatrix(8, 1, c.decimalComma ? "1,224" : "1.224");
        const CurrFeedDoubleClick d = currFeedDoubleClick(*g, *m, 8, 1, "kg");
        ASSERT_EQ(d.kind, CurrFeedDoubleClick::Kind::NutrientBreakdown);
        // The values at the bounds follow on their own lines.
        EXPECT_EQ(d.text.substr(0, d.text.find('\n', d.text.find('\n') + 1)), c.text);

        Breakdown b;
        requestBreakdown(b, d.diet, d.nutrient, d.text);
        ASSERT_EQ(moreInfo(*m, b), BreakdownView::Nutrient);
        EXPECT_EQ(b.Grid1.textMatrix(0, 1), c.heading);
        EXPECT_EQ(b.Grid1.textMatrix(1, 0), "Maize");
    }
}

// "Formulation by Diet" explains the feed cost of the diet in the selected column; a column outside
// the diets stands for the first, and without diets there is nothing to explain.
TEST(CurrFeedDoubleClickTest, FormulationByDietTakesTheSelectedDiet) {
    EditFixture f;
    f.g->GridCurrFeed.setTextMatrix(2, 0, " per kg");
    f.g->GridCurrFeed.setTextMatrix(2, 2, "0.3125");
    using Kind = CurrFeedDoubleClick::Kind;
    const struct {
        int col;
        int diet;
    } cases[] = {{2, 2}, {3, 3}, {0, 1}, {5, 1}};
    for (const auto& c : cases) {
        f.g->GridCurrFeed.select(4, c.col, 4, c.col);
        const auto d = formulationByDiet(*f.g, *f.m);
        ASSERT_TRUE(d) << c.col;
        EXPECT_EQ(d->kind, Kind::CostBreakdown) << c.col;
        EXPECT_EQ(d->diet, c.diet) << c.col;
        EXPECT_EQ(d->nutrient, -1) << c.col;
    }
    f.g->GridCurrFeed.select(4, 2, 4, 2);
    f.m->Lingafranca(0, kTextCurrentValueIs) = "Now: ";
    EXPECT_EQ(formulationByDiet(*f.g, *f.m)->text, "t150 per kg\nNow: 0.313");
    // The row's own label names the feed cost once.
    f.g->GridCurrFeed.setTextMatrix(2, 0, "t150");
    EXPECT_EQ(formulationByDiet(*f.g, *f.m)->text, "t150\nNow: 0.313");
    f.m->DietCount = 0;
    EXPECT_FALSE(formulationByDiet(*f.g, *f.m));
}

// The question of a diet's name cell and the limits of a formula's ingredient read in the language
// chosen, the limits with the separator the windows show; the diet's and the ingredient's names are
// the user's own and stay as they are.
TEST(GridEventsTest, DietQuestionAndIngredientLimitsReadInTheLanguageChosen) {
    const struct {
        int language;
        int decimalComma;
        const char* question;
        const char* limits;
    } cases[] = {
        {0, 0, "Do you want to Optimize the Amino Acids in just Grower Diet with constant Carcass Values ?",
         "Limits on Corn  MIN 20.50    Max 60.00"},
        {0, 1, "Do you want to Optimize the Amino Acids in just Grower Diet with constant Carcass Values ?",
         "Limits on Corn  MIN 20,50    Max 60,00"},
        {1, 1, "Deseja Otimizar os Aminoácidos somente na Dieta Grower com Valores de Carcaça constantes?",
         "Limites de Corn  MÍN 20,50    Máx 60,00"},
        {1, 0, "Deseja Otimizar os Aminoácidos somente na Dieta Grower com Valores de Carcaça constantes?",
         "Limites de Corn  MÍN 20.50    Máx 60.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        auto m = avistrel::testing::englishModel();
        avistrel::testing::useShippedPortuguese(*m);
        m->Language = c.language;
        m->DecimalComma = c.decimalComma;
        m->DietCount = 2;
        auto g = std::make_unique<MainGrids>();
        g->GridCurrFeed.setTextMatrix(0, 2, "Grower");
        const CurrFeedDoubleClick q = currFeedDoubleClick(*g, *m, 1, 2, "kg");
        EXPECT_EQ(q.kind, CurrFeedDoubleClick::Kind::OptimiseAminoAcids);
        EXPECT_EQ(q.text, c.question);

        m->IngName(7) = "Corn";
        m->IngRestrict(1, kMin, 7) = 20.5;
        m->IngRestrict(1, kMax, 7) = 60;
        Grid formula("Gridformula", 10, 8, 1, 1);
        formula.setTextMatrix(1, 0, "7");
        EXPECT_EQ(formulaLimitsText(formula, *m, 1, 2), c.limits);
    }
}

// The optimisation grid's note on a diet's last optimisation and the hint of the analysis results'
// best-fit line speak the language chosen, the values with the separator the windows show.
TEST(GridEventsTest, OptimisationNoteAndBestFitHintSpeakTheLanguageChosen) {
    const struct {
        int language;
        int decimalComma;
        const char* note;
        const char* hintStart;
    } cases[] = {
        {0, 0, "Last Optimization Value was 1.050  Optimized Restriction is 1.100",
         "If the cell background below is pink, variation from your Results is very high."},
        {1, 1, "O último valor da otimização foi 1,050  A Restrição Otimizada é 1,100",
         "Se o fundo da célula abaixo estiver rosa, a variação em relação aos seus Resultados é muito alta."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        auto m = avistrel::testing::englishModel();
        avistrel::testing::useShippedPortuguese(*m);
        m->Language = c.language;
        m->DecimalComma = c.decimalComma;
        m->OptNutRestrict(1, kMin, 2) = 1.05;
        m->OptNutRestrict(1, kMax, 2) = 1.1;
        Grid opt("GridOpt", 16, 6, 1, 1);
        opt.select(3, 3, 3, 3);
        ScriptedPrompter p;
        p.expectMessage(c.note);
        optFocus(opt, *m, 1, p);
        EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());

        const std::optional<std::string> hint = outcomeHint(*m, 3, 4);
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->rfind(c.hintStart, 0), 0u) << *hint;
        EXPECT_EQ(std::count(hint->begin(), hint->end(), '\n'), 2) << *hint;
        EXPECT_FALSE(outcomeHint(*m, 3, 3)) << "beside the best-fit line";
    }
}

// The current diets' tool tip starts in the language in use and follows a change of language,
// whichever of its texts it shows.
TEST(StartUpTest, CurrentDietsToolTipFollowsTheLanguage) {
    auto m = avistrel::testing::englishModel();
    avistrel::testing::useShippedPortuguese(*m);
    auto g = std::make_unique<MainGrids>();
    setUpMainGrids(*g, *m);
    EXPECT_EQ(g->GridCurrFeed.toolTipText(), "Cells with a Red Mark are at the Minimum Restriction");
    m->Language = 1;
    languageChanged(*g, *m);
    EXPECT_EQ(g->GridCurrFeed.toolTipText(), "As Células com Marca Vermelha estão na Restrição Mínima");
    m->Language = 0;
    languageChanged(*g, *m);
    EXPECT_EQ(g->GridCurrFeed.toolTipText(), "Cells with a Red Mark are at the Minimum Restriction");

    // The hints of a diet's head and of a restriction row, set as the user moves over the grid.
    const struct {
        int row;
        const char* portuguese;
    } hints[] = {{1, "Nome, data, custo e quantidade da dieta"},
                 {8, "Clique duas vezes para ver as Restrições de "}};
    for (const auto& h : hints) {
        m->Language = 0;
        g->GridCurrFeed.setToolTipText(currFeedToolTip(*m, h.row));
        m->Language = 1;
        languageChanged(*g, *m);
        EXPECT_EQ(g->GridCurrFeed.toolTipText(), h.portuguese) << h.row;
    }
    // A tool tip of none of those texts is left alone.
    g->GridCurrFeed.setToolTipText("Grower");
    languageChanged(*g, *m);
    EXPECT_EQ(g->GridCurrFeed.toolTipText(), "Grower");

    // Started in Portuguese, it reads in Portuguese.
    auto portuguese = std::make_unique<MainGrids>();
    setUpMainGrids(*portuguese, *m);
    EXPECT_EQ(portuguese->GridCurrFeed.toolTipText(),
              "As Células com Marca Vermelha estão na Restrição Mínima");
}

TEST(OptGridTest, NegativeAndOversizedValuesAreReplaced) {
    auto m = modelWithTexts();
    m->DietCount = 2;
    Grid opt("GridOpt", 16, 6, 1, 1);
    ScriptedPrompter p;
    p.expectMessage("t407")
        .expectMessage("The value is not correct")
        .expectMessage("The value is not correct");
    opt.setTextMatrix(2, 4, "-5");
    optAfterEdit(opt, *m, 2, 4, p);
    EXPECT_EQ(opt.textMatrix(2, 4), "0");
    opt.setTextMatrix(2, 3, "4000");
    opt.setTextMatrix(2, 5, "3200");
    optAfterEdit(opt, *m, 2, 3, p);  // above the energy row's limit of 3500
    EXPECT_EQ(opt.textMatrix(2, 3), "3500");
    opt.setTextMatrix(2, 5, "3000");
    optAfterEdit(opt, *m, 2, 5, p);  // the value above its upper bound
    EXPECT_EQ(opt.textMatrix(2, 3), "3000");
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
}

TEST(GridEventsTest, FormulaLimitsAndColumnWidthStore) {
    auto m = modelWithTexts();
    m->DietCount = 2;
    m->IngName(7) = "Corn";
    m->IngRestrict(1, kMin, 7) = 20;
    m->IngRestrict(1, kMax, 7) = 60;
    Grid formula("Gridformula", 10, 8, 1, 1);
    formula.setTextMatrix(1, 0, "7");
    EXPECT_EQ(formulaLimitsText(formula, *m, 1, 2), "Limits on Corn  MIN 20.00    Max 60.00");
    EXPECT_FALSE(formulaLimitsText(formula, *m, 1, 4)) << "right of the diets";
    EXPECT_FALSE(formulaLimitsText(formula, *m, 2, 2)) << "no ingredient";
    formulaIngredientEdit(formula, *m, 1, 0);
    EXPECT_EQ(formula.textMatrix(1, 1), "Corn");

    Grid feed("GridCurrFeed", 10, 7, 1, 1);
    feed.setColWidth(0, 1800);
    feed.setColWidth(1, 900);
    int saved = 1500;
    EXPECT_TRUE(storeColumnWidth(feed, 0, saved));
    EXPECT_EQ(saved, 1800) << "the column compared is the column stored";
    EXPECT_FALSE(storeColumnWidth(feed, 0, saved));
}

}  // namespace
}  // namespace avistrel::core
