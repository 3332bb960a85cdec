// The current flock's weekly temperatures in the unit the user works in. A first temperature typed in
// degrees F (above 50) shows every week of the grid in degrees F, as Run Calibration shows the
// calibration's; the model keeps degrees C, a value of 50 or below is still taken as degrees C and
// shown in degrees F, and Current Calc grows the flock in the temperatures held, to the last digit.
// In English and in Portuguese with the decimal comma, through the main window.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/number_text.h"
#include "core/main_window/current_calc.h"
#include "core/workspace/main_form.h"
#include "support/cell_edit.h"
#include "support/fresh_install.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

struct UnitCase {
    const char* name;
    int language;
    bool decimalComma;
};
const UnitCase kCases[] = {{"English", 0, false}, {"Portuguese", 1, true}};

double shownDegrees(const MainWindow& w, int week) {
    return TextToDouble(CommaToPoint(w.grids.GridCurrTemp.textMatrix(week, 1)));
}

TEST(WeekTemperatureUnit, TheCurrentFlocksGridShowsEveryWeekInDegreesFOnceTheUserWorksInThem) {
    for (const UnitCase& c : kCases) {
        SCOPED_TRACE(c.name);
        FreshInstall s(std::string("week_unit_") + c.name);
        MainWindow& w = *s.window;
        const DataModel& m = *s.model;
        s.runDemoCurrentCalc();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (c.language != 0) w.switchLanguage(c.language);
        s.model->DecimalComma = c.decimalComma ? 1 : 0;
        std::vector<double> held(16);
        for (int k = 1; k <= 15; ++k) held[k] = m.WeekTemp(k);
        ASSERT_EQ(shownDegrees(w, 3), held[3]) << "degrees C before any is typed in degrees F";

        // 86 degrees F for week 2: 30 degrees C held, and every other week shown in degrees F.
        ASSERT_TRUE(avistrel::testing::editCell(w.GridCurrTemp, 2, 1, "86"));
        EXPECT_EQ(m.TempFahrenheit, 1);
        EXPECT_DOUBLE_EQ(m.WeekTemp(2), 30);
        EXPECT_EQ(shownDegrees(w, 2), 86);
        for (int k = 1; k <= 15; ++k) {
            if (k == 2) continue;
            EXPECT_EQ(m.WeekTemp(k), held[k]) << k;
            EXPECT_NEAR(shownDegrees(w, k), held[k] * 9 / 5 + 32, 0.051) << k;
            const std::string shown = w.grids.GridCurrTemp.textMatrix(k, 1);
            EXPECT_EQ(shown.find(c.decimalComma ? '.' : ','), std::string::npos) << shown;
        }

        // 20 is taken as degrees C, as every temperature box takes it, and shown in degrees F.
        ASSERT_TRUE(avistrel::testing::editCell(w.GridCurrTemp, 5, 1, "20"));
        EXPECT_EQ(m.WeekTemp(5), 20);
        EXPECT_EQ(w.grids.GridCurrTemp.textMatrix(5, 1), "68");
        // A blank week takes its standard temperature, shown in degrees F too.
        ASSERT_TRUE(avistrel::testing::editCell(w.GridCurrTemp, 6, 1, ""));
        EXPECT_EQ(m.WeekTemp(6), m.WeekTempDefault(6));
        EXPECT_NEAR(shownDegrees(w, 6), m.WeekTempDefault(6) * 9 / 5 + 32, 0.051);

        // Current Calc grows the flock in the temperatures held, not in ones read back from degrees F
        // (the demo's 23 degrees of week 4 shows as 73.4, which reads back as 23.000000000000004).
        w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        w.Command1->click();
        ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed()) << ::testing::PrintToString(s.prompter.shown());
        EXPECT_DOUBLE_EQ(m.WeekTemp(2), 30);
        for (int k : {1, 3, 4, 7, 8, 15}) EXPECT_EQ(m.WeekTemp(k), held[k]) << k;
        EXPECT_EQ(m.WeekTemp(5), 20);
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    }
}

}  // namespace
}  // namespace avistrel::ui
