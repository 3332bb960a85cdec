// The calibration numbers and observed weights dialogs on their own, driven through their handlers:
// what they show on opening, what their buttons write into the model and the clipboard, and that the
// weights saved come back when the dialog opens again.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "support/english_texts.h"
#include "support/fake_main_window.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"
#include "ui/requirements/calib_numbers_window.h"
#include "ui/requirements/observed_weights_window.h"

namespace avistrel::ui {
namespace {

struct CalibrationDialogs : ::testing::Test {
    core::ScriptedPrompter prompter;
    core::MemoryClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    testing::FakeMainWindow main;
    DataModel& m = workspace.model();

    void SetUp() override {
        avistrel::testing::useShippedEnglish(m);
        m.GrowthParam(kMales, 0) = 42.5;
        m.GrowthParam(kMales, 1) = 0.61234567;
        m.GrowthParam(kMales, 2) = 4.5;
        m.GrowthParam(kMales, 3) = 0.0451;
        m.GrowthParam(kFemales, 0) = 41;
        m.GrowthParam(kFemales, 1) = 0.6;
        m.GrowthParam(kFemales, 2) = 4.3;
        m.GrowthParam(kFemales, 3) = 0.0433;
        m.MaintAdj(kMales) = 0.012345;
        m.MaintAdj(kFemales) = -0.02;
    }
};

TEST_F(CalibrationDialogs, CalibrationNumbersShowSaveAndCopyTheCurvesInForce) {
    CalibNumbersWindow window(workspace);
    EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
    EXPECT_EQ(window.windowTitle(), "Kestovarn Calibration Nos.");
    EXPECT_TRUE(window.LabelHelp->text().startsWith("Warning: These Numbers control"));
    EXPECT_EQ(window.TextWtMales->text(), "42.50000");
    EXPECT_EQ(window.Text1->text(), "0.61235") << "five decimals, as the pattern #.####0 writes them";
    EXPECT_EQ(window.TextDigestM->text().toStdString(), FormatSig5(0.012345));
    EXPECT_EQ(window.Text6->text(), "0.04330");

    // Copy All takes the boxes as they stand, an edit not yet saved included.
    window.Text2->setText("4.75");
    window.Command3->click();
    const std::string copied = clipboard.text().value_or("");
    EXPECT_EQ(copied.substr(0, copied.find('\n')),
              "Sex\tInitial Wt, g\tTime Effect\tMax Wt, kg\tLinear Growth\tExponential Growth");
    EXPECT_NE(copied.find("Males\t42.50000\t0.61235\t4.75\t"), std::string::npos) << copied;
    EXPECT_EQ(m.GrowthParam(kMales, 2), 4.5) << "nothing is stored before Save";

    // A box without a number of its range is named and nothing is stored.
    window.TextWtFem->setText("40");
    window.TextDigestF->setText("x");
    prompter.expectMessage(
        "In Maintenance adjustment (Females), x is not a number. Type a number from -0.99 to 10; the value "
        "stays as it was.");
    window.Command1->click();
    EXPECT_EQ(m.GrowthParam(kMales, 2), 4.5);
    EXPECT_EQ(m.GrowthParam(kFemales, 0), 41);

    // Save stores every box and the day-0 weights.
    window.TextDigestF->setText("0");
    window.Command1->click();
    EXPECT_EQ(m.GrowthParam(kMales, 2), 4.75);
    EXPECT_EQ(m.GrowthParam(kFemales, 0), 40);
    EXPECT_EQ(m.MaintAdj(kFemales), 0);
    EXPECT_DOUBLE_EQ(m.BodyWeight(kMixed, 0), (42.5 + 40) / 2);

    // Load Breed answered No changes no box.
    m.BreedNames(1) = "Lean A";
    m.BreedNames(2) = "Lean B";
    m.BreedMale = 1;
    m.BreedFemale = 2;
    prompter.expectYesNo("Your Breeds were: Lean A and Lean B", false);
    window.CommandBreed->click();
    EXPECT_EQ(window.Text2->text(), "4.75");
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

TEST_F(CalibrationDialogs, ObservedWeightsAreSavedForTheFitAndShownAgain) {
    m.FlockSex = kMixed;
    {
        ObservedWeightsWindow window(workspace, main);
        EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
        EXPECT_EQ(window.Grid1.textMatrix(0, 2), langText(m, kTextMales));
        // Males and females of a mixed flock, pasted from a spreadsheet; a gap in the ages ends the table.
        clipboard.setText("7\t\t180\t170\n14\t\t470\t430\n21\t\t900\t820\n\n35\t\t2200\t1900");
        window.Grid1.select(1, 0, 1, 0);
        window.Grid1_KeyDown(86, 0);
        EXPECT_EQ(window.Grid1.textMatrix(3, 2), "900");
        window.Command1->click();
        EXPECT_EQ(main.broughtForward, 1) << "the main window comes forward";
        EXPECT_EQ(m.ObservedCount, 3);
        EXPECT_EQ(m.ObservedAge(2), 14);
        EXPECT_EQ(m.ObservedWeights(kMales, 3), 900);
        EXPECT_EQ(m.ObservedWeights(kMixed, 1), 175) << "the mixed flock is the mean of its sexes";
    }
    ObservedWeightsWindow again(workspace, main);
    EXPECT_EQ(again.Grid1.textMatrix(1, 1), "175");
    EXPECT_EQ(again.Grid1.textMatrix(3, 3), "820");
    EXPECT_EQ(again.Grid1.textMatrix(4, 0), "");
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
