// The program's main window: its four tabs, grids, boxes, buttons and menus, its start-up and its
// one way out.
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/diets/nutrient_restrictions.h"
#include "core/grid/grid_commands.h"
#include "core/main_window/captions.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/diet_grid_rows.h"
#include "core/main_window/grid_events.h"
#include "core/main_window/layout.h"
#include "core/main_window/number_cells.h"
#include "core/main_window/program_start.h"
#include "core/main_window/start_up.h"
#include "core/main_window/window_settings.h"
#include "core/workspace/main_form.h"
#include "core/workspace/model_changes.h"
#include "core/workspace/workspace.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/locale_info.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/qt_translations.h"
#include "platform/qt/window_language.h"
#include "ui/diets/diets_commands.h"
#include "ui/flock/flock_commands.h"
#include "ui/main_window/box_commands.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/menu_commands.h"
#include "ui/main_window/number_boxes.h"
#include "ui/main_window/optimisation_commands.h"
#include "ui/main_window/test_ingredient_commands.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/reports/report_commands.h"
#include "ui/reports/response_plot_commands.h"
#include "ui/requirements/requirements_commands.h"

namespace avistrel::ui {

namespace {

// Every grid of the program refuses a text that is no number of its range where a number stands, and
// every paste into them, each cell checked alike, the refused ones told in one message: by the model
// of the workspace of the main window made last.
void checkCellsOf(MainWindow& window) {
    // Every grid of the program refuses a text that is no number of its range where a number stands.
    platform::GridView::setTypedCellCheck([&window](const core::Grid& grid, int row, int col,
                                                    const std::string& text) -> std::optional<std::string> {
        core::Workspace& workspace = window.workspace();
        std::optional<std::string> taken =
            core::typedCellTaken(workspace.model(), grid, row, col, text, workspace.prompter());
        // A nutrient typed into a diet formulated at least cost is its minimum, held to its maximum.
        if (taken && &grid == &window.grids.GridCurrFeed &&
            window.LPCHOICE->currentIndex() != core::kGivenCosts &&
            !core::dietMinimumTaken(workspace.model(), row, col, TextToDouble(*taken), workspace.prompter()))
            return std::nullopt;
        // So is a bound typed into the nutrient restriction editor, minimum or maximum.
        if (taken && grid.name() == "NUTS" &&
            !core::nutsBoundTaken(workspace.model(), grid, row, col, TextToDouble(*taken), workspace.prompter()))
            return std::nullopt;
        return taken;
    });
    // And every paste into them, each cell checked alike, the refused ones told in one message.
    core::setPasteCheck([&window](const core::Grid& grid, std::vector<core::PastedCell>& cells) {
        return core::pastedCellsTaken(window.workspace().model(), grid, cells, window.workspace().prompter());
    });
}

// The main windows there are, the one made last last.
std::vector<MainWindow*>& cellCheckers() {
    static std::vector<MainWindow*> checkers;
    return checkers;
}

}  // namespace

using platform::qs;

MainWindow::MainWindow(core::Workspace& workspace, ProgramPaths paths, QWidget* parent)
    : QMainWindow(parent),
      grids(workspace.grids()),
      workspace_(workspace),
      model_(workspace.model()),
      paths_(std::move(paths)) {
    setObjectName("Vavuriz");
    setWindowTitle("Avistrel");
    AV_NAMED(SSTab1, QTabWidget, this);
    setCentralWidget(SSTab1);
    const char* tabNames[4] = {"Calibration of Location", "Current Flock", "Optimization",
                               "Ingredient Testing"};
    QWidget* tabs[4];
    for (int i = 0; i < 4; ++i) {
        tabs[i] = new QWidget;
        SSTab1->addTab(tabs[i], tabNames[i]);
    }
    buildCalibrationTab(tabs[0]);
    buildCurrentFlockTab(tabs[1]);
    buildOptimisationTab(tabs[2]);
    buildTestIngredientTab(tabs[3]);
    buildMenus();
    checkCellsOf(*this);
    cellCheckers().push_back(this);
    wireGrids();
    wireCommands();
    markLaterCommands();
    // The window hears a change of language as every other window does, once, and before them.
    platform::followLanguage(*this, model_).retranslate([this] { showLanguageChosen(); });
    locationCommands = new LocationCommands(*this);
    boxCommands = new BoxCommands(*this);
    menuCommands = new MenuCommands(*this);
    currentFlock = new CurrentFlockCommands(workspace_, *this);
    dietsCommands = new DietsCommands(workspace_, *this);
    matrixCommands = new MatrixCommands(workspace_, *this);
    requirementsCommands = new RequirementsCommands(workspace_, *this);
    flockCommands = new FlockCommands(workspace_, *this);
    calibration = new CalibrationCommands(workspace_, *this);
    reportCommands = new ReportCommands(workspace_, *this);
    responsePlots = new ResponsePlotCommands(workspace_, *this);
    optimisation = new OptimisationCommands(workspace_, *this);
    testIngredient = new TestIngredientCommands(workspace_, *this);
    numberBoxes = new NumberBoxes(*this);
    statusBar();
    GridCalibFeed->viewport()->installEventFilter(this);
    // With costs given, the diets' values this window's grid shows are diets to save.
    workspace_.changes().askCostsGiven([this] { return LPCHOICE->currentIndex() == core::kGivenCosts; });
}

MainWindow::~MainWindow() {
    workspace_.changes().askCostsGiven(nullptr);
    // The cells are checked for the main window made before this one, if one is still there.
    auto& checkers = cellCheckers();
    if (const auto mine = std::find(checkers.rbegin(), checkers.rend(), this); mine != checkers.rend())
        checkers.erase(std::next(mine).base());
    if (checkers.empty()) {
        platform::GridView::setTypedCellCheck(nullptr);
        core::setPasteCheck(nullptr);
    } else {
        checkCellsOf(*checkers.back());
    }
    // The window hides while everything its handlers reach still exists; then the grid views let go
    // of the grids, which are gone before the views are.
    hide();
    for (auto* view : findChildren<platform::GridView*>()) view->setGrid(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

std::filesystem::path MainWindow::programFile(const char* name) const {
    return findFileCaseInsensitive(paths_.program, name);
}

// The window's steps of start-up, at the places core::startProgram gives them.
class MainWindow::StartUp : public core::StartUpWindow {
  public:
    explicit StartUp(MainWindow& w) : w_(w) {}

    void showStartLook() override {
        // Controls that start hidden or moved. The studies, the amino-acid search, the formula print
        // and edits, the breed data reload and the yield calibration show from the start: nothing
        // else would show them.
        for (QWidget* c : std::initializer_list<QWidget*>{w_.TextProfitperBird, w_.TextTestKvo, w_.Label27,
                                                          w_.commandShadow})
            c->setVisible(false);
        // Notices of a state that is off until a location, a dilution, an enzyme or a run turns it on.
        for (QWidget* c : std::initializer_list<QWidget*>{
                 w_.LabelCalibDilut, w_.LabelDilution, w_.LabelDiluteOpt, w_.Label32, w_.LabelWorkPlot,
                 w_.Labelworking, w_.LabelEnz1, w_.Label37, w_.LabelThin, w_.LblOptThin, w_.LblOptThin1})
            c->setVisible(false);
        w_.Command20->setVisible(false);
        w_.LabelRestrict->setVisible(false);
        // The commands on a location's diets and matrix come with the first location chosen.
        for (QWidget* c : std::initializer_list<QWidget*>{w_.Command5, w_.Command7, w_.CmdDiet1, w_.Command14,
                                                          w_.Command15, w_.LPCHOICE})
            c->setVisible(false);
        w_.CommandCaP->setVisible(true);
        w_.Gridformula->setVisible(false);
        w_.PlotRange->setVisible(true);
        // The formula grid takes hand edits until "Adjust Formula to Change Nutrients" is ticked.
        w_.CheckFormula->setChecked(false);
        w_.showFormulaEditing(false);
        w_.GridCalibNo->setVisible(false);
        w_.Label36->setVisible(false);
    }

    void note(const std::string& text, int seconds) override {
        w_.statusBar()->showMessage(qs(text), seconds * 1000);
    }

    void applyLanguage() override { w_.formsetup(); }

    void applySettings(const core::WindowSettings& settings) override {
        kept_ = settings;
        w_.ChangeMarkColour = core::rgb(255, 128, 128);
        w_.ColWidthCurrFeed = settings.colWidthCurrFeed;
        w_.ColWidthFormula = settings.colWidthFormula;
        const DataModel& m = w_.model_;
        w_.CheckColor->setChecked(m.WindowOptions(1) != 0);
        switch (m.WindowOptions(2)) {
            case 0:
                w_.Check2->setChecked(false);
                w_.Check3->setChecked(false);
                break;
            case 1:
                w_.Check2->setChecked(true);
                w_.Check3->setChecked(false);
                break;
            case 2:
                w_.Check3->setChecked(true);
                w_.Check2->setChecked(false);
                break;
            default:
                break;
        }
    }

    // The list offers the folder's locations; none is chosen until the user picks one.
    void listLocations() override { w_.locationCommands->AddList1(); }

    void showGrids() override {
        w_.LabelCalibTHIN->setVisible(false);
        // The optimisation table is never narrower than its columns.
        w_.GridOpt->setMinimumWidth(w_.GridOpt->columnsWidth());
        w_.SSTab1->setCurrentIndex(core::kCalibrationTab);
        w_.CheckTemp->setChecked(false);
        w_.showtemp();
    }

    void finish(bool firstStart) override {
        const DataModel& m = w_.model_;
        w_.List2->clear();
        w_.List2->addItem(qs(langText(m, kTextFlockAge)));
        w_.List2->addItem(qs(langText(m, kTextFeedAmount)));
        w_.List2->setCurrentIndex(1);

        core::MainGrids& g = w_.grids;
        core::StoreGridColumnWidth(g.GridCurrFeed, 0, w_.ColWidthCurrFeed);
        int calibWidth = w_.ColWidthCurrFeed;
        core::StoreGridColumnWidth(g.GridCalibFeed, 0, calibWidth);
        core::StoreGridColumnWidth(g.Gridformula, 1, w_.ColWidthFormula);

        w_.SSTab1->setCurrentIndex(core::kCalibrationTab);
        w_.TextProfitperBird->setVisible(false);
        const QScreen* screen = QGuiApplication::primaryScreen();
        if ((firstStart || !kept_.sizeKept) && screen) {
            // A new user meets the program on the whole of the screen's free area, and so does one
            // whose last run ended before it could keep its size.
            const QRect area = screen->availableGeometry();
            w_.resize(area.size());
            w_.move(area.topLeft());
        } else {
            // The size kept from the last run (the design size before any was kept); a layout that
            // needs more wins, and the screen's free area bounds both.
            QSize size(platform::twipsToPixels(static_cast<int>(kept_.width), &w_),
                       platform::twipsToPixels(static_cast<int>(kept_.height), &w_));
            size = size.expandedTo(w_.minimumSizeHint());
            if (!kept_.placeKept) {
                if (screen) size = size.boundedTo(screen->availableGeometry().size());
                w_.resize(size);
                w_.CenterForm(&w_);
            } else {
                // The place kept too, on the screen it was on, or the main one when that screen is
                // gone; the whole window in view either way.
                const QPoint at(platform::twipsToPixels(static_cast<int>(kept_.left), &w_),
                                platform::twipsToPixels(static_cast<int>(kept_.top), &w_));
                const QScreen* on = QGuiApplication::screenAt(at);
                if (!on) on = QGuiApplication::screenAt(at + QPoint(size.width() / 2, size.height() / 2));
                if (!on) on = screen;
                core::ScreenRect r{at.x(), at.y(), size.width(), size.height()};
                if (on) {
                    const QRect area = on->availableGeometry();
                    r = core::keptOnScreen(r, {area.left(), area.top(), area.width(), area.height()});
                }
                // The kept size is the frame's; until the window manager has framed the window its
                // size stands for the frame, and the frame is set to it once known.
                w_.resize(r.width, r.height);
                w_.move(r.left, r.top);
                w_.keptFrame_ = QRect(r.left, r.top, r.width, r.height);
            }
        }
        w_.menuCommands->followRoutedCommands();
        // The program as it started: a location chosen later is read into this.
        w_.locationCommands->keepStartedModel();
        // What the start read (the settings, the breeds, the program folder's files) is what the
        // files hold: the demo a first start opens next, like any location chosen, asks about work
        // typed since, and there is none yet.
        if (change_) change_->choseLocation();
        w_.workspace_.notice();
    }

    void openLocation(const std::string& name) override {
        const int i = w_.List1->findText(qs(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i < 0) return;
        {
            const QSignalBlocker quiet(w_.List1);
            w_.List1->setCurrentIndex(i);
        }
        w_.locationCommands->List1_Click();
    }

    // The start's change, open while the steps run.
    void during(core::Change& change) { change_ = &change; }

  private:
    MainWindow& w_;
    core::WindowSettings kept_;
    core::Change* change_ = nullptr;
};

bool MainWindow::startUp() {
    core::StartUpPlace place;
    place.defaults = paths_.defaults;
    place.program = paths_.program;
    place.localeName = platform::GetInfo(platform::kLocaleNativeLanguageName);
    place.shortDateFormat = platform::GetInfo(platform::kLocaleShortDate);
    place.decimalPoint = platform::localeDecimalPoint();
    StartUp steps(*this);
    // The start is one change, by the main window.
    core::Change change(workspace_, this);
    steps.during(change);
    if (!core::startProgram(workspace_, place, steps)) {
        EndProgram(-1);
        return false;
    }
    started_ = true;
    // What the start read (the settings, and the demo on a first start) is what the files hold.
    change.choseLocation();
    change.commit();
    return true;
}

void MainWindow::formsetup() {
    DataModel& m = model_;
    grids.GridCalibFeed.setColWidth(0, 1200);
    applyLanguageWords();
    shownLanguage_ = m.Language;
    if (core::languageHasCaptions(m.Language)) {
        LabelDietChange->setVisible(false);
        if (m.FlockSize == 0) m.FlockSize = 1000;
        TextFlockSize->setText(" " + QString::number(m.FlockSize));
    }
    SSTab1->setCurrentIndex(1);
    SSTab1->setVisible(true);
    CommandSave->setVisible(false);
    Command1->setEnabled(false);
    Command4->setEnabled(false);
    fillLists();
    grids.GridCurrTemp.setColWidth(0, 500);
    grids.GridCurrTemp.setColWidth(1, 700);
    // FinalWeight is in kilograms after a growout but in the user's unit after a location was read:
    // once the window is up, the weight shown (and grown to) stays as it is.
    if (!started_) textCurrLivewt->setText(qs(showSig4(m, m.FinalWeight)));
    TextCurrFG->setText(qs(langText(m, kTextRunCurrentCalc)));
    grids.GridCurrTemp.setRows(20);
    grids.GridCurrTemp.setCols(2);
    grids.GridCurrTemp.setColWidth(0, 500);
    grids.GridCurrTemp.setColWidth(1, 700);
}

void MainWindow::applyLanguageWords() {
    DataModel& m = model_;
    if (core::languageHasCaptions(m.Language)) {
        LanguageChange->setTitle(qs(core::languageMenuCaption(m.Language)));
        captionMisses_ = platform::applyCaptions(*this, SSTab1, core::languageCaptions(),
                                                 [&](int text) { return qs(langText(m, text)); });
        for (const std::string& miss : platform::applyCaptions(*this, core::fixedCaptions()))
            captionMisses_.push_back(miss);
        if (Text4->property(kThinningTipProperty).toBool())
            Text4->setToolTip(qs(langText(m, kTextTipThinningFeedConversion)));
        // The example of a whole day is written as numbers are typed here.
        Text6->setToolTip(qs(core::wholeDayAgeTip(m)));
        fillLists();
    }
    core::setTemperatureGridHeadings(grids, m);
    platform::setNotAvailableText(qs(langText(m, kTextNotAvailableYet)));
    // Files saved from now on are labelled in the language chosen.
    SetSettingsLabels(m);
    nameControlsForAccessibility();
    // The standard buttons of the messages and the file dialogs read in the language chosen, whatever
    // the desktop's language: Qt's own texts are English unless its Portuguese is installed.
    if (m.Language == 1 && !portugueseQtTexts_)
        portugueseQtTexts_ = platform::installQtTranslation(QLocale(QLocale::Portuguese, QLocale::Brazil));
    else if (m.Language != 1)
        portugueseQtTexts_.reset();
}

void MainWindow::fillLists() {
    const DataModel& m = model_;
    for (const core::ListItems& l : core::languageLists()) {
        auto* box = findChild<QComboBox*>(l.control);
        if (!box) continue;
        const QSignalBlocker quiet(box);
        box->clear();
        for (int t : l.texts) box->addItem(qs(langText(m, t)));
    }
    List2->setVisible(false);
    ComboCurrSex->setCurrentIndex(std::clamp(m.FlockSex, 0, 2));
    combotarget->setCurrentIndex(0);
}

void MainWindow::showtemp() {
    const bool temps = CheckTemp->isChecked();
    // The weekly temperatures or the formulas beside the diets, as the box says, on every road to the
    // tab: a location chosen with its temperatures on show looks as it does when the tab is opened on
    // it, with no formula grid left over from before.
    GridCurrTemp->setVisible(temps);
    Gridformula->setVisible(!temps);
    const int tab = platform::pixelsToTwips(SSTab1->width(), this);
    const core::CurrentGridWidths w = core::showtempWidths(tab, temps);
    // The current diets take the width their columns need, so that none of them is cut off; the
    // formulas take the rest where the window has it. Where the window is too narrow for both, the
    // diet columns (and the formulas' ingredient names) narrow to what their text needs, so that
    // every diet stays in view.
    GridCurrFeed->fitColumnsToView(1, model_.DietCount);
    Gridformula->fitColumnsToView(1, model_.DietCount + 4);
    GridCurrFeed->setMinimumWidth(GridCurrFeed->narrowestWidthForColumns(model_.DietCount));
    Gridformula->setMinimumWidth(temps ? 0 : Gridformula->narrowestWidthForColumns(model_.DietCount + 1));
    GridCurrFeed->setMaximumWidth(std::max(200, GridCurrFeed->widthForColumns(model_.DietCount)));
    Gridformula->setMaximumWidth(std::max(
        {platform::twipsToPixels(w.formula, this), 200, Gridformula->widthForColumns(model_.DietCount + 4)}));
    GridCurrTemp->setFixedWidth(GridCurrTemp->columnsWidth());
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (framePlaced_) return;
    framePlaced_ = true;
    for (int ms : {0, 200, 800}) QTimer::singleShot(ms, this, [this] { keepFrameInView(); });
}

void MainWindow::keepFrameInView() {
    if (!isVisible() || isMaximized() || isFullScreen()) return;
    // Without a window manager's frame there is nothing to fit, and the offscreen platform's screen is
    // a stand-in whose size means nothing: the window is where it was put.
    if (frameGeometry() == geometry() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    const QScreen* on = screen();
    if (!on) return;
    const QRect area = on->availableGeometry();
    const QRect frame = frameGeometry();
    // A frame kept from the last run is put back as it was, not grown by the frame's own edges.
    const QRect want = keptFrame_.isValid() ? keptFrame_ : frame;
    keptFrame_ = QRect();
    const core::ScreenRect fitted = core::keptOnScreen({want.x(), want.y(), want.width(), want.height()},
                                                       {area.x(), area.y(), area.width(), area.height()});
    const QRect wanted(fitted.left, fitted.top, fitted.width, fitted.height);
    if (wanted == frame) return;
    const QRect inner = geometry();
    const QMargins edges(inner.left() - frame.left(), inner.top() - frame.top(),
                         frame.right() - inner.right(), frame.bottom() - inner.bottom());
    setGeometry(wanted.marginsRemoved(edges));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    applyLayoutRules();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The calibration diets share the grid's width beyond the caption column.
    if (watched == GridCalibFeed->viewport() && event->type() == QEvent::Resize) {
        const int width = platform::gridPixelsToTwips(GridCalibFeed->viewport()->width(), GridCalibFeed);
        // The rule leaves 1140 twips to the caption column; one shown wider to fit its captions
        // takes its own width.
        const int captions = platform::gridPixelsToTwips(GridCalibFeed->columnWidth(0), GridCalibFeed);
        const int each = core::calibFeedColumnWidth(width - std::max(captions - 1140, 0));
        for (int c = 1; c <= 6 && c < grids.GridCalibFeed.cols(); ++c)
            grids.GridCalibFeed.setColWidth(c, std::max(each, 600));
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::applyLayoutRules() {
    const core::MainLayout l =
        core::mainLayout(platform::pixelsToTwips(width(), this), platform::pixelsToTwips(height(), this));
    if (started_) {
        TextProfitperBird->setVisible(l.profitShown);
        LabelProfitperBird->setVisible(l.profitShown);
    }
    model_.HelpTopic = 5;
    showtemp();
}

void MainWindow::MarkCellChangeable(core::Grid& grid, int row, int col) {
    core::MarkCellChangeable(grid, row, col);
}

void MainWindow::FillList(const QString& item, QComboBox* list) { list->addItem(item); }

void MainWindow::CenterForm(QWidget* form) {
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    form->move(area.left() + (area.width() - form->frameGeometry().width()) / 2,
               area.top() + (area.height() - form->frameGeometry().height()) / 2);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The user closing the program, the questions and the saves they may run, are one command.
    platform::runCommand(workspace_, this, [&] {
        if (!ended_ && started_ && !mayEnd()) {
            event->ignore();
            return;
        }
        EndProgram(-1);
        event->accept();
    });
}

bool MainWindow::mayEnd() {
    // The other windows first: each asks about its own edits, and Cancel there keeps everything open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->isWindow() && !w->close()) {
            w->raise();
            w->activateWindow();
            return false;
        }
    return mayReplaceWork(core::ModelParts::all(), kTextSaveBeforeClosing);
}

bool MainWindow::mayReplaceWork(core::ModelParts parts, int question) {
    workspace_.notice();
    // Only the parts the command would replace are asked about.
    core::ModelParts untouched = core::ModelParts::all();
    untouched -= parts;
    core::ModelParts unsaved = workspace_.changes().unsaved();
    unsaved -= untouched;
    const std::string text = core::unsavedWorkQuestion(model(), unsaved, question);
    if (text.empty()) return true;
    switch (prompter().askYesNoCancel(text)) {
        case core::YesNoCancel::No:
            return true;
        case core::YesNoCancel::Cancel:
            return false;
        case core::YesNoCancel::Yes:
            break;
    }
    // Yes: the calibration with Save Calibration, everything else with Save All Current; a save the
    // user cancels, or one refused, keeps the user where they were.
    if (unsaved.has(core::ModelPart::Calibration) && !calibration->saveCalibration()) return false;
    core::ModelParts rest = workspace_.changes().unsaved();
    rest -= untouched;
    rest -= core::ModelParts{core::ModelPart::Calibration};
    if (!rest.empty() && !calibration->saveAllCurrent()) return false;
    return true;
}

void MainWindow::EndProgram(int) {
    if (ended_) return;
    ended_ = true;
    core::storeColumnWidth(grids.GridCurrFeed, 0, ColWidthCurrFeed);
    core::storeColumnWidth(grids.Gridformula, 1, ColWidthFormula);
    if (started_ && height() > 0 && width() > 0) {
        core::WindowSettings s;
        s.height = platform::pixelsToTwips(frameGeometry().height(), this);
        s.width = platform::pixelsToTwips(frameGeometry().width(), this);
        s.placeKept = true;
        s.left = platform::pixelsToTwips(frameGeometry().left(), this);
        s.top = platform::pixelsToTwips(frameGeometry().top(), this);
        s.checkColor = CheckColor->isChecked() ? 1 : 0;
        s.ratioOption = core::ratioOptionOf(Check2->isChecked(), Check3->isChecked());
        s.colWidthCurrFeed = ColWidthCurrFeed;
        s.colWidthFormula = ColWidthFormula;
        s.nutNameFile = model_.NutNameFile;
        try {
            core::writeWindowSettings(std::filesystem::path(paths_.program) / core::kWindowSettingsFileName,
                                      s);
        } catch (const FileError& e) {
            prompter().message(failureText(model_, e));
        }
    }
    // Every other window goes first, then this one.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this) {
            w->hide();
            w->close();
        }
    }
    hide();
}

}  // namespace avistrel::ui
