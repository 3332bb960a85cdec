// Run Optimization on the demo location: its checks, the sequence of searches and the answer it
// finds, the results it keeps, what it puts back on every way out, the grid's ranges and the
// optimisation-inputs file.
#include "core/main_window/run_optimisation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <vector>

#include "core/formulation/diet_level_objective.h"
#include "core/formulation/optimisation_restore.h"
#include "core/main_window/opt_tab.h"
#include "core/model/flock_economics.h"
#include "core/model/growth_run.h"
#include "support/demo_flock.h"
#include "support/demo_optimisation.h"
#include "support/temp_folder.h"
#include "support/told_in_portuguese.h"

namespace avistrel::core {
namespace {

// A language text that shows its own number.
std::string numbered(int n) {
    std::string t(1, 't');
    t.append(std::to_string(n));
    return t;
}

// The cheapest cost per bird found for the demo flock with the ranges below by a long search of
// the same objective: the diet-level search from 100 starts (the command's answer and 99 random
// points within the bounds), then from the best answer every move of up to three steps of one
// level and of one step of any two levels together (a step being a day, a kcal or 0.1 % protein),
// repeated until no move lowered the cost.
constexpr double kLongSearchBest = 1.649964;

// The demo location after Current Calc, with the optimisation grid holding, for each diet, its
// change age +-6 days, its energy minimum -150..+100 kcal and its protein minimum -2..+1 %.
struct DemoRun : testing::DemoFlock {
    testing::TempFolder folder;
    OptimisationForm opt;
    std::vector<OptimisationStage> stages;
    std::unique_ptr<DataModel> before;
    std::string setUpProblem;

    DemoRun() {
        if (!problem.empty()) return;
        if (!run().completed()) {
            setUpProblem = "Current Calc did not complete";
            return;
        }
        m.LocationFolder = folder.path().string() + "/";
        Grid& g = this->g.GridOpt;
        for (int k = 1; k <= m.DietCount; ++k) {
            const double age = m.DietEndAge(m.FlockSex, k), energy = m.NutRestrict(k, kMin, 1),
                         protein = m.NutRestrict(k, kMin, 2);
            const double rows[3][3] = {{age, age - 6, age + 6},
                                       {energy, energy - 150, energy + 100},
                                       {protein, protein - 2, protein + 1}};
            for (int j = 0; j <= 2; ++j) {
                g.setTextMatrix(3 * (k - 1) + j + 1, kOptCheckColumn, kOptTicked);
                for (int c = 0; c <= 2; ++c) g.setTextMatrix(3 * (k - 1) + j + 1, 3 + c, exact(rows[j][c]));
            }
        }
        opt.Text9 = form.textCurrLivewt;
        opt.TextOptDiet = std::to_string(m.DietCount);
        before = std::make_unique<DataModel>(m);
    }

    static std::string exact(double x) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", x);
        return buf;
    }

    RunOptimisationResult optimise(FunctionRef<void()> working = {}) {
        auto stage = [this](OptimisationStage s) { stages.push_back(s); };
        RunOptimisationSteps steps;
        steps.stage = stage;
        steps.working = working;
        CommandContext ctx = context();
        return RunOptimisation(ctx, form, opt, steps);
    }

    // The restriction tables, diets and growth inputs as before the run.
    void expectPutBack() const {
        EXPECT_EQ(m.NutRestrict, before->NutRestrict);
        EXPECT_EQ(m.IngRestrict, before->IngRestrict);
        EXPECT_EQ(m.DietTable, before->DietTable);
        EXPECT_EQ(m.DietCost, before->DietCost);
        for (int d = 1; d <= m.DietCount; ++d)
            for (int i = 1; i <= m.IngCount; ++i) EXPECT_EQ(m.IngInclusion(d, i), before->IngInclusion(d, i));
        EXPECT_EQ(m.DietEndAge, before->DietEndAge);
        EXPECT_EQ(m.DietAmount, before->DietAmount);
        EXPECT_EQ(m.DietCount, before->DietCount);
        EXPECT_EQ(m.TargetKind, before->TargetKind);
        EXPECT_EQ(m.TargetValue, before->TargetValue);
        EXPECT_EQ(m.CalcRunMode, 0);
    }
};

// The whole command on the demo location: accepted below Current Calc's cost, at a local optimum
// of the levels' grid within 0.1 % of the best a long search finds; the answer is kept in the
// optimisation tables and the report file, and the working tables are put back.
TEST(RunOptimisationDemo, FindsTheCheapestDietsAndKeepsThem) {
    DemoRun d;
    ASSERT_EQ(d.problem + d.setUpProblem, "");
    DataModel& m = d.m;
    const double baseline = d.values.CostPerBird;
    ASSERT_GT(baseline, 1.5);
    EXPECT_EQ(d.form.Text8, FormatSig4(baseline));

    const RunOptimisationResult r = d.optimise();
    ASSERT_EQ(r.end, RunOptimisationEnd::Accepted) << ::testing::PrintToString(d.prompter.shown());
    EXPECT_TRUE(d.prompter.shown().empty()) << ::testing::PrintToString(d.prompter.shown());
    EXPECT_EQ(r.baselineCost, baseline);
    EXPECT_LT(r.bestCost, baseline);
    EXPECT_LE(r.bestCost, kLongSearchBest * 1.001);
    std::printf(
        "Run Optimization on the demo farm: %.6f per bird from %.6f, %ld evaluations, %ld LP solves\n",
        r.bestCost, baseline, r.evaluations, r.lpSolves);

    // Stages: set-up, working, the free search, one per level, the passes, idle.
    std::vector<OptimisationStage> want{OptimisationStage::SettingUp, OptimisationStage::Working,
                                        OptimisationStage::FreeSearchDone};
    want.insert(want.end(), 3 * m.DietCount, OptimisationStage::SingleLevel);
    want.insert(want.end(), {OptimisationStage::PassesDone, OptimisationStage::Idle});
    EXPECT_EQ(d.stages, want);

    // Kept: the optimised diets, their limits and the growout, and the report written.
    EXPECT_TRUE(r.openReport);
    EXPECT_TRUE(std::filesystem::exists(r.reportFile)) << r.reportFile;
    EXPECT_EQ(m.OptCarcTable(1, 0), baseline);
    for (int k = 1; k <= m.DietCount; ++k) {
        EXPECT_GT(m.OptDietNutValue(k, 0), 0) << k;
        EXPECT_GT(m.IngInclusion(k, 0), 0) << k;
        EXPECT_NEAR(m.OptNutRestrict(k, kMin, 1), m.OptDietNutValue(k, 1), 0.01 * m.OptDietNutValue(k, 1))
            << k;
    }
    EXPECT_EQ(m.OptMode, 0);
    d.expectPutBack();

    // No single step of one level (a day, a kcal, 0.1 % protein) lowers the cost of the answer:
    // the levels evaluated again as the search saw them.
    const Dbl<kMaxOptVars> answer = m.OptVar;
    OptimisationRestore restore(m);
    testing::prepareDietLevelSearch(m, baseline);
    Dbl<kMaxOptVars> steps;
    DietLevelGridSteps(m, steps);
    OptimiserSearch search;  // a first evaluation: every diet is formulated
    const OptimisationChoices choices = testing::demoChoices(m);
    auto growout = [&] { RunGrowthModel(m); };
    auto economics = [&] { CalcFlockEconomics(m, choices.targetAgeText); };
    DietLevelObjective objective(m, search, choices, *d.lp, growout, economics);
    auto valueAt = [&](int v, double x) {
        m.OptVar = answer;
        if (v > 0) m.OptVar(v) = x;
        objective();
        return m.BestCost;
    };
    EXPECT_NEAR(valueAt(0, 0), r.bestCost, 1e-9);
    for (int v = 1; v <= 3 * m.DietCount; ++v)
        for (const double dir : {-1.0, 1.0}) {
            const double x = std::clamp(answer(v) + dir * steps(v), 7.0, 15.0);
            if (x != answer(v)) {
                EXPECT_GE(valueAt(v, x), r.bestCost - 1e-9) << "level " << v << " by " << dir;
            }
        }
}

// With "Optimize Amino Acids" each diet's amino-acid minimums are searched first: the answer
// costs no more than without that search's help would allow (it is accepted below the baseline),
// and the restriction tables, diets and growth inputs are put back all the same.
TEST(RunOptimisationDemo, AminoAcidSearchFirstStillPutsEverythingBack) {
    DemoRun d;
    ASSERT_EQ(d.problem + d.setUpProblem, "");
    d.opt.CheckAA = true;
    const RunOptimisationResult r = d.optimise();
    ASSERT_EQ(r.end, RunOptimisationEnd::Accepted) << ::testing::PrintToString(d.prompter.shown());
    EXPECT_LT(r.bestCost, r.baselineCost);
    // Every diet's protein row is ticked: a search of each diet's rows came first.
    EXPECT_GT(r.growouts, 0);
    d.expectPutBack();
    // The ticks the levels' search ran with are the grid's.
    for (int v = 1; v <= 3 * d.m.DietCount; ++v) EXPECT_EQ(d.m.OptFixed(v), 0) << v;
}

// Nothing below the baseline: the user is told, and everything is put back.
TEST(RunOptimisationDemo, RefusedRunPutsEverythingBack) {
    DemoRun d;
    ASSERT_EQ(d.problem + d.setUpProblem, "");
    // Only diet 1's energy free, with a baseline no diets can beat.
    for (int r = 1; r <= 3 * d.m.DietCount; ++r) d.g.GridOpt.setTextMatrix(r, kOptCheckColumn, kOptCleared);
    d.g.GridOpt.setTextMatrix(2, kOptCheckColumn, kOptTicked);
    d.values.CostPerBird *= 0.5;
    d.prompter.expectMessage(
        "This Optimization could not find a lower answer with your current minimum and maximum values.  "
        "Consider changing minimums or maximums and try again");
    const RunOptimisationResult r = d.optimise();
    EXPECT_EQ(r.end, RunOptimisationEnd::Refused);
    EXPECT_TRUE(d.prompter.done()) << ::testing::PrintToString(d.prompter.problems());
    EXPECT_GT(r.bestCost, r.baselineCost);
    EXPECT_FALSE(r.openReport);
    EXPECT_EQ(d.stages.back(), OptimisationStage::Idle);
    d.expectPutBack();
}

// An error inside the search: reported as such, and everything is put back.
TEST(RunOptimisationDemo, FailingRunPutsEverythingBack) {
    DemoRun d;
    ASSERT_EQ(d.problem + d.setUpProblem, "");
    int evaluations = 0;
    auto working = [&] {
        if (++evaluations == 25) throw std::runtime_error("the growth model broke down");
    };
    const RunOptimisationResult r = d.optimise(working);
    EXPECT_EQ(r.end, RunOptimisationEnd::Failed);
    ASSERT_EQ(d.prompter.shown().size(), 1u);
    EXPECT_NE(d.prompter.shown()[0].find("the growth model broke down"), std::string::npos);
    EXPECT_NE(d.prompter.shown()[0].find("CommandOpt_Click"), std::string::npos);
    EXPECT_EQ(d.stages.back(), OptimisationStage::Idle);
    EXPECT_EQ(d.m.OptMode, d.before->OptMode);
    d.expectPutBack();
}

// Every check before the search stops the command with its message, the model untouched.
TEST(RunOptimisationDemo, ChecksBeforeTheSearch) {
    struct Case {
        const char* what;
        std::function<void(DemoRun&)> set;
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {"no results of a Current Calc on show",
         [](DemoRun& d) {
             CommandContext ctx = d.context();
             clearFlockResults(ctx, d.form);
         },
         {"Run Current Calc First"}},
        {"no results of the diets shown: Run LP gave others",
         [](DemoRun& d) { d.g.GridCurrFeed.setTextMatrix(kPriceRow, 1, "0.9999"); },
         {"Run Current Calc First"}},
        {"a Current Calc that found no cost per bird",
         [](DemoRun& d) { d.values.CostPerBird = 0; },
         {"If no Cost is available, optimization can not run"}},
        {"no diets", [](DemoRun& d) { d.opt.TextOptDiet = "0"; }, {"t363"}},
        {"more diets than there can be", [](DemoRun& d) { d.opt.TextOptDiet = "7"; }, {"t363"}},
        {"no start energy of diet 1", [](DemoRun& d) { d.g.GridOpt.setTextMatrix(2, 3, ""); }, {"t354"}},
        {"no lower end of diet 1's energy",
         [](DemoRun& d) { d.g.GridOpt.setTextMatrix(2, 4, "0"); },
         {"t352"}},
        {"no upper end of diet 1's energy",
         [](DemoRun& d) { d.g.GridOpt.setTextMatrix(2, 5, ""); },
         {"t354 t256"}},
        {"a range below its start",
         [](DemoRun& d) { d.g.GridOpt.setTextMatrix(6, 5, "1"); },
         {"t602 Protein"}},
        {"a start below its range", [](DemoRun& d) { d.g.GridOpt.setTextMatrix(7, 3, "1"); }, {"t613"}},
        {"no start feed amount, its row cleared",
         [](DemoRun& d) {
             d.g.GridOpt.setTextMatrix(1, 3, "0");
             d.g.GridOpt.setTextMatrix(1, kOptCheckColumn, kOptCleared);
         },
         {}},
        {"no start feed amount, its row ticked",
         [](DemoRun& d) { d.g.GridOpt.setTextMatrix(1, 3, "0"); },
         {"t611"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoRun d;
        ASSERT_EQ(d.problem + d.setUpProblem, "");
        // Language texts as their numbers, so that each message is known by its number.
        for (int n : {60, 61, 256, 352, 354, 363}) d.m.Lingafranca(d.m.Language, n) = numbered(n);
        d.m.Lingafranca(d.m.Language, 123) = "Energy";
        d.m.Lingafranca(d.m.Language, 312) = "Protein";
        d.m.Lingafranca(d.m.Language, 156) = "Feed";
        c.set(d);
        const RunOptimisationResult r = d.optimise();
        EXPECT_EQ(r.end, RunOptimisationEnd::Stopped);
        EXPECT_EQ(d.prompter.shown(), std::vector<std::string>(c.shown.begin(), c.shown.end()));
        EXPECT_EQ(d.stages.back(), OptimisationStage::Idle);
        EXPECT_EQ(d.m.NutRestrict, d.before->NutRestrict);
        EXPECT_EQ(d.m.DietTable, d.before->DietTable);
    }
}

// Current Calc grown to another weight runs again first; when it cannot complete the command stops.
TEST(RunOptimisationDemo, TargetWeightChangedRunsCurrentCalcFirst) {
    DemoRun d;
    ASSERT_EQ(d.problem + d.setUpProblem, "");
    d.opt.Text9 = "2.800000";  // the same weight written otherwise: no Current Calc
    for (int r = 1; r <= 3 * d.m.DietCount; ++r) d.g.GridOpt.setTextMatrix(r, kOptCheckColumn, kOptCleared);
    d.g.GridOpt.setTextMatrix(2, kOptCheckColumn, kOptTicked);
    RunOptimisationResult r = d.optimise();
    EXPECT_NE(r.end, RunOptimisationEnd::Stopped);
    EXPECT_EQ(d.form.textCurrLivewt, "2.800");

    d.opt.Text9 = "2.6";
    const double before = d.values.CostPerBird;
    std::size_t shown = d.prompter.shown().size();
    r = d.optimise();
    ASSERT_GT(d.prompter.shown().size(), shown);
    EXPECT_EQ(d.prompter.shown()[shown],
              "Your Cost is not calculated for the Target Weight, We will run Current Calc Now");
    EXPECT_LT(d.values.CostPerBird, before) << "a lighter bird costs less";
    EXPECT_EQ(r.baselineCost, d.values.CostPerBird);
    EXPECT_EQ(d.form.tab, kOptimisationTab);

    // A weight no flock reaches: Current Calc says why, and nothing is optimised against the old cost.
    d.opt.Text9 = "25";
    shown = d.prompter.shown().size();
    d.stages.clear();
    r = d.optimise();
    EXPECT_EQ(r.end, RunOptimisationEnd::Stopped);
    EXPECT_GE(d.prompter.shown().size(), shown + 2);
    EXPECT_EQ(std::count(d.stages.begin(), d.stages.end(), OptimisationStage::Working), 0);
}

// With given costs the command offers to optimise the feed amounts only: No stops it, Yes clears
// the energy and protein boxes.
TEST(RunOptimisationDemo, GivenCostsOptimiseFeedAmountsOnly) {
    DemoRun d;
    ASSERT_EQ(d.problem + d.setUpProblem, "");
    d.form.costChoice = kGivenCosts;
    const std::string question =
        "The feed calculation is set to [Given Costs], we will only optimize Feed Weights";
    d.prompter.expectYesNo(question, false);
    EXPECT_EQ(d.optimise().end, RunOptimisationEnd::Stopped);
    EXPECT_TRUE(d.prompter.done());
    EXPECT_EQ(d.g.GridOpt.textMatrix(2, kOptCheckColumn), kOptTicked);

    for (int r = 1; r <= 3 * d.m.DietCount; ++r) d.g.GridOpt.setTextMatrix(r, 3, "");  // stop at the checks
    d.g.GridOpt.setTextMatrix(1, 3, "0");
    d.g.GridOpt.setTextMatrix(2, 3, "3000");
    d.prompter.expectYesNo(question, true);
    d.optimise();
    for (int k = 1; k <= d.m.DietCount; ++k) {
        EXPECT_EQ(d.g.GridOpt.textMatrix(3 * k - 2, kOptCheckColumn), kOptTicked) << k;
        EXPECT_EQ(d.g.GridOpt.textMatrix(3 * k - 1, kOptCheckColumn), kOptCleared) << k;
        EXPECT_EQ(d.g.GridOpt.textMatrix(3 * k, kOptCheckColumn), kOptCleared) << k;
    }
}

// ---- The grid's ranges ----

struct RangeCase {
    const char* what;
    std::vector<std::pair<std::pair<int, int>, const char*>> cells;  // (row, column) = text
    bool passes;
    std::string shown;
};

TEST(OptimisationRanges, MinmaxReportsTheFirstFaultOfATickedRow) {
    DataModel m;
    m.DietCount = 2;
    for (int n : {60, 61, 123, 156, 256, 312, 352, 354}) m.Lingafranca(m.Language, n) = numbered(n) + ":";
    const RangeCase cases[] = {
        {"good ranges", {}, true, ""},
        {"upper end below the lower", {{{4, 5}, "0.5"}}, false, "t60:2 t156:"},
        {"upper end below the start", {{{6, 5}, "19"}}, false, "t60:2 t312:"},
        {"upper end 0", {{{3, 5}, "0"}}, false, "t60:1 t312:"},
        {"start below the lower end", {{{5, 3}, "2800"}}, false, "t61:2"},
        {"start 0", {{{1, 3}, "0"}}, false, "t61:1"},
        {"a cleared row is not checked", {{{4, 2}, "2"}, {{4, 5}, "0.5"}}, true, ""},
        {"only the first fault", {{{1, 3}, "0"}, {{6, 5}, "19"}}, false, "t61:1"},
        {"diet 1's energy start missing", {{{2, 3}, ""}}, false, "t354:"},
        {"diet 1's energy lower end missing", {{{2, 4}, ""}}, false, "t352:"},
        {"diet 1's energy upper end missing", {{{2, 5}, ""}}, false, "t354: t256:"},
        {"a comma decimal is read", {{{1, 4}, "0,5"}}, true, ""},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Grid opt("GridOpt", 16, 6, 1, 1);
        const char* rows[6][3] = {{"1.0", "0.5", "1.5"}, {"3000", "2900", "3100"}, {"22", "20", "23"},
                                  {"2.0", "1.0", "3.0"}, {"3100", "3000", "3200"}, {"20", "18", "21"}};
        for (int r = 1; r <= 6; ++r)
            for (int c2 = 0; c2 < 3; ++c2) opt.setTextMatrix(r, 3 + c2, rows[r - 1][c2]);
        for (const auto& [at, text] : c.cells) opt.setTextMatrix(at.first, at.second, text);
        ScriptedPrompter prompter;
        if (!c.shown.empty()) prompter.expectMessage(c.shown);
        EXPECT_EQ(minmax(opt, m, prompter), c.passes);
        EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    }
}

TEST(OptimisationRanges, RangesOpenAboveTheStartAndProposedAroundIt) {
    DataModel m;
    m.DietCount = 2;
    Grid opt("GridOpt", 16, 6, 1, 1);
    const char* starts[6] = {"1.0", "3000", "22", "0.3", "3100", "0"};
    for (int r = 1; r <= 6; ++r) opt.setTextMatrix(r, 3, starts[r - 1]);
    CreateMinMax(opt, m);
    EXPECT_EQ(opt.textMatrix(1, 4), "0.500");
    EXPECT_EQ(opt.textMatrix(1, 5), "1.500");
    EXPECT_EQ(opt.textMatrix(2, 4), "2910");
    EXPECT_EQ(opt.textMatrix(2, 5), "3090");
    EXPECT_EQ(opt.textMatrix(3, 4), FormatSig4(19.8));
    EXPECT_EQ(opt.textMatrix(3, 5), FormatSig4(24.2));
    EXPECT_EQ(opt.textMatrix(6, 4), FormatSig4(0));
    EXPECT_EQ(opt.textMatrix(6, 5), FormatSig4(0));

    // A start equal to its upper end is widened just above it, in four figures as the grid shows
    // its numbers, and in full where four figures would round the widened end back onto the start;
    // a start of 0 is refused.
    opt.setTextMatrix(2, 4, "3000");
    opt.setTextMatrix(2, 5, "3000");
    opt.setTextMatrix(4, 4, "0.3");
    opt.setTextMatrix(4, 5, "0.3");
    opt.setTextMatrix(6, 2, kOptCleared);
    ScriptedPrompter prompter;
    EXPECT_TRUE(minmax(opt, m, prompter));
    EXPECT_EQ(opt.textMatrix(2, 5), "3003");
    EXPECT_GT(TextToDouble(opt.textMatrix(4, 5)), 0.3);
    EXPECT_NEAR(TextToDouble(opt.textMatrix(4, 5)), 0.3003, 1e-12);
    opt.setTextMatrix(6, 2, kOptTicked);
    prompter.expectMessage(langText(m, 61) + "2");
    EXPECT_FALSE(minmax(opt, m, prompter));
}

// ---- The optimisation-inputs file ----

TEST(OptimisationInputsFile, RoundTripWithCheckBoxes) {
    testing::TempFolder folder;
    Grid opt("GridOpt", 16, 6, 1, 1);
    opt.setTextMatrix(0, 3, "Start");
    opt.setTextMatrix(1, 2, kOptTicked);
    opt.setTextMatrix(2, 2, kOptCleared);
    opt.setTextMatrix(2, 1, "Énergie");
    opt.setTextMatrix(2, 3, "3000");
    opt.setTextMatrix(15, 5, "21.5");
    const auto file = folder.path() / "Farm.opd";
    writeOptimisationInputs(file, opt);

    Grid read("GridOpt", 16, 6, 1, 1);
    read.setTextMatrix(3, 3, "left over");
    const OptimisationInputsRead r = readOptimisationInputs(file, read);
    ASSERT_TRUE(r.ok) << r.message;
    for (int row = 0; row < 16; ++row)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(read.textMatrix(row, c), opt.textMatrix(row, c)) << row << " " << c;
    EXPECT_TRUE(optRowTicked(read, 1));
    EXPECT_FALSE(optRowTicked(read, 2));
    EXPECT_TRUE(optRowTicked(read, 3));  // never set: ticked
}

// A damaged file leaves the grid as it was and says what is wrong, naming the file, in English and in
// the language in use; a huge file is refused before it is read.
TEST(OptimisationInputsFile, DamagedFilesLeaveTheGridAlone) {
    testing::TempFolder folder;
    const auto portuguese = testing::portugueseModel();
    const std::string row16 = "a\tb\tc\td\te\tf\r\n";
    std::string rows16;
    for (int r = 0; r < 16; ++r) rows16 += row16;
    struct Case {
        const char* what;
        std::string text;
        std::string fault;
        std::string portuguese;  // the same as the user who chose Portuguese reads it
    };
    std::string numbers16;
    for (int r = 0; r < 16; ++r) numbers16 += "a\tb\tc\t1\t2,5\t\r\n";
    const Case cases[] = {
        {"a whole table", numbers16, "", ""},
        {"a letter where a start value stands", rows16, "line 2: cell 4 holds d, not a number",
         "Farm.opd, linha 2: a célula 4 contém d, e não um número igual ou maior que 0"},
        {"too many cells", "x\t" + rows16, "line 1: more than 6 cells",
         "Farm.opd, linha 1: mais de 6 células"},
        {"too many lines", rows16 + row16, "line 17", "Farm.opd, linha 17: a tabela tem somente 16 linhas"},
        {"too few lines", row16, "does not hold the whole",
         "Farm.opd: o arquivo não contém a tabela de otimização inteira"},
        {"far too large", std::string(20000, '\t'), "too large",
         "Farm.opd: o arquivo é grande demais para ser uma tabela de otimização"},
        {"tabs only", std::string(16, '\n'), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = folder.path() / "Farm.opd";
        {
            std::ofstream out(file, std::ios::binary);
            out << c.text;
        }
        Grid opt("GridOpt", 16, 6, 1, 1);
        opt.setTextMatrix(1, 3, "kept");
        const OptimisationInputsRead r = readOptimisationInputs(file, opt);
        if (c.fault.empty()) {
            EXPECT_TRUE(r.ok) << r.message;
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.fault), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("Farm.opd"), std::string::npos) << r.message;
        EXPECT_EQ(inEnglish(r.told), r.message);
        const std::string shown = toldText(*portuguese, r.told);
        EXPECT_NE(shown.find(c.portuguese), std::string::npos) << shown;
        EXPECT_EQ(testing::englishIn(shown), std::vector<std::string>{}) << shown;
        EXPECT_EQ(opt.textMatrix(1, 3), "kept");
        EXPECT_EQ(opt.rows(), 16);
        EXPECT_EQ(opt.cols(), 6);
    }
    Grid opt("GridOpt", 16, 6, 1, 1);
    EXPECT_FALSE(readOptimisationInputs(folder.path() / "None.opd", opt).ok);

    // The tab opened on a location whose options file is damaged tells the user in Portuguese.
    const std::filesystem::path damaged = std::filesystem::path(AVISTREL_FIXTURE_DIR) / "damaged";
    const struct {
        const char* fixture;
        const char* says;
    } fixtures[] = {
        {"opd-1e999-in-range-cell.opd", "North.opd, linha 4: a célula 5 contém 1e999, e não um número"},
        {"opd-5000-tabs.opd", "North.opd: o arquivo é grande demais para ser uma tabela de otimização"},
    };
    for (const auto& c : fixtures) {
        testing::TempFolder dir;
        auto m = testing::portugueseModel();
        m->LocationFolder = dir.path().string() + "/";
        std::filesystem::copy_file(damaged / c.fixture, dir / "North.opd");
        Grid tab("GridOpt", 16, 6);
        const Grid currFeed("GridCurrFeed", 20, 7);
        std::string optDiet = "3";
        const OptionsLoadResult r = loadOptimisationOptions(tab, currFeed, *m, "North", optDiet);
        EXPECT_EQ(r.outcome, OptionsLoad::Failed) << c.fixture;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_EQ(testing::englishIn(r.message), std::vector<std::string>{}) << r.message;
    }
}

}  // namespace
}  // namespace avistrel::core

namespace avistrel::core {
namespace {

// What an answer came to: its cost per bird, age, feed-to-gain and breast meat weight (g).
struct Answer {
    RunOptimisationEnd end;
    double cost, age, feedGain, breast;
};

Answer optimiseWith(const std::function<void(DemoRun&)>& set) {
    DemoRun d;
    EXPECT_EQ(d.problem + d.setUpProblem, "");
    set(d);
    const RunOptimisationResult r = d.optimise();
    const DataModel& m = d.m;
    double feed = 0;
    for (int k = 1; k <= m.DietCount; ++k) feed += m.DietFeedWt(k);
    return {r.end, r.bestCost, m.FinalAge, feed / m.FinalWeight, m.PartWt(m.FlockSex, 12, m.MarketDay)};
}

// Each option of the optimisation tab changes the answer as it says: the age limits (only with
// their box ticked), the feed-to-gain target (accepted whatever it costs), the carcass minimums
// (only with Fix Carcass Composition ticked) and the mill and haul cost, against the answer found
// without them.
TEST(RunOptimisationOptions, EachOptionChangesTheAnswer) {
    const Answer free = optimiseWith([](DemoRun&) {});
    ASSERT_EQ(free.end, RunOptimisationEnd::Accepted);
    const double latest = std::floor(free.age), earliest = std::ceil(free.age);
    ASSERT_LT(latest, free.age);

    const Answer older = optimiseWith([&](DemoRun& d) {
        d.opt.CheckAge = true;
        d.m.AgeLimit(2) = latest;
    });
    EXPECT_EQ(older.end, RunOptimisationEnd::Accepted);
    EXPECT_LE(older.age, latest + 1e-9);
    EXPECT_GT(older.cost, free.cost);

    const Answer younger = optimiseWith([&](DemoRun& d) {
        d.opt.CheckAge = true;
        d.m.AgeLimit(1) = earliest;
    });
    EXPECT_EQ(younger.end, RunOptimisationEnd::Accepted);
    EXPECT_GE(younger.age, earliest - 1e-9);

    // Limits typed but their box clear: the search ignores them.
    const Answer ignored = optimiseWith([&](DemoRun& d) { d.m.AgeLimit(2) = latest; });
    EXPECT_NEAR(ignored.cost, free.cost, 1e-12);
    EXPECT_EQ(ignored.age, free.age);

    // A feed-to-gain target below the cheapest answer's: reached, and kept although it costs more.
    const double target = free.feedGain - 0.03;
    const Answer leaner = optimiseWith([&](DemoRun& d) {
        d.opt.Checkkvo = true;
        d.m.FeedGainMode = 1;
        d.m.FeedGainTarget = target;
    });
    EXPECT_EQ(leaner.end, RunOptimisationEnd::Accepted);
    EXPECT_NEAR(leaner.feedGain, target, 0.002);
    EXPECT_GT(leaner.cost, free.cost);

    // More breast meat than the cheapest answer gives, held by Fix Carcass Composition on a
    // location without carcass values; the same minimum left with the box clear holds nothing.
    const auto breastMinimum = [&](bool held) {
        return [&, held](DemoRun& d) {
            d.m.CarcValueOn = false;
            d.opt.Check1 = held;
            d.m.CarcMinima(1) = free.breast * 1.01;
        };
    };
    const Answer meatier = optimiseWith(breastMinimum(true));
    EXPECT_EQ(meatier.end, RunOptimisationEnd::Accepted);
    EXPECT_GE(meatier.breast, free.breast * 1.01);
    EXPECT_GT(meatier.cost, free.cost);
    const Answer notHeld = optimiseWith(breastMinimum(false));
    EXPECT_NEAR(notHeld.cost, free.cost, 1e-12);
    EXPECT_EQ(notHeld.breast, free.breast);

    // The mill and haul cost is counted on every kg eaten.
    DemoRun d;
    ASSERT_EQ(d.problem + d.setUpProblem, "");
    d.m.MillHaulCost = 0.02;
    const RunOptimisationResult milled = d.optimise();
    ASSERT_EQ(milled.end, RunOptimisationEnd::Accepted);
    const DataModel& m = d.m;
    const double millPerKg = ConvertFeedAmountVar(m, 1, m.MillHaulCost);
    ASSERT_GT(millPerKg, 0);
    double feedCost = 0, mill = 0;
    for (int k = 1; k <= m.DietCount; ++k) {
        feedCost += m.OptDietCost(k) * m.DietFeedWt(k);
        mill += millPerKg * m.DietFeedWt(k);
    }
    EXPECT_NEAR(milled.bestCost, m.ChickCost + feedCost + mill, 1e-9);
    EXPECT_NEAR(m.OptCarcTable(0, 0), mill, 1e-12);  // shown beside the cost in the results
    EXPECT_GT(milled.bestCost, free.cost);
}

}  // namespace
}  // namespace avistrel::core
