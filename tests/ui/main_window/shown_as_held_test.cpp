// The main window on the demo location shows what the model holds after the commands that change
// the diets or the location: a minimum typed above its maximum is refused by the diet grid and never
// saved, the optimum transferred leaves no figures of the diets it replaced, and a name typed into
// the location list renames nothing. On a desktop with a decimal point and one with a decimal comma.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/diet_grid_rows.h"
#include "core/main_window/run_optimisation.h"
#include "core/workspace/main_form.h"
#include "support/demo_desktop.h"
#include "support/fresh_install.h"
#include "ui/main_window/optimisation_commands.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::Desktop;
using testing::FreshInstall;
using testing::kDesktops;
using testing::startDemo;
using testing::typed;

// A text typed into a cell of the current-diet grid through its view, as the cell editor writes it.
bool typeCell(MainWindow& w, int row, int col, const std::string& text) {
    const QModelIndex cell = w.GridCurrFeed->model()->index(row - w.grids.GridCurrFeed.fixedRows(), col);
    return w.GridCurrFeed->model()->setData(cell, QString::fromStdString(text), Qt::EditRole);
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The demo's first diet limits nutrient item 5 to 1.32 .. 1.5: the row of that nutrient.
constexpr int kItem = 5;
constexpr int kRow = kItem + 3;

// A minimum typed above the diet's maximum is refused as a box refuses a value: the user is told the
// diet, the nutrient and both limits, and the cell and the restriction keep what they held. One below
// it is taken.
TEST(ShownAsHeldTest, TheDietGridRefusesAMinimumAboveTheMaximum) {
    for (const Desktop& d : kDesktops) {
        SCOPED_TRACE(d.name);
        FreshInstall s("held_minimum");
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        startDemo(s, d);
        ASSERT_EQ(m.NutRestrict(1, kMin, kItem), 1.32);
        ASSERT_EQ(m.NutRestrict(1, kMax, kItem), 1.5);
        const std::string shown = w.grids.GridCurrFeed.textMatrix(kRow, 1);

        s.prompter.expectMessage(langTextWith(
            m, kTextDietMinimumAboveMaximum,
            {"1", nutrientNameShown(m, m.NutName(kItem + 1)), showSig4(m, 1.6), showSig4(m, 1.5)}));
        EXPECT_FALSE(typeCell(w, kRow, 1, typed(d, "1.6")));
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(kRow, 1), shown);
        EXPECT_EQ(m.NutRestrict(1, kMin, kItem), 1.32);

        EXPECT_TRUE(typeCell(w, kRow, 1, typed(d, "1.45")));
        EXPECT_EQ(m.NutRestrict(1, kMin, kItem), 1.45);
        EXPECT_EQ(m.NutRestrict(1, kMax, kItem), 1.5);
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    }
}

// Diets costed as given are grown at the prices the grid shows, whatever the target: with an age
// target and the live-weight box empty, a price typed is the one the feed cost per bird is worked
// out with, and the grid goes on showing it.
TEST(ShownAsHeldTest, CurrentCalcGrowsGivenDietsAtThePricesTheGridShows) {
    for (const Desktop& d : kDesktops) {
        SCOPED_TRACE(d.name);
        FreshInstall s("held_prices");
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        startDemo(s, d);
        w.LPCHOICE->setCurrentIndex(core::kGivenCosts);
        w.combotarget->setCurrentIndex(core::kTargetAge);
        w.Text6->setText("40");
        w.textCurrLivewt->setText("");
        ASSERT_TRUE(typeCell(w, core::kPriceRow, 1, typed(d, "0.6")));
        w.Command1->click();
        ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
            << ::testing::PrintToString(s.prompter.shown());
        EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(core::kPriceRow, 1), typed(d, "0.6000"));
        double feedCost = 0;
        for (int k = 1; k <= m.DietCount; ++k) {
            const double shownPrice = TextToDouble(w.grids.GridCurrFeed.textMatrix(core::kPriceRow, k));
            EXPECT_DOUBLE_EQ(m.DietTable(k, 0), shownPrice) << k;
            feedCost += m.DietFeed(k) * shownPrice;
        }
        EXPECT_NEAR(m.FeedCostPerBird, feedCost, 1e-9);
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    }
}

// A minimum above its maximum that reached the model by another road is not saved: Save All Current
// tells why and that nothing was saved, and every file of the location stays as it was.
TEST(ShownAsHeldTest, ASaveNeverWritesRestrictionsItsReaderRefuses) {
    FreshInstall s("held_save");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.runDemoCurrentCalc();
    const fs::path folder = m.LocationFolder;
    std::vector<std::pair<fs::path, std::string>> files;
    for (const char* ending : {".stg", ".dts", "restrict.dat", "Matrix.txt"})
        files.emplace_back(folder / ("DemoFarm" + std::string(ending)),
                           bytesOf(folder / ("DemoFarm" + std::string(ending))));

    m.NutRestrict(1, kMin, kItem) = 1.6;
    s.prompter.expectYesNo(langTextWith(m, kTextSaveToLocation, {"DemoFarm"}), true);
    w.CommandSaveCurr->click();
    s.workspace.settle();
    const std::vector<std::string>& told = s.prompter.shown();
    ASSERT_GE(told.size(), 2u) << ::testing::PrintToString(told);
    EXPECT_NE(
        told[1].find("DemoFarmrestrict.dat: diet 1, nutrient 5: the minimum 1.6000 lies above the maximum "
                     "1.5000"),
        std::string::npos)
        << told[1];
    EXPECT_NE(told.back().find(langTextWith(m, kTextNothingSaved, {"DemoFarm"})), std::string::npos)
        << told.back();
    for (const auto& [file, bytes] : files) EXPECT_EQ(bytesOf(file), bytes) << file;
}

// Transfer Opt to Current replaces the diets the figures on show were grown from: those figures go,
// and Current Calc grows the transferred diets to the answer's cost per bird. With all diets (typed
// as the language names them) or with one.
TEST(ShownAsHeldTest, TransferredDietsLeaveNoFiguresOfTheDietsTheyReplaced) {
    for (const Desktop& d : kDesktops) {
        SCOPED_TRACE(d.name);
        FreshInstall s("held_transfer");
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        startDemo(s, d);
        ASSERT_FALSE(w.Text8->text().isEmpty());
        w.SSTab1->setCurrentIndex(core::kOptimisationTab);
        s.prompter.expectYesNo(langText(m, kTextCreateMinMaxQuestion), true);
        w.Command12->click();
        w.CommandOpt->click();
        const core::RunOptimisationResult answer = w.optimisation->lastRun();
        ASSERT_EQ(answer.end, core::RunOptimisationEnd::Accepted)
            << ::testing::PrintToString(s.prompter.shown());

        s.prompter.expectInput(langText(m, 16), d.portuguese ? "1" : "ALL");
        w.CmdTrans->click();
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        for (const QLineEdit* box : {w.TextCurrFG, w.Text8, w.TextProfitperBird, w.TextCostperTon})
            EXPECT_TRUE(box->text().isEmpty())
                << box->objectName().toStdString() << " " << box->text().toStdString();
        EXPECT_TRUE(w.grids.Gridformula.textMatrix(1, 1).empty()) << w.grids.Gridformula.textMatrix(1, 1);

        w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        w.Command1->click();
        ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
            << ::testing::PrintToString(s.prompter.shown());
        if (!d.portuguese) {
            EXPECT_EQ(w.Text8->text().toStdString(), showSig4(m, answer.bestCost));
        }
        EXPECT_FALSE(w.grids.Gridformula.textMatrix(1, 1).empty());
    }
}

// A name typed into the location list that no location has renames nothing: the location in force
// keeps its name and its growth curve, the list shows it again, and Save All Current saves it under
// its own name, writing no file of the name typed.
TEST(ShownAsHeldTest, ANameTypedIntoTheLocationListRenamesNothing) {
    for (const Desktop& d : kDesktops) {
        SCOPED_TRACE(d.name);
        FreshInstall s("held_name");
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        startDemo(s, d);
        const auto before = std::make_unique<DataModel>(m);

        w.List1->setEditText("New Farm");
        QFocusEvent left(QEvent::FocusOut);
        QApplication::sendEvent(w.List1, &left);
        EXPECT_EQ(m.LocationName, "DemoFarm");
        EXPECT_EQ(w.List1->currentText().toStdString(), "DemoFarm");
        for (int sex = 1; sex <= 2; ++sex)
            for (int k = 0; k <= 3; ++k)
                EXPECT_EQ(m.GrowthParam(sex, k), before->GrowthParam(sex, k)) << sex << k;

        s.prompter.expectYesNo(langTextWith(m, kTextSaveToLocation, {"DemoFarm"}), true);
        w.CommandSaveCurr->click();
        s.workspace.settle();
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        EXPECT_EQ(m.LocationName, "DemoFarm");
        for (const auto& entry : fs::directory_iterator(m.LocationFolder)) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.starts_with("NewFarm") || name.starts_with("New Farm")) << name;
        }
    }
}

}  // namespace
}  // namespace avistrel::ui
