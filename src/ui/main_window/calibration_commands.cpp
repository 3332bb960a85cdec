// The calibration tab's commands in the main window.
#include "ui/main_window/calibration_commands.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/menu_commands.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_opening.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/number_boxes.h"
#include "ui/requirements/calib_numbers_window.h"
#include "ui/requirements/observed_weights_window.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// A box's text as a command takes it: a number box's checked value (a typed text it would refuse
// stays with the value it held until it is told).
std::string str(const QLineEdit* e) { return platform::NumberBox::takenText(e).toStdString(); }

std::string today() { return fileToday(); }

QString colourSheet(int rgb) {
    if (rgb == core::kCalibColourButtonFace) return {};
    return QString("background-color: #%1").arg(rgb, 6, 16, QChar('0'));
}

}  // namespace

CalibrationCommands::CalibrationCommands(core::Workspace& workspace, MainWindow& window)
    : QObject(&window), workspace_(workspace), w_(window) {
    setObjectName("CalibrationCommands");
    const std::pair<QPushButton*, void (CalibrationCommands::*)()> buttons[] = {
        {w_.Command4, &CalibrationCommands::Command4_Click},
        {w_.CmdCalibReload, &CalibrationCommands::CmdCalibReload_Click},
        {w_.CommandSave, &CalibrationCommands::CommandSave_Click},
        {w_.CommandSaveCurr, &CalibrationCommands::CommandSaveCurr_Click},
        {w_.CommandCalibWts, &CalibrationCommands::CommandCalibWts_Click},
        {w_.CommandCalibNo, &CalibrationCommands::CommandCalibNo_Click},
    };
    for (const auto& [button, handler] : buttons) {
        platform::markAvailable(button);
        platform::onCommand(workspace_, button, &QPushButton::clicked, this,
                            [this, h = handler] { (this->*h)(); });
    }
    platform::markAvailable(w_.ChickCost);
    platform::onCommand(workspace_, w_.ChickCost, &QAction::triggered, this, [this] { ChickCost_Click(); });
    // Run Calibration waits for a weight, a feed-to-gain and an age.
    w_.Command4->setEnabled(false);
    for (QLineEdit* box : {w_.Text3, w_.Text4, w_.Text5})
        platform::onCommand(workspace_, box, &QLineEdit::textEdited, this, [this] { calibgo(); });
    platform::onCommand(workspace_, w_.TextCalibDiet, &QLineEdit::editingFinished, this,
                        [this] { calibgo(); });
    platform::onCommand(workspace_, w_.GridCalibNo, &platform::GridView::cellDoubleClicked, this,
                        [this](int row, int) { GridCalibNo_DblClick(row); });
    w_.TextFinalAge->installEventFilter(this);
}

CalibNumbersWindow* CalibrationCommands::calibNumbersWindow() const {
    return platform::openWindowOf<CalibNumbersWindow>();
}
ObservedWeightsWindow* CalibrationCommands::observedWeightsWindow() const {
    return platform::openWindowOf<ObservedWeightsWindow>();
}

bool CalibrationCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == w_.TextFinalAge && event->type() == QEvent::MouseButtonDblClick) {
        platform::runCommand(workspace_, this, [this] { TextFinalAge_DblClick(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CalibrationCommands::readTab() {
    tab_.Text3 = str(w_.Text3);
    tab_.Text4 = str(w_.Text4);
    tab_.Text5 = str(w_.Text5);
    tab_.TextCalibDiet = str(w_.TextCalibDiet);
    tab_.comboCalibSex = w_.comboCalibSex->currentIndex();
    tab_.TextBox2 = str(w_.TextBox2);
    tab_.Text7 = str(w_.Text7);
    tab_.TextFinalAge = str(w_.TextFinalAge);
    tab_.Label38 = w_.Label38->text().toStdString();
    tab_.Command4Enabled = w_.Command4->isEnabled();
}

void CalibrationCommands::paintCommand4(int rgb) { w_.Command4->setStyleSheet(colourSheet(rgb)); }

void CalibrationCommands::showTab() {
    w_.Text3->setText(qs(tab_.Text3));
    w_.Text4->setText(qs(tab_.Text4));
    w_.Text5->setText(qs(tab_.Text5));
    w_.TextCalibDiet->setText(qs(tab_.TextCalibDiet));
    w_.comboCalibSex->setCurrentIndex(tab_.comboCalibSex);
    w_.TextBox2->setText(qs(tab_.TextBox2));
    w_.Text7->setText(qs(tab_.Text7));
    w_.TextFinalAge->setText(qs(tab_.TextFinalAge));
    w_.Label38->setText(qs(tab_.Label38));
    w_.Label32->setVisible(tab_.Label32);
    w_.Command4->setEnabled(tab_.Command4Enabled);
    paintCommand4(tab_.Command4Colour);
    if (tab_.CommandSaveVisible) w_.CommandSave->setVisible(true);
    w_.CommandSave->setStyleSheet(colourSheet(tab_.CommandSaveColour));
    // The verdict of the last fit, in plain words: green when accepted, red with the reasons when not.
    w_.LabelCalibVerdict->setVisible(!tab_.verdict.empty());
    w_.LabelCalibVerdict->setText(qs(tab_.verdict));
    w_.LabelCalibVerdict->setStyleSheet(tab_.accepted ? "color: #006400; font-weight: bold"
                                                      : "color: #B00000; font-weight: bold");
}

void CalibrationCommands::calibgo() {
    readTab();
    core::calibgo(tab_);
    w_.Command4->setEnabled(tab_.Command4Enabled);
    paintCommand4(tab_.Command4Colour);
}

void CalibrationCommands::Command4_Click() {
    if (!w_.numberBoxes->allTaken()) return;
    readTab();
    const platform::BusyCursor busy;
    platform::RepaintThrottle throttle;
    // Each stage shows at once: the button's colour, and "Working" once the inputs are prepared.
    const auto colour = [&](int rgb) {
        paintCommand4(rgb);
        w_.Label32->setVisible(tab_.Label32);
        w_.Command4->repaint();
        throttle();
    };
    lastRun_ =
        core::RunCalibration(workspace_.model(), workspace_.grids(), workspace_.prompter(), tab_, colour);
    showTab();
    if (lastRun_.end == core::RunCalibrationEnd::Accepted) {
        // The fitted numbers are shown at full precision: each column as wide as its longest number.
        core::Grid& calibNo = workspace_.grids().GridCalibNo;
        const QFontMetrics metrics = w_.GridCalibNo->fontMetrics();
        for (int c = 0; c < calibNo.cols(); ++c) {
            int widest = 0;
            for (int r = 0; r < calibNo.rows(); ++r)
                widest = std::max(widest, metrics.horizontalAdvance(qs(calibNo.textMatrix(r, c))));
            if (widest > 0) calibNo.setColWidth(c, platform::gridPixelsToTwips(widest + 16, w_.GridCalibNo));
        }
        // Beside the diets as far as the window allows; a narrow window scrolls it rather than cut a number.
        w_.GridCalibNo->setMaximumWidth(w_.GridCalibNo->columnsWidth());
        w_.GridCalibNo->setVisible(true);
        w_.showStatus(langText(workspace_.model(), kTextCalibrationAccepted));
    } else if (lastRun_.end == core::RunCalibrationEnd::NotAccepted) {
        w_.showStatus(langText(workspace_.model(), kTextCalibrationNotAccepted));
    }
}

void CalibrationCommands::CmdCalibReload_Click() {
    readTab();
    const auto name =
        core::CmdCalibReload(workspace_.model(), workspace_.grids(), workspace_.prompter(), tab_);
    if (!name) return;
    tab_.verdict.clear();
    calibrationInForce();
    showTab();
    w_.locationCommands->AddList1();
    w_.locationCommands->showListed(qs(*name));
    w_.Text1->setText(qs(*name));
    w_.showStatus(langTextWith(workspace_.model(), kTextCalibInputsLoaded, {*name}));
}

void CalibrationCommands::locationChosen() {
    readTab();
    if (const auto problem = core::showLocationCalibInputs(workspace_.model(), workspace_.grids(), tab_)) {
        w_.showStatus(*problem);
        return;
    }
    tab_.verdict.clear();
    tab_.accepted = false;
    calibrationInForce();
    showTab();
}

void CalibrationCommands::calibrationInForce() {
    // A fit not saved was discarded with the location it was made on: nothing is left to save, and
    // the numbers shown are the loaded location's.
    tab_.CommandSaveColour = core::kCalibColourButtonFace;
    core::refreshCalibNumbers(workspace_.grids().GridCalibNo, workspace_.model());
}

void CalibrationCommands::CommandSave_Click() {
    if (w_.numberBoxes->allTaken()) saveCalibration();
}

bool CalibrationCommands::saveCalibration() {
    core::Change change(workspace_, &w_);
    readTab();
    const core::CalibrationSave saved = core::CommandSaveClick(
        workspace_.model(), workspace_.grids(), workspace_.prompter(), tab_,
        w_.comboCalibSex->currentText().toStdString(), today(), w_.Text1->text().toStdString());
    showTab();
    w_.locationCommands->AddList1();
    const DataModel& m = workspace_.model();
    if (!saved.saved()) {
        change.commit();
        return false;
    }
    // The location in force is the one just saved, under whatever name.
    w_.locationCommands->showListed(qs(m.LocationName));
    w_.Text1->setText(qs(m.LocationName));
    if (saved.flock.loaded) showSavedFlock(saved.flock);
    if (saved.newLocation) workspace_.changes().locationSavedAs(saved.filesCopied);
    change.wrote(saved.wrote);
    w_.showStatus(langTextWith(m, kTextCalibrationSavedIn, {m.LocationFolder + m.LocationName}));
    change.commit();
    return true;
}

void CalibrationCommands::showSavedFlock(const core::LocationShown& shown) {
    // The results on show were grown for the flock before.
    core::withForm(w_, [&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = workspace_.commandContext();
        core::clearFlockResults(ctx, form);
    });
    w_.textCurrDiet->setText(qs(shown.textCurrDiet));
    w_.TextOptDiet->setText(qs(shown.textCurrDiet));
    w_.ComboCurrSex->setCurrentIndex(shown.sexIndex);
    w_.textCurrLivewt->setText(qs(shown.textCurrLivewt));
    if (shown.dietsRead) platform::enableIfAvailable(w_.Command1);
}

SettingsFlock CalibrationCommands::currentFlockSettings() const {
    SettingsFlock flock;
    flock.currentFlock = true;
    flock.sexIndex = std::max(w_.ComboCurrSex->currentIndex(), 0);
    flock.liveWeightText = liveWeightTextToKeep(workspace_.model(), str(w_.textCurrLivewt));
    return flock;
}

void CalibrationCommands::CommandSaveCurr_Click() {
    if (w_.numberBoxes->allTaken()) saveAllCurrent();
}

bool CalibrationCommands::saveAllCurrent() {
    core::Change change(workspace_, &w_);
    core::SaveAllCurrentBoxes boxes;
    boxes.inForce = w_.locationCommands->inForce().toStdString();
    boxes.List1 = w_.List1->currentText().toStdString();
    boxes.TextBox2 = str(w_.TextBox2);
    boxes.flock = currentFlockSettings();
    readTab();
    boxes.calibInputs = core::calibInputsOf(tab_, workspace_.grids());
    const int dietsBefore = workspace_.model().DietCount;
    const core::SaveAllCurrentResult result =
        core::CommandSaveCurrClick(workspace_.model(), workspace_.grids(), workspace_.prompter(), boxes);
    // The number of diets saved is the programme's: the diets through the last with an energy. A save
    // that ended the programme elsewhere shows so; one cancelled before it wrote (no name given for a
    // new location) leaves the box as it was, empty before any location was chosen.
    if (const QString diets = QString::number(workspace_.model().DietCount);
        workspace_.model().DietCount != dietsBefore && w_.textCurrDiet->text() != diets) {
        w_.textCurrDiet->setText(diets);
        w_.TextOptDiet->setText(diets);
    }
    if (result.newLocation) {
        w_.locationCommands->AddList1();
        if (result.continueWithNew) {
            w_.locationCommands->showListed(qs(result.List1));
            w_.Text1->setText(qs(result.List1));
        }
    }
    // Carrying on with a new location made as a copy of the location in force, each part the save
    // did not write is in the new location's files as it was in the old one's.
    if (result.continueWithNew && !result.firstLocation)
        workspace_.changes().locationSavedAs(result.filesCopied);
    // What the save did not put into the location's own files (the growth curves, which the
    // calibration file keeps and only Save Calibration writes; a file written elsewhere) stays
    // unsaved when the session changed it.
    change.wrote(result.wrote);
    if (!result.saved) {
        change.commit();
        return false;
    }
    const DataModel& m = workspace_.model();
    const std::string savedIn =
        m.LocationFolder + (result.newLocation ? *result.newLocation : m.LocationName);
    if (result.firstLocation) {
        // The first location of the session: the program stands on it as it would after choosing
        // it from the list, its boxes and model what its files hold.
        change.commit();
        w_.locationCommands->openSaved(qs(*result.newLocation));
    }
    w_.showStatus(langTextWith(m, kTextSavedIn, {savedIn}));
    change.commit();
    return true;
}

void CalibrationCommands::ChickCost_Click() {
    core::Change change(workspace_, &w_);
    const core::ChickCostResult cost = core::ChickCostClick(workspace_.model(), workspace_.prompter(),
                                                            w_.locationCommands->inForce().toStdString());
    change.wrote(cost.wrote);
    change.commit();
}

void CalibrationCommands::TextFinalAge_DblClick() {
    workspace_.prompter().message(core::finalAgeSummary(workspace_.model()));
}

void CalibrationCommands::GridCalibNo_DblClick(int row) {
    if (core::GridCalibNo_DblClick(workspace_.model(), workspace_.grids().GridCalibNo, row)) {
        workspace_.prompter().message(langText(workspace_.model(), kTextSavedValues));
    } else
        w_.GridCalibNo->setVisible(false);
}

void CalibrationCommands::CommandCalibWts_Click() {
    platform::openWindow<ObservedWeightsWindow>(
        w_, [&](QWidget* parent) { return new ObservedWeightsWindow(workspace_, w_, parent); });
}

void CalibrationCommands::CommandCalibNo_Click() {
    platform::openWindow<CalibNumbersWindow>(
        w_, [&](QWidget* parent) { return new CalibNumbersWindow(workspace_, parent); });
}

}  // namespace avistrel::ui
