// The main window on the demo shows the same diets, numbers and captions the same way on every tab,
// in English with a decimal point and in Portuguese with a decimal comma and the day first.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/main_window/diet_grid.h"
#include "platform/qt/locale_info.h"
#include "support/demo_desktop.h"
#include "support/fresh_install.h"
#include "ui/requirements/requirements_commands.h"
#include "ui/requirements/units_window.h"

namespace avistrel::ui {
namespace {

using testing::Desktop;
using testing::FreshInstall;
using testing::kDesktops;
using testing::startDemo;

// What a cell of a view shows, its headings included.
std::string shown(const platform::GridView& view, int row, int col) {
    const int fixed = view.grid()->fixedRows();
    if (row < fixed)
        return view.model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
    return view.model()->index(row - fixed, col).data(Qt::DisplayRole).toString().toStdString();
}

// The calibration flock's diets are the current flock's: their dates, prices and feed amounts read
// the same on both tabs, the dates in the locale's order and a price below 1 with its zero.
TEST(ShownNumbersTest, TheCalibrationDietsReadAsTheCurrentDiets) {
    for (const Desktop& d : kDesktops) {
        SCOPED_TRACE(d.name);
        FreshInstall s("shown_calibration");
        MainWindow& w = *s.window;
        startDemo(s, d);
        // The demo diets' date, 1 June 2025, and the demo starter's price.
        EXPECT_EQ(shown(*w.GridCalibFeed, 1, 1), d.portuguese ? "01/06/25" : "6/1/25");
        EXPECT_EQ(shown(*w.GridCalibFeed, 2, 1), d.portuguese ? "0,3223" : "0.3223");
        for (int k = 1; k <= 4; ++k) {
            for (int row = 0; row <= 2; ++row)
                EXPECT_EQ(shown(*w.GridCalibFeed, row, k), shown(*w.GridCurrFeed, row, k))
                    << "diet " << k << " row " << row;
            // The current tab's feed row shows the feed the grown flock ate on the diet, with the
            // digits it has; the calibration's, the amount its file gives: they agree to the gram.
            const auto grams = [](const std::string& s) { return std::lround(TextToDouble(s) * 1000); };
            EXPECT_EQ(grams(shown(*w.GridCalibFeed, 3, k)), grams(shown(*w.GridCurrFeed, 3, k)))
                << "diet " << k;
        }
        // A date typed in the locale's order is kept in the files' order, as on the current tab.
        const QModelIndex date = w.GridCalibFeed->model()->index(1 - w.grids.GridCalibFeed.fixedRows(), 2);
        ASSERT_TRUE(w.GridCalibFeed->model()->setData(
            date, QString(d.portuguese ? "13/12/2026" : "12/13/2026"), Qt::EditRole));
        EXPECT_EQ(w.grids.GridCalibFeed.textMatrix(1, 2), "12/13/2026");
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    }
}

// Transfer Diets from Current leaves every diet's rows named as the tab named them when it opened,
// the diets the demo has and the one it has not: energy and protein as the current diets name them.
TEST(ShownNumbersTest, EveryDietOfTheOptimisationTabNamesItsProteinRowAlike) {
    for (const Desktop& d : kDesktops) {
        SCOPED_TRACE(d.name);
        FreshInstall s("shown_optimisation");
        MainWindow& w = *s.window;
        startDemo(s, d);
        w.SSTab1->setCurrentIndex(core::kOptimisationTab);
        const std::string energy = nutrientNameShown(*s.model, s.model->NutName(2));
        const std::string protein = nutrientNameShown(*s.model, s.model->NutName(3));
        EXPECT_EQ(protein, d.portuguese ? "Prote\xC3\xADna %" : "Crude Protein %");
        for (int k = 1; k <= kMaxDiet; ++k) {
            EXPECT_EQ(shown(*w.GridOpt, 3 * k - 1, 1), energy) << "diet " << k << " before";
            EXPECT_EQ(shown(*w.GridOpt, 3 * k, 1), protein) << "diet " << k << " before";
        }
        s.prompter.expectYesNo(langText(*s.model, kTextCreateMinMaxQuestion), true);
        w.Command12->click();
        for (int k = 1; k <= kMaxDiet; ++k) {
            EXPECT_EQ(shown(*w.GridOpt, 3 * k - 1, 1), energy) << "diet " << k;
            EXPECT_EQ(shown(*w.GridOpt, 3 * k, 1), protein) << "diet " << k;
        }
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    }
}

// OK in the location values leaves the weight unit beside the final flock weight and the
// calibration weight as opening the location wrote it; another unit chosen is written the same way.
TEST(ShownNumbersTest, TheWeightUnitReadsAsTheLocationWroteItAfterTheUnitsWindow) {
    for (const Desktop& d : kDesktops) {
        SCOPED_TRACE(d.name);
        FreshInstall s("shown_units");
        MainWindow& w = *s.window;
        startDemo(s, d);
        const QString opened = w.Label6->text();
        ASSERT_FALSE(opened.trimmed().isEmpty());
        UnitsWindow& units = w.requirementsCommands->openUnitsWindow();
        units.OKButton->click();
        EXPECT_EQ(w.Label6->text(), opened);
        EXPECT_EQ(w.Label10->text(), opened);

        UnitsWindow& grams = w.requirementsCommands->openUnitsWindow();
        grams.Combo1->setCurrentIndex(2);
        grams.OKButton->click();
        const QString written = QString::fromUtf8(weightUnitLabel(*s.model));
        EXPECT_EQ(w.Label6->text(), written);
        EXPECT_EQ(w.Label10->text(), written);
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    }
}

// The application object gives the C library the desktop's number format, with which the core would
// read "22.62" as 22 and write commas into the files; the program gives it back its decimal point, as
// main does. The demo's run on a Brazilian desktop then shows the figures and marks the limits of a
// desktop whose C library keeps the point.
TEST(ShownNumbersTest, ADesktopWithADecimalCommaMarksTheSameLimits) {
    struct Grown {
        std::vector<std::string> texts;
        std::vector<core::Colour> colours;
    };
    auto grow = [](const char* name) {
        FreshInstall s(name);
        startDemo(s, kDesktops[1]);
        const core::Grid& g = s.window->grids.GridCurrFeed;
        Grown grown;
        for (int r = 1; r < g.rows(); ++r)
            for (int c = 1; c <= 4; ++c) {
                grown.texts.push_back(g.textMatrix(r, c));
                grown.colours.push_back(g.cellBackColour(r, c));
            }
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        return grown;
    };
    const Grown plain = grow("shown_point_library");
    ASSERT_NE(std::count(plain.colours.begin(), plain.colours.end(), core::kAtMinimumColour), 0);

    struct PlainAgain {
        ~PlainAgain() { std::setlocale(LC_NUMERIC, "C"); }
    } plainAgain;
    bool comma = false;
    for (const char* locale : {"pt_BR.UTF-8", "pt_BR.utf8", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8"})
        if (std::setlocale(LC_NUMERIC, locale) && *std::localeconv()->decimal_point == ',') {
            comma = true;
            break;
        }
    ASSERT_TRUE(comma) << "no locale with a decimal comma is installed: scripts/deps makes pt_BR.UTF-8";
    platform::keepPlainNumbersInTheCLibrary();
    const Grown brazilian = grow("shown_comma_library");
    EXPECT_EQ(brazilian.texts, plain.texts);
    EXPECT_EQ(brazilian.colours, plain.colours);
}

}  // namespace
}  // namespace avistrel::ui
