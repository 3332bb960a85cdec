// The flock-definition window on its own: captions, a thinning plan typed through the grid and saved
// with OK, Cancel leaving the flock as it was, and the density sweep filling its grid.
#include "ui/flock/flock_definition_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "core/data/text_file.h"
#include "support/cell_edit.h"
#include "support/english_texts.h"
#include "support/growth_fixture.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::ui {
namespace {

// Stands in for the main window by keeping everything in memory: the form is handed back as it was
// last shown, and the current tab lives inside it as form.tab. Widening diets, running Current
// Calc and showing status do nothing, so no calculation starts through this object.
struct FakeMainWindow : core::MainWindowAccess {
    core::CurrentFlockForm form;
    // Holds the last value passed to showThinningNotices, so the tests can see what the dialog
    // told the main window.
    bool notices = false;
    core::CurrentFlockForm readForm() const override { return form; }
    void showForm(const core::CurrentFlockForm& f) override { form = f; }
    int currentTab() const override { return form.tab; }
    void showTab(int tab) override { form.tab = tab; }
    void widenCurrentDiets(int) override {}
    void runCurrentCalc() override {}
    void showStatus(const std::string&) override {}
    void showThinningNotices(bool shown) override { notices = shown; }
};

// Members are built in the order written, so prompter and clipboard must stay above workspace,
// whose constructor takes both.
struct FlockDefinitionRoad : ::testing::Test {
    testing::TempFolder folder;
    core::ScriptedPrompter prompter;
    core::MemoryClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    FakeMainWindow main;

    void SetUp() override {
        DataModel& m = workspace.model();
        testing::setTypicalFlock(m, kMixed);
        // The folder ends with its own slash. With the name Farm1, the tests then look there for
        // Farm1.thn, Farm1.den and Farm1Density.txt.
        m.LocationFolder = folder.path().string() + "/";
        m.LocationName = "Farm1";
        main.form.Text6 = "42";
    }
};

TEST_F(FlockDefinitionRoad, ThinningTypedAndSavedWithOkAndCancelChangesNothing) {
    DataModel& m = workspace.model();
    {
        FlockDefinitionWindow window(workspace, main, 0);
        EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
        window.show();
        window.optThinType[core::kThinFlock]->click();
        // The notices follow the click on the option at once, before OK.
        EXPECT_TRUE(main.notices);
        // Index 1 ends up as NumThin 2. The handler is called by hand because setCurrentIndex does
        // not emit activated, which QComboBox keeps for a choice made by the user.
        window.cmbNumThinnings->setCurrentIndex(1);
        window.cmbNumThinnings_Click(1);
        // Typing starts at grid row 1, so r = 1, c = 1 puts "30" in row 2, column 1.
        const char* cells[2][3] = {{"1.8", "20", "50"}, {"2.4", "30", "0"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_TRUE(testing::editCell(window.vsFlexgrid1, r + 1, c, cells[r][c]));
        // Read before OK, so the typed cells must already have reached the window's working plan.
        EXPECT_DOUBLE_EQ(window.thinning.PercentFlock, 50);
        window.grab().save("/tmp/flock_definition_thinning.png");
        window.cmdOK->click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(m.ThinType, core::kThinFlock);
    EXPECT_EQ(m.NumThin, 2);
    // 100 is none of the typed numbers, so the saved plan is not a plain copy of the grid's text.
    EXPECT_DOUBLE_EQ(m.ThinPlan(2, 2), 100);
    EXPECT_TRUE(FileExists(folder / "Farm1.thn"));

    // A split chosen and then cancelled leaves the plan as it was saved.
    {
        FlockDefinitionWindow window(workspace, main, 0);
        window.show();
        window.optThinType[core::kSplitFlock]->click();
        window.txtSplitAge->setText("2.0");
        window.CmdCancel->click();
    }
    EXPECT_EQ(m.ThinType, core::kThinFlock);
    EXPECT_DOUBLE_EQ(m.ThinPlan(1, 0), 20);
    // The cancelled split must also leave the notices on, as the saved thinning had them.
    EXPECT_TRUE(main.notices);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

// Each way a user without a mouse chooses a thinning type: the space bar on the option in focus
// and the accessibility action that assistive tools use. Each enables the controls of the choice, as
// a click does.
TEST_F(FlockDefinitionRoad, ThinningChosenByKeyboardOrAccessibilityActionEnablesItsControls) {
    struct Way {
        const char* name;
        std::function<void(FlockDefinitionWindow&)> choose;
    };
    const Way ways[] = {
        {"space bar",
         [](FlockDefinitionWindow& w) {
             w.optThinType[core::kThinFlock]->setFocus();
             QTest::keyClick(w.optThinType[core::kThinFlock], Qt::Key_Space);
         }},
        {"accessibility toggle",
         [](FlockDefinitionWindow& w) {
             QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.optThinType[core::kThinFlock]);
             // ASSERT_TRUE returns from this lambda only; the test goes on, and the checks after
             // choose then fail too.
             ASSERT_TRUE(a && a->actionInterface());
             a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // One main window serves both ways, so without this reset the second could pass on the
        // first one's notice.
        main.notices = false;
        FlockDefinitionWindow window(workspace, main, 0);
        window.show();
        // Qt gives a widget keyboard focus only while its window is active.
        QApplication::setActiveWindow(&window);
        // The list must start disabled, or finding it enabled later would prove nothing about the
        // choice.
        ASSERT_FALSE(window.cmbNumThinnings->isEnabled());
        way.choose(window);
        QApplication::processEvents();
        EXPECT_TRUE(window.optThinType[core::kThinFlock]->isChecked());
        EXPECT_TRUE(window.cmbNumThinnings->isEnabled());
        EXPECT_TRUE(window.vsFlexgrid1->isEnabled());
        EXPECT_TRUE(main.notices);
        // Cancel keeps the choice out of the shared model, so the next way again opens with the
        // list disabled.
        window.CmdCancel->click();
    }
}

TEST_F(FlockDefinitionRoad, DensitySweepFillsTheGridAndOkWritesTheDensityFile) {
    // The density row is compared with English wording below, so the texts must be loaded before
    // the window is built.
    testing::useShippedEnglish(workspace.model());
    // The last argument picks the tab: 1 opens the density tab, where the thinning tests pass 0.
    FlockDefinitionWindow window(workspace, main, 1);
    EXPECT_EQ(window.SSTab1->currentIndex(), 1);
    window.show();
    window.txtBirdNo->setText("12");
    window.txtDaysOpen->setText("10");
    window.txtBVal->setText("3.2");
    window.TextAddcost->setText("0.5");
    window.TextNoBirds->setText("1");
    window.Evaluate->click();
    EXPECT_EQ(window.density.GridDensity.textMatrix(5, 0), "12.00 per sq. meter");
    // Only the lower bound is checked: the best row must lie among the sweep's rows, whichever
    // density wins.
    EXPECT_GE(window.density.bestRow, core::kDensityFirstSweepRow);
    EXPECT_FALSE(window.density.GridDensity.textMatrix(12, 1).empty());
    window.resize(900, 620);
    window.grab().save("/tmp/flock_definition_density.png");
    window.cmdOK->click();
    EXPECT_TRUE(FileExists(folder / "Farm1.den"));
    EXPECT_TRUE(FileExists(folder / "Farm1Density.txt"));
    // Evaluating and pressing OK writes the files but leaves the model's density at 0.
    EXPECT_DOUBLE_EQ(workspace.model().Density(0), 0) << "no density was fixed";
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
