// A kind of figure keeps one number of digits, whichever road shows it: the weight of the flock, its
// cost per bird, a stocking density and the calibration's growth numbers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <map>
#include <string>
#include <vector>

#include "core/data/number_text.h"
#include "core/flock/stocking_density.h"
#include "core/main_window/run_calibration.h"
#include "support/fresh_install.h"
#include "ui/flock/flock_commands.h"
#include "ui/flock/flock_definition_window.h"
#include "ui/main_window/calibration_commands.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

// The digits after the decimal mark of a figure, before any unit that follows it.
int decimals(const std::string& figure) {
    const std::size_t start = figure.find_first_not_of(' ');
    std::size_t end = figure.find(' ', start == std::string::npos ? 0 : start);
    if (end == std::string::npos) end = figure.size();
    const std::string number = figure.substr(start == std::string::npos ? 0 : start, end - start);
    const std::size_t mark = number.find_last_of(".,");
    return mark == std::string::npos ? 0 : static_cast<int>(number.size() - mark - 1);
}

FlockDefinitionWindow& flockDefinition(MainWindow& w, int tab) {
    w.flockCommands->openFlockDefinition(tab);
    auto* window = w.findChild<FlockDefinitionWindow*>();
    EXPECT_NE(window, nullptr);
    return *window;
}

TEST(FigureDigitsTest, EachKindOfFigureKeepsItsDigitsOnEveryRoad) {
    FreshInstall s("figure_digits_" + std::to_string(getpid()));
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    struct Shown {
        std::string kind, road, figure;
    };
    std::vector<Shown> shown;

    s.choose("DemoFarm");
    shown.push_back({"live weight", "the location chosen", w.textCurrLivewt->text().toStdString()});
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    shown.push_back({"live weight", "Current Calc", w.textCurrLivewt->text().toStdString()});
    shown.push_back({"cost per bird", "Current Calc", w.Text8->text().toStdString()});

    // One thinning at 2.0 kg of 20 % of the birds, all males.
    {
        FlockDefinitionWindow& plan = flockDefinition(w, 0);
        plan.optThinType[core::kThinFlock]->click();
        plan.cmbNumThinnings->setCurrentIndex(0);
        plan.cmbNumThinnings_Click(0);
        plan.thinning.vsFlexgrid1.setTextMatrix(1, 0, "2.0");
        plan.thinning.vsFlexgrid1.setTextMatrix(1, 1, "20");
        plan.thinning.vsFlexgrid1.setTextMatrix(1, 2, "100");
        emit plan.vsFlexgrid1->afterEdit(1, 1);
        s.prompter.forget();
        plan.cmdOK->click();
    }
    ASSERT_EQ(m.ThinType, core::kThinFlock);
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed()) << ::testing::PrintToString(s.prompter.shown());
    shown.push_back({"cost per bird", "a thinned flock's Current Calc", w.Text8->text().toStdString()});

    // The density sweep from 8 birds per square metre: 6 to 10, below and above ten alike.
    {
        FlockDefinitionWindow& density = flockDefinition(w, 1);
        density.txtBirdNo->setText("8");
        density.txtDaysOpen->setText("10");
        density.txtBVal->setText("2.5");
        density.TextAddcost->setText("0.1");
        density.TextNoBirds->setText("1");
        s.prompter.forget();
        density.Evaluate->click();
        for (int k = 0; k < core::kDensitySweepSize; ++k)
            shown.push_back({"density", "sweep row " + std::to_string(k),
                             density.density.GridDensity.textMatrix(core::kDensityFirstSweepRow + k, 0)});
        density.CmdCancel->click();
    }

    // The growth numbers of a fit and of the calibration numbers window's boxes.
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    s.prompter.forget();
    w.Command4->click();
    ASSERT_EQ(w.calibration->lastRun().end, core::RunCalibrationEnd::Accepted)
        << ::testing::PrintToString(s.prompter.shown());
    for (int r = 1; r <= 4; ++r)
        for (int sex = kMales; sex <= kFemales; ++sex)
            shown.push_back({"growth number", "the fit's grid", w.grids.GridCalibNo.textMatrix(r, sex)});

    const std::map<std::string, int> digits = {
        {"live weight", 3}, {"cost per bird", 3}, {"density", 2}, {"growth number", 5}};
    for (const Shown& f : shown)
        EXPECT_EQ(decimals(f.figure), digits.at(f.kind)) << f.kind << " after " << f.road << ": " << f.figure;

    // Saved from the grid as shown, the fit keeps every digit it holds.
    const auto fitted = m.GrowthParam;
    const auto maintenance = m.MaintAdj;
    EXPECT_EQ(core::savegomp(m, w.grids.GridCalibNo), 10);
    EXPECT_EQ(m.GrowthParam, fitted);
    EXPECT_EQ(m.MaintAdj, maintenance);
}

}  // namespace
}  // namespace avistrel::ui
