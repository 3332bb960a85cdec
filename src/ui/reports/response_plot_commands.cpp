// The main window's commands of the response plots.
#include "ui/reports/response_plot_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/main_window/ca_phos_advice.h"
#include "core/main_window/calorie_scan.h"
#include "core/main_window/formula_batch.h"
#include "core/main_window/growth_sweep.h"
#include "core/main_window/response_scan.h"
#include "core/reports/intake_plot.h"
#include "core/reports/plot_ranges.h"
#include "core/workspace/command_context.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_opening.h"
#include "ui/main_window/main_window.h"
#include "ui/reports/grid_plot_window.h"
#include "ui/reports/intake_plot_window.h"
#include "ui/reports/plot_range_window.h"

namespace avistrel::ui {

namespace {

// The button's working colours and the working label, put back however the scan ends.
class WorkingLook {
  public:
    // Only remembers the widgets; the colours and the label change when working() is called, which
    // the scan does through its started callback.
    WorkingLook(QPushButton* button, QLabel* label) : button_(button), label_(label) {}
    // Covers the early return and an exception as well. After an explicit restore() it runs a
    // second time, which sets the same plain look again.
    ~WorkingLook() { restore(); }
    // A copy going out of scope would put the plain look back while the scan was still running.
    WorkingLook(const WorkingLook&) = delete;
    WorkingLook& operator=(const WorkingLook&) = delete;
    void working() {
        button_->setStyleSheet("background-color: rgb(64, 60, 147); color: white;");
        label_->setVisible(true);
    }
    void dietDone() { button_->setStyleSheet("background-color: #80FF80;"); }
    void restore() {
        // An empty style sheet drops the button's own colours, and the look it inherits returns.
        button_->setStyleSheet(QString());
        label_->setVisible(false);
    }

  private:
    QPushButton* button_;
    QLabel* label_;
};

}  // namespace

// Connects the main window's plot and calculation controls to their commands. The commands read
// the form and the boxes at each click and keep no copy between clicks. Some open a kept window
// and load it each time; the long calculations run in core under a busy cursor, with a progress
// callback that lets the window repaint.
ResponsePlotCommands::ResponsePlotCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    setObjectName("ResponsePlotCommands");
    platform::markAvailable(window.cmdPlotFeed1);
    connect(window.cmdPlotFeed1, &QPushButton::clicked, this, &ResponsePlotCommands::cmdPlotFeed1_Click);
    platform::markAvailable(window.PlotRange);
    connect(window.PlotRange, &QAction::triggered, this, &ResponsePlotCommands::PlotRange_Click);
    // The button starts hidden; it works whenever it is shown.
    platform::markAvailable(window.cmdPlotFeed);
    connect(window.cmdPlotFeed, &QPushButton::clicked, this, &ResponsePlotCommands::cmdPlotFeed_Click);
    platform::markAvailable(window.CmdPlot1);
    connect(window.CmdPlot1, &QPushButton::clicked, this, &ResponsePlotCommands::CmdPlot1_Click);
    platform::markAvailable(window.CommandCaP);
    connect(window.CommandCaP, &QPushButton::clicked, this, &ResponsePlotCommands::CommandCaP_Click);
    platform::markAvailable(window.Command2);
    connect(window.Command2, &QPushButton::clicked, this, &ResponsePlotCommands::Command2_Click);
    platform::markAvailable(window.cmdAA);
    connect(window.cmdAA, &QPushButton::clicked, this, &ResponsePlotCommands::cmdAA_Click);
    platform::markAvailable(window.LeastCost);
    connect(window.LeastCost, &QAction::triggered, this, &ResponsePlotCommands::LeastCost_Click);
}

// Runs the scan on a form read once at the start, then shows its results. The order matters: the
// study is noted before the scan, the button's look is put back before the plot opens, and the
// note on where the results are comes last.
void ResponsePlotCommands::cmdPlotFeed1_Click() {
    MainWindow& w = window_;
    const core::CurrentFlockForm form = w.readForm();
    WorkingLook look(w.cmdPlotFeed1, w.LabelWorkPlot);
    platform::RepaintThrottle repaint;
    int lastDiet = 0;
    auto started = [&] { look.working(); };
    auto progress = [&](int done, int) {
        // A diet takes kScanSteps squared points. If kScanSteps were 10, done = 99 would still
        // give diet 0 and done = 100 diet 1, which turns the button to its finished colour; points
        // within the same diet only repaint.
        const int diet = done / (core::kScanSteps * core::kScanSteps);
        if (diet != lastDiet) {
            lastDiet = diet;
            look.dietDone();
        }
        repaint();
    };
    core::ResponseScanChoices choices;
    choices.lysineBox = w.Check3->isChecked();
    // The callbacks capture this function's variables by reference, so the choices must not be
    // kept beyond it.
    choices.started = started;
    choices.progress = progress;
    core::CommandContext ctx = workspace_.commandContext();
    // The scan forgets the feed-intake study once it is done; what was asked is told afterwards.
    const bool feedIntakeAsked = workspace_.flockValues().PlotMode == core::kFeedIntakePlotMode;
    core::ResponseScanOutcome outcome;
    {
        // The inner block ends the busy cursor as soon as the scan returns, before a window or a
        // message asks for the user's attention.
        platform::BusyCursor busy;
        outcome = core::plotCurrentFeed(ctx, form, choices);
    }
    // An uncompleted scan opens no plot and leaves an earlier one as it is; the look is put back
    // by the destructor.
    if (!outcome.completed()) return;
    // Done by hand here because the destructor runs only at the end of the function, and the
    // button would otherwise look busy while the message below waits.
    look.restore();
    GridPlotWindow& plot = platform::keepWindow<GridPlotWindow>(
        window_, [&](QWidget* parent) { return new GridPlotWindow(workspace_, parent); });
    GridPlotWindow::MainChoices shown;
    shown.liveWeight = form.textCurrLivewt + " " + w.Label6->text().toStdString();
    shown.aminoRatio = w.Check2->isChecked();
    // Loaded at every completed scan, so a plot window left open takes the new results and the
    // live weight they were asked for.
    plot.Form_Load(shown);
    platform::present(plot, &window_);
    // Where the results are, once the plot is in view.
    const std::string note = core::scanResultsNote(workspace_.model(), feedIntakeAsked);
    // The feed-intake study gives its note as a message; the other studies put theirs in the main
    // window's status line.
    if (feedIntakeAsked)
        workspace_.prompter().message(note);
    else
        w.showStatus(note);
}

void ResponsePlotCommands::PlotRange_Click() {
    // Loaded afresh at every opening: the current values are those of the feed grid now.
    PlotRangeWindow& range = platform::keepWindow<PlotRangeWindow>(
        window_, [&](QWidget* parent) { return new PlotRangeWindow(workspace_, parent); });
    range.Form_Load();
    platform::present(range, &window_);
}

void ResponsePlotCommands::cmdPlotFeed_Click() {
    // Goes through the menu's own command, so the button and the menu load the ranges in the same
    // way.
    if (core::cmdPlotFeed_Click(workspace_.flockValues()))
        PlotRange_Click();
    else
        workspace_.prompter().message(langText(workspace_.model(), kTextRunTheCalcFirst));
}

void ResponsePlotCommands::CmdPlot1_Click() {
    // The plot needs a growout: the age box holds its age after a Current Calc.
    if (!core::plotDailyAllowed(window_.readForm().Text6)) return;
    IntakePlotWindow& plot = platform::keepWindow<IntakePlotWindow>(
        window_, [&](QWidget* parent) { return new IntakePlotWindow(workspace_, parent); });
    // Computes the table again from the last growout even when the window was already open.
    plot.Form_Load();
    platform::present(plot, &window_);
}

void ResponsePlotCommands::CommandCaP_Click() {
    // A combo box with nothing chosen has index -1, which is raised to 0, the first entry.
    core::CommandCaP_Click(workspace_.model(), workspace_.flockValues(),
                           std::max(window_.ComboCurrSex->currentIndex(), 0), workspace_.prompter());
}

void ResponsePlotCommands::Command2_Click() {
    const core::CurrentFlockForm form = window_.readForm();
    core::CommandContext ctx = workspace_.commandContext();
    platform::RepaintThrottle repaint;
    // The counts are ignored: progress serves only to repaint the window during the calculation.
    auto progress = [&](int, int) { repaint(); };
    platform::BusyCursor busy;
    core::Command2_Click(ctx, form, progress);
}

void ResponsePlotCommands::cmdAA_Click() {
    platform::RepaintThrottle repaint;
    auto progress = [&](int, int) { repaint(); };
    platform::BusyCursor busy;
    core::cmdAA_Click(workspace_.model(), workspace_.prompter(), progress);
}

void ResponsePlotCommands::LeastCost_Click() {
    platform::RepaintThrottle repaint;
    auto progress = [&](int, int) { repaint(); };
    platform::BusyCursor busy;
    // The form comes as a reference that the calculation may change, whereas Command2_Click works
    // from a constant copy. The context is made inside, once the form has been read.
    core::withForm(window_, [&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = workspace_.commandContext();
        core::LeastCost_Click(ctx, form, progress);
    });
}

// This and the two lookups below find a window that is already open and give no way to make one,
// so asking does not bring up a plot.
GridPlotWindow* ResponsePlotCommands::gridPlotWindow() const {
    return platform::openWindowOf<GridPlotWindow>();
}

PlotRangeWindow* ResponsePlotCommands::plotRangeWindow() const {
    return platform::openWindowOf<PlotRangeWindow>();
}

IntakePlotWindow* ResponsePlotCommands::intakePlotWindow() const {
    return platform::openWindowOf<IntakePlotWindow>();
}

}  // namespace avistrel::ui
