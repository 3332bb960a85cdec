// The ingredient-testing tab on the demo location through the main window's own handlers: the
// formulas taken in, one ingredient ticked and fitted to the current flock, its outcome reviewed in
// the test-ingredient values dialog and saved into the matrix as a new ingredient; and the dilution
// study from the optimisation tab.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <memory>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/diet_row_optimisation.h"
#include "core/workspace/model_changes.h"
#include "platform/qt/grid_view.h"
#include "support/fresh_install.h"
#include "support/restart.h"
#include "support/scripted_prompter.h"
#include "ui/diets/diet_window.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/test_ingredient_commands.h"
#include "ui/matrix/test_ingredient_values_window.h"

namespace avistrel::ui {
namespace {

using testing::shot;

// The main window on the demo location after one Current Calc at least cost.
struct TestTab : ::testing::Test {
    testing::FreshInstall install{std::string("test_tab_") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    core::ScriptedPrompter& prompter = install.prompter;
    DataModel& m = *install.model;
    std::unique_ptr<MainWindow>& window = install.window;

    void SetUp() override { install.runDemoCurrentCalc(); }
};

TEST_F(TestTab, FitReviewAndSaveAsANewIngredient) {
    MainWindow& w = *window;
    const QString weight = w.textCurrLivewt->text(), feedGain = w.TextCurrFG->text(), age = w.Text6->text();
    w.SSTab1->setCurrentIndex(core::kTestTab);
    for (QPushButton* b : {w.Command19, w.CommandEnzTest, w.Command20}) EXPECT_TRUE(b->isEnabled());
    w.Command19->click();
    const core::Grid& ing = w.grids.GridEnzIngred;
    ASSERT_GT(TextToDouble(ing.textMatrix(1, 0)), 0);
    emit w.GridEnzIngred->cellClicked(1, core::kTestTickColumn);
    ASSERT_TRUE(core::testRowTicked(ing, 1));
    w.TextTestWt->setText(weight);
    w.TextTestKvo->setText(feedGain);
    w.TextTestAge->setText(age);
    w.CommandEnzTest->click();
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(w.testIngredient->state.fitted, 1);
    EXPECT_EQ(w.grids.Gridoutcome.textMatrix(5, 0), "Best Fit");
    EXPECT_FALSE(w.Command20->isHidden());
    EXPECT_EQ(w.Command20->text(), "Review Outcome");
    shot(w, "test_tab.png");

    // A tick changed after the fit does not change what is reviewed.
    emit w.GridEnzIngred->cellClicked(2, core::kTestTickColumn);
    w.Command20->click();
    TestIngredientValuesWindow* review = w.testIngredient->review();
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->captionMisses().empty()) << ::testing::PrintToString(review->captionMisses());
    const int tested = static_cast<int>(TextToDouble(ing.textMatrix(1, 0)));
    EXPECT_EQ(review->dialog.GridOneValue.textMatrix(0, 3), "New " + m.IngName(tested));
    EXPECT_EQ(review->dialog.GridOneValue.textMatrix(0, 4), "");

    // A click into a box still showing its prompt empties it.
    QTest::mouseClick(review->Text3, Qt::LeftButton);
    EXPECT_EQ(review->Text3->text(), "");
    const int before = m.IngCount;
    review->Text2->setText("Test Product");
    review->Text3->setText("0.5 %");
    review->CommandSave->click();
    EXPECT_EQ(review->Text3->text(), "0.5");
    EXPECT_TRUE(review->Command1->isEnabled());
    prompter.expectYesNo(
        "Do you want to Save Test Product to the Matrix as Ingredient # " + std::to_string(before + 1) + " ?",
        true);
    prompter.expectInput("Enter the price of Test Product", std::string("0.31"));
    review->Command1->click();
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(m.IngCount, before + 1);
    EXPECT_EQ(m.IngName(before + 1), "Test Product");
    EXPECT_EQ(m.IngPrice(before + 1), 0.31);
    review->resize(1000, 600);
    shot(*review, "test_ingredient_values.png");
}

// An upgraded copy of a tested ingredient enters the matrix only at a price the user gives: without
// one it is not added ("Prices are missing"), so the next Current Calc cannot buy it for nothing.
TEST_F(TestTab, AnUpgradedIngredientIsNeverBoughtForNothing) {
    MainWindow& w = *window;
    const QString starterCost = QString::fromStdString(w.grids.GridCurrFeed.textMatrix(core::kPriceRow, 1));
    const double costPerBird = TextToDouble(w.Text8->text().toStdString());
    w.SSTab1->setCurrentIndex(core::kTestTab);
    w.Command19->click();
    emit w.GridEnzIngred->cellClicked(1, core::kTestTickColumn);
    w.TextTestWt->setText(w.textCurrLivewt->text());
    w.TextTestKvo->setText(w.TextCurrFG->text());
    w.TextTestAge->setText(w.Text6->text());
    w.CommandEnzTest->click();
    ASSERT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    w.Command20->click();
    TestIngredientValuesWindow* review = w.testIngredient->review();
    ASSERT_NE(review, nullptr);
    const int before = m.IngCount;
    const std::string header = review->dialog.GridOneValue.textMatrix(0, 3);
    ASSERT_FALSE(header.empty());
    const std::string question =
        "Do you want to Save New Maize to the Matrix as Ingredient # " + std::to_string(before + 1) + " ?";
    prompter.expectInput("Set the Name for Ingredient " + header, std::string("New Maize"))
        .expectYesNo(question, true)
        .expectInput("Enter the price of New Maize", std::nullopt)
        .expectMessage("Prices are missing");
    review->Command2->click();
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(m.IngCount, before);

    prompter.expectInput("Set the Name for Ingredient " + header, std::string("New Maize"))
        .expectYesNo(question, true)
        .expectInput("Enter the price of New Maize", std::string("0.5"))
        .expectInput(langText(m, kTextMoreConservativeValue), std::string("100"));
    review->Command2->click();
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    ASSERT_EQ(m.IngCount, before + 1);
    EXPECT_EQ(m.IngPrice(before + 1), 0.5);
    EXPECT_EQ(review->dialog.GridOneValue.textMatrix(1, 3), "0.500");
    review->close();

    // Dearer than the maize it upgrades, it leaves the diets' costs where they were.
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_GE(TextToDouble(w.grids.GridCurrFeed.textMatrix(core::kPriceRow, 1)),
              TextToDouble(starterCost.toStdString()) - 0.01);
    EXPECT_GE(TextToDouble(w.Text8->text().toStdString()), costPerBird - 0.02);
}

// A tested ingredient goes into the matrix only with values the matrix keeps: fitted to a feed:gain
// far better than the flock's, the product comes out at tens of thousands of kcal/kg, which is told
// and not added; the one fitted to the flock's own results is. Closed with Save, the program started
// again opens the location whole, the added ingredient in its matrix (a value out of range once
// made the matrix file one that the location could not be opened from, losing the whole location).
TEST_F(TestTab, ATestedIngredientAddedOutlivesACloseWithSave) {
    MainWindow& w = *window;
    const QString weight = w.textCurrLivewt->text(), feedGain = w.TextCurrFG->text(), age = w.Text6->text();
    const int before = m.IngCount;
    struct Fit {
        const char* name;
        double feedGainFactor;
        bool added;
    };
    for (const Fit& fit : {Fit{"Too Good", 0.9, false}, Fit{"Test Product", 1.0, true}}) {
        SCOPED_TRACE(fit.name);
        w.SSTab1->setCurrentIndex(core::kTestTab);
        w.Command19->click();
        emit w.GridEnzIngred->cellClicked(1, core::kTestTickColumn);
        w.TextTestWt->setText(weight);
        w.TextTestKvo->setText(QString::number(TextToDouble(feedGain.toStdString()) * fit.feedGainFactor));
        w.TextTestAge->setText(age);
        w.CommandEnzTest->click();
        ASSERT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
        w.Command20->click();
        TestIngredientValuesWindow* review = w.testIngredient->review();
        ASSERT_NE(review, nullptr);
        review->Text2->setText(fit.name);
        review->Text3->setText("0.5");
        review->CommandSave->click();
        ASSERT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
        const std::string energy = review->dialog.GridOneValue.textMatrix(2, 1);
        if (fit.added) {
            prompter.expectYesNo("Do you want to Save Test Product to the Matrix as Ingredient # " +
                                     std::to_string(before + 1) + " ?",
                                 true)
                .expectInput("Enter the price of Test Product", std::string("0.31"));
        } else {
            ASSERT_GT(TextToDouble(energy), 10000);
            prompter.expectMessage("In ME kcal/kg (Too Good), " + energy +
                                   " is outside the range 0 to 10000. The value stays as it was.");
        }
        review->Command1->click();
        EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
        EXPECT_EQ(m.IngCount, fit.added ? before + 1 : before);
        review->close();
    }

    const std::vector<double> added = [&] {
        std::vector<double> v;
        for (int n = 1; n <= m.NutCount; ++n) v.push_back(m.NutMatrix(n, before + 1));
        return v;
    }();
    const core::ModelParts unsaved = install.workspace.changes().unsaved();
    ASSERT_TRUE(unsaved.has(core::ModelPart::Matrix));
    prompter.expectYesNoCancel(core::unsavedWorkQuestion(m, unsaved), core::YesNoCancel::Yes)
        .expectYesNo(langTextWith(m, kTextSaveToLocation, {"DemoFarm"}), true);
    w.close();
    EXPECT_TRUE(w.ended());
    ASSERT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());

    testing::Restart again(install.program);
    ASSERT_NO_FATAL_FAILURE(again.choose("DemoFarm"));
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.shown());
    const DataModel& fresh = again.workspace.model();
    EXPECT_EQ(fresh.LocationName, "DemoFarm");
    ASSERT_EQ(fresh.IngCount, before + 1);
    EXPECT_EQ(fresh.IngName(before + 1), "Test Product");
    EXPECT_NEAR(fresh.IngPrice(before + 1), 0.31, 1e-9);
    for (int n = 1; n <= fresh.NutCount; ++n)
        EXPECT_NEAR(fresh.NutMatrix(n, before + 1), added[static_cast<std::size_t>(n - 1)],
                    1e-4 * std::max(1.0, std::abs(added[static_cast<std::size_t>(n - 1)])))
            << fresh.NutName(n);
    EXPECT_TRUE(again.workspace.changes().unsaved().empty());
}

// What a cell of a view shows (below its fixed rows).
std::string shownCell(const platform::GridView& view, int row, int col) {
    const int below = row - view.grid()->fixedRows();
    return view.model()->index(below, col).data(Qt::DisplayRole).toString().toStdString();
}

// The adjusted diets' nutrient rows of the results read as the current-diet grid reads them, and the
// results' own words read in the language in use, whether the analysis ran before the change of
// language or after it.
TEST_F(TestTab, AdjustedDietsNameTheirNutrientsAsTheCurrentDietsDoInEitherLanguage) {
    MainWindow& w = *window;
    const QString weight = w.textCurrLivewt->text(), feedGain = w.TextCurrFG->text(), age = w.Text6->text();
    const core::Grid& out = w.grids.Gridoutcome;
    const auto runAnalysis = [&] {
        w.SSTab1->setCurrentIndex(core::kTestTab);
        w.Command19->click();
        emit w.GridEnzIngred->cellClicked(1, core::kTestTickColumn);
        w.TextTestWt->setText(weight);
        w.TextTestKvo->setText(feedGain);
        w.TextTestAge->setText(age);
        w.CommandEnzTest->click();
        ASSERT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
        ASSERT_EQ(w.testIngredient->state.fitted, 1);
    };
    // Rows 7 on under "Adjusted Diets" hold the current diets' nutrients from row 4 on.
    const auto expectRowsRead = [&](int language, const char* order) {
        SCOPED_TRACE(std::string(order) + (language == 1 ? ", in Portuguese" : ", in English"));
        ASSERT_EQ(m.Language, language);
        EXPECT_EQ(shownCell(*w.Gridoutcome, 6, 0), langText(m, kTextAdjustedDiets));
        EXPECT_EQ(shownCell(*w.Gridoutcome, 3, 4), langText(m, kTextForHelp));
        EXPECT_EQ(shownCell(*w.Gridoutcome, 4, 4), langText(m, kTextDblClickHere));
        EXPECT_TRUE(shownCell(*w.Gridoutcome, 5, 3).ends_with(" " + langText(m, kTextDays)))
            << shownCell(*w.Gridoutcome, 5, 3);
        for (int j = 1; j <= 14; ++j) {
            const std::string held = out.textMatrix(6 + j, 0);
            ASSERT_FALSE(held.empty()) << "row " << 6 + j;
            const std::string shown = shownCell(*w.Gridoutcome, 6 + j, 0);
            EXPECT_EQ(shown, shownCell(*w.GridCurrFeed, 3 + j, 0)) << "row " << 6 + j;
            EXPECT_EQ(shown, language == 0 ? held : nutrientNameShown(m, held)) << "row " << 6 + j;
        }
        // The demo names its energy and protein in English: in Portuguese they read otherwise.
        for (int row : {7, 8})
            EXPECT_EQ(shownCell(*w.Gridoutcome, row, 0) == out.textMatrix(row, 0), language == 0)
                << "row " << row;
    };

    runAnalysis();
    expectRowsRead(0, "run in English");
    w.switchLanguage(1);
    expectRowsRead(1, "run in English");
    w.switchLanguage(0);
    expectRowsRead(0, "run in English, back");

    w.switchLanguage(1);
    runAnalysis();
    expectRowsRead(1, "run in Portuguese");
    shot(w, "test_tab_portuguese.png");
    w.switchLanguage(0);
    expectRowsRead(0, "run in Portuguese, back");
}

// "Diet Dilution": a number that is no ingredient is refused and nothing runs; a real one runs the
// study, whose costs per bird before and after show in the status line.
TEST_F(TestTab, DilutionStudyFromItsButton) {
    MainWindow& w = *window;
    w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    EXPECT_TRUE(w.cmdDilution->isEnabled());
    const auto restrictions = m.NutRestrict;
    prompter.expectInput(core::dilutionPrompt(m), std::string("500"));
    prompter.expectMessage(langText(m, kTextTestIngredientUnknown));
    w.cmdDilution->click();
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(m.NutRestrict, restrictions);

    prompter.expectInput(core::dilutionPrompt(m), std::string("1"));
    w.cmdDilution->click();
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(m.DilutionIng, 1);
    EXPECT_TRUE(w.statusBar()->currentMessage().contains("->"))
        << w.statusBar()->currentMessage().toStdString();
    for (int k = 1; k <= m.DietCount; ++k)
        for (int n = 1; n <= m.NutCount; ++n) EXPECT_EQ(m.NutRestrict(k, kMax, n), restrictions(k, kMax, n));
}

}  // namespace
}  // namespace avistrel::ui
