// The main window as the other windows and its commands see it: its boxes and choices read into the
// core's form and shown from it, its tab, its current-diet grid's width, Current Calc and its status
// line.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/main_window/current_calc.h"
#include "core/requirements/units_breeds.h"
#include "core/workspace/command_context.h"
#include "core/workspace/main_form.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"

#include "ui/main_window/location_commands.h"
#include "ui/requirements/requirements_commands.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// A number box is read as taken: a typed text not yet checked is no value a command may use.
std::string text(const QLineEdit* box) { return platform::NumberBox::takenText(box).toStdString(); }

void setText(QLineEdit* box, const std::string& value) {
    // A value the command left as it read it leaves the box, and what the user is typing, alone.
    if (text(box) == value) return;
    if (box->text().toStdString() != value) box->setText(qs(value));
}

void setIndex(QComboBox* box, int index) {
    if (box->currentIndex() == index || index >= box->count()) return;
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index);
}

}  // namespace

core::CurrentFlockForm MainWindow::readForm() const {
    const MainWindow& w = *this;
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

void MainWindow::showForm(const core::CurrentFlockForm& shown) {
    MainWindow& w = *this;
    // Results grown from diets a command has since replaced in the grid are no results of the diets
    // shown: they go, whichever window's command replaced them.
    core::CurrentFlockForm f = shown;
    core::CommandContext ctx = workspace_.commandContext();
    core::dropResultsOfReplacedDiets(ctx, f);
    setIndex(w.combotarget, f.targetChoice);
    setIndex(w.LPCHOICE, f.costChoice);
    setText(w.textCurrLivewt, f.textCurrLivewt);
    setText(w.Text6, f.Text6);
    setText(w.TextCurrFG, f.TextCurrFG);
    setText(w.Text8, f.Text8);
    setText(w.TextProfitperBird, f.TextProfitperBird);
    setText(w.TextCostperTon, f.TextCostperTon);
    // The optimisation fills and runs as many diets as its own box shows: a number of diets a command
    // shows (Current Calc ending the programme at its last diet with an energy, diets moved in) is
    // the optimisation's too, as a number typed is.
    if (f.textCurrDiet != text(w.textCurrDiet)) setText(w.TextOptDiet, f.textCurrDiet);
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
    if (f.poundsCostCaption) w.LabelCostperTon->setText(qs(langText(model_, kTextCostPerTon)));
    w.commandShadow->setVisible(f.shadowPricesShown);
    w.CMDPrintForm->setVisible(f.printFormulasShown);
    if (f.resultsMarked) w.Command19->setStyleSheet("background-color: rgb(128, 255, 128)");
    w.Command1->setEnabled(f.calcEnabled);
    w.Commandrequirements->setVisible(f.requirementsShown);
    w.FormulaRowCount = workspace_.flockValues().FormulaRowCount;
}

int MainWindow::currentTab() const { return SSTab1->currentIndex(); }

void MainWindow::showTab(int tab) { SSTab1->setCurrentIndex(tab); }

void MainWindow::widenCurrentDiets(int twips) {
    GridCurrFeed->setMaximumWidth(std::max(platform::twipsToPixels(twips, GridCurrFeed),
                                           GridCurrFeed->widthForColumns(model_.DietCount)));
}

void MainWindow::runCurrentCalc() { currentFlock->Command1_Click(); }

void MainWindow::showEnzymeTopOff(const std::optional<std::string>& notice,
                                  const std::string& buttonCaption) {
    for (QLabel* label : {LabelEnz1, Label37}) {
        if (notice) label->setText(qs(*notice));
        label->setVisible(notice.has_value());
    }
    CommandEnzyme2->setText(qs(buttonCaption));
}

void MainWindow::showStatus(const std::string& text) { statusBar()->showMessage(qs(text), 5000); }

void MainWindow::showDilutionNotices(bool shown) {
    for (QLabel* notice : {LabelCalibDilut, LabelDilution, LabelDiluteOpt}) notice->setVisible(shown);
}

void MainWindow::showThinningNotices(bool shown) {
    for (QLabel* notice : {LblOptThin, LblOptThin1, LabelThin, LabelCalibTHIN}) notice->setVisible(shown);
}

void MainWindow::showWeightUnit(const std::string& caption) {
    Label6->setText(qs(caption));
    Label10->setText(qs(caption));
}

void MainWindow::convertWeightBoxes(int was) {
    for (QLineEdit* box : {Text9, TextTestWt})
        box->setText(qs(core::weightTextInUnit(model_, box->text().toStdString(), was)));
}

// The breed type reads in the language chosen, as the current flock tab shows it.
void MainWindow::showBreedType(const std::string&) {
    Label38->setText(
        qs(langText(model_, model_.TraditionalBreed ? kTextTraditionalBreeds : kTextLeanBreeds)));
}

void MainWindow::showUnitsWindow(bool importedLocation) {
    requirementsCommands->openUnitsWindow(importedLocation);
}

bool MainWindow::openLocation(const std::string& name) {
    locationCommands->AddList1();
    const int at = List1->findText(qs(name));
    if (at >= 0)
        List1->setCurrentIndex(at);
    else
        List1->setEditText(qs(name));
    return locationCommands->openMade();
}

void MainWindow::showLocationInForce() {
    locationCommands->AddList1();
    locationCommands->showListed(locationCommands->inForce());
}

void MainWindow::showLocationName(const std::string& name) {
    locationCommands->AddList1();
    locationCommands->showListed(qs(name));
    Text1->setText(qs(name));
    Text2->setText(qs(name));
}

void MainWindow::showFeedGainCaption(const std::string& caption) { Checkkvo->setText(qs(caption)); }

void MainWindow::bringForward() {
    show();
    raise();
    activateWindow();
}

}  // namespace avistrel::ui
