// The main window's location commands: the location list and the loading of a chosen location,
// the calibration and restriction files opened from any folder, the file listing, and the copy and
// deletion of a location.
#include "ui/main_window/location_commands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <filesystem>
#include <string>

#include "core/data/language.h"
#include "core/data/model_parts.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/diets/enzyme_top_off.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/location_choice.h"
#include "core/main_window/location_list.h"
#include "core/main_window/program_folder.h"
#include "core/workspace/main_form.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_opening.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/location_delete_dialog.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {

using platform::qs;

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
    return text;
}

}  // namespace

LocationCommands::LocationCommands(MainWindow& window) : QObject(&window), w_(window) {
    setObjectName("LocationCommands");
    // A name typed into the list is a new location's name, never a new item of the list.
    w_.List1->setInsertPolicy(QComboBox::NoInsert);
    platform::onCommand(w_.workspace(), w_.List1, &QComboBox::activated, this, [this] { List1_Click(); });
    platform::onCommand(w_.workspace(), w_.List2, &QComboBox::currentIndexChanged, this,
                        [this](int index) { w_.model().DietChangeBasis = std::max(index, 0); });
    w_.List1->installEventFilter(this);
    platform::onCommand(w_.workspace(), w_.Open1, &QAction::triggered, this, &LocationCommands::Open1_Click);
    platform::onCommand(w_.workspace(), w_.OpenRestrict, &QAction::triggered, this,
                        &LocationCommands::OpenRestrict_Click);
    platform::onCommand(w_.workspace(), w_.ShowFiles, &QAction::triggered, this,
                        &LocationCommands::ShowFiles_Click);
    platform::onCommand(w_.workspace(), w_.CopyComplex, &QAction::triggered, this,
                        &LocationCommands::CopyComplex_Click);
    platform::onCommand(w_.workspace(), w_.Deletefile, &QAction::triggered, this,
                        &LocationCommands::Deletefile_Click);
    for (QAction* a : {w_.Open1, w_.OpenRestrict, w_.ShowFiles, w_.CopyComplex, w_.Deletefile})
        platform::markAvailable(a);
}

bool LocationCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == w_.List1 && event->type() == QEvent::FocusOut && !busy_)
        platform::runCommand(w_.workspace(), this, [this] { List1_LostFocus(); });
    return QObject::eventFilter(watched, event);
}

bool LocationCommands::isOpenOtherItem(const QString& text) const {
    return text.toStdString() == langText(w_.model(), kTextOpenLocationElsewhere);
}

void LocationCommands::AddList1() {
    const QString shown = w_.List1->currentText();
    const QSignalBlocker quiet(w_.List1);
    w_.List1->clear();
    for (const std::string& name : core::AddList1(w_.model())) w_.List1->addItem(qs(name));
    w_.List1->addItem(qs(langText(w_.model(), kTextOpenLocationElsewhere)));
    showListed(shown);
}

void LocationCommands::showListed(const QString& name) {
    // The list's item and its text agree: leaving the box then chooses nothing, where a text that
    // names an item other than the current one would be taken as the user's choice of it (and the
    // location loaded again, with its questions, under the click that left the box).
    const QSignalBlocker quiet(w_.List1);
    const int item =
        name.isEmpty() ? -1 : w_.List1->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    w_.List1->setCurrentIndex(item);
    if (item < 0) w_.List1->setEditText(name);
}

QString LocationCommands::listedInForce(const QString& shownBefore) const {
    // Before any location is in force Text1 holds the prompt to choose one, which names none: the
    // list then shows no name, so that leaving it makes no new location of the prompt.
    return w_.model().LocationName.empty() ? QString() : shownBefore;
}

QString LocationCommands::inForce() const {
    // Text1 names the location in force; before any it holds the prompt to choose one, which names
    // no location's files.
    const QString shown = w_.Text1->text();
    const std::filesystem::path folder(w_.model().LocationFolder);
    const std::string name = core::locationFilesName(folder, shown.toStdString());
    if (!core::isLocationName(name) || core::locationFilesPresent(folder, name).empty()) return {};
    return shown;
}

void LocationCommands::List1_Click() { chooseListed(true); }

bool LocationCommands::openMade() { return chooseListed(false); }

bool LocationCommands::chooseListed(bool askFirst) {
    if (busy_) return false;
    const QString text = w_.List1->currentText();
    if (text != w_.Text1->text()) {
        // The list loses the colour that asks for a first choice once a location is opened; a
        // choice cancelled or refused leaves it as it was, as it leaves the rest of the window.
        const QString look = w_.List1->styleSheet();
        w_.List1->setStyleSheet({});
        if (isOpenOtherItem(text)) {
            // Open1_Click loads the location it opens; the list shows the location held before
            // when the user cancels.
            showListed(w_.Text1->text());
            w_.model().DilutionIng = 0;
            const bool opened = Open1_Click();
            if (!opened) w_.List1->setStyleSheet(look);
            return opened;
        }
        if (askFirst && !mayLeave(text)) {
            w_.List1->setStyleSheet(look);
            return false;
        }
        const QString before = w_.Text1->text();
        w_.Text1->setText(text);
        const bool opened = loadListed(false, before);
        if (!opened) w_.List1->setStyleSheet(look);
        return opened;
    }
    return (!askFirst || mayLeave(text)) && loadListed(true, text);
}

bool LocationCommands::mayLeave(const QString& chosen) {
    // Asked as the close asks, about the work of the location in force or, before any, the work
    // typed since the start (whose Yes saves it as a new location). While the question is asked and
    // its Yes saved, the list shows the location in force, under whose name the save writes;
    // Cancel leaves it so.
    showListed(inForce());
    busy_ = true;
    const bool leave = w_.mayReplaceWork(core::ModelParts::all(), kTextSaveBeforeLocation);
    busy_ = false;
    if (leave) showListed(chosen);
    return leave;
}

bool LocationCommands::openSaved(const QString& name) {
    AddList1();
    showListed(name);
    w_.Text1->setText(name);
    return loadListed(false, name, true);
}

bool LocationCommands::loadListed(bool reload, const QString& shownBefore, bool justSaved) {
    DataModel& m = w_.model();
    core::Change change(w_.workspace(), &w_);
    busy_ = true;
    const core::LocationShown shown = core::chooseLocation(
        m, w_.grids, w_.prompter(), w_.List1->currentText().toStdString(), reload,
        platform::NumberBox::takenText(w_.TextFlockSize).toStdString(), started_.get(), justSaved);
    busy_ = false;
    if (!shown.loaded) {
        w_.Text1->setText(shownBefore);
        showListed(listedInForce(shownBefore));
        change.commit();
        return false;
    }
    w_.LabelRestrict->setVisible(true);
    // Every window that edits the model now works on this location: each shows it afresh, or asks.
    change.choseLocation();
    w_.showEnzymeTopOff(core::enzymeNotice(m), core::enzymeButtonCaption(m));
    // The results on show were worked out for the location before: none is left to be read as this
    // one's, and the location named beside them is this one.
    // Its flock is grown to the final live weight its files hold, as when the program is started
    // again and the location chosen: an age typed as the target before goes with the flock it was for.
    core::withForm(w_, [&](core::CurrentFlockForm& form) {
        core::CommandContext ctx = w_.workspace().commandContext();
        form.targetChoice = core::kTargetLiveWeight;
        core::clearFlockResults(ctx, form);
        form.Text2 = w_.List1->currentText().toStdString();
    });

    for (QWidget* c : std::initializer_list<QWidget*>{w_.Command5, w_.Command7, w_.CmdDiet1, w_.Command14,
                                                      w_.Command15, w_.LPCHOICE})
        c->setVisible(true);
    w_.textCurrDiet->setText(qs(shown.textCurrDiet));
    w_.TextOptDiet->setText(qs(shown.textCurrDiet));
    w_.ComboCurrSex->setCurrentIndex(shown.sexIndex);
    w_.comboCalibSex->setCurrentIndex(shown.sexIndex);
    w_.TextCalibDiet->setText(qs(shown.TextCalibDiet));
    w_.textCurrLivewt->setText(qs(shown.textCurrLivewt));
    w_.LabelCostperTon->setText(qs(shown.LabelCostperTon));
    w_.showWeightUnit(shown.Label6);
    w_.showBreedType(shown.breedLabel);
    w_.TextFlockSize->setText(qs(shown.TextFlockSize));
    w_.LPCHOICE->setCurrentIndex(0);
    {
        // The location comes without a carcass composition fixed for the optimisation.
        const QSignalBlocker quiet(w_.Check1);
        w_.Check1->setChecked(m.FixCarcass);
    }
    w_.LabelThin->setVisible(shown.thinning);
    if (shown.fourDiets) {
        // Four diets and their formulas side by side need the wider window, as far as the screen
        // allows.
        int width = platform::twipsToPixels(18330, &w_);
        if (const QScreen* screen = w_.screen()) width = std::min(width, screen->availableGeometry().width());
        if (w_.width() < width) w_.resize(width, w_.height());
    }
    // The diet window shows the location before; it opens afresh on this one's diets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "DietDisplay" && top->isVisible()) top->close();
    w_.Command15->setStyleSheet("background-color: rgb(128, 255, 128)");
    if (shown.showTemperatures) w_.CheckTemp->setChecked(true);
    w_.showtemp();  // the temperature grid's columns were set anew
    if (shown.dietsRead) platform::enableIfAvailable(w_.Command1);
    if (w_.calibration) w_.calibration->locationChosen();
    // What the location's files hold is what the next changes are told apart from.
    change.commit();
    if (!shown.notes.empty()) w_.prompter().message(joined(shown.notes));
    w_.statusBar()->showMessage(qs(m.LocationFolder + m.LocationName), 5000);
    return true;
}

void LocationCommands::keepStartedModel() { started_ = std::make_unique<const DataModel>(w_.model()); }

void LocationCommands::List1_LostFocus() {
    const QString text = w_.List1->currentText();
    if (text.isEmpty() || w_.List1->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) return;
    // A name that is in no location's files names nothing the program could work on: the location in
    // force keeps its name, its files and its model (only a save under a new name makes another), and
    // the list shows it again, so that a save asked about the name shown saves what it says.
    showListed(listedInForce(w_.Text1->text()));
    w_.statusBar()->showMessage(qs(langText(w_.model(), kTextNewLocationBySave)), 5000);
}

bool LocationCommands::Open1_Click() {
    DataModel& m = w_.model();
    const auto chosen = core::chooseCalibrationFile(m, w_.prompter());
    if (!chosen || !mayLeave(w_.List1->currentText())) return false;
    const std::string folderBefore = m.LocationFolder;
    const QString before = w_.Text1->text();
    m.LocationFolder = chosen->folder;
    AddList1();
    const int item = w_.List1->findText(qs(chosen->name), Qt::MatchExactly | Qt::MatchCaseSensitive);
    bool loaded = false;
    if (item >= 0) {
        {
            const QSignalBlocker quiet(w_.List1);
            w_.List1->setCurrentIndex(item);
        }
        w_.Text1->setText(qs(chosen->name));
        loaded = loadListed(true, before);
    }
    if (!loaded && m.LocationFolder != folderBefore) {
        // The location in force stays, and so does the folder it lies in and its list.
        m.LocationFolder = folderBefore;
        AddList1();
        showListed(listedInForce(before));
    }
    return loaded;
}

void LocationCommands::OpenRestrict_Click() {
    core::Change change(w_.workspace(), &w_);
    if (const auto read = core::OpenRestrict(w_.model(), w_.prompter())) {
        // The limits of the location's own file are as its files hold them; those of another file
        // are the user's to save.
        change.wrote(*read);
        w_.statusBar()->showMessage(qs(langText(w_.model(), kTextRestrictionsRead)), 5000);
    }
    change.commit();
}

void LocationCommands::ShowFiles_Click() {
    w_.prompter().message(core::locationFileListing(w_.model(), w_.List1->currentText().toStdString()));
}

void LocationCommands::CopyComplex_Click() {
    const auto copy = core::CopyComplex(w_.model(), w_.prompter());
    if (copy && copy->ok()) {
        AddList1();
        w_.statusBar()->showMessage(
            qs(langTextWith(w_.model(), kTextFilesCopied, {std::to_string(copy->copied.size())})), 5000);
    }
}

void LocationCommands::Deletefile_Click() {
    platform::openWindow<LocationDeleteDialog>(w_, [&](QWidget* parent) {
        return new LocationDeleteDialog(w_.model(), w_.prompter(), w_.List1, parent);
    });
}

}  // namespace avistrel::ui
