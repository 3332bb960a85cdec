// The units, breeds and amino-acid basis dialog: opened from the main window's menu and from a new
// location's name, its lists and options driven through their handlers, the main window's captions
// following, and OK storing the choices.
#include "ui/requirements/units_window.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QAction>
#include <memory>
#include <string>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/data/breeds.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/flock/flock_definition.h"
#include "support/fresh_install.h"
#include "support/memory_clipboard.h"
#include "support/restart.h"
#include "support/scripted_prompter.h"
#include "support/stand_in_main_window.h"
#include "ui/main_window/box_commands.h"
#include "ui/requirements/requirements_commands.h"

namespace avistrel::ui {
namespace {

TEST(UnitsWindowRoad, ListsAndOptionsReachTheModelAndTheMainWindowCaptions) {
    core::ScriptedPrompter prompter;
    core::MemoryClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    DataModel& m = workspace.model();
    m.setStartupDefaults();
    m.ProgramFolder = AVISTREL_DATA_DIR "/";
    ASSERT_TRUE(LoadLanguage(m).loaded);
    LoadBreeds(m);
    m.BreedMale = 1;
    m.BreedFemale = 1;
    avistrel::testing::StandInMainWindow main(workspace);

    UnitsWindow window(workspace, main, false);
    EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
    EXPECT_EQ(window.windowTitle(), "Set Location Values Here");
    EXPECT_EQ(window.ComboMales->count(), m.BreedCount + 1);
    EXPECT_EQ(window.Combo4->itemText(1).toStdString(), "Cost/Tonne");
    window.show();
    window.grab().save("/tmp/m18units_units_window.png");

    window.Combo1->setCurrentIndex(2);  // grams
    window.Combo2->setCurrentIndex(4);  // MJ/kg
    EXPECT_EQ(m.Units(1), 0) << "a unit is taken on OK";
    window.Option2->click();
    EXPECT_TRUE(m.TraditionalBreed);
    EXPECT_EQ(main.breedType, "Traditional Breeds");
    window.ComboFemales->setCurrentIndex(7);
    EXPECT_EQ(window.Checkfemales->isChecked(), m.BreedYieldAdj(7) > 0);
    window.Checkfemales->setChecked(false);

    window.OKButton->click();
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_EQ(m.Units(1), 2);
    EXPECT_EQ(m.Units(0), 4);
    EXPECT_EQ(m.BreedFemale, 7);
    EXPECT_EQ(m.BreedYieldAdj(7), 0);
    EXPECT_EQ(main.weightUnit, " g.") << "as the main window writes it when the location is opened";
    EXPECT_FALSE(window.isVisible());
}

TEST(UnitsWindowRoad, OpensFromTheMenuAndFromANewLocationsName) {
    testing::FreshInstall s("units_" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    ASSERT_TRUE(w.EnAAPr->isEnabled());
    w.EnAAPr->trigger();
    UnitsWindow* opened = w.requirementsCommands->unitsWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    opened->Combo1->setCurrentIndex(1);
    opened->OKButton->click();
    // Pounds, as opening a location in pounds writes them.
    EXPECT_EQ(w.Label6->text(), " lbs.");
    EXPECT_EQ(w.Label10->text(), " lbs.");

    // A name no location has yet, and the box left.
    w.TextBox2->setText("Brand New Farm");
    w.boxCommands->TextBox2_LostFocus();
    ASSERT_NE(w.requirementsCommands->unitsWindow(), nullptr);
    EXPECT_TRUE(w.requirementsCommands->unitsWindow()->isVisible());
    EXPECT_EQ(s.model->LocationName, "BrandNewFarm");
    w.requirementsCommands->unitsWindow()->close();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// Another weight unit shows the location's weights as the same weights in it: before OK the dialog
// says so, and after OK every weight box reads the weight it read before in the new unit, and the
// settings keep the final weight as its box shows it.
TEST(UnitsWindowRoad, AnotherWeightUnitShowsTheSameWeightsInIt) {
    testing::FreshInstall s("units_note_" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    s.runDemoCurrentCalc();
    ASSERT_EQ(s.model->Units(1), 0);
    const QString weight = w.textCurrLivewt->text();
    w.EnAAPr->trigger();
    UnitsWindow* units = w.requirementsCommands->unitsWindow();
    ASSERT_NE(units, nullptr);
    EXPECT_TRUE(units->LabelWeightNote->isHidden());
    units->Combo1->setCurrentIndex(1);
    EXPECT_FALSE(units->LabelWeightNote->isHidden());
    EXPECT_EQ(units->LabelWeightNote->text().toStdString(),
              "Weights are converted: every weight the location holds is shown in the unit chosen as the "
              "same weight (2.9 kilograms becomes 6.395 pounds).");
    units->Combo1->setCurrentIndex(0);
    EXPECT_TRUE(units->LabelWeightNote->isHidden());
    units->Combo1->setCurrentIndex(1);
    w.Text3->setText("2.5");
    w.Text9->setText("3");
    w.TextTestWt->setText("");
    units->OKButton->click();
    EXPECT_EQ(s.model->Units(1), 1);
    const double pounds = weight.toDouble() * 2.205;
    EXPECT_NEAR(w.textCurrLivewt->text().toDouble(), pounds, 0.001) << weight.toStdString();
    EXPECT_DOUBLE_EQ(s.model->FlockWeightTarget, w.textCurrLivewt->text().toDouble());
    EXPECT_EQ(w.Text3->text(), "5.513");
    EXPECT_EQ(w.Text9->text(), "6.615");
    EXPECT_EQ(w.TextTestWt->text(), "");
    EXPECT_EQ(w.Label6->text(), " lbs.");
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// Kilograms to grams with OK, then Save All Current: every weight the demo location holds shows the
// same weight in grams (2.800 kg as 2800 g), and the program started again on the folder shows the
// same texts, reads the thinning plan as the same weights and tells of no file it could not read.
TEST(UnitsWindowRoad, AnotherWeightUnitSavedOpensAgainWithTheSameWeights) {
    testing::FreshInstall s("units_saved_" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    {
        // A thinning plan of the location: one thinning of 20 % at 2 kg.
        const auto plan = std::make_unique<DataModel>(*s.model);
        plan->ThinType = 2;
        plan->NumThin = 1;
        plan->ThinPlan(1, 0) = 20;
        plan->ThinPlan(1, 1) = 100;
        plan->ThinLiveWt(1, 0) = 2;
        core::writeThinningFile(*plan, s.program / "DemoFarm.thn");
    }
    s.choose("DemoFarm");
    ASSERT_EQ(s.model->Units(1), 0);
    ASSERT_EQ(w.textCurrLivewt->text(), "2.800");
    ASSERT_EQ(w.Text3->text(), "2.8");
    ASSERT_DOUBLE_EQ(s.model->ThinLiveWt(1, 0), 2);
    const double feedKg = TextToDouble(w.grids.GridCurrFeed.textMatrix(3, 2));
    const double calibFeedKg = TextToDouble(w.grids.GridCalibFeed.textMatrix(3, 2));
    ASSERT_GT(feedKg, 0);
    ASSERT_GT(calibFeedKg, 0);

    w.EnAAPr->trigger();
    UnitsWindow* units = w.requirementsCommands->unitsWindow();
    ASSERT_NE(units, nullptr);
    units->Combo1->setCurrentIndex(2);
    units->OKButton->click();
    ASSERT_EQ(s.model->Units(1), 2);
    EXPECT_EQ(w.textCurrLivewt->text(), "2800");
    EXPECT_DOUBLE_EQ(s.model->FlockWeightTarget, 2800);
    EXPECT_EQ(w.Text3->text(), "2800");
    EXPECT_NEAR(TextToDouble(w.grids.GridCurrFeed.textMatrix(3, 2)), feedKg * 1000, 0.05);
    EXPECT_NEAR(TextToDouble(w.grids.GridCalibFeed.textMatrix(3, 2)), calibFeedKg * 1000, 0.05);
    EXPECT_DOUBLE_EQ(s.model->ThinLiveWt(1, 0), 2) << "the model keeps kilograms";

    s.prompter.expectYesNo(langTextWith(*s.model, kTextSaveToLocation, {"DemoFarm"}), true);
    w.CommandSaveCurr->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_TRUE(s.workspace.changes().unsaved().empty());

    testing::Restart again(s.program);
    again.choose("DemoFarm");
    MainWindow& r = *again.window;
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.shown());
    const DataModel& m = again.workspace.model();
    EXPECT_EQ(m.LocationName, "DemoFarm");
    EXPECT_EQ(m.Units(1), 2);
    EXPECT_DOUBLE_EQ(m.FlockWeightTarget, 2800);
    EXPECT_EQ(r.textCurrLivewt->text(), w.textCurrLivewt->text());
    EXPECT_EQ(r.Text3->text(), w.Text3->text());
    EXPECT_EQ(r.grids.GridCurrFeed.textMatrix(3, 2), w.grids.GridCurrFeed.textMatrix(3, 2));
    EXPECT_EQ(r.grids.GridCalibFeed.textMatrix(3, 2), w.grids.GridCalibFeed.textMatrix(3, 2));
    EXPECT_EQ(m.ThinType, 2);
    EXPECT_NEAR(m.ThinLiveWt(1, 0), 2, 1e-9);
}

}  // namespace
}  // namespace avistrel::ui
