// "Plot Current Feed" through the main window on the demo location: the scan runs behind the
// button, the diets and the window's boxes are as before, the outcome grid plot opens on the scan's
// outcomes and shows its chart of cost against feed conversion.
#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTextEdit>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/main_window/response_scan.h"
#include "platform/qt/grid_view.h"
#include "support/fresh_install.h"
#include "support/typing.h"
#include "ui/main_window/main_window.h"
#include "ui/print/print_setup.h"
#include "ui/reports/grid_plot_window.h"
#include "ui/reports/intake_plot_window.h"
#include "ui/reports/plot_range_window.h"
#include "ui/reports/report_commands.h"
#include "ui/reports/report_window.h"
#include "ui/reports/response_plot_commands.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

double energyPerFactorUnitOf(const DataModel& m) { return core::energyPerFactorUnit(m.Units(0)); }

TEST(GridPlotWindowTest, PlotCurrentFeedScansAndShowsTheGridAndTheChart) {
    FreshInstall s("PlotCurrentFeed" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    DataModel& m = *s.model;
    const auto diets = m.DietTable;
    const auto restrict = m.NutRestrict;
    const QString cost = w.Text8->text();

    // The button shows on the current-flock tab; the scan asks before it starts.
    EXPECT_FALSE(w.cmdPlotFeed1->isHidden());
    EXPECT_TRUE(w.cmdPlotFeed1->isEnabled());
    s.prompter.expectYesNo("This will take a little time, ok?", true);
    w.cmdPlotFeed1->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.shown());
    EXPECT_TRUE(m.DietTable == diets);
    EXPECT_TRUE(m.NutRestrict == restrict);
    EXPECT_EQ(w.Text8->text(), cost);
    EXPECT_FALSE(w.LabelWorkPlot->isVisible());
    EXPECT_TRUE(FileExists(std::filesystem::path(m.LocationFolder) / "DemoFarmDietPlot.txt"));

    GridPlotWindow* plot = w.responsePlots->gridPlotWindow();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_TRUE(plot->captionMisses().empty()) << ::testing::PrintToString(plot->captionMisses());
    EXPECT_EQ(plot->Combo1->count(), 4);
    EXPECT_EQ(plot->Combo1->itemText(0).toStdString(), w.grids.GridCurrFeed.textMatrix(0, 1));
    // Feed conversion of diet 1: the centre is the current feed, a class mark in every cell.
    EXPECT_FALSE(plot->Gridplot->item(10, 10)->text().isEmpty());
    EXPECT_EQ(plot->Label6->text().toStdString(), "Double click a box to see all values for that point.");
    plot->Gridplot->setCurrentCell(10, 12);

    // The chart: one point per feasible cell, the axes as the rules set them.
    plot->Combo1->setCurrentIndex(1);
    plot->Option1[core::kPlotChart]->click();
    EXPECT_TRUE(plot->Chart2D2->isVisible());
    EXPECT_FALSE(plot->Gridplot->isVisible());
    QChart* chart = plot->Chart2D2->chart();
    ASSERT_EQ(chart->series().size(), 1);
    auto* series = qobject_cast<QScatterSeries*>(chart->series().front());
    ASSERT_NE(series, nullptr);
    const core::PlotChart& expected = plot->chart();
    EXPECT_EQ(series->count(), static_cast<int>(expected.points.size()));
    EXPECT_EQ(series->count(), 441 - expected.infeasible);
    auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).front());
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    ASSERT_TRUE(x && y);
    EXPECT_DOUBLE_EQ(x->min(), expected.xMin);
    EXPECT_DOUBLE_EQ(x->max(), expected.xMax);
    EXPECT_DOUBLE_EQ(y->min(), expected.yMin);
    EXPECT_DOUBLE_EQ(y->max(), expected.yMax);
    EXPECT_LE(x->min(), m.ScanResults(1, 2, 10, 10));
    EXPECT_GE(y->max(), m.ScanResults(3, 2, 10, 10));
    EXPECT_TRUE(chart->title().startsWith("Cost and Feed Conversion in Diet  2"));
    if (const char* shot = std::getenv("AVISTREL_SHOTS")) {
        plot->grab().save(QString(shot) + "/grid_plot_chart.png");
    }

    // A language switch and back re-captions the window and keeps the heading of the graph shown.
    const QString heading = plot->Label5->text();
    w.switchLanguage(1);
    w.switchLanguage(0);
    EXPECT_EQ(plot->Label5->text(), heading);

    // Back to the grid; a cell's outcomes on double-click.
    plot->Option1[core::kPlotCost]->click();
    EXPECT_TRUE(plot->Gridplot->isVisible());
    if (const char* shot = std::getenv("AVISTREL_SHOTS")) plot->grab().save(QString(shot) + "/grid_plot.png");
    const std::size_t before = s.prompter.shown().size();
    plot->Gridplot_DblClick(10, 10);
    ASSERT_EQ(s.prompter.shown().size(), before + 1);
    EXPECT_NE(s.prompter.shown().back().find("   Cost = "), std::string::npos);
}

TEST(GridPlotWindowTest, PlotRangesSavedFromTheMenuSetTheNextScan) {
    FreshInstall s("PlotRanges" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const DataModel& m = *s.model;

    w.PlotRange->trigger();
    PlotRangeWindow* ranges = w.responsePlots->plotRangeWindow();
    ASSERT_NE(ranges, nullptr);
    EXPECT_TRUE(ranges->isVisible());
    const core::Grid& g = ranges->ranges.GridPlot;
    EXPECT_EQ(g.textMatrix(1, 3), w.grids.GridCurrFeed.textMatrix(4, 1));
    EXPECT_TRUE(testing::editCell(ranges->GridPlot, 1, 1, "5"));
    const double energy = w.grids.GridCurrFeed.valueMatrix(4, 1);
    EXPECT_EQ(g.textMatrix(2, 3), FormatSig4(energy - 100 * energyPerFactorUnitOf(m)));
    if (const char* shot = std::getenv("AVISTREL_SHOTS"))
        ranges->grab().save(QString(shot) + "/plot_ranges.png");
    ranges->Command1->click();

    // The next scan asks, and steps 10 kcal per column.
    s.prompter.expectYesNo("This will take a little time, ok?", true);
    s.prompter.expectYesNo("Adjusted Values Exist, do you want to use them? ", true);
    w.cmdPlotFeed1->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.shown());
    EXPECT_DOUBLE_EQ(m.WorkValues(0), 10 * energyPerFactorUnitOf(m));
    EXPECT_NEAR(m.ScanLevels(1, 20, 1) - m.ScanLevels(1, 0, 1), 200 * energyPerFactorUnitOf(m), 1e-9);
}

TEST(GridPlotWindowTest, FeedIntakeEffectOpensThePlotRangesForTheFeedIntakeStudy) {
    FreshInstall s("FeedIntake" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    const DataModel& m = *s.model;
    EXPECT_TRUE(w.cmdPlotFeed->isEnabled());
    EXPECT_FALSE(w.cmdPlotFeed->isHidden());

    // Before a Current Calc there is no cost per bird: the study is chosen, nothing opens, and the
    // user is told why.
    s.prompter.expectMessage("Run the Current Calc first");
    w.cmdPlotFeed->click();
    EXPECT_EQ(w.responsePlots->plotRangeWindow(), nullptr);
    EXPECT_EQ(s.workspace.flockValues().PlotMode, core::kFeedIntakePlotMode);

    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    w.cmdPlotFeed->click();
    PlotRangeWindow* ranges = w.responsePlots->plotRangeWindow();
    ASSERT_NE(ranges, nullptr);
    EXPECT_TRUE(ranges->isVisible());
    EXPECT_TRUE(ranges->RichTextBox1->toPlainText().contains("[Feed Intake Effect]"));
    // The explanation follows the language and names the button as it reads.
    w.switchLanguage(1);
    const QString portuguese = ranges->RichTextBox1->toPlainText();
    EXPECT_TRUE(portuguese.contains(QString("[%1]").arg(w.cmdPlotFeed->text()))) << portuguese.toStdString();
    EXPECT_FALSE(portuguese.contains("When you click")) << portuguese.toStdString();
    w.switchLanguage(0);
    EXPECT_TRUE(ranges->RichTextBox1->toPlainText().contains("[Feed Intake Effect]"));
    const core::Grid& g = ranges->ranges.GridPlot;
    ASSERT_EQ(g.rows(), 10);
    EXPECT_EQ(ranges->GridPlot->model()->rowCount(), 9);  // below the diets' header row
    const core::Grid& feed = w.grids.GridCurrFeed;
    for (int d = 1; d <= m.DietCount; ++d) EXPECT_EQ(g.textMatrix(7, d + 2), feed.textMatrix(3, d));
    const double amount = feed.valueMatrix(3, 2);
    ASSERT_GT(amount, 0);
    EXPECT_EQ(g.textMatrix(9, 4), FormatSig4(amount * 1.5));

    // A feed factor typed shows its range at once, and the explanation tells it; ReCalc takes it too.
    const auto feedFactorTold = [&](const char* factor) {
        return ranges->RichTextBox1->toPlainText().contains(
            QString("plus or minus %1 percent (the Feed Intake").arg(factor));
    };
    EXPECT_TRUE(feedFactorTold("50"));
    EXPECT_TRUE(testing::editCell(ranges->GridPlot, 7, 1, "20"));
    EXPECT_EQ(g.textMatrix(8, 4), FormatSig3(amount * 0.8));
    EXPECT_TRUE(feedFactorTold("20"));
    ranges->ranges.GridPlot.setTextMatrix(7, 1, "10");
    ranges->Command2->click();
    EXPECT_EQ(g.textMatrix(9, 4), FormatSig4(amount * 1.1));
    EXPECT_TRUE(feedFactorTold("10"));
    if (const char* shot = std::getenv("AVISTREL_SHOTS"))
        ranges->grab().save(QString(shot) + "/plot_ranges_feed_intake.png");

    // Save keeps the energy and lysine factors where the scan reads them.
    ranges->Command1->click();
    const auto lines = readTextLines(s.program / "plotdat.dat");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], " 10 ");

    // The test tab ends the study: the plot ranges menu opens on the diet plot's rows.
    w.SSTab1->setTabEnabled(core::kTestTab, true);
    w.SSTab1->setCurrentIndex(core::kTestTab);
    EXPECT_EQ(s.workspace.flockValues().PlotMode, 1);
    s.prompter.expectYesNo("Adjusted Values Exist, do you want to use them? ", true);
    w.PlotRange->trigger();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.shown());
    EXPECT_EQ(g.rows(), 7);
    EXPECT_EQ(g.textMatrix(1, 0), "Energy Factor");
    EXPECT_FALSE(ranges->RichTextBox1->toPlainText().contains("Feed Weight"));
}

TEST(GridPlotWindowTest, PlotDailyShowsIntakePerGainOfTheLastGrowout) {
    FreshInstall s("PlotDaily" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const DataModel& m = *s.model;

    w.CmdPlot1->click();
    IntakePlotWindow* plot = w.responsePlots->intakePlotWindow();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_EQ(plot->Combo1->count(), m.NutCount);
    const int lysine = plot->Combo1->findText(QString::fromStdString(m.NutName(6)));
    ASSERT_GT(lysine, 0);
    plot->Combo1->setCurrentIndex(lysine);
    plot->Combo1_Click();
    auto* series = qobject_cast<QLineSeries*>(plot->Chart2D1->chart()->series().front());
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->count(), static_cast<int>(std::floor(m.FinalAge - 1)));
    const int s0 = m.FlockSex;
    EXPECT_NEAR(series->at(2).y(),
                m.FeedIntake(s0, 3) * 10 * m.DietTable(1, 5) / (m.BodyWeight(s0, 3) - m.BodyWeight(s0, 2)),
                1e-9);
    plot->Command1->click();
    EXPECT_TRUE(plot->Grid1->isVisible());
    EXPECT_EQ(plot->plot.Grid1.rows(), m.DietCount + 3);
    // The calcium and phosphorus advice for the same flock, one message.
    const std::size_t before = s.prompter.shown().size();
    w.CommandCaP->click();
    ASSERT_EQ(s.prompter.shown().size(), before + 1);
    EXPECT_TRUE(s.prompter.shown().back().starts_with("The suggested Calcium and Avail. Phosphorus"));

    QApplication::processEvents();  // the chart lays its new series out
    if (const char* shot = std::getenv("AVISTREL_SHOTS"))
        plot->grab().save(QString(shot) + "/intake_plot.png");
}

// The numbers on a chart's axes, as the chart shows them once laid out.
QStringList axisNumbers(QChartView* view) {
    view->resize(640, 420);
    // The axes drawn before go as the program's event loop would let them go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    view->grab();  // lays the chart out and paints it as the screen would
    const QRegularExpression number("^-?[0-9][0-9.,]*$");
    QStringList out;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible()) continue;
        QString text;
        if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item)) text = rich->toPlainText();
        if (auto* plain = dynamic_cast<QGraphicsSimpleTextItem*>(item)) text = plain->text();
        if (number.match(text).hasMatch()) out << text;
    }
    return out;
}

// Both charts write their axes' numbers as the grids write numbers: the separator of the program's
// decimal-comma setting, whatever the desktop's locale, and no thousands marks.
TEST(GridPlotWindowTest, ChartAxesWriteNumbersAsTheGrids) {
    FreshInstall s("ChartNumbers" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    DataModel& m = *s.model;
    s.prompter.expectYesNo("This will take a little time, ok?", true);
    w.cmdPlotFeed1->click();
    GridPlotWindow* outcomes = w.responsePlots->gridPlotWindow();
    ASSERT_NE(outcomes, nullptr);
    w.CmdPlot1->click();
    IntakePlotWindow* intake = w.responsePlots->intakePlotWindow();
    ASSERT_NE(intake, nullptr);
    const int lysine = intake->Combo1->findText(QString::fromStdString(m.NutName(6)));
    ASSERT_GT(lysine, 0);

    const QLocale desktop;
    const struct {
        QLocale locale;
        int decimalComma;
        QChar separator, other;
    } cases[] = {
        {QLocale(QLocale::Portuguese, QLocale::Brazil), 1, ',', '.'},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), 0, '.', ','},
        {QLocale(QLocale::English, QLocale::UnitedStates), 0, '.', ','},
        {QLocale(QLocale::English, QLocale::UnitedStates), 1, ',', '.'},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        m.DecimalComma = c.decimalComma;
        const std::string name = c.locale.name().toStdString() + " comma " + std::to_string(c.decimalComma);

        intake->Combo1->setCurrentIndex(lysine);
        intake->Combo1_Click();
        outcomes->Option1[core::kPlotCost]->click();
        outcomes->Option1[core::kPlotChart]->click();
        for (QChartView* view : {intake->Chart2D1, outcomes->Chart2D2}) {
            const QStringList numbers = axisNumbers(view);
            ASSERT_FALSE(numbers.isEmpty()) << name;
            bool fraction = false;
            for (const QString& n : numbers) {
                EXPECT_FALSE(n.contains(c.other)) << name << ": " << n.toStdString();
                fraction = fraction || n.contains(c.separator);
            }
            EXPECT_TRUE(fraction) << name << ": " << numbers.join(' ').toStdString();
        }
        // The days under the intake chart, whole numbers.
        const QStringList days = axisNumbers(intake->Chart2D1);
        const auto whole = std::count_if(
            days.begin(), days.end(), [](const QString& n) { return !n.contains(',') && !n.contains('.'); });
        EXPECT_GE(whole, 3) << name << ": " << days.join(' ').toStdString();
    }
    QLocale::setDefault(desktop);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.shown());
}

// The plots, the plot ranges and the print window read in the language chosen while they are open:
// their captions, lists, grid headings and the texts they compose, and in English again after.
TEST(GridPlotWindowTest, PlotWindowsReadInTheLanguageChosen) {
    FreshInstall s("PlotLanguage" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    DataModel& m = *s.model;
    s.prompter.expectYesNo("This will take a little time, ok?", true);
    w.cmdPlotFeed1->click();
    GridPlotWindow* outcomes = w.responsePlots->gridPlotWindow();
    ASSERT_NE(outcomes, nullptr);
    outcomes->ComboCarcass->setCurrentIndex(0);
    outcomes->ComboCarcass_Click();
    w.CmdPlot1->click();
    IntakePlotWindow* intake = w.responsePlots->intakePlotWindow();
    ASSERT_NE(intake, nullptr);
    w.responsePlots->PlotRange_Click();
    PlotRangeWindow* ranges = w.responsePlots->plotRangeWindow();
    ASSERT_NE(ranges, nullptr);
    w.CMDReport->click();
    PrintSetup* print = w.reportCommands->reportWindow().CmdPrint_Click();
    ASSERT_NE(print, nullptr);
    const int diets = m.DietCount;

    // What each shows, and the text of the language table it must show.
    const std::vector<std::pair<std::function<QString()>, int>> shown = {
        {[&] { return outcomes->Label1->text(); }, kTextSelectDietToDisplay},
        {[&] { return outcomes->Option1[core::kPlotCarcass]->text(); }, kTextCarcassPartWts},
        {[&] { return outcomes->CheckBest->text(); }, kTextShowLowKestovarnAndCost},
        {[&] { return outcomes->ComboCarcass->itemText(0); }, kTextBreastMeat},
        {[&] { return outcomes->Label2->text().section('\n', -1); }, kTextBlackMeansInfeasible},
        {[&] { return intake->Label1->text(); }, kTextIntakePerGainNote},
        {[&] { return intake->Command1->text(); }, kTextEqualizeIntake},
        {[&] { return intake->Combo1->itemText(0); }, kTextDailyCost},
        {[&] { return ranges->Command1->text(); }, kTextSave},
        {[&] { return QString::fromStdString(ranges->ranges.GridPlot.textMatrix(1, 0)); }, kTextEnergyFactor},
        {[&] { return QString::fromStdString(ranges->ranges.GridPlot.textMatrix(2, 2)); }, kTextMinEnergy},
        {[&] { return print->cmbBorders->itemText(2); }, kTextBorderTopAndSide},
        {[&] { return QString::fromStdString(w.grids.Gridformula.textMatrix(0, diets + 4)); },
         kTextCostPerBirdHeading},
    };
    const auto expectAll = [&](int language) {
        for (const auto& [text, id] : shown)
            EXPECT_EQ(text().toStdString(), m.Lingafranca(language, id))
                << "text " << id << " in " << language;
    };
    expectAll(0);
    const std::string legend = outcomes->Label2->text().toStdString();
    const QString rangeValue = QString::fromStdString(ranges->ranges.GridPlot.textMatrix(2, 3));
    w.switchLanguage(1);
    QApplication::processEvents();
    expectAll(1);
    EXPECT_NE(outcomes->Label2->text().toStdString(), legend) << "the legend is composed again";
    EXPECT_EQ(outcomes->ComboCarcass->currentIndex(), 0) << "the part chosen stays";
    EXPECT_EQ(QString::fromStdString(ranges->ranges.GridPlot.textMatrix(2, 3)), rangeValue) << "values stay";
    if (const char* shot = std::getenv("AVISTREL_SHOTS"))
        outcomes->grab().save(QString(shot) + "/grid_plot_pt.png");
    w.switchLanguage(0);
    QApplication::processEvents();
    expectAll(0);
    EXPECT_EQ(outcomes->Label2->text().toStdString(), legend);
    print->close();
}

TEST(GridPlotWindowTest, CalorieScanAndGrowthSweepFromTheMainWindow) {
    FreshInstall s("CalorieScan" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const DataModel& m = *s.model;
    const QString cost = w.Text8->text();
    EXPECT_TRUE(w.LeastCost->isEnabled());
    const std::size_t before = s.prompter.shown().size();
    w.LeastCost->trigger();
    const std::filesystem::path log = std::filesystem::path(m.LocationFolder) / "LCCalorie.txt";
    EXPECT_TRUE(FileExists(log));
    EXPECT_EQ(w.Text8->text(), cost);

    // When it ends the scan says where its log is and, for each diet, the step of lowest cost per
    // bird: the lowest cost of that diet's lines in the log, with its energy and step.
    ASSERT_EQ(s.prompter.shown().size(), before + 1) << ::testing::PrintToString(s.prompter.shown());
    const std::string said = s.prompter.shown().back();
    EXPECT_TRUE(said.starts_with("The least-cost calorie scan is written to " + log.string() + ".")) << said;
    struct Lowest {
        double cost = 1e300;
        std::string line;
    };
    std::map<int, Lowest> lowest;
    for (const std::string& line : readTextLines(log)) {
        std::istringstream in(line);
        std::string diet, step, energy, name, weight, feedGain, age, perBird;
        if (!(in >> diet >> step >> energy >> name >> weight >> feedGain >> age >> perBird)) continue;
        const double c = TextToDouble(perBird);
        Lowest& low = lowest[std::stoi(diet)];
        if (c < low.cost) {
            low.cost = c;
            low.line = "Diet " + diet + ": the lowest cost per bird, " + perBird + ", at an energy of " +
                       energy + " (step " + step + ").";
        }
    }
    ASSERT_EQ(static_cast<int>(lowest.size()), m.DietCount);
    for (const auto& [diet, low] : lowest) EXPECT_NE(said.find("\n" + low.line), std::string::npos) << said;
    ASSERT_FALSE(w.cmdAA->isHidden());
    ASSERT_TRUE(w.cmdAA->isEnabled());
    w.cmdAA->click();
    // The sweep's two header lines and its 11 x 11 growouts, and a message naming the file.
    const std::filesystem::path gomp = std::filesystem::path(m.LocationFolder) / "Gomp.txt";
    ASSERT_EQ(s.prompter.shown().size(), before + 2) << ::testing::PrintToString(s.prompter.shown());
    EXPECT_EQ(s.prompter.shown().back(),
              "The growth sweep is done: the age and feed-to-gain at each of its 121 "
              "growth and maintenance factors are in " +
                  gomp.string() + ".");
    ASSERT_TRUE(FileExists(gomp));
    EXPECT_EQ(readTextLines(gomp).size(), 123u);
}

}  // namespace
}  // namespace avistrel::ui
