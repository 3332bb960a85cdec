// The optimisation tab's commands in the main window.
#include "ui/main_window/optimisation_commands.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/data/diet_file.h"
#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/data/today.h"
#include "core/flock/optimisation_limits.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/opt_commands.h"
#include "core/main_window/run_comparison.h"
#include "core/workspace/command_context.h"
#include "core/workspace/main_form.h"
#include "core/workspace/main_window_access.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/number_box.h"
#include "platform/qt/window_opening.h"
#include "ui/flock/optimisation_limits_windows.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/number_boxes.h"
#include "ui/reports/report_commands.h"
#include "ui/reports/report_window.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// A box's text as a command takes it: a number box's checked value (a typed text it would refuse
// stays with the value it held until it is told).
std::string str(const QLineEdit* box) { return platform::NumberBox::takenText(box).toStdString(); }

// The report file as written, for the report window's text face; empty when it cannot be read.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

OptimisationCommands::OptimisationCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), window_(window) {
    setObjectName("OptimisationCommands");
    MainWindow& w = window_;
    const std::pair<QPushButton*, void (OptimisationCommands::*)()> buttons[] = {
        {w.CommandOpt, &OptimisationCommands::CommandOpt_Click},
        {w.Command12, &OptimisationCommands::Command12_Click},
        {w.Command13, &OptimisationCommands::Command13_Click},
        {w.Command10, &OptimisationCommands::Command10_Click},
        {w.Command11, &OptimisationCommands::Command11_Click},
        {w.CmdTrans, &OptimisationCommands::CmdTrans_Click},
        {w.Command17, &OptimisationCommands::Command17_Click},
        {w.Command9, &OptimisationCommands::Command9_Click},
    };
    for (const auto& [button, handler] : buttons) {
        platform::markAvailable(button);
        platform::onCommand(workspace_, button, &QPushButton::clicked, this,
                            [this, h = handler] { (this->*h)(); });
    }
    // The limits and target options open dialogs of their own; the carcass options ask here.
    for (QCheckBox* box : {w.Check1, w.Check4, w.CheckCarc, w.CheckAge, w.Checkkvo})
        platform::markAvailable(box);
    // The boxes follow their toggles, so that a click, the space key and the accessibility actions
    // all run the same command; the window ticks CheckAge itself without one (signals blocked).
    platform::onCommand(workspace_, w.CheckAge, &QCheckBox::toggled, this,
                        [this](bool ticked) { CheckAge_Click(ticked); });
    platform::onCommand(workspace_, w.Checkkvo, &QCheckBox::toggled, this,
                        [this](bool ticked) { Checkkvo_Click(ticked); });
    // Viewing, transferring and saving wait for an accepted run.
    for (QPushButton* b : {w.Command9, w.CmdTrans, w.Command17}) b->setEnabled(false);
    platform::onCommand(workspace_, w.Check1, &QCheckBox::toggled, this, [this](bool ticked) {
        window_.CheckCarc->setVisible(
            core::FixCarcassClick(workspace_.model(), ticked, workspace_.prompter(), &carcassCostFloats_));
    });
    platform::onCommand(workspace_, w.CheckCarc, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked) core::ResetCarcassValues(workspace_.model(), workspace_.prompter());
    });
    // An answer holds its diets' nutrients by their places in the matrix it was found on. Once the
    // matrix is another (edited, sorted, imported, another location's), those places name other
    // nutrients or none: its limits would land on the wrong nutrients, or on none the location's
    // files can keep, so the answer goes.
    workspaceAlive_ = workspace_.lifetime();
    matrixListener_ = workspace_.listen([this](core::ModelParts changed, const void*) {
        if (changed.has(core::ModelPart::Matrix)) dropResults();
    });
}

OptimisationCommands::~OptimisationCommands() {
    if (matrixListener_ != 0 && !workspaceAlive_.expired()) workspace_.stopListening(matrixListener_);
}

void OptimisationCommands::dropResults() {
    hasResults_ = false;
    for (QPushButton* b : {window_.Command9, window_.CmdTrans, window_.Command17}) b->setEnabled(false);
}

core::OptimisationForm OptimisationCommands::form() const {
    core::OptimisationForm f;
    f.Text9 = str(window_.Text9);
    f.TextOptDiet = str(window_.TextOptDiet);
    f.Check1 = window_.Check1->isChecked();
    f.carcassCostFloats = carcassCostFloats_;
    f.Check4 = window_.Check4->isChecked();
    f.CheckAge = window_.CheckAge->isChecked();
    f.Checkkvo = window_.Checkkvo->isChecked();
    f.CheckAA = window_.CheckAA->isChecked();
    return f;
}

void OptimisationCommands::showStage(core::OptimisationStage stage) {
    MainWindow& w = window_;
    using S = core::OptimisationStage;
    switch (stage) {
        case S::SettingUp:
            w.CommandOpt->setStyleSheet("background-color: #000080; color: white;");
            break;
        case S::Working:
            w.Labelworking->show();
            w.Command9->hide();
            w.CmdTrans->hide();
            if (!busy_) busy_.emplace();
            break;
        case S::FreeSearchDone:
            w.CommandOpt->setStyleSheet("background-color: #00ff00;");
            break;
        case S::SingleLevel:
            w.CommandOpt->setStyleSheet("background-color: #00ffff;");
            break;
        case S::PassesDone:
            w.CommandOpt->setStyleSheet("background-color: #ff00ff;");
            break;
        case S::Idle:
            w.CommandOpt->setStyleSheet({});
            w.Labelworking->hide();
            w.Command9->show();
            w.CmdTrans->show();
            for (QPushButton* b : {w.Command9, w.CmdTrans, w.Command17}) b->setEnabled(hasResults_);
            busy_.reset();
            break;
    }
    // The colour and the notice show at once, not when the search is over.
    w.CommandOpt->repaint();
}

void OptimisationCommands::CommandOpt_Click() {
    if (!window_.numberBoxes->allTaken()) return;
    // An earlier answer's report is not this run's.
    platform::closeWindowOf<ReportWindow>();
    core::OptimisationForm opt = form();
    platform::RepaintThrottle repaint;
    auto stage = [this](core::OptimisationStage s) { showStage(s); };
    auto working = [&repaint] { repaint(); };
    core::RunOptimisationSteps steps;
    steps.stage = stage;
    steps.working = working;
    const CalendarDate date = today();
    steps.year = date.year;
    steps.month = date.month;
    steps.day = date.day;
    // The diets the run starts from, as the last run left them on the current-diet grid.
    core::OptimisationReportInputs starting;
    core::takeStartingDiets(workspace_.model(), workspace_.grids().GridCurrFeed, starting);
    core::withForm(window_, [&](core::CurrentFlockForm& flock) {
        core::CommandContext ctx = workspace_.commandContext();
        last_ = core::RunOptimisation(ctx, flock, opt, steps);
        // A search that found nothing better leaves no answer to view, transfer or save: the
        // earlier one was not this run's and no longer matches the diets it started from.
        if (last_.accepted()) hasResults_ = true;
        if (last_.end == core::RunOptimisationEnd::Refused) hasResults_ = false;
        if (!last_.accepted()) return;
        // The run's own starting run: the last Current Calc, against which it was measured (the
        // comparison's current column), not the session's first run.
        startingRun_ = starting;
        startingRun_.Text9 = opt.Text9;
        startingRun_.TextCurrFG = flock.TextCurrFG;
        startingRun_.Text6 = flock.Text6;
        const core::Grid& diff = workspace_.grids().griddiff;
        if (diff.inside(12, core::kCurrentRun)) {
            startingRun_.breastMeat = diff.textMatrix(11, core::kCurrentRun);
            startingRun_.legThigh = diff.textMatrix(12, core::kCurrentRun);
        }
    });
    for (QPushButton* b : {window_.Command9, window_.CmdTrans, window_.Command17}) b->setEnabled(hasResults_);
    window_.Text9->setText(qs(opt.Text9));
    window_.TextOptDiet->setText(qs(opt.TextOptDiet));
    if (!last_.accepted() || !last_.openReport) return;
    // The report file's text stays behind the tables ("Show Current").
    if (!last_.reportFile.empty())
        window_.reportCommands->reportWindow().showText(qs(last_.reportFile.filename().string()),
                                                        fileText(last_.reportFile));
    Command9_Click();
}

void OptimisationCommands::Command9_Click() {
    if (!hasResults_) return;
    const core::OptimisationReportInputs& in = startingRun_;
    core::fillOptimisationTables(workspace_.model(), in, tables_);
    const DataModel& m = workspace_.model();
    ReportWindow& report = window_.reportCommands->reportWindow();
    ReportWindow::Tab optimum{kTextOptimumTab, &tables_.Grid3, [this, growouts = m.OptReportFlag] {
                                  return qs(core::optimumNote(workspace_.model(), growouts));
                              }};
    optimum.doubleClicked = [this](int row, int col) {
        if (auto shown = core::Grid3_DblClick(workspace_.model(), tables_.Grid3, row, col))
            workspace_.prompter().message(*shown);
    };
    optimum.scrolled = [this](int topRow) { core::Grid3_Scroll(tables_, topRow); };
    report.showTabs(
        kTextOptimisationReport,
        {optimum,
         {kTextNutrientRestrictTab, &tables_.GridNuts},
         {kTextIngredientRestrictTab, &tables_.GridIngred},
         {kTextDietFormulationTab, &tables_.GridInWt}},
        [this, weight = in.Text9] { return qs(core::targetWtText(workspace_.model(), weight)); },
        [this] { core::fillOptimisationTables(workspace_.model(), startingRun_, tables_); });
    report.resize(std::max(report.width(), 1000), std::max(report.height(), 640));
    platform::present(report, &window_);
}

AgeLimitWindow* OptimisationCommands::CheckAge_Click(bool ticked) {
    if (!ticked) {
        // Cleared, the box takes its limits away, with the window that would set them again.
        core::clearAgeLimits(workspace_.model());
        if (AgeLimitWindow* open = platform::openWindowOf<AgeLimitWindow>()) open->close();
        return nullptr;
    }
    return &platform::openWindow<AgeLimitWindow>(
        window_, [&](QWidget* parent) { return new AgeLimitWindow(workspace_, parent); });
}

FeedGainWindow* OptimisationCommands::Checkkvo_Click(bool ticked) {
    const std::optional<std::string> caption = core::FeedGainTargetClick(workspace_.model(), ticked);
    if (caption) window_.showFeedGainCaption(*caption);
    if (!ticked) return nullptr;
    return &platform::openWindow<FeedGainWindow>(
        window_, [&](QWidget* parent) { return new FeedGainWindow(workspace_, window_, parent); });
}

void OptimisationCommands::Command12_Click() {
    std::string optDiets = str(window_.TextOptDiet);
    core::TransferDietsFromCurrent(workspace_.grids().GridOpt, workspace_.grids().GridCurrFeed,
                                   workspace_.model(), optDiets, workspace_.prompter());
    window_.GridOpt->update();
}

void OptimisationCommands::Command13_Click() {
    core::CreateMinMax(workspace_.grids().GridOpt, workspace_.model());
    window_.GridOpt->update();
}

void OptimisationCommands::showSaved(const SaveResult& saved) {
    if (saved.status == SaveResult::Status::Failed && !saved.message.empty())
        workspace_.prompter().message(toldText(workspace_.model(), saved.told, saved.message));
}

void OptimisationCommands::Command10_Click() {
    showSaved(core::SaveOptimisationInputs(workspace_.model(), workspace_.grids().GridOpt));
}

void OptimisationCommands::Command11_Click() {
    core::OpenOptimisationInputs(workspace_.grids().GridOpt, workspace_.model(), workspace_.prompter());
    window_.GridOpt->update();
}

void OptimisationCommands::CmdTrans_Click() {
    if (!hasResults_) return;
    const bool leastCost = window_.readForm().costChoice == core::kLeastCost;
    const int transferred =
        core::TransferOptToCurrent(workspace_.model(), workspace_.grids().GridCurrFeed,
                                   workspace_.grids().GridOpt, leastCost, workspace_.prompter());
    // The figures on show were grown from the diets just replaced: none may read as the new diets'
    // until Current Calc grows them.
    if (transferred > 0)
        core::withForm(window_, [&](core::CurrentFlockForm& form) {
            core::CommandContext ctx = workspace_.commandContext();
            core::clearFlockResults(ctx, form);
        });
    window_.GridOpt->update();
    window_.GridCurrFeed->update();
}

void OptimisationCommands::Command17_Click() {
    if (!hasResults_) return;
    showSaved(core::SaveOptimumDiets(workspace_.model(), workspace_.grids().GridCurrFeed,
                                     workspace_.prompter(), dietFileDate()));
}

}  // namespace avistrel::ui
