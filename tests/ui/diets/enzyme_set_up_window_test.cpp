// The enzyme top-off set-up on its own workspace: the enzyme chosen from its list, one dose for every
// diet, OK turning it on and telling the main window, Current Calc adding it on top, and Cancel
// turning it off with its limits back.
#include "ui/diets/enzyme_set_up_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/data/number_text.h"
#include "support/current_calc_fixture.h"
#include "support/stand_in_location.h"

namespace avistrel::ui {
namespace {

constexpr int kPhytase = testing::kFixturePhytase;

struct EnzymeSetUpRoad : ::testing::Test, testing::StandInLocation {
    void SetUp() override { testing::addFixturePhytase(m); }
};

TEST_F(EnzymeSetUpRoad, OnTopThroughCurrentCalcUntilCancelTurnsItOff) {
    main.runCurrentCalc();
    ASSERT_TRUE(main.lastCalc.completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_NEAR(m.IngInclusion(2, kPhytase), 0.02, 1e-6) << "competing, at its minimum";

    EnzymeSetUpWindow& w = EnzymeSetUpWindow::open(workspace, main, nullptr);
    EXPECT_TRUE(w.captionMisses().empty()) << ::testing::PrintToString(w.captionMisses());
    EXPECT_EQ(w.windowTitle(), "Enzyme Set Up");
    EXPECT_EQ(w.TextNumber->text(), "") << "no enzyme is on";

    // Chosen from the list of enzymes: the ingredients of very high energy.
    w.Label3->click();
    EXPECT_TRUE(w.GridNames->isVisibleTo(&w));
    EXPECT_EQ(w.setUp.GridNames.textMatrix(0, 1), "Phytase");
    EXPECT_EQ(w.setUp.GridNames.textMatrix(1, 0), "") << "feed ingredients are not offered";
    emit w.GridNames->cellDoubleClicked(0, 1);
    EXPECT_EQ(w.TextNumber->text(), "8");
    EXPECT_EQ(w.TextName->text(), "Phytase");

    // Doses typed, then one dose for every diet: asked for each larger one.
    w.TextDose[1]->setText("0.05");
    w.TextDose[2]->setText("0.1");
    w.TextDose[3]->setText("0.1");
    prompter.expectYesNo("Is this the right dose  " + FormatSig4(0.05), false);
    prompter.expectYesNo("Is this the right dose  " + FormatSig4(0.1), true);
    w.Check1->click();
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(w.TextDose[d]->text().toStdString(), FormatSig5(0.1)) << d;

    // OK: on, the main window says so, the enzyme stays out of the linear programme.
    w.OKButton->click();
    EXPECT_EQ(EnzymeSetUpWindow::instance(), nullptr) << "OK closes the window";
    EXPECT_EQ(main.enzymeNotice, "Top Addition of Phytase is ON");
    EXPECT_EQ(main.enzymeButton, "Enzyme Turn OFF");
    for (int d = 1; d <= 5; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(m.IngRestrict(d, kMax, kPhytase), -1);
        EXPECT_EQ(m.IngRestrict(d, kMax, 0), d <= 3 ? 0.2 : 0) << "its own limit parked";
    }

    // Current Calc adds it on top of the least-cost formula, with its nutrients.
    prompter.expectYesNo("Add Phytase on top of the diets?", true);
    main.runCurrentCalc();
    ASSERT_TRUE(main.lastCalc.completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_EQ(m.IngInclusion(2, kPhytase), 0);
    EXPECT_GE(m.DietTable(2, 1), 3100 + 50000 * 0.1 / 100 - 1e-6);

    // Opened again: the enzyme and its doses. Cancel turns it off and gives its limits back.
    EnzymeSetUpWindow& again = EnzymeSetUpWindow::open(workspace, main, nullptr);
    EXPECT_EQ(again.TextNumber->text(), "8");
    EXPECT_EQ(again.TextDose[2]->text().toStdString(), FormatSig5(0.1));
    again.CancelButton->click();
    EXPECT_EQ(main.enzymeNotice, std::nullopt);
    EXPECT_EQ(main.enzymeButton, "Enzyme Top Off");
    for (int d = 1; d <= 3; ++d) {
        EXPECT_EQ(m.IngRestrict(d, kMin, kPhytase), 0.01 * d);
        EXPECT_EQ(m.IngRestrict(d, kMax, kPhytase), 0.2);
    }

    main.runCurrentCalc();
    ASSERT_TRUE(main.lastCalc.completed()) << ::testing::PrintToString(prompter.shown());
    EXPECT_NEAR(m.IngInclusion(2, kPhytase), 0.02, 1e-6) << "competing again";
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
