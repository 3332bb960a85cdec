// The ingredient-testing tab's commands in the main window.
#include "ui/main_window/test_ingredient_commands.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/data/breeds.h"
#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/main_window/diet_row_optimisation.h"
#include "core/model/downhill_simplex.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_opening.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/number_boxes.h"
#include "ui/main_window/optimisation_commands.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// Carries out the commands of the ingredient test, the enzyme analysis and the diet dilution on
// the workspace's model and grids. The test runs in steps that share the public state:
// Command19_Click fills it from the current formulas, CommandEnzTest_Click analyses it against the
// typed targets, and Command20_Click opens the values window on the outcome. The button colours
// lead the user from one step to the next, and Command20 is shown only once an analysis has
// brought up its review. The dilution study stands apart: it gathers its choices from the two
// forms and reports the costs in the status line.
QString backColour(core::Colour c) {
    return QString("background-color: rgb(%1, %2, %3);")
        .arg(core::redOf(c))
        .arg(core::greenOf(c))
        .arg(core::blueOf(c));
}

}  // namespace

// As a child of the window the object is deleted with it. The window's buttons must exist already,
// because their pointers are read here.
TestIngredientCommands::TestIngredientCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    setObjectName("TestIngredientCommands");
    MainWindow& w = window_;
    const std::pair<QPushButton*, void (TestIngredientCommands::*)()> buttons[] = {
        {w.Command19, &TestIngredientCommands::Command19_Click},
        {w.CommandEnzTest, &TestIngredientCommands::CommandEnzTest_Click},
        {w.Command20, &TestIngredientCommands::Command20_Click},
        {w.Command16, &TestIngredientCommands::Command16_Click},
        {w.CommandEnzymeRun, &TestIngredientCommands::CommandEnzymeRun_Click},
        {w.cmdDilution, &TestIngredientCommands::cmdDilution_Click},
    };
    for (const auto& [button, handler] : buttons) {
        platform::markAvailable(button);
        // The handler is copied into the lambda under a new name: the table is local to the
        // constructor, while the connection goes on after it.
        platform::onCommand(workspace_, button, &QPushButton::clicked, this,
                            [this, h = handler] { (this->*h)(); });
    }
    platform::markAvailable(w.CheckAA);
    platform::onCommand(workspace_, w.GridEnzIngred, &platform::GridView::cellClicked, this,
                        [this](int row, int col) { GridEnzIngred_Click(row, col); });
}

void TestIngredientCommands::GridEnzIngred_Click(int row, int col) {
    // Clicks in other columns change no tick.
    if (col == core::kTestTickColumn) core::toggleTestTick(workspace_.grids().GridEnzIngred, row);
}

// Moves the highlight on as well: this button loses its colour and the analysis button gets the
// ready colour.
void TestIngredientCommands::Command19_Click() {
    core::selectCurrentIngredients(workspace_.model(), workspace_.grids(), state);
    window_.Command19->setStyleSheet({});
    window_.CommandEnzTest->setStyleSheet(backColour(core::kReadyColour));
}

void TestIngredientCommands::CommandEnzTest_Click() {
    MainWindow& w = window_;
    // Ends before the three target texts are read, so the analysis does not start while a number
    // box is not taken.
    if (!w.numberBoxes->allTaken()) return;
    const core::TestTargets targets{w.TextTestWt->text().toStdString(), w.TextTestKvo->text().toStdString(),
                                    w.TextTestAge->text().toStdString()};
    w.CommandEnzTest->setStyleSheet("background-color: #008000;");
    // Setting the style only schedules a paint; repaint draws the colour at once, before the long
    // run begins.
    w.CommandEnzTest->repaint();
    core::TestAnalysisResult result;
    {
        // The busy cursor and the throttle last to the end of this block, so they are gone before
        // the outcome is shown.
        platform::BusyCursor busy;
        platform::RepaintThrottle repaint;
        auto progress = [&](long icount) {
            const int colour = nelderMeadProgressColour(icount);
            // A negative colour leaves the button as it is. Others are written as six hexadecimal
            // digits with leading zeros: 255 becomes #0000ff, where the bare ff would be no valid
            // colour.
            if (colour >= 0)
                w.CommandEnzTest->setStyleSheet(
                    QString("background-color: #%1;").arg(colour, 6, 16, QChar('0')));
            repaint();
        };
        result = core::runTestAnalysis(workspace_.model(), workspace_.grids(), state, targets,
                                       workspace_.prompter(), progress);
    }
    // With no review to show, the button goes back to the ready colour for another run, and
    // Command20 is left as it was.
    if (!result.reviewShown()) {
        w.CommandEnzTest->setStyleSheet(backColour(core::kReadyColour));
        return;
    }
    w.CommandEnzTest->setStyleSheet({});
    w.Command20->setText(qs(langText(workspace_.model(), kTextReviewOutcome)));
    w.Command20->setVisible(true);
}

void TestIngredientCommands::Command20_Click() {
    platform::openWindowAfresh<TestIngredientValuesWindow>(window_, [&](QWidget* parent) {
        return new TestIngredientValuesWindow(workspace_, window_, parent);
    });
}

// Looks the window up by its type at each call, so no pointer is kept that could outlast a closed
// window.
TestIngredientValuesWindow* TestIngredientCommands::review() const {
    return platform::openWindowOf<TestIngredientValuesWindow>();
}

void TestIngredientCommands::Command16_Click() {
    core::enzymeAnalysis(workspace_.model(), workspace_.prompter());
}

void TestIngredientCommands::CommandEnzymeRun_Click() {
    // The button goes before the run: the message below says it is gone.
    window_.CommandEnzymeRun->setVisible(false);
    // With EnzymeAddOn set, the run is the ordinary optimisation command, just as if its own
    // button had been clicked.
    if (workspace_.model().EnzymeAddOn)
        window_.optimisation->CommandOpt_Click();
    else
        core::enzymeRunWithoutEnzyme(workspace_.model(), workspace_.prompter());
}

void TestIngredientCommands::cmdDilution_Click() {
    if (!window_.numberBoxes->allTaken()) return;
    DataModel& m = workspace_.model();
    // Both forms are read once, before the study, which then works from these copies and not from
    // the boxes.
    const core::CurrentFlockForm flock = window_.readForm();
    const core::OptimisationForm opt = window_.optimisation->form();
    OptimisationChoices choices;
    choices.sexChoice = m.FlockSex;
    choices.givenCosts = flock.costChoice == core::kGivenCosts;
    // The optimisation's target weight, else the current flock's.
    choices.targetWeightKg =
        ConvertWeight(m, 1, TextToDouble(opt.Text9.empty() ? flock.textCurrLivewt : opt.Text9));
    // The switch for the age limits comes from the optimisation tab, but the target age itself
    // from the current flock's form.
    choices.ageLimitsOn = opt.CheckAge;
    choices.targetAgeText = flock.Text6;
    platform::RepaintThrottle repaint;
    // Refers to repaint, which is declared outside the block below so that it lasts for the whole
    // study.
    auto working = [&repaint] { repaint(); };
    choices.working = working;
    // Declared outside the block so that the busy cursor has ended before the message below comes
    // up.
    core::DilutionOutcome out;
    {
        platform::BusyCursor busy;
        out = core::RunDilutionStudy(
            m, {workspace_.search(), workspace_.surface(), choices, workspace_.formulation()},
            workspace_.prompter());
    }
    if (out.ungrown) workspace_.prompter().message(langText(m, kTextRunCalcFirst));
    // The right-hand cost is the best one only if the rows improved on the baseline; otherwise a
    // baseline of 2.5 stands on both sides of the arrow.
    if (out.ran)
        window_.showStatus(langText(m, kTextCostPerBird) + ": " + showSig4(m, out.baselineCost) + " -> " +
                           showSig4(m, out.rows.improved ? out.rows.bestCost : out.baselineCost));
}

}  // namespace avistrel::ui
