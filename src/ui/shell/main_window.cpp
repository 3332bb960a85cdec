// The program's main window: its four tabs, grids, boxes, buttons and menus, its start-up and its
// one way out.
#include "ui/shell/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/data/breeds.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_file.h"
#include "core/grid/grid_commands.h"
#include "core/main_window/amino_ratios.h"
#include "core/main_window/captions.h"
#include "core/main_window/formula_grid.h"
#include "core/main_window/grid_events.h"
#include "core/main_window/layout.h"
#include "core/main_window/location_list.h"
#include "core/main_window/menu_commands.h"
#include "core/main_window/program_folder.h"
#include "core/main_window/restriction_listing.h"
#include "core/main_window/run_comparison.h"
#include "core/main_window/side_files.h"
#include "core/main_window/start_up.h"
#include "core/main_window/window_settings.h"
#include "core/model/body_parts.h"
#include "platform/qt/locale_info.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/shell/box_commands.h"
#include "ui/shell/help_window.h"
#include "ui/shell/location_commands.h"
#include "ui/shell/menu_commands.h"

namespace avistrel::ui {

namespace {

// Serves as the tooltip of a switched-off control and as the ending of the status bar message in
// sayNotAvailable.
constexpr const char* kNotAvailable = "Not available yet";

// Creates a control whose objectName is its member name.
#define AV_NAMED(member, Type, ...) \
    member = new Type(__VA_ARGS__); \
    member->setObjectName(QStringLiteral(#member))

// Decodes the bytes as UTF-8, so core texts with accented letters have to be held in that
// encoding.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// A label and its field (and an optional unit after it) on one row of a form grid.
void addRow(QGridLayout* g, int row, QWidget* label, QWidget* field, QWidget* unit = nullptr) {
    g->addWidget(label, row, 0);
    g->addWidget(field, row, 1);
    // Without a unit, column 2 of the row stays empty. Widgets that take a full row of these
    // three-column forms are therefore added with a span of 3.
    if (unit) g->addWidget(unit, row, 2);
}

// Limits the width to the given number of zeros in the box's own font plus 14 pixels. With zeros 7
// pixels wide, the default of 9 gives 63 + 14 = 77. It is a maximum, so a tight layout can still
// make the box narrower. Returns the same box, so the call can stand inside addRow.
QLineEdit* shortBox(QLineEdit* e, int chars = 9) {
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(chars, '0')) + 14);
    return e;
}

// Makes a scroll bar act as a pair of step buttons. It rests at 0 in the range -1 to 1, so the
// upper arrow gives -1 and the lower one 1. The value is a direction, not the number of diets.
QScrollBar* spinBar(QScrollBar* s) {
    s->setOrientation(Qt::Vertical);
    s->setRange(-1, 1);
    s->setValue(0);
    s->setFixedWidth(16);
    return s;
}

// Puts a three-character box and its step bar side by side in one widget, so the pair fits a
// single cell of a form grid. The stretch keeps them together at the left when the cell is wider.
QWidget* withSpin(QLineEdit* box, QScrollBar* bar) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    h->addWidget(shortBox(box, 3));
    h->addWidget(bar);
    h->addStretch();
    return w;
}

// Returns the label, so wrapping can be switched on inside a call that adds it to a layout.
QLabel* wrapped(QLabel* l) {
    l->setWordWrap(true);
    return l;
}

}  // namespace

// The order matters. The tabs and menus are built first because the wiring and markLaterCommands
// use the member pointers set there; wireGrids also needs ResetGrid and SaveExcel from buildMenus.
// Work that reads files and can fail is left to startUp().
MainWindow::MainWindow(DataModel& model, ProgramPaths paths, QWidget* parent)
    : QMainWindow(parent), model_(model), paths_(std::move(paths)), qtPrompter_(this) {
    setObjectName("Vavuriz");
    setWindowTitle("Avistrel");
    AV_NAMED(SSTab1, QTabWidget, this);
    setCentralWidget(SSTab1);
    // The order fixes the tab numbers used with setCurrentIndex: 0 is the calibration and 1 the
    // current flock. formsetup can replace these English words with those of the language.
    const char* tabNames[4] = {"Calibration of Location", "Current Flock", "Optimization",
                               "Ingredient Testing"};
    QWidget* tabs[4];
    for (int i = 0; i < 4; ++i) {
        tabs[i] = new QWidget;
        SSTab1->addTab(tabs[i], tabNames[i]);
    }
    buildTab0(tabs[0]);
    buildTab1(tabs[1]);
    buildTab2(tabs[2]);
    buildTab3(tabs[3]);
    buildMenus();
    wireGrids();
    wireCommands();
    markLaterCommands();
    // The command objects are made after markLaterCommands, so a control they make available is
    // not switched off again by it. They take the window itself and so need its controls to exist.
    locationCommands = new LocationCommands(*this);
    boxCommands = new BoxCommands(*this);
    menuCommands = new MenuCommands(*this);
    currentFlock = new CurrentFlockCommands(*this);
    // Asking for the status bar creates it. Done here, its height is part of the layout from the
    // start and does not first appear with a message.
    statusBar();
    // The filter sits on the viewport and not on the grid, because the diet columns share the
    // space inside the frame and scroll bars. eventFilter handles the resize.
    GridCalibFeed->viewport()->installEventFilter(this);
}

MainWindow::~MainWindow() {
    // The window hides while everything its handlers reach still exists; then the grid views let go
    // of the grids, which are gone before the views are.
    hide();
    for (auto* view : findChildren<platform::GridView*>()) view->setGrid(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Controls and their places

void MainWindow::buildTab0(QWidget* tab) {
    auto* outer = new QVBoxLayout(tab);
    auto* top = new QHBoxLayout;
    // The stretch of 1 gives the spare height to the grids and the form; the button rows added
    // last keep their own height.
    outer->addLayout(top, 1);

    auto* form = new QGridLayout;
    AV_NAMED(Label8, QLabel, "Location Name");
    AV_NAMED(TextBox2, QLineEdit);
    TextBox2->setToolTip("Set the values before running the calibration");
    AV_NAMED(Label9, QLabel, "Flock Sex");
    AV_NAMED(comboCalibSex, QComboBox);
    AV_NAMED(Label1, QLabel, "Flock Weight");
    AV_NAMED(Text3, QLineEdit);
    Text3->setToolTip("Final Weight of Flock");
    AV_NAMED(Label10, QLabel, "Kg");
    AV_NAMED(Label11, QLabel, "Flock Feed Conversion");
    AV_NAMED(Text4, QLineEdit);
    Text4->setToolTip("Kestovarn will be within 0.002 of given");
    AV_NAMED(Label17, QLabel, "Average Flock Age, Days");
    AV_NAMED(Text5, QLineEdit);
    Text5->setToolTip("The Final Age will be within 0.15 days of given");
    AV_NAMED(Label12, QLabel, "days");
    AV_NAMED(Label15, QLabel, "Computed Feed Conversion");
    AV_NAMED(Text7, QLineEdit);
    AV_NAMED(TextFinalAge, QLineEdit);
    TextFinalAge->setToolTip("Double Click to see Male and Female Live Weights and Feed Conversions.");
    AV_NAMED(Label16, QLabel, "No. of Diets");
    AV_NAMED(TextCalibDiet, QLineEdit);
    AV_NAMED(ScrollCalibDiet, QScrollBar);
    // Counts the form's rows, so a row can be inserted without renumbering the rest. After the
    // last widget it names the empty row below, which gets the stretch and pushes the form to the
    // top.
    int r = 0;
    addRow(form, r++, Label8, TextBox2);
    addRow(form, r++, Label9, comboCalibSex);
    addRow(form, r++, Label1, shortBox(Text3), Label10);
    addRow(form, r++, Label11, shortBox(Text4));
    addRow(form, r++, Label17, shortBox(Text5), Label12);
    addRow(form, r++, Label15, shortBox(Text7));
    form->addWidget(shortBox(TextFinalAge), r++, 1);
    addRow(form, r++, Label16, withSpin(TextCalibDiet, spinBar(ScrollCalibDiet)));
    AV_NAMED(Option2, QRadioButton, "Select Diets from Current Diets");
    AV_NAMED(OptionHelp, QRadioButton, "Show Instructions");
    // An exclusive radio button that is checked cannot be unchecked by code. The help options have
    // to be, since wireCommands clears them after each click, so the exclusion that Qt applies to
    // radio buttons with a common parent is switched off.
    OptionHelp->setAutoExclusive(false);
    Option2->setAutoExclusive(false);
    form->addWidget(Option2, r++, 0, 1, 3);
    form->addWidget(OptionHelp, r++, 0, 1, 3);
    AV_NAMED(LabelCalibDilut, QLabel, "Feed Dilution is On");
    AV_NAMED(LabelCalibTHIN, QLabel, "Thinning is ON");
    LabelCalibTHIN->setToolTip(
        "When Thinning is On, Use the overall feed conversion for calibration  (total feed/total weight).");
    AV_NAMED(Label32, QLabel, "Working");
    AV_NAMED(Label39, QLabel,
             "Calibration not normal.  Diets appear to give better growth than Protein supports.");
    wrapped(Label39);
    form->addWidget(LabelCalibDilut, r++, 0, 1, 3);
    form->addWidget(LabelCalibTHIN, r++, 0, 1, 3);
    form->addWidget(Label32, r++, 0, 1, 3);
    form->addWidget(Label39, r++, 0, 1, 3);
    form->setRowStretch(r, 1);
    auto* formBox = new QWidget;
    formBox->setLayout(form);
    // The form stops growing at 330 pixels, which leaves the rest of a wide window to the grids.
    formBox->setMaximumWidth(330);
    top->addWidget(formBox);

    auto* middle = new QVBoxLayout;
    AV_NAMED(GridCalibFeed, platform::GridView);
    AV_NAMED(Label13, QLabel, "Enter a value of Zero for Amino Acids to be considered non-limiting.");
    wrapped(Label13);
    middle->addWidget(GridCalibFeed, 1);
    middle->addWidget(Label13);
    top->addLayout(middle, 3);

    auto* right = new QVBoxLayout;
    AV_NAMED(gridCalibTemp, platform::GridView);
    gridCalibTemp->setMinimumWidth(150);
    gridCalibTemp->setMaximumWidth(200);
    AV_NAMED(
        Label14, QLabel,
        "A value of Zero is Replaced by the Standard Temperature.  Calibration is done to over 70 days to "
        "capture the Breed Growth Curve.  Temperatures enterd beyond 4 weeks will be extended to 15.");
    // Has the same limit as the temperature grid above it, so the long note wraps within that
    // column and does not widen it.
    wrapped(Label14)->setMaximumWidth(200);
    AV_NAMED(GridCalibNo, platform::GridView);
    // The width is given in twips, of which 1440 make an inch. Pressing Ctrl+M in the calibration
    // diets raises this limit to 5300.
    GridCalibNo->setMaximumWidth(platform::gridTwipsToPixels(3500, GridCalibNo));
    right->addWidget(gridCalibTemp, 1);
    right->addWidget(Label14);
    top->addLayout(right);
    top->addWidget(GridCalibNo);

    auto* buttons = new QGridLayout;
    AV_NAMED(Command4, QPushButton, "Run Calibration");
    AV_NAMED(CommandSave, QPushButton, "Save Calibration");
    AV_NAMED(CommandSAveNew, QPushButton, "Save without Calibration");
    CommandSAveNew->setToolTip("Saves the Breed Standard Growth Values");
    AV_NAMED(Command6, QPushButton, "Save Calibration Diets");
    AV_NAMED(Command8, QPushButton, "View Calibration Nos.");
    AV_NAMED(CmdCalibReload, QPushButton, "Load Existing Calib. Values");
    AV_NAMED(CommandCalibWts, QPushButton, "Callibrate with Weights");
    AV_NAMED(CommandMaleFem, QPushButton, "We Have Male and Female Final Wts.");
    AV_NAMED(CommandCarcYield, QPushButton, "Calibrate Carcass Yield");
    QPushButton* row0[] = {Command4, CommandSave, CommandSAveNew, Command6, CommandCarcYield};
    QPushButton* row1[] = {Command8, CmdCalibReload, CommandCalibWts, CommandMaleFem};
    // The limits 5 and 4 are the sizes of the two arrays and must change with them.
    for (int i = 0; i < 5; ++i) buttons->addWidget(row0[i], 0, i);
    for (int i = 0; i < 4; ++i) buttons->addWidget(row1[i], 1, i);
    outer->addLayout(buttons);
}

void MainWindow::buildTab1(QWidget* tab) {
    auto* outer = new QVBoxLayout(tab);
    auto* top = new QHBoxLayout;
    outer->addLayout(top, 1);

    auto* form = new QGridLayout;
    form->setVerticalSpacing(3);
    AV_NAMED(Label7, QLabel, "Click on Desired Location");
    AV_NAMED(List1, QComboBox);
    // Editable, so a location name can be typed as well as picked. The minimum length below keeps
    // the box readable while the list is still empty.
    List1->setEditable(true);
    List1->setMinimumContentsLength(14);
    AV_NAMED(Text1, QLineEdit);
    Text1->setToolTip("Click on a Complex");
    AV_NAMED(Label2, QLabel, "Flock Sex");
    AV_NAMED(ComboCurrSex, QComboBox);
    AV_NAMED(Label3, QLabel, "No. of Diets");
    AV_NAMED(textCurrDiet, QLineEdit);
    AV_NAMED(ScrollCurrDiet, QScrollBar);
    AV_NAMED(Label30, QLabel, "Growth Target");
    AV_NAMED(combotarget, QComboBox);
    AV_NAMED(Line1, QFrame);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    AV_NAMED(Label4, QLabel, "Flock Final Weight");
    AV_NAMED(textCurrLivewt, QLineEdit);
    AV_NAMED(Label6, QLabel, "Kg");
    AV_NAMED(Label34, QLabel, "Final Age");
    AV_NAMED(Text6, QLineEdit);
    Text6->setToolTip("When using Flock Age as target, use a whole day like 42 not 42.1");
    AV_NAMED(Label18, QLabel, "days");
    AV_NAMED(Label5, QLabel, "Flock Feed Conversion");
    AV_NAMED(TextCurrFG, QLineEdit);
    TextCurrFG->setToolTip("Double Click to show Energy per Brid Wt. and Cost per Kcal");
    AV_NAMED(Label20, QLabel, "Cost / Bird");
    AV_NAMED(Text8, QLineEdit);
    AV_NAMED(LabelCostperTon, QLabel, "Cost/Tonne Birds");
    AV_NAMED(TextCostperTon, QLineEdit);
    TextCostperTon->setToolTip("Cost per Tonne of Live Weight Birds");
    AV_NAMED(LabelProfitperBird, QLabel, "Profit/Bird");
    AV_NAMED(TextProfitperBird, QLineEdit);
    TextProfitperBird->setToolTip("Based on Value of Bird less Feed Costs");
    AV_NAMED(Label35, QLabel, "Flock Size");
    AV_NAMED(TextFlockSize, QLineEdit);
    AV_NAMED(LPCHOICE, QComboBox);
    LPCHOICE->setToolTip("FEED COST");
    AV_NAMED(Label38, QLabel, "Lean Breed");
    AV_NAMED(LabelThin, QLabel, "Thinning is On");
    AV_NAMED(LabelDilution, QLabel, "Feed Dilution is On");
    AV_NAMED(LabelEnz1, QLabel, "Top Addition of Enzyme is on");
    AV_NAMED(OptionHelp1, QRadioButton, "Show Instruction");
    AV_NAMED(OptionHelp2, QRadioButton, "Show More Instructions");
    OptionHelp1->setAutoExclusive(false);
    OptionHelp2->setAutoExclusive(false);
    int r = 0;
    form->addWidget(Label7, r++, 0, 1, 3);
    form->addWidget(List1, r++, 0, 1, 3);
    form->addWidget(Text1, r++, 0, 1, 3);
    addRow(form, r++, Label2, ComboCurrSex);
    addRow(form, r++, Label3, withSpin(textCurrDiet, spinBar(ScrollCurrDiet)));
    addRow(form, r++, Label30, combotarget);
    form->addWidget(Line1, r++, 0, 1, 3);
    // The result boxes are as wide as the feed conversion box, which says "Run Current Calc." until
    // a calculation has run.
    constexpr int kResultChars = 16;
    addRow(form, r++, Label4, shortBox(textCurrLivewt, kResultChars), Label6);
    addRow(form, r++, Label34, shortBox(Text6, kResultChars), Label18);
    addRow(form, r++, Label5, shortBox(TextCurrFG, kResultChars));
    addRow(form, r++, Label20, shortBox(Text8, kResultChars));
    addRow(form, r++, LabelCostperTon, shortBox(TextCostperTon, kResultChars));
    addRow(form, r++, LabelProfitperBird, shortBox(TextProfitperBird, kResultChars));
    addRow(form, r++, Label35, shortBox(TextFlockSize, kResultChars));
    form->addWidget(LPCHOICE, r++, 0, 1, 3);
    // The breed type and the thinning note share a row.
    auto* notes = new QHBoxLayout;
    notes->setContentsMargins(0, 0, 0, 0);
    notes->addWidget(Label38);
    notes->addWidget(LabelThin);
    form->addLayout(notes, r++, 0, 1, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelDilution, LabelEnz1, OptionHelp1, OptionHelp2})
        form->addWidget(w, r++, 0, 1, 3);
    form->setRowStretch(r, 1);
    auto* formBox = new QWidget;
    formBox->setLayout(form);
    // With the Maximum policy the form does not grow beyond its size hint, so extra window width
    // goes to the grids in the middle, which are added with a stretch.
    formBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    top->addWidget(formBox);

    // The diets, the formulas and the weekly temperatures side by side.
    auto* middle = new QVBoxLayout;
    // The three grids get a widget of their own, so the area they share can be handled as one
    // while the notes and options stay below it.
    currentGridsArea_ = new QWidget;
    auto* grids = new QHBoxLayout(currentGridsArea_);
    grids->setContentsMargins(0, 0, 0, 0);
    AV_NAMED(GridCurrFeed, platform::GridView);
    AV_NAMED(Gridformula, platform::GridView);
    AV_NAMED(GridCurrTemp, platform::GridView);
    // Diets and formulas share the spare width equally and the temperatures get none. showtemp
    // then sets the upper limits of the first two and fixes the width of the third.
    grids->addWidget(GridCurrFeed, 5);
    grids->addWidget(Gridformula, 5);
    grids->addWidget(GridCurrTemp);
    middle->addWidget(currentGridsArea_, 1);
    AV_NAMED(LabelRestrict, QLabel,
             "Double Click above to show Restrictions.  Light Blue Marks a value, Red at its Minimum, Dark "
             "Blue at "
             "Max");
    wrapped(LabelRestrict);
    AV_NAMED(Label36, QLabel, "Change Split Between Diet Nutrients Formulas and Weekly temperatures");
    auto* change = new QHBoxLayout;
    AV_NAMED(LabelDietChange, QLabel, "Diet Change");
    AV_NAMED(List2, QComboBox);
    AV_NAMED(LabelWorkPlot, QLabel, "Working");
    change->addWidget(LabelRestrict, 1);
    change->addWidget(Label36);
    change->addWidget(LabelDietChange);
    change->addWidget(List2);
    change->addWidget(LabelWorkPlot);
    middle->addLayout(change);
    // The options under the grids.
    auto* options = new QGridLayout;
    AV_NAMED(Check2, QCheckBox, "When Protein Changes, Ratio Amino Acids to Protein");
    AV_NAMED(Check3, QCheckBox, "When Lysine Changes, Ratio Amino Acids to it");
    AV_NAMED(Check5, QCheckBox, "When Methioonine Changes, Ratio  Amino Acids to it");
    AV_NAMED(CheckColor, QCheckBox, "Show Pink Changes");
    AV_NAMED(CheckTemp, QCheckBox, "Show Temperatures");
    AV_NAMED(CheckFormula, QCheckBox, "Adjust Formula to Change Nutrients");
    AV_NAMED(Option1, QRadioButton, "Protein and Lysine Ratios");
    Option1->setAutoExclusive(false);
    options->setContentsMargins(0, 0, 0, 0);
    options->setVerticalSpacing(2);
    options->addWidget(Check2, 0, 0);
    options->addWidget(Check3, 1, 0);
    options->addWidget(Check5, 2, 0);
    options->addWidget(CheckColor, 0, 1);
    options->addWidget(CheckTemp, 1, 1);
    options->addWidget(CheckFormula, 2, 1);
    options->addWidget(Option1, 3, 1);
    options->setColumnStretch(2, 1);
    middle->addLayout(options);
    top->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    AV_NAMED(Command1, QPushButton, "Current Calc.");
    AV_NAMED(Command14, QPushButton, "Run LP");
    AV_NAMED(Command15, QPushButton, "Open Diets");
    AV_NAMED(Command7, QPushButton, "Save Diets");
    AV_NAMED(Command5, QPushButton, "Use Calibration Diets");
    AV_NAMED(CommandSaveCurr, QPushButton, "Save All Current");
    CommandSaveCurr->setToolTip("Saves All Changes to Filel");
    AV_NAMED(Command21, QPushButton, "Select Diets from Existing Diets");
    Command21->setToolTip("Transfers the Restrictions of the Diets, Copy and Paste for the Least Cost Diets");
    AV_NAMED(CommandCaP, QPushButton, "Ca and aPhos");
    CommandCaP->setToolTip("Shows Suggested Calcium and Available Phos values for each diet.");
    AV_NAMED(CommandEnzyme2, QPushButton, "Enzyme Top Off");
    CommandEnzyme2->setToolTip("Suggestion for Ca and avail P % in diets by growth per day");
    AV_NAMED(Commandrequirements, QPushButton, "Change Requirements");
    AV_NAMED(commandReCalc, QPushButton, "Transfer Ingredients for Changes");
    AV_NAMED(CMDReport, QPushButton, "View Report");
    for (QPushButton* b : {Command1, Command14, Command15, Command7, Command5, CommandSaveCurr, Command21,
                           CommandCaP, CommandEnzyme2, Commandrequirements, commandReCalc, CMDReport})
        right->addWidget(b);
    right->addStretch(1);
    top->addLayout(right);

    auto* commands = new QGridLayout;
    AV_NAMED(cmdAA, QPushButton, "Best AAs");
    cmdAA->setToolTip("Shows Growth Limiting Amino Acids");
    AV_NAMED(CmdAdjust, QPushButton, "Formulation by Diet");
    AV_NAMED(cmdPlotFeed1, QPushButton, "Plot Current Feed");
    AV_NAMED(CmdIng, QPushButton, "Show Ingredient Matrix");
    CmdIng->setToolTip("Set Ingredient Values, Price and Restrictions");
    AV_NAMED(Command2, QPushButton, "Calculate From Formulas");
    AV_NAMED(CmdPlot1, QPushButton, "Plot Daily");
    AV_NAMED(commandShadow, QPushButton, "Shadow Prices");
    AV_NAMED(cmdPlotFeed, QPushButton, "Feed Intake Effect");
    AV_NAMED(CmdDiet1, QPushButton, "Show Nutrient Specs");
    AV_NAMED(CommandRest1, QPushButton, "Ingredient Restrictions");
    AV_NAMED(CmdKeepTrack, QPushButton, "Keep Track");
    AV_NAMED(CMDPrintForm, QPushButton, "Print Formulas");
    QPushButton* cmds[] = {cmdAA,    CmdAdjust,    cmdPlotFeed1, CmdIng,        Command2,    CmdPlot1,
                           CmdDiet1, CommandRest1, CmdKeepTrack, commandShadow, cmdPlotFeed, CMDPrintForm};
    // The position in the array decides the place, six to a row: entry 7, CommandRest1, lands in
    // row 1, column 1. The 12 must match the array, and moving an entry moves its button.
    for (int i = 0; i < 12; ++i) commands->addWidget(cmds[i], i / 6, i % 6);
    outer->addLayout(commands);
}

void MainWindow::buildTab2(QWidget* tab) {
    auto* outer = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    AV_NAMED(Label31, QLabel, "Uncheck the Optimize Box to Fix at the Current Value");
    AV_NAMED(GridOpt, platform::GridView);
    AV_NAMED(Label33, QLabel, "Enter Diet Restrictions for Least Cost Content");
    AV_NAMED(Label43, QLabel, "To Optimize Feed Weights Only, Click Here");
    left->addWidget(Label31);
    left->addWidget(GridOpt, 1);
    left->addWidget(Label33);
    left->addWidget(Label43);
    // The table gets three parts of the spare width to the two parts of the commands beside it.
    outer->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    auto* form = new QGridLayout;
    AV_NAMED(Label23, QLabel, "Target Wt.");
    AV_NAMED(Text9, QLineEdit);
    AV_NAMED(Label22, QLabel, "Location Name");
    AV_NAMED(Text2, QLineEdit);
    AV_NAMED(Label21, QLabel, "No. of Diets");
    AV_NAMED(TextOptDiet, QLineEdit);
    AV_NAMED(ScrollOptDiet, QScrollBar);
    addRow(form, 0, Label23, shortBox(Text9));
    addRow(form, 1, Label22, Text2);
    addRow(form, 2, Label21, withSpin(TextOptDiet, spinBar(ScrollOptDiet)));
    right->addLayout(form);
    AV_NAMED(Check1, QCheckBox, "Fix Carcass Composition");
    AV_NAMED(Check4, QCheckBox, "Optimize toTotal Energy");
    AV_NAMED(CheckAge, QCheckBox, "Set Limits on Age or Withdrawal Time");
    AV_NAMED(CheckCarc, QCheckBox, "Reset Carcass Values");
    AV_NAMED(Checkkvo, QCheckBox, "Set Kestovarn");
    Checkkvo->setToolTip("Finds Best Cost Way to a Set Kestovarn");
    AV_NAMED(CheckAA, QCheckBox, "Optimize Amino Acids");
    for (QCheckBox* c : {Check1, Check4, CheckAge, CheckCarc, Checkkvo, CheckAA}) right->addWidget(c);
    auto* buttons = new QGridLayout;
    AV_NAMED(CommandOpt, QPushButton, "Run Optimization");
    AV_NAMED(Command9, QPushButton, "View Optimization");
    AV_NAMED(Command12, QPushButton, "Transfer Diets from Current");
    AV_NAMED(Command13, QPushButton, "Recalculate Min and Max");
    AV_NAMED(Command10, QPushButton, "Save Opt Input File");
    AV_NAMED(Command11, QPushButton, "Open Opt Files");
    AV_NAMED(Command17, QPushButton, "Save Optimum Diets");
    AV_NAMED(CmdTrans, QPushButton, "Transfer Opt to Current");
    CmdTrans->setToolTip("Can transfer all diets or just one, can repeat to see effect of each diet");
    AV_NAMED(Command3, QPushButton, "Create Batch File");
    AV_NAMED(cmdDilution, QPushButton, "Diet Dilution");
    AV_NAMED(Command16, QPushButton, "Enzyme Analysis");
    AV_NAMED(CommandEnzymeRun, QPushButton, "Run Enzyme Analysis");
    AV_NAMED(CMDDiet2, QPushButton, "Show Least Cost Info");
    QPushButton* b[] = {CommandOpt, Command9, Command12,   Command13, Command10,        Command11, Command17,
                        CmdTrans,   Command3, cmdDilution, Command16, CommandEnzymeRun, CMDDiet2};
    // Two buttons to a row: entry 5 goes to row 2, column 1, and the thirteenth, entry 12, stands
    // alone in row 6. The 13 must match the array.
    for (int i = 0; i < 13; ++i) buttons->addWidget(b[i], i / 2, i % 2);
    right->addLayout(buttons);
    AV_NAMED(OptionHelp3, QRadioButton, "Show Instructions");
    OptionHelp3->setAutoExclusive(false);
    AV_NAMED(Label37, QLabel, "Enzyme");
    AV_NAMED(Labelworking, QLabel, "WORKING");
    AV_NAMED(LabelDiluteOpt, QLabel, "Feed Dilution is On");
    AV_NAMED(LblOptThin, QLabel, "Thinning is On");
    AV_NAMED(LblOptThin1, QLabel, "Will Optimize to Lowest Cost of Total Flock");
    for (QWidget* w : std::initializer_list<QWidget*>{OptionHelp3, Label37, Labelworking, LabelDiluteOpt,
                                                      LblOptThin, wrapped(LblOptThin1)})
        right->addWidget(w);
    right->addStretch(1);
    outer->addLayout(right, 2);
}

void MainWindow::buildTab3(QWidget* tab) {
    auto* outer = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    AV_NAMED(Label24, QLabel);
    AV_NAMED(Label25, QLabel);
    AV_NAMED(GridEnzIngred, platform::GridView);
    AV_NAMED(Label29, QLabel, "Results");
    AV_NAMED(Gridoutcome, platform::GridView);
    AV_NAMED(Label19, QLabel);
    for (QLabel* l : {Label24, Label25}) left->addWidget(wrapped(l));
    left->addWidget(GridEnzIngred, 1);
    left->addWidget(Label29);
    left->addWidget(Gridoutcome, 2);
    left->addWidget(Label19);
    outer->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    auto* form = new QGridLayout;
    AV_NAMED(Label4_1, QLabel, "Flock Final Weight");
    AV_NAMED(TextTestWt, QLineEdit);
    AV_NAMED(Label27, QLabel, "Flock Feed Conversion");
    AV_NAMED(TextTestKvo, QLineEdit);
    AV_NAMED(Label28, QLabel, "Final Age");
    AV_NAMED(TextTestAge, QLineEdit);
    addRow(form, 0, Label4_1, shortBox(TextTestWt));
    addRow(form, 1, Label27, shortBox(TextTestKvo));
    addRow(form, 2, Label28, shortBox(TextTestAge));
    right->addLayout(form);
    AV_NAMED(CommandEnzTest, QPushButton, "Run Analysis");
    CommandEnzTest->setToolTip("If this Button turns back to grey when clicked, run Current Calc again");
    AV_NAMED(Command18, QPushButton, "Click Here for List of Ingredients to select One Added to The Control");
    AV_NAMED(
        Command19, QPushButton,
        "Select Current  Ingredients to be analyzed - Up to 4  - Click Here to Transfer From Control Diet");
    AV_NAMED(Command20, QPushButton, "Review Outcome");
    for (QPushButton* p : {Command18, Command19}) {
        // Long captions wrap inside their buttons.
        auto* l = new QLabel(p->text(), p);
        // A push button does not wrap its own text, so a label laid over the button shows the
        // caption instead.
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        // Without this the label would take the mouse clicks and the button beneath it would not
        // be pressed.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(6, 4, 6, 4);
        h->addWidget(l);
        // A push button works out its size from its own text, which is emptied below, so the
        // height has to be set by hand. A label hint of 30 pixels gives 30 * 2 + 12 = 72.
        p->setMinimumHeight(l->sizeHint().height() * 2 + 12);
        // Lets setCaption find the label when the language changes. It is stored as a QObject
        // pointer because that is the type setCaption asks the property for.
        p->setProperty("captionLabel", QVariant::fromValue(static_cast<QObject*>(l)));
        // Cleared after the label has copied the text; otherwise the button would draw the caption
        // a second time under the label.
        p->setText({});
    }
    for (QPushButton* p : {CommandEnzTest, Command18, Command19, Command20}) right->addWidget(p);
    AV_NAMED(Label40, QLabel);
    AV_NAMED(Label41, QLabel);
    AV_NAMED(Label42, QLabel);
    AV_NAMED(Label26, QLabel);
    for (QLabel* l : {Label40, Label41, Label42, Label26}) right->addWidget(wrapped(l));
    right->addStretch(1);
    auto* rightBox = new QWidget;
    rightBox->setLayout(right);
    rightBox->setMaximumWidth(380);
    outer->addWidget(rightBox, 2);
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    // Makes a submenu when a parent is given and a menu on the bar otherwise. The pointer is
    // passed by reference so that the member itself is set and can serve as the parent of later
    // items.
    auto menu = [&](QMenu*& m, const char* name, const char* title, QMenu* parent = nullptr) {
        m = parent ? parent->addMenu(title) : bar->addMenu(title);
        m->setObjectName(name);
        // The menu and the action that opens it need different names: for File1 the action becomes
        // File1Menu. A search by the plain name, as in setCaption, thus reaches the menu, whose
        // title can be set.
        m->menuAction()->setObjectName(QString(name) + "Menu");
    };
    // Puts an action into a menu, or straight on the menu bar when the menu is null, as for
    // CarcWt. The menu pointer is read at the call, so a menu must be made before its items or
    // they would land on the bar.
    auto item = [&](QAction*& a, const char* name, const char* text, QMenu* in) {
        a = in ? in->addAction(text) : bar->addAction(text);
        a->setObjectName(name);
        // Makes the window the owner of the action. This does not take it out of the menu: a menu
        // shows the actions added to it whoever owns them.
        a->setParent(this);
    };
    menu(File1, "File1", "&Files");
    item(Open1, "Open1", "&Open a Location", File1);
    item(CopyComplex, "CopyComplex", "&Copy a Location to New Location", File1);
    item(Save1, "Save1", "&Save", File1);
    menu(eprint, "eprint", "&Print", File1);
    item(PrintCurr, "PrintCurr", "Current Calculation", eprint);
    item(Optprint, "Optprint", "Optimization Report", eprint);
    item(CurrReport, "CurrReport", "Current Report", eprint);
    item(ExistReport, "ExistReport", "Previous Report", eprint);
    item(MatPrint, "MatPrint", "Matrix Report", eprint);
    item(Deletefile, "Deletefile", "Delete A Location", File1);
    item(ShowFiles, "ShowFiles", "Show Current Files", File1);
    item(BailOut, "BailOut", "Exit", File1);
    menu(Least_Cost, "Least_Cost", "&Load Least Cost");
    item(DIetFile, "DIetFile", "Open Existing Mat File", Least_Cost);
    item(OpenRestrict, "OpenRestrict", "Open Restriction File", Least_Cost);
    item(MatCopy, "MatCopy", "Import - Paste and Sort Matrix", Least_Cost);
    menu(setval, "setval", "Set Values");
    item(EnAAPr, "EnAAPr", "Energy, Amino Acid Avail, and Prices", setval);
    item(MillHaul, "MillHaul", "Feed Milling and Hauling Cost", setval);
    item(ChickCost, "ChickCost", "Individual Chick Cost", setval);
    item(SetWithdrawal, "SetWithdrawal", "Set Withdrawal Time of Last Feed", setval);
    item(PricedeBird, "PricedeBird", "Sale Price of a Bird", setval);
    item(AAIgnore, "AAIgnore", "Amino Acids to Ignore", setval);
    item(CarcValue, "CarcValue", "Define Carcass Parts and Value", setval);
    item(PlotRange, "PlotRange", "Set Plotting Range", setval);
    menu(AARatio, "AARatio", "Amino Acid Ratios");
    item(SeeRatio, "SeeRatio", "Choose  Ratios", AARatio);
    item(SetRatio, "SetRatio", "Add New Ratios", AARatio);
    item(CarcWt, "CarcWt", "Carcass Yield", nullptr);
    menu(Daily, "Daily", "Daily");
    item(Daily1, "Daily1", "Daily Weights and Intakes", Daily);
    item(AALimit, "AALimit", "Limiting AA by day", Daily);
    item(farmdist, "farmdist", "Show Farm Distribution", Daily);
    menu(FlockSplit, "FlockSplit", "Flock Definition");
    item(SplitThin, "SplitThin", "Splitting and Thinning", FlockSplit);
    item(FlockDensity, "FlockDensity", "Flock Density", FlockSplit);
    item(DietDilution, "DietDilution", "Diet Dilution", FlockSplit);
    item(LeastCost, "LeastCost", "Find Least Cost Calorie", nullptr);
    item(PDFREAD, "PDFREAD", "Copy and Sort New Data", nullptr);
    menu(LanguageChange, "LanguageChange", "Language");
    item(EnglishChoice, "EnglishChoice", "English", LanguageChange);
    item(PortChoice, "PortChoice", "Português", LanguageChange);
    item(ImportOFM, "ImportOFM", "Import OptiFeedMix", nullptr);
    item(EnzUse, "EnzUse", "Analyze Ingredient Use", nullptr);
    menu(Ahelp, "Ahelp", "Help");
    item(HelpClk, "HelpClk", "Help", Ahelp);
    item(About, "About", "About", Ahelp);

    // The one context menu shared by the grids. It belongs to the window but is not on the menu
    // bar; showPopup opens it at the mouse pointer.
    Popup1 = new QMenu(this);
    Popup1->setObjectName("Popup1");
    item(CopyAll, "CopyAll", "Copy All", Popup1);
    item(CopyHot, "CopyHot", "Copy Highlighted Cells", Popup1);
    item(Clear, "Clear", "Clear Highlighted Cells", Popup1);
    item(aPaste, "aPaste", "Paste", Popup1);
    item(ResetGrid, "ResetGrid", "Reset Nutrient Restrictions to Grid Values", Popup1);
    item(SaveExcel, "SaveExcel", "Save to Spreadsheet", Popup1);
    // These two commands fit certain grids, so they stay hidden until showPopup shows the one that
    // belongs to the grid clicked.
    ResetGrid->setVisible(false);
    SaveExcel->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Grid events

void MainWindow::wireGrids() {
    // Describes how one grid view is connected: the data it shows and which of the common services
    // it gets.
    struct Shown {
        platform::GridView* view;
        core::Grid* grid;
        // Whether the grid's keys work on the clipboard_ member that the popup's copy and paste
        // commands also use.
        bool sharedKeys;
        // Whether a right click on the grid opens Popup1.
        bool popup;
    };
    // A new grid view needs a row here, or it has no data and does not become the ActiveGrid. The
    // two temperature grids have no popup; the calibration numbers and the results have one but do
    // not take the shared keys.
    const Shown shown[] = {
        {GridCalibFeed, &grids.GridCalibFeed, true, true},
        {gridCalibTemp, &grids.gridCalibTemp, true, false},
        {GridCalibNo, &grids.GridCalibNo, false, true},
        {GridCurrFeed, &grids.GridCurrFeed, true, true},
        {GridCurrTemp, &grids.GridCurrTemp, true, false},
        {Gridformula, &grids.Gridformula, true, true},
        {GridOpt, &grids.GridOpt, true, true},
        {GridEnzIngred, &grids.GridEnzIngred, true, true},
        {Gridoutcome, &grids.Gridoutcome, false, true},
    };
    for (const Shown& s : shown) {
        s.view->setGrid(s.grid);
        if (s.sharedKeys) s.view->useSharedKeys(&clipboard_);
        // The lambdas outlive the array of this method, so they copy the grid pointer and do not
        // refer to s. The grids themselves are members of the window.
        core::Grid* grid = s.grid;
        connect(s.view, &platform::GridView::focused, this, [this, grid] { ActiveGrid = grid; });
        if (s.popup) {
            // The extra entry of the popup: the reset command for the two diet grids, the
            // spreadsheet command for the results, and nothing for the others.
            QAction* extra = grid == &grids.GridCalibFeed || grid == &grids.GridCurrFeed ? ResetGrid
                             : grid == &grids.Gridoutcome                                ? SaveExcel
                                                                                         : nullptr;
            connect(s.view, &platform::GridView::mouseDown, this,
                    [this, grid, extra](int button, int, int, int) {
                        // Set on the press as well as on focus, so the popup commands act on the
                        // grid that was clicked. Button 2 is the right button here.
                        ActiveGrid = grid;
                        if (button == 2) showPopup(grid, extra);
                    });
        }
    }

    // Calibration diets
    connect(GridCalibFeed, &platform::GridView::keyDown, this, [this](int key, int shift) {
        if (key == 77 && shift == core::kCtrlKey) {  // Ctrl+M: the calibration numbers
            GridCalibFeed->consumeKey();
            core::ShowCalibNumbers(grids.GridCalibNo, model_);
            // The numbers are filled in before the grid is shown, and the limit rises from the
            // 3500 twips given in buildTab0 to make room for them.
            GridCalibNo->setMaximumWidth(platform::gridTwipsToPixels(5300, GridCalibNo));
            GridCalibNo->setVisible(true);
        }
    });
    connect(GridCalibFeed, &platform::GridView::afterEdit, this, [this](int, int col) {
        core::calibFeedAfterEdit(model_, col);
        Command7->setEnabled(true);
    });
    connect(GridCalibNo, &platform::GridView::cellDoubleClicked, this, [this](int row, int) {
        if (row == 7) {
            sayNotAvailable("Storing the calibration numbers");
        } else {
            grids.GridCalibNo.setEditable(true);
            GridCalibNo->setVisible(!GridCalibNo->isVisible());
        }
    });

    // Current diets
    connect(GridCurrFeed, &platform::GridView::focused, this, [this] {
        core::toggleCurrFeedHeader(grids.GridCurrFeed, model_, currFeedHeaderFixed);
        LabelRestrict->setVisible(true);
        // The tip depends on the current row, so the connection below renews it whenever the
        // current cell moves.
        grids.GridCurrFeed.setToolTipText(core::currFeedToolTip(model_, grids.GridCurrFeed.row()));
    });
    connect(GridCurrFeed, &platform::GridView::rowColChanged, this, [this] {
        grids.GridCurrFeed.setToolTipText(core::currFeedToolTip(model_, grids.GridCurrFeed.row()));
    });
    connect(GridCurrFeed, &platform::GridView::keyDown, this, &MainWindow::onCurrFeedKey);
    connect(GridCurrFeed, &platform::GridView::afterEdit, this, &MainWindow::onCurrFeedAfterEdit);
    connect(GridCurrFeed, &platform::GridView::cellDoubleClicked, this, &MainWindow::onCurrFeedDoubleClick);
    connect(GridCurrFeed, &platform::GridView::columnWidthChanged, this, [this](int) {
        // The new width is kept in ColWidthCurrFeed, which EndProgram writes to the settings. The
        // hint about restrictions, shown when the grid gets the focus, goes away when
        // storeColumnWidth reports true.
        if (core::storeColumnWidth(grids.GridCurrFeed, 0, ColWidthCurrFeed)) LabelRestrict->setVisible(false);
    });

    // Weekly temperatures
    connect(GridCurrTemp, &platform::GridView::afterEdit, this,
            [this](int row, int col) { core::currTempAfterEdit(grids.GridCurrTemp, model_, row, col); });

    // Formulas
    connect(Gridformula, &platform::GridView::cellDoubleClicked, this, [this](int row, int col) {
        // The function returns an optional text, so a double click on a cell for which it has none
        // does nothing.
        if (auto text = core::formulaLimitsText(grids.Gridformula, model_, row, col))
            prompter_->message(*text);
    });
    connect(Gridformula, &platform::GridView::afterEdit, this, [this](int row, int col) {
        // Rows up to FormulaRowCount hold ingredients; the three after them act as commands,
        // started by editing a cell in them. With a count of 20, row 21 selects the cell and sets
        // the fixed columns, row 22 recalculates and row 23 asks for the diet window.
        if (row <= FormulaRowCount) {
            core::formulaIngredientEdit(grids.Gridformula, model_, row, col);
            core::updateIngMin(grids.Gridformula, model_, row, col);
        } else if (row == FormulaRowCount + 1) {
            grids.Gridformula.select(row, col, row, col);
            // Before the first recalculation the two leading columns are fixed; once row
            // FormulaRowCount + 2 has set the flag, none are.
            grids.Gridformula.setFixedCols(formulaRecalculated ? 0 : 2);
        } else if (row == FormulaRowCount + 2) {
            core::formula_recalc(grids, model_);
            formulaRecalculated = true;
        } else if (row == FormulaRowCount + 3) {
            sayNotAvailable("The diet display window");
        }
    });
    connect(Gridformula, &platform::GridView::columnWidthChanged, this,
            [this](int) { core::storeColumnWidth(grids.Gridformula, 1, ColWidthFormula); });

    // Optimisation table
    auto optFocus = [this] {
        bool ok = false;
        // The number of diets is read from the box as typed. Text that is not a whole number, such
        // as 3.5 or an empty box, counts as 0.
        const int shown = TextOptDiet->text().trimmed().toInt(&ok);
        core::optFocus(grids.GridOpt, model_, ok ? shown : 0, *prompter_);
    };
    connect(GridOpt, &platform::GridView::focused, this, optFocus);
    connect(GridOpt, &platform::GridView::afterEdit, this, [this, optFocus](int row, int col) {
        // An edit in column 2 rebuilds the table through the same steps as getting the focus;
        // other columns have their single cell handled by optAfterEdit.
        if (col == 2)
            optFocus();
        else
            core::optAfterEdit(grids.GridOpt, model_, row, col, *prompter_);
    });

    // Analysis results: only Ctrl+T, which switches editing on and off.
    connect(Gridoutcome, &platform::GridView::keyDown, this, [this](int key, int shift) {
        if (key == 84 && shift == core::kCtrlKey) {
            grids.Gridoutcome.setEditable(!grids.Gridoutcome.editable());
            Gridoutcome->setGrid(&grids.Gridoutcome);
        }
        // Tests the two bits, so a key pressed with Ctrl, with Shift or with both is consumed
        // here, not just Ctrl+T.
        if (shift & (core::kCtrlKey | core::kShiftKey)) Gridoutcome->consumeKey();
    });
    connect(Gridoutcome, &platform::GridView::cellDoubleClicked, this, [this](int row, int col) {
        if (auto hint = core::outcomeHint(row, col)) prompter_->message(*hint);
    });
}

// Shows the shared menu for one grid. ActiveGrid must be set before the menu opens, because a
// chosen command runs while exec() is still waiting and works on that grid.
void MainWindow::showPopup(core::Grid* grid, QAction* extra) {
    ActiveGrid = grid;
    if (extra) extra->setVisible(true);
    Popup1->exec(QCursor::pos());
    // exec() returns once the menu has closed, so the extra entry is visible for this one use and
    // does not turn up in the popup of another grid.
    if (extra) extra->setVisible(false);
}

// currFeedKey translates the key and its modifiers into a command. An ordinary key returns early
// without being consumed; the commands all end at consumeKey, even when writing a file has failed.
void MainWindow::onCurrFeedKey(int key, int shift) {
    switch (core::currFeedKey(key, shift)) {
        case core::CurrFeedKey::None:
            return;
        case core::CurrFeedKey::PrintRestrictions:
            // A file that cannot be written is reported and the program goes on. The status bar
            // message is reached only if the listings were written without such an error.
            try {
                core::PrintRestrictVals(model_);
                statusBar()->showMessage(qs("Listings written: " + model_.LocationName + ".rst, .shd"), 5000);
            } catch (const FileError& e) {
                prompter_->message(e.what());
            }
            break;
        case core::CurrFeedKey::ShowPath:
            prompter_->message("Current Path - " + model_.LocationFolder);
            break;
        case core::CurrFeedKey::FixHeader:
            // The flag is passed to toggleCurrFeedHeader the next time the grid gets the focus, so
            // the choice is known there and not just applied to the grid now.
            currFeedHeaderFixed = true;
            grids.GridCurrFeed.setFixedRows(1);
            break;
        case core::CurrFeedKey::WriteXminWithMessage:
        case core::CurrFeedKey::WriteXmin:
            try {
                core::WriteXminFile(model_);
                // Both commands write the same file and differ only in the message. The key is
                // translated a second time because the shared case no longer tells them apart. A
                // file error is reported for either.
                if (core::currFeedKey(key, shift) == core::CurrFeedKey::WriteXminWithMessage)
                    prompter_->message("Created XMIN.TXT");
            } catch (const FileError& e) {
                prompter_->message(e.what());
            }
            break;
    }
    GridCurrFeed->consumeKey();
}

// Works in two stages: currFeedAfterEdit gets the edit and the state of the controls and returns a
// list of follow-ups, and this method carries them out on the widgets and the model. The core code
// therefore needs no access to the check boxes.
void MainWindow::onCurrFeedAfterEdit(int row, int col) {
    core::CurrFeedEditContext ctx;
    // Entry 1 of the cost list means that given costs apply. A list with nothing selected has
    // index -1 and so counts as not given.
    ctx.givenCosts = LPCHOICE->currentIndex() == 1;
    ctx.proteinRatio = Check2->isChecked();
    ctx.lysineRatio = Check3->isChecked();
    ctx.methionineRatio = Check5->isChecked();
    // The date is passed in as text with two-digit parts, so 5 March 2024 becomes 03/05/24.
    ctx.today = QDate::currentDate().toString("MM/dd/yy").toStdString();
    const core::CurrFeedEditFollowUp f = core::currFeedAfterEdit(grids, model_, row, col, ctx);
    // Unticking the box also runs its toggled handler, which updates the model and recolours the
    // grid. It has to come before ratioReference below.
    if (f.untickProteinRatio) Check2->setChecked(false);
    // The follow-ups that carry a value are optional: a diet change or a ratio diet that is not
    // set means that the step is left out.
    if (f.dietDelta) ApplyDietDelta(model_, *f.dietDelta);
    if (f.checkGrid) core::checkgrid(grids.GridCurrFeed, model_, GridBaseline);
    if (f.enableSaveDiets) Command7->setEnabled(true);
    // Reads the boxes again and does not reuse ctx, since Check2 may have been unticked a few
    // lines above.
    const core::RatioReference reference =
        core::ratioReference(Check2->isChecked(), Check3->isChecked(), Check5->isChecked());
    if (f.ratioDiet) core::ProteinAdj(model_, grids.GridCurrFeed, *f.ratioDiet, reference, *prompter_);
    if (f.adjustAminoAcids) core::AAadjNo(model_, grids.GridCurrFeed, row, col, reference);
}

void MainWindow::onCurrFeedDoubleClick(int row, int col) {
    // Label6 shows the unit beside the final weight, and its current caption is handed over so
    // that the core code can name the unit in its text.
    const core::CurrFeedDoubleClick d =
        core::currFeedDoubleClick(grids, model_, row, col, Label6->text().toStdString());
    using Kind = core::CurrFeedDoubleClick::Kind;
    switch (d.kind) {
        case Kind::Nothing:
            break;
        case Kind::Message:
            prompter_->message(d.text);
            break;
        case Kind::OptimiseAminoAcids:
            // The question comes ready-made from the core code, along with the diet it concerns.
            // Answering no leaves everything as it is.
            if (prompter_->askYesNo(d.text)) currentFlock->reportRestrictionSavings(d.diet);
            break;
        case Kind::CostBreakdown:
        case Kind::NutrientBreakdown:
            sayNotAvailable("The restriction window");
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

void MainWindow::wireCommands() {
    // Leaving by the menu takes the same way as the frame's close button: close() leads to
    // closeEvent and from there to EndProgram, which saves the settings.
    connect(BailOut, &QAction::triggered, this, [this] { close(); });
    connect(CopyAll, &QAction::triggered, this, [this] {
        // The popup commands act on the grid last focused or clicked and do nothing as long as
        // there is none.
        if (ActiveGrid) core::copyAllToClipboard(*ActiveGrid, clipboard_);
    });
    connect(CopyHot, &QAction::triggered, this, [this] {
        // Replays Ctrl+C on the grid, so the menu entry and the key give the same result. Paste
        // below does the same with Ctrl+V.
        if (ActiveGrid) core::GridKeyDown(*ActiveGrid, core::kKeyC, core::kCtrlKey, clipboard_);
    });
    connect(Clear, &QAction::triggered, this, [this] {
        if (ActiveGrid) core::ClearGridSelection(*ActiveGrid);
    });
    connect(aPaste, &QAction::triggered, this, [this] {
        if (ActiveGrid) core::PasteClipboardToGrid(*ActiveGrid, core::kKeyV, core::kCtrlKey, clipboard_);
    });
    connect(EnglishChoice, &QAction::triggered, this, [this] {
        // The language changes only if its text file is in the program folder; otherwise the click
        // has no effect.
        if (std::filesystem::exists(programFile("English.txt"))) {
            // Set before formsetup, which fetches its captions through langText for the language
            // in the model. 0 is English and 1 Portuguese.
            model_.Language = 0;
            setWindowTitle("AvistrelTest in English");
            formsetup();
        }
    });
    connect(PortChoice, &QAction::triggered, this, [this] {
        if (std::filesystem::exists(programFile("Portug.txt"))) {
            model_.Language = 1;
            setWindowTitle("Avistrel em Português");
            formsetup();
        }
    });
    // The help options show the page of their tab; they never stay selected.
    const std::pair<QRadioButton*, int> helps[] = {
        {OptionHelp, 0}, {OptionHelp1, 1}, {OptionHelp2, 3}, {OptionHelp3, 2}};
    // The topics do not simply follow the tabs: the current flock tab has two options, and its
    // second page is topic 3, after the 2 of the optimisation tab.
    for (auto [option, topic] : helps) {
        // clicked comes from the user alone. With toggled, clearing the option inside the handler
        // would call the handler again and open a second help window.
        connect(option, &QRadioButton::clicked, this, [this, option, topic] {
            option->setChecked(false);
            showHelp(topic);
        });
    }
    // Toggled, not clicked: setting the boxes by code at start-up must run the same handling.
    connect(CheckTemp, &QCheckBox::toggled, this, [this] { showtemp(); });
    connect(CheckColor, &QCheckBox::toggled, this,
            [this](bool on) { ChangeMarkColour = on ? core::rgb(255, 128, 128) : core::rgb(255, 255, 255); });
    // The three ratio boxes exclude each other; lysine and methionine park the diets' protein limits,
    // protein gives them back.
    for (QCheckBox* box : {Check2, Check3, Check5}) {
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            // Unticking another box runs its own handler at once, nested in this one. With Check3
            // on, ticking Check5 first calls Check3_Click with false and then Check5_Click with
            // true, so the limits are given back before they are parked again. The nested call has
            // on == false and unticks nothing more, so it goes no deeper.
            if (on)
                for (QCheckBox* other : {Check2, Check3, Check5})
                    if (other != box) other->setChecked(false);
            // Runs for ticking and unticking alike. The protein function is not told which it was,
            // while the lysine and methionine functions are.
            if (box == Check2) core::Check2_Click(model_, grids.GridCurrFeed);
            if (box == Check3) core::Check3_Click(model_, on);
            if (box == Check5) core::Check5_Click(model_, on);
            // Read after the other boxes have been unticked, so it reflects the final state: the
            // option is coloured while the lysine or the methionine box is ticked and gets an
            // empty style otherwise.
            const bool highlighted = Check3->isChecked() || Check5->isChecked();
            Option1->setStyleSheet(highlighted
                                       ? QString("background-color: #%1%2%3")
                                             .arg(core::redOf(core::kRatioOptionColour), 2, 16, QChar('0'))
                                             .arg(core::greenOf(core::kRatioOptionColour), 2, 16, QChar('0'))
                                             .arg(core::blueOf(core::kRatioOptionColour), 2, 16, QChar('0'))
                                       : QString());
            // Comes last, because the calls above can change the limits in the model from which
            // the grid is coloured.
            core::colorGrid(grids.GridCurrFeed, model_);
        });
    }
    connect(CheckFormula, &QCheckBox::toggled, this, [this](bool on) {
        grids.Gridformula.setEditable(on);
        Gridformula->setGrid(&grids.Gridformula);
    });
    auto* plotKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
    // Makes the key work wherever the focus is in this window, not just on one control.
    plotKey->setContext(Qt::WindowShortcut);
    // isHidden() looks at the button's own state. isVisible() would also be false while another
    // tab is in front, and the key could then show the button but not hide it.
    connect(plotKey, &QShortcut::activated, this,
            [this] { cmdPlotFeed1->setVisible(cmdPlotFeed1->isHidden()); });
}

// Every command whose window or computation is not in the program yet.
void MainWindow::markLaterCommands() {
    // Widgets and menu actions stand in one list, which is why it holds QObject pointers.
    // markAvailable takes a single control out of this state again.
    QObject* later[] = {Command4,
                        CommandSave,
                        CommandSAveNew,
                        Command6,
                        Command8,
                        CmdCalibReload,
                        CommandCalibWts,
                        CommandMaleFem,
                        CommandCarcYield,
                        Command1,
                        Command14,
                        Command15,
                        Command7,
                        Command5,
                        CommandSaveCurr,
                        Command2,
                        CmdIng,
                        CmdDiet1,
                        cmdAA,
                        CmdAdjust,
                        CmdPlot1,
                        CmdKeepTrack,
                        CMDReport,
                        CMDPrintForm,
                        cmdPlotFeed1,
                        cmdPlotFeed,
                        commandShadow,
                        CommandCaP,
                        CommandEnzyme2,
                        CommandRest1,
                        Commandrequirements,
                        commandReCalc,
                        CommandOpt,
                        Command9,
                        Command12,
                        Command13,
                        Command10,
                        Command11,
                        Command17,
                        CmdTrans,
                        Command3,
                        cmdDilution,
                        Command16,
                        CommandEnzymeRun,
                        CMDDiet2,
                        CommandEnzTest,
                        Command18,
                        Command19,
                        Command20,
                        Command21,
                        CheckAA,
                        Check1,
                        Check4,
                        CheckAge,
                        CheckCarc,
                        Checkkvo,
                        Option1,
                        Option2,
                        Open1,
                        CopyComplex,
                        Save1,
                        PrintCurr,
                        Optprint,
                        CurrReport,
                        ExistReport,
                        MatPrint,
                        Deletefile,
                        ShowFiles,
                        DIetFile,
                        OpenRestrict,
                        MatCopy,
                        EnAAPr,
                        MillHaul,
                        ChickCost,
                        SetWithdrawal,
                        PricedeBird,
                        AAIgnore,
                        CarcValue,
                        PlotRange,
                        SeeRatio,
                        SetRatio,
                        CarcWt,
                        Daily1,
                        AALimit,
                        farmdist,
                        SplitThin,
                        FlockDensity,
                        DietDilution,
                        LeastCost,
                        PDFREAD,
                        ImportOFM,
                        EnzUse,
                        HelpClk,
                        About,
                        ResetGrid,
                        SaveExcel};
    for (QObject* o : later) markNotAvailable(o);
}

// Records the state in a property as well as disabling the control. Buttons are also disabled for
// passing reasons, and the property lets enableIfAvailable tell the two apart.
void MainWindow::markNotAvailable(QObject* control) {
    control->setProperty("notAvailable", true);
    if (auto* w = qobject_cast<QWidget*>(control)) {
        w->setEnabled(false);
        w->setToolTip(kNotAvailable);
    } else if (auto* a = qobject_cast<QAction*>(control)) {
        a->setEnabled(false);
        a->setToolTip(kNotAvailable);
        // Menus do not show the tooltips of their actions by default, so the text is given as a
        // status tip too, which appears in the status bar.
        a->setStatusTip(kNotAvailable);
    }
}

// Undoes markNotAvailable. The tooltip is left empty, so a control that should have one of its own
// must be given it after this call.
void MainWindow::markAvailable(QObject* control) {
    control->setProperty("notAvailable", false);
    if (auto* w = qobject_cast<QWidget*>(control)) {
        w->setEnabled(true);
        w->setToolTip({});
    } else if (auto* a = qobject_cast<QAction*>(control)) {
        a->setEnabled(true);
        a->setToolTip({});
        a->setStatusTip({});
    }
}

// Enables the control unless it is marked as not available. A control that was never marked has no
// such property, which reads as false, so it is enabled.
void MainWindow::enableIfAvailable(QWidget* control) {
    if (!control->property("notAvailable").toBool()) control->setEnabled(true);
}

// Shows the message for five seconds, for example "The diet display window: Not available yet".
void MainWindow::sayNotAvailable(const QString& what) {
    statusBar()->showMessage(what + ": " + kNotAvailable, 5000);
}

// Each call opens a new window in the language of that moment; one already open is neither reused
// nor changed. The main window is its parent and deletes it at the latest when it goes itself.
void MainWindow::showHelp(int topic) {
    model_.HelpTopic = topic;
    auto* help = new HelpWindow(topic, model_.Language, this);
    help->show();
}

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

std::filesystem::path MainWindow::programFile(const char* name) const {
    // Looks in the user's program folder, not in the installation's defaults. startUp therefore
    // seeds that folder before it asks for a file here.
    return findFileCaseInsensitive(paths_.program, name);
}

// Brings the model and the controls to their first state. Returns false if the language texts
// cannot be loaded; the message has then been shown and EndProgram called, so the caller must not
// go on with the window.
bool MainWindow::startUp() {
    DataModel& m = model_;
    // Controls that start hidden or moved.
    for (QWidget* w : std::initializer_list<QWidget*>{TextProfitperBird, Command16, CheckAA, TextTestKvo,
                                                      Label27, commandShadow, cmdPlotFeed, cmdPlotFeed1})
        w->setVisible(false);
    // Notices of a state that is off until a location, a dilution, an enzyme or a run turns it on.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelCalibDilut, LabelDilution, LabelDiluteOpt, Label32,
                                                      LabelWorkPlot, Labelworking, LabelEnz1, Label37,
                                                      LabelThin, LblOptThin, LblOptThin1})
        w->setVisible(false);
    Command20->setText("Save Outcome");
    Command20->setVisible(false);
    LabelRestrict->setVisible(false);
    // The commands on a location's diets and matrix come with the first location chosen.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Command5, Command7, CmdDiet1, Command14, Command15, LPCHOICE})
        w->setVisible(false);
    CommandCaP->setVisible(true);
    Gridformula->setVisible(false);

    // Comes before the locale, the files and the settings are read, so that it cannot overwrite
    // what they supply.
    core::setStartValues(m);
    m.LocaleName = platform::GetInfo(platform::kLocaleEnglishLanguageName);
    m.LocaleName = platform::GetInfo(platform::kLocaleNativeLanguageName);
    // When the system reports no short date format, the value already in the model stays.
    if (const std::string f = platform::GetInfo(platform::kLocaleShortDate); !f.empty())
        m.ShortDateFormat = f;

    // The program folder: the user's own, seeded from the installation on first start.
    if (!paths_.defaults.empty()) {
        // Skipped when no defaults folder is given. A file that cannot be copied is reported in
        // the status bar, and start-up continues without it.
        const auto failed = core::seedProgramFolder(paths_.defaults, paths_.program);
        for (const std::string& f : failed) statusBar()->showMessage(qs("Could not copy " + f), 5000);
    }
    // LoadBreeds and LoadLanguage are given nothing but the model, so the folder has to be stored
    // there before they run.
    m.ProgramFolder = core::folderText(paths_.program);

    // The breeds, and with them the language texts.
    const BreedLoad breeds = LoadBreeds(m);
    for (const std::string& p : breeds.problems) statusBar()->showMessage(qs(p), 8000);
    // Problems with the breeds are reported and passed over, but a failed language load ends the
    // program. The first test covers the case that LoadBreeds returned no language result.
    if (breeds.language && !breeds.language->loaded) {
        prompter_->message(breeds.language->message);
        EndProgram(-1);
        return false;
    }

    CMDPrintForm->setVisible(false);
    PlotRange->setVisible(true);
    CheckFormula->setVisible(false);
    GridCalibNo->setVisible(false);
    Label36->setVisible(false);
    // Until a location is chosen, the location folder is the program folder.
    m.LocationFolder = m.ProgramFolder;

    const core::EnzymeTableResult enzymes = core::readEnzymeTable(programFile(core::kEnzymeTableFileName), m);
    for (const std::string& p : enzymes.problems) statusBar()->showMessage(qs(p), 8000);

    const LanguageLoad language = LoadLanguage(m);
    // The captions set by formsetup further down come from these texts, so start-up does not go on
    // without them.
    if (!language.loaded) {
        prompter_->message(language.message);
        EndProgram(-1);
        return false;
    }

    ChangeMarkColour = core::rgb(255, 128, 128);
    CenterForm(this);
    m.CarcValueOn = false;
    m.FixCarcass = false;

    std::vector<std::string> problems;
    // Problems found while reading are collected and shown afterwards; the settings returned are
    // used either way.
    const core::WindowSettings settings =
        core::readWindowSettings(programFile(core::kWindowSettingsFileName), &problems);
    // WindowOptions counts from 1: the first entry holds the colour box and the second the ratio
    // choice. Both are turned into ticks further down.
    m.WindowOptions(1) = settings.checkColor;
    m.WindowOptions(2) = settings.ratioOption;
    ColWidthCurrFeed = settings.colWidthCurrFeed;
    ColWidthFormula = settings.colWidthFormula;
    m.NutNameFile = settings.nutNameFile;
    for (const std::string& p : problems) statusBar()->showMessage(qs(p), 8000);

    // Needs the language texts loaded above and runs while started_ is still false, so it also
    // fills in the final weight.
    formsetup();

    // Finds out how numbers are written by formatting 0.2 with the system's decimal sign: the
    // result contains either a point or a comma. The present value goes in as well.
    m.DecimalComma = core::decimalCommaOf(FormatSig4(0.2, platform::localeDecimalPoint()), m.DecimalComma);

    CheckColor->setChecked(m.WindowOptions(1) != 0);
    // 0 ticks no ratio box, 1 the protein box and 2 the lysine box; another number leaves the
    // boxes as they are. The methionine box has no number here, since EndProgram passes just
    // Check2 and Check3 to ratioOptionOf.
    switch (m.WindowOptions(2)) {
        case 0:
            Check2->setChecked(false);
            Check3->setChecked(false);
            break;
        case 1:
            Check2->setChecked(true);
            Check3->setChecked(false);
            break;
        case 2:
            Check3->setChecked(true);
            Check2->setChecked(false);
            break;
        default:
            break;
    }

    // The list offers the folder's locations; none is chosen until the user picks one.
    locationCommands->AddList1();
    for (const std::string& p : core::ReadLysineRatio(m, programFile(core::kLysineRatioFileName)))
        statusBar()->showMessage(qs(p), 8000);
    LabelCalibTHIN->setVisible(false);
    core::writegriddiff(grids, m);

    // The grids are set up before widths are measured or restored below; in the other order the
    // saved column widths could be replaced by the set-up.
    core::setUpMainGrids(grids, m);
    // The optimisation table is never narrower than its columns.
    GridOpt->setMinimumWidth(GridOpt->columnsWidth());
    SSTab1->setCurrentIndex(0);
    CheckTemp->setChecked(false);
    // Called directly because the line above may not change anything: a box that is already
    // unticked emits no toggled signal, and the handler would not run.
    showtemp();
    InitPartModel(m);
    m.DataExt = ".dts";
    List2->clear();
    List2->addItem(qs(langText(m, 178)));
    List2->addItem(qs(langText(m, 156)));
    List2->setCurrentIndex(1);

    // Gives the diet columns and, further down, the formula grid the widths from the settings. The
    // caption column is 0 in the diet grids, while the formula width belongs to column 1.
    core::StoreGridColumnWidth(grids.GridCurrFeed, 0, ColWidthCurrFeed);
    // A copy, so that whatever happens to the width while the calibration grid is set cannot alter
    // the one remembered for the current diets.
    int calibWidth = ColWidthCurrFeed;
    core::StoreGridColumnWidth(grids.GridCalibFeed, 0, calibWidth);
    core::StoreGridColumnWidth(grids.Gridformula, 1, ColWidthFormula);

    CommandCarcYield->setVisible(false);
    SSTab1->setCurrentIndex(0);
    TextProfitperBird->setVisible(false);
    // The design size; a screen too small for it, or a layout that needs more, wins.
    QSize size(platform::twipsToPixels(16000, this), platform::twipsToPixels(10000, this));
    // The order decides who wins. At 96 pixels to the inch the design size is about 1067 by 667; a
    // layout needing 1200 raises the width to 1200, and a screen offering 1024 then brings it down
    // to 1024.
    size = size.expandedTo(minimumSizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    // Centred again because the size has just changed; the earlier position was worked out for
    // another one.
    CenterForm(this);
    menuCommands->followRoutedCommands();
    // Set last, as three things depend on it: applyLayoutRules may now show the profit boxes,
    // formsetup leaves the final weight alone, and EndProgram saves the settings.
    started_ = true;
    return true;
}

// Puts the texts of the current language on the controls and resets the lists and headings. It
// runs at start-up and again whenever the user picks a language, so its steps have to bear
// repeating.
void MainWindow::formsetup() {
    DataModel& m = model_;
    grids.GridCalibFeed.setColWidth(0, 1200);
    // A language without captions skips this block and keeps the words the controls have; the
    // lists and grid headings below are set in either case.
    if (core::languageHasCaptions(m.Language)) {
        LanguageChange->setTitle(qs(core::languageMenuCaption(m.Language)));
        // An entry names a control, the number of its text and the place where the text goes. An
        // entry whose control is not found is passed over.
        for (const core::Caption& c : core::languageCaptions()) {
            const QString text = qs(langText(m, c.text));
            switch (c.target) {
                case core::CaptionTarget::Caption:
                    setCaption(c.control, text);
                    break;
                case core::CaptionTarget::ToolTip:
                    if (auto* w = findChild<QWidget*>(c.control)) w->setToolTip(text);
                    break;
                case core::CaptionTarget::Text:
                    if (auto* e = findChild<QLineEdit*>(c.control)) e->setText(text);
                    break;
                case core::CaptionTarget::Tab:
                    // For a tab the control field holds its number written as text, so "2"
                    // addresses the third tab. Text that is not a number turns into 0 and would
                    // rename the first tab.
                    SSTab1->setTabText(std::atoi(c.control), text);
                    break;
            }
        }
        // Applied after the language's own captions, so for a control named in both lists the
        // fixed text is the one that stays.
        for (const core::FixedCaption& c : core::fixedCaptions()) setCaption(c.control, qs(c.text));
        LabelDietChange->setVisible(false);
        fillLists();
        // A flock size of 0 counts as not set and becomes 1000 in the model too, not just in the
        // box.
        if (m.FlockSize == 0) m.FlockSize = 1000;
        TextFlockSize->setText(" " + QString::number(m.FlockSize));
    }
    // A change of language therefore ends on the current flock tab. At start-up, startUp selects
    // the calibration tab afterwards.
    SSTab1->setCurrentIndex(1);
    SSTab1->setVisible(true);
    cmdAA->setVisible(false);
    CommandSave->setVisible(false);
    Command1->setEnabled(false);
    Command4->setEnabled(false);
    fillLists();
    core::setTemperatureGridHeadings(grids, m);
    grids.GridCurrTemp.setColWidth(0, 500);
    grids.GridCurrTemp.setColWidth(1, 700);
    // FinalWeight is in kilograms after a growout but in the user's unit after a location was read:
    // once the window is up, the weight shown (and grown to) stays as it is.
    if (!started_) textCurrLivewt->setText(qs(FormatSig4(m.FinalWeight)));
    TextCurrFG->setText(qs(langText(m, 269)));
    grids.GridCurrTemp.setRows(20);
    grids.GridCurrTemp.setCols(2);
    grids.GridCurrTemp.setColWidth(0, 500);
    grids.GridCurrTemp.setColWidth(1, 700);
}

// Refills the language-dependent lists by control name. Unlike rewording the entries in place,
// this loses the selection, so the flock sex is restored from the model and the growth target goes
// back to its first entry.
void MainWindow::fillLists() {
    const DataModel& m = model_;
    for (const core::ListItems& l : core::languageLists()) {
        auto* box = findChild<QComboBox*>(l.control);
        // A list whose control does not exist in the window is skipped.
        if (!box) continue;
        // Clearing and refilling moves the current index, and without the blocker the handlers
        // would take that for a choice by the user. It ends with each turn of the loop.
        const QSignalBlocker quiet(box);
        box->clear();
        for (int t : l.texts) box->addItem(qs(langText(m, t)));
    }
    List2->setVisible(false);
    // Keeps the model's value within the three entries 0 to 2: -1 selects 0 and 5 selects 2. The
    // blockers are gone by now, so a real change of index is signalled.
    ComboCurrSex->setCurrentIndex(std::clamp(m.FlockSex, 0, 2));
    combotarget->setCurrentIndex(0);
}

// Sets the text of a control found by its object name, with the setter its class calls for. An
// unknown name or another class of control is ignored. Line edits are not handled here; formsetup
// sets those itself.
void MainWindow::setCaption(const char* control, const QString& text) {
    QObject* o = findChild<QObject*>(control);
    if (!o) return;
    if (auto* menu = qobject_cast<QMenu*>(o)) {
        menu->setTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(o)) {
        action->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(o)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
        // The two analysis buttons carry their caption in an inner label, so the text must go
        // there. For other buttons the property is not set, the cast gives null and the button's
        // own text is changed.
        if (auto* inner = qobject_cast<QLabel*>(button->property("captionLabel").value<QObject*>()))
            inner->setText(text);
        else
            button->setText(text);
    }
}

// Shares out the width of the current flock tab between its grids. It runs when the temperatures
// are switched on or off and on each resize of the window, because the limits depend on both.
void MainWindow::showtemp() {
    const bool temps = CheckTemp->isChecked();
    GridCurrTemp->setVisible(temps);
    Gridformula->setVisible(!temps || Gridformula->isVisible());
    // The layout rules in the core code count in twips, so the width is converted before the call
    // and the result converted back below.
    const int tab = platform::pixelsToTwips(SSTab1->width(), this);
    const core::CurrentGridWidths w = core::showtempWidths(tab, temps);
    // The current diets take the width their columns need, so that none of them is cut off; the
    // formulas take the rest where the window has it.
    GridCurrFeed->setMaximumWidth(std::max(200, GridCurrFeed->widthForColumns(model_.DietCount)));
    // Takes the largest of three: the width by the layout rule, 200 pixels, and the room for the
    // columns asked for. A rule giving 350 with columns needing 420 results in 420. This is an
    // upper limit, so the layout may still give less.
    Gridformula->setMaximumWidth(std::max(
        {platform::twipsToPixels(w.formula, this), 200, Gridformula->widthForColumns(model_.DietCount + 4)}));
    // Fixed at the width of its columns, so the temperature grid neither takes spare width nor
    // cuts off a column.
    GridCurrTemp->setFixedWidth(GridCurrTemp->columnsWidth());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Resizing can happen before start-up has finished; applyLayoutRules checks started_ for that
    // reason.
    applyLayoutRules();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The calibration diets share the grid's width beyond the caption column.
    if (watched == GridCalibFeed->viewport() && event->type() == QEvent::Resize) {
        // The viewport's width leaves out the frame and the scroll bar, so it is the space the
        // columns really have. It is converted to twips, the unit of the column rule.
        const int width = platform::gridPixelsToTwips(GridCalibFeed->viewport()->width(), GridCalibFeed);
        // The rule leaves 1140 twips to the caption column; one shown wider to fit its captions
        // takes its own width.
        const int captions = platform::gridPixelsToTwips(GridCalibFeed->columnWidth(0), GridCalibFeed);
        // Only the excess of the caption column is taken off: captions 1500 wide reduce the width
        // by 360, while captions 1000 wide reduce it by nothing.
        const int each = core::calibFeedColumnWidth(width - std::max(captions - 1140, 0));
        // Covers diet columns 1 to 6 or as many as the grid has. None becomes narrower than 600
        // twips; when they no longer fit, the grid is wider than its viewport.
        for (int c = 1; c <= 6 && c < grids.GridCalibFeed.cols(); ++c)
            grids.GridCalibFeed.setColWidth(c, std::max(each, 600));
    }
    // The resize is observed and not swallowed: it goes on to the base class, so the viewport
    // still handles it.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::applyLayoutRules() {
    // The window's size is converted to twips because the layout rules are stated in that unit.
    const core::MainLayout l =
        core::mainLayout(platform::pixelsToTwips(width(), this), platform::pixelsToTwips(height(), this));
    // Until start-up is complete the profit boxes stay as startUp sets them, whatever the size of
    // the window.
    if (started_) {
        TextProfitperBird->setVisible(l.profitShown);
        LabelProfitperBird->setVisible(l.profitShown);
    }
    model_.HelpTopic = 5;
    // The grid widths depend on the width of the tabs, so they are worked out again after each
    // resize.
    showtemp();
}

void MainWindow::MarkCellChangeable(core::Grid& grid, int row, int col) {
    core::MarkCellChangeable(grid, row, col);
}

void MainWindow::FillList(const QString& item, QComboBox* list) { list->addItem(item); }

void MainWindow::CenterForm(QWidget* form) {
    // Uses the screen the form is on and falls back to the primary one. Without a screen the form
    // is not moved.
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The available area leaves out taskbars, and on a second screen its corner is not at 0, which
    // is why left and top are added. An area 1920 wide and a frame 1066 wide give a left edge of
    // 427. The frame is measured with its borders.
    const QRect area = screen->availableGeometry();
    form->move(area.left() + (area.width() - form->frameGeometry().width()) / 2,
               area.top() + (area.height() - form->frameGeometry().height()) / 2);
}

// Closing is not refused here: the settings are saved and the other windows closed before the
// event is accepted.
void MainWindow::closeEvent(QCloseEvent* event) {
    EndProgram(-1);
    event->accept();
}

void MainWindow::EndProgram(int) {
    // The flag makes a second call harmless. One can come when the window is closed after a failed
    // start-up has already ended the program.
    if (ended_) return;
    ended_ = true;
    // Brings the remembered widths up to date first, since they are written to the settings below.
    core::storeColumnWidth(grids.GridCurrFeed, 0, ColWidthCurrFeed);
    core::storeColumnWidth(grids.Gridformula, 1, ColWidthFormula);
    // After a start-up that broke off, the settings are not written: the controls do not yet show
    // the saved choices, and writing them would replace the user's file.
    if (started_ && height() > 0 && width() > 0) {
        core::WindowSettings s;
        // Measured with the window's frame and stored in twips, so the value does not depend on
        // the pixel density of the screen.
        s.height = platform::pixelsToTwips(frameGeometry().height(), this);
        s.width = platform::pixelsToTwips(frameGeometry().width(), this);
        // startUp reads this back as WindowOptions(1) and the ratio choice as WindowOptions(2), so
        // the numbers written here have to match what it expects.
        s.checkColor = CheckColor->isChecked() ? 1 : 0;
        s.ratioOption = core::ratioOptionOf(Check2->isChecked(), Check3->isChecked());
        s.colWidthCurrFeed = ColWidthCurrFeed;
        s.colWidthFormula = ColWidthFormula;
        s.nutNameFile = model_.NutNameFile;
        try {
            // The path is put together from the folder and the plain file name, so the file can be
            // created when it does not exist yet.
            core::writeWindowSettings(std::filesystem::path(paths_.program) / core::kWindowSettingsFileName,
                                      s);
        } catch (const FileError& e) {
            // A failure to write the settings is reported but does not stop the program from
            // ending.
            prompter_->message(e.what());
        }
    }
    // Every other window goes first, then this one.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this) {
            // Hidden before it is closed, so a window that refuses to close or asks a question
            // first is already off the screen.
            w->hide();
            w->close();
        }
    }
    // Hides the window and does not call close(), because this method can itself be running inside
    // closeEvent.
    hide();
}

}  // namespace avistrel::ui
