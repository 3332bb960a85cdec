// The main window's menu items and small command buttons that lead to a print, a file, a question or
// another command.
#include "ui/main_window/menu_commands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QUrl>
#include <string>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/model_parts.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/formulation/restriction_file.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/diet_grid_rows.h"
#include "core/main_window/least_cost_run.h"
#include "core/main_window/menu_commands.h"
#include "core/main_window/program_folder.h"
#include "core/main_window/run_calibration.h"
#include "core/matrix/matrix_editor.h"
#include "core/print/print_document.h"
#include "core/workspace/command_context.h"
#include "core/workspace/workspace.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_opening.h"
#include "ui/main_window/guide_window.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/number_boxes.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/print/print_setup.h"

namespace avistrel::ui {

namespace {

// A box's text as a command takes it: a number box's checked value (a typed text it would refuse
// stays with the value it held until it is told).
std::string str(const QLineEdit* e) { return platform::NumberBox::takenText(e).toStdString(); }

}  // namespace

MenuCommands::MenuCommands(MainWindow& window) : QObject(&window), w_(window) {
    setObjectName("MenuCommands");
    auto print = [this](int kind) {
        w_.model().PrintKind = kind;
        showPrint();
    };
    platform::onCommand(w_.workspace(), w_.PrintCurr, &QAction::triggered, this,
                        [print] { print(core::kPrintCurrentFormulas); });
    platform::onCommand(w_.workspace(), w_.CurrReport, &QAction::triggered, this, [this, print] {
        // The file is settled before the print window opens: a cancelled choice opens nothing.
        DataModel& m = w_.model();
        const std::string printFile = m.PrintFileName;
        m.PrintFileName = m.ReportFileName;
        if (!core::reportFileToPrint(m, w_.prompter())) {
            m.PrintFileName = printFile;
            return;
        }
        print(core::kPrintReportFile);
    });
    platform::onCommand(w_.workspace(), w_.ExistReport, &QAction::triggered, this, [this] {
        if (core::previousReport(w_.model(), w_.prompter())) showPrint();
    });
    platform::onCommand(w_.workspace(), w_.MatPrint, &QAction::triggered, this,
                        [print] { print(core::kPrintMatrix); });
    platform::onCommand(w_.workspace(), w_.CMDPrintForm, &QPushButton::clicked, this,
                        [print] { print(core::kPrintFormulas); });
    platform::onCommand(w_.workspace(), w_.DIetFile, &QAction::triggered, this,
                        &MenuCommands::DIetFile_Click);
    platform::onCommand(w_.workspace(), w_.SetWithdrawal, &QAction::triggered, this, [this] {
        // The withdrawal time is one of the optimiser's limits: their box shows it is set, without
        // opening their window.
        if (!core::SetWithdrawal(w_.model(), w_.prompter())) return;
        const QSignalBlocker quiet(w_.CheckAge);
        w_.CheckAge->setChecked(true);
    });
    platform::onCommand(w_.workspace(), w_.PricedeBird, &QAction::triggered, this,
                        [this] { core::PricedeBird(w_.model(), w_.prompter()); });
    platform::onCommand(w_.workspace(), w_.ResetGrid, &QAction::triggered, this,
                        [this] { core::ResetGrid(w_.model(), w_.grids.GridCurrFeed); });
    platform::onCommand(w_.workspace(), w_.SaveExcel, &QAction::triggered, this, [this] {
        if (!w_.ActiveGrid) return;
        if (const auto file = core::SaveExcel(w_.model(), w_.prompter(), *w_.ActiveGrid,
                                              w_.List1->currentText().toStdString()))
            w_.statusBar()->showMessage(
                platform::qs(langTextWith(w_.model(), kTextSavedIn, {file->string()})), 5000);
    });
    platform::onCommand(w_.workspace(), w_.farmdist, &QAction::triggered, this,
                        &MenuCommands::farmdist_Click);
    platform::onCommand(w_.workspace(), w_.HelpClk, &QAction::triggered, this, &MenuCommands::HelpClk_Click);
    platform::onCommand(w_.workspace(), w_.EnzUse, &QAction::triggered, this, &MenuCommands::EnzUse_Click);
    platform::onCommand(w_.workspace(), w_.Save1, &QAction::triggered, this, [this] {
        if (w_.CommandSaveCurr->isEnabled()) w_.CommandSaveCurr->click();
    });
    platform::onCommand(w_.workspace(), w_.CommandSAveNew, &QPushButton::clicked, this,
                        &MenuCommands::CommandSAveNew_Click);
    platform::onCommand(w_.workspace(), w_.LPCHOICE, &QComboBox::currentIndexChanged, this,
                        [this](int index) {
                            if (index == core::kGivenCosts)
                                core::clearGivenCostMarks(w_.grids.GridCurrFeed, w_.model());
                        });
    platform::onCommand(w_.workspace(), w_.Option1, &QRadioButton::clicked, this,
                        &MenuCommands::Option1_Click);
    platform::onCommand(w_.workspace(), w_.Option2, &QRadioButton::clicked, this, [this] {
        // The diet window is built afresh the next time it opens.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "DietDisplay") top->close();
        w_.Option2->setChecked(false);
        core::selectCalibrationDietsFromCurrent(w_.model(), w_.prompter());
    });
    w_.Label43->installEventFilter(this);

    for (QObject* o : std::initializer_list<QObject*>{
             w_.PrintCurr, w_.CurrReport, w_.ExistReport, w_.MatPrint, w_.CMDPrintForm, w_.DIetFile,
             w_.SetWithdrawal, w_.PricedeBird, w_.ResetGrid, w_.SaveExcel, w_.farmdist, w_.HelpClk, w_.EnzUse,
             w_.CommandSAveNew, w_.Option1, w_.Option2})
        platform::markAvailable(o);
}

void MenuCommands::followRoutedCommands() {
    // Save runs Save All Current; Label43 runs Run Optimization.
    if (!platform::isNotAvailable(w_.CommandSaveCurr)) platform::markAvailable(w_.Save1);
}

bool MenuCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == w_.Label43 && event->type() == QEvent::MouseButtonRelease)
        platform::runCommand(w_.workspace(), this, [this] { Label43_Click(); });
    return QObject::eventFilter(watched, event);
}

PrintSetup* MenuCommands::showPrint() {
    return &platform::openWindowAfresh<PrintSetup>(w_, [&](QWidget* parent) {
        return new PrintSetup(w_.model(), w_.grids, w_.prompter(), w_.List1->currentText().toStdString(),
                              parent, w_.workspace().flockValues().FlockResults);
    });
}

void MenuCommands::DIetFile_Click() {
    const std::vector<std::string> rows = core::dietRowNames(w_.model());
    // The matrix in use may hold work not saved: asked about, as closing asks, once the file is chosen.
    const auto mayOpen = [this] {
        return w_.mayReplaceWork({core::ModelPart::Matrix}, kTextSaveBeforeMatrix);
    };
    if (!core::openMatrixFile(w_.model(), w_.prompter(), mayOpen)) return;
    {
        // The limits carried onto the matrix read may be just what the location's files give back
        // (its own matrix read again after its restrictions were saved): no work left to save.
        core::Change change(w_.workspace(), &w_);
        change.wrote(restrictionsAsTheLocationReadsThem(w_.model()));
        change.commit();
    }
    // The diet grids' rows follow the nutrients of the matrix read, each keeping its own figures.
    core::carryDietRowsByName(w_.grids.GridCurrFeed, w_.model(), rows);
    core::carryDietRowsByName(w_.grids.GridCalibFeed, w_.model(), rows);
    w_.CmdDiet1->setVisible(true);
    w_.CMDDiet2->setVisible(true);
    w_.statusBar()->showMessage(
        platform::qs(langTextWith(w_.model(), kTextMatrixRead, {std::to_string(w_.model().IngCount)})), 5000);
    // The editor opens afresh on the matrix just read.
    w_.matrixCommands->openEditor(core::kMatrixFileMode);
}

void MenuCommands::farmdist_Click() {
    DataModel& m = w_.model();
    const auto program = core::farmDistributionProgram(m);
    if (w_.Text6->text().isEmpty()) {
        w_.prompter().message(langText(m, kTextFarmDistributionAfterCalc));
        return;
    }
    // After a run the only thing missing is the program itself: say where it was looked for.
    if (!program) {
        w_.prompter().message(
            langTextWith(m, kTextFarmDistributionMissing, {core::folderText(m.ProgramFolder)}));
        return;
    }
    w_.clipboard().setText(m.LocationFolder + m.LocationName + "CARCDATA.TXT");
    QProcess::startDetached(QString::fromStdU16String(program->u16string()), {});
}

void MenuCommands::HelpClk_Click() {
    const DataModel& m = w_.model();
    const auto guide = core::userGuideFile(m);
    if (!guide) {
        w_.prompter().message(langText(m, kTextGuideMissing) + core::folderText(m.ProgramFolder));
        return;
    }
    if (guide->extension() == ".chm") {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdU16String(guide->u16string())));
        return;
    }
    // One guide window at a time, on the page of the language in use.
    platform::openWindowAfresh<GuideWindow>(w_,
                                            [&](QWidget* parent) { return new GuideWindow(*guide, parent); });
}

void MenuCommands::EnzUse_Click() {
    if (core::flockResultsShown(w_.workspace().flockValues()))
        w_.SSTab1->setCurrentIndex(core::kTestTab);
    else
        w_.prompter().message(langText(w_.model(), kTextRunCurrentCalcDotFirst));
}

void MenuCommands::Label43_Click() {
    if (!w_.CommandOpt->isEnabled()) {
        w_.statusBar()->showMessage(
            w_.CommandOpt->text() + ": " + platform::qs(langText(w_.model(), kTextNotAvailableYet)), 5000);
        return;
    }
    if (!w_.prompter().askYesNo(langText(w_.model(), kTextFeedWeightsOnly))) return;
    // Given costs for this one run only: the cost choice comes back however the run ends.
    const int choice = w_.LPCHOICE->currentIndex();
    w_.LPCHOICE->setCurrentIndex(core::kGivenCosts);
    w_.CommandOpt->click();
    w_.LPCHOICE->setCurrentIndex(choice);
}

void MenuCommands::Option1_Click() {
    w_.prompter().message(core::ratioSwitchText(w_.model()));
    w_.Option1->setChecked(false);
    w_.Option1->setStyleSheet("background-color: #FFFFA8");
}

void MenuCommands::CommandSAveNew_Click() {
    // The new location keeps the boxes' values: none is saved while a typed text is refused.
    if (!w_.numberBoxes->allTaken()) return;
    DataModel& m = w_.model();
    core::NewLocationBoxes boxes;
    boxes.TextBox2 = str(w_.TextBox2);
    boxes.Text3 = str(w_.Text3);
    boxes.today = fileToday();
    // The calibration inputs keep the flock's diets and temperatures beside its boxes.
    core::CalibrationTab tab;
    tab.comboCalibSex = w_.comboCalibSex->currentIndex();
    tab.Text3 = str(w_.Text3);
    tab.Text4 = str(w_.Text4);
    tab.Text5 = str(w_.Text5);
    tab.TextCalibDiet = str(w_.TextCalibDiet);
    tab.TextFinalAge = str(w_.TextFinalAge);
    boxes.calibInputs = core::calibInputsOf(tab, w_.grids);
    boxes.flock.currentFlock = false;
    boxes.flock.sexText = w_.comboCalibSex->currentText().toStdString();
    boxes.flock.liveWeightText = str(w_.Text3);
    boxes.flock.dietCountText = str(w_.TextCalibDiet);
    for (int k = 1; k <= kMaxDiet; ++k)
        boxes.flock.dietAmountTexts.push_back(w_.grids.GridCalibFeed.textMatrix(3, k));
    core::Change change(w_.workspace(), &w_);
    const core::NewLocationSave saved = core::SaveWithoutCalibration(m, w_.grids, w_.prompter(), boxes);
    w_.locationCommands->AddList1();
    if (!saved.saved) {
        change.wrote(saved.wrote);
        change.commit();
        return;
    }
    const std::string savedIn = m.LocationFolder + m.LocationName;
    // The new location is the one in force from now on: the program stands on it as it would after
    // choosing it from the list, its boxes and model what its files hold.
    change.commit();
    w_.locationCommands->openSaved(platform::qs(m.LocationName));
    w_.statusBar()->showMessage(platform::qs(langTextWith(m, kTextSavedIn, {savedIn})), 5000);
}

}  // namespace avistrel::ui
