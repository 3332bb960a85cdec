// A figure of the diet grids keeps one number of digits per row, whichever road filled the grid:
// choosing a location, Open Diets, Use Calibration Diets, Select Diets from Existing Diets, Current
// Calc, Run LP, a typed cell, a language switch, and a save opened again after a restart; in both
// number formats. The temperature grids likewise. Walked through the real main window offscreen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "core/data/diet_file.h"
#include "core/data/language.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/workspace/main_form.h"
#include "support/fresh_install.h"
#include "support/restart.h"
#include "support/typing.h"
#include "ui/diets/diet_window.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"

// A namespace of its own: the unity build compiles this file with the other tests of the folder.
namespace avistrel::ui::diet_grid_digits {
namespace {

using testing::FreshInstall;
using testing::Restart;
using testing::typeInCell;

// The desktop's locale for the program's start: what the program reads its number format from.
class DesktopLocale {
  public:
    explicit DesktopLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DesktopLocale() { QLocale::setDefault(was_); }

  private:
    QLocale was_;
};

struct Format {
    const char* name;
    QLocale desktop;
    int language;
    char sep;
};
const Format kFormats[] = {
    {"English, decimal point", QLocale::c(), 0, '.'},
    {"Portuguese, decimal comma", QLocale(QLocale::Portuguese, QLocale::Brazil), 1, ','}};

constexpr int kPrice = 2;

// The rule of a row, stated apart from the program's formatter: the price in five significant
// digits; the feed, the energy and the nutrients in four, and a fifth (up to three more below 0.1)
// only where it is not 0. Empty when the text keeps it, else what is wrong.
std::string breaksRowRule(const std::string& text, int row, char sep) {
    const NumberTextReading read = readNumberText(text, NumberFormat{sep, sep == ',' ? '.' : ','});
    if (!read.value) return "not a number";
    const double v = std::abs(*read.value);
    if (v == 0) return text == "0" ? "" : "0 shown as " + text;
    const std::size_t mark = text.find(sep);
    const int decimals = mark == std::string::npos ? 0 : static_cast<int>(text.size() - mark - 1);
    const int fewest = v < 0.1 ? 3 : v <= 9.999 ? 3 : v <= 99.99 ? 2 : v <= 999.9 ? 1 : 0;
    const int most = v < 0.1 ? 6 : fewest + 1;
    if (row == kPrice) return decimals == most ? "" : "price with " + std::to_string(decimals) + " decimals";
    if (decimals < fewest || decimals > most) return std::to_string(decimals) + " decimals";
    if (decimals > fewest && text.back() == '0') return "a trailing 0 beyond four digits";
    return "";
}

// Every number of the diets' rows (price on) of a diet grid that breaks its row's rule, named.
std::vector<std::string> brokenCells(const core::Grid& g, const DataModel& m, char sep, int diets) {
    std::vector<std::string> broken;
    for (int r = kPrice; r <= m.NutCount + 2 && r < g.rows(); ++r)
        for (int k = 1; k <= diets && k < g.cols(); ++k) {
            const std::string& t = g.textMatrix(r, k);
            if (t.empty()) continue;
            const std::string why = breaksRowRule(t, r, sep);
            if (!why.empty())
                broken.push_back(g.name() + " " + g.textMatrix(r, 0) + " diet " + std::to_string(k) + " \"" +
                                 t + "\": " + why);
        }
    return broken;
}

// The row of a diet grid that a nutrient's short name begins.
int rowOf(const core::Grid& g, const std::string& name) {
    for (int r = 1; r < g.rows(); ++r)
        if (g.textMatrix(r, 0).rfind(name, 0) == 0) return r;
    return -1;
}

std::string withSep(std::string s, char sep) {
    for (char& c : s)
        if (c == '.') c = sep;
    return s;
}

// The cells of the rows a diet file keeps (name, date, price, feed, energy and 13 nutrients), diet by diet
// within each row.
std::vector<std::string> dietTexts(const core::Grid& g, const DataModel& m) {
    std::vector<std::string> texts;
    for (int r = 0; r < kDietBlockLines && r <= m.NutCount + 2 && r < g.rows(); ++r)
        for (int k = 1; k <= m.DietCount && k < g.cols(); ++k) texts.push_back(g.textMatrix(r, k));
    return texts;
}

TEST(DietGridDigits, EachRowKeepsItsDigitsOnEveryRoadInBothFormats) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        DesktopLocale desktop(f.desktop);
        FreshInstall s(std::string("diet_grid_digits_") + std::to_string(f.language));
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        core::Grid& feed = w.grids.GridCurrFeed;
        core::Grid& calib = w.grids.GridCalibFeed;
        if (f.language != 0) w.switchLanguage(f.language);
        w.show();
        ASSERT_EQ(decimalSeparator(m), f.sep);
        auto expectRule = [&](const char* road) {
            EXPECT_EQ(brokenCells(feed, m, f.sep, m.DietCount), std::vector<std::string>()) << road;
            EXPECT_EQ(brokenCells(calib, m, f.sep, kMaxDiet), std::vector<std::string>()) << road;
        };

        ASSERT_NO_FATAL_FAILURE(s.choose("DemoFarm"));
        expectRule("the location chosen");
        // The demo's starter as its diet file holds it: ".3223", ".261", "2975.0", "22.621", "0.5766",
        // "1.3200".
        const struct {
            int row;
            const char* shown;
        } kStarter[] = {{kPrice, "0.3223"}, {3, "0.261"},  {4, "2975"},
                        {5, "22.621"},      {7, "0.5766"}, {8, "1.320"}};
        for (const auto& c : kStarter)
            EXPECT_EQ(feed.textMatrix(c.row, 1), withSep(c.shown, f.sep)) << feed.textMatrix(c.row, 0);

        w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        w.Command15->click();
        ASSERT_NE(w.currentFlock->dietWindow(), nullptr);
        w.currentFlock->dietWindow()->Command4->click();
        expectRule("Open Diets");
        for (const auto& c : kStarter)
            EXPECT_EQ(feed.textMatrix(c.row, 1), withSep(c.shown, f.sep)) << "Open Diets";

        w.Command1->click();
        ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
            << ::testing::PrintToString(s.prompter.shown());
        expectRule("Current Calc");
        const std::vector<std::string> grown = dietTexts(feed, m);

        s.prompter.forget();
        w.Command14->click();
        expectRule("Run LP");
        const std::vector<std::string> formulated = dietTexts(feed, m);
        for (std::size_t i = 0; i < grown.size(); ++i)
            if (i >= static_cast<std::size_t>(2 * m.DietCount) &&
                i < static_cast<std::size_t>(3 * m.DietCount))
                continue;  // the feed row: Current Calc gives the feed eaten, Run LP leaves it
            else
                EXPECT_EQ(formulated[i], grown[i]) << "the same diets formulated again, cell " << i;

        s.prompter.expectYesNo(langText(m, kTextDietsFromCurrentFlockTab), true);
        w.Command21->click();
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        expectRule("Select Diets from Existing Diets");

        s.prompter.forget();
        w.Command5->click();
        if (DietWindow* diets = w.currentFlock->dietWindow()) diets->Command4->click();
        expectRule("Use Calibration Diets");

        w.switchLanguage(1 - f.language);
        expectRule("the other language");
        w.switchLanguage(f.language);
        expectRule("the language switched back");

        // Typed: a trailing 0 is the same number and reads as its neighbours; a sixth digit is kept.
        const int histidine = rowOf(feed, f.language == 0 ? "His" : "Hist");
        ASSERT_GT(histidine, 0);
        w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        const struct {
            const char* typed;
            const char* shown;
        } kTyped[] = {{"0.57660", "0.5766"}, {"22", "22.00"}, {"0.57663", "0.57663"}, {"0.577", "0.577"}};
        for (const auto& c : kTyped) {
            s.prompter.forget();
            typeInCell(w.GridCurrFeed, histidine, 2, QString::fromStdString(withSep(c.typed, f.sep)));
            EXPECT_EQ(feed.textMatrix(histidine, 2), withSep(c.shown, f.sep)) << c.typed;
        }

        // Saved with the sixth digit typed and opened after a restart, the diets read as they did.
        s.prompter.forget();
        typeInCell(w.GridCurrFeed, histidine, 2, QString::fromStdString(withSep("0.57663", f.sep)));
        const std::vector<std::string> saved = dietTexts(feed, m);
        s.prompter.expectYesNo(langTextWith(m, kTextSaveToLocation, {"DemoFarm"}), true);
        w.CommandSaveCurr->click();
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        Restart again(s.program);
        if (f.language != 0) again.window->switchLanguage(f.language);
        ASSERT_NO_FATAL_FAILURE(again.choose("DemoFarm"));
        const DataModel& reopened = again.workspace.model();
        const std::vector<std::string> opened = dietTexts(again.workspace.grids().GridCurrFeed, reopened);
        ASSERT_EQ(opened.size(), saved.size());
        for (std::size_t i = 0; i < saved.size(); ++i)
            EXPECT_EQ(opened[i], saved[i]) << "row " << i / static_cast<std::size_t>(m.DietCount) << ", diet "
                                           << 1 + i % static_cast<std::size_t>(m.DietCount);
        EXPECT_EQ(
            brokenCells(again.workspace.grids().GridCurrFeed, reopened, f.sep, reopened.DietCount).size(), 1u)
            << "only the typed sixth digit";
    }
}

// A week's temperature shows alike before and after Run Calibration, and as typed where it has more.
TEST(DietGridDigits, TemperaturesShowAlikeBeforeAndAfterRunCalibration) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        DesktopLocale desktop(f.desktop);
        FreshInstall s(std::string("temperature_digits_") + std::to_string(f.language));
        MainWindow& w = *s.window;
        if (f.language != 0) w.switchLanguage(f.language);
        w.show();
        ASSERT_NO_FATAL_FAILURE(s.choose("DemoFarm"));
        core::Grid& temps = w.grids.gridCalibTemp;
        w.SSTab1->setCurrentIndex(core::kCalibrationTab);
        typeInCell(w.gridCalibTemp, 2, 1, QString::fromStdString(withSep("30.50", f.sep)));
        EXPECT_EQ(temps.textMatrix(2, 1), withSep("30.5", f.sep));
        std::vector<std::string> before;
        for (int week = 1; week <= 15; ++week) before.push_back(temps.textMatrix(week, 1));
        s.prompter.forget();
        w.Command4->click();
        ASSERT_EQ(w.calibration->lastRun().end, core::RunCalibrationEnd::Accepted)
            << ::testing::PrintToString(s.prompter.shown());
        for (int week = 1; week <= 15; ++week) {
            EXPECT_EQ(temps.textMatrix(week, 1), before[static_cast<std::size_t>(week - 1)])
                << "week " << week;
            EXPECT_EQ(temps.textMatrix(week, 1).find(std::string(1, f.sep) + "0"), std::string::npos)
                << "no tenth of 0: " << temps.textMatrix(week, 1);
        }
        const std::string current = w.grids.GridCurrTemp.textMatrix(3, 1);
        EXPECT_EQ(current.find(std::string(1, f.sep) + "0"), std::string::npos) << current;
    }
}

}  // namespace
}  // namespace avistrel::ui::diet_grid_digits
