// The diet window on its own, as every window is tested: a workspace of its own, a stand-in for
// the main window, and one road through its real handlers without a display. Its rules are tested
// in the core; here the wiring: captions, the diets shown, and "Load All Diets in Order" handing
// them to the main grids and the main window.
#include "ui/diets/diet_window.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"

namespace avistrel::ui {
namespace {

// The main window as the diet window sees it: a form, a tab and what was asked of it.
struct FakeMainWindow : core::MainWindowAccess {
    core::CurrentFlockForm form;
    int formsShown = 0;
    int widenedTo = 0;
    core::CurrentFlockForm readForm() const override { return form; }
    void showForm(const core::CurrentFlockForm& f) override {
        form = f;
        ++formsShown;
    }
    int currentTab() const override { return form.tab; }
    void showTab(int tab) override { form.tab = tab; }
    void widenCurrentDiets(int twips) override { widenedTo = twips; }
    void runCurrentCalc() override {}
    void showStatus(const std::string&) override {}
};

struct DietWindowRoad : ::testing::Test {
    core::ScriptedPrompter prompter;
    core::MemoryClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    FakeMainWindow main;

    void SetUp() override {
        DataModel& m = workspace.model();
        // Three diets of a diet file: name, feed cost, amount and energy.
        struct FileDiet {
            const char* name;
            double cost, amount, energy;
        };
        const FileDiet diets[] = {
            {"Starter", 0.31, 1, 3000}, {"Grower", 0.32, 2, 3100}, {"Finisher", 0.33, 3, 3200}};
        int k = 0;
        for (const FileDiet& d : diets) {
            ++k;
            m.DietFileLabels(k, 1) = d.name;
            m.DietFileLabels(k, 2) = "06/01/25";
            m.DietFileValues(k, 0) = d.cost;
            m.DietFileValues(k, 1) = d.amount;
            m.DietFileValues(k, 2) = d.energy;
        }
        m.DietCountCopy = 3;
        main.form.textCurrDiet = "3";
    }
};

TEST_F(DietWindowRoad, CaptionsFindTheirControlsAndLoadingTheDietsFillsTheMainGrids) {
    DietWindow window(workspace, main);
    EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
    EXPECT_EQ(window.Command4->text(), "Load All Diets in Order");

    window.Gridload();
    EXPECT_EQ(window.display.Grid2.textMatrix(2, 1), "Grower");
    window.show();
    window.Command4->click();
    EXPECT_EQ(workspace.grids().GridCurrFeed.textMatrix(0, 3), "Finisher");
    EXPECT_EQ(workspace.model().DietCount, 3);
    EXPECT_GT(main.widenedTo, 0) << "the current-diet grid widens for the diets";
    EXPECT_EQ(main.formsShown, 2) << "the load and the transfer each show the form";
    EXPECT_FALSE(window.isVisible()) << "the window closes once the diets are taken";
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

TEST_F(DietWindowRoad, OnTheCalibrationTabTheDietsGoToTheCalibrationGrid) {
    main.form.tab = core::kCalibrationTab;
    DietWindow window(workspace, main);
    window.Gridload();
    window.Command4->click();
    EXPECT_EQ(workspace.grids().GridCalibFeed.textMatrix(4, 2), "3100.0");
    EXPECT_EQ(main.widenedTo, 0) << "the current diets are left as they are";
}

}  // namespace
}  // namespace avistrel::ui
