// The report, run comparison and About windows through the main window's own handlers: three
// Current Calcs on the demo location with a diet changed between them, the comparison and the report
// checked against the same runs made by the core; then copy, reset, comments and print.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <cmath>
#include <memory>
#include <string>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/run_comparison.h"
#include "core/reports/optimisation_tables.h"
#include "core/reports/report_window.h"
#include "platform/qt/grid_view.h"
#include "support/core_run.h"
#include "support/fresh_install.h"
#include "ui/diets/diet_window.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/print/print_setup.h"
#include "ui/reports/about_window.h"
#include "ui/reports/report_commands.h"
#include "ui/reports/report_window.h"
#include "ui/reports/run_comparison_window.h"

namespace avistrel::ui {
namespace {

using testing::CoreRun;
using testing::FreshInstall;

void expectSameTexts(const core::Grid& shown, const core::Grid& expected, const char* what) {
    ASSERT_EQ(shown.rows(), expected.rows()) << what;
    for (int r = 0; r < expected.rows(); ++r)
        for (int c = 0; c < expected.cols(); ++c)
            EXPECT_EQ(shown.textMatrix(r, c), expected.textMatrix(r, c)) << what << " " << r << ", " << c;
}

std::vector<std::string> column(const core::Grid& g, int c) {
    std::vector<std::string> values;
    for (int r = 1; r < g.rows(); ++r) values.push_back(g.textMatrix(r, c));
    return values;
}

// The demo location chosen, its diets taken in order, the flock costed as given.
void demoReady(FreshInstall& s) {
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command15->click();
    ASSERT_NE(w.currentFlock->dietWindow(), nullptr);
    w.currentFlock->dietWindow()->Command4->click();
    w.LPCHOICE->setCurrentIndex(core::kGivenCosts);
}

// What the main window shows after a run, in the order of Keep Track's rows 2 to 6.
std::vector<std::string> resultBoxes(const MainWindow& w) {
    return {w.textCurrLivewt->text().toStdString(), w.TextCurrFG->text().toStdString(),
            w.Text6->text().toStdString(), w.Text8->text().toStdString(),
            w.TextCostperTon->text().toStdString()};
}

// Two least-cost runs of the demo flock, the second grown three days longer: Keep Track shows each
// run's live weight, feed to gain, age, cost per bird and cost per ton as the main window showed them,
// under headings that say which run is which, and the previous diets as the main window showed them.
TEST(ReportWindowsTest, KeepTrackShowsEachRunAsTheMainWindowShowedIt) {
    FreshInstall s("KeepTrackAsShown");
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const DataModel& m = *s.model;
    const std::vector<std::string> first = resultBoxes(w);
    const core::Grid firstDiets = w.grids.GridCurrFeed;

    w.combotarget->setCurrentIndex(core::kTargetAge);
    w.Text6->setText(QString::number(std::round(TextToDouble(first[2])) + 3));
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
        << ::testing::PrintToString(s.prompter.shown());
    const std::vector<std::string> second = resultBoxes(w);
    ASSERT_NE(second, first);

    w.CmdKeepTrack->click();
    RunComparisonWindow* track = w.reportCommands->runComparisonWindow();
    ASSERT_NE(track, nullptr);
    const core::Grid& shown = *track->griddiff->grid();
    EXPECT_EQ(shown.textMatrix(0, core::kCurrentRun), "Current Run");
    EXPECT_EQ(shown.textMatrix(0, core::kPreviousRun), langText(m, 308));
    EXPECT_EQ(shown.textMatrix(5, 0), langText(m, 74));
    for (int r = 2; r <= 6; ++r) {
        EXPECT_EQ(shown.textMatrix(r, core::kCurrentRun), second[r - 2]) << "row " << r;
        EXPECT_EQ(shown.textMatrix(r, core::kPreviousRun), first[r - 2]) << "row " << r;
        EXPECT_EQ(shown.textMatrix(r, core::kInitialRun), first[r - 2]) << "row " << r;
    }
    // The previous diets, row for row as the main window showed them after the first run.
    const core::Grid& previous = *track->gridprevdiet->grid();
    EXPECT_EQ(previous.textMatrix(0, 0), "Prev. Diets");
    for (int r = 0; r <= m.NutCount + 2; ++r)
        for (int c = 1; c <= m.DietCount; ++c)
            EXPECT_EQ(previous.textMatrix(r, c), firstDiets.textMatrix(r, c)) << r << ", " << c;
    EXPECT_EQ(previous.textMatrix(1, 0), firstDiets.textMatrix(1, 0))
        << "the diet date row keeps its caption";
    testing::shot(*track, "keep_track.png");
    EXPECT_TRUE(s.prompter.problems().empty()) << ::testing::PrintToString(s.prompter.problems());
    track->close();
}

TEST(ReportWindowsTest, ThreeRunsWithADietChangedShowInTheComparisonAndTheReport) {
    FreshInstall s("ThreeRunsReport");
    MainWindow& w = *s.window;
    demoReady(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const DataModel& m = *s.model;

    std::vector<std::string> runs[3];
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        if (run > 0) {
            // The user raises the energy of diet run + 1.
            core::Grid& feed = w.grids.GridCurrFeed;
            feed.setTextMatrix(core::kEnergyRow, run + 1,
                               FormatSig4(feed.valueMatrix(core::kEnergyRow, run + 1) + 150));
        }
        const CoreRun expected(w);
        ASSERT_TRUE(expected.result.completed()) << ::testing::PrintToString(expected.prompter.shown());
        w.Command1->click();
        ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
            << ::testing::PrintToString(s.prompter.shown());
        expectSameTexts(w.grids.FrmTrack.griddiff, expected.grids->griddiff, "comparison");
        EXPECT_EQ(m.ReportText, expected.model->ReportText);
        runs[run] = column(w.grids.griddiff, core::kCurrentRun);
    }
    EXPECT_TRUE(s.prompter.shown().empty()) << ::testing::PrintToString(s.prompter.shown());
    EXPECT_NE(runs[1], runs[0]);
    EXPECT_NE(runs[2], runs[1]);

    // Keep Track shows the three runs and the initial one.
    w.CmdKeepTrack->click();
    RunComparisonWindow* track = w.reportCommands->runComparisonWindow();
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->isVisible());
    const core::Grid& shown = *track->griddiff->grid();
    EXPECT_EQ(column(shown, core::kCurrentRun), runs[2]);
    EXPECT_EQ(column(shown, core::kPreviousRun), runs[1]);
    EXPECT_EQ(column(shown, core::kRunBefore), runs[0]);
    EXPECT_EQ(column(shown, core::kInitialRun), runs[0]);
    EXPECT_EQ(shown.textMatrix(2, core::kCurrentRun), w.textCurrLivewt->text().toStdString());
    EXPECT_TRUE(track->Label3->isHidden()) << "no enzyme is added on top";
    // The previous diets are the second run's; diet 3's energy, changed since, is marked.
    const core::Grid& previous = *track->gridprevdiet->grid();
    const int energy = core::kEnergyRow;
    EXPECT_EQ(previous.cellBackColour(energy, 3), core::kChangedDietColour);
    EXPECT_EQ(previous.cellBackColour(energy, 2), core::kWhite);
    EXPECT_EQ(track->GridInitDiet->grid()->textMatrix(1, 1), w.grids.GridInitDiet.textMatrix(1, 1));

    track->Command2->click();
    const std::string copied = w.clipboard().text().value_or("");
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), core::kComparisonRows - 1);
    EXPECT_NE(copied.find(shown.textMatrix(0, 0) + "\t"), std::string::npos);

    PrintSetup* print = track->CmdPrint_Click();
    ASSERT_NE(print, nullptr);
    EXPECT_NE(print->document().plainText().find(runs[2][1]), std::string::npos);
    print->close();

    track->Command1->click();
    EXPECT_EQ(column(shown, core::kInitialRun), runs[2]) << "the reset makes the last run initial";

    // View Report shows the flock report as the core built it, each label joined to its value by
    // no-break spaces, which the window gives back as plain blanks.
    auto plain = [](std::string text) {
        for (std::size_t at; (at = text.find("\xC2\xA0")) != std::string::npos;) text.replace(at, 2, " ");
        return text;
    };
    w.CMDReport->click();
    ReportWindow& report = w.reportCommands->reportWindow();
    EXPECT_TRUE(report.isVisible());
    EXPECT_EQ(report.Text1->toPlainText().toStdString(), plain(m.ReportText));
    EXPECT_EQ(report.windowTitle().toStdString(), langText(m, 87));
    s.prompter.expectInput(langText(m, kTextCommentPrompt), std::string("threonine estimated"));
    report.Command4->click();
    EXPECT_TRUE(m.ReportText.ends_with("threonine estimated\n\n"));
    EXPECT_EQ(report.Text1->toPlainText().toStdString(), plain(m.ReportText));
    report.Command1->click();
    EXPECT_EQ(w.clipboard().text(), plain(m.ReportText));
    PrintSetup* printed = report.CmdPrint_Click();
    EXPECT_NE(printed->document().plainText().find("threonine estimated"), std::string::npos);
    printed->close();
    EXPECT_TRUE(s.prompter.problems().empty()) << ::testing::PrintToString(s.prompter.problems());
    track->close();
    report.close();
}

TEST(ReportWindowsTest, CalibrationNumbersFromTheCalibrationTabAndTheAboutWindow) {
    FreshInstall s("CalibrationNumbers");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    w.TextBox2->setText("DemoFarm");
    ASSERT_TRUE(w.Command8->isEnabled());
    w.Command8->click();
    ReportWindow& report = w.reportCommands->reportWindow();
    EXPECT_EQ(report.Text1->toPlainText().toStdString(), core::writeReport2(*s.model, "DemoFarm"));
    EXPECT_FALSE(report.face().flockReport);
    EXPECT_EQ(s.model->ReportKind, core::kReportTextFace);

    // The caption and the calibration values follow the language and come back; a comment added
    // after them stays as typed.
    s.prompter.expectInput(langText(*s.model, kTextCommentPrompt), std::string("weights of March"));
    report.Command4->click();
    for (int language : {1, 0}) {
        w.switchLanguage(language);
        QApplication::processEvents();
        EXPECT_EQ(report.windowTitle().toStdString(),
                  language == 1 ? "Valores de Calibra\xC3\xA7\xC3\xA3o Atuais" : "Current Calibration Values");
        const std::string values = core::writeReport2(*s.model, "DemoFarm");
        EXPECT_NE(values.find(langText(*s.model, kTextMales)), std::string::npos);
        EXPECT_EQ(report.Text1->toPlainText().toStdString(), values + "weights of March\n\n") << language;
        EXPECT_EQ(report.face().text, values + "weights of March\n\n") << language;
    }
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    report.close();

    ASSERT_TRUE(w.About->isEnabled());
    w.About->trigger();
    AboutWindow* about = w.reportCommands->aboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle().toStdString(), langText(*s.model, 9));
    about->cmdOK->click();
    EXPECT_FALSE(about->isVisible());
}

// Other reports show their grids on tabs: copy and print take the tab the user looks at.
TEST(ReportWindowsTest, TabsShowGivenGridsAndCopyTheOpenOne) {
    FreshInstall s("ReportTabs");
    MainWindow& w = *s.window;
    core::Grid first{"Grid3", 3, 2, 1, 1}, second{"GridNuts", 2, 2, 1, 1};
    first.setTextMatrix(1, 1, "1.95");
    second.setTextMatrix(1, 1, "Lysine");
    ReportWindow& report = w.reportCommands->reportWindow();
    report.showTabs(
        kTextOptimisationReport,
        {{kTextOptimumTab, &first, [&] { return QString::fromStdString(core::optimumNote(*s.model, 812)); }},
         {kTextNutrientRestrictTab, &second}},
        [&] { return QString::fromStdString(core::targetWtText(*s.model, "2.5")); },
        // The grids are filled again, their headings in the language chosen.
        [&] { first.setTextMatrix(0, 1, langText(*s.model, kTextValueOfSingleChange)); });
    first.setTextMatrix(0, 1, langText(*s.model, kTextValueOfSingleChange));
    report.show();
    EXPECT_TRUE(report.Text1->isHidden());
    // A heading standing in a row of a table is shown whole, as the titles are.
    auto* view = report.findChild<platform::GridView*>("Grid0");
    ASSERT_NE(view, nullptr);
    const QString heading = "Economia por Milhão de Aves Alojadas";
    first.setTextMatrix(2, 1, heading.toStdString());
    EXPECT_GE(view->columnWidth(1), view->fontMetrics().horizontalAdvance(heading));
    ASSERT_EQ(report.SSTab1->count(), 2);
    EXPECT_EQ(report.SSTab1->tabText(1), "Nutrient Restrict.");

    // The tabs' titles, the note, the target weight and the caption follow the language and come
    // back; the tab open stays open.
    struct Words {
        const char* title;
        const char* tab;
        const char* note;
        const char* target;
    };
    const Words english{"Optimization Report", "Optimum", "Number of Growouts run to find Optimum was 812",
                        "Target Wt. 2.5"};
    const Words portuguese{"Relatório de Otimização", "Ótimo",
                           "O número de criações executadas para achar o ótimo foi 812", "Peso Meta 2.5"};
    report.SSTab1->setCurrentIndex(1);
    for (int language : {1, 0}) {
        w.switchLanguage(language);
        QApplication::processEvents();
        const Words& shown = language == 1 ? portuguese : english;
        EXPECT_EQ(report.windowTitle().toStdString(), shown.title) << language;
        EXPECT_EQ(report.SSTab1->tabText(0).toStdString(), shown.tab) << language;
        const auto* note = report.SSTab1->widget(0)->findChild<QLabel*>();
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->text().startsWith(shown.note)) << note->text().toStdString();
        EXPECT_EQ(report.TextTargetWt->text().toStdString(), shown.target) << language;
        EXPECT_EQ(first.textMatrix(0, 1), s.model->Lingafranca(language, kTextValueOfSingleChange));
        EXPECT_EQ(report.SSTab1->currentIndex(), 1);
        EXPECT_TRUE(report.captionMisses().empty()) << ::testing::PrintToString(report.captionMisses());
    }
    report.SSTab1->setCurrentIndex(1);
    report.Command1->click();
    EXPECT_EQ(w.clipboard().text(), "\t\n\tLysine");
    PrintSetup* print = report.CmdPrint_Click();
    EXPECT_NE(print->document().plainText().find("Lysine"), std::string::npos);
    EXPECT_EQ(print->document().plainText().find("1.95"), std::string::npos);
    print->close();

    // Back to a text: the tabs stay for "Show Opt Report".
    report.showText("Restriction savings", "Diet 1\n", false);
    EXPECT_FALSE(report.Text1->isHidden());
    EXPECT_FALSE(report.Command2->isHidden());
    EXPECT_EQ(report.windowTitle(), "Restriction savings");
    // Each face shows under its own caption.
    report.Command2->click();
    EXPECT_FALSE(report.SSTab1->isHidden());
    EXPECT_EQ(report.windowTitle().toStdString(), english.title);
    report.Command5->click();
    EXPECT_EQ(report.windowTitle(), "Restriction savings");
    report.close();
}

}  // namespace
}  // namespace avistrel::ui
