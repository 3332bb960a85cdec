// The figures the main window shows belong to the diets it shows: a command that replaces the diets
// takes the figures grown from the old ones away, the boxes that show results take no typing, and the
// cells of the current flock take only what a growout can use. On a desktop with a decimal point and
// one with a decimal comma.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QModelIndex>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/grid_events.h"
#include "core/workspace/main_form.h"
#include "platform/qt/grid_view.h"
#include "support/demo_desktop.h"
#include "support/fresh_install.h"
#include "support/typing.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/matrix/matrix_window.h"

namespace avistrel::ui {
namespace {

using testing::Desktop;
using testing::FreshInstall;
using testing::kDesktops;
using testing::startDemo;
using testing::typed;

// A text typed into a cell through its view, as the cell editor writes it: false when refused.
bool typeCell(platform::GridView* view, int row, int col, const std::string& text) {
    return view->model()->setData(testing::cellIndex(view, row, col), QString::fromStdString(text),
                                  Qt::EditRole);
}

bool typeDietCell(MainWindow& w, int row, int col, const std::string& text) {
    return typeCell(w.GridCurrFeed, row, col, text);
}

std::vector<std::string> figures(const MainWindow& w) {
    std::vector<std::string> r;
    for (const QLineEdit* box : {w.Text6, w.TextCurrFG, w.Text8, w.TextCostperTon})
        r.push_back(box->text().toStdString());
    return r;
}

MatrixWindow* openMatrixEditor(MainWindow& w) {
    w.CmdIng->click();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<MatrixWindow*>(top); editor && editor->isVisible()) return editor;
    return nullptr;
}

// Run LP on diets a dearer maize changed leaves no figure of the diets it replaced: the final age,
// feed conversion, cost per bird and per tonne go, and a command that needs a Current Calc of the
// diets shown says so; Current Calc grows the new diets to figures of their own. Run LP with nothing
// changed formulates the same diets and keeps the figures.
TEST(ResultsOfDietsShownTest, RunLPOnOtherDietsLeavesNoFiguresOfTheOldOnes) {
    for (const Desktop& d : kDesktops) {
        SCOPED_TRACE(d.name);
        FreshInstall s("shown_runlp");
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        startDemo(s, d);
        const std::vector<std::string> grown = figures(w);
        for (const std::string& f : grown) ASSERT_FALSE(f.empty());

        w.Command14->click();  // Run LP, nothing changed
        EXPECT_EQ(figures(w), grown);

        MatrixWindow* matrix = openMatrixEditor(w);
        ASSERT_NE(matrix, nullptr);
        ASSERT_TRUE(typeCell(matrix->GridImport, 1, 1, typed(d, "0.300")));
        matrix->Command3->click();  // Save Changes, for the session
        matrix->close();
        ASSERT_NEAR(m.IngPrice(1), 0.3, 1e-12);
        w.Command14->click();
        EXPECT_EQ(figures(w), std::vector<std::string>(4)) << ::testing::PrintToString(figures(w));
        EXPECT_FALSE(core::flockResultsShown(w.workspace().flockValues()));

        w.Command1->click();
        ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
            << ::testing::PrintToString(s.prompter.shown());
        const std::vector<std::string> again = figures(w);
        EXPECT_NE(again[2], grown[2]) << "the dearer maize costs nothing";
        for (const std::string& f : again) EXPECT_FALSE(f.empty());
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    }
}

// The boxes that show results take no typing, and nothing typed at them reaches a command; each still
// shows what the last run found.
TEST(ResultsOfDietsShownTest, TheResultBoxesAreReadOnly) {
    FreshInstall s("shown_readonly");
    MainWindow& w = *s.window;
    startDemo(s, kDesktops[0]);
    const struct {
        QLineEdit* box;
        int tab;
    } boxes[] = {
        {w.TextCurrFG, core::kCurrentFlockTab},     {w.Text8, core::kCurrentFlockTab},
        {w.TextCostperTon, core::kCurrentFlockTab}, {w.TextProfitperBird, core::kCurrentFlockTab},
        {w.Text7, core::kCalibrationTab},           {w.TextFinalAge, core::kCalibrationTab},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        w.SSTab1->setCurrentIndex(b.tab);
        const QString before = b.box->text();
        EXPECT_TRUE(b.box->isReadOnly());
        b.box->setFocus();
        for (const char* text : {"abc", "-1", "1e999"}) {
            b.box->selectAll();
            QTest::keyClicks(b.box, text);
            EXPECT_EQ(b.box->text(), before);
        }
    }
    EXPECT_EQ(w.readForm().Text8, w.Text8->text().toStdString());
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// With Given Costs the feed cost row refuses what is no number in the number format in force, and the
// cost per bird is worked out with the costs the grid shows; a number of that format is taken.
TEST(ResultsOfDietsShownTest, TheFeedCostRowRefusesWhatIsNoNumber) {
    for (const Desktop& d : kDesktops) {
        SCOPED_TRACE(d.name);
        FreshInstall s("shown_feedcost");
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        startDemo(s, d);
        w.LPCHOICE->setCurrentIndex(core::kGivenCosts);
        w.Command1->click();
        ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
            << ::testing::PrintToString(s.prompter.shown());
        const std::string price = w.grids.GridCurrFeed.textMatrix(core::kPriceRow, 1);
        const std::string cost = w.Text8->text().toStdString();
        const std::string wrongWay = d.decimalComma ? "2.8" : "2,8";
        for (const std::string& text : {std::string("abc"), wrongWay, std::string("-1")}) {
            const std::size_t told = s.prompter.shown().size();
            EXPECT_FALSE(typeDietCell(w, core::kPriceRow, 1, text)) << text;
            EXPECT_EQ(s.prompter.shown().size(), told + 1) << text;
            EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(core::kPriceRow, 1), price) << text;
        }
        w.Command1->click();
        ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed());
        EXPECT_EQ(w.Text8->text().toStdString(), cost);

        EXPECT_TRUE(typeDietCell(w, core::kPriceRow, 1, typed(d, "0.6")));
        w.Command1->click();
        ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed());
        EXPECT_DOUBLE_EQ(m.DietTable(1, 0), 0.6);
        EXPECT_EQ(s.prompter.shown().size(), 3u) << ::testing::PrintToString(s.prompter.shown());
    }
}

// The protein's range moves with its minimum: after a minimum of 0, any minimum the user types next
// is taken in one step, and the maximum follows it by the diet's width.
TEST(ResultsOfDietsShownTest, AProteinMinimumIsReachableInOneStep) {
    for (const Desktop& d : kDesktops) {
        SCOPED_TRACE(d.name);
        FreshInstall s("shown_protein");
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        startDemo(s, d);
        constexpr int kProtein = 2, kRow = kProtein + 3;
        const double width = m.DietDelta(1);
        ASSERT_GT(width, 0);
        for (const char* minimum : {"0", "30", "22.621"}) {
            EXPECT_TRUE(typeDietCell(w, kRow, 1, typed(d, minimum))) << minimum;
            EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, kProtein), TextToDouble(minimum)) << minimum;
            EXPECT_NEAR(m.NutRestrict(1, kMax, kProtein), TextToDouble(minimum) + width, 1e-9) << minimum;
        }
        w.Command14->click();  // Run LP formulates within the range the minimum took
        EXPECT_NEAR(m.NutRestrict(1, kMax, kProtein), 22.621 + width, 1e-9);
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    }
}

// A 0 typed as a week's temperature is taken, as the calibration tab's note says and the location's
// files keep it: the current flock's week grows at the standard temperature, which its cell then
// shows; the calibration's cell keeps the 0 for Run Calibration to replace.
TEST(ResultsOfDietsShownTest, ATemperatureOfZeroIsTheStandardTemperature) {
    FreshInstall s("shown_temperature");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    startDemo(s, kDesktops[0]);
    w.CheckTemp->setChecked(true);
    EXPECT_TRUE(typeCell(w.GridCurrTemp, 2, 1, "30"));
    EXPECT_DOUBLE_EQ(m.WeekTemp(2), 30);
    EXPECT_TRUE(typeCell(w.GridCurrTemp, 2, 1, "0"));
    EXPECT_DOUBLE_EQ(m.WeekTemp(2), m.WeekTempDefault(2));
    EXPECT_DOUBLE_EQ(TextToDouble(w.grids.GridCurrTemp.textMatrix(2, 1)), m.WeekTempDefault(2));
    EXPECT_FALSE(typeCell(w.GridCurrTemp, 2, 1, "3"));

    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    EXPECT_TRUE(typeCell(w.gridCalibTemp, 3, 1, "0"));
    EXPECT_EQ(TextToDouble(w.grids.gridCalibTemp.textMatrix(3, 1)), 0);
    ASSERT_EQ(s.prompter.shown().size(), 1u) << "the 3 alone is refused";
    EXPECT_EQ(s.prompter.shown()[0],
              "In Temp. (2), 3 is outside the range 5 to 113. The value stays as it was.");
}

// The age box's tip writes its example in the number format of the desktop.
TEST(ResultsOfDietsShownTest, TheAgeTipFollowsTheNumberFormat) {
    for (const Desktop& d : kDesktops) {
        SCOPED_TRACE(d.name);
        FreshInstall s("shown_tip");
        MainWindow& w = *s.window;
        startDemo(s, d);
        w.EnglishChoice->trigger();
        EXPECT_EQ(w.Text6->toolTip().toStdString(),
                  std::string("When using Flock Age as target, use a whole day like 42 not 42") +
                      (d.decimalComma ? ',' : '.') + "1");
    }
}

}  // namespace
}  // namespace avistrel::ui
