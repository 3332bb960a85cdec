// The roads that leave the optimisation tab, walked through the main window's own buttons on the
// demo location: the optimised diets carried to the current flock and grown again by Current Calc,
// a second search from them, a search that finds nothing better, and the carcass search's change
// ages. Each compares the numbers at its end with those at its start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/run_comparison.h"
#include "core/main_window/run_optimisation.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/window_opening.h"
#include "support/fresh_install.h"
#include "support/typing.h"
#include "ui/flock/flock_definition_window.h"
#include "ui/flock/optimisation_limits_windows.h"
#include "ui/matrix/matrix_window.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/main_window/optimisation_commands.h"
#include "ui/reports/report_commands.h"
#include "ui/reports/report_window.h"

namespace avistrel::ui {
namespace {

double number(const QLineEdit* box) { return TextToDouble(box->text().toStdString()); }

const char* const kCreateMinMax =
    "Do you want the program to create a set of min and max values? Click no if you have saved a set.  "
    "Be sure to adjust what is created to suit your own needs!";
const char* const kReplaceReport = "An optimization report of this name exists already. Replace it?";

// The demo location after Current Calc, on the optimisation tab.
struct DemoOptimisation {
    testing::FreshInstall fresh;
    MainWindow& w;
    DataModel& m;
    explicit DemoOptimisation(const std::string& name)
        : fresh(name + "_" + std::to_string(getpid())), w(*fresh.window), m(*fresh.model) {
        fresh.runDemoCurrentCalc();
        w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    }
    void fillGrid() {
        fresh.prompter.expectYesNo(kCreateMinMax, true);
        w.Command12->click();
    }
    const core::RunOptimisationResult& run() {
        w.CommandOpt->click();
        return w.optimisation->lastRun();
    }
    const core::Grid& report() const { return w.optimisation->reportTables().Grid3; }
    void currentCalc() {
        w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        w.Command1->click();
        ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
            << ::testing::PrintToString(fresh.prompter.shown());
        w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    }
    // The answer's cost per bird, feed-to-gain and age as Current Calc shows them.
    void expectCurrentCalcShows(const core::RunOptimisationResult& answer, const std::string& feedGain,
                                double age) const {
        EXPECT_EQ(w.Text8->text().toStdString(), FormatSig4(answer.bestCost));
        EXPECT_EQ(w.TextCurrFG->text().toStdString(), feedGain);
        EXPECT_NEAR(number(w.Text6), age, 0.05) << w.Text6->text().toStdString();
    }
};

// An empty grid says where its diets come from; the answer of a search, transferred to the current
// diets (typed as "ALL"), grows again to the answer's cost per bird, feed-to-gain and age, its
// change ages included; a second search starts from the transferred diets, is measured against
// them and is at least as good.
TEST(OptimisationRoads, TransferredAnswerGrowsAgainToTheAnswer) {
    DemoOptimisation t("optroad_transfer");
    MainWindow& w = t.w;
    DataModel& m = t.m;
    const double startCost = number(w.Text8);

    t.fresh.prompter.expectMessage(langText(m, kTextOptGridEmpty));
    EXPECT_EQ(t.run().end, core::RunOptimisationEnd::Stopped);
    EXPECT_TRUE(t.fresh.prompter.done()) << ::testing::PrintToString(t.fresh.prompter.problems());

    t.fillGrid();
    const core::RunOptimisationResult first = t.run();
    ASSERT_EQ(first.end, core::RunOptimisationEnd::Accepted)
        << ::testing::PrintToString(t.fresh.prompter.shown());
    EXPECT_LT(first.bestCost, startCost);
    const std::string feedGain = t.report().textMatrix(1, 2);
    const double age = TextToDouble(t.report().textMatrix(1, 3));
    EXPECT_EQ(t.report().textMatrix(1, 1), FormatSig5(first.bestCost));
    const int diets = m.DietCount, sex = m.FlockSex;
    Dbl<kMaxDiet> endAges = m.OptDietEndAge;
    for (int k = 2; k <= diets; ++k) EXPECT_GT(endAges(k), endAges(k - 1)) << k;
    EXPECT_NEAR(endAges(diets), age, 0.005);

    t.fresh.prompter.expectInput(langText(m, 16), "ALL");
    w.CmdTrans->click();
    for (int k = 1; k < diets; ++k) {
        EXPECT_EQ(m.DietEndAge(sex, k), endAges(k)) << k;
        EXPECT_EQ(w.grids.GridOpt.textMatrix(3 * k - 2, 3), FormatSig4(endAges(k))) << k;
    }
    t.currentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    t.expectCurrentCalcShows(first, feedGain, age);

    // Again, from the transferred diets and against their cost.
    t.fresh.prompter.expectYesNo(kReplaceReport, true);
    const core::RunOptimisationResult second = t.run();
    ASSERT_EQ(second.end, core::RunOptimisationEnd::Accepted)
        << ::testing::PrintToString(t.fresh.prompter.shown());
    EXPECT_EQ(FormatSig4(second.baselineCost), FormatSig4(first.bestCost));
    EXPECT_LE(second.bestCost, second.baselineCost);
    EXPECT_EQ(t.report().textMatrix(1, 1), FormatSig5(second.bestCost));
    EXPECT_TRUE(t.fresh.prompter.done()) << ::testing::PrintToString(t.fresh.prompter.problems());
}

// The report's starting run shows the energy and protein its diets had, as the current-diet grid
// showed them (in the start values' digits), not the restriction minimums the search started from; a second
// search, from the transferred answer, shows the diets it started from in turn.
TEST(OptimisationRoads, TheInitialRunShowsTheDietsItStartedFrom) {
    DemoOptimisation t("optroad_initial");
    const core::Grid& diets = t.w.grids.GridCurrFeed;
    // The energy and protein of each diet as the grid shows them before a search.
    auto shown = [&] {
        std::vector<std::pair<std::string, std::string>> figures;
        for (int d = 1; d <= t.m.DietCount; ++d)
            figures.emplace_back(diets.textMatrix(4, d), diets.textMatrix(5, d));
        return figures;
    };
    auto expectStartingDiets = [&](const std::vector<std::pair<std::string, std::string>>& figures) {
        for (int d = 1; d <= t.m.DietCount; ++d) {
            const int R = 4 * (d - 1) + 8;
            // In the four significant digits of the search's start values.
            const auto& f = figures[static_cast<std::size_t>(d - 1)];
            EXPECT_EQ(t.report().textMatrix(R + 1, 2), showSig4(t.m, TextToDouble(f.first))) << d;
            EXPECT_EQ(t.report().textMatrix(R + 2, 2), showSig4(t.m, TextToDouble(f.second))) << d;
        }
    };
    const auto first = shown();
    ASSERT_EQ(first[0].second, "22.621");
    ASSERT_NE(TextToDouble(first[0].second), t.m.NutRestrict(1, kMin, 2))
        << "the diet holds more than its minimum";

    t.fillGrid();
    ASSERT_EQ(t.run().end, core::RunOptimisationEnd::Accepted)
        << ::testing::PrintToString(t.fresh.prompter.shown());
    {
        SCOPED_TRACE("first search");
        expectStartingDiets(first);
    }

    t.fresh.prompter.expectInput(langText(t.m, 16), "ALL");
    t.w.CmdTrans->click();
    t.currentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto second = shown();
    t.fresh.prompter.expectYesNo(kReplaceReport, true);
    ASSERT_EQ(t.run().end, core::RunOptimisationEnd::Accepted)
        << ::testing::PrintToString(t.fresh.prompter.shown());
    {
        SCOPED_TRACE("second search, from the transferred answer");
        expectStartingDiets(second);
    }
    EXPECT_TRUE(t.fresh.prompter.done()) << ::testing::PrintToString(t.fresh.prompter.problems());
}

// With a thinning, the cost per tonne of live weight follows the cost per bird placed over the live
// weight the flock sells per bird placed, as both come from the same growout.
TEST(OptimisationRoads, CostPerTonneFollowsTheThinnedFlock) {
    DemoOptimisation t("optroad_thinned");
    MainWindow& w = t.w;
    const double unthinnedPerTonne = number(w.TextCostperTon);
    ASSERT_GT(unthinnedPerTonne, 0);
    w.SplitThin->trigger();
    auto* plan = platform::openWindowOf<FlockDefinitionWindow>();
    ASSERT_NE(plan, nullptr);
    plan->optThinType[core::kThinFlock]->click();
    plan->cmbNumThinnings->setCurrentIndex(0);
    plan->cmbNumThinnings_Click(0);
    const char* cells[3] = {"1.6", "30", "100"};
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(testing::editCell(plan->vsFlexgrid1, 1, c, cells[c]));
    plan->cmdOK->click();
    ASSERT_EQ(t.m.ThinType, core::kThinFlock);

    t.currentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_GT(t.m.ThinBirds, 0);
    const double perBird = number(w.Text8), perTonne = number(w.TextCostperTon);
    EXPECT_NEAR(perTonne, perBird * 1000 / t.m.ThinBirds, perTonne * 1e-3);
    EXPECT_NE(w.TextCostperTon->text().toStdString(), FormatSig5(unthinnedPerTonne));
    EXPECT_TRUE(t.fresh.prompter.done()) << ::testing::PrintToString(t.fresh.prompter.problems());
}

// A search that finds nothing better leaves no earlier answer on screen or at hand: its report
// window closes and there is nothing to view, transfer or save until a search finds one.
TEST(OptimisationRoads, ARefusedSearchLeavesNoEarlierAnswerCurrent) {
    DemoOptimisation t("optroad_refused");
    MainWindow& w = t.w;
    t.fillGrid();
    ASSERT_EQ(t.run().end, core::RunOptimisationEnd::Accepted);
    // The report window shown, if any: a refused search closes it, and it goes.
    const auto reportShown = [] {
        const ReportWindow* report = platform::openWindowOf<ReportWindow>();
        return report && report->isVisible();
    };
    EXPECT_TRUE(reportShown());
    EXPECT_TRUE(w.Command9->isEnabled());

    // A cost per bird no diets can beat.
    w.currentFlock->values.CostPerBird *= 0.5;
    t.fresh.prompter.expectMessage(
        "This Optimization could not find a lower answer with your current minimum and maximum values.  "
        "Consider changing minimums or maximums and try again");
    EXPECT_EQ(t.run().end, core::RunOptimisationEnd::Refused);
    EXPECT_FALSE(reportShown());
    for (QPushButton* b : {w.Command9, w.CmdTrans, w.Command17})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    w.Command9->click();
    EXPECT_FALSE(reportShown());

    w.currentFlock->values.CostPerBird *= 2;
    t.fresh.prompter.expectYesNo(kReplaceReport, true);
    ASSERT_EQ(t.run().end, core::RunOptimisationEnd::Accepted);
    EXPECT_TRUE(reportShown());
    EXPECT_TRUE(w.CmdTrans->isEnabled());
    EXPECT_TRUE(t.fresh.prompter.done()) << ::testing::PrintToString(t.fresh.prompter.problems());
}

// An answer keeps its diets' nutrients by their places in the matrix it was found on. A command
// that leaves the matrix alone (Current Calc) leaves the answer at hand; a nutrient added to the
// matrix ahead of others moves them, and the answer, whose limits would now land on other
// nutrients, is no longer there to view, transfer or save: the limits in force stay on their own
// nutrients.
TEST(OptimisationRoads, AnAnswerFoundOnAnotherMatrixIsNoLongerAtHand) {
    DemoOptimisation t("optroad_matrix");
    MainWindow& w = t.w;
    DataModel& m = t.m;
    t.fillGrid();
    ASSERT_EQ(t.run().end, core::RunOptimisationEnd::Accepted)
        << ::testing::PrintToString(t.fresh.prompter.shown());
    const auto atHand = [&](bool expected) {
        for (QPushButton* b : {w.Command9, w.CmdTrans, w.Command17})
            EXPECT_EQ(b->isEnabled(), expected) << b->objectName().toStdString();
    };
    atHand(true);
    t.currentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    atHand(true);

    // A nutrient added before the matrix's last three, saved for the session.
    const int nutrients = m.NutCount;
    const int place = nutrients - 2;
    const std::string moved = m.NutName(nutrients);
    ASSERT_FALSE(moved.empty());
    // The limits of each diet by nutrient name (limit n is nutrient n + 1's).
    const auto limitsByName = [&] {
        std::vector<std::pair<std::string, double>> limits;
        for (int d = 1; d <= m.DietCount; ++d)
            for (int n = 1; n < m.NutCount; ++n)
                for (int kind : {kMin, kMax})
                    if (m.NutRestrict(d, kind, n) != 0)
                        limits.emplace_back(std::to_string(d) + " " + m.NutName(n + 1) + " " + std::to_string(kind),
                                            m.NutRestrict(d, kind, n));
        std::sort(limits.begin(), limits.end());
        return limits;
    };
    const auto before = limitsByName();
    w.matrixCommands->CmdIng_Click();
    MatrixWindow* editor = w.matrixCommands->editor();
    ASSERT_NE(editor, nullptr);
    editor->editor.GridImport.select(0, place, 0, place);
    t.fresh.prompter.expectInput("What is the name of the new Nutrient?", "Choline");
    editor->Command5->click();
    editor->Command3->click();
    if (editor->isVisible()) editor->close();
    ASSERT_EQ(m.NutCount, nutrients + 1) << ::testing::PrintToString(t.fresh.prompter.shown());
    ASSERT_EQ(m.NutName(nutrients + 1), moved);
    atHand(false);

    // Transfer, as the disabled button leaves it: the limits stay on their own nutrients.
    w.CmdTrans->click();
    w.optimisation->CmdTrans_Click();
    EXPECT_EQ(limitsByName(), before);
    EXPECT_TRUE(t.fresh.prompter.done()) << ::testing::PrintToString(t.fresh.prompter.problems());
}

// The carcass search with a breast-meat minimum ends its diets in order within the growout; its
// report's withdrawal is the days on the last diet, and the diets transferred grow again to its
// cost per bird and age.
TEST(OptimisationRoads, CarcassSearchEndsItsDietsInOrder) {
    DemoOptimisation t("optroad_carcass");
    MainWindow& w = t.w;
    DataModel& m = t.m;
    t.fillGrid();
    t.fresh.prompter
        .expectMessage(
            "This sets the Optimization to find the highest value carcass for the live weight and other "
            "restrictions set")
        .expectYesNo(
            "Shall we set feed cost to be at or below current or let it float?  Yes to restrict, No to float",
            false)
        .expectInput("Change the Value Here", "400")
        .expectInput("Change the Value Here", std::nullopt);
    w.Check1->click();
    ASSERT_FALSE(w.CheckCarc->isHidden());
    w.CheckCarc->click();
    EXPECT_EQ(m.CarcMinima(1), 400);
    const core::RunOptimisationResult answer = t.run();
    ASSERT_EQ(answer.end, core::RunOptimisationEnd::Accepted)
        << ::testing::PrintToString(t.fresh.prompter.shown());
    const int diets = m.DietCount, sex = m.FlockSex;
    const Dbl<kMaxDiet> endAges = m.OptDietEndAge;
    const double age = TextToDouble(t.report().textMatrix(1, 3));
    for (int k = 1; k <= diets; ++k) {
        if (k > 1) {
            EXPECT_GT(endAges(k), endAges(k - 1)) << k;
        }
        EXPECT_LE(endAges(k), age + 0.005) << k;
        // The report shows the same change ages.
        EXPECT_EQ(t.report().textMatrix(4 * (k - 1) + 11, 1), FormatSig3(endAges(k))) << k;
    }
    EXPECT_NEAR(endAges(diets), age, 0.005);
    const std::string withdrawal = t.report().textMatrix(diets * 4 + 7, 6);
    // Always with its number, "0 days" where the last diet is fed less than a twentieth of a day.
    EXPECT_EQ(withdrawal,
              formatNumber(endAges(diets) - endAges(diets - 1), "#0.#") + " " + langText(m, kTextDays));

    const std::string feedGain = t.report().textMatrix(1, 2);
    t.fresh.prompter.expectInput(langText(m, 16), "ALL Diets");
    w.CmdTrans->click();
    for (int k = 1; k < diets; ++k) EXPECT_EQ(m.DietEndAge(sex, k), endAges(k)) << k;
    t.currentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    t.expectCurrentCalcShows(answer, feedGain, age);
    EXPECT_TRUE(t.fresh.prompter.done()) << ::testing::PrintToString(t.fresh.prompter.problems());
}

// A limit set with its box on the optimisation tab and then cleared holds the search no more: ticked,
// the search keeps to it; cleared (and the tab left and shown again), the search finds what it finds
// from the same Current Calc without ever having had the limit: the same answer, by the same
// number of growouts.
TEST(OptimisationRoads, AClearedLimitNoLongerHoldsTheSearch) {
    // What a search gives, as its report shows it.
    struct Answer {
        std::string cost, age, breast;
        long growouts = 0;
        std::vector<std::string> endAges;
        bool operator==(const Answer&) const = default;
    };
    const auto answerOf = [](DemoOptimisation& t) {
        const core::RunOptimisationResult& run = t.run();
        EXPECT_EQ(run.end, core::RunOptimisationEnd::Accepted)
            << ::testing::PrintToString(t.fresh.prompter.shown());
        const int diets = t.m.DietCount;
        Answer a{t.report().textMatrix(1, 1),
                 t.report().textMatrix(1, 3),
                 t.report().textMatrix(diets * 4 + 9, 1),
                 t.m.OptReportFlag,
                 {}};
        for (int k = 1; k <= diets; ++k) a.endAges.push_back(t.report().textMatrix(4 * (k - 1) + 11, 1));
        t.w.reportCommands->reportWindow().close();
        return a;
    };
    struct Limit {
        const char* name;
        std::function<void(DemoOptimisation&)> tick;
        QCheckBox* MainWindow::*box;
    };
    const Limit limits[] = {
        {"Fix Carcass Composition, the cost held",
         [](DemoOptimisation& t) {
             t.fresh.prompter.expectMessage(langText(t.m, kTextCarcassValueOptimisation))
                 .expectYesNo(langText(t.m, kTextHoldFeedCost), true);
             t.w.Check1->click();
         },
         &MainWindow::Check1},
        {"a withdrawal of 5 to 10 days",
         [](DemoOptimisation& t) {
             t.w.CheckAge->click();
             auto* window = platform::openWindowOf<AgeLimitWindow>();
             ASSERT_NE(window, nullptr);
             window->Text3->setText("5");
             window->Text4->setText("10");
             window->Command1->click();
         },
         &MainWindow::CheckAge},
    };
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.name);
        DemoOptimisation t("optroad_cleared_limit");
        t.fillGrid();
        const Answer never = answerOf(t);

        limit.tick(t);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE((t.w.*limit.box)->isChecked());
        t.fresh.prompter.expectYesNo(kReplaceReport, true);
        const Answer held = answerOf(t);
        EXPECT_NE(held, never) << "the limit made no difference: the road shows nothing";

        (t.w.*limit.box)->click();
        t.w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        t.w.SSTab1->setCurrentIndex(core::kOptimisationTab);
        EXPECT_FALSE((t.w.*limit.box)->isChecked());
        EXPECT_EQ(platform::openWindowOf<AgeLimitWindow>(), nullptr);
        t.fresh.prompter.expectYesNo(kReplaceReport, true);
        const Answer cleared = answerOf(t);
        EXPECT_EQ(cleared.cost, never.cost);
        EXPECT_EQ(cleared.age, never.age);
        EXPECT_EQ(cleared.breast, never.breast);
        EXPECT_EQ(cleared.growouts, never.growouts);
        EXPECT_EQ(cleared.endAges, never.endAges);
        EXPECT_TRUE(t.fresh.prompter.done()) << ::testing::PrintToString(t.fresh.prompter.problems());
    }
}

// The change ages and levels of an answer against the ranges of the optimisation grid: whole days
// within the whole days of their rows, one after another, the last change before the final age.
void expectWithinTheGrid(const DataModel& m, const core::Grid& opt) {
    const int n = m.DietCount;
    const auto cell = [&](int r, int c) { return TextToDouble(opt.textMatrix(r, c)); };
    for (int k = 1; k <= n; ++k) {
        if (k < n) {
            const double e = m.OptDietEndAge(k);
            EXPECT_EQ(e, std::floor(e)) << "diet " << k;
            EXPECT_LT(e, m.OptDietEndAge(k + 1)) << "diet " << k;
            EXPECT_GE(e, cell(3 * k - 2, 4)) << "diet " << k;
            EXPECT_LE(e, cell(3 * k - 2, 5)) << "diet " << k;
        }
        for (int j = 1; j <= 2; ++j) {
            // The third level is lysine's in lysine mode.
            const double level = m.OptNutRestrict(k, kMin, j == 2 && m.LysineMode ? 5 : j);
            EXPECT_GE(level, cell(3 * k - 2 + j, 4) - 1e-9) << "diet " << k << " " << j;
            EXPECT_LE(level, cell(3 * k - 2 + j, 5) + 1e-9) << "diet " << k << " " << j;
        }
    }
}

// A target the flock reaches before the programme's third change: the answer changes its diets
// within the growout, and the diets transferred grow again to its cost per bird and age.
TEST(OptimisationRoads, AnAnswerSoldBeforeItsLastChangeGrowsAgainToItself) {
    DemoOptimisation t("optroad_early_sale");
    MainWindow& w = t.w;
    DataModel& m = t.m;
    platform::runCommandOf(&w, [&] {
        w.textCurrLivewt->setText("2");
        w.Text9->setText("2");
    });
    t.currentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_LT(m.FinalAge, m.DietEndAge(m.FlockSex, 3));
    t.fillGrid();
    const core::RunOptimisationResult answer = t.run();
    ASSERT_EQ(answer.end, core::RunOptimisationEnd::Accepted)
        << ::testing::PrintToString(t.fresh.prompter.shown());
    expectWithinTheGrid(m, w.grids.GridOpt);
    const std::string feedGain = t.report().textMatrix(1, 2);
    const double age = TextToDouble(t.report().textMatrix(1, 3));
    EXPECT_NEAR(m.OptDietEndAge(m.DietCount), age, 0.005);

    t.fresh.prompter.expectInput(langText(m, 16), "ALL Diets");
    w.CmdTrans->click();
    t.currentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    t.expectCurrentCalcShows(answer, feedGain, age);
    EXPECT_NEAR(m.FinalAge, m.OptDietEndAge(m.DietCount), 1e-9);
    EXPECT_TRUE(t.fresh.prompter.done()) << ::testing::PrintToString(t.fresh.prompter.problems());
}

// Change-age ranges that hold halves of days: the answer changes diets on whole days within them,
// as its report and the diets transferred show, and grows again to its cost per bird and age.
TEST(OptimisationRoads, AnswersStayWithinTheRangesTheGridShows) {
    DemoOptimisation t("optroad_ranges");
    MainWindow& w = t.w;
    DataModel& m = t.m;
    t.fillGrid();
    core::Grid& opt = w.grids.GridOpt;
    const char* rows[2][3] = {{"5", "2.5", "7.5"}, {"11", "5.5", "16.5"}};
    for (int k = 1; k <= 2; ++k)
        for (int c = 0; c < 3; ++c) opt.setTextMatrix(3 * k - 2, 3 + c, rows[k - 1][c]);
    const core::RunOptimisationResult answer = t.run();
    ASSERT_EQ(answer.end, core::RunOptimisationEnd::Accepted)
        << ::testing::PrintToString(t.fresh.prompter.shown());
    expectWithinTheGrid(m, opt);
    EXPECT_GE(m.OptDietEndAge(1), 3);
    EXPECT_GE(m.OptDietEndAge(2), 6);
    for (int k = 1; k <= m.DietCount; ++k)
        EXPECT_EQ(t.report().textMatrix(4 * (k - 1) + 11, 1), FormatSig3(m.OptDietEndAge(k))) << k;
    const std::string feedGain = t.report().textMatrix(1, 2);
    const double age = TextToDouble(t.report().textMatrix(1, 3));

    t.fresh.prompter.expectInput(langText(m, 16), "ALL Diets");
    w.CmdTrans->click();
    for (int k = 1; k < m.DietCount; ++k) EXPECT_EQ(m.DietEndAge(m.FlockSex, k), m.OptDietEndAge(k)) << k;
    t.currentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    t.expectCurrentCalcShows(answer, feedGain, age);
    EXPECT_TRUE(t.fresh.prompter.done()) << ::testing::PrintToString(t.fresh.prompter.problems());
}

// From the cost optimum carried to the current diets, the carcass-value search with the cost let
// float finds a carcass of higher value within the grid's ranges; its report's starting run is the
// run it started from. Held at the starting run's cost where no diets are cheaper, it says that it
// found no higher value.
TEST(OptimisationRoads, TheCarcassValueSearchFindsAHigherValueFromTheCostOptimum) {
    DemoOptimisation t("optroad_value");
    MainWindow& w = t.w;
    DataModel& m = t.m;
    ASSERT_TRUE(m.CarcValueOn);
    t.fillGrid();
    ASSERT_EQ(t.run().end, core::RunOptimisationEnd::Accepted);
    const int carcassRow = m.DietCount * 4 + 9;
    const std::string firstStartBreast = t.report().textMatrix(carcassRow, 2);

    t.fresh.prompter.expectInput(langText(m, 16), "ALL Diets");
    w.CmdTrans->click();
    t.currentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const double startValue = m.CarcValuePerBird(0);
    const std::string startBreast = w.grids.griddiff.textMatrix(11, core::kCurrentRun);

    const char* const highestValue =
        "This sets the Optimization to find the highest value carcass for the live weight and other "
        "restrictions set";
    const char* const floatQuestion =
        "Shall we set feed cost to be at or below current or let it float?  Yes to restrict, No to float";
    t.fresh.prompter.expectMessage(highestValue).expectYesNo(floatQuestion, false);
    w.Check1->click();
    t.fresh.prompter.expectYesNo(kReplaceReport, true);
    const core::RunOptimisationResult value = t.run();
    ASSERT_EQ(value.end, core::RunOptimisationEnd::Accepted)
        << ::testing::PrintToString(t.fresh.prompter.shown());
    EXPECT_GT(m.CarcValuePerBird(1), startValue);
    expectWithinTheGrid(m, w.grids.GridOpt);
    // Every starting figure of the report is this run's start: the diets it was measured against.
    EXPECT_EQ(t.report().textMatrix(carcassRow, 2), startBreast);
    EXPECT_NE(startBreast, firstStartBreast);
    EXPECT_EQ(t.report().textMatrix(2, 6), FormatSig5(startValue));

    // The cost held at a cost per bird no diets reach: no higher value, and the message says so.
    w.Check1->click();
    t.fresh.prompter.expectMessage(highestValue).expectYesNo(floatQuestion, true);
    w.Check1->click();
    w.currentFlock->values.CostPerBird *= 0.5;
    t.fresh.prompter.expectMessage(langText(m, kTextNoHigherValueFound));
    EXPECT_EQ(t.run().end, core::RunOptimisationEnd::Refused);
    EXPECT_TRUE(t.fresh.prompter.done()) << ::testing::PrintToString(t.fresh.prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
