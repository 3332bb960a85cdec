// The current-flock tab's commands in the main window.
#include "ui/main_window/current_flock_commands.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "core/data/diet_file.h"
#include "core/data/language.h"
#include "core/main_window/least_cost_run.h"
#include "core/main_window/restriction_savings.h"
#include "ui/diets/diet_window.h"
#include "ui/shell/main_window.h"

namespace avistrel::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string text(const QLineEdit* box) { return box->text().toStdString(); }

void setText(QLineEdit* box, const std::string& value) {
    if (box->text().toStdString() != value) box->setText(qs(value));
}

void setIndex(QComboBox* box, int index) {
    if (box->currentIndex() == index || index >= box->count()) return;
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index);
}

// The hourglass while a command computes; the pointer comes back however the command ends.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Leaving the target list checks an age target.
class TargetFocusWatch : public QObject {
  public:
    TargetFocusWatch(CurrentFlockCommands& commands, QComboBox* list) : QObject(list), commands_(commands) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut &&
            static_cast<QComboBox*>(watched)->currentIndex() == core::kTargetAge) {
            // The age box takes the whole days before the user is told: the message may wait while
            // a click that moved the focus runs Current Calc, which must read the whole days, and
            // nothing read before it may be written back over its results afterwards.
            MainWindow& w = commands_.window();
            if (const auto whole = core::wholeDaysAge(w.Text6->text().toStdString())) {
                w.Text6->setText(QString::fromStdString(*whole));
                w.prompter().message(core::wholeDaysText(*whole));
            }
        }
        return false;
    }

  private:
    CurrentFlockCommands& commands_;
};

}  // namespace

CurrentFlockCommands::CurrentFlockCommands(MainWindow& window)
    : QObject(&window),
      window_(window),
      lp_(std::make_unique<Formulation>(window.model())),
      search_(std::make_unique<OptimiserSearch>()),
      surface_(std::make_unique<ResponseSurface>()) {
    LoadResponseCoefficients(*surface_);
    wire();
}

CurrentFlockCommands::~CurrentFlockCommands() = default;

DataModel& CurrentFlockCommands::model() { return window_.model(); }

core::CommandContext CurrentFlockCommands::context() {
    return core::CommandContext{window_.model(), *lp_, window_.grids, values, window_.prompter()};
}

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
        MainWindow::markAvailable(button);
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    }
    // Current Calc waits for a location's diets.
    w.Command1->setEnabled(false);
    connect(w.ComboCurrSex, &QComboBox::activated, this, [this](int index) {
        core::ComboCurrSexClick(model(), index, window_.ComboCurrSex->currentText().toStdString());
    });
    // The calibration flock's sex list follows the current flock's choice.
    connect(w.comboCalibSex, &QComboBox::activated, this,
            [this](int) { model().FlockSex = std::clamp(window_.ComboCurrSex->currentIndex(), 0, 2); });
    w.combotarget->installEventFilter(new TargetFocusWatch(*this, w.combotarget));
}

core::CurrentFlockForm CurrentFlockCommands::readForm() const {
    const MainWindow& w = window_;
    core::CurrentFlockForm f;
    f.tab = w.SSTab1->currentIndex();
    f.targetChoice = w.combotarget->currentIndex();
    f.costChoice = w.LPCHOICE->currentIndex();
    f.calibSexChoice = std::max(w.comboCalibSex->currentIndex(), 0);
    f.windowTall = platform::pixelsToTwips(w.height(), &w) > 10300;
    f.textCurrLivewt = text(w.textCurrLivewt);
    f.Text6 = text(w.Text6);
    f.TextCurrFG = text(w.TextCurrFG);
    f.Text8 = text(w.Text8);
    f.TextProfitperBird = text(w.TextProfitperBird);
    f.TextCostperTon = text(w.TextCostperTon);
    f.textCurrDiet = text(w.textCurrDiet);
    f.TextFlockSize = text(w.TextFlockSize);
    f.Text3 = text(w.Text3);
    f.Text5 = text(w.Text5);
    f.Text7 = text(w.Text7);
    f.TextCalibDiet = text(w.TextCalibDiet);
    f.List1 = w.List1->currentText().toStdString();
    f.Text2 = text(w.Text2);
    f.TextBox2 = text(w.TextBox2);
    f.costPerTonShown = !w.TextCostperTon->isHidden();
    f.shadowPricesShown = !w.commandShadow->isHidden();
    f.printFormulasShown = !w.CMDPrintForm->isHidden();
    f.calcEnabled = w.Command1->isEnabled();
    f.requirementsShown = !w.Commandrequirements->isHidden();
    return f;
}

void CurrentFlockCommands::showForm(const core::CurrentFlockForm& f) {
    MainWindow& w = window_;
    setIndex(w.combotarget, f.targetChoice);
    setIndex(w.LPCHOICE, f.costChoice);
    setText(w.textCurrLivewt, f.textCurrLivewt);
    setText(w.Text6, f.Text6);
    setText(w.TextCurrFG, f.TextCurrFG);
    setText(w.Text8, f.Text8);
    setText(w.TextProfitperBird, f.TextProfitperBird);
    setText(w.TextCostperTon, f.TextCostperTon);
    setText(w.textCurrDiet, f.textCurrDiet);
    setText(w.TextFlockSize, f.TextFlockSize);
    setText(w.Text3, f.Text3);
    setText(w.Text5, f.Text5);
    setText(w.Text7, f.Text7);
    setText(w.TextCalibDiet, f.TextCalibDiet);
    setText(w.Text2, f.Text2);
    if (f.liveWeightGreyed) w.textCurrLivewt->setStyleSheet("background-color: rgb(240, 240, 240)");
    for (QWidget* box :
         {static_cast<QWidget*>(w.TextCostperTon), static_cast<QWidget*>(w.TextProfitperBird),
          static_cast<QWidget*>(w.LabelCostperTon), static_cast<QWidget*>(w.LabelProfitperBird)})
        box->setVisible(f.costPerTonShown);
    if (f.poundsCostCaption) w.LabelCostperTon->setText(model().Language == 1 ? "Costa/Ton" : "Cost/Ton");
    w.commandShadow->setVisible(f.shadowPricesShown);
    w.CMDPrintForm->setVisible(f.printFormulasShown);
    if (f.resultsMarked) w.Command19->setStyleSheet("background-color: rgb(128, 255, 128)");
    w.Command1->setEnabled(f.calcEnabled);
    w.Commandrequirements->setVisible(f.requirementsShown);
    w.FormulaRowCount = values.FormulaRowCount;
}

void CurrentFlockCommands::withForm(FunctionRef<void(core::CurrentFlockForm&)> work) {
    core::CurrentFlockForm form = readForm();
    work(form);
    showForm(form);
}

void CurrentFlockCommands::Command1_Click() {
    BusyCursor busy;
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = context();
        last_ = core::CurrentCalc(ctx, form);
    });
}

void CurrentFlockCommands::Command14_Click() {
    BusyCursor busy;
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = context();
        core::RunLP(ctx, form);
    });
}

DietWindow& CurrentFlockCommands::openDietWindow(bool afresh) {
    if (afresh && dietWindow_) {
        dietWindow_->deleteLater();
        dietWindow_ = nullptr;
    }
    if (!dietWindow_) {
        dietWindow_ = new DietWindow(*this, &window_);
        dietWindow_->setAttribute(Qt::WA_DeleteOnClose);
        connect(dietWindow_, &QObject::destroyed, this, [this] { dietWindow_ = nullptr; });
    }
    return *dietWindow_;
}

void CurrentFlockCommands::Command15_Click() {
    window_.Command15->setStyleSheet({});
    DietWindow& diets = openDietWindow(false);
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = context();
        core::OpenDiets(ctx, form, diets.display);
    });
    diets.show();
}

void CurrentFlockCommands::Command21_Click() {
    bool copied = false;
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = context();
        copied = core::SelectDietsFromExisting(ctx, form);
    });
    if (copied) return;
    DietWindow& diets = openDietWindow(true);
    diets.Gridload();
    diets.show();
}

void CurrentFlockCommands::Command5_Click() {
    DietWindow& diets = openDietWindow(true);
    diets.Gridload();
    diets.show();
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = context();
        core::UseCalibrationDiets(ctx, form);
    });
}

void CurrentFlockCommands::Command6_Click() {
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = context();
        core::SaveCalibrationDiets(ctx, form);
    });
}

void CurrentFlockCommands::Command7_Click() {
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = context();
        core::SaveDiets(ctx, form);
    });
}

void CurrentFlockCommands::commandReCalc_Click() {
    DietWindow& diets = openDietWindow(false);
    diets.show();
    diets.SSTab1->setCurrentIndex(1);
    core::TransferIngredients(window_.grids.Gridformula, diets.GridIng, model().DietCount);
}

void CurrentFlockCommands::Commandrequirements_Click() {
    withForm([&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = context();
        core::ChangeRequirements(ctx, form);
    });
}

void CurrentFlockCommands::reportRestrictionSavings(int diet) {
    core::SavingsEnd end = core::SavingsEnd::Refused;
    {
        BusyCursor busy;
        withForm([&](core::CurrentFlockForm& form) {
            core::CommandContext ctx = context();
            end = core::ReportRestrictionSavings(ctx, form, diet, *search_, *surface_, window_.clipboard(),
                                                 dietFileDate());
        });
    }
    if (end == core::SavingsEnd::Accepted) Command1_Click();
}

}  // namespace avistrel::ui
