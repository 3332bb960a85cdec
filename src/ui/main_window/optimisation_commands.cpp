// The optimisation tab's commands in the main window.
#include "ui/main_window/optimisation_commands.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/data/diet_file.h"
#include "core/main_window/opt_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/reports/report_commands.h"
#include "ui/reports/report_window.h"

namespace avistrel::ui {

using platform::qs;

namespace {

std::string str(const QLineEdit* box) { return box->text().toStdString(); }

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
    };
    for (const auto& [button, handler] : buttons) {
        platform::markAvailable(button);
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    }
    // The limits and target options open dialogs of their own; the carcass options ask here.
    for (QCheckBox* box : {w.Check1, w.Check4, w.CheckCarc}) platform::markAvailable(box);
    connect(w.Check1, &QCheckBox::clicked, this, [this](bool ticked) {
        window_.CheckCarc->setVisible(
            core::FixCarcassClick(workspace_.model(), ticked, workspace_.prompter()));
    });
    connect(w.CheckCarc, &QCheckBox::clicked, this,
            [this] { core::ResetCarcassValues(workspace_.model(), workspace_.prompter()); });
}

core::OptimisationForm OptimisationCommands::form() const {
    core::OptimisationForm f;
    f.Text9 = str(window_.Text9);
    f.TextOptDiet = str(window_.TextOptDiet);
    f.Check1 = window_.Check1->isChecked();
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
            busy_.reset();
            break;
    }
    // The colour and the notice show at once, not when the search is over.
    w.CommandOpt->repaint();
}

void OptimisationCommands::CommandOpt_Click() {
    core::OptimisationForm opt = form();
    platform::RepaintThrottle repaint;
    auto stage = [this](core::OptimisationStage s) { showStage(s); };
    auto working = [&repaint] { repaint(); };
    core::RunOptimisationSteps steps;
    steps.stage = stage;
    steps.working = working;
    const QDate today = QDate::currentDate();
    steps.year = today.year();
    steps.month = today.month();
    steps.day = today.day();
    core::withForm(window_, [&](core::CurrentFlockForm& flock) {
        core::CommandContext ctx = workspace_.commandContext();
        last_ = core::RunOptimisation(ctx, flock, opt, steps);
    });
    window_.Text9->setText(qs(opt.Text9));
    window_.TextOptDiet->setText(qs(opt.TextOptDiet));
    if (!last_.accepted() || !last_.openReport || last_.reportFile.empty()) return;
    ReportWindow& report = window_.reportCommands->reportWindow();
    report.showText(qs(last_.reportFile.filename().string()), fileText(last_.reportFile));
    report.show();
    report.raise();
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
        workspace_.prompter().message(saved.message);
}

void OptimisationCommands::Command10_Click() {
    showSaved(core::SaveOptimisationInputs(workspace_.model(), workspace_.grids().GridOpt));
}

void OptimisationCommands::Command11_Click() {
    core::OpenOptimisationInputs(workspace_.grids().GridOpt, workspace_.model(), workspace_.prompter());
    window_.GridOpt->update();
}

void OptimisationCommands::CmdTrans_Click() {
    const bool leastCost = window_.readForm().costChoice == core::kLeastCost;
    core::TransferOptToCurrent(workspace_.model(), workspace_.grids().GridCurrFeed, leastCost,
                               workspace_.prompter());
}

void OptimisationCommands::Command17_Click() {
    showSaved(core::SaveOptimumDiets(workspace_.model(), workspace_.grids().GridCurrFeed,
                                     workspace_.prompter(), dietFileDate()));
}

}  // namespace avistrel::ui
