// A split of the flock set in the flock definition and kept with OK, walked through the main window:
// the notice shows it, Current Calc sells the females first, the window opened again shows it as
// kept, and the program started again on the same folder holds it and gives the same figures. A
// thinning weight typed in any weight unit, kept and saved, comes back as typed.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTabWidget>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/text_file.h"
#include "core/data/units.h"
#include "core/flock/flock_definition.h"
#include "core/workspace/main_form.h"
#include "platform/qt/window_opening.h"
#include "support/cell_edit.h"
#include "support/fresh_install.h"
#include "support/restart.h"
#include "ui/flock/flock_definition_window.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/requirements/requirements_commands.h"
#include "ui/requirements/units_window.h"

namespace avistrel::ui {
namespace flock_plan_roads {

using testing::currentCalcOnItsDiets;
using testing::FreshInstall;
using testing::Restart;

// The flock definition as its menu item opens it, on the tab given.
FlockDefinitionWindow& openFlockDefinition(MainWindow& w, bool densityTab) {
    (densityTab ? w.FlockDensity : w.SplitThin)->trigger();
    FlockDefinitionWindow* window = platform::openWindowOf<FlockDefinitionWindow>();
    EXPECT_NE(window, nullptr);
    return *window;
}

// What the window shows of a Current Calc, and the ages the flock is sold at.
std::vector<std::string> figures(MainWindow& w) {
    std::vector<std::string> r;
    for (QLineEdit* box : {w.textCurrLivewt, w.TextCurrFG, w.Text8, w.TextCostperTon, w.TextProfitperBird})
        r.push_back(box->objectName().toStdString() + "=" + box->text().toStdString());
    const DataModel& m = w.model();
    for (int k = 1; k <= 2; ++k) r.push_back("sale " + std::to_string(k) + " at " + std::to_string(m.FlockTarget(k)));
    return r;
}

struct Road {
    const char* name;
    bool thinnedBefore;  // three catches of 30 % kept before the split
    bool okOnDensityTab;
};

class SplitKept : public ::testing::TestWithParam<Road> {};

TEST_P(SplitKept, ASplitKeptWithOkIsTheFlocksInTheWindowInCurrentCalcAndAfterARestart) {
    const Road& road = GetParam();
    FreshInstall s(std::string("split_") + road.name);
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    ASSERT_NO_FATAL_FAILURE(s.choose("DemoFarm"));
    // A split is for a mixed flock.
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.ComboCurrSex->setCurrentIndex(kMixed);
    emit w.ComboCurrSex->activated(kMixed);
    ASSERT_EQ(m.FlockSex, kMixed);
    ASSERT_NO_FATAL_FAILURE(currentCalcOnItsDiets(w, s.prompter));
    const std::vector<std::string> whole = figures(w);

    if (road.thinnedBefore) {
        FlockDefinitionWindow& window = openFlockDefinition(w, false);
        window.optThinType[core::kThinFlock]->click();
        window.cmbNumThinnings->setCurrentIndex(2);
        window.cmbNumThinnings_Click(2);
        const char* cells[3][3] = {{"1.6", "30", "50"}, {"2.0", "30", "50"}, {"2.4", "30", "50"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) ASSERT_TRUE(avistrel::testing::editCell(window.vsFlexgrid1, r + 1, c, cells[r][c]));
        window.cmdOK->click();
        ASSERT_EQ(m.ThinType, core::kThinFlock);
    }

    {
        FlockDefinitionWindow& window = openFlockDefinition(w, false);
        window.optThinType[core::kSplitFlock]->click();
        window.txtSplitAge->setText("2.0");
        if (road.okOnDensityTab) window.SSTab1->setCurrentIndex(1);
        window.cmdOK->click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(m.ThinType, core::kSplitFlock);
    EXPECT_EQ(m.NumThin, 1);
    EXPECT_DOUBLE_EQ(m.ThinPlan(1, 0), 50);
    EXPECT_DOUBLE_EQ(m.ThinLiveWt(1, kMixed), 2.0);
    EXPECT_FALSE(w.LabelThin->isHidden());
    EXPECT_TRUE(FileExists(s.program / "DemoFarm.thn"));

    ASSERT_NO_FATAL_FAILURE(currentCalcOnItsDiets(w, s.prompter));
    const std::vector<std::string> split = figures(w);
    EXPECT_NE(split, whole);
    EXPECT_GT(m.FlockTarget(1), 0);
    EXPECT_LT(m.FlockTarget(1), m.FlockTarget(2));

    // Opened again, the window shows the split as kept, and OK on either tab keeps it as it is.
    for (const bool densityTab : {false, true}) {
        FlockDefinitionWindow& window = openFlockDefinition(w, densityTab);
        EXPECT_TRUE(window.optThinType[core::kSplitFlock]->isChecked());
        EXPECT_EQ(window.txtSplitAge->text().toStdString(), "2.000");
        window.cmdOK->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(m.ThinType, core::kSplitFlock);
    }

    // The mixed flock is kept with the location's settings.
    s.prompter.expectYesNo("Save to DemoFarm?", true);
    w.CommandSaveCurr->click();
    ASSERT_NO_FATAL_FAILURE(currentCalcOnItsDiets(w, s.prompter));
    const std::vector<std::string> saved = figures(w);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());

    Restart again(s.program);
    ASSERT_NO_FATAL_FAILURE(again.choose("DemoFarm"));
    const DataModel& a = again.workspace.model();
    EXPECT_EQ(a.ThinType, core::kSplitFlock);
    EXPECT_EQ(a.NumThin, 1);
    EXPECT_DOUBLE_EQ(a.ThinPlan(1, 0), 50);
    EXPECT_DOUBLE_EQ(a.ThinPlan(1, 2), 100);
    EXPECT_DOUBLE_EQ(a.ThinLiveWt(1, kMixed), 2.0);
    EXPECT_FALSE(again.window->LabelThin->isHidden());
    ASSERT_NO_FATAL_FAILURE(currentCalcOnItsDiets(*again.window, again.prompter));
    EXPECT_EQ(figures(*again.window), saved) << ::testing::PrintToString(again.prompter.shown());
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
}

INSTANTIATE_TEST_SUITE_P(FlockPlanRoads, SplitKept,
                         ::testing::Values(Road{"ok_on_its_tab", false, false}, Road{"ok_on_density_tab", false, true},
                                           Road{"after_three_catches", true, false},
                                           Road{"after_three_catches_ok_on_density_tab", true, true}),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// The weight unit chosen in the units window, with OK.
void chooseWeightUnit(MainWindow& w, int unit) {
    if (w.model().Units(1) == unit) return;
    w.EnAAPr->trigger();
    UnitsWindow* units = w.requirementsCommands->unitsWindow();
    ASSERT_NE(units, nullptr);
    units->Combo1->setCurrentIndex(unit);
    units->OKButton->click();
    ASSERT_EQ(w.model().Units(1), unit);
}

constexpr int kKg = 0;
constexpr int kLb = 1;
constexpr int kG = 2;

struct TypedWeight {
    const char* name;
    int typedIn;       // the weight unit in force when the weight is typed
    const char* typed;  // the thinning weight, as typed in that unit
    int savedIn;       // the weight unit in force at Save All Current
};

void PrintTo(const TypedWeight& road, std::ostream* os) { *os << road.name; }

class ThinningWeightTyped : public ::testing::TestWithParam<TypedWeight> {};

// One thinning typed and kept with OK, another weight unit chosen, Save All Current: the program
// started again holds the weight the session holds, which is the weight typed (to the last digits of
// a double, where the unit's conversion does not come back to the very same one), shows it as the
// session's window shows it, keeps it through OK and grows the flock to the same figures.
TEST_P(ThinningWeightTyped, ComesBackAsTypedAfterASaveAndARestart) {
    const TypedWeight& road = GetParam();
    FreshInstall s(std::string("thin_weight_") + road.name);
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    ASSERT_NO_FATAL_FAILURE(s.choose("DemoFarm"));
    ASSERT_NO_FATAL_FAILURE(chooseWeightUnit(w, road.typedIn));
    const double kg = ConvertWeight(m, 1, std::stod(road.typed));
    const auto asTyped = [kg](double held) { return std::fabs(held - kg) <= 1e-12 * kg; };
    {
        FlockDefinitionWindow& window = openFlockDefinition(w, false);
        window.optThinType[core::kThinFlock]->click();
        window.cmbNumThinnings->setCurrentIndex(0);
        window.cmbNumThinnings_Click(0);
        const char* cells[3] = {road.typed, "20", "50"};
        for (int c = 0; c < 3; ++c) ASSERT_TRUE(avistrel::testing::editCell(window.vsFlexgrid1, 1, c, cells[c]));
        window.cmdOK->click();
        ASSERT_FALSE(window.isVisible()) << ::testing::PrintToString(s.prompter.shown());
    }
    ASSERT_EQ(m.ThinType, core::kThinFlock);
    ASSERT_TRUE(asTyped(m.ThinLiveWt(1, kMixed))) << m.ThinLiveWt(1, kMixed);

    ASSERT_NO_FATAL_FAILURE(chooseWeightUnit(w, road.savedIn));
    EXPECT_TRUE(asTyped(m.ThinLiveWt(1, kMixed))) << "the flock keeps kilograms";
    s.prompter.expectYesNo("Save to DemoFarm?", true);
    w.CommandSaveCurr->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    ASSERT_NO_FATAL_FAILURE(currentCalcOnItsDiets(w, s.prompter));
    const std::vector<std::string> saved = figures(w);
    const double held = m.ThinLiveWt(1, kMixed);
    EXPECT_TRUE(asTyped(held)) << held;
    std::string shown;
    {
        FlockDefinitionWindow& window = openFlockDefinition(w, false);
        shown = window.thinning.vsFlexgrid1.textMatrix(1, 0);
        window.CmdCancel->click();
    }

    Restart again(s.program);
    ASSERT_NO_FATAL_FAILURE(again.choose("DemoFarm"));
    const DataModel& a = again.workspace.model();
    EXPECT_EQ(a.Units(1), road.savedIn);
    EXPECT_EQ(a.ThinType, core::kThinFlock);
    EXPECT_EQ(a.NumThin, 1);
    for (int sex = kMixed; sex <= kFemales; ++sex) EXPECT_EQ(a.ThinLiveWt(1, sex), held) << sex;
    EXPECT_EQ(a.ThinPlan(1, 0), 20);
    {
        // The window shows the weight as the session's did; OK with it untouched keeps it as held,
        // not as its rounded text reads.
        FlockDefinitionWindow& window = openFlockDefinition(*again.window, false);
        EXPECT_EQ(window.thinning.vsFlexgrid1.textMatrix(1, 0), shown);
        window.cmdOK->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(a.ThinLiveWt(1, kMixed), held);
    }
    ASSERT_NO_FATAL_FAILURE(currentCalcOnItsDiets(*again.window, again.prompter));
    EXPECT_EQ(figures(*again.window), saved) << ::testing::PrintToString(again.prompter.shown());
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
}

INSTANTIATE_TEST_SUITE_P(
    FlockPlanRoads, ThinningWeightTyped,
    ::testing::Values(TypedWeight{"kg_more_digits_than_shown", kKg, "2.3456", kKg},
                      TypedWeight{"a_few_grams_saved_in_lb", kG, "1.8", kLb},
                      TypedWeight{"a_few_grams_typed_in_kg_saved_in_g", kKg, "0.0018", kG},
                      TypedWeight{"lb_kept_in_lb", kLb, "4.5", kLb},
                      TypedWeight{"lb_saved_in_kg", kLb, "4.35", kKg},
                      TypedWeight{"a_large_weight_in_g_saved_in_kg", kG, "2765.4", kKg}),
    [](const ::testing::TestParamInfo<TypedWeight>& info) { return std::string(info.param.name); });

}  // namespace flock_plan_roads
}  // namespace avistrel::ui
