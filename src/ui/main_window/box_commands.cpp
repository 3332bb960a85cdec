// The main window's tab changes, diet-count spin bars, text boxes and mouse wheel.
#include "ui/main_window/box_commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/location_list.h"
#include "core/main_window/opt_tab.h"
#include "core/main_window/window_boxes.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/requirements/requirements_commands.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// A box's text as a command takes it: a number box's checked value (a typed text it would refuse
// stays with the value it held until it is told).
std::string str(const QLineEdit* e) { return platform::NumberBox::takenText(e).toStdString(); }

// The paste guard of a weight box: on a paste key the clipboard is emptied and true, so that the key
// is held back and the box keeps what it holds (an emptied clipboard pasted over a selection would
// clear it).
bool pasteGuard(QKeyEvent* key, core::Clipboard& clipboard) {
    int shift = 0;
    if (key->modifiers() & Qt::ShiftModifier) shift |= core::kShiftKey;
    if (key->modifiers() & Qt::ControlModifier) shift |= core::kCtrlKey;
    const int code = key->key() == Qt::Key_Insert ? 45 : key->key() == Qt::Key_V ? 86 : 0;
    if (code == 0) return false;
    core::ClearClipboardOnPaste(code, shift, clipboard);
    return core::isPasteKey(code, shift);
}

}  // namespace

BoxCommands::BoxCommands(MainWindow& window) : QObject(&window), w_(window) {
    setObjectName("BoxCommands");
    platform::onCommand(w_.workspace(), w_.SSTab1, &QTabWidget::currentChanged, this,
                        &BoxCommands::tabChanged);
    w_.SSTab1->tabBar()->installEventFilter(this);
    platform::onCommand(w_.workspace(), w_.ScrollCalibDiet, &QScrollBar::valueChanged, this,
                        &BoxCommands::ScrollCalibDiet_Change);
    platform::onCommand(w_.workspace(), w_.ScrollCurrDiet, &QScrollBar::valueChanged, this,
                        &BoxCommands::ScrollCurrDiet_Change);
    platform::onCommand(w_.workspace(), w_.ScrollOptDiet, &QScrollBar::valueChanged, this,
                        &BoxCommands::ScrollOptDiet_Change);
    for (QLineEdit* box : {w_.Text3, w_.Text4, w_.Text5, w_.Text6, w_.Text8, w_.TextBox2, w_.TextCalibDiet,
                           w_.textCurrDiet, w_.TextCurrFG, w_.textCurrLivewt})
        box->installEventFilter(this);
    for (QLineEdit* box : {w_.Text3, w_.Text4, w_.Text5})
        platform::onCommand(w_.workspace(), box, &QLineEdit::textEdited, this, &BoxCommands::calibgo);
    // Back on the live-weight target after an age run that stopped (which empties the results, the
    // weight box with them), the box shows the final weight the location keeps, as a save writes it.
    platform::onCommand(w_.workspace(), w_.combotarget, &QComboBox::currentIndexChanged, this, [this](int target) {
        if (target == core::kTargetAge || !w_.textCurrLivewt->text().trimmed().isEmpty()) return;
        w_.textCurrLivewt->setText(
            platform::qs(liveWeightTextToKeep(w_.model(), str(w_.textCurrLivewt))));
        weightHeld_ = w_.textCurrLivewt->text();
    });
    // Over the temperature grid, and anywhere while the optimisation tab is shown, the wheel scrolls
    // nothing.
    for (platform::GridView* view :
         {w_.GridCalibFeed, w_.gridCalibTemp, w_.GridCalibNo, w_.GridCurrFeed, w_.GridCurrTemp,
          w_.Gridformula, w_.GridOpt, w_.GridEnzIngred, w_.Gridoutcome}) {
        platform::onCommand(w_.workspace(), view, &platform::GridView::wheelTurned, this, [this, view] {
            if (w_.SSTab1->currentIndex() == core::kOptimisationTab || view == w_.GridCurrTemp)
                view->consumeWheel();
        });
    }
}

bool BoxCommands::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == w_.SSTab1->tabBar()) {
        if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F)
            w_.SSTab1->setTabEnabled(core::kTestTab, !w_.SSTab1->isTabEnabled(core::kTestTab));
        return false;
    }
    if (type == QEvent::KeyPress && (watched == w_.Text3 || watched == w_.textCurrLivewt) &&
        pasteGuard(static_cast<QKeyEvent*>(event), w_.clipboard()))
        return true;
    // A target box's value as the user finds it, before typing over it (a text being typed, left for
    // another window, is no value of the box).
    if (type == QEvent::FocusIn) {
        if (watched == w_.textCurrLivewt && !w_.textCurrLivewt->isModified())
            weightHeld_ = w_.textCurrLivewt->text();
        if (watched == w_.Text6 && !w_.Text6->isModified()) ageHeld_ = w_.Text6->text();
    }
    // A box left, or double-clicked, is a command of the user's.
    if (type == QEvent::FocusOut)
        platform::runCommand(w_.workspace(), this, [&] {
            if (watched == w_.Text6) targetLeft(w_.Text6, true, ageHeld_);
            if (watched == w_.TextBox2) TextBox2_LostFocus();
            if (watched == w_.TextCalibDiet) TextCalibDiet_LostFocus();
            if (watched == w_.textCurrDiet) textCurrDiet_LostFocus();
            if (watched == w_.textCurrLivewt) textCurrLivewt_LostFocus();
        });
    if (type == QEvent::MouseButtonDblClick)
        platform::runCommand(w_.workspace(), this, [&] {
            const DataModel& m = w_.model();
            if (watched == w_.Text6) w_.prompter().message(core::dietChangeAgesText(m));
            if (watched == w_.Text8) w_.prompter().message(core::costPerBirdText(m, str(w_.TextCostperTon)));
            if (watched == w_.TextCurrFG)
                w_.prompter().message(core::feedToGainText(m, str(w_.textCurrLivewt), str(w_.Text8)));
            if (watched == w_.textCurrLivewt)
                for (const std::string& text : core::liveWeightTexts(m)) w_.prompter().message(text);
        });
    return QObject::eventFilter(watched, event);
}

void BoxCommands::tabChanged(int tab) {
    DataModel& m = w_.model();
    // A box the tab shows or hides takes its label with it.
    struct Labels {
        MainWindow& w;
        ~Labels() {
            w.LabelProfitperBird->setVisible(!w.TextProfitperBird->isHidden());
            w.Label27->setVisible(!w.TextTestKvo->isHidden());
        }
    } labels{w_};
    w_.gridCalibTemp->setVisible(tab == 0);
    w_.Label14->setVisible(tab == 0);
    if (tab != 0) {
        for (QWidget* c :
             std::initializer_list<QWidget*>{w_.LabelRestrict, w_.GridCurrTemp, w_.TextProfitperBird,
                                             w_.Gridformula, w_.TextTestAge, w_.TextTestKvo})
            c->setVisible(false);
        if (m.ThinType == 1) {
            // Kept through a change of language, which sets the box's usual tip again.
            w_.Text4->setProperty(kThinningTipProperty, true);
            w_.Text4->setToolTip(qs(langText(m, kTextTipThinningFeedConversion)));
        }
    }
    const bool thinned = m.ThinType == 1 || m.ThinType == 2;
    for (QLabel* l : {w_.LblOptThin, w_.LblOptThin1, w_.LabelCalibTHIN}) l->setVisible(thinned);
    w_.combotarget->setCurrentIndex(core::kTargetLiveWeight);
    w_.LabelRestrict->setVisible(false);

    if (tab == core::kCurrentFlockTab) {
        w_.Label39->setVisible(false);
        if (TextToDouble(w_.grids.GridCurrFeed.textMatrix(1, 1)) != 0) {
            w_.Command1->setVisible(true);
            platform::enableIfAvailable(w_.Command1);
        }
        const bool tall = platform::pixelsToTwips(w_.height(), &w_) > 10300;
        for (QWidget* c :
             std::initializer_list<QWidget*>{w_.TextCostperTon, w_.TextProfitperBird, w_.LabelCostperTon})
            c->setVisible(tall);
        w_.TextTestAge->setVisible(false);
        w_.TextTestKvo->setVisible(false);
        if (w_.List1->currentText().isEmpty())
            w_.List1->setStyleSheet("background-color: rgb(128, 255, 128)");
        w_.Label38->setText(qs(langText(m, m.TraditionalBreed ? kTextTraditionalBreeds : kTextLeanBreeds)));
        w_.showtemp();
    } else if (tab == core::kOptimisationTab) {
        for (QWidget* c : std::initializer_list<QWidget*>{w_.TextTestAge, w_.TextTestKvo, w_.Gridformula,
                                                          w_.TextProfitperBird})
            c->setVisible(false);
        w_.Text9->setText(w_.textCurrLivewt->text());
        if (w_.TextOptDiet->text().isEmpty()) w_.TextOptDiet->setText(w_.textCurrDiet->text());
        if (m.WithdrawalLimit(1) > 0) {
            // The limits are already set: the box shows them without opening their dialog again.
            const QSignalBlocker quiet(w_.CheckAge);
            w_.CheckAge->setChecked(true);
        }
        if (w_.Text2->text().size() > 1) {
            if (m.IngCount > 0) w_.CMDDiet2->setVisible(true);
        } else {
            for (QLabel* l : {w_.LblOptThin, w_.LblOptThin1, w_.LabelCalibTHIN}) l->setVisible(false);
            w_.Text2->setText(w_.List1->currentText());
            w_.TextOptDiet->setText(w_.textCurrDiet->text());
            w_.Text9->setText(w_.textCurrLivewt->text());
        }
        std::string optDiets = str(w_.TextOptDiet);
        const core::OptionsLoadResult options = core::loadOptimisationOptions(
            w_.grids.GridOpt, w_.grids.GridCurrFeed, m, w_.List1->currentText().toStdString(), optDiets);
        w_.TextOptDiet->setText(qs(optDiets));
        if (options.outcome == core::OptionsLoad::Failed) w_.prompter().message(options.message);
        if (options.outcome == core::OptionsLoad::DefaultHeaders) return;
        platform::enableIfAvailable(w_.Command10);
    } else if (tab == core::kTestTab) {
        const int wide = platform::twipsToPixels(16410, &w_);
        if (platform::pixelsToTwips(w_.width(), &w_) < 15000) {
            const QScreen* screen = w_.screen();
            w_.resize(screen ? std::min(wide, screen->availableGeometry().width()) : wide, w_.height());
        }
        w_.TextProfitperBird->setVisible(false);
        w_.TextTestKvo->setVisible(true);
        w_.TextTestAge->setVisible(true);
        if (w_.grids.GridEnzIngred.inside(1, 1)) w_.grids.GridEnzIngred.select(1, 1, 1, 1);
        // The test tab ends the feed-intake study: the plot ranges describe the diet plot again.
        int& plotMode = w_.workspace().flockValues().PlotMode;
        if (plotMode != 0) plotMode = 1;
    }
}

int BoxCommands::spin(QScrollBar* bar, QLineEdit* box, int value) {
    const int n = core::stepDietCount(str(box), value);
    box->setText(QString::number(n));
    const QSignalBlocker quiet(bar);
    bar->setValue(0);
    return n;
}

void BoxCommands::ScrollCalibDiet_Change(int value) {
    if (value == 0) return;
    spin(w_.ScrollCalibDiet, w_.TextCalibDiet, value);
    TextCalibDiet_LostFocus();
}

void BoxCommands::ScrollCurrDiet_Change(int value) {
    if (value == 0) return;
    const int n = spin(w_.ScrollCurrDiet, w_.textCurrDiet, value);
    textCurrDiet_LostFocus();
    core::clearDietColumnsAbove(w_.grids.GridCurrFeed, w_.model(), n);
}

void BoxCommands::ScrollOptDiet_Change(int value) {
    if (value == 0) return;
    const int before = w_.model().DietCount;
    const int n = spin(w_.ScrollOptDiet, w_.TextOptDiet, value);
    w_.model().DietCount = n;
    core::markOptDietRows(w_.grids.GridOpt, n, n > before);
}

void BoxCommands::TextBox2_LostFocus() {
    DataModel& m = w_.model();
    std::string name = str(w_.TextBox2);
    // An empty box names no location: the location open keeps its name.
    if (name.find_first_not_of(' ') == std::string::npos) return;
    // Leaving the box again without a change asks nothing and opens nothing; whether a location's
    // files will be replaced is asked when the user saves, once.
    if (name == TextBox2Handled_) return;
    TextBox2Handled_ = name;
    bool listed = false;
    for (int i = 0; i < w_.List1->count(); ++i)
        listed = listed || w_.List1->itemText(i).toStdString() == name;
    m.LocationScratch.clear();
    const bool named = name.size() >= 2;
    RemoveBlanks(name);
    // The name typed is the new location's, which the saves that make a location take from the box.
    // The location in force keeps its name: every file the program reads or writes for it (its diets,
    // its thinning and density plans, its prices, its restrictions) is its own, not one of the name
    // typed, which no file holds yet. With none in force the name typed is the only one there is.
    if (w_.locationCommands->inForce().isEmpty()) m.LocationName = name;
    // A new location's name: its units and breeds are set next.
    if (named && !listed) w_.requirementsCommands->openUnitsWindow();
}

void BoxCommands::TextCalibDiet_LostFocus() {
    DataModel& m = w_.model();
    if (const auto n = core::dietCountOf(str(w_.TextCalibDiet))) {
        m.PhaseColumns = *n;
        if (str(w_.TextCalibDiet) != std::to_string(*n)) w_.TextCalibDiet->setText(QString::number(*n));
    } else {
        m.PhaseColumns = 0;
    }
    core::markCalibrationDiets(w_.grids.GridCalibFeed, m);
    calibgo();
}

void BoxCommands::textCurrDiet_LostFocus() {
    if (const auto n = core::dietCountOf(str(w_.textCurrDiet))) {
        w_.model().DietCount = *n;
        if (str(w_.textCurrDiet) != std::to_string(*n)) w_.textCurrDiet->setText(QString::number(*n));
    }
    w_.TextOptDiet->setText(w_.textCurrDiet->text());
}

void BoxCommands::textCurrLivewt_LostFocus() {
    platform::enableIfAvailable(w_.Command1);
    targetLeft(w_.textCurrLivewt, false, weightHeld_);
}

void BoxCommands::targetLeft(const QLineEdit* box, bool ageTarget, QString& held) {
    // Only the box of the target chosen is a target; the other shows a result.
    if ((w_.combotarget->currentIndex() == core::kTargetAge) != ageTarget) return;
    // The number box has taken the text typed, or put back the value it held.
    const std::string taken = str(box);
    if (auto line = core::targetReportLine(w_.model(), ageTarget, held.toStdString(), taken))
        w_.model().ReportText += *line;
    held = QString::fromStdString(taken);
}

void BoxCommands::calibgo() {
    bool filled = true;
    for (const QLineEdit* box : {w_.Text3, w_.Text4, w_.Text5, w_.TextCalibDiet})
        filled = filled && !box->text().trimmed().isEmpty();
    if (filled) {
        platform::enableIfAvailable(w_.Command4);
        w_.Command4->setStyleSheet(w_.Command4->isEnabled() ? "background-color: rgb(128, 255, 128)" : "");
    } else {
        w_.Command4->setEnabled(false);
        w_.Command4->setStyleSheet({});
    }
}

}  // namespace avistrel::ui
