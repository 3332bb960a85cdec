// The current-flock tab's commands in the main window.
#include "ui/main_window/current_flock_commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <string>
#include <vector>

#include "core/data/diet_file.h"
#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/model_parts.h"
#include "core/main_window/amino_ratios.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/least_cost_run.h"
#include "core/main_window/restriction_savings.h"
#include "core/workspace/main_form.h"
#include "core/workspace/model_changes.h"
#include "core/workspace/workspace.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_opening.h"
#include "ui/diets/diet_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/number_boxes.h"

namespace avistrel::ui {

using platform::BusyCursor;

namespace {

// Leaving the target list checks an age target.
class TargetFocusWatch : public QObject {
  public:
    TargetFocusWatch(MainWindow& window, core::Workspace& workspace, QComboBox* list)
        : QObject(list), window_(window), workspace_(workspace) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut &&
            static_cast<QComboBox*>(watched)->currentIndex() == core::kTargetAge) {
            // The age box takes the whole days before the user is told: the message may wait while
            // a click that moved the focus runs Current Calc, which must read the whole days, and
            // nothing read before it may be written back over its results afterwards.
            if (const auto whole = core::wholeDaysAge(window_.Text6->text().toStdString())) {
                window_.Text6->setText(platform::qs(*whole));
                workspace_.prompter().message(core::wholeDaysText(workspace_.model(), *whole));
            }
        }
        return false;
    }

  private:
    MainWindow& window_;
    core::Workspace& workspace_;
};

}  // namespace

CurrentFlockCommands::CurrentFlockCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), values(workspace.flockValues()), workspace_(workspace), window_(window) {
    wire();
}

CurrentFlockCommands::~CurrentFlockCommands() = default;

void CurrentFlockCommands::wire() {
    MainWindow& w = window_;
    const std::pair<QPushButton*, void (CurrentFlockCommands::*)()> buttons[] = {
        {w.Command1, &CurrentFlockCommands::Command1_Click},
        {w.Command14, &CurrentFlockCommands::Command14_Click},
        {w.Command15, &CurrentFlockCommands::Command15_Click},
        {w.Command21, &CurrentFlockCommands::Command21_Click},
        {w.Command5, &CurrentFlockCommands::Command5_Click},
        {w.Command6, &CurrentFlockCommands::Command6_Click},
        {w.Command7, &CurrentFlockCommands::Command7_Click},
        {w.commandReCalc, &CurrentFlockCommands::commandReCalc_Click},
        {w.Commandrequirements, &CurrentFlockCommands::Commandrequirements_Click},
    };
    for (const auto& [button, handler] : buttons) {
        platform::markAvailable(button);
        platform::onCommand(workspace_, button, &QPushButton::clicked, this,
                            [this, h = handler] { (this->*h)(); });
    }
    // Current Calc waits for a location's diets.
    w.Command1->setEnabled(false);
    platform::onCommand(workspace_, w.ComboCurrSex, &QComboBox::activated, this, [this](int index) {
        core::ComboCurrSexClick(model(), index, window_.ComboCurrSex->currentText().toStdString());
    });
    // The calibration flock's sex list follows the current flock's choice.
    platform::onCommand(workspace_, w.comboCalibSex, &QComboBox::activated, this, [this](int) {
        model().FlockSex = std::clamp(window_.ComboCurrSex->currentIndex(), 0, 2);
    });
    w.combotarget->installEventFilter(new TargetFocusWatch(w, workspace_, w.combotarget));
    // Toggled, not clicked: the boxes set by code at start-up and by one another run the same rules.
    for (QCheckBox* box : {w.Check2, w.Check3, w.Check5})
        platform::onCommand(workspace_, box, &QCheckBox::toggled, this,
                            [this, box](bool on) { ratioBoxToggled(box, on); });
}

void CurrentFlockCommands::ratioBoxToggled(QCheckBox* box, bool on) {
    MainWindow& w = window_;
    if (on)
        for (QCheckBox* other : {w.Check2, w.Check3, w.Check5})
            if (other != box) other->setChecked(false);
    core::Grid& currFeed = workspace_.grids().GridCurrFeed;
    if (box == w.Check2) core::Check2_Click(model(), currFeed);
    if (box == w.Check3) core::Check3_Click(model(), on);
    if (box == w.Check5) core::Check5_Click(model(), on);
    // The optimisation's protein option is coloured while the amino acids follow lysine or methionine.
    const bool marked = w.Check3->isChecked() || w.Check5->isChecked();
    w.Option1->setStyleSheet(marked ? QString("background-color: #%1%2%3")
                                          .arg(core::redOf(core::kRatioOptionColour), 2, 16, QChar('0'))
                                          .arg(core::greenOf(core::kRatioOptionColour), 2, 16, QChar('0'))
                                          .arg(core::blueOf(core::kRatioOptionColour), 2, 16, QChar('0'))
                                    : QString());
    core::colorGrid(currFeed, model());
}

void CurrentFlockCommands::followReference(const core::CurrFeedEditFollowUp& followUp, int row, int col) {
    MainWindow& w = window_;
    const core::RatioReference reference =
        core::ratioReference(w.Check2->isChecked(), w.Check3->isChecked(), w.Check5->isChecked());
    core::Grid& currFeed = workspace_.grids().GridCurrFeed;
    if (followUp.ratioDiet)
        core::ProteinAdj(model(), currFeed, *followUp.ratioDiet, reference, workspace_.prompter());
    if (followUp.adjustAminoAcids) core::AAadjNo(model(), currFeed, row, col, reference);
}

core::CurrentFlockForm CurrentFlockCommands::form() const { return window_.readForm(); }

// A command that reads the boxes runs only on what they take: a refused text is told first, and a
// click that left a box with one runs nothing.
bool CurrentFlockCommands::typedTaken() { return platform::NumberBox::typedTaken(&window_); }

void CurrentFlockCommands::withForm(FunctionRef<void(core::CurrentFlockForm&)> work) {
    core::withForm(window_, work);
}

void CurrentFlockCommands::Command1_Click() {
    if (!window_.numberBoxes->allTaken()) return;
    BusyCursor busy;
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = workspace_.commandContext();
        last_ = core::CurrentCalc(ctx, form);
    });
}

void CurrentFlockCommands::Command14_Click() {
    if (!window_.numberBoxes->allTaken()) return;
    BusyCursor busy;
    const std::vector<std::string> diets = core::dietValueTexts(workspace_.grids().GridCurrFeed);
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = workspace_.commandContext();
        core::RunLP(ctx, form);
    });
    // With costs given the diets formulated are the diets grown from now on, which the diet file
    // keeps: work to save, unless the file holds them already.
    if (window_.LPCHOICE->currentIndex() == core::kGivenCosts &&
        core::dietValueTexts(workspace_.grids().GridCurrFeed) != diets)
        workspace_.changes().dietValuesWritten();
}

DietWindow* CurrentFlockCommands::dietWindow() const { return platform::openWindowOf<DietWindow>(); }

DietWindow* CurrentFlockCommands::openDietWindow(bool afresh) {
    // The window open goes as when the user closes it: its edits are asked about.
    if (afresh && !platform::closeWindowOf<DietWindow>()) return nullptr;
    return &platform::keepWindow<DietWindow>(
        window_, [&](QWidget* parent) { return new DietWindow(workspace_, window_, parent); });
}

void CurrentFlockCommands::Command15_Click() {
    if (!typedTaken()) return;
    core::Change change(workspace_, &window_);
    window_.Command15->setStyleSheet({});
    DietWindow& diets = *openDietWindow(false);
    const auto ingredientLimits = model().IngRestrict;
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = workspace_.commandContext();
        core::OpenDiets(ctx, form, diets.display);
    });
    // The location's ingredient limits were read again with its diets: the windows showing them
    // show them afresh, and what was read is what the file holds. (The nutrient limits read go to
    // the diet window, which shows them, not into force.)
    if (!(model().IngRestrict == ingredientLimits)) change.wrote({core::ModelPart::IngredientRestrictions});
    diets.taken();
    platform::present(diets, &window_);
    change.commit();
}

void CurrentFlockCommands::Command21_Click() {
    if (!typedTaken()) return;
    bool copied = false;
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = workspace_.commandContext();
        copied = core::SelectDietsFromExisting(ctx, form);
    });
    if (copied) return;
    DietWindow* diets = openDietWindow(true);
    if (!diets) return;
    diets->Gridload();
    platform::present(*diets, &window_);
}

void CurrentFlockCommands::Command5_Click() {
    if (!typedTaken()) return;
    DietWindow* diets = openDietWindow(true);
    if (!diets) return;
    diets->Gridload();
    platform::present(*diets, &window_);
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = workspace_.commandContext();
        core::UseCalibrationDiets(ctx, form);
    });
}

void CurrentFlockCommands::Command6_Click() {
    if (!typedTaken()) return;
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = workspace_.commandContext();
        core::SaveCalibrationDiets(ctx, form);
    });
}

void CurrentFlockCommands::Command7_Click() {
    if (!typedTaken()) return;
    core::Change change(workspace_, &window_);
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = workspace_.commandContext();
        change.wrote(core::SaveDiets(ctx, form));
    });
    change.commit();
}

void CurrentFlockCommands::commandReCalc_Click() {
    DietWindow& diets = *openDietWindow(false);
    platform::present(diets, &window_);
    diets.SSTab1->setCurrentIndex(1);
    core::TransferIngredients(workspace_.grids().Gridformula, diets.feeds.GridIng, model().DietCount);
}

void CurrentFlockCommands::Commandrequirements_Click() {
    if (!typedTaken()) return;
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = workspace_.commandContext();
        core::ChangeRequirements(ctx, form);
    });
}

void CurrentFlockCommands::reportRestrictionSavings(int diet) {
    if (!typedTaken()) return;
    core::SavingsEnd end = core::SavingsEnd::Refused;
    {
        BusyCursor busy;
        withForm([&](core::CurrentFlockForm& form) {
            core::CommandContext ctx = workspace_.commandContext();
            end = core::ReportRestrictionSavings(ctx, form, diet, workspace_.search(), workspace_.surface(),
                                                 workspace_.clipboard(), fileToday());
        });
    }
    if (end == core::SavingsEnd::Accepted) Command1_Click();
}

}  // namespace avistrel::ui
