// The roads the user guide teaches on the demo, walked through the main window as the guide tells
// them, and the figures each gives checked against the figures both guides print for it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/main_window/run_optimisation.h"
#include "core/reports/optimisation_tables.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/model_changes.h"
#include "platform/qt/window_opening.h"
#include "support/fresh_install.h"
#include "ui/flock/optimisation_limits_windows.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/optimisation_commands.h"
#include "ui/reports/report_commands.h"
#include "ui/reports/report_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

std::string readWholeGuide(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Lines of the page are wrapped anywhere: one blank stands for every run of white space.
    std::string flat;
    for (char c : text.str()) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (blank && !flat.empty() && flat.back() == ' ') continue;
        flat += blank ? ' ' : c;
    }
    return flat;
}

// One answer of the optimisation report, as its Optimum page shows it.
struct Answer {
    std::string cost, feedToGain, age, margin, carcassValue, breast, leg;
    long growouts = 0;
};

Answer answerShown(MainWindow& w) {
    const core::Grid& g = w.optimisation->reportTables().Grid3;
    const int diets = w.model().DietCount;
    Answer a;
    a.cost = g.textMatrix(1, 1);
    a.feedToGain = g.textMatrix(1, 2);
    a.age = g.textMatrix(1, 3);
    a.margin = g.textMatrix(1, 4);
    a.carcassValue = g.textMatrix(1, 6);
    a.breast = g.textMatrix(diets * 4 + 9, 1);
    a.leg = g.textMatrix(diets * 4 + 10, 1);
    a.growouts = w.model().OptReportFlag;
    return a;
}

// The cells of a row of the guide's judging table after its label, in either guide's decimal mark.
std::string cells(const std::vector<std::string>& figures, char mark) {
    std::string row;
    for (std::string f : figures) {
        std::replace(f.begin(), f.end(), '.', mark);
        row += "<td>" + f + "</td>";
    }
    return row;
}

// The guide's main road to the cost optimum, then the two searches the judging section makes from
// the same first Current Calc (the carcass composition held, then with a withdrawal of 5 to 10 days):
// every figure of the judging table is what the report showed, in both guides. With both options
// unticked the search finds the cost optimum again, and taken back it gives what the guide's road
// gives; choosing the demo again, with the answers the guides give, brings back the first run.
TEST(GuideRoadsTest, TheJudgingTableIsWhatTheReportShowsOnEachRoad) {
    FreshInstall s("guide_roads_" + std::to_string(getpid()));
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    core::ScriptedPrompter& p = s.prompter;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::string firstCost = w.Text8->text().toStdString();
    const std::string firstFeedToGain = w.TextCurrFG->text().toStdString();
    const std::string firstAge = w.Text6->text().toStdString();

    w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    p.expectYesNo(langText(m, 1399), true);
    w.Command12->click();
    w.CommandOpt->click();
    ASSERT_TRUE(w.optimisation->lastRun().accepted()) << ::testing::PrintToString(p.shown());
    const core::Grid& g = w.optimisation->reportTables().Grid3;
    const std::string initialCost = g.textMatrix(2, 1), initialMargin = g.textMatrix(2, 4),
                      initialCarcass = g.textMatrix(2, 6);
    const Answer cheapest = answerShown(w);
    w.reportCommands->reportWindow().close();

    // Fix Carcass Composition, answered Yes: the cost held at or below the first Current Calc's.
    p.expectMessage(langText(m, kTextCarcassValueOptimisation))
        .expectYesNo(langText(m, kTextHoldFeedCost), true);
    w.Check1->click();
    ASSERT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    p.expectYesNo(langText(m, 724), true);
    w.CommandOpt->click();
    ASSERT_TRUE(w.optimisation->lastRun().accepted()) << ::testing::PrintToString(p.shown());
    const Answer carcass = answerShown(w);
    w.reportCommands->reportWindow().close();

    // And a withdrawal of 5 to 10 days on the last diet.
    w.CheckAge->click();
    auto* limits = w.findChild<AgeLimitWindow*>();
    ASSERT_NE(limits, nullptr);
    limits->Text3->setText("5");
    limits->Text4->setText("10");
    limits->Command1->click();
    p.expectYesNo(langText(m, 724), true);
    w.CommandOpt->click();
    ASSERT_TRUE(w.optimisation->lastRun().accepted()) << ::testing::PrintToString(p.shown());
    const Answer withdrawal = answerShown(w);
    w.reportCommands->reportWindow().close();
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());

    const std::vector<std::vector<std::string>> rows = {
        {initialCost, cheapest.cost, carcass.cost, withdrawal.cost},
        {firstFeedToGain, cheapest.feedToGain, carcass.feedToGain, withdrawal.feedToGain},
        {firstAge, cheapest.age, carcass.age, withdrawal.age},
        {initialMargin, cheapest.margin, carcass.margin, withdrawal.margin},
        {initialCarcass, cheapest.carcassValue, carcass.carcassValue, withdrawal.carcassValue},
        {cheapest.breast, carcass.breast, withdrawal.breast},
        {cheapest.leg, carcass.leg, withdrawal.leg},
        {std::to_string(cheapest.growouts), std::to_string(carcass.growouts),
         std::to_string(withdrawal.growouts)},
    };
    const std::string english = readWholeGuide(s.program / "help/index.html");
    const std::string portuguese = readWholeGuide(s.program / "help/index-pt.html");
    for (const auto& row : rows) {
        EXPECT_NE(english.find(cells(row, '.')), std::string::npos)
            << "the English judging table has no row " << cells(row, '.');
        EXPECT_NE(portuguese.find(cells(row, ',')), std::string::npos)
            << "the Portuguese judging table has no row " << cells(row, ',');
    }

    // Unticked, the searches' options hold nothing more: the search from the same first Current
    // Calc finds the cost optimum again, and taken back, Current Calc gives the optimizer's answer
    // the guide names.
    w.Check1->click();
    w.CheckAge->click();
    EXPECT_EQ(platform::openWindowOf<AgeLimitWindow>(), nullptr);
    p.expectYesNo(langText(m, 724), true);
    w.CommandOpt->click();
    ASSERT_TRUE(w.optimisation->lastRun().accepted()) << ::testing::PrintToString(p.shown());
    EXPECT_EQ(answerShown(w).cost, cheapest.cost);
    EXPECT_EQ(answerShown(w).growouts, cheapest.growouts);
    w.reportCommands->reportWindow().close();
    p.expectInput(langText(m, 16), "ALL Diets");
    w.CmdTrans->click();
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed()) << ::testing::PrintToString(p.shown());
    const std::string takenCost = w.Text8->text().toStdString();
    EXPECT_NE(english.find("<b class=\"control\">Cost / Bird</b> " + takenCost), std::string::npos)
        << takenCost;

    // Back to the first run: choosing the demo again first asks about the session's work (the
    // diets taken back are not in the demo's files), answered No as both guides say, then whether
    // to load the demo's restrictions, answered Yes; its files are read again and Current Calc
    // gives the first run again.
    s.workspace.settle();
    const core::ModelParts unsaved = s.workspace.changes().unsaved();
    EXPECT_TRUE(unsaved.has(core::ModelPart::Diets)) << "the guides say the program asks about the diets";
    const std::vector<std::string> portugueseTexts = readTextLines(s.program / "Portug.txt");
    ASSERT_GT(portugueseTexts.size(), static_cast<std::size_t>(kTextSaveBeforeLocation));
    EXPECT_NE(english.find(langText(m, kTextSaveBeforeLocation)), std::string::npos)
        << "the English guide does not quote the question it says to answer No";
    EXPECT_NE(portuguese.find(portugueseTexts[kTextSaveBeforeLocation]), std::string::npos)
        << "the Portuguese guide does not quote the question it says to answer No";
    testing::expectWorkDropped(p, s.workspace);
    p.expectYesNo(langText(m, kTextLoadSavedRestrictions), true);
    s.choose("DemoFarm");
    ASSERT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed()) << ::testing::PrintToString(p.shown());
    EXPECT_EQ(w.Text8->text().toStdString(), firstCost);
    EXPECT_EQ(w.TextCurrFG->text().toStdString(), firstFeedToGain);
    EXPECT_EQ(w.Text6->text().toStdString(), firstAge);
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
}

}  // namespace
}  // namespace avistrel::ui
